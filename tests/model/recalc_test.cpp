// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/recalc.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "print.h"

namespace vek {

namespace {

using Values = std::vector<std::pair<Field, std::int64_t>>;  // scaled quantities

// This is one whole unit in scaled form. Scaled values carry four decimals, as 2502 shows as
// "0,2502".
constexpr std::int64_t kUnit = Quantity::kScale;
constexpr auto kInfinite = Population::Infinite;
constexpr auto kFinite = Population::Finite;
// These are the texts a dependent field shows for InputError and for BadResult, matched in that
// order by OutcomeShown.
const std::string kError = "Error de entrada";
const std::string kBad = "Mal resultado";

// The outcome that a case's texts stand for.
RecalcOutcome OutcomeShown(const std::vector<std::string>& texts) {
    // Only the first text decides. Empty texts (codes 0 and 6 show no field) and numeric texts
    // mean Computed, so {kError, kError} for Z and prob counts as a single InputError.
    if (texts.empty() || (texts.front() != kError && texts.front() != kBad)) {
        return RecalcOutcome::Computed;
    }
    return texts.front() == kError ? RecalcOutcome::InputError : RecalcOutcome::BadResult;
}

struct RecalcCase {
    const char* name;
    std::uint8_t dependent;
    Population population;
    Values given;     // changed from the start-up values before recalculating
    Values expected;  // quantities afterwards; the others must not change
    // There is one text per dependent field, in DependentFields order.
    std::vector<std::string> texts;
};

// The start-up values are V 0,25, Z 1,96, E 0,03, n 1068 and N 10000. For n: 1,96² × 0,25 / 0,03²
// = 1067,1, rounded up to 1068. In "n from the rounded S", V 0,037 gives S = 0,1924, and 0,1924² ×
// 3,8416 / 0,0009 = 158,008, so 159; the unrounded √V would give 157,9 and so 158. Rows with no
// expected values must leave every quantity unchanged.
const RecalcCase kCases[] = {
    {"n infinite", 4, kInfinite, {}, {{Field::n, 1068 * kUnit}}, {"1068"}},
    {"n finite", 4, kFinite, {}, {{Field::n, 965 * kUnit}}, {"965"}},
    {"V infinite", 1, kInfinite, {}, {{Field::V, 2502}}, {"0,2502"}},
    {"V finite", 1, kFinite, {}, {{Field::V, 2801}}, {"0,2801"}},
    {"Z infinite", 2, kInfinite, {}, {{Field::Z, 19608}, {Field::prob, 499}}, {"1,9608", "0,0499"}},
    {"Z finite", 2, kFinite, {}, {{Field::Z, 20746}, {Field::prob, 380}}, {"2,0746", "0,038"}},
    {"E infinite", 3, kInfinite, {}, {{Field::E, 300}}, {"0,03"}},
    {"E finite", 3, kFinite, {}, {{Field::E, 284}}, {"0,0284"}},
    {"N from n 965", 5, kFinite, {{Field::n, 965 * kUnit}}, {{Field::N, 10076 * kUnit}}, {"10076"}},
    {"N whole before rounding up",
     5,
     kFinite,
     {{Field::n, 1067 * kUnit}},
     {{Field::N, 10237865 * kUnit}},
     {"10237865"}},
    {"N below 1", 5, kFinite, {{Field::n, 1068 * kUnit}}, {{Field::N, -1280932 * kUnit}}, {kBad}},
    {"N with n at the infinite size",
     5,
     kFinite,
     {{Field::E, 980}, {Field::n, 100 * kUnit}},
     {},
     {kError}},
    {"n from the rounded S", 4, kInfinite, {{Field::V, 370}}, {{Field::n, 159 * kUnit}}, {"159"}},
    {"V with n = N", 1, kFinite, {{Field::n, 10000 * kUnit}}, {}, {kError}},
    {"Z with n = N keeps step 1",
     2,
     kFinite,
     {{Field::n, 10000 * kUnit}},
     {{Field::Z, 6 * kUnit}},
     {kError, kError}},
    {"E with n = N clamps", 3, kFinite, {{Field::n, 10000 * kUnit}}, {{Field::E, 1}}, {"0"}},
    {"E with n > N keeps step 1",
     3,
     kFinite,
     {{Field::n, 20000 * kUnit}},
     {{Field::E, 69}},
     {kError}},
    {"Z zero, n infinite", 4, kInfinite, {{Field::Z, 0}}, {{Field::n, kUnit}}, {"0"}},
    {"Z zero, n finite", 4, kFinite, {{Field::Z, 0}}, {{Field::n, kUnit}}, {kError}},
    {"Z zero, V", 1, kInfinite, {{Field::Z, 0}}, {}, {kError}},
    {"S zero, Z", 2, kInfinite, {{Field::V, 0}}, {}, {kError, kError}},
    {"n in full",
     4,
     kInfinite,
     {{Field::V, 100 * kUnit}, {Field::Z, 39000}, {Field::E, 1}},
     {{Field::n, 152100000000 * kUnit}},
     {"152100000000"}},
    {"n too large keeps its value",
     4,
     kInfinite,
     {{Field::V, 100000000000000 * kUnit}, {Field::Z, 39000}, {Field::E, 1}},
     {},
     {kError}},
    {"V rounds to zero",
     1,
     kInfinite,
     {{Field::n, kUnit}, {Field::E, 1}, {Field::Z, 39000}},
     {{Field::V, 0}},
     {kBad}},
    {"previous V of zero after a failure",
     1,
     kFinite,
     {{Field::V, 0}, {Field::n, 10000 * kUnit}},
     {},
     {kBad}},
    {"code 0", 0, kFinite, {}, {}, {}},
    {"code 6", 6, kFinite, {}, {}, {}},
};

// Pairs are written in order, so a field listed twice keeps the later value.
void Apply(ModelState& state, const Values& values) {
    for (const auto& [field, scaled] : values) {
        QuantityOf(state, field) = Quantity::FromScaled(scaled);
    }
}

TEST(RecalculateDependent, EveryCase) {
    for (const RecalcCase& row : kCases) {
        SCOPED_TRACE(row.name);
        ModelState state;
        Apply(state, row.given);
        state.DependentVariable = row.dependent;
        // The copy is made after the given values and the code are set, then patched with the
        // expected ones. So the recalculation may change only the listed fields, and state must
        // match it as a whole.
        ModelState expected = state;
        Apply(expected, row.expected);

        const Recalculated recalculated = RecalculateDependent(state, row.population, ',');

        EXPECT_EQ(state, expected);
        EXPECT_EQ(recalculated.outcome, OutcomeShown(row.texts));
        // The shown fields must match DependentFields in both order and count. For codes 0 and 6,
        // these and the texts are all empty.
        const auto fields = DependentFields(row.dependent);
        const ShownFields& shown = recalculated.fields;
        ASSERT_EQ(shown.size(), fields.size());
        ASSERT_EQ(shown.size(), row.texts.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].field, fields[i]);
            EXPECT_EQ(shown[i].content.text(), row.texts[i]);
        }
    }
}

