/*
 * Builds short notices and prints a cell grid as plain lines. The size notice is measured in
 * characters throughout, so that its UTF-8 text wraps by what is seen and not by bytes.
 */
#include "platform/terminal/ScreenTexts.h"

#include <utility>

#include "platform/terminal/CellEncoder.h"

namespace almanor {

namespace {

// Characters, not bytes: the notice's × takes two bytes in UTF-8.
std::size_t Width(std::string_view text) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: "80×25" is six bytes but
  // five characters.
  std::size_t width = 0;
  for (char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return width;
}

// The first `width` characters of a word too long for any line.
std::string_view Cut(std::string_view word, std::size_t width) {
  // Stops only in front of a byte that starts a character, so none is split. The rest of the word
  // is dropped: "terminal" at width 5 becomes "termi".
  std::size_t bytes = 0;
  for (std::size_t shown = 0; bytes < word.size(); ++bytes) {
    if ((static_cast<unsigned char>(word[bytes]) & 0xC0) != 0x80 && shown++ == width) break;
  }
  return word.substr(0, bytes);
}

std::vector<std::string> Wrapped(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  while (!text.empty()) {
    const std::size_t end = text.find(' ');
    const std::string_view word = Cut(text.substr(0, end), width);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // The 1 is the joining space: "Almanor needs" takes 7 + 1 + 5 = 13 characters and breaks at
    // width 12. The exchange empties the line, so the next word starts without a space.
    if (!line.empty() && Width(line) + 1 + Width(word) > width) lines.push_back(std::exchange(line, {}));
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

std::vector<std::string> SizeNotice(int columns, int rows, bool utf8) {
  const std::string times = utf8 ? "\u00D7" : "x";
  const std::string text = "Almanor needs a terminal of 80" + times + "25 or larger; this one is " +
                           std::to_string(columns) + times + std::to_string(rows);
  // Negative sizes would turn into huge unsigned ones in the casts below.
  if (columns < 1 || rows < 1) return {};
  std::vector<std::string> lines = Wrapped(text, static_cast<std::size_t>(columns));
  if (lines.size() > static_cast<std::size_t>(rows)) lines.resize(static_cast<std::size_t>(rows));
  return lines;
}

std::string TerminfoStandInNotice(std::string_view term, std::string_view standIn) {
  constexpr std::size_t LongestShown = 24;
  std::string shown;
  // Control bytes such as ESC become '?', so the name cannot send sequences to the terminal.
  for (char c : term.substr(0, LongestShown)) shown += c >= 0x20 && c < 0x7F ? c : '?';
  return "No terminfo entry for " + shown + " here: shown as " + std::string(standIn);
}

std::string PrintBack(const CellGrid& grid, int rowCount, const TerminalCapabilities& capabilities) {
  CellEncoder encoder(capabilities, grid.columns);
  std::string out;
  // Stops at the grid's last row when rowCount is larger.
  for (int row = 0; row < rowCount && row < grid.rows; ++row) {
    // Where the lines stand in the shell's screen is not known: they are written in order.
    encoder.CursorAt(row, 0);
    for (int column = 0; column < grid.columns; ++column) encoder.Put(out, row, column, grid.At(row, column));
    encoder.Reset(out);
    out += "\r\n";
  }
  return out;
}

}  // namespace almanor
