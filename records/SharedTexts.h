#pragma once
// The texts fixed at start-up that the header, the closing screen and the printed footers
// share.

#include <string>

namespace almanor {

struct SharedTexts {
  std::string programTitle;
  std::string makerName;
  std::string noticeLine;
  std::string contactLine1;
  std::string contactLine2;
};

}  // namespace almanor
