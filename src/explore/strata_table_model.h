// SPDX-License-Identifier: GPL-3.0-or-later
// The strata window's table: the strata as typed, a row each, and each stratum's result beside
// them. Input cells keep their text as typed, the response rate as a percentage; a cell that
// planning refuses is red with the reason as its tooltip, a rate below 1 % yellow with the question
// whether it was meant as a fraction. The results are those of the last valid design, greyed while
// any cell is refused.
#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "planning/input_refusal.h"
#include "planning/strata_file.h"
#include "planning/strata_paste.h"

class StrataTableModel final : public QAbstractTableModel {
public:
    // The input columns in kStrataColumns' order, then the results.
    static constexpr int kInputColumns = static_cast<int>(vek::planning::kStrataColumns.size());
    enum ResultColumn { ResultN = kInputColumns, ResultShare, ResultError, ResultContacts };
    static constexpr int kColumns = ResultContacts + 1;
    static constexpr int kSizesColumn = static_cast<int>(vek::planning::StrataColumn::n);

    explicit StrataTableModel(char separator, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void SetSeparator(char separator) { separator_ = separator; }
    // Called with each text the user types into a cell, which SetCell then enters; and after
    // each cell entered.
    void OnTyped(std::function<void(int row, int column, const QString& text)> typed) {
        typed_ = std::move(typed);
    }
    void OnEdited(std::function<void()> edited) { edited_ = std::move(edited); }
    void SetCell(int row, int column, const QString& text);
    void AddRow();
    void RemoveRows(int first, int count);

    // Every row as the table holds it, blank ones included; SetRows replaces them, keeping a few
    // blank rows in an empty table.
    std::vector<vek::planning::StratumText> Rows() const { return rows_; }
    void SetRows(std::vector<vek::planning::StratumText> rows);

    // The strata as planning reads them: the rows that hold any text, in order, the response
    // rate as a strata file holds a percentage; and the table row of each.
    std::vector<vek::planning::StratumText> Strata() const;
    int RowOfStratum(std::size_t stratum) const;

    // The name and the rate of each stratum whose response rate, a percentage, is below 1 %.
    std::vector<std::pair<QString, vek::Quantity>> LowRates() const;

    // The refused cells (planning's stratum indices) and the design to show; a stale design is
    // the last valid one, greyed.
    void SetRefusals(const std::vector<vek::planning::StrataRefusal>& refusals);
    void SetDesign(std::shared_ptr<const vek::planning::StratifiedDesign> design, bool stale);
    // The text a refused cell holds in the table, for the refusal's wording.
    QString CellText(const vek::planning::StrataRefusal& refusal) const;

    // A paste's rows from `row` on, or in place of every row where it has a header, adding rows
    // as needed; whether it filled the column n, which gives the strata their sizes.
    bool Place(const vek::planning::StrataPaste& paste, int row);
    // The rows of a strata file, replacing every row.
    void SetTable(const vek::planning::StrataTable& table);

    // Whether the column n shows, with the method "Fijada".
    void ShowSizes(bool shown) { sizesShown_ = shown; }
    // The table as shown, blank rows left out, then the total's row; its header names the results
    // apart from the input ("n asignada", not "n"), so that a paste of it reads back.
    QList<QStringList> Lines() const;
    QString TabSeparated() const;
    QString Html() const;

private:
    // Each row's stratum, counting the rows that hold any text; none for a blank row.
    void Reindex();
    QString ResultText(int row, int column) const;
    QList<int> ShownColumns() const;
    std::optional<vek::Quantity> LowRate(int row) const;
    // A strata file's cell as the table holds it: a rate as a percentage.
    std::string Held(const std::string& cell, vek::planning::StrataColumn column) const;
    void Grow(int rows);

    char separator_;
    std::function<void(int, int, const QString&)> typed_;
    std::function<void()> edited_;
    std::vector<vek::planning::StratumText> rows_;
    std::vector<std::optional<std::size_t>> strata_;
    std::vector<int> stratumRows_;
    std::map<std::pair<int, int>, QString> refused_;  // the reason of each red cell
    std::shared_ptr<const vek::planning::StratifiedDesign> design_;
    bool stale_ = false;
    bool sizesShown_ = false;
};
