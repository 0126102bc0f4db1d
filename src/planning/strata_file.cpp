// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/strata_file.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "planning/table.h"

namespace vek::planning {

namespace {

// What Windows-1252 puts at 0x80 … 0x9F; the five bytes it leaves undefined stay the C1 controls
// of the same number, as Windows itself decodes them. From 0xA0 on it is Latin-1.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes from here up to kFirstLatin1 are looked up in kWindows1252High at index byte − kFirstHigh;
// bytes below it are ASCII and are copied unchanged.
constexpr unsigned char kFirstHigh = 0x80;
// From this byte on, a Windows-1252 byte is its own code point, so FromWindows1252 hands the byte
// itself to AppendUtf8.
constexpr unsigned char kFirstLatin1 = 0xA0;

// The length of the UTF-8 sequence at `at`, or 0 where it is not one: overlong forms, surrogates
// and code points beyond U+10FFFF are not.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    // Reads past the end as 0, which is no continuation byte, so a sequence cut short by the end
    // of the text gives 0 instead of reading out of range.
    const auto byte = [&](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0U;
    };
    const auto continuation = [&](std::size_t i) { return (byte(i) & 0xC0U) == 0x80U; };
    const unsigned lead = byte(at);
    if (lead < 0x80U) return 1;
    // A lead of C2–DF takes one continuation byte; C0 and C1 could only encode values below 0x80
    // and so are overlong.
    if (lead >= 0xC2U && lead <= 0xDFU) return continuation(at + 1) ? 2 : 0;
    if (lead >= 0xE0U && lead <= 0xEFU) {
        const unsigned second = byte(at + 1);
        // After E0, a second byte below A0 would be overlong; after ED, a second byte from A0 on
        // would encode a surrogate.
        const bool inRange =
            (lead != 0xE0U || second >= 0xA0U) && (lead != 0xEDU || second < 0xA0U);
        return inRange && continuation(at + 1) && continuation(at + 2) ? 3 : 0;
    }
    if (lead >= 0xF0U && lead <= 0xF4U) {
        const unsigned second = byte(at + 1);
        // After F0, a second byte below 90 would be overlong; after F4, one from 90 on would pass
        // U+10FFFF.
        const bool inRange =
            (lead != 0xF0U || second >= 0x90U) && (lead != 0xF4U || second < 0x90U);
        return inRange && continuation(at + 1) && continuation(at + 2) && continuation(at + 3) ? 4
                                                                                               : 0;
    }
    // Continuation bytes used as leads (80–BF), C0, C1 and F5–FF all reach this point and give 0.
    return 0;
}

bool IsUtf8(std::string_view text) {
    // Most cells are ASCII: one pass that the compiler vectorises settles them.
    unsigned char bits = 0;
    for (const char c : text)
        bits |= static_cast<unsigned char>(c);
    // Only when some byte has its high bit set is the text walked sequence by sequence.
    if (bits < kFirstHigh) return true;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = SequenceLength(text, at);
        // One bad sequence anywhere makes the whole text non-UTF-8.
        if (length == 0) return false;
        at += length;
    }
    return true;
}

// Called only with c from 0x80 on: below 0x800 it takes two bytes, above that three. Example: 0xE9
// gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
void AppendUtf8(std::string& out, char32_t c) {
    constexpr unsigned kSixBits = 0x3F;
    if (c < 0x800) {
        out += static_cast<char>(0xC0U | (c >> 6U));
    } else {
        out += static_cast<char>(0xE0U | (c >> 12U));
        out += static_cast<char>(0x80U | ((c >> 6U) & kSixBits));
    }
    out += static_cast<char>(0x80U | (c & kSixBits));
}

std::string FromWindows1252(std::string_view text) {
    std::string utf8;
    // Each input byte yields at least one output byte, so the input's size is a floor for the
    // result.
    utf8.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < kFirstHigh) {
            utf8 += c;
        } else {
            // Bytes 0x80–0x9F go through the table and 0xA0–0xFF keep their value; either way the
            // code point becomes two or three UTF-8 bytes.
            AppendUtf8(utf8, byte < kFirstLatin1 ? kWindows1252High[byte - kFirstHigh] : byte);
        }
    }
    return utf8;
}

