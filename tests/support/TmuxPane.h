#pragma once
// An 80x25 pane of a tmux server of the test's own (its socket in a folder of its own),
// running one command; the server is stopped by its pid at the end.

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/TemporaryFolder.h"

namespace almanor::testing {

class TmuxPane {
 public:
  // Throws std::runtime_error when the server does not start.
  explicit TmuxPane(const std::string& command);
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  // Keys as tmux's send-keys names them.
  void Keys(const std::vector<std::string>& keys);
  // The pane's 25 rows, as UTF-8 text without trailing blanks.
  std::vector<std::string> Rows();
  // Whether any row holds the text.
  bool Shows(const std::string& text);

 private:
  std::vector<std::string> Tmux(std::vector<std::string> arguments);

  TemporaryFolder folder_;
  pid_t server_ = -1;
};

}  // namespace almanor::testing
