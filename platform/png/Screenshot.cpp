/*
 * Encodes the frame completely in memory before a numbered file is created, so a failed encoding
 * leaves no file behind and uses up no number.
 */
#include "platform/png/Screenshot.h"

#include <string_view>

#include "platform/png/FramePng.h"
#include "platform/posix/NumberedFile.h"

namespace almanor {

namespace {
constexpr std::string_view ScreenshotPrefix = "ALMANOR-SCREEN-", ScreenshotSuffix = ".PNG";
}  // namespace

std::optional<std::filesystem::path> SaveScreenshot(const Frame& frame, const std::filesystem::path& directory) {
  const std::vector<std::uint8_t> png = EncodeFramePng(frame);
  if (png.empty()) return std::nullopt;
  // The view borrows the bytes of png, which outlives the call.
  return WriteNumberedFile(directory, ScreenshotPrefix, ScreenshotSuffix,
                           std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

}  // namespace almanor
