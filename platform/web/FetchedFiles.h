#pragma once
// Files fetched from the site the page came from, each when the program first looks for it,
// so that the page starts without the fifty maps: a look waits for its fetch, and a file
// the site does not have, or that cannot be fetched, is a missing file. A file that could
// not be reached is asked for again at the next look; one the site lacks is not.

#include <functional>
#include <set>
#include <string>

#include "platform/PrinterFiles.h"

namespace almanor {

class FetchedFiles : public Files {
 public:
  enum class Fetch { Fetched, Missing, Unreachable };
  // Brings the file of that name (a DOS name in capitals) into the local files.
  using Fetcher = std::function<Fetch(const std::string& name)>;

  FetchedFiles(Files& local, Fetcher fetch) : local_(local), fetch_(std::move(fetch)) {}

  std::optional<Found> FindFirst(std::string_view name) override;
  int OpenForReading(std::string_view name) override;
  bool Seek(int handle, std::uint32_t offset) override { return local_.Seek(handle, offset); }
  long Read(int handle, std::uint8_t* destination, std::size_t count) override {
    return local_.Read(handle, destination, count);
  }
  void Close(int handle) override { local_.Close(handle); }
  void CloseAll() override { local_.CloseAll(); }

 private:
  void Bring(std::string_view name);

  Files& local_;
  Fetcher fetch_;
  std::set<std::string> settled_;  // fetched, or known to be missing
};

}  // namespace almanor
