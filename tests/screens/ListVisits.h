#pragma once
// Two visits of a list screen from the main menu, each screen kept as its bottom prompt waits.

#include <string>

#include "tests/support/ProgramRun.h"
#include "tests/support/ScreenChecks.h"

namespace almanor::testing {

struct Visit {
  TextScreenModel::Cells cells{};
  long loads = 0;
};

// Chooses a menu entry twice and keeps the screen and the loads as each bottom prompt waits.
struct TwoVisits {
  ProgramRun run;
  HeadlessPlatform& p = run.platform;
  Visit first, second;

  explicit TwoVisits(char entry) {
    for (Visit* visit : {&first, &second}) {
      run.keys.Type(std::string{entry, '\r'});
      run.keys.Then([this, visit] {
        visit->cells = p.Moment();
        visit->loads = run.ctx.stateLoads;
      });
      run.keys.Return();
    }
    run.Start();
  }
  std::string Text(const Visit& v, int row, int column, int length) const {
    return testing::TextIn(v.cells, row, column, length);
  }
  int Attribute(const Visit& v, int row, int column) const {
    return testing::AttributeIn(v.cells, row, column);
  }
};

}  // namespace almanor::testing
