// SPDX-License-Identifier: GPL-3.0-or-later
// How the documents (the technical sheet, the paragraph, and what they share) write a number:
// as Spanish prose prints it, a whole part of five digits or more grouped by thousands
// ("26.895.000", "12.345,5"; with '.' as the decimal separator, "26,895,000"), four digits and
// fewer as they are ("1068"). Fields and CSV files keep the plain text.
#pragma once

#include <cstdint>
#include <string>

#include "model/quantity.h"

namespace vek::planning {

std::string ProseNumber(Quantity value, char separator);

// A count of units, as above.
std::string ProseNumber(std::int64_t count, char separator);

}  // namespace vek::planning
