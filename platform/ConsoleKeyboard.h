#pragma once
// The text console, the keyboard, the display adapter probes and the mouse driver.
// Rows and columns count from 1. Texts are code page 437 bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace almanor {

constexpr int ScreenRows = 25;
constexpr int ScreenColumns = 80;

// One cell of text screen memory: character in the low byte, attribute in the high byte.
using CellWord = std::uint16_t;
constexpr std::uint8_t CellCharacter(CellWord w) { return static_cast<std::uint8_t>(w & 0xFF); }
constexpr std::uint8_t CellAttribute(CellWord w) { return static_cast<std::uint8_t>(w >> 8); }
constexpr CellWord MakeCell(std::uint8_t ch, std::uint8_t attr) {
  return static_cast<CellWord>(ch | (attr << 8));
}

enum class CursorShape { Underline, Block };

struct CursorPosition {
  int row = 1;
  int column = 1;
  bool operator==(const CursorPosition&) const = default;
};

class TextConsole {
 public:
  virtual ~TextConsole() = default;

  // 80x25, 16 colours, width 80, function-key legend off; standard text colours.
  virtual void SelectTextMode() = 0;
  // Later printing uses these; an absent value keeps the current one.
  virtual void SelectColours(std::optional<int> foreground, std::optional<int> background) = 0;
  // Every cell blank in the current colours; cursor to (1, 1).
  virtual void ClearScreen() = 0;
  virtual void PlaceCursor(int row, int column) = 0;
  virtual CursorPosition Cursor() const = 0;
  virtual void SetCursorVisible(bool visible) = 0;
  virtual void SetCursorShape(CursorShape shape) = 0;
  // Writes from the cursor in the current colours and moves the cursor behind the text;
  // endLine puts the cursor on column 1 of the next row. Never scrolls: what would fall
  // below row 25 is dropped.
  virtual void Print(std::string_view text, bool endLine) = 0;
  // Cursor to the next 14-column zone start (1, 15, 29, 43, 57, 71) to its right;
  // with none to its right, to column 1 of the next row.
  virtual void PrintZone() = 0;

  // Direct access to the displayed page: never moves the cursor, never scrolls,
  // ignores positions off the screen.
  virtual CellWord ReadCell(int row, int column) const = 0;
  virtual void WriteCell(int row, int column, CellWord cell) = 0;
  // Whether each direct access waits for horizontal retrace (colour graphics adapter only).
  virtual void SetRetraceWait(bool wait) = 0;
};

// Scan codes of the extended keys the program uses (second byte of a two-byte key).
namespace scan {
constexpr std::uint8_t F1 = 0x3B;
constexpr std::uint8_t F10 = 0x44;
constexpr std::uint8_t Home = 0x47;
constexpr std::uint8_t Up = 0x48;
constexpr std::uint8_t Left = 0x4B;
constexpr std::uint8_t Right = 0x4D;
constexpr std::uint8_t End = 0x4F;
constexpr std::uint8_t Down = 0x50;
constexpr std::uint8_t Ins = 0x52;
constexpr std::uint8_t Del = 0x53;
constexpr std::uint8_t AltR = 0x13;
constexpr std::uint8_t AltC = 0x2E;
}  // namespace scan

// A key as the BIOS gives it: character code, and the scan code (extended keys have
// character code 0).
struct KeyPress {
  std::uint8_t character = 0;
  std::uint8_t scanCode = 0;
  bool operator==(const KeyPress&) const = default;
};

// Lock bits of the BIOS keyboard flag byte.
constexpr std::uint8_t CapsLockFlag = 0x40;
constexpr std::uint8_t NumLockFlag = 0x20;

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The next key when one waits, else nothing. May wait a little for input rather than
  // spin.
  virtual std::optional<KeyPress> PollKey() = 0;
  // Waits for the next key.
  virtual KeyPress WaitKey() = 0;
  // The BIOS keyboard flag byte's lock bits (CapsLockFlag, NumLockFlag).
  virtual std::uint8_t LockFlags() = 0;
};

// What the video BIOS and the display ports answer to the start-up probes.
struct DisplayCombinationAnswer {
  std::uint8_t al = 0;          // 1Ah when the service is supported
  std::uint8_t activeCode = 0;  // BL: active display code
};
struct EgaInformationAnswer {
  std::uint8_t bh = 0;  // 0 colour mode, 1 monochrome mode
  std::uint8_t bl = 0x10;  // unchanged 10h: no EGA answered
  std::uint8_t cl = 0;  // switch settings
};

class DisplayProbes {
 public:
  virtual ~DisplayProbes() = default;
  // Low byte of the CRT controller port recorded by the BIOS (B4h: monochrome active).
  virtual std::uint8_t CrtControllerPortLow() = 0;
  // Video service 1Ah, sub-function 00h.
  virtual DisplayCombinationAnswer DisplayCombination() = 0;
  // Video service 12h with BL = 10h.
  virtual EgaInformationAnswer EgaInformation() = 0;
  // One reading of the monochrome display status port 3BAh.
  virtual std::uint8_t ReadMonochromeStatus() = 0;
  // Video service EFh: the DL that comes back for the DL passed in.
  virtual std::uint8_t VideoServiceEF(std::uint8_t dl) = 0;
};

class Mouse {
 public:
  virtual ~Mouse() = default;
  // True when a mouse driver answered the reset.
  virtual bool Reset() = 0;
  virtual void HidePointer() = 0;
  virtual void ShowPointer() = 0;
};

}  // namespace almanor
