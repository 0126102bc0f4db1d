// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/batch.h"

#include <algorithm>
#include <string_view>

namespace vek::planning {

namespace {

InputRefusal Refused(InputProblem problem, std::int64_t line, std::string text = {}) {
    return {problem, line, std::move(text)};
}

}  // namespace

// One record entered into a session, cell by cell.
class BatchColumns::Applied {
public:
    // Holds references only, so the batch and the record must outlive it, as they do for the local
    // made in Row.
    Applied(const BatchColumns& batch, const BatchRecord& record)
        : batch_(batch), record_(record) {}

    // The record's cell in the column at `position`; empty where there is none.
    std::string_view Cell(std::optional<std::size_t> position) const {
        // The cell is empty both when the header has no such column and when the record is shorter
        // than the header. For example, with four columns and a two-field record, Cell(3) is
        // empty.
        return position && *position < record_.fields.size() ? record_.fields[*position]
                                                             : std::string_view();
    }

    // The first entry refused, or nothing when every cell was entered.
    std::optional<Refusal> Enter(ScreenSession& session) const {
        // The population is chosen before the dependent variable because the session may refuse a
        // dependent variable that needs a finite population. The values come last, after both
        // choices.
        if (auto refusal = ChoosePopulation(session)) return refusal;
        if (auto refusal = ChooseDependent(session)) return refusal;
        // Every column, so that a record shorter than the header still misses half a pair.
        for (std::size_t i = 0; i < batch_.columns_.size(); ++i) {
            if (auto refusal = EnterValue(session, batch_.columns_[i], Cell(i))) return refusal;
        }
        return std::nullopt;
    }

private:
    // A refusal that names no variable, keeping the cell's text for the message.
    static Refusal Refused(Reason reason, std::string_view text) {
        return {reason, std::nullopt, std::string(text)};
    }

    std::optional<Refusal> ChoosePopulation(ScreenSession& session) const {
        const std::string_view text = Cell(batch_.population_);
        if (text.empty()) return std::nullopt;
        // Only the exact lowercase words are accepted; "Finite", for example, is refused.
        if (text != "finite" && text != "infinite") return Refused(Reason::NotAPopulation, text);
        session.ChoosePopulation(text == "finite" ? Population::Finite : Population::Infinite);
        return std::nullopt;
    }

    std::optional<Refusal> ChooseDependent(ScreenSession& session) const {
        const std::string_view text = Cell(batch_.dependent_);
        if (text.empty()) return std::nullopt;
        const std::optional<Dependent> dependent = DependentNamed(text);
        if (!dependent) return Refused(Reason::NotADependent, text);
        // A known name that the session will not take is reported as needing a finite population.
        if (session.ChooseDependentVariable(*dependent)) return std::nullopt;
        return Refused(Reason::DependentNeedsFinite, text);
    }

    // An empty cell is not applied, save a missing half of icc and cluster_size.
    std::optional<Refusal> EnterValue(ScreenSession& session, const Column& column,
                                      std::string_view text) const {
        // Population and dependent columns were applied before this loop. icc is skipped at its
        // own place because it is entered together with cluster_size, at cluster_size's place.
        if (column.kind != Column::Kind::Value || column.variable == Variable::icc) {
            return std::nullopt;
        }
        Entry entry;
        // The pair is looked at even when cluster_size's own cell is empty, so that an icc given
        // alone is still caught.
        if (column.variable == Variable::cluster_size) {
            entry = EnterClusters(session);
        } else if (!text.empty()) {
            entry = planning::Enter(session, column.variable, text);
        }
        // A skipped cell leaves the default Entry, which holds no refusal.
        return std::move(entry.refusal);
    }

    // The pair at cluster_size's place, as the options --icc and --cluster-size give it.
    Entry EnterClusters(ScreenSession& session) const {
        const std::string_view correlation = Cell(batch_.icc_);
        const std::string_view clusterSize = Cell(batch_.clusterSize_);
        // Neither half is given: nothing is entered and nothing is refused.
        if (correlation.empty() && clusterSize.empty()) return {};
        // The refusal names the half that was given, with its text.
        if (correlation.empty()) return Alone(Variable::cluster_size, clusterSize);
        if (clusterSize.empty()) return Alone(Variable::icc, correlation);
        return planning::EnterClusters(session, correlation, clusterSize);
    }

    static Entry Alone(Variable given, std::string_view text) {
        return {EntryResult::Failed, Refusal{Reason::Unpaired, given, std::string(text)}, {}};
    }

    const BatchColumns& batch_;
    const BatchRecord& record_;
};

std::variant<BatchColumns, InputRefusal> BatchColumns::Read(CsvReader& reader) {
    std::vector<std::string> header;
    if (!reader.Next(header)) {
        if (reader.refusal()) return *reader.refusal();
        return Refused(InputProblem::NoHeader, 0);
    }
    BatchColumns batch;
    for (auto name = header.begin(); name != header.end(); ++name) {
        // Only the names before this one are searched, so the refusal reports the second
        // occurrence with its name.
        if (std::find(header.begin(), name, *name) != name) {
            return Refused(InputProblem::ColumnTwice, 1, *name);
        }
        // Each accepted name adds exactly one column, so this position is the name's index in the
        // header and in every record.
        const std::size_t position = batch.columns_.size();
        if (*name == "population") {
            batch.columns_.push_back({Column::Kind::Population});
            batch.population_ = position;
        } else if (*name == "dependent") {
            batch.columns_.push_back({Column::Kind::Dependent});
            batch.dependent_ = position;
        } else if (const auto variable = VariableNamed(*name);
                   variable && *variable != Variable::contacts) {
            batch.columns_.push_back({Column::Kind::Value, *variable});
            if (*variable == Variable::deff) batch.deff_ = position;
            if (*variable == Variable::icc) batch.icc_ = position;
            if (*variable == Variable::cluster_size) batch.clusterSize_ = position;
        } else {
            return Refused(InputProblem::UnknownColumn, 1, *name);
        }
    }
    if (batch.columns_.empty()) return Refused(InputProblem::NoColumns, 1);
    // Only one of icc and cluster_size is in the header; the refusal names the one that is
    // present.
    if (batch.icc_.has_value() != batch.clusterSize_.has_value()) {
        return Refused(InputProblem::ClusterColumnAlone, 1, batch.icc_ ? "icc" : "cluster_size");
    }
    return batch;
}

std::variant<ResultRow, InputRefusal> BatchColumns::Row(const ScreenSession& base,
                                                        const BatchRecord& record) const {
    // Only a longer record refuses the batch. A shorter one is allowed, and its missing cells read
    // as empty.
    if (record.fields.size() > columns_.size()) {
        return Refused(InputProblem::MoreFieldsThanColumns, record.line);
    }
    const Applied applied(*this, record);
    // Both cells must be filled to be refused; a deff and an icc column may coexist when each row
    // fills at most one of them.
    if (!applied.Cell(deff_).empty() && !applied.Cell(icc_).empty()) {
        return Refused(InputProblem::DeffWithIcc, record.line);
    }
    // A copy of the base session, so every row starts from the same state whatever earlier rows
    // entered.
    ScreenSession session = base;
    std::optional<Refusal> refusal = applied.Enter(session);
    // A refused row keeps what was entered before the failure, and nothing is recalculated.
    if (!refusal) session.RecalculateDependent();
    return RowOf(session, record.line - 1, std::move(refusal));
}

}  // namespace vek::planning
