// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/sweep.h"

#include <algorithm>
#include <tuple>

namespace vek::planning {

namespace {

// The only variables ParseSweep accepts on the left of '='; any other known name is reported as
// NotASweep.
constexpr Variable kSweepable[] = {Variable::V, Variable::Z,    Variable::prob,
                                   Variable::E, Variable::n,    Variable::N,
                                   Variable::p, Variable::deff, Variable::response_rate};

bool IsSweepable(Variable variable) {
    return std::find(std::begin(kSweepable), std::end(kSweepable), variable) !=
           std::end(kSweepable);
}

// Builds a failed parse: no sweep, and the fault with its variable and the offending text where
// the caller has them.
ParsedSweep Problem(SweepFault fault, std::optional<Variable> variable = std::nullopt,
                    std::string_view text = {}) {
    return {std::nullopt, SweepProblem{fault, variable, std::string(text)}};
}

// Every separator starts a new part, so "a//b" gives an empty middle part, and text without the
// separator gives one part holding all of it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        // The last part runs to the end of the text, because substr clamps the length npos −
        // start.
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// Splits FROM:TO:STEP on ':' while `separator` stays the decimal mark inside each bound, so
// "0,1:0,5:0,1" reads with ','.
ParsedSweep ParseRange(Variable variable, std::string_view values, char separator) {
    const std::vector<std::string_view> parts = Split(values, ':');
    if (parts.size() != 3) return Problem(SweepFault::NotARange, variable);
    std::optional<Quantity> bounds[3];
    for (std::size_t i = 0; i < 3; ++i) {
        bounds[i] = QuantityFromText(parts[i], separator);
        if (!bounds[i]) return Problem(SweepFault::NotANumber, variable, parts[i]);
    }
    const auto [from, to, step] = std::tuple{*bounds[0], *bounds[1], *bounds[2]};
    // A positive step also keeps the division below from being a division by zero.
    if (step.scaled() <= 0) return Problem(SweepFault::StepNotPositive, variable);
    if (to < from) return Problem(SweepFault::ToBelowFrom, variable);
    // Counted on the scaled integers, so no rounding decides whether TO is reached; TO ≥ FROM,
    // so their difference fits unsigned.
    const std::uint64_t span =
        static_cast<std::uint64_t>(to.scaled()) - static_cast<std::uint64_t>(from.scaled());
    // Integer division drops a last step that would pass TO. For 1:2:0,3 the span of 1 holds 3
    // whole steps of 0,3, giving 3 + 1 = 4 points: 1, 1,3, 1,6 and 1,9.
    const std::uint64_t count = span / static_cast<std::uint64_t>(step.scaled()) + 1;
    // Checked before narrowing to int64, so a stored count never exceeds kMaxSweepPoints.
    if (count > static_cast<std::uint64_t>(kMaxSweepPoints)) {
        return Problem(SweepFault::TooManyPoints, variable);
    }
    return {Sweep::Range(variable, from, step, static_cast<std::int64_t>(count)), {}};
}

// Each '/'-separated part must be a number, and the first one that is not becomes the problem
// text. Values keep their order and any duplicates.
ParsedSweep ParseList(Variable variable, std::string_view values, char separator) {
    std::vector<Quantity> list;
    for (const std::string_view part : Split(values, '/')) {
        const std::optional<Quantity> value = QuantityFromText(part, separator);
        if (!value) return Problem(SweepFault::NotANumber, variable, part);
        list.push_back(*value);
    }
    if (list.size() > static_cast<std::size_t>(kMaxSweepPoints)) {
        return Problem(SweepFault::TooManyPoints, variable);
    }
    return {Sweep::List(variable, std::move(list)), {}};
}

// True when any sweep of the grid varies `variable`.
bool Swept(std::span<const Sweep> sweeps, Variable variable) {
    return std::any_of(sweeps.begin(), sweeps.end(),
                       [variable](const Sweep& sweep) { return sweep.variable() == variable; });
}

}  // namespace

// A range stores only its first value, step and count; at() computes its points.
Sweep Sweep::Range(Variable variable, Quantity from, Quantity step, std::int64_t count) {
    Sweep sweep;
    sweep.variable_ = variable;
    sweep.from_ = from;
    sweep.step_ = step;
    sweep.count_ = count;
    return sweep;
}

// count_ mirrors the list length, while from_ and step_ keep their defaults; at() and Values()
// branch on values_ being non-empty.
Sweep Sweep::List(Variable variable, std::vector<Quantity> values) {
    Sweep sweep;
    sweep.variable_ = variable;
    sweep.count_ = static_cast<std::int64_t>(values.size());
    sweep.values_ = std::move(values);
    return sweep;
}

// There is no bounds check, so `index` must lie in [0, size()). A range point is computed on the
// scaled integers: from 0,1 with step 0,05, index 2 is exactly 0,2, with no rounding accumulated.
Quantity Sweep::at(std::int64_t index) const {
    if (!values_.empty()) return values_[static_cast<std::size_t>(index)];
    return Quantity::FromScaled(from_.scaled() + index * step_.scaled());
}

std::string Sweep::Values(char separator) const {
    const auto text = [separator](Quantity value) { return QuantityToText(value, separator); };
    if (values_.empty()) {
        // The middle bound is the last point reached, not the TO that was typed: 1:2:0,3 is
        // written back as 1:1,9:0,3, which parses to the same four points.
        return text(from_) + ":" + text(at(count_ - 1)) + ":" + text(step_);
    }
    std::string list;
    for (const Quantity value : values_) {
        if (!list.empty()) list += '/';
        list += text(value);
    }
    return list;
}

// Without '=', substr keeps the whole argument as the name, and the npos test still rejects it.
ParsedSweep ParseSweep(std::string_view argument, char separator) {
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const std::optional<Variable> variable = VariableNamed(name);
    if (equals == std::string_view::npos || !variable || !IsSweepable(*variable)) {
        return Problem(SweepFault::NotASweep, std::nullopt, argument);
    }
    const std::string_view values = argument.substr(equals + 1);
    // A colon makes a range only when there is no slash; "A/B" and a lone value both go to
    // ParseList, and a lone value becomes a list of one.
    if (values.find('/') == std::string_view::npos && values.find(':') != std::string_view::npos) {
        return ParseRange(*variable, values, separator);
    }
    return ParseList(*variable, values, separator);
}

std::int64_t GridSize(std::span<const Sweep> sweeps) {
    std::int64_t size = 1;
    for (const Sweep& sweep : sweeps)
        size *= sweep.size();
    return size;
}

// The checks run in this order and the first fault found is returned, so a grid with Z and prob
// that is also too large reports ZWithProb.
std::optional<SweepProblem> GridProblem(const ScreenSession& base, std::span<const Sweep> sweeps) {
    if (sweeps.size() == 2 && sweeps[0].variable() == sweeps[1].variable()) {
        return SweepProblem{SweepFault::SweptTwice, sweeps[0].variable(), {}};
    }
    if (Swept(sweeps, Variable::Z) && Swept(sweeps, Variable::prob)) {
        return SweepProblem{SweepFault::ZWithProb, std::nullopt, {}};
    }
    if (Swept(sweeps, Variable::p) && Swept(sweeps, Variable::V)) {
        return SweepProblem{SweepFault::PWithV, std::nullopt, {}};
    }
    for (const Sweep& sweep : sweeps) {
        // Any reason other than Dependent is reported as InfinitePopulation.
        if (const std::optional<Reason> why = WhyNotEnterable(base, sweep.variable())) {
            return SweepProblem{
                *why == Reason::Dependent ? SweepFault::Dependent : SweepFault::InfinitePopulation,
                sweep.variable(),
                {}};
        }
    }
    if (GridSize(sweeps) > kMaxSweepPoints) {
        return SweepProblem{SweepFault::TooManyPoints, std::nullopt, {}};
    }
    return std::nullopt;
}

// Decodes `index` in mixed radix, with the first sweep varying slowest. With sizes 3 and 4 the
// grid has 12 points; index 7 gives stride 4 and 7 / 4 % 3 = 1 for the first sweep, then stride 1
// and 7 % 4 = 3 for the second.
std::optional<Refusal> EnterPoint(ScreenSession& session, std::span<const Sweep> sweeps,
                                  std::int64_t index) {
    std::int64_t stride = GridSize(sweeps);
    for (const Sweep& sweep : sweeps) {
        stride /= sweep.size();
        const Quantity value = sweep.at(index / stride % sweep.size());
        // The value goes in as text in the session's decimal dialect, so it is checked as a typed
        // NAME=VALUE would be.
        Entry entry = Enter(session, sweep.variable(), QuantityToText(value, session.separator()));
        // A refused entry returns at once, leaving the earlier entries on the session and skipping
        // the recalculation.
        if (entry.result == EntryResult::Failed) return std::move(entry.refusal);
    }
    // Recalculates only after every value of the point has been entered.
    session.RecalculateDependent();
    return std::nullopt;
}

ResultRow GridPoint(const ScreenSession& base, std::span<const Sweep> sweeps, std::int64_t index) {
    // Each point starts from its own copy of `base`, so no entry carries over to another point and
    // `base` is left unchanged.
    ScreenSession session = base;
    std::optional<Refusal> refusal = EnterPoint(session, sweeps, index);
    return RowOf(session, index + 1, std::move(refusal));
}

}  // namespace vek::planning
