// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/field_content.h"

#include <string_view>

namespace vek {

namespace {

constexpr std::string_view kNotANumberText = "Incorrecto";
constexpr std::string_view kInputErrorText = "Error de entrada";
constexpr std::string_view kBadResultText = "Mal resultado";

}  // namespace

// A quantity is written with the separator it was stored with; each message kind returns its fixed
// Spanish text. The text is built only here, when it is read.
ShownText FieldContent::text() const {
    switch (kind_) {
        case Kind::Quantity:
            return {quantity_, separator_};
        case Kind::NotANumber:
            return kNotANumberText;
        case Kind::InputError:
            return kInputErrorText;
        case Kind::BadResult:
            return kBadResultText;
    }
    // Reached only by a kind outside the enumeration; the field then shows an empty text.
    return {};
}

}  // namespace vek
