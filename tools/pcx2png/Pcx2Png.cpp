// pcx2png: shows a PCX picture as the map screen would, on the emulated 640x480 screen,
// and writes that screen as a PNG.
//
//   pcx2png FILE.PCX OUT.png     the picture alone (type, palette, decoding)
//   pcx2png --map XX OUT.png     the whole map screen of state XX, from XX.PCX here or in the
//                                sources' maps/, whichever folder it is started from

#include <cctype>
#include <iostream>
#include <string>

#include "facts/StateLoader.h"
#include "screens/StateMapScreen.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/png/FramePng.h"
#include "tools/pcx2png/PictureFile.h"

namespace almanor {

namespace {

constexpr const char* Usage = "usage: pcx2png FILE.PCX OUT.png | pcx2png --map XX OUT.png";

int Fail(const std::string& message) {
  std::cerr << "pcx2png: " << message << "\n";
  return 1;
}

int Written(const Frame& frame, const std::string& out) {
  return WriteFramePng(frame, out) ? 0 : Fail(out + ": cannot be written");
}

int RenderPicture(const std::string& in, const std::string& out) {
  const PictureFileFrame shown = RenderPictureFile(in);
  return shown.frame ? Written(*shown.frame, out) : Fail(in + ": " + shown.refusal);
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
  HeadlessPlatform platform(PosixFiles::SearchPath{".", ALMANOR_SOURCE_MAPS});
  ProgramContext ctx(platform.Services());
  if (!ShowState(ctx, Upper(abbreviation))) return Fail(abbreviation + ": no such state");
  int status = -1;
  platform.keys.Then([&] {
    status = platform.graphics.InGraphicsMode() ? Written(RenderPictureFrame(platform.graphics), out) : -1;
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
