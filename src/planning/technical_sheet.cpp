// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/technical_sheet.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "planning/confidence.h"
#include "planning/paragraph.h"
#include "planning/percent.h"
#include "planning/prose_number.h"

namespace vek::planning {

namespace {

// The variance a proportion has at p = q = 0,5; a variance equal to it is worded "P = Q".
constexpr Quantity kHalfHalf = Quantity::FromScaled(2500);  // p(1 − p) at p = q = 0,5
// One as a Quantity, used to choose the singular "entrevista" for the sample size.
constexpr Quantity kOne = Quantity::FromScaled(Quantity::kScale);

// Writes quantities and the fixed parts of the lines with the run's separator.
class Sheet {
public:
    // Lines are appended by Line and Universe in call order; Take hands the text over by moving it
    // out.
    explicit Sheet(char separator) : separator_(separator) {}

    std::string Value(Quantity q) const { return ProseNumber(q, separator_); }
    std::string Whole(std::int64_t count) const { return ProseNumber(count, separator_); }
    std::string Percent(Quantity fraction) const { return PercentText(fraction, separator_); }
    // Singular only when `one` is set; the caller has already written the count in the run's
    // separator.
    static std::string Interviews(const std::string& count, bool one) {
        return count + (one ? " entrevista" : " entrevistas");
    }