// Header problems are reported at record 1, the header's number in the counting that
// StrataTable::lines uses.
InputRefusal HeaderRefusal(InputProblem problem, std::string text = {}) {
    return {problem, 1, std::move(text)};
}

// The header's columns, and those of them whose rates are percentages.
struct Header {
    // In the header's order, each column at most once.
    std::vector<StrataColumn> columns;
    // The columns whose header name reads rates as percentages; ReadStrataTable rewrites their
    // cells with PercentRateText.
    std::vector<StrataColumn> percentRates;
};

// Refuses at the first name that is unknown, that names a non-stratum column, or that repeats one,
// and quotes that name. Only then does it require stratum, N, and V or p.
std::variant<Header, InputRefusal> ColumnsOf(const std::vector<std::string>& names) {
    Header header;
    std::vector<StrataColumn>& columns = header.columns;
    const auto has = [&](StrataColumn column) {
        return std::find(columns.begin(), columns.end(), column) != columns.end();
    };
    for (const std::string& name : names) {
        const std::optional<ColumnName> known = ColumnNamed(name);
        // A file holds strata, not results.
        if (!known || !known->column) return HeaderRefusal(InputProblem::UnknownColumn, name);
        if (has(*known->column)) return HeaderRefusal(InputProblem::ColumnTwice, name);
        columns.push_back(*known->column);
        if (known->rates == RateForm::Percent) header.percentRates.push_back(*known->column);
    }
    // The required columns are checked after every name is read, so an unknown or repeated name is
    // reported before a missing column.
    if (!has(StrataColumn::Name)) return HeaderRefusal(InputProblem::NoNameColumn);
    if (!has(StrataColumn::N)) return HeaderRefusal(InputProblem::NoSizeColumn);
    // One of V and p is enough; both may be present.
    if (!has(StrataColumn::V) && !has(StrataColumn::p)) {
        return HeaderRefusal(InputProblem::NoVarianceColumn);
    }
    return header;
}

// Visits the cells of each stratum's row, then of the total's, in the columns' order; `end`
// closes each row.
template <class Cell, class End>
void ForEachRow(const StratifiedDesign& design, char separator, Cell cell, End end) {
    // Numbers are written with the caller's decimal separator.
    const auto text = [separator](Quantity q) { return QuantityToText(q, separator); };
    // design.results must hold one entry per stratum in the same order. The cell indices follow
    // kStrataCsvColumns.
    for (std::size_t h = 0; h < design.strata.size(); ++h) {
        const Stratum& stratum = design.strata[h];
        const StratumResult& result = design.results[h];
        cell(0, stratum.name);
        cell(1, std::to_string(stratum.size));
        cell(2, text(stratum.variance));
        cell(3, text(stratum.designEffect));
        cell(4, text(stratum.deviation));
        cell(5, text(stratum.cost));
        cell(6, text(stratum.responseRate));
        cell(7, std::to_string(stratum.minimum));
        cell(8, std::to_string(stratum.maximum));
        cell(9, std::to_string(result.n));
        cell(10, text(result.share));
        cell(11, text(result.error));
        cell(12, text(result.contacts));
        cell(13, text(result.cost));
        end();
    }
    // The total row has no variance, design effect, deviation, cost or response rate of its own,
    // so columns 2–6 are written empty; its share is always 1.
    cell(0, "total");
    cell(1, std::to_string(design.size));
    for (std::size_t c = 2; c <= 6; ++c)
        cell(c, "");
    cell(7, std::to_string(design.minimum));
    cell(8, std::to_string(design.maximum));
    cell(9, std::to_string(design.total));
    cell(10, "1");
    cell(11, text(design.error));
    cell(12, text(design.contacts));
    cell(13, text(design.cost));
    end();
}

// Room for every row at once: grown a row at a time, the text is copied many times.
constexpr std::size_t kBytesPerRow = 160;

