// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/screen_session.h"

#include <algorithm>
#include <utility>

namespace vek {

namespace {

// Only the Z result line is cut to this length; the other dependents' texts are returned whole.
constexpr std::size_t kMaxResultLength = 255;
constexpr char kLaidOutSeparator = ',';

// What the fields start with, as laid out: the start-up values written with a comma whatever
// the regional settings, and never parsed at start-up.
PerField<FieldContent> LaidOutFields() {
    // A default-constructed ModelState holds the start-up values.
    const ModelState startUp;
    PerField<FieldContent> shown;
    for (const Field field : kFields)
        shown[field] = FieldContent(QuantityOf(startUp, field), kLaidOutSeparator);
    return shown;
}

}  // namespace

// The shown texts start as laid out, with a comma, until a field is left or a recalculation
// rewrites them.
ScreenSession::ScreenSession(char separator) : separator_(separator), shown_(LaidOutFields()) {}

Editability ScreenSession::EditabilityOf(Field field) const {
    return vek::EditabilityOf(state_, population_, field);
}

Dependent ScreenSession::dependent() const {
    // value() throws should DependentVariable hold a code DependentOf does not recognize.
    return DependentOf(state_.DependentVariable).value();
}

bool ScreenSession::CanChooseDependent(Dependent dependent) const {
    return CanBeDependent(CodeOf(dependent), population_);
}

void ScreenSession::Show(Field field, FieldContent content) {
    shown_[field] = content;
    // Marks the field for the next TakeChanges, so the screen rewrites only the fields marked.
    changes_.texts[field] = true;
}

void ScreenSession::ShowAll(const ShownFields& fields) {
    for (const ShownField& shown : fields)
        Show(shown.field, shown.content);
}

EntryOutcome ScreenSession::LeaveField(Field field, std::string_view typed) {
    // V is saved before the exit so the proportion is dropped only when this exit changed V.
    const Quantity variance = state_.PopulationVariance;
    FieldExit exit = vek::LeaveField(state_, field, typed, population_, separator_);
    // Tabbing through V keeps its proportion; any other V is no longer p(1 − p).
    if (state_.PopulationVariance != variance) proportion_.reset();
    ShowAll(exit.fields);
    return exit.outcome;
}

EntryOutcome ScreenSession::EnterProportion(std::string_view typed) {
    const std::optional<Quantity> proportion = QuantityFromText(typed, separator_);
    if (!proportion) return EntryOutcome::NotANumber;
    const std::optional<Quantity> variance = VarianceOfProportion(*proportion);
    // A proportion VarianceOfProportion refuses never reaches V.
    if (!variance) return EntryOutcome::Refused;
    // The variance enters V as text, through the same checks as a typed value. That LeaveField
    // resets proportion_ when V changes, so the proportion is remembered after it, and only if V
    // accepted the value.
    const EntryOutcome outcome = LeaveField(Field::V, QuantityToText(*variance, separator_));
    if (outcome == EntryOutcome::Accepted) proportion_ = *proportion;
    return outcome;
}

EntryOutcome ScreenSession::EnterContacts(std::string_view typed) {
    const std::optional<Quantity> contacts = QuantityFromText(typed, separator_);
    if (!contacts) return EntryOutcome::NotANumber;
    const Quantity interviews = InterviewsOfContacts(*contacts, design_.responseRate);
    // The contacts become interviews through the design's response rate and are entered as n.
    return LeaveField(Field::n, QuantityToText(interviews, separator_));
}

void ScreenSession::EnterField(Field field) {
    // Only Z and prob switch the caption; whichever of them was entered last decides it.
    if (field != Field::Z && field != Field::prob) return;
    zCaption_ = field == Field::Z ? kZCaption : kProbCaption;
    changes_.zCaption = true;
}

bool ScreenSession::ChooseDependentVariable(Dependent dependent) {
    // A refused choice marks nothing, so the screen is not redrawn.
    if (!CanChooseDependent(dependent)) return false;
    state_.DependentVariable = CodeOf(dependent);
    changes_.dependent = true;
    return true;
}

void ScreenSession::SetPopulationType(unsigned kind) {
    // Only 1 (infinite) and 2 (finite) are taken; any other kind is ignored.
    if (kind != 1 && kind != 2) return;
    SetPopulation(kind == 2 ? Population::Finite : Population::Infinite);
}

void ScreenSession::SetPopulation(Population population) {
    population_ = population;
    changes_.population = true;
    const std::uint8_t before = state_.DependentVariable;
    SwitchPopulation(state_, population_);
    // The dependent change is marked only when SwitchPopulation actually moved the dependent
    // variable.
    if (state_.DependentVariable != before) changes_.dependent = true;
}

void ScreenSession::ChoosePopulation(Population population) {
    // Choosing the current population again does nothing, not even a recalculation.
    if (population == population_) return;
    SetPopulation(population);
    RecalculateDependent();
}

void ScreenSession::RecalculateDependent() {
    if (dependent() == Dependent::V) proportion_.reset();
    const Recalculated recalculated =
        vek::RecalculateDependent(state_, population_, separator_, design_.designEffect);
    outcome_ = recalculated.outcome;
    // The flag lasts until TakeChanges hands it over; TForm1::Apply turns it into an error after
    // rendering.
    if (outcome_ == RecalcOutcome::NegativeVariance) changes_.negativeVariance = true;
    ShowAll(recalculated.fields);
}

// The options are chosen before the population type is set, so an infinite population restored
// over a screen with N dependent keeps the file's dependent variable.
RestoreProblem ScreenSession::Restore(const ScreenStateRecord& record) {
    if (const RestoreProblem problem = RestoreProblemOf(record); problem != RestoreProblem::None) {
        return problem;
    }
    ApplyToModel(record, state_);
    proportion_.reset();
    changes_.dependent = true;
    // Only V, Z, E, n and N are shown from the record; prob is left to the recalculation that ends
    // the restore.
    for (const Field field : {Field::V, Field::Z, Field::E, Field::n, Field::N})
        Show(field, FieldContent(QuantityOf(state_, field), separator_));
    SetPopulation(PopulationOf(record));
    RecalculateDependent();
    return RestoreProblem::None;
}

ReportInput ScreenSession::Report() const {
    return {state_, population_, ResultText(), SecondsOfInteraction(), separator_};
}

std::string ScreenSession::ResultText() const {
    // Every dependent but Z gives its own field's text; Z gives both Z and prob.
    if (dependent() != Dependent::Z) return std::string(text(FieldOf(dependent())));
    std::string result = "Z= ";
    result.append(text(Field::Z)).append("; prob= ").append(text(Field::prob));
    // A 300-character line, for example, is cut to its first 255 characters.
    result.resize(std::min(result.size(), kMaxResultLength));
    return result;
}

std::optional<Quantity> ScreenSession::Contacts() const {
    // A failed result has no contacts.
    if (ResultFailed()) return std::nullopt;
    return ContactsNeeded(state_.SampleSize, design_.responseRate);
}

std::int64_t ScreenSession::SecondsOfInteraction() const {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    // Whole seconds since start_; the fraction is truncated.
    return std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
}

ScreenChanges ScreenSession::TakeChanges() {
    // Hands over the pending marks and leaves none behind, so each change is rendered once.
    return std::exchange(changes_, ScreenChanges{});
}

}  // namespace vek
