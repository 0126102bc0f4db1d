// SPDX-License-Identifier: GPL-3.0-or-later
// Planning around the screen session: entries as vek-calc tells them, sweep grids, result rows
// in both CSV dialects, and the protocol paragraph of each dependent variable.
#include <gtest/gtest.h>

#include <cstdio>

#include "case_names.h"
#include "planning/calc_options.h"
#include "planning/exploring.h"
#include "planning/paragraph.h"
#include "planning/sweep.h"
#include "planning/table.h"

namespace vek::planning {
namespace {

using vek::tests::PrintTo;

// One row of the entry table: the dependent variable chosen first, then the variable and text
// typed, the expected result and the expected refusal reason.
struct EntryCase {
    const char* name;
    Dependent dependent;
    Variable variable;
    const char* text;
    EntryResult result;
    // Empty for accepted and corrected entries. When set, the test expects a refusal that carries
    // this reason, the variable and the exact text typed.
    std::optional<Reason> reason;
};

class Entries : public testing::TestWithParam<EntryCase> {};

// A fresh session per case, so no earlier entry can change the outcome. The refusal is compared
// whole, so the variable and the untouched text must travel with the reason.
TEST_P(Entries, RefuseWithAReasonAndTheText) {
    // The separator ',' matches the table's texts, which all write the decimal mark as a comma
    // ("0,5", "0,1").
    ScreenSession session(',');
    // An ASSERT, because a case such as "proportionWhileVDependent" only means something once V
    // really is the dependent variable.
    ASSERT_TRUE(session.ChooseDependentVariable(GetParam().dependent));
    const Entry entry = Enter(session, GetParam().variable, GetParam().text);
    EXPECT_EQ(entry.result, GetParam().result);
    // Without an expected reason, the entry must carry no refusal at all, even when its result is
    // Corrected, as in "distanceCorrected".
    if (!GetParam().reason) {
        EXPECT_FALSE(entry.refusal);
        return;
    }
    // The refusal keeps the text as typed, for example "150 %" with its space and sign, not a
    // parsed value.
    EXPECT_EQ(entry.refusal, (Refusal{*GetParam().reason, GetParam().variable, GetParam().text}));
}

// The cases cover a proportion of 1 out of range, p refused while V is dependent (p and V go
// together), N refused under the default infinite population, a design effect of 0, a percent
// above 100, a non-number, and an icc typed without its cluster size. Each instance is named after
// the case's name field.
INSTANTIATE_TEST_SUITE_P(
    Variables, Entries,
    testing::Values(
        EntryCase{"proportion", Dependent::n, Variable::p, "0,5", EntryResult::Accepted, {}},
        EntryCase{"proportionOne", Dependent::n, Variable::p, "1", EntryResult::Failed,
                  Reason::OutOfRange},
        EntryCase{"proportionWhileVDependent", Dependent::V, Variable::p, "0,5",
                  EntryResult::Failed, Reason::Dependent},
        EntryCase{"NInfinite", Dependent::n, Variable::N, "10", EntryResult::Failed,
                  Reason::InfinitePopulation},
        EntryCase{"distanceCorrected", Dependent::n, Variable::Z, "5", EntryResult::Corrected, {}},
        EntryCase{"designEffectZero", Dependent::n, Variable::deff, "0", EntryResult::Failed,
                  Reason::OutOfRange},
        EntryCase{"ratePercentAboveAHundred", Dependent::n, Variable::response_rate, "150 %",
                  EntryResult::Failed, Reason::OutOfRange},
        EntryCase{"notANumber", Dependent::n, Variable::deff, "x", EntryResult::Failed,
                  Reason::NotANumber},
        EntryCase{"iccAlone", Dependent::n, Variable::icc, "0,1", EntryResult::Failed,
                  Reason::Unpaired}),
    [](const auto& info) { return std::string(info.param.name); });

// A text read as a rate under one form. `scaled` is the expected value on the scale where 0,7 and
// 70 % both give 7000, and it is empty when the text must be refused.
struct RateCase {
    const char* name;
    const char* text;
    RateForm form;
    std::optional<std::int64_t> scaled;
};

class Rates : public testing::TestWithParam<RateCase> {};

// The presence of a value is checked before the value, so a refused text never reaches the
// dereference of `scaled`.
TEST_P(Rates, OneReaderForFractionsAndPercentages) {
    const std::optional<Quantity> rate = RateFromText(GetParam().text, ',', GetParam().form);
    ASSERT_EQ(rate.has_value(), GetParam().scaled.has_value());
    if (rate) {
        EXPECT_EQ(rate->scaled(), *GetParam().scaled);
    }
}

// Under FractionOrPercent, a bare number is a fraction and a trailing % marks a percent, with or
// without a space and with trailing spaces allowed. Under Percent, a bare number is already a
// percent, so "0,5" is half a percent, 50. A sign alone or a doubled sign is refused.
INSTANTIATE_TEST_SUITE_P(
    Forms, Rates,
    testing::Values(RateCase{"fraction", "0,7", RateForm::FractionOrPercent, 7000},
                    RateCase{"percentWithSpace", "70 %", RateForm::FractionOrPercent, 7000},
                    RateCase{"percentJoined", "70%", RateForm::FractionOrPercent, 7000},
                    RateCase{"percentDecimals", "33,33 % ", RateForm::FractionOrPercent, 3333},
                    RateCase{"signAlone", " %", RateForm::FractionOrPercent, std::nullopt},
                    RateCase{"twoSigns", "70 %%", RateForm::FractionOrPercent, std::nullopt},
                    RateCase{"fieldPercent", "70", RateForm::Percent, 7000},
                    RateCase{"fieldWithSign", "70 %", RateForm::Percent, 7000},
                    RateCase{"fieldHalfPercent", "0,5", RateForm::Percent, 50}),
    [](const auto& info) { return std::string(info.param.name); });

// The percent field goes through EnterResponsePercent. "70" is stored as 7000, and "0,5" as 50,
// which IsBelowOnePercent flags.
TEST(Entries, TheRateInTheWindowsPercentField) {
    ScreenSession session(',');
    EXPECT_EQ(EnterResponsePercent(session, "70").result, EntryResult::Accepted);
    EXPECT_EQ(session.design().responseRate, Quantity::FromScaled(7000));
    EXPECT_FALSE(IsBelowOnePercent(session.design().responseRate));
    EXPECT_EQ(EnterResponsePercent(session, "0,5").result, EntryResult::Accepted);
    EXPECT_TRUE(IsBelowOnePercent(session.design().responseRate));
    // 150 % is out of range. The refusal names response_rate and keeps "150" as typed.
    const Entry refused = EnterResponsePercent(session, "150");
    EXPECT_EQ(refused.refusal, (Refusal{Reason::OutOfRange, Variable::response_rate, "150"}));
    // The refused entry leaves the last accepted rate, 0,5 %, in place.
    EXPECT_EQ(session.design().responseRate, Quantity::FromScaled(50));
}

// An icc of 0,05 with clusters of 17 gives a design effect of 18000, that is 1,8, which matches 1
// + 0,05·(17−1). The pair itself is stored too, so the paragraph can name it.
TEST(Entries, ClustersAreKeptForTheParagraph) {
    ScreenSession session(',');
    ASSERT_EQ(EnterClusters(session, "0,05", "17").result, EntryResult::Accepted);
    EXPECT_EQ(session.design().designEffect, Quantity::FromScaled(18000));
    EXPECT_EQ(session.design().clusters,
              (Clusters{Quantity::FromScaled(500), Quantity::FromScaled(170000)}));
    // Typing a design effect directly clears the stored pair, so the clusters can no longer be
    // told as the source of an effect they did not produce.
    ASSERT_EQ(Enter(session, Variable::deff, "2").result, EntryResult::Accepted);
    EXPECT_FALSE(session.design().clusters);
}

// With a response rate of 0,8 and E dependent, 400 contacts become 320 interviews in the n field
// (400·0,8) as soon as they are entered, before any recalculation.
TEST(Entries, ContactsAtTheResponseRateAreInterviews) {
    ScreenSession session(',');
    ASSERT_EQ(Enter(session, Variable::response_rate, "0,8").result, EntryResult::Accepted);
    ASSERT_TRUE(session.ChooseDependentVariable(Dependent::E));
    ASSERT_EQ(Enter(session, Variable::contacts, "400").result, EntryResult::Accepted);
    EXPECT_EQ(session.text(Field::n), "320");
    session.RecalculateDependent();
    // After recalculation, Contacts() reads 4000000, that is 400 on the four-decimal scale.
    EXPECT_EQ(session.Contacts(), Quantity::FromScaled(4000000));
    ASSERT_EQ(Enter(session, Variable::p, "0,5").result, EntryResult::Accepted);
    // Entering p refills V as p·(1−p): 0,5·0,5 = 0,25.
    EXPECT_EQ(session.text(Field::V), "0,25");
}

// One command-line sweep argument, such as variable=from:to:step, a list separated by '/', or a
// single value, together with the points or the fault it should give.
struct SweepCase {
    const char* name;
    const char* argument;
    std::vector<std::int64_t> points;  // scaled; empty: refused
    std::optional<SweepFault> fault;
};

class Sweeps : public testing::TestWithParam<SweepCase> {};

// Points are compared as scaled integers, so E=0,01:0,03:0,01 must give exactly 100, 200 and 300,
// with no rounding drift allowed.
TEST_P(Sweeps, CountOnTheScaledIntegers) {
    const ParsedSweep parsed = ParseSweep(GetParam().argument, ',');
    // A sweep exists exactly when points are expected. Otherwise the parse must report a problem
    // carrying the expected fault.
    ASSERT_EQ(parsed.sweep.has_value(), !GetParam().points.empty());
    if (!parsed.sweep) {
        ASSERT_TRUE(parsed.problem);
        EXPECT_EQ(parsed.problem->fault, GetParam().fault);
        return;
    }
    std::vector<std::int64_t> points;
    for (std::int64_t i = 0; i < parsed.sweep->size(); ++i)
        points.push_back(parsed.sweep->at(i).scaled());
    EXPECT_EQ(points, GetParam().points);
}

// "to" is included when a step lands on it. Otherwise the last point stays below it: n=0:1:0,3
// gives 0; 0,3; 0,6; 0,9. A list keeps its typed order. A step of 0, a "to" below "from", 1000001
// points, icc, and a full stop under the comma separator are all refused.
INSTANTIATE_TEST_SUITE_P(
    Specs, Sweeps,
    testing::Values(SweepCase{"toReached", "E=0,01:0,03:0,01", {100, 200, 300}, {}},
                    SweepCase{"toNotReached", "n=0:1:0,3", {0, 3000, 6000, 9000}, {}},
                    SweepCase{"single", "V=0,2:0,2:1", {2000}, {}},
                    SweepCase{"oneValue", "E=0,1", {1000}, {}},
                    SweepCase{"listInItsOrder", "prob=0,1/0,05/0,01", {1000, 500, 100}, {}},
                    SweepCase{"twoParts", "E=0,01:0,1", {}, SweepFault::NotARange},
                    SweepCase{"stepZero", "E=0,01:0,1:0", {}, SweepFault::StepNotPositive},
                    SweepCase{"toBelowFrom", "E=0,1:0,01:0,01", {}, SweepFault::ToBelowFrom},
                    SweepCase{"tooMany", "N=1:1000001:1", {}, SweepFault::TooManyPoints},
                    SweepCase{"notSweepable", "icc=0:1:0,1", {}, SweepFault::NotASweep},
                    SweepCase{"fullStop", "E=0.01:0.1:0.01", {}, SweepFault::NotANumber}),
    [](const auto& info) { return std::string(info.param.name); });

// The lambda parses each argument and dereferences the sweep, so every argument here must parse on
// its own. It then reports only the fault GridProblem finds against the default session.
TEST(Sweeps, GridProblems) {
    ScreenSession base(',');
    const auto fault = [&](std::initializer_list<const char*> arguments) {
        std::vector<Sweep> sweeps;
        for (const char* argument : arguments)
            sweeps.push_back(*ParseSweep(argument, ',').sweep);
        const std::optional<SweepProblem> problem = GridProblem(base, sweeps);
        return problem ? std::optional(problem->fault) : std::nullopt;
    };
    // An E range with a prob list is a valid pair. The rest are refused: the same variable swept
    // twice, Z with prob, p with V, the default dependent n, and N while the population is
    // infinite.
    EXPECT_EQ(fault({"E=0,01:0,1:0,01", "prob=0,1/0,05"}), std::nullopt);
    EXPECT_EQ(fault({"E=0,01/0,02", "E=0,03/0,04"}), SweepFault::SweptTwice);
    EXPECT_EQ(fault({"Z=1/2", "prob=0,1/0,2"}), SweepFault::ZWithProb);
    EXPECT_EQ(fault({"p=0,1/0,2", "V=0,1/0,2"}), SweepFault::PWithV);
    EXPECT_EQ(fault({"n=1/2"}), SweepFault::Dependent);
    EXPECT_EQ(fault({"N=1/2"}), SweepFault::InfinitePopulation);
    // Each sweep parses alone (10000 and 1000 points), but the grid is their product, 10000000
    // points, which GridProblem refuses.
    EXPECT_EQ(fault({"V=0,0001:1:0,0001", "E=0,0001:0,1:0,0001"}), SweepFault::TooManyPoints);
}

// The first sweep varies slowest. With E 0,02/0,03 and V 0,25/−1, index 0 is (0,02; 0,25), index 1
// is (0,02; −1) and index 2 is (0,03; 0,25).
TEST(Sweeps, GridPointsVaryTheFirstSweepSlowest) {
    const ScreenSession base(',');
    const std::vector<Sweep> sweeps = {*ParseSweep("E=0,02/0,03", ',').sweep,
                                       *ParseSweep("V=0,25/-1", ',').sweep};
    const ResultRow second = GridPoint(base, sweeps, 1);
    // Row numbers start at 1, so index 1 is row 2.
    EXPECT_EQ(second.row, 2);
    EXPECT_EQ(second.values[Field::E], Quantity::FromScaled(200));
    EXPECT_EQ(second.refusal, (Refusal{Reason::OutOfRange, Variable::V, "-1"}));
    // A refused point gives neither a result nor contacts.
    EXPECT_TRUE(second.result.empty() && !second.contacts);
    const ResultRow third = GridPoint(base, sweeps, 2);
    // E 0,03 with V 0,25 gives n 1068. At the default full response, the contacts are also 1068,
    // scaled 10680000.
    EXPECT_EQ(third.result, "1068");
    EXPECT_EQ(third.contacts, Quantity::FromScaled(10680000));
    EXPECT_FALSE(third.refusal);
}

// The "error" column as a front end words it.
std::string Worded(const Refusal& refusal, char separator) {
    // Writes, for example, "E=0 (.)". The separator in parentheses shows which separator the row
    // writer passed on.
    return std::string(NameOf(*refusal.variable)) + "=" + refusal.text + " (" + separator + ")";
}

// The decimal separator picks the dialect. With ',' the fields are split by ';'; with '.' they are
// split by ','.
TEST(Rows, CsvDialectFollowsTheSeparator) {
    ScreenSession comma(',');
    // Recalculating fills n with 1068 before rows are taken from the session.
    comma.RecalculateDependent();
    // The refused text holds both the field separator and quotes, so the error field must be
    // quoted with its inner quotes doubled. Result and contacts stay empty for a refused row even
    // though the session holds 1068.
    ResultRow row = RowOf(comma, 7, Refusal{Reason::NotANumber, Variable::V, "\"a;b\""});
    std::string csv = CsvHeader(',');
    AppendCsv(csv, row, ',', Worded);
    EXPECT_EQ(csv,
              "row;V;Z;prob;E;n;N;dependent;population;deff;response_rate;contacts;result;error\n"
              "7;0,25;1,96;0,05;0,03;1068;10000;n;infinite;1;1;;;\"V=\"\"a;b\"\" (,)\"\n");

    ScreenSession point('.');
    point.RecalculateDependent();
    row = RowOf(point, 1);
    csv.clear();
    AppendCsv(csv, row, '.', Worded);
    // A row with no refusal carries 1068 as both contacts and result, and an empty error field.
    EXPECT_EQ(csv, "1,0.25,1.96,0.05,0.03,1068,10000,n,infinite,1,1,1068,1068,\n");
    std::string json;
    // In JSON every value is a string. This refused row has an empty result and no contacts key.
    AppendJson(json, RowOf(point, 2, Refusal{Reason::OutOfRange, Variable::E, "0"}), '.', Worded);
    EXPECT_EQ(json,
              "{\"row\":\"2\",\"V\":\"0.25\",\"Z\":\"1.96\",\"prob\":\"0.05\",\"E\":\"0.03\","
              "\"n\":\"1068\",\"N\":\"10000\",\"dependent\":\"n\",\"population\":\"infinite\","
              "\"deff\":\"1\",\"response_rate\":\"1\",\"result\":\"\",\"error\":\"E=0 (.)\"}");
}

// The sample size is typed into the n field before the dependent is switched, so the other
// variable is computed from it.
struct ParagraphCase {
    const char* name;
    Dependent dependent;
    bool finite;
    const char* sampleSize;
    const char* paragraph;
};

class Paragraphs : public testing::TestWithParam<ParagraphCase> {};

// The order is population, then n, then the dependent, then the recalculation. ChoosePopulation
// comes first so that the n typed afterwards is the one kept.
TEST_P(Paragraphs, OneTemplateForEachDependentVariable) {
    ScreenSession session(',');
    if (GetParam().finite) session.ChoosePopulation(Population::Finite);
    ASSERT_EQ(session.LeaveField(Field::n, GetParam().sampleSize), EntryOutcome::Accepted);
    ASSERT_TRUE(session.ChooseDependentVariable(GetParam().dependent));
    session.RecalculateDependent();
    EXPECT_EQ(ProtocolParagraph(session), GetParam().paragraph);
}

// Each dependent has its own sentence. The V case gives 0,2502, which is about n·E²/Z² =
// 1068·0,0009/3,8416. The E case, with n of 1, gives 1,96·√0,25 = 0,98 and uses the singular
// "unidad". Thousands are grouped with '.' under the comma separator (10.000). A failed
// recalculation gives the failure sentence.
INSTANTIATE_TEST_SUITE_P(
    Dependents, Paragraphs,
    testing::Values(
        ParagraphCase{"V", Dependent::V, false, "1068",
                      "Con una muestra de 1068 unidades, un error de precisión de 0,03 y una "
                      "confianza del 95 % (Z = 1,96), la varianza poblacional que se puede "
                      "suponer es de 0,2502, por muestreo aleatorio simple en una población "
                      "infinita."},
        ParagraphCase{"Z", Dependent::Z, false, "1068",
                      "Con una muestra de 1068 unidades, un error de precisión de 0,03 y una "
                      "varianza poblacional de 0,25, se alcanza una confianza del 95,01 % (Z = "
                      "1,9608), por muestreo aleatorio simple en una población infinita."},
        ParagraphCase{"E", Dependent::E, true, "1",
                      "Con una muestra de 1 unidad y una confianza del 95 % (Z = 1,96), el error "
                      "de precisión es de 0,98, suponiendo una varianza poblacional de 0,25, por "
                      "muestreo aleatorio simple en una población finita de 10.000 unidades."},
        ParagraphCase{"n", Dependent::n, false, "1068",
                      "Se necesita una muestra de 1068 unidades para estimar con un error de "
                      "precisión de 0,03 y una confianza del 95 % (Z = 1,96), suponiendo una "
                      "varianza poblacional de 0,25, por muestreo aleatorio simple en una "
                      "población infinita."},
        ParagraphCase{"N", Dependent::N, true, "965",
                      "Una muestra de 965 unidades basta para estimar con un error de precisión "
                      "de 0,03 y una confianza del 95 % (Z = 1,96), suponiendo una varianza "
                      "poblacional de 0,25, por muestreo aleatorio simple en una población "
                      "finita de 10.076 unidades."},
        ParagraphCase{"failed", Dependent::N, true, "1068",
                      "No se ha podido calcular el tamaño de la población con estos valores: Mal "
                      "resultado."}),
    [](const auto& info) { return std::string(info.param.name); });

// Entries are applied in order. Each icc entry must be followed at once by its cluster_size entry,
// because the loop consumes the two together.
struct DesignParagraphCase {
    const char* name;
    std::vector<std::pair<Variable, const char*>> entries;  // icc and cluster_size together
    const char* paragraph;
};

class DesignParagraphs : public testing::TestWithParam<DesignParagraphCase> {};

// The design effect replaces "por muestreo aleatorio simple"; the rate and the contacts are told
// only for a rate below 100 %.
TEST_P(DesignParagraphs, SaySoOnlyWhereGiven) {
    ScreenSession session(',');
    session.ChoosePopulation(Population::Finite);
    // A finite population of 50000, so each paragraph names it.
    ASSERT_EQ(session.LeaveField(Field::N, "50000"), EntryOutcome::Accepted);
    const auto& entries = GetParam().entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto [variable, text] = entries[i];
        // For icc, ++i takes the next pair's text as the cluster size and skips that pair in the
        // loop.
        const Entry entry = variable == Variable::icc
                                ? EnterClusters(session, text, entries[++i].second)
                                : Enter(session, variable, text);
        // Streaming the text names the entry that was refused.
        ASSERT_EQ(entry.result, EntryResult::Accepted) << text;
    }
    session.RecalculateDependent();
    EXPECT_EQ(ProtocolParagraph(session), GetParam().paragraph);
}

// The contacts are the sample divided by the rate, rounded up: 1850/0,7 = 2642,86, so 2643, and
// 1045/0,7 = 1492,86, so 1493. A rate of 1 is full response and adds no rate sentence. "70 %" is
// read as a percent.
INSTANTIATE_TEST_SUITE_P(
    Designs, DesignParagraphs,
    testing::Values(
        DesignParagraphCase{
            "clustersAndRate",
            {{Variable::icc, "0,05"},
             {Variable::cluster_size, "17"},
             {Variable::response_rate, "0,7"}},
            "Se necesita una muestra de 1850 unidades para estimar con un error de precisión de "
            "0,03 y una confianza del 95 % (Z = 1,96), suponiendo una varianza poblacional de "
            "0,25, en una población finita de 50.000 unidades, con un efecto de diseño de 1,8 "
            "(correlación intraclase de 0,05 y conglomerados de 17 unidades). Con una tasa de "
            "respuesta del 70 %, hay que contactar 2643 unidades."},
        DesignParagraphCase{
            "clustersWithoutRate",
            {{Variable::icc, "0,05"}, {Variable::cluster_size, "17"}},
            "Se necesita una muestra de 1850 unidades para estimar con un error de precisión de "
            "0,03 y una confianza del 95 % (Z = 1,96), suponiendo una varianza poblacional de "
            "0,25, en una población finita de 50.000 unidades, con un efecto de diseño de 1,8 "
            "(correlación intraclase de 0,05 y conglomerados de 17 unidades)."},
        DesignParagraphCase{
            "designEffectGiven",
            {{Variable::deff, "1,8"}, {Variable::response_rate, "1"}},
            "Se necesita una muestra de 1850 unidades para estimar con un error de precisión de "
            "0,03 y una confianza del 95 % (Z = 1,96), suponiendo una varianza poblacional de "
            "0,25, en una población finita de 50.000 unidades, con un efecto de diseño de 1,8."},
        DesignParagraphCase{
            "rateOnly",
            {{Variable::response_rate, "70 %"}},
            "Se necesita una muestra de 1045 unidades para estimar con un error de precisión de "
            "0,03 y una confianza del 95 % (Z = 1,96), suponiendo una varianza poblacional de "
            "0,25, por muestreo aleatorio simple en una población finita de 50.000 unidades. Con "
            "una tasa de respuesta del 70 %, hay que contactar 1493 unidades."}),
    [](const auto& info) { return std::string(info.param.name); });

// With the default screen (E 0,03, prob 0,05), the rows sweep E and the columns list prob values.
TEST(Exploring, DefaultGridAroundTheScreen) {
    ScreenSession session(',');
    EXPECT_EQ(SweepArgument(DefaultRows(session)), "E=0,015:0,06:0,005");
    EXPECT_EQ(SweepArgument(DefaultColumns(session)), "prob=0,1/0,05/0,01");
    ASSERT_TRUE(session.ChooseDependentVariable(Dependent::E));
    // With E dependent, the rows move to n around the screen's 1068.
    EXPECT_EQ(SweepArgument(DefaultRows(session)), "n=668:2068:200");
    ASSERT_TRUE(session.ChooseDependentVariable(Dependent::Z));
    session.RecalculateDependent();
    // With Z dependent, the columns move to V: the screen's 0,25, then its half and its double.
    EXPECT_EQ(SweepArgument(DefaultColumns(session)), "V=0,25/0,125/0,5");
    ASSERT_TRUE(session.ChooseDependentVariable(Dependent::n));
    // After the Z recalculation the screen's prob is 0,0499 (confidence 95,01 %), so that value
    // joins the prob list in descending order.
    EXPECT_EQ(SweepArgument(DefaultColumns(session)), "prob=0,1/0,05/0,0499/0,01");
}

// The cell nearest the screen is found on the value the screen has for each axis: p from V.
TEST(Exploring, NearestCellOfEveryAxis) {
    // The screen has a finite N of 50000 and p 0,3, so both axes' screen values lie inside the
    // swept ranges.
    ScreenSession screen(',');
    screen.ChoosePopulation(Population::Finite);
    ASSERT_EQ(screen.LeaveField(Field::N, "50000"), EntryOutcome::Accepted);
    ASSERT_EQ(Enter(screen, Variable::p, "0,3").result, EntryResult::Accepted);
    // N 25000:100000:5000 puts 50000 at index 5, and p 0,1:0,9:0,1 puts 0,3 at index 2.
    const GridPlan plan =
        PlanGrid(screen, {Variable::N, "25000:100000:5000"}, {Variable::p, "0,1:0,9:0,1"});
    ASSERT_FALSE(plan.problem);
    const std::optional<Exploration> explored =
        Explore(screen, {Quantity::FromScaled(18000), kFullResponse, {}}, plan.sweeps);
    ASSERT_TRUE(explored);
    EXPECT_EQ(explored->grid.nearestRow, 5);     // N 50000
    EXPECT_EQ(explored->grid.nearestColumn, 2);  // p 0,3
    // Recalculated copies: the screen itself keeps its old n.
    EXPECT_EQ(explored->simple.ResultText(), "881");
    EXPECT_EQ(explored->designed.ResultText(), "1563");
    EXPECT_EQ(screen.text(Field::n), "965");  // as the population choice left it
}

// A grid's cells hold what vek-calc's rows say; a stop asked for ends the computation.
TEST(Exploring, CellsAreTheSweepsRows) {
    // Three V values across two E values make six cells. Cell index i lies at row i/2, column i%2,
    // matching the first-slowest order of GridPoint.
    const ScreenSession base(',');
    const GridPlan plan =
        PlanGrid(base, {Variable::V, "-1/0,25/1000000000"}, {Variable::E, "0,02/0,03"});
    const std::optional<Grid> grid = ComputeGrid(base, plan.sweeps);
    ASSERT_TRUE(grid);
    // Each cell must agree with the ResultRow that RowAt builds for the same index, both on
    // refusal and on the computed value and contacts.
    for (std::int64_t index = 0; index < 6; ++index) {
        const GridCell& cell = grid->cells[static_cast<std::size_t>(index)];
        const ResultRow row = grid->RowAt(index);
        EXPECT_EQ(cell.refused.has_value(), row.refusal.has_value());
        if (cell.refused) {
            EXPECT_EQ(grid->RefusalAt(index / 2, index % 2), row.refusal);
        }
        EXPECT_EQ(cell.computed(), !row.failed);
        if (cell.computed()) {
            EXPECT_EQ(cell.value, row.dependentValue);
            EXPECT_EQ(cell.contacts, row.contacts);
        }
    }
    // V −1 is refused in both columns of row 0.
    EXPECT_EQ(grid->RefusalAt(0, 1), (Refusal{Reason::OutOfRange, Variable::V, "-1"}));
    std::stop_source stop;
    stop.request_stop();
    // With a stop already requested, ComputeGrid returns nothing rather than a partial grid.
    EXPECT_FALSE(ComputeGrid(base, plan.sweeps, stop.get_token()));
}

// PlanGrid reports which axis caused the problem. An inverted prob range is the columns' own
// fault, while Z with prob comes from the pair and is blamed on both.
TEST(Exploring, PlansNameTheAxisAtFault) {
    const ScreenSession base(',');
    const GridPlan columns =
        PlanGrid(base, {Variable::E, "0,01"}, {Variable::prob, "0,1:0,01:0,01"});
    EXPECT_EQ(columns.axis, Axis::Columns);
    EXPECT_EQ(columns.problem->fault, SweepFault::ToBelowFrom);
    const GridPlan both = PlanGrid(base, {Variable::Z, "1"}, {Variable::prob, "0,1"});
    EXPECT_EQ(both.axis, Axis::Both);
    EXPECT_EQ(both.problem->fault, SweepFault::ZWithProb);
}

// Z is dependent, with V 0,0001 and n 10¹⁴. The first E value, 10¹¹, makes cell (0,0) an input
// error.
TEST(Exploring, AFailedCellPlotsNothing) {
    ScreenSession session(',');
    ASSERT_TRUE(session.ChooseDependentVariable(Dependent::Z));
    ASSERT_EQ(session.LeaveField(Field::V, "0,0001"), EntryOutcome::Accepted);
    ASSERT_EQ(session.LeaveField(Field::n, "100000000000000"), EntryOutcome::Accepted);
    const GridPlan plan =
        PlanGrid(session, {Variable::E, "100000000000/0,03"}, {Variable::V, "0,0001/0,0002"});
    const std::optional<Grid> grid = ComputeGrid(session, plan.sweeps);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->cell(0, 0).outcome, RecalcOutcome::InputError);
    for (const bool contacts : {false, true}) {
        // A failed cell plots nothing, whether as its value or as contacts, while the E 0,03 cell
        // plots in both cases.
        EXPECT_EQ(grid->plotted(0, 0, contacts), std::nullopt);
        EXPECT_NE(grid->plotted(1, 0, contacts), std::nullopt);
    }
    // The value 300000000000 is Z 30000000, which matches 0,03·√(10¹⁴/0,0001).
    EXPECT_EQ(grid->plotted(1, 0, false), Quantity::FromScaled(300000000000));
}

