// SPDX-License-Identifier: GPL-3.0-or-later
// Strata pasted into a table from a spreadsheet: tab-separated rows, their digits perhaps grouped
// as the spreadsheet shows them, perhaps under a header of column names.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "planning/input_refusal.h"
#include "planning/strata.h"

namespace vek::planning {

struct StrataPaste {
    // A first row of names: the rows replace the table's, its other columns left empty.
    // Without one the rows go into the columns from the current one on, as many as they fill.
    bool header = false;
    std::vector<StrataColumn> columns;  // those the paste fills
    std::vector<StratumText> rows;      // the rates as response_rate reads them: 0,7 or "70 %"
};

// The header's names that no column has, in its order; an empty name where a column under no
// name holds text.
struct UnknownColumns {
    std::vector<std::string> names;
};

// The rows of `text`, read with `separator` as decimal separator; without a header its cells go
// to the columns from `first` on, a rate being the window's percentage. A first row is a header
// when none of its cells after the first is a number (a single cell, when it is a known name); a
// column named twice or a name ColumnNamed does not know refuses the paste. VEK's own copy reads
// back: its result columns and a row named "total" (its sum row) are left out.
std::variant<StrataPaste, InputRefusal, UnknownColumns> ReadStrataPaste(std::string_view text,
                                                                        char separator,
                                                                        StrataColumn first);

}  // namespace vek::planning
