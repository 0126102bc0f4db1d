// SPDX-License-Identifier: GPL-3.0-or-later
// Recalculation of the dependent variable: the one place of the sampling formulas.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "model/field_content.h"
#include "model/state.h"

namespace vek {

// How a recalculation ended.
enum class RecalcOutcome : std::uint8_t {
    Computed,          // the dependent field shows the computed value
    InputError,        // a step failed: "Error de entrada"
    BadResult,         // the result is out of range: "Mal resultado"
    NegativeVariance,  // V < 0: the standard deviation failed before anything was stored or shown
};

struct ShownField {
    Field field;
    FieldContent content;
    friend bool operator==(const ShownField&, const ShownField&) = default;
};

// What an operation writes into the fields: one field's content, or Z's and prob's together.
// Held in place rather than on the heap, as a batch writes them millions of times.
class ShownFields {
public:
    ShownFields() = default;
    // Not explicit: `return {{field, content}}` reads as the pair's two contents do.
    ShownFields(ShownField shown) { Add(shown); }
    ShownFields(ShownField shown, ShownField partner) {
        Add(shown);
        Add(partner);
    }

    void Add(ShownField shown) { fields_.at(size_++) = shown; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const ShownField& operator[](std::size_t i) const { return fields_.at(i); }
    const ShownField* begin() const { return fields_.data(); }
    const ShownField* end() const { return fields_.data() + size_; }

    friend bool operator==(const ShownFields& a, const ShownFields& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    std::array<ShownField, 2> fields_;
    std::size_t size_ = 0;
};

struct Recalculated {
    RecalcOutcome outcome = RecalcOutcome::Computed;
    ShownFields fields;  // what the dependent field or fields show now; none for a negative V
    friend bool operator==(const Recalculated&, const Recalculated&) = default;
};

// The design effect of simple random sampling itself.
inline constexpr Quantity kNoDesignEffect = Quantity::FromScaled(Quantity::kScale);

// Computes the dependent variable from the others, stores it (with prob when Z is dependent)
// and returns how that ended and what its field or fields show. A failing step leaves what
// earlier steps stored. Nothing happens for a code outside 1 … 5, nor for a negative V.
//
// A design effect d > 0 scales the variance: S is the rounded √(d × V), and a dependent V is
// the design's variance divided by d. With d = 1 every result is simple random sampling's.
Recalculated RecalculateDependent(ModelState& state, Population population, char separator,
                                  Quantity designEffect = kNoDesignEffect);

// The text of a dependent field after a recalculation that failed with `outcome`; none where
// nothing was shown (a negative V) or the value was computed.
ShownText FailureText(RecalcOutcome outcome);

// S = rounded(√(d × V)), the standard deviation every case starts from; none for a negative V.
// Throws ArithmeticError when S does not fit.
std::optional<Quantity> StandardDeviationOf(Quantity variance, Quantity designEffect);

// The E that the E field shows with E dependent: the computation's own value, 0 included, before
// the range check keeps the stored E above 0. nullopt where the recalculation fails.
std::optional<Quantity> PrecisionErrorShown(ModelState state, Population population,
                                            Quantity designEffect = kNoDesignEffect);

}  // namespace vek
