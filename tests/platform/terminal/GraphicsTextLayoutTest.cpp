#include "platform/terminal/GraphicsTextLayout.h"

#include <gtest/gtest.h>

namespace almanor {
namespace {

TextRun Caption(int row, int column, std::string_view text) {
  TextRun run{row, column, {}};
  for (char c : text) run.cells.push_back({static_cast<std::uint8_t>(c), 14, 0});
  return run;
}

std::string TextOf(const TextRun& run) {
  std::string text;
  for (const GraphicsTextCell& cell : run.cells) text += static_cast<char>(cell.character);
  return text;
}

TEST(GraphicsTextLayout, RunsOfAdjacentCharacters) {
  VgaPlanes planes;
  planes.SetVideoMode(video_mode::Graphics640x480, false);
  for (int column : {62, 63, 64, 70}) planes.NoteGraphicsText(2, column, 'a', 1, 0);
  planes.NoteGraphicsText(3, 1, 'b', 1, 0);
  const std::vector<TextRun> runs = GraphicsTextRuns(planes);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0], (TextRun{2, 62, {{'a', 1, 0}, {'a', 1, 0}, {'a', 1, 0}}}));
  EXPECT_EQ(runs[1].column, 70);
  EXPECT_EQ(runs[2].row, 3);
}

// The map screen's captions on an 80x25 terminal, the picture in 66 of its columns: every
// caption on a row of its own, in order, whole.
TEST(GraphicsTextLayout, MapCaptionsOnAnEightyByTwentyFiveTerminal) {
  const std::vector<TextRun> captions = {
      Caption(2, 62, "California"),        Caption(4, 62, "Capital is: "),     Caption(5, 64, "SACRAMENTO"),
      Caption(7, 62, "Land area is:"),     Caption(8, 64, "156297 sq miles"),  Caption(10, 62, "Population (1990):"),
      Caption(11, 64, "29839250"),         Caption(13, 62, "Per Capita per"), Caption(14, 63, "Square Mile: 191"),
      Caption(23, 64, "Press <RETURN>"),
  };
  const std::vector<TextRun> placed = PlaceTextRuns(captions, {66, 25}, 80, 25);
  ASSERT_EQ(placed.size(), captions.size());
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (i > 0) {
      EXPECT_GT(placed[i].row, placed[i - 1].row) << TextOf(captions[i]);
    }
    EXPECT_EQ(TextOf(placed[i]), TextOf(captions[i]));
    EXPECT_GE(placed[i].column, 50);
    EXPECT_LE(placed[i].column + static_cast<int>(placed[i].cells.size()), 80);
  }
  // Each label directly above its value, as on the graphics screen.
  for (std::size_t label : {1, 3, 5, 7}) EXPECT_EQ(placed[label + 1].row, placed[label].row + 1) << label;
  EXPECT_GE(placed[9].row, 17) << "the prompt stays low";
}

TEST(GraphicsTextLayout, RunsStayWholeWithinTheTerminal) {
  const struct {
    std::vector<TextRun> runs;
    CanvasCells canvas;
    int columns, rows;
    std::vector<std::pair<int, int>> places;  // row, column of each run kept
    std::vector<std::size_t> widths;
  } cases[] = {
      // Two runs on one row: the second pushed right past the first.
      {{Caption(5, 1, "abcdef"), Caption(5, 5, "xyz")}, {40, 15}, 40, 15, {{2, 0}, {2, 6}}, {6, 3}},
      // Near the right edge: moved left so it ends at the terminal's edge.
      {{Caption(1, 75, "0123456789")}, {40, 15}, 40, 15, {{0, 30}}, {10}},
      // Wider than the terminal: cut.
      {{Caption(1, 1, std::string(50, 'w'))}, {40, 15}, 40, 15, {{0, 0}}, {40}},
      // More text rows than fit below: pushed up from the bottom.
      {{Caption(28, 1, "a"), Caption(29, 1, "b"), Caption(30, 1, "c")}, {8, 3}, 8, 3, {{0, 0}, {1, 0}, {2, 0}}, {1, 1, 1}},
      // More text rows than the terminal has: the first ones go.
      {{Caption(1, 1, "a"), Caption(2, 1, "b"), Caption(3, 1, "c")}, {4, 2}, 4, 2, {{0, 0}, {1, 0}}, {1, 1}},
  };
  for (const auto& c : cases) {
    const std::vector<TextRun> placed = PlaceTextRuns(c.runs, c.canvas, c.columns, c.rows);
    ASSERT_EQ(placed.size(), c.places.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
      EXPECT_EQ(std::pair(placed[i].row, placed[i].column), c.places[i]) << i;
      EXPECT_EQ(placed[i].cells.size(), c.widths[i]) << i;
    }
  }
}

}  // namespace
}  // namespace almanor
