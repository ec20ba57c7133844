#pragma once
// A line the platform itself has to tell the user while the program runs, such as a print
// job that could be kept nowhere. A display shows it over the status row until the next
// key arrives, and then the status row as the program drew it. One thread: the program's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/model/TextScreenModel.h"

namespace almanor {

class StatusNotice {
 public:
  // Plain ASCII text, at most 80 characters shown; a newer notice replaces an older one.
  void Post(std::string text) {
    text_ = std::move(text);
    ++generation_;
  }
  void Dismiss() {
    if (!text_) return;
    text_.reset();
    ++generation_;
  }
  const std::optional<std::string>& Text() const { return text_; }
  // Changes with every post and dismissal, for displays that redraw on change.
  std::uint64_t Generation() const { return generation_; }

 private:
  std::optional<std::string> text_;
  std::uint64_t generation_ = 0;
};

// The notice over the status row: black on light grey across the whole row.
void OverlayStatusNotice(TextScreenModel::Cells& cells, std::string_view text);

}  // namespace almanor
