#pragma once
// A numbered list to choose from with digits, the cursor keys and Return, with a clock.

#include <span>
#include <string>

#include "records/ProgramContext.h"

namespace almanor {

// Lists the entries from (row, column), the first entry's leading blank; empty entries at
// the end are dropped. Answers the number of the entry chosen with Return.
int MenuSelector(ProgramContext& ctx, std::span<const std::string> items, int column, int row);

}  // namespace almanor
