// SPDX-License-Identifier: GPL-3.0-or-later
#include "explore/strata_table_model.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

#include "explore/spanish.h"
#include "planning/table.h"
#include "platform/shown.h"
#include "platform/user_text.h"

using vek::platform::Shown;

namespace {

using vek::planning::StrataColumn;
using vek::planning::StrataRefusal;
using vek::planning::StratumText;

// The backgrounds mark a refused cell (red), a response rate below 1 % (yellow) and a result cell.
// The text colour of results turns grey while the design is stale.
const QColor kRefused(255, 190, 190);
const QColor kLowRate(255, 236, 170);
const QColor kResult(232, 240, 250);
const QColor kResultText(0, 40, 110);
const QColor kStale(150, 150, 150);
// The table never holds fewer than this many rows after construction or SetRows, even when they
// are all blank.
constexpr int kFirstRows = 3;
// A share is stored as a fraction; its scaled value times this gives the percentage shown.
constexpr std::int64_t kHundred = 100;

StrataColumn ColumnAt(int column) {
    // Input column indices map by position onto kStrataColumns.
    return vek::planning::kStrataColumns.at(static_cast<std::size_t>(column));
}

QString ResultTitle(int column) {
    switch (column) {
        case StrataTableModel::ResultN:
            return QStringLiteral("n");
        case StrataTableModel::ResultShare:
            return QStringLiteral("%");
        case StrataTableModel::ResultError:
            return QStringLiteral("E");
        default:
            break;
    }
    // Every other column, ResultContacts included, falls through to this title.
    return QStringLiteral("Contactos");
}

QString Title(int column) {
    return column < StrataTableModel::kInputColumns ? vek::explore::ColumnTitle(ColumnAt(column))
                                                    : ResultTitle(column);
}

// A copy's title: the input's and the results' apart, "n fijada" and "n asignada".
QString CopyTitle(int column) {
    switch (column) {
        case StrataTableModel::ResultN:
            return QStringLiteral("n asignada");
        case StrataTableModel::ResultShare:
            return QStringLiteral("% de la muestra");
        case StrataTableModel::ResultError:
            return QStringLiteral("E del estrato");
        default:
            break;
    }
    // The input columns keep their on-screen titles.
    return Title(column);
}

// A row is blank when every input cell is empty. Reindex leaves such rows out of the strata.
bool Blank(const StratumText& row) {
    return std::all_of(vek::planning::kStrataColumns.begin(), vek::planning::kStrataColumns.end(),
                       [&row](StrataColumn column) { return row[column].empty(); });
}

}  // namespace

StrataTableModel::StrataTableModel(char separator, QObject* parent)
    : QAbstractTableModel(parent), separator_(separator), rows_(kFirstRows) {
    // Reindex sizes strata_ to the three first rows, which ResultText indexes by row.
    Reindex();
}

int StrataTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int StrataTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant StrataTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int column = index.column();
    const bool result = column >= kInputColumns;
    // Refusals are keyed by (row, column) as the view sees them.
    const auto refused = refused_.find({index.row(), column});
    // A refusal tells more than the question.
    const std::optional<vek::Quantity> lowRate =
        column == static_cast<int>(StrataColumn::response_rate) && refused == refused_.end()
            ? LowRate(index.row())
            : std::nullopt;
    QString why;
    if (refused != refused_.end()) why = refused->second;
    // lowRate is only looked up when the cell has no refusal, so `why` comes from a single source.
    if (lowRate) why = vek::explore::LowRateQuestion(*lowRate, separator_);
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            if (result) return ResultText(index.row(), column);
            return Shown(rows_[static_cast<std::size_t>(index.row())][ColumnAt(column)]);
        case Qt::ToolTipRole:
            // With nothing to report, a name cell's tooltip shows the name in full.
            if (why.isEmpty() && column == static_cast<int>(StrataColumn::Name))
                why = Shown(rows_[static_cast<std::size_t>(index.row())][StrataColumn::Name]);
            return why.isEmpty() ? QVariant() : QVariant(vek::platform::AsToolTip(why));
        case Qt::AccessibleDescriptionRole:
            return why.isEmpty() ? QVariant() : QVariant(why);
        case Qt::BackgroundRole:
            // A refusal outranks the low-rate question, which outranks the shade of a result cell.
            if (refused != refused_.end()) return QBrush(kRefused);
            if (lowRate) return QBrush(kLowRate);
            return result ? QVariant(QBrush(kResult)) : QVariant();
        case Qt::ForegroundRole:
            if (!result) return {};
            return QBrush(stale_ ? kStale : kResultText);
        case Qt::TextAlignmentRole:
            if (column == static_cast<int>(StrataColumn::Name)) return {};
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
    }
}

