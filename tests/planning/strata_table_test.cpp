// SPDX-License-Identifier: GPL-3.0-or-later
// A strata table as a window holds it: pasted numbers with their digits grouped, every refused
// cell at once, and the file and command it is written back as, read again the way vek-calc
// reads them.
#include <gtest/gtest.h>

#include "planning/exploring.h"
#include "planning/strata_file.h"
#include "planning/strata_paste.h"

namespace vek::planning {
namespace {

// Builds one stratum's cells from column and text pairs. A column given twice keeps its last text.
StratumText Row(std::initializer_list<std::pair<StrataColumn, std::string>> cells) {
    StratumText row;
    for (const auto& [column, text] : cells)
        row[column] = text;
    return row;
}

// Grouping marks are dropped only when they split whole groups of three digits: "1.204.118,5"
// loses them, but "0.5", "1.2345" and "1234.567" keep them. With '.' as the decimal mark,
// "387.329" is a decimal number and stays. Text that is not a number is left unchanged.
TEST(Pasted, DigitGroupingIsDroppedOnlyWhereItIsOne) {
    const struct {
        const char* text;
        char separator;
        const char* plain;
    } cases[] = {
        {"387.329", ',', "387329"},    {"1.204.118,5", ',', "1204118,5"},
        {"-12.000", ',', "-12000"},    {"1,204,118.5", '.', "1204118.5"},
        {"0.5", ',', "0.5"},           {"1.2345", ',', "1.2345"},
        {"1234.567", ',', "1234.567"}, {"12.000 %", ',', "12000 %"},
        {"387.329", '.', "387.329"},   {"Norte", ',', "Norte"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithoutDigitGrouping(c.text, c.separator), c.plain) << c.text;
}

// Spanish headers match regardless of case, accents and surrounding spaces. A Spanish rate header
// reads its rates as percents, while the file key response_rate accepts fractions or percents.
// Result headers are recognised with no column, and unknown ones such as "Zona" or "Tasa" return
// nothing.
TEST(Header, SpanishNamesAndFileKeysNameOneColumn) {
    constexpr auto kPercent = RateForm::Percent;
    constexpr auto kFile = RateForm::FractionOrPercent;
    const struct {
        const char* header;
        std::optional<StrataColumn> column;  // none: a result
        RateForm rates;
    } cases[] = {
        {"Población", StrataColumn::N, kFile},
        {" POBLACION ", StrataColumn::N, kFile},
        {"N", StrataColumn::N, kFile},
        {"n", StrataColumn::n, kFile},
        {"Proporción", StrataColumn::p, kFile},
        {"Coste por entrevista", StrataColumn::Cost, kFile},
        {"minimo", StrataColumn::Minimum, kFile},
        {"Tasa de respuesta", StrataColumn::response_rate, kPercent},
        {"tasa de respuesta  (%)", StrataColumn::response_rate, kPercent},
        {"response_rate", StrataColumn::response_rate, kFile},
        {"n asignada", std::nullopt, kFile},
        {"Contactos", std::nullopt, kFile},
    };
    for (const auto& c : cases) {
        const std::optional<ColumnName> named = ColumnNamed(c.header);
        ASSERT_TRUE(named) << c.header;
        EXPECT_EQ(named->column, c.column) << c.header;
        EXPECT_EQ(named->rates, c.rates) << c.header;
    }
    EXPECT_FALSE(ColumnNamed("Zona"));
    EXPECT_FALSE(ColumnNamed("Tasa"));
}

// What a paste puts in the table: its columns, and the first row's cells as a file holds them.
struct PasteCase {
    const char* name;
    const char* text;
    // The table column of the current cell, where a paste with no header starts.
    StrataColumn first;
    bool header;
    std::vector<StrataColumn> columns;
    std::vector<std::string> cells;  // the first row's, in `columns`' order
    // The number of data rows read; a trailing empty line adds none.
    std::size_t rows;
};

class Paste : public ::testing::TestWithParam<PasteCase> {};

TEST_P(Paste, PlacesEachColumn) {
    const PasteCase& c = GetParam();
    // The read returns a variant; each of these cases must come back as a StrataPaste.
    const auto read = ReadStrataPaste(c.text, ',', c.first);
    ASSERT_TRUE(std::holds_alternative<StrataPaste>(read));
    const auto& paste = std::get<StrataPaste>(read);
    EXPECT_EQ(paste.header, c.header);
    EXPECT_EQ(paste.columns, c.columns);
    ASSERT_EQ(paste.rows.size(), c.rows);
    std::vector<std::string> cells;
    for (const StrataColumn column : paste.columns)
        cells.push_back(paste.rows[0][column]);
    EXPECT_EQ(cells, c.cells);
}

using enum StrataColumn;
// A rate under a Spanish header, or pasted into the rate column, gets " %", so "65" is stored as
// "65 %" and "0,65" as "0,65 %". A copied results table drops its result columns and its Total
// row. A paste without a header fills columns from the current one and drops values past the last
// column. A single known title is taken as a header.
INSTANTIATE_TEST_SUITE_P(
    Strata, Paste,
    ::testing::Values(
        PasteCase{"spanishHeader",
                  "Estrato\tPoblación\tProporción\tCoste por entrevista\tTasa de respuesta\n"
                  "Norte\t387.329\t0,3\t20\t65\nSur\t96.540\t0,2\t30\t80\n",
                  N,
                  true,
                  {Name, N, p, Cost, response_rate},
                  {"Norte", "387329", "0,3", "20", "65 %"},
                  2},
        PasteCase{"fileKeys",
                  "stratum\tN\tp\tresponse_rate\nCosta\t12.000\t0,3\t0,7\n",
                  p,
                  true,
                  {Name, N, p, response_rate},
                  {"Costa", "12000", "0,3", "0,7"},
                  1},
        PasteCase{"vekCopy",
                  "Estrato\tN\tV\tp\tTasa de respuesta (%)\tn asignada\t% de la muestra\t"
                  "E del estrato\tContactos\n"
                  "Norte\t12000\t\t0,3\t70\t232\t23,2\t0,0584\t332\n"
                  "Total\t12000\t\t\t\t232\t100\t0,0584\t332\n",
                  N,
                  true,
                  {Name, N, V, p, response_rate},
                  {"Norte", "12000", "", "0,3", "70 %"},
                  1},
        PasteCase{"fromTheCurrentCell",
                  "8.000\t0,16\t2\n",
                  N,
                  false,
                  {N, V, p},
                  {"8000", "0,16", "2"},
                  1},
        PasteCase{"beyondTheLastColumn", "5\t6\t7\n", Maximum, false, {Maximum, n}, {"5", "6"}, 1},
        PasteCase{"oneNumber", "0,65", response_rate, false, {response_rate}, {"0,65 %"}, 1},
        PasteCase{"oneName", "Norte\nSur", Name, false, {Name}, {"Norte"}, 2},
        PasteCase{"oneTitle", "Proporción\n0,3", Name, true, {p}, {"0,3"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Paste, AHeaderMapsEveryColumnOrIsRefused) {
    // Every unknown name is reported at once, in column order.
    const auto unknown = ReadStrataPaste("Estrato\tZona\tN\tHabitantes\nA\tx\t1\t2\n", ',', Name);
    ASSERT_TRUE(std::holds_alternative<UnknownColumns>(unknown));
    EXPECT_EQ(std::get<UnknownColumns>(unknown).names,
              (std::vector<std::string>{"Zona", "Habitantes"}));
    // N and Población name the same column, so the header is refused with ColumnTwice and the
    // repeated text.
    const auto twice = ReadStrataPaste("Estrato\tN\tPoblación\nA\t1\t2\n", ',', Name);
    ASSERT_TRUE(std::holds_alternative<InputRefusal>(twice));
    EXPECT_EQ(std::get<InputRefusal>(twice),
              (InputRefusal{InputProblem::ColumnTwice, 1, "Población"}));
}

TEST(File, ReadsSpanishNamesAndTheirPercentages) {
    // The same table twice, with the header's accented letter spelled two ways in bytes. Both
    // spellings must map to N.
    for (const std::string_view file :
         {std::string_view("Estrato;Población;p;Tasa de respuesta\nNorte;100;0,3;70\n"),
          std::string_view("Estrato;Poblaci\xF3n;p;Tasa de respuesta\nNorte;100;0,3;70\n")}) {
        CsvReader reader(file, ';');
        const auto read = ReadStrataTable(reader);
        ASSERT_TRUE(std::holds_alternative<StrataTable>(read)) << file;
        const auto& table = std::get<StrataTable>(read);
        EXPECT_EQ(table.columns, (std::vector<StrataColumn>{Name, N, p, response_rate}));
        // The Spanish rate header reads 70 as a percent.
        EXPECT_EQ(table.rows.at(0)[response_rate], "70 %");
    }
}

// All refusals across all rows, in row order: N "abc" is not a number, p 1,5 is refused, 150 % is
// refused, and a second "Sur" repeats a name.
TEST(Cells, EveryRefusedCellOfEveryRow) {
    const std::vector<StratumText> rows = {
        // The bounds need N: max is not checked.
        Row({{StrataColumn::Name, "Norte"},
             {StrataColumn::N, "abc"},
             {StrataColumn::p, "1,5"},
             {StrataColumn::Maximum, "x"}}),
        Row({{StrataColumn::Name, "Sur"},
             {StrataColumn::N, "100"},
             {StrataColumn::V, "0,25"},
             {StrataColumn::response_rate, "150 %"}}),
        Row({{StrataColumn::Name, "Sur"}, {StrataColumn::N, "100"}, {StrataColumn::V, "0,25"}}),
    };
    // The refusals are checked under Neyman allocation.
    const std::vector<StrataRefusal> refused = RefusedCells(rows, ',', AllocationMethod::Neyman);
    std::vector<std::tuple<std::size_t, StrataColumn, StrataProblem>> where;
    where.reserve(refused.size());
    for (const StrataRefusal& refusal : refused)
        where.emplace_back(*refusal.stratum, *refusal.column, refusal.problem);
    EXPECT_EQ(where, (decltype(where){
                         {0, StrataColumn::N, StrataProblem::NotANumber},
                         {0, StrataColumn::p, StrataProblem::Refused},
                         {1, StrataColumn::response_rate, StrataProblem::Refused},
                         {2, StrataColumn::Name, StrataProblem::RepeatedName},
                     }));
    // StrataOf tells the first of them.
    const auto strata = StrataOf(FilledColumns(rows, AllocationMethod::Neyman), rows, ',',
                                 AllocationMethod::Neyman);
    ASSERT_FALSE(strata);
    // StrataOf returns only the first refusal, the same one RefusedCells lists first.
    EXPECT_EQ(strata.refusal(), refused.front());
}

TEST(File, WrittenAsReadBack) {
    const std::vector<StratumText> rows = {
        Row({{StrataColumn::Name, "Norte; costa"},
             {StrataColumn::N, "12000"},
             {StrataColumn::p, "0,3"},
             {StrataColumn::response_rate, PercentRateText("70")},
             {StrataColumn::n, "50"}}),  // only with the method Given
        Row({{StrataColumn::Name, "x\nFIN\ny"},
             {StrataColumn::N, "8000"},
             {StrataColumn::p, "0,2"}}),
    };
    // Under Equal allocation the n column is left out of the filled columns.
    const std::vector<StrataColumn> columns = FilledColumns(rows, AllocationMethod::Equal);
    const std::string file = StrataFileText(columns, rows, ',');
    // The file uses the key names and ';' between fields. Names holding ';' or a line break are
    // quoted. A missing rate is written as an empty last field.
    EXPECT_EQ(
        file,
        "stratum;N;p;response_rate\n\"Norte; costa\";12000;0,3;70 %\n\"x\nFIN\ny\";8000;0,2;\n");
    CsvReader reader(file, ';');
    const auto read = ReadStrataTable(reader);
    ASSERT_TRUE(std::holds_alternative<StrataTable>(read));
    EXPECT_EQ(std::get<StrataTable>(read).columns, columns);
    // A rate read back as "70 %" shows as 70 in the percent field, and the fraction "0,65" shows
    // as 65.
    EXPECT_EQ(RateAsPercent(std::get<StrataTable>(read).rows[0][StrataColumn::response_rate], ','),
              "70");
    EXPECT_EQ(RateAsPercent("0,65", ','), "65");
    // A line "FIN" inside a name moves the here-document's end on.
    EXPECT_EQ(WithHereDocument("vek-calc --strata -", file),
              std::string("vek-calc --strata - <<'FIN1'\n").append(file).append("FIN1\n"));
}

TEST(Command, NamesTheMethodAndWhatFixesTheTotal) {
    ScreenSession screen(',');
    screen.LeaveField(Field::Z, "2");
    const StrataRequest request{
        .method = AllocationMethod::Optimal, .budget = "20000", .fixedCost = "2000"};
    // The confidence is passed as prob=0,0455, the value derived from Z 2. "--strata -" is
    // followed by the method, the budget and the fixed cost.
    EXPECT_EQ(StrataCalcArguments(screen, request),
              (std::vector<std::string>{"--separator", ",", "prob=0,0455", "--strata", "-",
                                        "--allocation", "optimal", "--budget", "20000",
                                        "--fixed-cost", "2000"}));
}

}  // namespace
}  // namespace vek::planning
