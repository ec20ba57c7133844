// pcx2png: shows a PCX picture as the map screen would, on the emulated 640x480 screen,
// and writes that screen as a PNG.
//
//   pcx2png FILE.PCX OUT.png     the picture alone (type, palette, decoding)
//   pcx2png --map XX OUT.png     the whole map screen of state XX, from XX.PCX here

#include <cctype>
#include <filesystem>
#include <iostream>
#include <string>

#include "facts/StateLoader.h"
#include "pictures/DrawPicture.h"
#include "pictures/OpenPicture.h"
#include "pictures/PictureMode.h"
#include "screens/StateMapScreen.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/png/FramePng.h"

namespace almanor {

namespace {

constexpr const char* Usage = "usage: pcx2png FILE.PCX OUT.png | pcx2png --map XX OUT.png";

int Fail(const std::string& message) {
  std::cerr << "pcx2png: " << message << "\n";
  return 1;
}

int Written(const VgaPlanes& screen, const std::string& out) {
  return WriteFramePng(RenderPictureFrame(screen), out) ? 0 : Fail(out + ": cannot be written");
}

// Type, palette and decoding, with the map screen's rule on types.
int RenderPicture(const std::string& in, const std::string& out) {
  const std::filesystem::path path(in);
  const std::string directory = path.has_parent_path() ? path.parent_path().string() : ".";
  HeadlessPlatform platform(directory);
  ProgramContext ctx(platform.Services());
  HeaderBuffer header(HeaderBufferSize, ' ');
  if (OpenPicture(ctx, path.filename().string(), header) != PictureOpenResult::Opened) return Fail(in + ": cannot be opened as a picture");
  PictureType type = GetPictureType(header);
  if (type == PictureType::Screen640x200) type = PictureType::Vga640x480;
  if (type != PictureType::Vga640x480) {
    ClosePicture(ctx);
    return Fail(in + ": picture type " + std::to_string(static_cast<int>(type)) +
                " is not shown on the map screen");
  }
  SetPictureMode(ctx, false);
  SetPicturePalette(ctx, header, type);
  DrawPicture(ctx);
  return Written(platform.graphics, out);
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// What the state information screen leaves for the map screen.
bool ShowState(ProgramContext& ctx, const std::string& abbreviation) {
  for (std::int16_t state = 1; state <= StateCount; ++state) {
    StateLoader(ctx, state);
    const StateFacts& facts = ctx.stateFacts;
    if (Upper(facts.abbreviation) != abbreviation) continue;
    ctx.shownState = {facts.abbreviation, facts.name, Upper(facts.capital), facts.landArea, facts.population};
    return true;
  }
  return false;
}

// The screen is taken while the map waits for its key.
int RenderMap(const std::string& abbreviation, const std::string& out) {
  HeadlessPlatform platform(".");
  ProgramContext ctx(platform.Services());
  if (!ShowState(ctx, Upper(abbreviation))) return Fail(abbreviation + ": no such state");
  int status = -1;
  platform.keys.Then([&] {
    status = platform.graphics.InGraphicsMode() ? Written(platform.graphics, out) : -1;
  });
  // Return ends the map and the not-available message alike.
  platform.keys.Return();
  ShowStateMap(ctx);
  if (status < 0) return Fail(Upper(abbreviation) + ".PCX: no map is shown for it");
  return status;
}

}  // namespace

}  // namespace almanor

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) != "--map") return almanor::RenderPicture(argv[1], argv[2]);
  if (argc == 4 && std::string(argv[1]) == "--map") return almanor::RenderMap(argv[2], argv[3]);
  std::cerr << almanor::Usage << "\n";
  return 2;
}
