// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/strata_paste.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "planning/csv_reader.h"

namespace vek::planning {

namespace {

using Records = std::vector<std::vector<std::string>>;

// Where each of a row's cells goes, and how its rates read; none where it is left out.
struct Place {
    // None for a cell that is left out: a result column, an unnamed empty column, or a position
    // past the last column.
    std::optional<StrataColumn> column;
    // Percent by default, which is how rates are read without a header.
    RateForm rates = RateForm::Percent;
};

// A cell counts as a number when RateFromText accepts it once digit grouping is removed, so
// grouped figures as a spreadsheet shows them still count.
bool IsNumber(const std::string& cell, char separator) {
    return RateFromText(WithoutDigitGrouping(cell, separator), separator).has_value();
}

// The cells after the first decide: any number makes the row data. When they are all empty, the
// row is a header only if its first cell is a known name. Example: a one-column paste of stratum
// names is data.
bool IsHeader(const std::vector<std::string>& first, char separator) {
    const bool numbers = std::any_of(first.begin() + 1, first.end(), [separator](const auto& cell) {
        return IsNumber(cell, separator);
    });
    if (numbers) return false;
    const bool alone = std::all_of(first.begin() + 1, first.end(),
                                   [](const std::string& cell) { return cell.empty(); });
    return !alone || ColumnNamed(first.front()).has_value();
}

// Looks below the header only, and only at records long enough to have the column.
bool HoldsText(const Records& records, std::size_t column) {
    return std::any_of(records.begin() + 1, records.end(), [column](const auto& record) {
        return column < record.size() && !record[column].empty();
    });
}

// A repeated column refuses at once. Unknown names are collected over the whole header so all of
// them are reported together, and an unnamed column counts only when some row fills it.
std::variant<std::vector<Place>, InputRefusal, UnknownColumns> HeaderPlaces(
    const Records& records) {
    std::vector<Place> places;
    UnknownColumns unknown;
    const std::vector<std::string>& header = records.front();
    for (std::size_t c = 0; c < header.size(); ++c) {
        const std::optional<ColumnName> known = ColumnNamed(header[c]);
        const bool twice = known && known->column &&
                           std::any_of(places.begin(), places.end(), [&](const Place& place) {
                               return place.column == known->column;
                           });
        if (twice) return InputRefusal{InputProblem::ColumnTwice, 1, header[c]};
        if (!known && (!header[c].empty() || HoldsText(records, c)))
            unknown.names.push_back(header[c]);
        // Every header cell gets a place, so places stay aligned with each record's cells. A known
        // name without a column gets an empty place.
        places.push_back(known ? Place{known->column, known->rates} : Place{});
    }
    if (!unknown.names.empty()) return unknown;
    return places;
}

// Takes first's enum value as its index in kStrataColumns and gives the cells consecutive columns
// from there; cells past the last column get no place.
std::vector<Place> PlacesFrom(StrataColumn first, std::size_t cells) {
    std::vector<Place> places;
    for (auto at = static_cast<std::size_t>(first); places.size() < cells; ++at) {
        places.push_back(at < kStrataColumns.size() ? Place{kStrataColumns[at]} : Place{});
    }
    return places;
}

// The cell as a strata file holds it: digits ungrouped, a percentage with its sign.
std::string FileCell(const std::string& cell, const Place& place, char separator) {
    // Names are kept exactly as typed, since their digits are not grouping.
    if (place.column == StrataColumn::Name) return cell;
    std::string plain = WithoutDigitGrouping(cell, separator);
    // Only percent-form rates are rewritten; other numbers just lose their grouping.
    if (place.column == StrataColumn::response_rate && place.rates == RateForm::Percent)
        return PercentRateText(plain);
    return plain;
}

// VEK's sum row, "Total" in the window's copy; no stratum may have its name.
bool IsSumRow(const std::vector<std::string>& record, const std::vector<Place>& places) {
    constexpr std::string_view kSumRow = "total";
    const auto name = std::find_if(places.begin(), places.end(), [](const Place& place) {
        return place.column == StrataColumn::Name;
    });
    const auto at = static_cast<std::size_t>(name - places.begin());
    // Without a stratum column, or with a record too short to reach it, no row is a sum row.
    if (name == places.end() || at >= record.size()) return false;
    // The match ignores case and covers the whole cell: Total and TOTAL match, Totals does not.
    return std::ranges::equal(record[at], kSumRow, [](char typed, char sum) {
        return std::tolower(static_cast<unsigned char>(typed)) == sum;
    });
}

}  // namespace

std::variant<StrataPaste, InputRefusal, UnknownColumns> ReadStrataPaste(std::string_view text,
                                                                        char separator,
                                                                        StrataColumn first) {
    // All records are read first, since finding the header and the paste's width both need every
    // one of them.
    CsvReader reader(text, '\t');
    Records records;
    std::vector<std::string> cells;
    while (reader.Next(cells))
        records.push_back(cells);
    if (reader.refusal()) return *reader.refusal();
    StrataPaste paste;
    // An empty paste gives no rows and no header.
    if (records.empty()) return paste;
    paste.header = IsHeader(records.front(), separator);
    std::vector<Place> places;
    if (paste.header) {
        auto header = HeaderPlaces(records);
        if (auto* refusal = std::get_if<InputRefusal>(&header)) return std::move(*refusal);
        if (auto* unknown = std::get_if<UnknownColumns>(&header)) return std::move(*unknown);
        places = std::get<std::vector<Place>>(std::move(header));
        // The header row is dropped once its places are known.
        records.erase(records.begin());
    } else {
        // Without a header, the widest record sets how many columns are filled, so a short row
        // does not narrow the paste.
        std::size_t widest = 0;
        for (const auto& record : records)
            widest = std::max(widest, record.size());
        places = PlacesFrom(first, widest);
    }
    for (const Place& place : places) {
        // columns lists the filled columns in the order of their cells.
        if (place.column) paste.columns.push_back(*place.column);
    }
    for (const auto& record : records) {
        // The sum row is left out of rows entirely.
        if (IsSumRow(record, places)) continue;
        StratumText& row = paste.rows.emplace_back();
        // Cells beyond the places are ignored; missing cells leave that row's columns empty.
        for (std::size_t c = 0; c < record.size() && c < places.size(); ++c) {
            if (places[c].column)
                row[*places[c].column] = FileCell(record[c], places[c], separator);
        }
    }
    return paste;
}

}  // namespace vek::planning
