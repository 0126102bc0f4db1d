// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/strata.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <unordered_set>

#include "model/fields.h"
#include "planning/entry.h"

namespace vek::planning {

namespace {

// Entry i is the header key of the column whose enum value is i, so this order must follow
// StrataColumn's. NameOf indexes it directly.
constexpr std::array<std::string_view, kStrataColumns.size()> kColumnNames = {
    "stratum", "N", "V", "p", "deff", "cost", "response_rate", "min", "max", "n"};

// The window's titles are among the Spanish names: its copies read back.
constexpr std::array<ColumnName, 44> KnownNamesTable() {
    using enum StrataColumn;
    // Only the Spanish response-rate names carry this form. The key "response_rate" keeps the
    // default FractionOrPercent, and so does every other entry.
    constexpr RateForm kPercent = RateForm::Percent;
    return {{
        {"stratum", Name},
        {"Estrato", Name},
        {"Estratos", Name},
        {"Nombre", Name},
        {"Nombre del estrato", Name},
        {"N", N},
        {"Población", N},
        {"Tamaño de la población", N},
        {"Tamaño de la población (N)", N},
        {"Tamaño del estrato", N},
        {"Universo", N},
        {"V", V},
        {"Varianza", V},
        {"Varianza poblacional", V},
        {"Varianza poblacional (V)", V},
        {"p", p},
        {"Proporción", p},
        {"Proporción esperada", p},
        {"Proporción esperada (p)", p},
        {"deff", deff},
        {"Efecto de diseño", deff},
        {"Efecto de diseño (d)", deff},
        {"cost", Cost},
        {"Coste", Cost},
        {"Coste por entrevista", Cost},
        {"Coste unitario", Cost},
        {"Costo", Cost},
        {"Costo por entrevista", Cost},
        {"response_rate", response_rate},
        {"Tasa de respuesta", response_rate, kPercent},
        {"Respuesta", response_rate, kPercent},
        {"min", Minimum},
        {"Mínimo", Minimum},
        {"max", Maximum},
        {"Máximo", Maximum},
        {"n", n},
        {"n fijada", n},
        {"Tamaño fijado", n},
        {"n asignada", std::nullopt},
        {"% de la muestra", std::nullopt},
        {"%", std::nullopt},
        {"E del estrato", std::nullopt},
        {"E", std::nullopt},
        {"Contactos", std::nullopt},
    }};
}
// Built once at compile time. ColumnNamed still folds each entry on every call, because Folded is
// not constexpr.
constexpr std::array<ColumnName, 44> kKnownNames = KnownNamesTable();

// The base letters of U+00C0 … U+00DF and of U+00E0 … U+00FF, lower case; '.' keeps the letter.
constexpr std::string_view kLatinBases = "aaaaaa.ceeeeiiii.nooooo.ouuuuy..";

// Only space, tab, CR and LF count as blanks. Other whitespace is kept as an ordinary character.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Returns a view into `text`, so the result is valid only while the caller's string lives.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A header's cell as names compare: trimmed, without "(%)", blanks run together, accents and
// case folded; but "N" and "n" are different columns.
std::string Folded(std::string_view header) {
    constexpr std::string_view kPercentSign = "(%)";
    std::string_view text = Trimmed(header);
    // The sign is cut with or without a space before it, since the rest is trimmed again:
    // "Respuesta(%)" and "Respuesta (%)" both give "Respuesta".
    if (text.ends_with(kPercentSign)) text = Trimmed(text.substr(0, text.size() - 3));
    // Tested before any folding. " N (%)" therefore stays "N", while "n" is already lower case and
    // stays "n", so the two sizes never meet.
    if (text == "N") return std::string(text);
    constexpr unsigned char kLatinLead = 0xC3;
    // The second byte of a two-byte UTF-8 letter in U+00C0 … U+00FF is 0x80 … 0xBF. Masking with
    // 0x1F maps upper and lower case onto the same 32 entries. For "ó" (C3 B3), B3 & 1F = 19 and
    // kLatinBases[19] is 'o', so "Población" folds to "poblacion".
    constexpr unsigned kLatinIndex = 0x1F;
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // A run of blanks becomes one space; leading and trailing blanks are already gone through
        // Trimmed.
        if (IsBlank(text[at])) {
            if (!folded.ends_with(' ')) folded += ' ';
        } else if (byte == kLatinLead && at + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[at + 1]);
            const char base = kLatinBases[next & kLatinIndex];
            if (base == '.') {
                // Letters with no base letter keep both of their bytes, so the output stays valid
                // UTF-8.
                folded += text.substr(at, 2);
            } else {
                folded += base;
            }
            // Skips the second byte, which has already been consumed.
            ++at;
        } else if (byte >= 'A' && byte <= 'Z') {
            folded += static_cast<char>(byte - 'A' + 'a');
        } else {
            folded += text[at];
        }
    }
    return folded;
}