bool StrataTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Result columns are read-only. When a `typed_` handler is set, it alone gets the text and the
    // cell is not written here. The edit reports success either way.
    if (!index.isValid() || role != Qt::EditRole || index.column() >= kInputColumns) return false;
    if (typed_) {
        typed_(index.row(), index.column(), value.toString());
    } else {
        SetCell(index.row(), index.column(), value.toString());
    }
    return true;
}

void StrataTableModel::SetCell(int row, int column, const QString& text) {
    rows_[static_cast<std::size_t>(row)][ColumnAt(column)] = text.toStdString();
    // An edit can turn a blank row into a stratum or back, so the row-to-stratum maps are rebuilt.
    // Existing refusals are left as they are.
    Reindex();
    emit dataChanged(index(row, column), index(row, column));
    if (edited_) edited_();
}

void StrataTableModel::SetRows(std::vector<StratumText> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    // Pasted or loaded tables shorter than kFirstRows are padded with blank rows. Refusals are
    // dropped because they point at the old rows.
    rows_.resize(std::max(rows_.size(), static_cast<std::size_t>(kFirstRows)));
    refused_.clear();
    Reindex();
    endResetModel();
}

std::optional<vek::Quantity> StrataTableModel::LowRate(int row) const {
    const std::string& rate = rows_[static_cast<std::size_t>(row)][StrataColumn::response_rate];
    const std::optional<vek::Quantity> read =
        vek::planning::RateFromText(rate, separator_, vek::planning::RateForm::Percent);
    // The cell is read as a percentage. Only a readable rate below one percent is returned, so the
    // window can ask whether "0,65" meant 65.
    if (!read || !vek::planning::IsBelowOnePercent(*read)) return std::nullopt;
    return read;
}

std::vector<std::pair<QString, vek::Quantity>> StrataTableModel::LowRates() const {
    std::vector<std::pair<QString, vek::Quantity>> low;
    // Blank rows are skipped. Each entry pairs the stratum's name as shown with its low rate.
    for (const int row : stratumRows_) {
        if (const auto rate = LowRate(row))
            low.emplace_back(Shown(rows_[static_cast<std::size_t>(row)][StrataColumn::Name]),
                             *rate);
    }
    return low;
}

Qt::ItemFlags StrataTableModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    return index.column() < kInputColumns ? flags | Qt::ItemIsEditable : flags;
}

QVariant StrataTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Rows are numbered from 1 in the vertical header.
    return orientation == Qt::Horizontal ? Title(section) : QVariant(section + 1);
}

void StrataTableModel::Grow(int rows) {
    // Grow never shrinks the table. It does not reindex: its callers do, because strata_ must keep
    // one entry per row for ResultText.
    if (rows <= rowCount()) return;
    beginInsertRows({}, rowCount(), rows - 1);
    rows_.resize(static_cast<std::size_t>(rows));
    endInsertRows();
}

void StrataTableModel::AddRow() {
    Grow(rowCount() + 1);
    Reindex();
}

