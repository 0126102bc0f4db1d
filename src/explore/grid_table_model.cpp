// SPDX-License-Identifier: GPL-3.0-or-later
#include "explore/grid_table_model.h"

#include <QBrush>
#include <QColor>

#include "explore/spanish.h"
#include "planning/table.h"
#include "platform/shown.h"

using vek::platform::Shown;

namespace {

using vek::planning::GridCell;

// The background of the one cell whose row and column are the grid's nearestRow and nearestColumn.
const QColor kNearest(255, 255, 160);

// NameOf gives a view with a size, so the text is copied by length as Latin-1 and needs no
// terminator.
QString Name(vek::planning::Variable variable) {
    const std::string_view name = vek::planning::NameOf(variable);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

// The reset brackets the swap so attached views drop their cached indices and ask for the counts
// again; contacts chooses which quantity every cell shows until the next call.
void GridTableModel::SetGrid(std::shared_ptr<const vek::planning::Grid> grid, bool contacts) {
    beginResetModel();
    grid_ = std::move(grid);
    contacts_ = contacts;
    endResetModel();
}

// A table has no children, so a valid parent gives 0, and before the first SetGrid the missing
// grid also gives 0, which leaves views empty.
int GridTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !grid_ ? 0 : static_cast<int>(grid_->rows());
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !grid_ ? 0 : static_cast<int>(grid_->columns());
}

QString GridTableModel::Message(const GridCell& cell) {
    if (cell.refused) return QStringLiteral("Rechazado");
    return Shown(vek::FailureText(cell.outcome));
}

// Expects a grid and an index inside it; data and Lines check both first. A computed cell that
// lacks the chosen quantity shows a dash rather than a message.
QString GridTableModel::CellText(int row, int column) const {
    const GridCell& cell = grid_->cell(row, column);
    if (!cell.computed()) return Message(cell);
    const std::optional<vek::Quantity> shown = contacts_ ? cell.contacts : cell.value;
    return shown ? Shown(vek::QuantityToText(*shown, grid_->base.separator()))
                 : QStringLiteral("—");
}

// Nearest is worked out once for every role, since both the background and the accessible
// description depend on it.
QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !grid_) return {};
    const bool nearest = index.row() == grid_->nearestRow && index.column() == grid_->nearestColumn;
    switch (role) {
        case Qt::DisplayRole:
            return CellText(index.row(), index.column());
        case Qt::ToolTipRole:
            // Only refused cells get a tooltip, the full Spanish reason from RefusalAt; other
            // cells that show no number already show their message as text.
            if (grid_->cell(index.row(), index.column()).refused) {
                return vek::explore::Refused(grid_->RefusalAt(index.row(), index.column()),
                                             grid_->base.separator());
            }
            return {};
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            return nearest ? QVariant(QBrush(kNearest)) : QVariant();
        case Qt::AccessibleDescriptionRole:
            return nearest ? QVariant(QStringLiteral("La más cercana a la pantalla principal"))
                           : QVariant();
        default:
            return {};
    }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || !grid_) return {};
    // Row headings come from the first sweep and column headings from the second; section is the
    // point's index within that sweep.
    const vek::planning::Sweep& sweep = grid_->sweeps[orientation == Qt::Vertical ? 0 : 1];
    return vek::explore::ValueLabel(sweep.variable(), sweep.at(section), grid_->base.separator());
}

QList<QStringList> GridTableModel::Lines() const {
    QList<QStringList> lines;
    if (!grid_) return lines;
    QStringList headings = {Name(grid_->sweeps[0].variable()) + QStringLiteral(" \\ ") +
                            Name(grid_->sweeps[1].variable())};
    for (int column = 0; column < columnCount(); ++column)
        headings << headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    lines << headings;
    for (int row = 0; row < rowCount(); ++row) {
        QStringList line = {headerData(row, Qt::Vertical, Qt::DisplayRole).toString()};
        for (int column = 0; column < columnCount(); ++column)
            line << CellText(row, column);
        lines << line;
    }
    return lines;
}

// Every line, the last included, ends with a newline.
QString GridTableModel::TabSeparated() const {
    QString text;
    for (const QStringList& line : Lines())
        text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

QByteArray GridTableModel::Csv() const {
    if (!grid_) return {};
    // The delimiter follows the decimal separator so that a comma inside a number does not split a
    // field; AppendCsvField quotes fields as that delimiter needs.
    const char delimiter = vek::planning::CsvDelimiter(grid_->base.separator());
    std::string csv;
    for (const QStringList& line : Lines()) {
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (i > 0) csv += delimiter;
            vek::planning::AppendCsvField(csv, line[i].toStdString(), delimiter);
        }
        csv += '\n';
    }
    return QByteArray::fromStdString(csv);
}
