#pragma once
// An owned POSIX file descriptor and whole writes to it.

#include <chrono>
#include <string_view>

namespace almanor {

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
  Descriptor& operator=(Descriptor&&) = delete;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor();

  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  // Closes and answers whether the close reported no error (a late write failure shows here).
  bool Close();

 private:
  int Release();
  int fd_;
};

// Writes every byte, resuming after interruptions and short writes. A descriptor that does
// not block is waited on, up to the deadline. A pipe whose reader has gone, or a file that
// reaches the size limit, fails the write and never ends the program.
bool WriteAllBy(int fd, std::string_view bytes, std::chrono::steady_clock::time_point deadline);
// The same without a deadline, for descriptors that block.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace almanor