// Used in both directions: NameOf maps a method to its key and AllocationMethodNamed maps a key
// back. The match is exact and case-sensitive.
constexpr std::array<std::pair<std::string_view, AllocationMethod>, 5> kMethodNames = {{
    {"proportional", AllocationMethod::Proportional},
    {"equal", AllocationMethod::Equal},
    {"neyman", AllocationMethod::Neyman},
    {"optimal", AllocationMethod::Optimal},
    {"given", AllocationMethod::Given},
}};

// Compared exactly, so only the lower-case "total" is reserved as a name.
constexpr std::string_view kTotalRowName = "total";
// The largest count c for which c × kScale still fits an int64, so a sum of sizes can later become
// a Quantity.
constexpr std::int64_t kMaxWhole = std::numeric_limits<std::int64_t>::max() / Quantity::kScale;

bool Has(std::span<const StrataColumn> columns, StrataColumn column) {
    return std::find(columns.begin(), columns.end(), column) != columns.end();
}

// Reads the cells of one row; the first refusal ends it.
class StratumReader {
public:
    // Keeps a reference to the row, so the reader must not outlive it. ReadRows creates one per
    // row inside its loop.
    StratumReader(const StratumText& row, std::size_t index, char separator)
        : row_(row), index_(index), separator_(separator) {}

    // Every refused cell of the row, in the order the cells are checked; a check that needs a
    // refused cell (the bounds need N, the deviation V and d) is left out.
    std::vector<StrataRefusal> Read(Stratum& stratum, bool given) {
        std::vector<StrataRefusal> refused;
        // Records a refusal if there is one and reports whether the cell passed, so later checks
        // can depend on earlier ones.
        const auto accepted = [&](std::optional<StrataRefusal> refusal) {
            if (refusal) refused.push_back(std::move(*refusal));
            return !refusal;
        };
        // The name is stored even when it is refused, so ReadRows can still test it for repeats.
        stratum.name = row_[StrataColumn::Name];
        if (stratum.name.empty()) {
            refused.push_back(Refusal(StrataProblem::EmptyName));
        } else if (stratum.name == kTotalRowName) {
            refused.push_back(Refusal(StrataProblem::ReservedName));
        }
        // Order matters: N must pass before Bounds, Bounds before Given, and both V and d before
        // Deviation. Each check that depends on a refused cell is skipped so that it produces no
        // second, derived refusal.
        const bool sized = accepted(Whole(StrataColumn::N, stratum.size));
        const bool varied = accepted(Variance(stratum));
        const bool designed =
            accepted(OptionalValue(StrataColumn::deff, IsDesignEffect, stratum.designEffect));
        accepted(OptionalValue(StrataColumn::Cost, IsCost, stratum.cost));
        accepted(OptionalValue(StrataColumn::response_rate, IsResponseRate, stratum.responseRate));
        // Short-circuiting means Bounds runs whenever N passed, while n is checked only under the
        // method Given and only once min and max are known.
        if (sized && accepted(Bounds(stratum)) && given) accepted(Given(stratum));
        if (varied && designed) accepted(Deviation(stratum));
        return refused;
    }

private:
    // Strictly positive, so a cost of 0 is Refused.
    static bool IsCost(Quantity cost) { return cost > Quantity(); }

    StrataRefusal Refusal(StrataProblem problem,
                          std::optional<StrataColumn> column = std::nullopt) const {
        // Without a column, the refusal's text is the stratum's name cell. That is the case for
        // name problems and for both-or-neither of V and p.
        const StrataColumn named = column.value_or(StrataColumn::Name);
        return {.problem = problem, .stratum = index_, .column = column, .text = row_[named]};
    }

