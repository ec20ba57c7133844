#pragma once
// While one lives, the process's standard error goes nowhere: for libraries that print
// their own complaints while they look for a device or a display the program can do
// without.

namespace almanor {

class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

}  // namespace almanor
