#include "pictures/DrawPicture.h"

#include <optional>

#include "pictures/OpenPicture.h"

namespace almanor {

namespace {

constexpr std::uint8_t AllPlanes = 0x0F;
constexpr int ScreenPlanes = 4;
constexpr std::uint8_t FirstRunCode = 0xC1;  // 0xC0 itself is a literal byte
constexpr std::uint8_t RunCountBase = 0xC0;

struct Code {
  std::uint8_t value;
  int count;
};

struct Decoding {
  std::int16_t width;
  std::int16_t height;
  int planes;
  std::uint16_t bytesPerLine;
  int pixelsLeft;  // wide enough that padding bytes never wrap it
  std::uint16_t bytesDone = 0;
  int plane = 0;
  int linesDone = 0;
  std::uint32_t writePosition = 0;
};

void PlainPlaneWriting(GraphicsDisplay& display) {
  display.SetPlaneEnable(AllPlanes);
  display.SetEnableSetReset(0);
  display.SetRotate(0);
  display.SetFunction(LogicalFunction::Replace);
  display.SetWriteMode(0);
  display.SetBitMask(0xFF);
  display.SetColourDontCare(AllPlanes);
}

void DefaultWriteState(GraphicsDisplay& display) {
  display.SetEnableSetReset(0);
  display.SetFunction(LogicalFunction::Replace);
  display.SetBitMask(0xFF);
  display.SetPlaneEnable(AllPlanes);
}

// Planes beyond the screen's four reach no memory.
void EnablePlane(GraphicsDisplay& display, int plane) {
  display.SetPlaneEnable(plane < ScreenPlanes ? static_cast<std::uint8_t>(1 << plane) : 0);
}

// Reads up to count bytes to the buffer at destination. The data ends where the file does.
bool ReadPictureBlock(ProgramContext& ctx, int destination, int count) {
  PictureReader& r = ctx.pictureReader;
  const long got = ctx.platform.files.Read(r.fileHandle, r.blockBuffer.data() + destination,
                                           static_cast<std::size_t>(count));
  if (got < 0) return false;
  r.dataEnd = static_cast<std::int16_t>(destination + got);
  r.counted = PictureBlockSize;
  return true;
}

// False once the file has ended or cannot be read.
bool RefillBlock(ProgramContext& ctx) {
  PictureReader& r = ctx.pictureReader;
  if (r.dataEnd < PictureBufferSize) return false;
  if (r.counted == 0) {
    r.blockBuffer[0] = r.blockBuffer[PictureBlockSize];
    return ReadPictureBlock(ctx, 1, PictureBlockSize);
  }
  return ReadPictureBlock(ctx, 0, PictureBufferSize);
}

std::optional<std::uint8_t> TakeByte(PictureReader& r) {
  const int position = PictureBlockSize - r.counted;
  if (position >= r.dataEnd) return std::nullopt;
  --r.counted;
  return r.blockBuffer[position];
}

// The next run or literal byte; nothing at the end of the data. The value byte of a run
// needs no refill check: it is at most the look-ahead byte.
std::optional<Code> NextCode(ProgramContext& ctx) {
  PictureReader& r = ctx.pictureReader;
  if (r.counted <= 0 && !RefillBlock(ctx)) return std::nullopt;
  const auto first = TakeByte(r);
  if (!first) return std::nullopt;
  if (*first < FirstRunCode) return Code{*first, 1};
  const auto value = TakeByte(r);
  if (!value) return std::nullopt;
  return Code{*value, *first - RunCountBase};
}

bool OnScreen(const Decoding& s) {
  return s.plane < ScreenPlanes && s.bytesDone < PlaneBytesPerLine && s.linesDone < GraphicsHeight;
}

void WriteDataByte(GraphicsDisplay& display, const Decoding& s, std::uint8_t byte) {
  if (!OnScreen(s) || s.pixelsLeft <= 0) return;
  if (s.pixelsLeft >= 8) {
    display.WriteByte(s.writePosition, byte);
    return;
  }
  // The latches keep the screen's pixels right of the picture's edge.
  display.SetBitMask(static_cast<std::uint8_t>(0xFF << (8 - s.pixelsLeft)));
  display.ReadByte(s.writePosition);
  display.WriteByte(s.writePosition, byte);
  display.SetBitMask(0xFF);
}

// True when the byte completed a scan line.
bool PutDataByte(GraphicsDisplay& display, Decoding& s, std::uint8_t byte) {
  WriteDataByte(display, s, byte);
  s.pixelsLeft -= 8;
  ++s.writePosition;
  ++s.bytesDone;
  if (s.bytesDone < s.bytesPerLine) return false;
  s.pixelsLeft = s.width;
  s.bytesDone = 0;
  s.writePosition -= s.bytesPerLine;
  const bool lineComplete = ++s.plane == s.planes;
  if (lineComplete) {
    s.plane = 0;
    s.writePosition += PlaneBytesPerLine;
    ++s.linesDone;
  }
  EnablePlane(display, s.plane);
  return lineComplete;
}

// Lines below the screen would change nothing.
bool PictureComplete(const Decoding& s) { return s.linesDone >= s.height || s.linesDone >= GraphicsHeight; }

Decoding StartDecoding(const PictureReader& r) {
  const auto width = static_cast<std::int16_t>(r.xMax - r.xMin + 1);
  return {width, static_cast<std::int16_t>(r.yMax - r.yMin + 1), r.planes, r.bytesPerLine, width};
}

// A header without planes, line bytes or pixels has nothing to draw.
bool HasPixels(const Decoding& s) { return s.planes > 0 && s.bytesPerLine > 0 && s.width > 0 && s.height > 0; }

void DecodeRuns(ProgramContext& ctx, Decoding& s) {
  GraphicsDisplay& display = ctx.platform.graphics;
  while (const auto code = NextCode(ctx))
    for (int i = 0; i < code->count; ++i)
      if (PutDataByte(display, s, code->value) && PictureComplete(s)) return;
}

}  // namespace

void DrawPicture(ProgramContext& ctx) {
  GraphicsDisplay& display = ctx.platform.graphics;
  PictureReader& r = ctx.pictureReader;
  PlainPlaneWriting(display);
  EnablePlane(display, 0);
  Decoding s = StartDecoding(r);
  if (HasPixels(s) && ReadPictureBlock(ctx, 0, r.counted)) DecodeRuns(ctx, s);
  ClosePicture(ctx);
  DefaultWriteState(display);
}

}  // namespace almanor