void StrataTableModel::RemoveRows(int first, int count) {
    // `first` and `count` must lie within the rows; they are not checked against rowCount.
    if (count <= 0) return;
    beginRemoveRows({}, first, first + count - 1);
    rows_.erase(rows_.begin() + first, rows_.begin() + first + count);
    endRemoveRows();
    Reindex();
}

// Worked example: rows filled, blank, filled give strata_ {0, none, 1} and stratumRows_ {0, 2}.
// strata_ maps a row to its stratum, and stratumRows_ maps a stratum back to its row.
void StrataTableModel::Reindex() {
    strata_.assign(rows_.size(), std::nullopt);
    stratumRows_.clear();
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (Blank(rows_[row])) continue;
        strata_[row] = stratumRows_.size();
        stratumRows_.push_back(static_cast<int>(row));
    }
}

std::vector<StratumText> StrataTableModel::Strata() const {
    std::vector<StratumText> strata;
    strata.reserve(stratumRows_.size());
    for (const int row : stratumRows_) {
        StratumText stratum = rows_[static_cast<std::size_t>(row)];
        // The window holds response rates as percentages. Each one is rewritten by PercentRateText
        // before the strata leave the model.
        stratum[StrataColumn::response_rate] =
            vek::planning::PercentRateText(stratum[StrataColumn::response_rate]);
        strata.push_back(std::move(stratum));
    }
    return strata;
}

int StrataTableModel::RowOfStratum(std::size_t stratum) const {
    // Returns -1 for a stratum number past the last non-blank row.
    return stratum < stratumRows_.size() ? stratumRows_[stratum] : -1;
}

QString StrataTableModel::CellText(const StrataRefusal& refusal) const {
    // This is the cell's current text where the refusal names a cell that still exists, else the
    // refusal's own text.
    if (!refusal.stratum || !refusal.column) return Shown(refusal.text);
    const int row = RowOfStratum(*refusal.stratum);
    if (row < 0) return Shown(refusal.text);
    return Shown(rows_[static_cast<std::size_t>(row)][*refusal.column]);
}

void StrataTableModel::SetRefusals(const std::vector<StrataRefusal>& refusals) {
    refused_.clear();
    for (const StrataRefusal& refusal : refusals) {
        // Refusals without a stratum have no cell to mark and are skipped here.
        if (!refusal.stratum) continue;
        const int row = RowOfStratum(*refusal.stratum);
        if (row < 0) continue;
        StrataRefusal shown = refusal;
        shown.text = CellText(refusal).toStdString();
        // A problem of the whole row (no name, neither V nor p) marks its name.
        const int column = static_cast<int>(refusal.column.value_or(StrataColumn::Name));
        // try_emplace keeps the first refusal of a cell; later ones for the same cell are dropped.
        refused_.try_emplace({row, column}, vek::explore::StrataRefused(shown, separator_));
    }
    emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
}

void StrataTableModel::SetDesign(std::shared_ptr<const vek::planning::StratifiedDesign> design,
                                 bool stale) {
    design_ = std::move(design);
    stale_ = stale;
    // Only the result columns depend on the design, so only they are redrawn.
    emit dataChanged(index(0, kInputColumns), index(rowCount() - 1, kColumns - 1));
}

QString StrataTableModel::ResultText(int row, int column) const {
    const std::optional<std::size_t> stratum = strata_[static_cast<std::size_t>(row)];
    // The result cell is empty without a design, on a blank row, or when the design has fewer
    // results than the table has strata.
    if (!design_ || !stratum || *stratum >= design_->results.size()) return {};
    const vek::planning::StratumResult& result = design_->results[*stratum];
    const auto text = [this](vek::Quantity q) { return Shown(vek::QuantityToText(q, separator_)); };
    switch (column) {
        case ResultN:
            return QString::number(result.n);
        case ResultShare:
            // The share is scaled to a percentage in fixed point: 0,25 becomes 25.
            return text(vek::Quantity::FromScaled(result.share.scaled() * kHundred));
        case ResultError:
            return text(result.error);
        default:
            break;
    }
    // The one column left after the switch is the contacts column.
    return text(result.contacts);
}