    // A whole number of at least 1; N and n must be given, min and max may be left empty.
    std::optional<StrataRefusal> Whole(StrataColumn column, std::int64_t& value) const {
        const std::string& text = row_[column];
        // Checked in this order. With separator ',', "3,5" is NotWhole and "0" or "-2" is Refused.
        // A value such as 0,5 is NotWhole before its size is ever checked.
        if (text.empty()) return Refusal(StrataProblem::Missing, column);
        const std::optional<Quantity> read = QuantityFromText(text, separator_);
        if (!read) return Refusal(StrataProblem::NotANumber, column);
        if (read->scaled() % Quantity::kScale != 0) return Refusal(StrataProblem::NotWhole, column);
        // A scaled value below kScale means a whole number under 1.
        if (read->scaled() < Quantity::kScale) return Refusal(StrataProblem::Refused, column);
        // The value is stored only on success; a refusal leaves the caller's default untouched.
        value = read->scaled() / Quantity::kScale;
        return std::nullopt;
    }

    // V as the V field reads it, or p as the p= action turns it into V.
    std::optional<StrataRefusal> Variance(Stratum& stratum) const {
        const bool typed = !row_[StrataColumn::V].empty();
        const bool proportion = !row_[StrataColumn::p].empty();
        // Exactly one of V and p must be typed. The text of this refusal is the stratum's name.
        if (typed && proportion) return Refusal(StrataProblem::BothVarianceAndProportion);
        if (!typed && !proportion) return Refusal(StrataProblem::NeitherVarianceNorProportion);
        const StrataColumn column = typed ? StrataColumn::V : StrataColumn::p;
        const std::optional<Quantity> read = QuantityFromText(row_[column], separator_);
        if (!read) return Refusal(StrataProblem::NotANumber, column);
        const std::optional<Quantity> accepted =
            typed ? (IsPopulationVariance(*read) ? read : std::nullopt)
                  : VarianceOfProportion(*read);
        if (!accepted) return Refusal(StrataProblem::Refused, column);
        stratum.variance = *accepted;
        // The proportion is recorded only when V was derived from it.
        if (!typed) stratum.proportion = read;
        return std::nullopt;
    }

    // An optional value that keeps its default when left empty.
    template <class Rule>
    std::optional<StrataRefusal> OptionalValue(StrataColumn column, Rule rule,
                                               Quantity& value) const {
        const std::string& text = row_[column];
        // An empty cell keeps the Stratum default: kNoDesignEffect, kUnitCost or kFullResponse.
        if (text.empty()) return std::nullopt;
        // A rate is read as everywhere else: 0,7, "70 %" or "70%".
        const std::optional<Quantity> read = column == StrataColumn::response_rate
                                                 ? RateFromText(text, separator_)
                                                 : QuantityFromText(text, separator_);
        if (!read) return Refusal(StrataProblem::NotANumber, column);
        // `rule` is IsDesignEffect, IsCost or IsResponseRate, depending on the column.
        if (!rule(*read)) return Refusal(StrataProblem::Refused, column);
        value = *read;
        return std::nullopt;
    }

    // n within min … max, for the method Given.
    std::optional<StrataRefusal> Given(Stratum& stratum) const {
        // Engaged before reading so Whole can write straight into it. It relies on minimum and
        // maximum, which Read guarantees Bounds has already set.
        stratum.given.emplace();
        if (auto refused = Whole(StrataColumn::n, *stratum.given)) return refused;
        // Both bounds are inclusive: with min 2 and max 10, n = 10 passes and n = 11 is
        // SizeOutsideBounds.
        if (*stratum.given < stratum.minimum || *stratum.given > stratum.maximum) {
            return Refusal(StrataProblem::SizeOutsideBounds, StrataColumn::n);
        }
        return std::nullopt;
    }

    std::optional<StrataRefusal> Deviation(Stratum& stratum) const {
        try {
            // V > 0 by its rule.
            stratum.deviation = StandardDeviationOf(stratum.variance, stratum.designEffect).value();
        } catch (const ArithmeticError&) {
            return Refusal(StrataProblem::OutOfRange, StrataColumn::deff);
        }
        return std::nullopt;
    }

