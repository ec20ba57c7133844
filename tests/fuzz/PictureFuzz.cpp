// libFuzzer target: arbitrary bytes as a picture file, opened, classified, given its
// palette and drawn. Any access outside the screen, or a file left open, aborts.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "pictures/DrawPicture.h"
#include "pictures/OpenPicture.h"
#include "platform/headless/HeadlessPlatform.h"

namespace almanor {

namespace {

// One file, whatever its name, held in memory.
class MemoryFile : public Files {
 public:
  // Any name is found, and the size given is that of the bytes held, so the input alone decides
  // what the opening code sees.
  std::optional<Found> FindFirst(std::string_view) override { return Found{static_cast<std::uint32_t>(data.size())}; }
  int OpenForReading(std::string_view) override {
    if (open_) std::abort();  // the kit opens one picture at a time
    open_ = true;
    position_ = 0;
    return 1;
  }
  bool Seek(int handle, std::uint32_t offset) override {
    if (handle != 1 || !open_) std::abort();
    position_ = offset;
    return true;
  }
  long Read(int handle, std::uint8_t* destination, std::size_t count) override {
    if (handle != 1 || !open_) return -1;
    // Seek takes any offset, so the position can lie past the end. The comparison keeps the
    // unsigned subtraction from wrapping: with 10 bytes held and position 12, nothing is available
    // and the read gives 0.
    const std::size_t available = position_ < data.size() ? data.size() - position_ : 0;
    const std::size_t n = std::min(count, available);
    if (n > 0) std::memcpy(destination, data.data() + position_, n);
    position_ += n;
    return static_cast<long>(n);
  }
  void Close(int) override { open_ = false; }
  void CloseAll() override { open_ = false; }
  bool IsOpen() const { return open_; }

  std::vector<std::uint8_t> data;

 private:
  bool open_ = false;
  std::size_t position_ = 0;
};

// The offset is checked before the base class touches its memory. It is unsigned, so a negative
// offset arrives as a huge one and the single comparison stops it too.
class GuardedPlanes : public VgaPlanes {
 public:
  std::uint8_t ReadByte(std::uint32_t offset) override {
    if (offset >= PlaneBytes) std::abort();
    return VgaPlanes::ReadByte(offset);
  }
  void WriteByte(std::uint32_t offset, std::uint8_t value) override {
    if (offset >= PlaneBytes) std::abort();
    VgaPlanes::WriteByte(offset, value);
  }
};

// The order of the members matters: services is built from platform, file and graphics, and ctx
// from services, and members are initialised in the order they are declared.
struct Bench {
  HeadlessPlatform platform;
  MemoryFile file;
  GuardedPlanes graphics;
  Platform services{platform.screen,  platform.keys,    platform.probes, platform.probes, platform.clock,
                    platform.speaker, platform.printer, file,            graphics};
  ProgramContext ctx{services};
};

}  // namespace

}  // namespace almanor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace almanor;
  // Built once and kept between inputs. Only the file's bytes are replaced, so the context and the
  // planes carry over from one input to the next.
  static Bench bench;
  bench.file.data.assign(data, data + size);
  HeaderBuffer header(HeaderBufferSize, ' ');
  if (OpenPicture(bench.ctx, "FUZZ.PCX", header) == PictureOpenResult::Opened) {
    SetPicturePalette(bench.ctx, header, GetPictureType(header));
    DrawPicture(bench.ctx);
  }
  // Checked whether the picture was opened or refused, since both ways must leave the file closed.
  if (bench.file.IsOpen()) std::abort();
  return 0;
}
