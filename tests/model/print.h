// SPDX-License-Identifier: GPL-3.0-or-later
// Readable failure messages for the model's records.
#pragma once

#include <ostream>

#include "model/recalc.h"

namespace vek {

// gtest finds these overloads by argument-dependent lookup in vek and uses them in failure
// messages.
inline void PrintTo(const ShownField& shown, std::ostream* out) {
    *out << "Edit" << static_cast<int>(shown.field) << " \"" << shown.content.text() << '"';
}

inline void PrintTo(const ModelState& state, std::ostream* out) {
    // The values are written in a fixed order and always with '.', then the dependent code.
    for (const Field field : {Field::V, Field::Z, Field::prob, Field::E, Field::n, Field::N}) {
        *out << QuantityToText(QuantityOf(state, field), '.') << ' ';
    }
    *out << "dependent " << static_cast<int>(state.DependentVariable);
}

}  // namespace vek