    // 1 ≤ min ≤ max ≤ N; max defaults to N, min to the lesser of 2 and max.
    std::optional<StrataRefusal> Bounds(Stratum& stratum) const {
        // Max is set first because min's default and check both depend on it.
        stratum.maximum = stratum.size;
        if (!row_[StrataColumn::Maximum].empty()) {
            if (auto refused = Whole(StrataColumn::Maximum, stratum.maximum)) return refused;
            if (stratum.maximum > stratum.size) {
                return Refusal(StrataProblem::MaximumAboveSize, StrataColumn::Maximum);
            }
        }
        // The default minimum is 2, but never above max: a census stratum with N = 1 gets min 1
        // and max 1.
        stratum.minimum = std::min<std::int64_t>(2, stratum.maximum);
        if (!row_[StrataColumn::Minimum].empty()) {
            if (auto refused = Whole(StrataColumn::Minimum, stratum.minimum)) return refused;
            if (stratum.minimum > stratum.maximum) {
                StrataRefusal refusal =
                    Refusal(StrataProblem::MinimumAboveMaximum, StrataColumn::Minimum);
                // The maximum is carried so the message can name the limit the minimum exceeded.
                refusal.most = Quantity::FromScaled(stratum.maximum * Quantity::kScale);
                return refusal;
            }
        }
        return std::nullopt;
    }

    const StratumText& row_;
    std::size_t index_;
    char separator_;
};

// Σ N_h beyond what a quantity holds; each N_h fits, so the running sum cannot overflow first.
std::optional<StrataRefusal> SumsOutOfRange(std::span<const Stratum> strata) {
    std::int64_t sizes = 0;
    for (const Stratum& stratum : strata) {
        // min ≤ max ≤ N, so Σ N bounds the others.
        sizes += stratum.size;
        // The refusal names no stratum, and its text is the running sum at the point it first
        // passed kMaxWhole.
        if (sizes > kMaxWhole) {
            return StrataRefusal{.problem = StrataProblem::OutOfRange,
                                 .column = StrataColumn::N,
                                 .text = std::to_string(sizes)};
        }
    }
    return std::nullopt;
}

// The columns against the method, and the number of rows.
std::optional<StrataRefusal> ColumnsProblem(std::span<const StrataColumn> columns,
                                            std::span<const StratumText> rows,
                                            AllocationMethod method) {
    const bool given = method == AllocationMethod::Given;
    // Column problems come before any row problem, so a wrong method is reported even for an empty
    // table.
    if (Has(columns, StrataColumn::n) && !given) {
        return StrataRefusal{.problem = StrataProblem::SizesWithoutGiven,
                             .column = StrataColumn::n};
    }
    if (given && !Has(columns, StrataColumn::n)) {
        return StrataRefusal{.problem = StrataProblem::GivenWithoutSizes,
                             .column = StrataColumn::n};
    }
    if (rows.empty()) return StrataRefusal{.problem = StrataProblem::NoStrata};
    if (std::ssize(rows) > kMaxStrata) {
        return StrataRefusal{.problem = StrataProblem::TooManyStrata,
                             .stratum = static_cast<std::size_t>(kMaxStrata)};
    }
    return std::nullopt;
}

// Reads every row; `refused` is given each row's refusals (a repeated name among them) and says
// whether to read on.
template <class Refused>
std::vector<Stratum> ReadRows(std::span<const StratumText> rows, char separator,
                              AllocationMethod method, Refused refused) {
    // Sized up front and never resized, so the names set can safely hold views into these strings.
    // Strata after an early stop stay default-constructed.
    std::vector<Stratum> strata(rows.size());
    std::unordered_set<std::string_view> names;
    names.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        StratumReader reader(rows[i], i, separator);
        std::vector<StrataRefusal> row = reader.Read(strata[i], method == AllocationMethod::Given);
        const std::string& name = strata[i].name;
        // Empty names and "total" are already refused, so they are left out of the repeat check. A
        // repeat is reported on its second and later occurrences, not the first.
        const bool named = !name.empty() && name != kTotalRowName;
        if (named && !names.insert(name).second) {
            row.push_back(StrataRefusal{.problem = StrataProblem::RepeatedName,
                                        .stratum = i,
                                        .column = StrataColumn::Name,
                                        .text = name});
        }
        // The callback sees only rows with refusals; returning false stops reading at that row.
        if (!row.empty() && !refused(row)) break;
    }
    return strata;
}

}  // namespace

std::string_view NameOf(StrataColumn column) {
    // Relies on kColumnNames following the enum order.
    return kColumnNames[static_cast<std::size_t>(column)];
}

std::span<const ColumnName> KnownColumnNames() {
    return kKnownNames;
}