    void Line(const std::string& label, const std::string& text) {
        text_ += label + ": " + text + "\n";
    }
    // The size of a finite population, as written; none for an infinite one.
    void Universe(const std::optional<std::string>& size) {
        // A finite universe takes the size as the caller wrote it: Value for a session quantity,
        // Whole for a stratified count.
        Line("Universo", size ? "población finita de " + *size + " unidades."
                              : std::string("población infinita."));
    }
    std::string Take() { return std::move(text_); }

private:
    char separator_;
    std::string text_;
};

// How a sampling error and its variance are stated: in points of a percentage where the
// variance is a proportion's, with the clause that names the proportion or the variance.
struct ErrorWording {
    bool percentage = false;
    std::string variance;  // after "y": "P = Q", "p = 0,3", "V = 0,21" …
};

// Percentage wording turns the error into percentage points; otherwise the bare value is written
// after "±".
std::string ErrorText(const ErrorWording& wording, Quantity error, const Sheet& sheet,
                      char separator) {
    return wording.percentage ? PercentagePoints(error, separator) : "±" + sheet.Value(error);
}

// The order of tests decides the wording. A variance of exactly 0,25 reads "P = Q" even when a
// proportion is also set; otherwise a proportion gives "p = …"; only without either is the
// variance given as "V = …" and the error stated as a plain value.
ErrorWording SimpleWording(const ScreenSession& session, const Sheet& sheet) {
    const Quantity variance = session.state().PopulationVariance;
    if (variance == kHalfHalf) return {true, "P = Q"};
    if (const std::optional<Quantity> p = session.proportion()) {
        return {true, "p = " + sheet.Value(*p)};
    }
    return {false, "V = " + sheet.Value(variance)};
}

// With no design effect the line reads simple random sampling and any cluster details are left
// out; otherwise the effect is stated, followed by the intraclass correlation and cluster size
// when clusters are set.
std::string DesignLine(const Design& design, const Sheet& sheet) {
    if (design.designEffect == kNoDesignEffect) {
        return "muestreo aleatorio simple.";
    }
    std::string line = "muestreo con efecto de diseño " + sheet.Value(design.designEffect);
    if (design.clusters) {
        line += " (correlación intraclase " + sheet.Value(design.clusters->correlation) +
                ", conglomerados de " + sheet.Value(design.clusters->size) + " unidades)";
    }
    return line + ".";
}

// Tries the most uniform wording first. When every stratum is at 0,25 the line reads "P = Q"; when
// each stratum is at 0,25 or has a proportion, errors are in points; otherwise one shared variance
// is named, or the strata's variances are referred to. With no strata the first test holds.
ErrorWording StrataWording(const StratifiedDesign& design, const Sheet& sheet) {
    const auto& strata = design.strata;
    const auto halfHalf = [](const Stratum& s) { return s.variance == kHalfHalf; };
    const auto proportion = [&](const Stratum& s) { return halfHalf(s) || s.proportion; };
    if (std::all_of(strata.begin(), strata.end(), halfHalf)) return {true, "P = Q"};
    if (std::all_of(strata.begin(), strata.end(), proportion)) {
        return {true, "con las proporciones esperadas de cada estrato"};
    }
    const bool oneVariance = std::all_of(strata.begin(), strata.end(), [&](const Stratum& s) {
        return s.variance == strata.front().variance;
    });
    if (oneVariance) return {false, "V = " + sheet.Value(strata.front().variance)};
    return {false, "las varianzas de cada estrato"};
}

// A single response rate shared by every stratum is given as a percentage; differing rates are
// referred to per stratum.
std::string StrataContacts(const StratifiedDesign& design, const Sheet& sheet) {
    const auto& strata = design.strata;
    const bool oneRate = std::all_of(strata.begin(), strata.end(), [&](const Stratum& s) {
        return s.responseRate == strata.front().responseRate;
    });
    return sheet.Value(design.contacts) +
           (oneRate ? " (tasa de respuesta esperada del " +
                          sheet.Percent(strata.front().responseRate) + ")."
                    : std::string(" (tasas de respuesta esperadas de cada estrato)."));
}

}  // namespace

// `error` is in ten-thousandths and is rounded half up to tenths of a point: 0,0312 is 312, and
// (312 + 5) / 10 = 31 tenths, written "±3,1 %" with ','. The whole points go through ProseNumber,
// and the tenths digit is appended as it is.
std::string PercentagePoints(Quantity error, char separator) {
    constexpr std::int64_t kTenthOfAPoint = 10;  // ten-thousandths in a tenth of a point
    const std::int64_t tenths = (error.scaled() + kTenthOfAPoint / 2) / kTenthOfAPoint;
    return "±" + ProseNumber(tenths / kTenthOfAPoint, separator) + separator +
           std::to_string(tenths % kTenthOfAPoint) + " %";
}

// A failed result yields only the failure sentence. Otherwise the lines follow in a fixed order:
// universe, sample size, contacts, design, then sampling error.
std::string TechnicalSheet(const ScreenSession& session) {
    if (session.ResultFailed()) return FailureSentence(session) + "\n";
    const char separator = session.separator();
    const ModelState& state = session.state();
    const Design& design = session.design();
    Sheet sheet(separator);
    sheet.Universe(session.population() == Population::Finite
                       ? std::optional(sheet.Value(state.PopulationSize))
                       : std::nullopt);
    sheet.Line("Tamaño de la muestra",
               Sheet::Interviews(sheet.Value(state.SampleSize), state.SampleSize == kOne) + ".");
    // The contacts line needs both a response rate short of full response and a contact count from
    // the session; when Contacts() gives none, the line is left out.
    if (design.responseRate != kFullResponse) {
        if (const std::optional<Quantity> contacts = session.Contacts()) {
            sheet.Line("Contactos previstos", sheet.Value(*contacts) +
                                                  " (tasa de respuesta esperada del " +
                                                  sheet.Percent(design.responseRate) + ").");
        }
    }
    sheet.Line("Diseño", DesignLine(design, sheet));
    const ErrorWording wording = SimpleWording(session, sheet);
    // Chooses the closing clause of the error line: the simple random sampling assumption, or the
    // design effect stated.
    const bool simple = design.designEffect == kNoDesignEffect;
    sheet.Line(
        "Error muestral",
        ErrorText(wording, state.PrecisionError, sheet, separator) +
            " para el conjunto de la muestra, para un nivel de confianza del " +
            ConfidenceLevel(state, separator) + " y " + wording.variance + ", " +
            (simple ? std::string("en el supuesto de muestreo aleatorio simple")
                    : "considerando un efecto de diseño de " + sheet.Value(design.designEffect)) +
            ".");
    return sheet.Take();
}

// Every figure comes from `design`, and the screen supplies only the separator and the confidence
// level. The universe is always written as finite, of design.size units.
std::string StratifiedSheet(const StratifiedDesign& design, const ScreenSession& screen) {
    const char separator = screen.separator();
    Sheet sheet(separator);
    sheet.Universe(sheet.Whole(design.size));
    sheet.Line("Tamaño de la muestra",
               Sheet::Interviews(sheet.Whole(design.total), design.total == 1) + ".");
    if (design.ExpectsNonResponse()) {
        sheet.Line("Contactos previstos", StrataContacts(design, sheet));
    }
    const std::size_t count = design.strata.size();
    sheet.Line("Diseño", "estratificado en " + sheet.Whole(static_cast<std::int64_t>(count)) +
                             (count == 1 ? " estrato." : " estratos."));
    sheet.Line("Afijación", AllocationWords(design.method) + ".");
    const ErrorWording wording = StrataWording(design, sheet);
    // A single stratum with a design effect is enough for the design-effect clause.
    const bool designed =
        std::any_of(design.strata.begin(), design.strata.end(),
                    [](const Stratum& s) { return s.designEffect != kNoDesignEffect; });
    sheet.Line("Error muestral",
               ErrorText(wording, design.error, sheet, separator) +
                   " para el conjunto de la muestra, para un nivel de confianza del " +
                   ConfidenceLevel(screen.state(), separator) + " y " + wording.variance + ", " +
                   (designed ? "considerando el efecto de diseño de cada estrato"
                             : "con muestreo aleatorio simple en cada estrato") +
                   ".");
    // Taken before the per-stratum lines, which follow the "Error muestral" line, each indented by
    // two spaces.
    std::string text = sheet.Take();
    for (std::size_t h = 0; h < count; ++h) {
        // design.results is read in step with design.strata, so it must hold at least one result
        // for each stratum.
        const StratumResult& result = design.results[h];
        text += "  " + design.strata[h].name + ": " +
                ErrorText(wording, result.error, sheet, separator) + " (" +
                Sheet::Interviews(sheet.Whole(result.n), result.n == 1) + ")\n";
    }
    return text;
}

}  // namespace vek::planning