std::string StrataTableModel::Held(const std::string& cell, StrataColumn column) const {
    if (column != StrataColumn::response_rate) return cell;
    // Response rates are pasted in either form and held as the percentage the window shows; other
    // cells stay as pasted.
    return vek::planning::RateAsPercent(cell, separator_);
}

// A paste with a header replaces the whole table, filling only the pasted columns. A paste without
// a header writes over cells from `row` on, grows the table as needed, and leaves other columns
// alone. The result says whether any pasted n cell is non-empty.
bool StrataTableModel::Place(const vek::planning::StrataPaste& paste, int row) {
    bool sizes = false;
    const auto fill = [&](std::vector<StratumText>& rows, std::size_t first) {
        for (std::size_t r = 0; r < paste.rows.size(); ++r) {
            for (const StrataColumn column : paste.columns) {
                std::string& cell = rows[first + r][column];
                cell = Held(paste.rows[r][column], column);
                sizes = sizes || (column == StrataColumn::n && !cell.empty());
            }
        }
    };
    if (paste.header) {
        std::vector<StratumText> rows(paste.rows.size());
        fill(rows, 0);
        SetRows(std::move(rows));
        return sizes;
    }
    Grow(row + static_cast<int>(paste.rows.size()));
    fill(rows_, static_cast<std::size_t>(row));
    Reindex();
    emit dataChanged(index(row, 0), index(rowCount() - 1, kColumns - 1));
    return sizes;
}

void StrataTableModel::SetTable(const vek::planning::StrataTable& table) {
    Place({.header = true, .columns = table.columns, .rows = table.rows}, 0);
    // The design belonged to the previous table, so results go blank until a new one is set.
    design_.reset();
}

QList<int> StrataTableModel::ShownColumns() const {
    QList<int> columns;
    for (int column = 0; column < kColumns; ++column) {
        // The sizes column is copied only while it is shown.
        if (column != kSizesColumn || sizesShown_) columns << column;
    }
    return columns;
}

// There is a header of copy titles, then one line per non-blank row, then a total line only while
// a design is set. The total's share is always 100, and columns without a total stay empty.
QList<QStringList> StrataTableModel::Lines() const {
    const QList<int> columns = ShownColumns();
    QStringList header;
    for (const int column : columns)
        header << CopyTitle(column);
    QList<QStringList> lines = {header};
    for (const int row : stratumRows_) {
        QStringList line;
        for (const int column : columns)
            line << data(index(row, column), Qt::DisplayRole).toString();
        lines << line;
    }
    if (!design_) return lines;
    const auto text = [this](vek::Quantity q) { return Shown(vek::QuantityToText(q, separator_)); };
    QStringList total;
    for (const int column : columns) {
        switch (column) {
            case static_cast<int>(StrataColumn::Name):
                total << QStringLiteral("Total");
                break;
            case static_cast<int>(StrataColumn::N):
                total << QString::number(design_->size);
                break;
            case ResultN:
                total << QString::number(design_->total);
                break;
            case ResultShare:
                total << QStringLiteral("100");
                break;
            case ResultError:
                total << text(design_->error);
                break;
            case ResultContacts:
                total << text(design_->contacts);
                break;
            default:
                total << QString();
                break;
        }
    }
    lines << total;
    return lines;
}

QString StrataTableModel::TabSeparated() const {
    QString text;
    for (const QStringList& line : Lines())
        text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

QString StrataTableModel::Html() const {
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">");
    const QList<QStringList> lines = Lines();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The first line is the header and uses th cells. Each cell's text is escaped.
        const QString cell = i == 0 ? QStringLiteral("th") : QStringLiteral("td");
        html += QStringLiteral("<tr>");
        for (const QString& text : lines[i])
            html += QStringLiteral("<%1>%2</%1>").arg(cell, text.toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}