// Writes one line per stratum and one for the total, with no header.
void AppendRows(std::string& csv, const StratifiedDesign& design, char decimalSeparator) {
    const char delimiter = CsvDelimiter(decimalSeparator);
    ForEachRow(
        design, decimalSeparator,
        [&](std::size_t column, std::string_view text) {
            // Only the name is text; a number never holds the delimiter, a quote or a line end.
            if (column > 0) {
                csv += delimiter;
                csv += text;
            } else {
                // The stratum name is the only cell that can hold any text, so it alone goes
                // through AppendCsvField with the delimiter.
                AppendCsvField(csv, text, delimiter);
            }
        },
        [&] { csv += '\n'; });
}

}  // namespace

// Reads the header, settles its encoding and maps it to columns, then reads the records into rows.
// Transcoding and percent rewriting wait until every record is read, because one non-UTF-8 cell
// anywhere makes the whole file Windows-1252.
std::variant<StrataTable, InputRefusal> ReadStrataTable(CsvReader& reader) {
    std::vector<std::string> names;
    // When Next fails on the first record, a reader refusal is passed on; otherwise the input is
    // empty and is reported as NoHeader at record 0.
    if (!reader.Next(names)) {
        if (reader.refusal()) return *reader.refusal();
        return InputRefusal{InputProblem::NoHeader, 0, {}};
    }
    bool utf8 = std::all_of(names.begin(), names.end(), IsUtf8);
    // A non-UTF-8 header is converted now, before ColumnsOf, so that its names can be matched.
    // Rows are converted later, once the encoding of the whole file is known.
    if (!utf8) {
        for (std::string& name : names)
            name = FromWindows1252(name);
    }
    auto header = ColumnsOf(names);
    if (auto* refusal = std::get_if<InputRefusal>(&header)) return std::move(*refusal);
    StrataTable table;
    table.columns = std::get<Header>(header).columns;
    std::vector<std::string> fields;
    // Reading stops once the table holds kMaxStrata + 1 rows, one more than allowed, so StrataOf
    // can see the excess without the rest of the file being read.
    while (std::ssize(table.rows) <= kMaxStrata && reader.Next(fields)) {
        // A record shorter than the header is accepted and leaves its last columns empty; a longer
        // one is refused at its own record number.
        if (fields.size() > table.columns.size()) {
            return InputRefusal{InputProblem::MoreFieldsThanColumns, reader.line(), {}};
        }
        StratumText& row = table.rows.emplace_back();
        for (std::size_t c = 0; c < fields.size(); ++c) {
            // utf8 starts from the header's verdict and turns false at the first field that is not
            // UTF-8.
            utf8 = utf8 && IsUtf8(fields[c]);
            row[table.columns[c]] = std::move(fields[c]);
        }
        // lines stays parallel to rows, so a later refusal can name the record that a row came
        // from.
        table.lines.push_back(reader.line());
    }
    // A reader refusal met partway through ends the read; Next returning false without one is the
    // normal end.
    if (reader.refusal()) return *reader.refusal();
    // The whole file is Windows-1252 when any of it is not UTF-8.
    for (StratumText& row : table.rows) {
        for (const StrataColumn column : table.columns) {
            // Every cell of every row is converted when utf8 is false, so the header and all rows
            // end up read the same way.
            if (!utf8) row[column] = FromWindows1252(row[column]);
        }
        // Percent rewriting runs after conversion, so PercentRateText always sees UTF-8.
        for (const StrataColumn column : std::get<Header>(header).percentRates)
            row[column] = PercentRateText(row[column]);
    }
    return table;
}

