/*
 * Shows a state's picture file in graphics mode with captions beside it, then returns to text mode
 * after a key. The state comes from ctx.shownState, so that must be filled first. The file is
 * opened and its type checked while the screen is still in text mode, which lets a missing picture
 * be reported there. Captions carries the next free row from one caption to the next.
 */
#include "screens/StateMapScreen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "kit/ColourRoles.h"
#include "kit/KeyPrompt.h"
#include "kit/ScreenKit.h"
#include "pictures/DrawPicture.h"
#include "pictures/GraphicsText.h"
#include "pictures/OpenPicture.h"
#include "pictures/PictureMode.h"

namespace almanor {

namespace {

constexpr std::uint16_t CaptionColours = 0x0011;  // colour 1 on colour 0
constexpr int LabelColumn = 62;
constexpr int ValueColumn = 64;
constexpr int DensityColumn = 63;
constexpr int PromptRowsBelow = 7;
constexpr int MessageRow = 5;
constexpr std::int16_t FirstCaptionRow = 2;

// The row for the next caption, and whether the caption being drawn is a label with its value
// right below.
struct Captions {
  std::int16_t row = FirstCaptionRow;
  bool label = false;
};

// Draws the text and moves captions.row on from the row really used: one row after a label, two
// after anything else. The name on row 2 puts the first label on 4, its value on 5 and the next
// label on 7.
void PutCaption(ProgramContext& ctx, Captions& captions, std::string_view text, int row, int column) {
  row = std::max(row, 1);
  column = std::max(column, 1);
  DrawGraphicsText(ctx, static_cast<std::int16_t>(row), static_cast<std::int16_t>(column), text, CaptionColours);
  captions.row = static_cast<std::int16_t>(captions.label ? row + 1 : row + 2);
  captions.label = false;
}

void PutLabel(ProgramContext& ctx, Captions& captions, std::string_view text) {
  // Must be set before the call, since PutCaption reads the flag for its spacing and then clears
  // it.
  captions.label = true;
  PutCaption(ctx, captions, text, captions.row, LabelColumn);
}

// People per square mile, rounded half to even, held in 16 bits. A state without land
// area has no density.
std::int16_t Density(std::int32_t population, std::int32_t landArea) {
  // Keeps a zero area out of the division below.
  if (landArea <= 0) return 0;
  // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  const double density = std::nearbyint(static_cast<double>(population) / landArea);
  constexpr double largest = std::numeric_limits<std::int16_t>::max();
  constexpr double smallest = std::numeric_limits<std::int16_t>::min();
  // Limited before the cast, because converting a double outside the 16-bit range is undefined. A
  // density of 40000 becomes 32767.
  return static_cast<std::int16_t>(std::clamp(density, smallest, largest));
}

void PictureNotAvailable(ProgramContext& ctx, const std::string& abbreviation) {
  TextConsole& console = ctx.platform.console;
  SelectColours(console, colour::Reverse);
  CentredLine(console, MessageRow, " " + abbreviation + ".PCX File Not Available ");
  KeyPrompt(ctx);
  // The reverse colours would otherwise stay selected for later text.
  SelectColours(console, colour::Normal);
}

void WriteCaptions(ProgramContext& ctx) {
  const ShownState& state = ctx.shownState;
  Captions captions;
  PutCaption(ctx, captions, state.name, captions.row, LabelColumn);
  PutLabel(ctx, captions, "Capital is: ");
  PutCaption(ctx, captions, state.capitalUpper, captions.row, ValueColumn);
  PutLabel(ctx, captions, "Land area is:");
  PutCaption(ctx, captions, std::to_string(state.landArea) + " sq miles", captions.row, ValueColumn);
  PutLabel(ctx, captions, "Population (1990):");
  PutCaption(ctx, captions, std::to_string(state.population), captions.row, ValueColumn);
  PutLabel(ctx, captions, "Per Capita per");
  PutCaption(ctx, captions, "Square Mile: " + std::to_string(Density(state.population, state.landArea)),
             captions.row, DensityColumn);
  // After the density on row 14 the next row is 16, so the prompt stands on row 23.
  PutCaption(ctx, captions, "Press <RETURN>", captions.row + PromptRowsBelow, ValueColumn);
}

void WaitForAnyKey(ProgramContext& ctx) {
  // Polls without pausing until a key is reported.
  while (!ctx.platform.keyboard.PollKey()) {
  }
}

}  // namespace

void ShowStateMap(ProgramContext& ctx) {
  const std::string fileName = ctx.shownState.abbreviation + ".PCX";
  HeaderBuffer header(HeaderBufferSize, ' ');
  // Any result but Opened ends here, before the video mode has been touched.
  if (OpenPicture(ctx, fileName, header) != PictureOpenResult::Opened) {
    PictureNotAvailable(ctx, ctx.shownState.abbreviation);
    return;
  }
  PictureType type = GetPictureType(header);
  // A picture typed 640x200 is shown in the 640x480 mode, with the palette step given the changed
  // type too.
  if (type == PictureType::Screen640x200) type = PictureType::Vga640x480;
  if (type != PictureType::Vga640x480) {
    // The file is open by now, so leaving early has to close it. The user gets no message in this
    // case.
    ClosePicture(ctx);
    return;
  }
  // The graphics mode must be set before the palette, picture and captions are put on it.
  ctx.platform.graphics.SetVideoMode(video_mode::Graphics640x480, false);
  SetPictureMode(ctx, false);
  SetPicturePalette(ctx, header, type);
  DrawPicture(ctx);
  WriteCaptions(ctx);
  WaitForAnyKey(ctx);
  // The picture is cleared while graphics mode is still active, and text mode follows, so the
  // caller can reveal its saved text screen.
  ClearGraphicsScreen(ctx);
  RestoreTextMode(ctx, false);
  ctx.platform.console.SelectTextMode();
}

}  // namespace almanor
