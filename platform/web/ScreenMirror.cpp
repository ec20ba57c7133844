/*
 * Turns a screen into rows of text runs, split where the highlighting changes, and compares two
 * such texts to choose what is spoken. The text screen's own background is the commonest one, and
 * cells with another count as highlighted; captions have no highlights. Announcement works on the
 * finished rows alone, so a change of colour that leaves runs and highlighting as they were is not
 * told.
 */
#include "platform/web/ScreenMirror.h"

#include <algorithm>
#include <array>

#include "platform/model/CodePage437.h"

namespace almanor {

namespace {

constexpr char32_t Blank = U' ';
// Box drawing and block elements draw frames, shadows and shading: nothing to read.
constexpr char32_t FirstFrameCharacter = U'\u2500', LastFrameCharacter = U'\u259F';
// A screen whose text changed in more rows than this is another screen.
constexpr int LargestChangeOfOneScreen = 2;
constexpr char EmptyField[] = "blank";

char32_t Readable(std::uint8_t character) {
  const char32_t shown = CodePage437ToUnicode(character);
  return shown >= FirstFrameCharacter && shown <= LastFrameCharacter ? Blank : shown;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void DropTrailingBlanks(MirrorRow& row) {
  // Stops at a highlighted run, so an entry field of nothing but blanks survives to be announced.
  // A run that is all blanks is erased whole, since npos + 1 is 0, and the loop goes on to the run
  // before it.
  while (!row.empty() && !row.back().highlighted) {
    std::string& text = row.back().text;
    text.erase(text.find_last_not_of(' ') + 1);
    if (!text.empty()) return;
    row.pop_back();
  }
}

void Append(MirrorRow& row, char32_t character, bool highlighted) {
  if (row.empty() || row.back().highlighted != highlighted) row.push_back({"", highlighted});
  AppendUtf8(row.back().text, character);
}

// The background most cells have.
std::uint8_t ScreenBackground(const TextScreenModel::Cells& cells) {
  std::array<int, 8> counts{};
  // Only the three background bits count, not the top bit of the attribute. On a tie the lowest
  // colour number wins, as max_element gives the first maximum.
  for (const CellWord cell : cells) ++counts[(CellAttribute(cell) >> 4) & 0x07];
  return static_cast<std::uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// The row is part of the comparison, so the same text highlighted on another row counts as new.
struct Highlight {
  std::size_t row;
  std::string text;
  bool operator==(const Highlight&) const = default;
};

std::vector<Highlight> Highlights(const ScreenText& text) {
  std::vector<Highlight> highlights;
  for (std::size_t row = 0; row < text.size(); ++row)
    for (const MirrorRun& run : text[row])
      if (run.highlighted) highlights.push_back({row, Trimmed(run.text)});
  return highlights;
}

std::string RowAt(const ScreenText& text, std::size_t row) { return row < text.size() ? RowText(text[row]) : ""; }

void AddLine(std::string& lines, const std::string& line) {
  if (line.empty()) return;
  if (!lines.empty()) lines.push_back('\n');
  lines += line;
}

}  // namespace

ScreenText TextScreenText(const TextScreenModel& screen) {
  const auto& cells = screen.AllCells();
  const std::uint8_t background = ScreenBackground(cells);
  ScreenText text(ScreenRows);
  for (int row = 0; row < ScreenRows; ++row) {
    for (int column = 0; column < ScreenColumns; ++column) {
      const CellWord cell = cells[row * ScreenColumns + column];
      Append(text[row], Readable(CellCharacter(cell)), ((CellAttribute(cell) >> 4) & 0x07) != background);
    }
    DropTrailingBlanks(text[row]);
  }
  return text;
}

ScreenText PictureCaptionText(const VgaPlanes& planes) {
  ScreenText text;
  for (int row = 1; row <= GraphicsTextRows; ++row) {
    MirrorRow line;
    for (int column = 1; column <= GraphicsTextColumns; ++column) {
      const auto cell = planes.TextAt(row, column);
      Append(line, cell ? Readable(cell->character) : Blank, false);
    }
    DropTrailingBlanks(line);
    // Empty rows are left out, so an index into the result is not the row on the picture, and a
    // caption that comes or goes changes the size.
    if (!line.empty()) text.push_back(std::move(line));
  }
  return text;
}

std::string RowText(const MirrorRow& row) {
  std::string text;
  for (const MirrorRun& run : row) text += run.text;
  return text;
}

std::string WholeText(const ScreenText& text) {
  std::string lines;
  for (const MirrorRow& row : text) AddLine(lines, Trimmed(RowText(row)));
  return lines;
}

std::string Announcement(const ScreenText& before, const ScreenText& after) {
  std::vector<std::size_t> changedRows;
  for (std::size_t row = 0; row < std::max(before.size(), after.size()); ++row)
    if (RowAt(before, row) != RowAt(after, row)) changedRows.push_back(row);
  // With equal sizes, two changed rows are still the same screen and three are another one, read
  // out whole.
  if (before.size() != after.size() || changedRows.size() > LargestChangeOfOneScreen) return WholeText(after);

  const std::vector<Highlight> old = Highlights(before);
  std::string told;
  // Highlights are compared even when no row's text changed: a bar moving from row 5 to row 6
  // changes no text, but the entry on row 6 is new and is told. Text that changed elsewhere is
  // then not told.
  for (const Highlight& highlight : Highlights(after))
    if (std::find(old.begin(), old.end(), highlight) == old.end())
      AddLine(told, highlight.text.empty() ? EmptyField : highlight.text);
  if (!told.empty()) return told;
  for (const std::size_t row : changedRows) AddLine(told, Trimmed(RowAt(after, row)));
  return told;
}

}  // namespace almanor
