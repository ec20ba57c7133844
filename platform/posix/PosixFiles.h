#pragma once
// Files on a POSIX file system, looked for along a search path of directories: the first
// directory that has the name wins. In each, a name is matched exactly first, then
// ignoring letter case, so that CA.PCX also finds ca.pcx; opening uses the same match.

#include <map>
#include <string>
#include <vector>

#include "platform/PrinterFiles.h"

namespace almanor {

class PosixFiles : public Files {
 public:
  using SearchPath = std::vector<std::string>;
  // No default: a real program looks where ProgramSearchPath() says, a test in its folder.
  explicit PosixFiles(SearchPath searchPath);
  ~PosixFiles() override;

  std::optional<Found> FindFirst(std::string_view name) override;
  int OpenForReading(std::string_view name) override;
  bool Seek(int handle, std::uint32_t offset) override;
  long Read(int handle, std::uint8_t* destination, std::size_t count) override;
  void Close(int handle) override;
  void CloseAll() override;
  int OpenCount() const { return static_cast<int>(open_.size()); }

 private:
  // The path of the regular file the name stands for, or empty.
  std::string Resolve(std::string_view name) const;

  SearchPath searchPath_;
  std::map<int, int> open_;  // handle -> descriptor
  int nextHandle_ = 5;
};

}  // namespace almanor
