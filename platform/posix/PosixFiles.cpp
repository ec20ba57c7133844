/*
 * Maps names to paths along the search path, and small integer handles to descriptors. FindFirst
 * and OpenForReading both go through Resolve, so they agree on the file as long as the directories
 * do not change between them. Seek, Read and Close look the handle up in open_, where an unknown
 * one is refused or ignored.
 */
#include "platform/posix/PosixFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>

namespace almanor {

namespace {

constexpr std::size_t LongestName = NAME_MAX;

// Since stat follows symbolic links, a link to a regular file counts too; info is filled for the
// caller.
bool IsRegularFile(const std::string& path, struct stat& info) {
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The path of the regular file the name stands for in one directory, or empty.
std::string ResolveIn(const std::string& directory, std::string_view name) {
  struct stat info {};
  const std::string exact = directory + "/" + std::string(name);
  if (IsRegularFile(exact, info)) return exact;
  // Only a plain name is matched by case; a name with a directory part must match exactly.
  if (name.find('/') != std::string_view::npos) return {};
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return {};
  std::string found;
  while (dirent* entry = ::readdir(dir)) {
    if (!SameIgnoringCase(entry->d_name, name)) continue;
    const std::string path = directory + "/" + entry->d_name;
    // readdir gives no fixed order, so the smallest path is taken to keep the choice stable:
    // CA.PCX comes before Ca.pcx.
    if (IsRegularFile(path, info) && (found.empty() || path < found)) found = path;
  }
  ::closedir(dir);
  return found;
}

}  // namespace

PosixFiles::PosixFiles(SearchPath searchPath) : searchPath_(std::move(searchPath)) {}

PosixFiles::~PosixFiles() { CloseAll(); }

std::string PosixFiles::Resolve(std::string_view name) const {
  // The limit applies to the whole name, directory part included. An embedded NUL would cut the
  // path short at c_str().
  if (name.empty() || name.size() > LongestName || name.find('\0') != std::string_view::npos)
    return {};
  for (const std::string& directory : searchPath_)
    if (std::string path = ResolveIn(directory, name); !path.empty()) return path;
  return {};
}

std::optional<Files::Found> PosixFiles::FindFirst(std::string_view name) {
  const std::string path = Resolve(name);
  struct stat info {};
  if (path.empty() || !IsRegularFile(path, info)) return std::nullopt;
  return Found{static_cast<std::uint32_t>(info.st_size)};
}

int PosixFiles::OpenForReading(std::string_view name) {
  const std::string path = Resolve(name);
  if (path.empty()) return -1;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  // Numbers only count up, so a closed handle does not come to mean a file opened later.
  const int handle = nextHandle_++;
  open_[handle] = fd;
  return handle;
}

bool PosixFiles::Seek(int handle, std::uint32_t offset) {
  auto it = open_.find(handle);
  return it != open_.end() && ::lseek(it->second, offset, SEEK_SET) == static_cast<off_t>(offset);
}

long PosixFiles::Read(int handle, std::uint8_t* destination, std::size_t count) {
  auto it = open_.find(handle);
  if (it == open_.end()) return -1;
  // Short reads are joined, so less than count means the end of the file: asking for 100 with 40
  // left gives 40. An error gives -1 even after some bytes have arrived.
  std::size_t total = 0;
  while (total < count) {
    const ssize_t n = ::read(it->second, destination + total, count - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
  }
  return static_cast<long>(total);
}

void PosixFiles::Close(int handle) {
  auto it = open_.find(handle);
  if (it == open_.end()) return;
  ::close(it->second);
  open_.erase(it);
}

void PosixFiles::CloseAll() {
  for (auto& [handle, fd] : open_) ::close(fd);
  open_.clear();
}

}  // namespace almanor