// The values are the same as in "Z infinite", 1,9608 and 0,0499, but the shown contents must be
// built with the '.' that was passed in.
TEST(RecalculateDependent, WritesWithTheGivenSeparator) {
    ModelState state;
    state.DependentVariable = 2;
    const ShownFields expected = {{Field::Z, FieldContent(Quantity::FromScaled(19608), '.')},
                                  {Field::prob, FieldContent(Quantity::FromScaled(499), '.')}};
    EXPECT_EQ(RecalculateDependent(state, kInfinite, '.').fields, expected);
}

// A scaled variance of -1 fails for every code from 1 to 5; the population is finite so that code
// 5 is allowed. The outcome carries no shown fields, and the state is left as it was.
TEST(RecalculateDependent, NegativeVarianceFailsBeforeStoringAnything) {
    for (std::uint8_t code = 1; code <= 5; ++code) {
        ModelState state;
        state.PopulationVariance = Quantity::FromScaled(-1);
        state.DependentVariable = code;
        const ModelState before = state;
        const Recalculated recalculated = RecalculateDependent(state, kFinite, ',');
        EXPECT_EQ(recalculated.outcome, RecalcOutcome::NegativeVariance);
        EXPECT_TRUE(recalculated.fields.empty());
        EXPECT_EQ(state, before);
    }
}

}  // namespace
}  // namespace vek
