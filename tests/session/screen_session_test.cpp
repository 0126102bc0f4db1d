// SPDX-License-Identifier: GPL-3.0-or-later
// The screen session: what it holds, what each operation marks as changed, and the records it
// will and will not restore.
#include "session/screen_session.h"

#include <gtest/gtest.h>

#include "case_names.h"
#include "model/recalc.h"

namespace vek {
namespace {

using vek::tests::PrintTo;

// Whatever separator the session is built with, it starts with comma texts, the Z caption, a
// default model state and an infinite population.
TEST(ScreenSession, StartsAsLaidOutWhateverTheSeparator) {
    const ScreenSession session('.');
    const std::pair<Field, const char*> texts[] = {{Field::V, "0,25"},  {Field::Z, "1,96"},
                                                   {Field::E, "0,03"},  {Field::n, "1068"},
                                                   {Field::N, "10000"}, {Field::prob, "0,05"}};
    for (const auto& [field, text] : texts)
        EXPECT_EQ(session.text(field), text);
    EXPECT_EQ(session.zOptionCaption(), kZCaption);
    EXPECT_EQ(session.state(), ModelState{});
    EXPECT_EQ(session.population(), Population::Infinite);
}

// One row per dependent choice: name becomes the test's suffix, result is the expected result text
// and failed says whether the session flags that result as a failure.
struct ResultCase {
    const char* name;
    Dependent dependent;
    const char* result;
    bool failed;
};

class ResultText : public testing::TestWithParam<ResultCase> {};

// From the start-up state, finite, after "Calcula" with `code` dependent.
TEST_P(ResultText, QuotesTheDependentFields) {
    ScreenSession session(',');
    session.SetPopulationType(2);
    if (GetParam().dependent == Dependent::N) {
        EXPECT_EQ(session.LeaveField(Field::n, "1068"), EntryOutcome::Accepted);
    }
    // Asserted, because the recalculation and the checks after it assume the chosen dependent took
    // effect.
    ASSERT_TRUE(session.ChooseDependentVariable(GetParam().dependent));
    session.RecalculateDependent();
    EXPECT_EQ(session.ResultText(), GetParam().result);
    // The report must quote the same result text that the screen shows.
    EXPECT_EQ(session.Report().resultText, GetParam().result);
    EXPECT_EQ(session.ResultFailed(), GetParam().failed);
}

// Only the N row fails: its result text is "Mal resultado" and ResultFailed is true, while the
// other four rows quote numbers.
INSTANTIATE_TEST_SUITE_P(
    Dependents, ResultText,
    testing::Values(ResultCase{"V", Dependent::V, "0,2801", false},
                    ResultCase{"ZWithProb", Dependent::Z, "Z= 2,0746; prob= 0,038", false},
                    ResultCase{"E", Dependent::E, "0,0284", false},
                    ResultCase{"n", Dependent::n, "965", false},
                    ResultCase{"NBelowOne", Dependent::N, "Mal resultado", true}),
    [](const auto& info) { return std::string(info.param.name); });

// TakeChanges hands back the flags set since the last call and clears them, as the second call
// shows. Leaving Z also marks prob, and nothing else.
TEST(ScreenSession, OperationsMarkWhatTheyWrote) {
    ScreenSession session(',');
    EXPECT_EQ(session.LeaveField(Field::Z, "2"), EntryOutcome::Accepted);
    ScreenChanges changes = session.TakeChanges();
    EXPECT_TRUE(changes.texts[Field::Z] && changes.texts[Field::prob]);
    EXPECT_FALSE(changes.texts[Field::n] || changes.dependent || changes.population);
    EXPECT_FALSE(session.TakeChanges().texts[Field::Z]);

    // Entering the prob field switches the option caption to the prob caption and marks the
    // caption as changed.
    session.EnterField(Field::prob);
    EXPECT_TRUE(session.TakeChanges().zCaption);
    EXPECT_EQ(session.zOptionCaption(), kProbCaption);

    // A finite population allows N as dependent; choosing it marks population, dependent and n's
    // text together.
    session.ChoosePopulation(Population::Finite);
    EXPECT_TRUE(session.ChooseDependentVariable(Dependent::N));
    changes = session.TakeChanges();
    EXPECT_TRUE(changes.population && changes.dependent && changes.texts[Field::n]);

    // Going infinite with N dependent makes n dependent, and recalculates it.
    session.ChoosePopulation(Population::Infinite);
    changes = session.TakeChanges();
    EXPECT_TRUE(changes.population && changes.dependent && changes.texts[Field::n]);
    EXPECT_EQ(session.state().DependentVariable, CodeOf(Field::n));
    EXPECT_EQ(session.text(Field::n), "1112");

    // The option already chosen runs nothing; N's option is disabled for an infinite population.
    session.ChoosePopulation(Population::Infinite);
    EXPECT_FALSE(session.ChooseDependentVariable(Dependent::N));
    changes = session.TakeChanges();
    EXPECT_FALSE(changes.population || changes.dependent || changes.texts[Field::n]);
}

// -2500 scaled is shown as "-0,25". Restore reports no problem with the record, yet the outcome is
// NegativeVariance: V, dependent and population are marked, while n keeps "1068" because nothing
// was recalculated.
TEST(ScreenSession, NegativeVFailsBeforeWritingAndLeavesTheRestoreShown) {
    ScreenSession session(',');
    ScreenStateRecord record = session.Record();
    record.PopulationVariance = Quantity::FromScaled(-2500);
    EXPECT_EQ(session.Restore(record), RestoreProblem::None);
    EXPECT_EQ(session.outcome(), RecalcOutcome::NegativeVariance);
    const ScreenChanges changes = session.TakeChanges();
    EXPECT_TRUE(changes.texts[Field::V] && changes.dependent && changes.population);
    EXPECT_TRUE(changes.negativeVariance);
    EXPECT_EQ(session.text(Field::V), "-0,25");
    EXPECT_EQ(session.text(Field::n), "1068");
}

// 20000 scaled shows as "2". With the record's own dependent, prob keeps "0,05" and is not marked.
// With dependent code 2, prob is recomputed to "0,0499".
TEST(ScreenSession, RestoreKeepsProbUnlessZIsDependent) {
    ScreenSession session(',');
    ScreenStateRecord record = session.Record();
    record.StandardDistance = Quantity::FromScaled(20000);
    ASSERT_EQ(session.Restore(record), RestoreProblem::None);
    EXPECT_EQ(session.text(Field::Z), "2");
    EXPECT_EQ(session.text(Field::prob), "0,05");
    EXPECT_FALSE(session.TakeChanges().texts[Field::prob]);
    record.DependentVariable = 2;
    ASSERT_EQ(session.Restore(record), RestoreProblem::None);
    EXPECT_EQ(session.text(Field::prob), "0,0499");
}

// The proportion that gave V is remembered until V changes any other way.
TEST(ScreenSession, RemembersTheProportionOfVUntilVChanges) {
    // Each case starts a fresh session, enters proportion 0,3 and then applies one change. It
    // expects the proportion to be kept, or cleared (nullopt).
    const Quantity p = Quantity::FromScaled(3000);
    const struct {
        const char* name;
        void (*change)(ScreenSession&);
        std::optional<Quantity> proportion;
    } cases[] = {
        {"other fields",
         [](ScreenSession& s) {
             s.LeaveField(Field::E, "0,02");
             s.RecalculateDependent();
         },
         p},
        {"V left as it was", [](ScreenSession& s) { s.LeaveField(Field::V, "0,21"); }, p},
        {"V typed", [](ScreenSession& s) { s.LeaveField(Field::V, "0,2"); }, std::nullopt},
        {"p refused", [](ScreenSession& s) { s.EnterProportion("1,5"); }, p},
        {"V computed",
         [](ScreenSession& s) {
             s.ChooseDependentVariable(Dependent::V);
             s.RecalculateDependent();
         },
         std::nullopt},
        {"restored", [](ScreenSession& s) { s.Restore(s.Record()); }, std::nullopt},
    };
    // A new session has no proportion until EnterProportion accepts one, so every case starts from
    // the same state.
    for (const auto& c : cases) {
        ScreenSession session(',');
        EXPECT_FALSE(session.proportion());
        ASSERT_EQ(session.EnterProportion("0,3"), EntryOutcome::Accepted);
        c.change(session);
        EXPECT_EQ(session.proportion(), c.proportion) << c.name;
    }
}

// A record's dependent code and finite byte, and the problem that RestoreProblemOf and Restore
// must both report for them.
struct ProblemCase {
    const char* name;
    std::uint8_t code;
    std::uint8_t finite;
    RestoreProblem problem;
};

class RestoreProblems : public testing::TestWithParam<ProblemCase> {};

// Codes 1 to 5 with finite 0 or 1 are restorable. Code 5 with an infinite population is not. Any
// other code, or a finite byte of 2, is refused.
TEST_P(RestoreProblems, OnlyRecordsTheSaveWritesAreRestored) {
    ScreenSession session(',');
    ScreenStateRecord record = session.Record();
    record.DependentVariable = GetParam().code;
    record.finite = GetParam().finite;
    // 9650000 scaled is 965, the n that the results test computes.
    record.SampleSize = Quantity::FromScaled(9650000);
    EXPECT_EQ(RestoreProblemOf(record), GetParam().problem);
    // Clears the flags so that the check below sees only what Restore marked.
    session.TakeChanges();
    EXPECT_EQ(session.Restore(record), GetParam().problem);
    // A refused record leaves the model at its defaults and marks no dependent change. An accepted
    // one is read back with the same code.
    if (GetParam().problem != RestoreProblem::None) {
        EXPECT_EQ(session.state(), ModelState{});
        EXPECT_FALSE(session.TakeChanges().dependent);
    } else {
        EXPECT_EQ(session.Record().DependentVariable, GetParam().code);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, RestoreProblems,
    testing::Values(ProblemCase{"vInfinite", 1, 0, RestoreProblem::None},
                    ProblemCase{"zFinite", 2, 1, RestoreProblem::None},
                    ProblemCase{"bigNFinite", 5, 1, RestoreProblem::None},
                    ProblemCase{"codeZero", 0, 0, RestoreProblem::DependentCodeOutOfRange},
                    ProblemCase{"codeSix", 6, 1, RestoreProblem::DependentCodeOutOfRange},
                    ProblemCase{"populationTwo", 4, 2, RestoreProblem::PopulationByteInvalid},
                    ProblemCase{"bigNInfinite", 5, 0, RestoreProblem::NDependentButInfinite}),
    [](const auto& info) { return std::string(info.param.name); });

// ApplyToModel copies every record field into the state. RecordOf, with the record's population,
// gives the same record back, and the state's error probability is left as it was.
TEST(ScreenStateRecord, ApplyToModelKeepsTheErrorProbability) {
    ModelState state;
    state.ErrorProbability = Quantity::FromScaled(1234);
    const ScreenStateRecord record{Quantity::FromScaled(1),
                                   Quantity::FromScaled(2),
                                   Quantity::FromScaled(3),
                                   Quantity::FromScaled(4),
                                   Quantity::FromScaled(5),
                                   2,
                                   1};
    ApplyToModel(record, state);
    EXPECT_EQ(RecordOf(state, PopulationOf(record)), record);
    EXPECT_EQ(state.ErrorProbability, Quantity::FromScaled(1234));
}

}  // namespace
}  // namespace vek