TEST(Exploring, CalcArgumentsTypeTheIndependentFields) {
    ScreenSession session(',');
    using Arguments = std::vector<std::string>;
    // The default arguments are the separator, the dependent and the independent fields V, prob
    // and E, in that order.
    EXPECT_EQ(CalcArguments(session, {}),
              (Arguments{"--separator", ",", "--dependent", "n", "V=0,25", "prob=0,05", "E=0,03"}));
    session.ChoosePopulation(Population::Finite);
    ASSERT_EQ(EnterClusters(session, "0,05", "17").result, EntryResult::Accepted);
    // A finite population adds --finite and N. The stored clusters are passed as --icc and
    // --cluster-size rather than as a design effect.
    EXPECT_EQ(CalcArguments(session, session.design()),
              (Arguments{"--separator", ",", "--finite", "--dependent", "n", "N=10000", "V=0,25",
                         "prob=0,05", "E=0,03", "--icc", "0,05", "--cluster-size", "17"}));
    ASSERT_TRUE(session.ChooseDependentVariable(Dependent::N));
    ASSERT_EQ(session.LeaveField(Field::prob, "0,0512"), EntryOutcome::Accepted);  // Z 1,9498
    ASSERT_EQ(session.LeaveField(Field::Z, "1,95"), EntryOutcome::Accepted);       // prob 0,0512
    // Z, typed last, is passed instead of prob, and n appears now that N is dependent. A design
    // with no clusters passes --deff and --response-rate as fractions.
    EXPECT_EQ(CalcArguments(session, {Quantity::FromScaled(15000), Quantity::FromScaled(7000), {}}),
              (Arguments{"--separator", ",", "--finite", "--dependent", "n", "N=10000",
                         "--dependent", "N", "V=0,25", "Z=1,95", "E=0,03", "n=965", "--deff", "1,5",
                         "--response-rate", "0,7"}));
}

