// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/fields.h"

#include <algorithm>

#include "model/pair.h"

namespace vek {

namespace {

// Limits as scaled integers: kOne is one whole unit, and the smallest probability is a single
// scaled step.
constexpr Quantity kZero = Quantity::FromScaled(0);
constexpr Quantity kOne = Quantity::FromScaled(Quantity::kScale);
constexpr Quantity kLargestDistance = Quantity::FromScaled(39000);
constexpr Quantity kSmallestProbability = Quantity::FromScaled(1);
constexpr Quantity kLargestProbability = Quantity::FromScaled(9999);

// DependentVariable holds the numeric value of the Field being computed, so the comparison casts
// the field to that byte.
bool IsDependent(const ModelState& state, Field field) {
    return state.DependentVariable == static_cast<std::uint8_t>(field);
}

// The rule of a single field, on the value just stored. n stays below N while N is given, as
// the field's hint "1 < n < N" promises.
bool Accepts(const ModelState& state, Population population, Field field) {
    const Quantity n = state.SampleSize;
    const Quantity N = state.PopulationSize;
    switch (field) {
        case Field::V:
            return IsPopulationVariance(state.PopulationVariance);
        case Field::E:
            return state.PrecisionError > kZero;
        case Field::n:
            // n must be at least one. An infinite population ignores N, and a dependent N will be
            // recomputed, so n < N is checked only otherwise.
            return n >= kOne &&
                   (population == Population::Infinite || IsDependent(state, Field::N) || n < N);
        case Field::N:
            // N must exceed n unless n is the dependent field, which the recalculation replaces.
            return N > n || IsDependent(state, Field::n);
        case Field::Z:
        // LeaveField sends Z and prob to LeavePairField, so these cases are never asked here.
        case Field::prob:
            break;
    }
    return true;
}

FieldExit LeaveSingleField(ModelState& state, Field field, std::string_view text,
                           Population population, char separator) {
    Quantity& quantity = QuantityOf(state, field);
    const Quantity previous = quantity;
    const std::optional<Quantity> typed = QuantityFromText(text, separator);
    // Text that is not a number touches no quantity; only this field shows the message, with no
    // partner entry.
    if (!typed) {
        return {EntryOutcome::NotANumber, {{field, FieldContent(FieldContent::Kind::NotANumber)}}};
    }
    // Stored before the check because Accepts reads the rule's values from state; a refusal puts
    // the previous value back, and the field shows it.
    quantity = *typed;
    EntryOutcome outcome = EntryOutcome::Accepted;
    if (!Accepts(state, population, field)) {
        quantity = previous;
        outcome = EntryOutcome::Refused;
    }
    return {outcome, {{field, FieldContent(quantity, separator)}}};
}

Quantity BroughtIntoRange(Field field, Quantity q) {
    // Z keeps its magnitude, capped: a typed -1.96 becomes 1.96. A probability is clamped at both
    // ends instead.
    if (field == Field::Z) return std::min(Magnitude(q), kLargestDistance);
    return std::clamp(q, kSmallestProbability, kLargestProbability);
}

Quantity PartnerValue(Field field, Quantity q) {
    return field == Field::Z ? ProbabilityForDistance(q) : DistanceForProbability(q);
}

// Text that is not a number keeps the previous value and still refreshes the partner.
FieldExit LeavePairField(ModelState& state, Field field, std::string_view text, char separator) {
    const Field partner = field == Field::Z ? Field::prob : Field::Z;
    Quantity& quantity = QuantityOf(state, field);
    const std::optional<Quantity> typed = QuantityFromText(text, separator);
    if (typed) quantity = *typed;
    const Quantity inRange = BroughtIntoRange(field, quantity);
    EntryOutcome outcome = EntryOutcome::Accepted;
    // NotANumber wins over Corrected: the kept previous value was already brought into range, so
    // it is not reported as corrected.
    if (!typed) {
        outcome = EntryOutcome::NotANumber;
    } else if (inRange != quantity) {
        outcome = EntryOutcome::Corrected;
    }
    quantity = inRange;
    Quantity& partnerQuantity = QuantityOf(state, partner);
    // The partner is always recomputed from the in-range value, even when the text was not a
    // number.
    partnerQuantity = PartnerValue(field, quantity);
    return {outcome,
            {{field, FieldContent(quantity, separator)},
             {partner, FieldContent(partnerQuantity, separator)}}};
}

}  // namespace

bool IsPopulationVariance(Quantity variance) {
    // Strictly positive: a typed V of zero is refused.
    return variance > kZero;
}

FieldExit LeaveField(ModelState& state, Field field, std::string_view text, Population population,
                     char separator) {
    // Only Z and prob, which depend on each other, ignore the population.
    if (field == Field::Z || field == Field::prob) {
        return LeavePairField(state, field, text, separator);
    }
    return LeaveSingleField(state, field, text, population, separator);
}

}  // namespace vek
