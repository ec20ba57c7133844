/*
 * Takes a look, a comparable summary of what the screen shows at a moment, and compares it with
 * the look told last. Equal looks end the call; otherwise Redraw brings the kept frame up to date,
 * cell by cell where it can and whole where it cannot, and the new look replaces the old. The kept
 * frame must always match the look told last, because a partial redraw builds on it.
 */
#include "platform/model/FrameTracker.h"

#include "platform/model/VgaBlink.h"

namespace almanor {

namespace {

// The cells whose pixels differ between two looks of the text screen.
template <typename TextLook>
CellRect ChangedCells(const TextLook& before, const TextLook& after) {
  CellRect cells;
  const bool blinkTurned = before.blink.charactersOn != after.blink.charactersOn;
  for (int i = 0; i < ScreenRows * ScreenColumns; ++i) {
    const CellWord was = before.cells[i], is = after.cells[i];
    const bool blinks = (CellAttribute(was) | CellAttribute(is)) & BlinkAttributeBit;
    // A cell that blinks in either look counts when the phase turns, even if its word stayed the
    // same.
    if (was != is || (blinkTurned && blinks)) cells = WithCell(cells, i / ScreenColumns, i % ScreenColumns);
  }
  const auto drawnCursor = [](const TextLook& look) { return look.cursorVisible && look.blink.cursorOn; };
  const bool cursorChanged = drawnCursor(before) != drawnCursor(after) || before.cursor != after.cursor ||
                             before.cursorShape != after.cursorShape;
  // Both places count: a cursor that moves from column 1 to column 5 must be wiped from the one
  // and drawn in the other.
  if (cursorChanged)
    for (const TextLook* look : {&before, &after})
      if (drawnCursor(*look)) cells = WithCell(cells, look->cursor.row - 1, look->cursor.column - 1);
  return cells;
}

}  // namespace

FrameTracker::Look FrameTracker::LookAt(std::int64_t now) const {
  // The text look stays at its defaults in graphics mode, so text changes there do not make a new
  // look.
  if (graphics_.Planes().InGraphicsMode()) return {true, graphics_.Generation(), {}};
  TextLook look{text_.AllCells(), {}, text_.CursorVisible(), CursorShape::Underline, TextFrameStateAt(text_, now).blink,
                notice_.Text()};
  // A cursor the display draws is never in the frame.
  if (cursor_ == CursorDrawing::ByDisplay) {
    // The phase is cleared too, as it is part of the comparison: otherwise each turn of the cursor
    // would count as a changed frame.
    look.cursorVisible = false;
    look.blink.cursorOn = false;
  }
  // A hidden cursor's place and shape show nothing.
  if (look.cursorVisible) {
    look.cursor = text_.Cursor();
    look.cursorShape = text_.CursorShapeNow();
  }
  return {false, 0, look};
}

std::optional<FrameTracker::Update> FrameTracker::ChangedPart(std::int64_t now) {
  Look look = LookAt(now);
  if (told_ == look) return std::nullopt;
  const PixelRect changed = Redraw(look);
  // This must follow Redraw, which still needs the look told before.
  told_ = std::move(look);
  return Update{frame_, changed};
}

PixelRect FrameTracker::Redraw(const Look& look) {
  // On the first call there is no earlier look, so the whole frame is drawn.
  const bool cellsOnly = told_ && !told_->picture && !look.picture && !told_->text.notice && !look.text.notice;
  if (!cellsOnly) {
    frame_ = look.picture ? RenderPictureFrame(graphics_.Planes()) : TextFrame(look.text);
    return {0, 0, frame_.width, frame_.height};
  }
  const CellRect cells = ChangedCells(told_->text, look.text);
  RedrawTextCells(frame_, text_, look.text.blink, cells);
  return {cells.column * TextCellWidth, cells.row * TextCellHeight, cells.columns * TextCellWidth,
          cells.rows * TextCellHeight};
}

Frame FrameTracker::TextFrame(const TextLook& look) const {
  if (!look.notice) return RenderTextFrame(text_, look.blink);
  // The notice goes onto a copy, so the program's own status row is there again once the notice
  // ends.
  TextScreenModel shown = text_;
  TextScreenModel::Cells cells = look.cells;
  OverlayStatusNotice(cells, *look.notice);
  // WriteCell counts rows and columns from 1, the cell array from 0.
  for (int column = 1; column <= ScreenColumns; ++column)
    shown.WriteCell(ScreenRows, column, cells[(ScreenRows - 1) * ScreenColumns + column - 1]);
  return RenderTextFrame(shown, look.blink);
}

std::optional<std::int64_t> FrameTracker::NextBlinkChange(std::int64_t now) const {
  if (graphics_.Planes().InGraphicsMode()) return std::nullopt;
  // The cursor's own blinking is left out, since it changes no frame here.
  if (cursor_ == CursorDrawing::ByDisplay) return NextCharacterBlinkChange(text_, now);
  return almanor::NextBlinkChange(text_, now);
}

}  // namespace almanor