// After a proportion is entered, p=0,3 is passed instead of V. Sweeps follow the screen's fields,
// each after its own --sweep flag.
TEST(Exploring, GridCalcArgumentsNameTheProportionAndEndWithTheSweeps) {
    ScreenSession session(',');
    ASSERT_EQ(session.EnterProportion("0,3"), EntryOutcome::Accepted);
    const GridPlan plan =
        PlanGrid(session, {Variable::E, "0,01:0,042:0,005"}, {Variable::prob, "0,1/0,05"});
    const std::optional<Exploration> exploration = Explore(session, {}, plan.sweeps);
    ASSERT_TRUE(exploration);
    // The E range 0,01:0,042:0,005 is written back with "to" set to its last point, 0,04, because
    // 0,045 would pass 0,042.
    EXPECT_EQ(GridCalcArguments(*exploration),
              (std::vector<std::string>{"--separator", ",", "--dependent", "n", "p=0,3",
                                        "prob=0,05", "E=0,03", "--sweep", "E=0,01:0,04:0,005",
                                        "--sweep", "prob=0,1/0,05"}));
}

// What a shell reads back is the text itself; a text with nothing special stays as it is.
class ShellQuoting : public ::testing::TestWithParam<std::pair<std::string, std::string>> {};

// ShellQuoted must match the expected form, and the shell must read it back as the same bytes.
// Printing with "printf %s" adds no newline, so the output equals the text exactly.
TEST_P(ShellQuoting, ReadsBackAsTyped) {
    const auto& [text, quoted] = GetParam();
    EXPECT_EQ(ShellQuoted(text), quoted);
    FILE* shell = popen(("printf %s " + quoted).c_str(), "r");
    ASSERT_NE(shell, nullptr);
    std::string read;
    for (int c = 0; (c = std::fgetc(shell)) != EOF;)
        read += static_cast<char>(c);
    // A zero status means the shell accepted the quoted argument.
    EXPECT_EQ(pclose(shell), 0);
    EXPECT_EQ(read, text);
}

// Texts with no special characters stay bare. Anything else goes inside single quotes, an inner
// single quote is written as '\'' , and the empty text becomes ''.
INSTANTIATE_TEST_SUITE_P(Arguments, ShellQuoting,
                         ::testing::Values(std::pair{"0,02", "0,02"},
                                           std::pair{"--target-E", "--target-E"},
                                           std::pair{"E=0,01:0,1:0,01", "E=0,01:0,1:0,01"},
                                           std::pair{"70 %", "'70 %'"}, std::pair{"", "''"},
                                           std::pair{"O'Higgins", "'O'\\''Higgins'"},
                                           std::pair{"$HOME;*`ls`\"x\"", "'$HOME;*`ls`\"x\"'"},
                                           std::pair{"Ñandú", "'Ñandú'"}));

}  // namespace
}  // namespace vek::planning
