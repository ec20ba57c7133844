/*
 * Opens a picture and checks it in steps, keeping its state in the context's single PictureReader.
 * The header is read into blockBuffer, its fields are captured from there, and the leading bytes
 * are copied to the caller. Once the file is open, each refusal goes through Refuse, which closes
 * it again, so only Opened leaves a handle behind.
 */
#include "pictures/OpenPicture.h"

#include <algorithm>

namespace almanor {

namespace {

constexpr std::size_t LongestFileName = 65;
constexpr std::uint8_t RunLengthEncoding = 1;

std::uint16_t BufferWord(const PictureReader& r, std::size_t offset) {
  // Low byte first: 0x7F then 0x02 gives 0x027F, or 639.
  return static_cast<std::uint16_t>(r.blockBuffer[offset] | r.blockBuffer[offset + 1] << 8);
}

// A file shorter than its header cannot be read as a picture.
bool ReadHeader(Files& files, PictureReader& r) {
  return files.Seek(r.fileHandle, 0) &&
         files.Read(r.fileHandle, r.blockBuffer.data(), pcx::HeaderSize) == static_cast<long>(pcx::HeaderSize);
}

void CaptureFields(PictureReader& r) {
  r.bitsPerPixel = r.blockBuffer[pcx::BitsPerPixel];
  r.xMin = static_cast<std::int16_t>(BufferWord(r, pcx::XMin));
  r.yMin = static_cast<std::int16_t>(BufferWord(r, pcx::YMin));
  r.xMax = static_cast<std::int16_t>(BufferWord(r, pcx::XMax));
  r.yMax = static_cast<std::int16_t>(BufferWord(r, pcx::YMax));
  r.planes = r.blockBuffer[pcx::Planes];
  r.bytesPerLine = BufferWord(r, pcx::BytesPerLine);
}

// The 256-colour palette fills the file's last 768 bytes.
bool ReadEndPalette(Files& files, const PictureReader& r, HeaderBuffer& header) {
  const auto found = files.FindFirst(r.fileName);
  if (!found || found->size < pcx::Palette256Size) return false;
  // A 10,000-byte file has its palette at 9232. It lands at header bytes 68 to 835, and the last
  // seek returns to byte 128, where the picture data starts.
  return files.Seek(r.fileHandle, found->size - pcx::Palette256Size) &&
         files.Read(r.fileHandle, header.data() + pcx::CopiedHeaderBytes, pcx::Palette256Size) ==
             static_cast<long>(pcx::Palette256Size) &&
         files.Seek(r.fileHandle, pcx::HeaderSize);
}

PictureOpenResult Refuse(ProgramContext& ctx, PictureOpenResult why) {
  ClosePicture(ctx);
  return why;
}

}  // namespace

PictureOpenResult OpenPicture(ProgramContext& ctx, std::string_view fileName, HeaderBuffer& header) {
  using enum PictureOpenResult;
  if (fileName.empty() || fileName.size() > LongestFileName) return NameUnusable;
  Files& files = ctx.platform.files;
  PictureReader& r = ctx.pictureReader;
  r.fileName = std::string(fileName);
  r.fileHandle = files.OpenForReading(r.fileName);
  // Nothing was opened, so there is nothing to close, and the negative handle makes a later
  // ClosePicture do nothing.
  if (r.fileHandle < 0) return FileMissing;
  if (!ReadHeader(files, r)) return Refuse(ctx, HeaderUnreadable);
  r.counted = PictureBufferSize;
  if (r.blockBuffer[pcx::Encoding] != RunLengthEncoding) return Refuse(ctx, NotRunLength);
  CaptureFields(r);
  // Tested before anything is copied, and for every depth: a picture without the end palette still
  // needs the full 836 bytes.
  if (header.size() < HeaderBufferSize) return Refuse(ctx, HeaderBufferShort);
  std::copy_n(r.blockBuffer.begin(), pcx::CopiedHeaderBytes, header.begin());
  if (r.bitsPerPixel == 8 && !ReadEndPalette(files, r, header)) return Refuse(ctx, PaletteUnreadable);
  return Opened;
}

void ClosePicture(ProgramContext& ctx) {
  PictureReader& r = ctx.pictureReader;
  if (r.fileHandle < 0) return;
  ctx.platform.files.Close(r.fileHandle);
  // Marks the reader as closed, so a second call returns early instead of closing a stale handle.
  r.fileHandle = -1;
}

}  // namespace almanor