// A column is filled when at least one row has a non-empty cell in it.
std::vector<StrataColumn> FilledColumns(std::span<const StratumText> rows,
                                        AllocationMethod method) {
    const auto filled = [rows](StrataColumn column) {
        return std::any_of(rows.begin(), rows.end(),
                           [column](const StratumText& row) { return !row[column].empty(); });
    };
    std::vector<StrataColumn> columns;
    for (const StrataColumn column : kStrataColumns) {
        bool wanted = filled(column);
        switch (column) {
            case StrataColumn::Name:
            case StrataColumn::N:
                wanted = true;
                break;
            case StrataColumn::V:
                // V stays when it is filled or when p is not, so the result always holds one of
                // the two. Example: p filled and V empty in every row drops V.
                wanted = wanted || !filled(StrataColumn::p);
                break;
            case StrataColumn::n:
                // Whether n is written depends only on the method: with Given it is always
                // written, with any other method never.
                wanted = method == AllocationMethod::Given;
                break;
            default:
                break;
        }
        if (wanted) columns.push_back(column);
    }
    return columns;
}

// Only the listed columns are written; each row's other cells are left out.
std::string StrataFileText(std::span<const StrataColumn> columns, std::span<const StratumText> rows,
                           char decimalSeparator) {
    const char delimiter = CsvDelimiter(decimalSeparator);
    std::string file;
    // line writes one record, with cell mapping each column to its text.
    const auto line = [&](auto cell) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0) file += delimiter;
            AppendCsvField(file, cell(columns[c]), delimiter);
        }
        file += '\n';
    };
    line([](StrataColumn column) { return NameOf(column); });
    for (const StratumText& row : rows)
        line([&row](StrataColumn column) -> std::string_view { return row[column]; });
    return file;
}

// Picks a terminator that matches no line of file, so the here-document cannot end early.
std::string WithHereDocument(std::string_view command, std::string_view file) {
    // Compares word with each LF-separated line, including a last line that has no LF.
    const auto isLine = [file](std::string_view word) {
        std::size_t at = 0;
        while (at < file.size()) {
            const std::size_t end = std::min(file.find('\n', at), file.size());
            if (file.substr(at, end - at) == word) return true;
            at = end + 1;
        }
        return false;
    };
    std::string end = "FIN";
    // Example: a file with a line FIN tries FIN1; with lines FIN and FIN1 it settles on FIN2.
    for (int tried = 1; isLine(end); ++tried)
        end = "FIN" + std::to_string(tried);
    // Quoting the terminator in <<'…' makes the shell take the body literally, with no variable or
    // command expansion.
    std::string text = std::string(command) + " <<'" + end + "'\n" + std::string(file);
    // The terminator must start a line, so a file without a final LF gets one. An empty file adds
    // nothing, and the terminator follows the opener directly.
    if (!file.empty() && !file.ends_with('\n')) text += '\n';
    return text + end + "\n";
}

std::string StrataCsv(const StratifiedDesign& design, char decimalSeparator) {
    const char delimiter = CsvDelimiter(decimalSeparator);
    std::string csv;
    // Room for the header, each stratum and the total: strata + 2 rows of kBytesPerRow.
    csv.reserve((design.strata.size() + 2) * kBytesPerRow);
    for (const std::string_view name : kStrataCsvColumns) {
        if (!csv.empty()) csv += delimiter;
        csv += name;
    }
    csv += '\n';
    AppendRows(csv, design, decimalSeparator);
    return csv;
}

std::string StrataCsvRows(const StratifiedDesign& design, char decimalSeparator) {
    std::string csv;
    // strata + 1 rows: the strata and the total, with no header.
    csv.reserve((design.strata.size() + 1) * kBytesPerRow);
    AppendRows(csv, design, decimalSeparator);
    return csv;
}

std::string StrataJsonLines(const StratifiedDesign& design, char decimalSeparator) {
    std::string json;
    // JSON lines repeat every column name, so each row gets twice the CSV estimate.
    json.reserve((design.strata.size() + 1) * 2 * kBytesPerRow);
    ForEachRow(
        design, decimalSeparator,
        [&](std::size_t column, std::string_view text) {
            // Column 0 opens each object, so each row becomes one line; keys come from
            // kStrataCsvColumns by the cell's index.
            json += column == 0 ? '{' : ',';
            json += JsonString(kStrataCsvColumns[column]);
            json += ':';
            json += JsonString(text);
        },
        [&] { json += "}\n"; });
    return json;
}

}  // namespace vek::planning
