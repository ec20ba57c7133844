#pragma once
// An owned POSIX file descriptor and whole writes to it.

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

// Writes every byte, resuming after interruptions and short writes.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace almanor
