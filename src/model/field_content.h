// SPDX-License-Identifier: GPL-3.0-or-later
// What a field shows, kept as what it is. Its text is written only when someone reads it: a
// batch enters millions of fields that nobody displays.
#pragma once

#include <cstdint>

#include "model/quantity.h"
#include "model/shown_text.h"

namespace vek {

class FieldContent {
public:
    enum class Kind : std::uint8_t {
        Quantity,    // a quantity, in the decimal separator of the moment it was written
        NotANumber,  // the typed text was not a number
        InputError,  // a step of the recalculation failed
        BadResult,   // the recalculated value is out of range
    };

    constexpr FieldContent() = default;
    constexpr FieldContent(Quantity quantity, char separator)
        : quantity_(quantity), separator_(separator) {}
    // One of the messages, any kind but Kind::Quantity.
    constexpr explicit FieldContent(Kind message) : kind_(message), separator_(0) {}

    // The text the field shows.
    ShownText text() const;

    friend constexpr bool operator==(const FieldContent&, const FieldContent&) = default;

private:
    Quantity quantity_;
    Kind kind_ = Kind::Quantity;
    char separator_ = '.';
};

}  // namespace vek
