// SPDX-License-Identifier: GPL-3.0-or-later
// The technical sheet of a screen: three sheets as polls published them, each design's lines, the
// confidence of Z 2 and 3, and the error in points of a percentage rounded at a half.
#include "planning/technical_sheet.h"

#include <gtest/gtest.h>

#include "planning/entry.h"
#include "planning/paragraph.h"
#include "planning/prose_number.h"

namespace vek::planning {
namespace {

// One row of the parameterised sheet test: the name becomes the instance's suffix, the entries are
// typed in order, finite picks the population kind, and sheet is the whole text the sheet must
// equal.
struct SheetCase {
    const char* name;
    std::vector<std::pair<Variable, const char*>> entries;  // after E is made dependent
    // When true, Calculated makes the population finite before anything else is entered; when
    // false the population stays infinite, as the "población infinita" lines expect.
    bool finite;
    std::string sheet;
};

// As vek-calc applies its options: the population, the dependent variable, then each entry.
ScreenSession Calculated(const SheetCase& c) {
    // The session is built with ',' and the expected sheets write every decimal with it, so
    // "50000,5" and "0,3" are read with a comma.
    ScreenSession session(',');
    // The population comes first because the entries that follow (N in particular) are typed into
    // a session that already has it.
    if (c.finite) session.ChoosePopulation(Population::Finite);
    // E is made dependent so the error line is the recalculated value; EXPECT_TRUE records a
    // refusal but lets the rows still run.
    EXPECT_TRUE(session.ChooseDependentVariable(Dependent::E));
    // Every entry must be accepted; a refusal names the variable and the text that was refused.
    for (const auto& [variable, text] : c.entries)
        EXPECT_FALSE(Enter(session, variable, text).refusal) << NameOf(variable) << "=" << text;
    // The recalculation runs once, after all entries, so E reflects every one of them before the
    // sheet is written.
    session.RecalculateDependent();
    return session;
}

// Fixture for TEST_P; each SheetCase below becomes one instance.
class Sheets : public testing::TestWithParam<SheetCase> {};

TEST_P(Sheets, StateTheDesignAsPollsPublishIt) {
    // The sheet is compared whole, so any change in wording, order, separator or rounding fails
    // the row.
    EXPECT_EQ(TechnicalSheet(Calculated(GetParam())), GetParam().sheet);
}

// The common middle of each error line, between the error figure and the confidence level.
constexpr const char* kSimpleError =
    " para el conjunto de la muestra, para un nivel de confianza del ";

// Traces with V 0,25: 1200 interviews at Z 2 give 2·0,5/√1200 ≈ 0,0289, so ±2,9 %; 800 at Z 1,96
// give 0,98/√800 ≈ 0,0346, so ±3,5 %; the finite case multiplies 0,98/√1771 by
// √((387329−1771)/387328) for ≈0,0232, so ±2,3 %. With V 3, Z 3 and effect 2, E is 3·√(3·2/1068) ≈
// 0,2249, written as a number, not a percentage. 1563 interviews at a 0,7 response rate need
// 1563/0,7 ≈ 2232,9, shown as 2233 contacts.
INSTANTIATE_TEST_SUITE_P(
    Designs, Sheets,
    testing::Values(
        SheetCase{"publishedTwoSigmas",
                  {{Variable::n, "1200"}, {Variable::Z, "2"}},
                  false,
                  "Universo: población infinita.\n"
                  "Tamaño de la muestra: 1200 entrevistas.\n"
                  "Diseño: muestreo aleatorio simple.\n"
                  "Error muestral: ±2,9 %" +
                      std::string(kSimpleError) +
                      "95,5 % (dos sigmas) y P = Q, en el supuesto de muestreo aleatorio "
                      "simple.\n"},
        SheetCase{"publishedNinetyFive",
                  {{Variable::n, "800"}},
                  false,
                  "Universo: población infinita.\n"
                  "Tamaño de la muestra: 800 entrevistas.\n"
                  "Diseño: muestreo aleatorio simple.\n"
                  "Error muestral: ±3,5 %" +
                      std::string(kSimpleError) +
                      "95 % y P = Q, en el supuesto de muestreo aleatorio simple.\n"},
        SheetCase{"publishedFinite",
                  {{Variable::N, "387329"}, {Variable::n, "1771"}},
                  true,
                  "Universo: población finita de 387.329 unidades.\n"
                  "Tamaño de la muestra: 1771 entrevistas.\n"
                  "Diseño: muestreo aleatorio simple.\n"
                  "Error muestral: ±2,3 %" +
                      std::string(kSimpleError) +
                      "95 % y P = Q, en el supuesto de muestreo aleatorio simple.\n"},
        SheetCase{"designEffectAndVariance",
                  {{Variable::V, "3"}, {Variable::Z, "3"}, {Variable::deff, "2"}},
                  false,
                  "Universo: población infinita.\n"
                  "Tamaño de la muestra: 1068 entrevistas.\n"
                  "Diseño: muestreo con efecto de diseño 2.\n"
                  "Error muestral: ±0,2249" +
                      std::string(kSimpleError) +
                      "99,7 % (tres sigmas) y V = 3, considerando un efecto de diseño de 2.\n"},
        SheetCase{"proportionAndResponse",
                  {{Variable::N, "50000,5"},
                   {Variable::p, "0,3"},
                   {Variable::n, "1563"},
                   {Variable::response_rate, "0,7"}},
                  true,
                  "Universo: población finita de 50.000,5 unidades.\n"
                  "Tamaño de la muestra: 1563 entrevistas.\n"
                  "Contactos previstos: 2233 (tasa de respuesta esperada del 70 %).\n"
                  "Diseño: muestreo aleatorio simple.\n"
                  "Error muestral: ±2,2 %" +
                      std::string(kSimpleError) +
                      "95 % y p = 0,3, en el supuesto de muestreo aleatorio simple.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A design effect of 1 + (17 − 1)·0,05 = 1,8 is expected, and the sheet must name both the
// intraclass correlation and the cluster size behind it.
TEST(Sheets, NameTheClustersThatGaveTheDesignEffect) {
    ScreenSession session(',');
    // ASSERT stops the test here if the clusters are refused, since the sheet would then not
    // mention them.
    ASSERT_FALSE(EnterClusters(session, "0,05", "17").refusal);
    session.RecalculateDependent();
    // Only the design line is checked, wherever it appears in the sheet.
    EXPECT_NE(TechnicalSheet(session).find(
                  "Diseño: muestreo con efecto de diseño 1,8 (correlación intraclase 0,05, "
                  "conglomerados de 17 unidades).\n"),
              std::string::npos);
}

// With Z dependent, an E of 1e11 over √(0,0001/1e14) = 1e-9 asks for a Z near 1e20, and the
// session is expected to mark the result as failed.
TEST(Sheets, AFailedResultIsSaidSo) {
    ScreenSession session(',');
    ASSERT_TRUE(session.ChooseDependentVariable(Dependent::Z));
    Enter(session, Variable::V, "0,0001");
    Enter(session, Variable::n, "100000000000000");
    Enter(session, Variable::E, "100000000000");
    session.RecalculateDependent();
    ASSERT_TRUE(session.ResultFailed());
    // A failed result replaces the whole sheet with the failure sentence and one newline.
    EXPECT_EQ(TechnicalSheet(session), FailureSentence(session) + "\n");
}

// Halves go up: 0,0285 is 2,85 points, 2,9 %; one decimal always, and the run's separator.
TEST(PercentagePoints, RoundATenthOfAPointHalfUp) {
    // Values are in ten-thousandths, as Quantity::FromScaled takes them here: 285 is 0,0285.
    const struct {
        std::int64_t tenThousandths;
        char separator;
        const char* text;
    } cases[] = {{285, ',', "±2,9 %"},         {295, ',', "±3,0 %"}, {284, ',', "±2,8 %"},
                 {4, '.', "±0.0 %"},           {5, '.', "±0.1 %"},   {12345, ',', "±123,5 %"},
                 {1234567, ',', "±12.345,7 %"}};
    // Traced: 295 is 2,95 points and rounds up to 3,0; 5 is 0,05 points and gives 0.1 while 4
    // gives 0.0; 1234567 is 12345,67 points, five whole digits, so it is grouped as 12.345,7.
    for (const auto& c : cases) {
        EXPECT_EQ(PercentagePoints(Quantity::FromScaled(c.tenThousandths), c.separator), c.text)
            << c.tenThousandths;
    }
}

// The paragraph states the same rounded level as the sheet.
TEST(Confidence, TwoAndThreeSigmasAreRoundedAlike) {
    // 2 covers about 95,45 % and 3 about 99,73 %, both rounded to a tenth; 2,5758 gives 99,00 %
    // and is written "99 %" without decimals, like the "95 %" of Z 1,96 in the sheets above.
    for (const auto& [distance, percent] :
         {std::pair{"2", "95,5 %"}, {"3", "99,7 %"}, {"2,5758", "99 %"}}) {
        // A fresh session for each distance, so one row's entry cannot carry into the next.
        ScreenSession session(',');
        Enter(session, Variable::Z, distance);
        session.RecalculateDependent();
        // The protocol paragraph and the technical sheet must both contain the same "confianza
        // del" phrase.
        EXPECT_NE(ProtocolParagraph(session).find(std::string("confianza del ") + percent),
                  std::string::npos)
            << distance;
        EXPECT_NE(TechnicalSheet(session).find(std::string("confianza del ") + percent),
                  std::string::npos)
            << distance;
    }
}

// Five digits or more in the whole part are grouped by thousands, with the mark that is not the
// decimal separator; four digits stay as they are.
TEST(ProseNumbers, GroupFiveDigitsOrMore) {
    // Scaled values are again in ten-thousandths: 10680000 is 1068, 2500 is 0,25.
    const struct {
        std::int64_t scaled;
        char separator;
        const char* text;
    } cases[] = {{10680000, ',', "1068"},           {100000000, ',', "10.000"},
                 {268950000000, ',', "26.895.000"}, {123455000, ',', "12.345,5"},
                 {268950000000, '.', "26,895,000"}, {1234567890, '.', "123,456.789"},
                 {-123450000, ',', "-12.345"},      {2500, ',', "0,25"}};
    // Traced: 123455000 is 12345,5, grouped as 12.345,5; with '.' as separator the marks swap, so
    // 268950000000 becomes 26,895,000; a minus sign stays in front of a grouped number.
    for (const auto& c : cases)
        EXPECT_EQ(ProseNumber(Quantity::FromScaled(c.scaled), c.separator), c.text) << c.text;
}

}  // namespace
}  // namespace vek::planning
