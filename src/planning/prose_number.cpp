// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/prose_number.h"

#include <algorithm>

namespace vek::planning {

std::string ProseNumber(Quantity value, char separator) {
    constexpr std::size_t kLeastGrouped = 5;
    constexpr std::size_t kGroup = 3;
    std::string text = QuantityToText(value, separator);
    const std::size_t first = text.starts_with('-') ? 1 : 0;
    const std::size_t end = std::min(text.find(separator), text.size());
    if (end - first < kLeastGrouped) return text;
    const char mark = separator == ',' ? '.' : ',';
    // From the right, so that each mark leaves the places to its left as they were.
    for (std::size_t digits = end - first; digits > kGroup; digits -= kGroup)
        text.insert(first + digits - kGroup, 1, mark);
    return text;
}

std::string ProseNumber(std::int64_t count, char separator) {
    return ProseNumber(Quantity::FromScaled(count * Quantity::kScale), separator);
}

}  // namespace vek::planning