// A linear search through the 44 known names, folding both sides and returning the first match;
// for example, "tamaño de la población (%)" matches N.
std::optional<ColumnName> ColumnNamed(std::string_view header) {
    const std::string folded = Folded(header);
    for (const ColumnName& known : kKnownNames) {
        if (Folded(known.name) == folded) return known;
    }
    return std::nullopt;
}

std::string_view NameOf(AllocationMethod method) {
    for (const auto& [name, candidate] : kMethodNames) {
        if (candidate == method) return name;
    }
    // A method with no key gives an empty view.
    return {};
}

std::optional<AllocationMethod> AllocationMethodNamed(std::string_view name) {
    for (const auto& [candidate, method] : kMethodNames) {
        if (candidate == name) return method;
    }
    return std::nullopt;
}

Checked<std::vector<Stratum>> StrataOf(std::span<const StrataColumn> columns,
                                       std::span<const StratumText> rows, char separator,
                                       AllocationMethod method) {
    // Column and row-count problems win over any cell refusal.
    if (auto refused = ColumnsProblem(columns, rows, method)) return *refused;
    std::optional<StrataRefusal> first;
    std::vector<Stratum> strata =
        ReadRows(rows, separator, method, [&](std::vector<StrataRefusal>& refused) {
            // Keeps only the first refusal of the first refused row, which is table order within
            // Read's check order, and stops the read.
            first = std::move(refused.front());
            return false;
        });
    if (first) return *first;
    // The sum is checked only when every row passed, since a stopped read leaves default sizes
    // behind.
    if (auto refused = SumsOutOfRange(strata)) return *refused;
    return strata;
}

std::vector<StrataRefusal> RefusedCells(std::span<const StratumText> rows, char separator,
                                        AllocationMethod method) {
    std::vector<StrataRefusal> cells;
    // Rows past kMaxStrata are dropped, and neither ColumnsProblem nor SumsOutOfRange is applied
    // here.
    ReadRows(rows.first(std::min<std::size_t>(rows.size(), kMaxStrata)), separator, method,
             [&](std::vector<StrataRefusal>& refused) {
                 // Refusals are gathered from every row, and reading always continues.
                 std::move(refused.begin(), refused.end(), std::back_inserter(cells));
                 return true;
             });
    return cells;
}

std::string WithoutDigitGrouping(std::string_view text, char separator) {
    constexpr std::size_t kGroup = 3;
    const char grouping = separator == ',' ? '.' : ',';
    const auto digits = [&](std::size_t from) {
        std::size_t at = from;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return at - from;
    };
    std::size_t at = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
    const std::size_t lead = digits(at);
    // One to three leading digits are required. "1234.567" and text with no leading digit are
    // returned unchanged.
    if (lead == 0 || lead > kGroup) return std::string(text);
    std::string plain(text.substr(0, at + lead));
    at += lead;
    bool grouped = false;
    while (at < text.size() && text[at] == grouping) {
        // Every group must have exactly three digits, and digits() counts the whole run after the
        // mark. So "12.34" and "1.2345" are left unchanged, while "-1.234.567,5" becomes
        // "-1234567,5".
        if (digits(at + 1) != kGroup) return std::string(text);
        plain += text.substr(at + 1, kGroup);
        at += 1 + kGroup;
        grouped = true;
    }
    // Text with no grouping mark comes back as it was.
    if (!grouped) return std::string(text);
    return plain.append(text.substr(at));
}

std::string PercentRateText(std::string_view percent) {
    // Only a final digit adds the sign: "70" becomes "70 %", while "70 %", "70%" and "" are
    // unchanged.
    const bool number = !percent.empty() && percent.back() >= '0' && percent.back() <= '9';
    return number ? std::string(percent) + " %" : std::string(percent);
}

std::string RateAsPercent(std::string_view rate, char separator) {
    constexpr std::int64_t kHundred = 100;
    const std::optional<Quantity> read = RateFromText(rate, separator);
    // The guard keeps × 100 within int64; a larger rate is returned as typed.
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max() / kHundred;
    if (!read || read->scaled() > kLargest || read->scaled() < -kLargest) return std::string(rate);
    // "0,7" is read as 0.7 and printed as "70" with the same separator, without a sign.
    return QuantityToText(Quantity::FromScaled(read->scaled() * kHundred), separator);
}

}  // namespace vek::planning
