// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/exploring.h"

#include <algorithm>
#include <array>
#include <future>
#include <thread>

#include "model/pair.h"
#include "planning/calc_options.h"

namespace vek::planning {

namespace {

// Builds the exploring window's grid and the vek-calc argument lists that reproduce it.
// ValuesAround, DefaultRows and DefaultColumns derive axis texts from the screen's own values, and
// PlanGrid parses and checks them into Sweeps. ComputeGrid fills every cell from a fresh copy of
// the base session, splitting the work across threads. Explore pairs the grid with the screen
// recalculated with and without the design, and CalcArguments and its variants rebuild that state
// as command-line arguments. kAboutTenRows divides the swept span into about ten steps.
constexpr std::int64_t kAboutTenRows = 10;

bool IsDependent(const ScreenSession& session, Field field) {
    return session.EditabilityOf(field) == Editability::Dependent;
}

// The smallest of 1, 2, 5 × 10^k (in scaled units, at least one) not below `raw`.
std::int64_t RoundStep(std::int64_t raw, std::int64_t smallest) {
    // Tries 1, 2 and 5 times each tenfold power, starting from `smallest`. For raw 15 starting
    // from 1, it tries 1, 2, 5, 10 and 20 and returns 20. With kScale as `smallest`, whole-unit
    // fields step by whole units.
    for (std::int64_t power = smallest;; power *= 10) {
        for (const std::int64_t factor : {1, 2, 5}) {
            if (factor * power >= raw) return factor * power;
        }
    }
}

std::string Text(const ScreenSession& session, std::int64_t scaled) {
    return QuantityToText(Quantity::FromScaled(scaled), session.separator());
}

// Scaled values as texts with `between` between them: "0,1/0,05" or "FROM:TO:STEP".
std::string Joined(const ScreenSession& session, std::initializer_list<std::int64_t> scaled,
                   char between) {
    std::string text;
    for (const std::int64_t value : scaled) {
        if (!text.empty()) text += between;
        text += Text(session, value);
    }
    return text;
}

}  // namespace

SweepText ValuesAround(const ScreenSession& session, Variable variable) {
    switch (variable) {
        case Variable::prob:
            // Fixed lists in scaled units, used where the range does not follow the current value.
            // prob's list is the same set of confidences DefaultColumns offers.
            return {variable, Joined(session, {1000, 500, 100}, '/')};
        case Variable::deff:
            return {variable, Joined(session, {10000, 30000, 2500}, ':')};
        case Variable::response_rate:
            return {variable, Joined(session, {5000, 10000, 500}, ':')};
        case Variable::p:
            return {variable, Joined(session, {1000, 9000, 1000}, ':')};
        default:
            break;
    }
    // Other variables use their field's stored value, raised to at least one scaled unit so that a
    // zero or negative value still gives a positive range. icc and cluster_size have no field, so
    // they use E's.
    const Field field = FieldOf(variable).value_or(Field::E);
    const std::int64_t value =
        std::max<std::int64_t>(QuantityOf(session.state(), field).scaled(), 1);
    // n and N are counted in whole units.
    const bool whole = field == Field::n || field == Field::N;
    // The step is a round value near 3/20 of the current value. For a value of 100 that is not
    // whole, raw is 100·3/2/10 = 15 and the step is 20. from is 100 − 2·20 = 60 and to is 100 +
    // 5·20 = 200, giving 60:200:20 with 100 on it.
    const std::int64_t step = RoundStep(std::max<std::int64_t>(value * 3 / 2 / kAboutTenRows, 1),
                                        whole ? Quantity::kScale : 1);
    // Subtracting whole steps keeps the current value on the sweep. `to` adds the whole steps that
    // fit in the value, so it never goes past twice the value.
    std::int64_t from = value - value / 2 / step * step;
    if (from <= 0) from += step;
    const std::int64_t to = value + value / step * step;
    return {variable, Joined(session, {from, to, step}, ':')};
}

SweepText DefaultRows(const ScreenSession& session) {
    return ValuesAround(session, IsDependent(session, Field::E) ? Variable::n : Variable::E);
}

SweepText DefaultColumns(const ScreenSession& session) {
    // When Z is dependent prob cannot be entered, so the columns sweep V instead: V itself, half
    // of it (at least one scaled unit) and double.
    if (IsDependent(session, Field::Z)) {
        const std::int64_t v = session.state().PopulationVariance.scaled();
        return {Variable::V, Text(session, v) + "/" +
                                 Text(session, std::max<std::int64_t>(v / 2, 1)) + "/" +
                                 Text(session, v * 2)};
    }
    std::vector<std::int64_t> probabilities = {1000, 500, 100};
    const std::int64_t own = session.state().ErrorProbability.scaled();
    // The screen's own prob is added only when it is missing, then the list is sorted largest
    // first; an own value of 200 gives 1000/500/200/100.
    if (std::find(probabilities.begin(), probabilities.end(), own) == probabilities.end()) {
        probabilities.push_back(own);
        std::sort(probabilities.rbegin(), probabilities.rend());
    }
    std::string values;
    for (const std::int64_t probability : probabilities) {
        if (!values.empty()) values += '/';
        values += Text(session, probability);
    }
    return {Variable::prob, values};
}

std::string SweepArgument(const SweepText& sweep) {
    return std::string(NameOf(sweep.variable)) + "=" + sweep.values;
}

namespace {

// Cells computed between two looks at the stop request: a few milliseconds of work.
constexpr std::int64_t kCellsBetweenStops = 256;
// Below this, threads cost more than they save.
constexpr std::int64_t kCellsPerThread = 256;

std::int64_t NearestIndex(const Sweep& sweep, std::optional<Quantity> value) {
    // No current value gives index 0. A tie keeps the earlier index, because only a strictly
    // smaller distance replaces it.
    if (!value) return 0;
    std::int64_t nearest = 0;
    for (std::int64_t i = 1; i < sweep.size(); ++i) {
        const auto distance = [&](std::int64_t index) {
            const long double d = sweep.at(index).value() - value->value();
            return d < 0 ? -d : d;
        };
        if (distance(i) < distance(nearest)) nearest = i;
    }
    return nearest;
}

GridCell CellOf(const ScreenSession& session, const std::vector<Sweep>& sweeps,
                const std::optional<Refusal>& refusal) {
    GridCell cell;
    // The matching sweep's position, 0 or 1, is kept in a byte. RefusalAt uses it to tell whether
    // the row's or the column's value was refused.
    if (refusal) {
        // Each variable is swept once, and an entry is refused under its own variable.
        const auto sweep = std::find_if(sweeps.begin(), sweeps.end(), [&](const Sweep& s) {
            return s.variable() == refusal->variable;
        });
        cell.refused = {refusal->reason, static_cast<std::uint8_t>(sweep - sweeps.begin())};
        return cell;
    }
    cell.outcome = session.outcome();
    if (cell.computed()) {
        cell.value = QuantityOf(session.state(), FieldOf(session.dependent()));
        cell.contacts = session.Contacts();
    }
    return cell;
}

// Cells [first, last) of the grid; false when stopped before the end.
bool ComputeCells(const Grid& grid, std::int64_t first, std::int64_t last,
                  const std::stop_token& stop, std::vector<GridCell>& cells) {
    for (std::int64_t index = first; index < last; ++index) {
        // The stop request is checked before the first cell and then every 256 cells. After a
        // stop, later cells keep their defaults and ComputeGrid discards the grid.
        if ((index - first) % kCellsBetweenStops == 0 && stop.stop_requested()) return false;
        // A fresh copy for each point keeps one point's entries out of the next. Each call writes
        // only its own index range, so threads never share a cell.
        ScreenSession session = grid.base;
        const std::optional<Refusal> refusal = EnterPoint(session, grid.sweeps, index);
        cells[static_cast<std::size_t>(index)] = CellOf(session, grid.sweeps, refusal);
    }
    return true;
}

// NAME=TEXT for a field, its stored quantity as the field shows it.
std::string Typed(const ScreenSession& session, Field field) {
    return std::string(SymbolOf(field)) + "=" +
           QuantityToText(QuantityOf(session.state(), field), session.separator());
}

// prob where it gives the stored Z back, as people think in confidence; Z otherwise.
Field DistanceField(const ModelState& state) {
    // prob is written only when it gives back exactly the stored Z, so the command reproduces the
    // screen's Z.
    return DistanceForProbability(state.ErrorProbability) == state.StandardDistance ? Field::prob
                                                                                    : Field::Z;
}

}  // namespace

GridPlan PlanGrid(const ScreenSession& base, const SweepText& rows, const SweepText& columns) {
    GridPlan plan;
    // Rows are read before columns. The first axis that fails is returned with no sweeps, and
    // problems that GridProblem finds across the pair are reported against Both.
    for (const auto& [text, axis] : {std::pair{&rows, Axis::Rows}, {&columns, Axis::Columns}}) {
        ParsedSweep parsed = ParseSweep(SweepArgument(*text), base.separator());
        if (!parsed.sweep) return {{}, std::move(parsed.problem), axis};
        plan.sweeps.push_back(std::move(*parsed.sweep));
    }
    if (std::optional<SweepProblem> problem = GridProblem(base, plan.sweeps)) {
        return {{}, std::move(problem), Axis::Both};
    }
    return plan;
}

std::optional<Quantity> CurrentValue(const ScreenSession& session, Variable variable) {
    switch (variable) {
        case Variable::deff:
            return session.design().designEffect;
        case Variable::response_rate:
            return session.design().responseRate;
        case Variable::p:
            return ProportionOfVariance(session.state().PopulationVariance);
        default:
            break;
    }
    const std::optional<Field> field = FieldOf(variable);
    if (!field) return std::nullopt;
    return QuantityOf(session.state(), *field);
}

std::optional<Quantity> Grid::plotted(std::int64_t row, std::int64_t column, bool contacts) const {
    const GridCell& shown = cell(row, column);
    if (!shown.computed()) return std::nullopt;
    return contacts ? shown.contacts : shown.value;
}

// The text entered is the sweep's value as EnterPoint types it.
Refusal Grid::RefusalAt(std::int64_t row, std::int64_t column) const {
    // Requires a refused cell; otherwise value() throws std::bad_optional_access. The text is
    // rebuilt from the sweep's quantity using the base's separator.
    const GridCell::Refused refused = cell(row, column).refused.value();
    const Sweep& sweep = sweeps.at(refused.sweep);
    const Quantity value = sweep.at(refused.sweep == 0 ? row : column);
    return {refused.reason, sweep.variable(), QuantityToText(value, base.separator())};
}

std::optional<Grid> ComputeGrid(const ScreenSession& base, std::vector<Sweep> sweeps,
                                std::stop_token stop) {
    Grid grid{base, std::move(sweeps), {}};
    const std::int64_t size = GridSize(grid.sweeps);
    grid.cells.resize(static_cast<std::size_t>(size));
    // Each thread gets at least 256 cells, there is at most one thread per hardware thread, and
    // one thread when that count is 0. A size of 1000 on four or more cores gives 3 parts: cells
    // [0, 333), [333, 666) and [666, 1000). The lambdas hold grid by reference, and it outlives
    // them because every future is waited on below.
    const std::int64_t threads = std::clamp<std::int64_t>(
        size / kCellsPerThread, 1, std::max(1U, std::thread::hardware_concurrency()));
    std::vector<std::future<bool>> parts;
    for (std::int64_t part = 0; part < threads; ++part) {
        parts.push_back(std::async(std::launch::async, [&, part] {
            return ComputeCells(grid, size * part / threads, size * (part + 1) / threads, stop,
                                grid.cells);
        }));
    }
    bool complete = true;
    for (std::future<bool>& part : parts)
        complete = part.get() && complete;
    if (!complete) return std::nullopt;
    // sweeps[0] and sweeps[1] are indexed directly, so both must exist.
    grid.nearestRow = NearestIndex(grid.sweeps[0], CurrentValue(base, grid.sweeps[0].variable()));
    grid.nearestColumn =
        NearestIndex(grid.sweeps[1], CurrentValue(base, grid.sweeps[1].variable()));
    return grid;
}

std::optional<Exploration> Explore(const ScreenSession& screen, const Design& design,
                                   std::vector<Sweep> sweeps, std::stop_token stop) {
    // Every session here is a copy, so `screen` is left unchanged. simple drops the design and
    // recalculates. base carries the design without recalculating and seeds the grid, and designed
    // is base recalculated.
    ScreenSession simple = screen;
    simple.SetDesign({});
    simple.RecalculateDependent();
    ScreenSession base = screen;
    base.SetDesign(design);
    ScreenSession designed = base;
    designed.RecalculateDependent();
    // A negative variance returns a grid with no sweeps, so rows() and columns() are 0.
    if (designed.outcome() == RecalcOutcome::NegativeVariance) {
        return Exploration{simple, designed, Grid{base, {}, {}}};
    }
    std::optional<Grid> grid = ComputeGrid(base, std::move(sweeps), std::move(stop));
    if (!grid) return std::nullopt;
    return Exploration{simple, designed, std::move(*grid)};
}

std::vector<std::string> CalcArguments(const ScreenSession& session, const Design& design) {
    const ModelState& state = session.state();
    const auto typed = [&](Field field) { return Typed(session, field); };
    const auto text = [&](Quantity value) { return QuantityToText(value, session.separator()); };
    CalcArgumentList arguments;
    arguments.Add(CalcOption::Separator, std::string(1, session.separator()));
    const bool finite = session.population() == Population::Finite;
    if (finite) {
        arguments.Add(CalcOption::Finite).Add(CalcOption::Dependent, "n").Add(typed(Field::N));
    }
    // After --dependent n, the real dependent is added only when it is not n, so n is never named
    // twice.
    if (!(finite && session.dependent() == Dependent::n)) {
        arguments.Add(CalcOption::Dependent, std::string(SymbolOf(FieldOf(session.dependent()))));
    }
    // V as the proportion it came from, so that the sheet and the paragraph name p, as the
    // windows do.
    const std::optional<Quantity> proportion = session.proportion();
    // Only Editable fields are written; the dependent field and any field that cannot be edited
    // are skipped. V is written as p when the session still holds the proportion it came from.
    for (const Field field : {Field::V, DistanceField(state), Field::E, Field::n}) {
        if (session.EditabilityOf(field) != Editability::Editable) continue;
        if (field == Field::V && proportion) {
            arguments.Add(std::string(NameOf(Variable::p)) + "=" + text(*proportion));
        } else {
            arguments.Add(typed(field));
        }
    }
    // The ρ and m pair takes precedence over d, since EnterClusters stores both. d is written only
    // when it differs from no design effect, and r only when it differs from full response.
    if (design.clusters) {
        arguments.Add(CalcOption::Correlation, text(design.clusters->correlation))
            .Add(CalcOption::ClusterSize, text(design.clusters->size));
    } else if (design.designEffect != kNoDesignEffect) {
        arguments.Add(CalcOption::DesignEffect, text(design.designEffect));
    }
    if (design.responseRate != kFullResponse) {
        arguments.Add(CalcOption::ResponseRate, text(design.responseRate));
    }
    return arguments.arguments();
}

std::vector<std::string> GridCalcArguments(const Exploration& exploration) {
    const ScreenSession& designed = exploration.designed;
    std::vector<std::string> arguments = CalcArguments(designed, designed.design());
    for (const Sweep& sweep : exploration.grid.sweeps) {
        arguments.emplace_back(NameOf(CalcOption::Sweep));
        arguments.push_back(SweepArgument({sweep.variable(), sweep.Values(designed.separator())}));
    }
    return arguments;
}

std::vector<std::string> StrataCalcArguments(const ScreenSession& screen,
                                             const StrataRequest& request) {
    CalcArgumentList arguments;
    arguments.Add(CalcOption::Separator, std::string(1, screen.separator()))
        .Add(Typed(screen, DistanceField(screen.state())))
        .Add(CalcOption::Strata, "-")
        .Add(CalcOption::Allocation, std::string(NameOf(request.method)));
    // References to the request's optionals, in a fixed order; only those that hold a value are
    // added.
    const std::pair<CalcOption, const std::optional<std::string>&> values[] = {
        {CalcOption::TotalN, request.totalN},
        {CalcOption::TargetError, request.targetError},
        {CalcOption::Budget, request.budget},
        {CalcOption::FixedCost, request.fixedCost},
    };
    for (const auto& [option, value] : values) {
        if (value) arguments.Add(option, *value);
    }
    return arguments.arguments();
}

}  // namespace vek::planning
