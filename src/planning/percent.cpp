// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/percent.h"

#include "planning/prose_number.h"

namespace vek::planning {

// Scaling by 100 at the same fixed scale turns a fraction into percent: 0.25 becomes 25 and prints
// "25 %".
std::string PercentText(Quantity fraction, char separator) {
    constexpr std::int64_t kHundred = 100;
    return ProseNumber(Quantity::FromScaled(fraction.scaled() * kHundred), separator) + " %";
}

}  // namespace vek::planning
