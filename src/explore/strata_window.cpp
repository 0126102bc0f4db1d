// SPDX-License-Identifier: GPL-3.0-or-later
#include "explore/strata_window.h"

#include <QChart>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QUndoCommand>
#include <algorithm>
#include <exception>
#include <functional>

#include "explore/design_report.h"
#include "explore/spanish.h"
#include "explore/strata_chart.h"
#include "files/save_file.h"
#include "planning/calc_options.h"
#include "planning/exploring.h"
#include "planning/paragraph.h"
#include "planning/strata_paste.h"
#include "planning/table.h"
#include "planning/technical_sheet.h"
#include "platform/dialogs.h"
#include "platform/shown.h"
#include "platform/user_text.h"
#include "ui_strata_window.h"

using vek::platform::Shown;

using vek::planning::AllocationMethod;
using vek::planning::DesignValue;
using vek::planning::StrataRefusal;
using vek::planning::StratumText;

namespace {

// Listed in the order the method choice shows them; each item carries its enum value as an int,
// which Method() casts back and ChooseMethod looks up with findData.
constexpr AllocationMethod kMethods[] = {AllocationMethod::Proportional, AllocationMethod::Equal,
                                         AllocationMethod::Neyman, AllocationMethod::Optimal,
                                         AllocationMethod::Given};
// The values the total field can fix. The text typed for each is kept in totals_ under its value,
// so switching the choice brings back what was typed for that value.
constexpr DesignValue kTotals[] = {DesignValue::TotalN, DesignValue::TargetError,
                                   DesignValue::Budget};
// Set as the palette's Base colour of a refused field by MarkRefused.
const QColor kRefusedField(255, 190, 190);
// Pixels added to the font's height to give each table row its height.
constexpr int kRowPadding = 6;
// The chart's opacity while the design shown is the last valid one, because an input is refused.
constexpr qreal kStaleOpacity = 0.4;
// QUndoStack drops the oldest steps beyond this count.
constexpr int kUndoSteps = 100;
// Caps a header section at this many average character widths, so a long stratum name is elided in
// the header.
constexpr int kWidestNameCharacters = 32;

// A quantity written with the session's decimal separator, passed through Shown for display.
QString Text(vek::Quantity value, char separator) {
    return Shown(vek::QuantityToText(value, separator));
}

// Pairs of description and pattern, separated by "|", for the platform's file dialogs.
const char* const kCsvFilter = "Archivos CSV (*.csv)|*.csv|Todos los archivos|*.*";

// Title, suggested file name, filter and default extension, in the order FileDialogRequest takes
// them.
vek::platform::FileDialogRequest CsvRequest(const char* title, const char* name) {
    return {QString::fromUtf8(title), QString::fromUtf8(name), QString::fromUtf8(kCsvFilter),
            QStringLiteral("csv")};
}

// A cell's text is committed as it is typed, so the results follow every keystroke.
class LiveDelegate final : public QStyledItemDelegate {
public:
    // edits_ refers to the window's counter. Each editor that opens increments it, so the
    // CellTyped commands from one editor share a number and merge, and those from the next editor
    // do not.
    LiveDelegate(QObject* parent, int& edits) : QStyledItemDelegate(parent), edits_(edits) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // Allowed in a const method because only the referenced counter changes, not the delegate.
        ++edits_;
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Only line edits commit live. textEdited fires on the user's typing but not on setText,
        // so each keystroke goes to setData and through OnTyped onto the undo stack, while a value
        // the code sets does not.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            connect(line, &QLineEdit::textEdited, line,
                    [self = self_, line] { emit self->commitData(line); });
        }
        return editor;
    }

private:
    // this is const inside createEditor, and emitting commitData needs a non-const pointer; self_
    // holds one for the lambda to capture.
    LiveDelegate* const self_ = this;
    int& edits_;
};

// One cell's text; what one editor types is one step.
class CellTyped final : public QUndoCommand {
public:
    // before_ is read from the model before QUndoStack::push calls redo, so it is the cell's text
    // as it stood before this keystroke.
    CellTyped(StrataTableModel& model, int row, int column, int edit, QString text)
        : model_(model),
          row_(row),
          column_(column),
          edit_(edit),
          before_(model.index(row, column).data(Qt::EditRole).toString()),
          after_(std::move(text)) {}

    void redo() override { model_.SetCell(row_, column_, after_); }
    void undo() override { model_.SetCell(row_, column_, before_); }
    // QUndoStack calls mergeWith only for a command with the same id. CellTyped is the only
    // command with id 1, which is what the static_cast below relies on.
    int id() const override { return 1; }
    // Folds a later keystroke from the same editor in the same cell into this step: the first
    // before_ stays and the latest after_ replaces it. For example, typing "3" after "12" and then
    // deleting it brings after_ back to "12", equal to before_. The step becomes obsolete, and the
    // stack drops it.
    bool mergeWith(const QUndoCommand* other) override {
        const auto& typed = static_cast<const CellTyped&>(*other);
        if (typed.row_ != row_ || typed.column_ != column_ || typed.edit_ != edit_) return false;
        after_ = typed.after_;
        setObsolete(after_ == before_);
        return true;
    }

private:
    StrataTableModel& model_;
    int row_;
    int column_;
    int edit_;
    QString before_;
    QString after_;
};

// The rows and the method before and after a change of many cells at once.
struct TableState {
    // The rows as Rows() gives them, blank rows included, so a restore brings back the table's
    // exact layout.
    std::vector<StratumText> rows;
    AllocationMethod method;
    // Lets Changing compare the two states and push no step when a change left both the rows and
    // the method as they were.
    friend bool operator==(const TableState&, const TableState&) = default;
};

class TableChanged final : public QUndoCommand {
public:
    using Restore = std::function<void(const TableState&)>;
    TableChanged(TableState before, TableState after, Restore restore)
        : before_(std::move(before)), after_(std::move(after)), restore_(std::move(restore)) {}

    // Pushed once done: the first redo has nothing to do.
    void redo() override {
        if (pushed_) restore_(after_);
        pushed_ = true;
    }
    // Puts back the rows and the method from before the change; restore_ also recomputes the
    // design.
    void undo() override { restore_(before_); }

private:
    TableState before_;
    TableState after_;
    Restore restore_;
    bool pushed_ = false;
};

// Red with the reason as its tooltip, or as it was laid out.
void MarkRefused(QLineEdit* edit, const QString& why) {
    // A default palette, so that a field with no reason loses its red.
    QPalette palette;
    if (!why.isEmpty()) palette.setColor(QPalette::Base, kRefusedField);
    edit->setPalette(palette);
    // With no reason, the tooltip goes back to the field's accessible description, its text as
    // laid out in the form.
    edit->setToolTip(why.isEmpty() ? edit->accessibleDescription() : vek::platform::AsToolTip(why));
}

}  // namespace

// model_ takes its separator through context_, so context_ must be declared before model_ for its
// session to be set by then.
StrataWindow::StrataWindow(ExploreContext context, QWidget* parent)
    : ExploreView(parent),
      ui(std::make_unique<Ui::StrataWindow>()),
      context_(std::move(context)),
      model_(context_.session->separator()) {
    ui->setupUi(this);
    // Makes it a window of its own even though it has a parent.
    setWindowFlag(Qt::Window);
    for (const AllocationMethod method : kMethods)
        ui->methodChoice->addItem(vek::explore::MethodTitle(method), static_cast<int>(method));
    for (const DesignValue value : kTotals)
        ui->totalChoice->addItem(vek::explore::ValueTitle(value), static_cast<int>(value));
    // Seeds the total for n and for the error from the main screen. Budget gets no seed here, so
    // its field starts as whatever totals_ holds for it.
    const vek::ScreenSession& main = *context_.session;
    totals_[DesignValue::TotalN] = Text(main.state().SampleSize, main.separator());
    totals_[DesignValue::TargetError] = Text(main.state().PrecisionError, main.separator());
    ui->totalEdit->setText(totals_[DesignValue::TotalN]);
    ui->fixedCostEdit->setText(QStringLiteral("0"));
    // QChartView::setChart below takes ownership of the chart.
    chart_ = new QChart;
    chart_->setMargins({});
    chart_->legend()->setAlignment(Qt::AlignBottom);
    ui->chartView->setChart(chart_);
    ui->chartView->setRenderHint(QPainter::Antialiasing);
    ui->table->setModel(&model_);
    // The delegate is parented to the table, which ends its life, and counts editors in edits_.
    ui->table->setItemDelegate(new LiveDelegate(ui->table, edits_));
    undo_.setUndoLimit(kUndoSteps);
    // The stack's own actions, which enable themselves as the stack changes. They are added to the
    // window so their shortcuts work wherever the focus is inside it.
    QAction* undo = undo_.createUndoAction(this, QStringLiteral("Deshacer"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = undo_.createRedoAction(this, QStringLiteral("Rehacer"));
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    addActions({undo, redo});
    // Rows are sized from the font, with kRowPadding pixels added.
    ui->table->verticalHeader()->setDefaultSectionSize(ui->table->fontMetrics().height() +
                                                       kRowPadding);
    ui->table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A long name is elided, whole in its tooltip, rather than push the results out of sight.
    ui->table->horizontalHeader()->setMaximumSectionSize(
        ui->table->fontMetrics().averageCharWidth() * kWidestNameCharacters);
    // eventFilter takes the paste shortcut from the table before the view's own handling.
    ui->table->installEventFilter(this);
    // Handlers come first. ShowChoices then sets the fields and column n for the first method
    // listed, and Refresh computes the first design.
    ConnectHandlers();
    ShowChoices();
    Refresh();
    // Ready for a paste into its first cell.
    ui->table->setCurrentIndex(model_.index(0, 0));
    ui->table->setFocus();
}

StrataWindow::~StrataWindow() = default;

// Shows any std::exception a handler throws as an error message, so it never leaves a Qt slot.
template <class Handler>
void StrataWindow::Guarded(Handler handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        context_.dialogs->message(this, vek::platform::MessageIcon::Error, QStringLiteral("VEK"),
                                  QString::fromUtf8(error.what()));
    }
}

void StrataWindow::ConnectHandlers() {
    // Pushing the command runs its redo, which enters the text through SetCell; OnEdited then
    // recomputes.
    model_.OnTyped([this](int row, int column, const QString& text) {
        // An editor closed untouched commits its text again: no step to undo.
        if (text != model_.index(row, column).data(Qt::EditRole).toString())
            undo_.push(new CellTyped(model_, row, column, edits_, text));
    });
    // Every cell entered recomputes the design, and with it the results and the red cells.
    model_.OnEdited([this] { Guarded([this] { Compute(); }); });
    // Shared by both choices: fields and column n follow the method before the design is computed.
    const auto chosen = [this] {
        Guarded([this] {
            ShowChoices();
            Compute();
        });
    };
    connect(ui->methodChoice, &QComboBox::activated, this, chosen);
    // The edit gets back the text typed earlier for the newly chosen value before the recompute,
    // so Request reads the text that belongs to it.
    connect(ui->totalChoice, &QComboBox::activated, this, [this, chosen] {
        ui->totalEdit->setText(totals_[TotalChosen()]);
        chosen();
    });
    // Stored under the value chosen now, so switching away and back keeps it.
    connect(ui->totalEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        totals_[TotalChosen()] = text;
        Guarded([this] { Compute(); });
    });
    connect(ui->fixedCostEdit, &QLineEdit::textEdited, this,
            [this] { Guarded([this] { Compute(); }); });
    // Each button's handler runs under Guarded, so a failing action ends in a message.
    const std::pair<QPushButton*, void (StrataWindow::*)()> actions[] = {
        {ui->openStrata, &StrataWindow::OpenStrata},
        {ui->saveStrata, &StrataWindow::SaveStrata},
        {ui->addRow, &StrataWindow::AddRow},
        {ui->removeRow, &StrataWindow::RemoveRows},
        {ui->clearTable, &StrataWindow::ClearTable},
        {ui->copySheet, &StrataWindow::CopySheet},
        {ui->exportResults, &StrataWindow::ExportResults},
        {ui->copyTable, &StrataWindow::CopyTable},
        {ui->copyCommand, &StrataWindow::CopyCommand},
        {ui->pdfReport, &StrataWindow::SaveReport},
    };
    for (const auto& [button, action] : actions) {
        connect(button, &QPushButton::clicked, this,
                [this, action = action] { Guarded([this, action] { (this->*action)(); }); });
    }
}

// Returning true keeps the table from handling the paste itself; every other event goes to the
// base class.
bool StrataWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->table && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        Guarded([this] { Paste(); });
        return true;
    }
    return ExploreView::eventFilter(watched, event);
}

// ---- The choices --------------------------------------------------------------------------

AllocationMethod StrataWindow::Method() const {
    // The data holds the enum as the int stored in the constructor.
    return static_cast<AllocationMethod>(ui->methodChoice->currentData().toInt());
}

void StrataWindow::ChooseMethod(AllocationMethod method) {
    // Only updates the choice and its fields; callers recompute.
    ui->methodChoice->setCurrentIndex(ui->methodChoice->findData(static_cast<int>(method)));
    ShowChoices();
}

DesignValue StrataWindow::TotalChosen() const {
    return static_cast<DesignValue>(ui->totalChoice->currentData().toInt());
}

// None with "Fijada", which takes each stratum's n from the table.
std::optional<DesignValue> StrataWindow::FixedBy() const {
    // Returns nothing with "Fijada", which takes each stratum's n from the table.
    if (Method() == AllocationMethod::Given) return std::nullopt;
    return TotalChosen();
}

// Sets exactly one of totalN, targetError or budget, following FixedBy. With "Fijada", value_or
// falls to FixedCost, which sets none of them.
vek::planning::StrataRequest StrataWindow::Request() const {
    vek::planning::StrataRequest request{.method = Method()};
    const std::string value = ui->totalEdit->text().trimmed().toStdString();
    switch (FixedBy().value_or(DesignValue::FixedCost)) {
        case DesignValue::TotalN:
            request.totalN = value;
            break;
        case DesignValue::TargetError:
            request.targetError = value;
            break;
        case DesignValue::Budget:
            request.budget = value;
            request.fixedCost = ui->fixedCostEdit->text().trimmed().toStdString();
            // An empty fixed cost is sent as absent rather than as an empty text.
            if (request.fixedCost->empty()) request.fixedCost.reset();
            break;
        case DesignValue::FixedCost:
            break;
    }
    return request;
}

// With "Fijada", the total and its choice are disabled and column n is shown, both in the view and
// in the model's copied lines. The fixed cost can be edited only while the budget fixes the
// design.
void StrataWindow::ShowChoices() {
    const bool given = Method() == AllocationMethod::Given;
    ui->totalChoice->setEnabled(!given);
    ui->totalEdit->setEnabled(!given);
    ui->fixedCostEdit->setEnabled(FixedBy() == DesignValue::Budget);
    ui->table->setColumnHidden(StrataTableModel::kSizesColumn, !given);
    model_.ShowSizes(given);
}

// ---- Planning ----------------------------------------------------------------------------

void StrataWindow::Refresh() {
    // Takes the separator and the distance anew from the main screen, then recomputes.
    const vek::ScreenSession& main = *context_.session;
    model_.SetSeparator(main.separator());
    ui->distanceLabel->setText(vek::explore::DistanceAndConfidence(main) +
                               QStringLiteral(", de la pantalla principal"));
    Compute();
}

// Per-cell refusals come from RefusedCells, and the design comes from StrataOf and then
// PlanStrata. Only a success replaces shown_. Any refusal leaves the previous design in shown_ and
// marks it stale, so it is drawn greyed.
void StrataWindow::Compute() {
    const vek::ScreenSession& main = *context_.session;
    const char separator = main.separator();
    const AllocationMethod method = Method();
    const std::vector<vek::planning::StratumText> rows = model_.Strata();
    std::vector<StrataRefusal> cells = vek::planning::RefusedCells(rows, separator, method);
    auto strata = vek::planning::StrataOf(vek::planning::FilledColumns(rows, method), rows,
                                          separator, method);
    std::optional<StrataRefusal> refusal;
    if (strata) {
        auto design = vek::planning::PlanStrata(std::move(*strata), Request(), main);
        if (design) {
            shown_ = std::make_shared<const vek::planning::StratifiedDesign>(std::move(*design));
        } else {
            refusal = design.refusal();
        }
    } else {
        refusal = strata.refusal();
    }
    // A refusal tied to a stratum colours its cell red. One tied to a value goes only to the
    // fields, through ShowRefusal.
    if (refusal && refusal->stratum) cells.push_back(*refusal);
    model_.SetRefusals(cells);
    stale_ = refusal.has_value();
    ShowRefusal(refusal);
    ShowDesign();
}

// A refusal of the fixed cost marks fixedCostEdit, and a refusal of any other value marks
// totalEdit. With no refusal, both fields go back to their own look.
void StrataWindow::ShowRefusal(const std::optional<StrataRefusal>& refusal) {
    const char separator = context_.session->separator();
    // The total's field or the fixed cost's, where the refusal is of its value.
    const auto why = [&](bool fixedCost) {
        const bool its =
            refusal && refusal->value && (refusal->value == DesignValue::FixedCost) == fixedCost;
        return its ? vek::explore::StrataRefused(*refusal, separator) : QString();
    };
    MarkRefused(ui->totalEdit, why(false));
    MarkRefused(ui->fixedCostEdit, why(true));
    if (!refusal) return;
    // A copy whose text is the cell as typed in the table, a rate as a percentage, so the wording
    // quotes what the user sees.
    StrataRefusal told = *refusal;
    told.text = model_.CellText(*refusal).toStdString();
    ui->sumLabel->setText(vek::explore::StrataToMend(told, separator));
}

// Outputs are enabled only for a fresh design. SumText dereferences shown_, and it is reached only
// when stale_ is false, which Compute sets only after a design succeeded. While stale, sumLabel
// keeps ShowRefusal's text.
void StrataWindow::ShowDesign() {
    model_.SetDesign(shown_, stale_);
    chart_->setOpacity(stale_ ? kStaleOpacity : 1.0);
    ui->sheet->setEnabled(!stale_);
    for (QPushButton* output :
         {ui->exportResults, ui->copyTable, ui->copyCommand, ui->pdfReport, ui->copySheet}) {
        output->setEnabled(shown_ && !stale_);
    }
    if (!stale_) ui->sumLabel->setText(SumText() + LowRatesText());
    // No design yet, as when the first table is refused, leaves the sheet and the chart empty.
    if (!shown_) return;
    const vek::ScreenSession& main = *context_.session;
    ui->sheet->setPlainText(Shown(vek::planning::StratifiedSheet(*shown_, main)).trimmed());
    ui->chartView->setAccessibleDescription(
        vek::explore::ShowStrata(*chart_, *shown_, main.separator()));
    ui->chartView->setMinimumHeight(
        vek::explore::LeastStrataChartHeight(*shown_, ui->chartView->fontMetrics()));
    ui->chartNote->setText(vek::explore::DrawnStrataNote(*shown_));
    // The note takes space only when it has text.
    ui->chartNote->setVisible(!ui->chartNote->text().isEmpty());
}

// For example, "Total: n = 400 · E = … · … contactos · coste …". The remaining-budget part is
// added only when the design has an unspent amount.
QString StrataWindow::SumText() const {
    const char separator = context_.session->separator();
    const vek::planning::StratifiedDesign& design = *shown_;
    QString text = QStringLiteral("Total: n = %1 · E = %2 · %3 contactos · coste %4")
                       .arg(QString::number(design.total), Text(design.error, separator),
                            Text(design.contacts, separator), Text(design.cost, separator));
    if (design.unspent) {
        text += QStringLiteral(" · quedan %1 del presupuesto de %2")
                    .arg(Text(*design.unspent, separator), Text(*design.budget, separator));
    }
    return text;
}

// The first stratum whose rate is below 1 %, as a line of its own.
QString StrataWindow::LowRatesText() const {
    // Only the first low rate is named, and the rest are counted. With three low rates, the line
    // ends " (y 2 estratos más)". The leading newline puts it on its own line under the total.
    const auto low = model_.LowRates();
    if (low.empty()) return {};
    const auto& [name, rate] = low.front();
    QString text =
        QStringLiteral("\nTasa de respuesta de «%1»: %2")
            .arg(name, vek::explore::LowRateQuestion(rate, context_.session->separator()));
    if (low.size() > 1) text += QStringLiteral(" (y %1 estratos más)").arg(low.size() - 1);
    return text;
}

// ---- Actions ------------------------------------------------------------------------------

template <class Change>
void StrataWindow::Changing(Change change) {
    // Snapshots before and after the change make it one undo step covering both rows and method.
    // No step is pushed if nothing changed, but the design is always recomputed.
    TableState before{model_.Rows(), Method()};
    change();
    TableState after{model_.Rows(), Method()};
    if (after != before) {
        undo_.push(
            new TableChanged(std::move(before), std::move(after), [this](const TableState& state) {
                Guarded([&] { Restore(state.rows, state.method); });
            }));
    }
    Compute();
}

// SetRows comes before ChooseMethod, and ChooseMethod does not compute, so Compute runs once on
// the restored pair.
void StrataWindow::Restore(std::vector<StratumText> rows, AllocationMethod method) {
    model_.SetRows(std::move(rows));
    ChooseMethod(method);
    Compute();
}

// Column n filled switches to "Fijada". Without it, only "Fijada" falls back to proportional; any
// other method stays.
void StrataWindow::FollowSizes(bool sizes) {
    if (sizes) {
        ChooseMethod(AllocationMethod::Given);
    } else if (Method() == AllocationMethod::Given) {
        ChooseMethod(AllocationMethod::Proportional);
    }
}

// The paste starts at the current cell's column when that is an input column; for a result column
// or no current cell, it starts at the first column. A refused read shows a warning and changes
// nothing.
void StrataWindow::Paste() {
    const QModelIndex at = ui->table->currentIndex();
    const int column =
        at.isValid() && at.column() < StrataTableModel::kInputColumns ? at.column() : 0;
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    auto read = vek::planning::ReadStrataPaste(text, context_.session->separator(),
                                               vek::planning::kStrataColumns.at(column));
    QString refused;
    if (const auto* refusal = std::get_if<vek::planning::InputRefusal>(&read))
        refused = vek::explore::InputRefused(*refusal);
    if (const auto* unknown = std::get_if<vek::planning::UnknownColumns>(&read))
        refused = vek::explore::UnknownColumnsRefused(*unknown);
    if (!refused.isEmpty()) {
        context_.dialogs->message(this, vek::platform::MessageIcon::Warning, QStringLiteral("VEK"),
                                  QStringLiteral("No he podido pegar: ") + refused);
        return;
    }
    const auto& paste = std::get<vek::planning::StrataPaste>(read);
    Changing([&] {
        const bool sizes = model_.Place(paste, at.isValid() ? at.row() : 0);
        // Without a header the other columns stay, the column n among them.
        if (sizes || paste.header) FollowSizes(sizes);
    });
}

// Focus moves to the first cell of the new last row.
void StrataWindow::AddRow() {
    Changing([this] { model_.AddRow(); });
    ui->table->setCurrentIndex(model_.index(model_.rowCount() - 1, 0));
    ui->table->setFocus();
}

void StrataWindow::ClearTable() {
    // The model keeps a few blank rows in an empty table.
    Changing([this] { model_.SetRows({}); });
}

// Rows come from every selected cell, or from the current cell if none is selected. They are
// sorted in descending order and deduplicated, so each removal leaves the lower rows in place. For
// example, selections in rows 5, 2 and 5 remove row 5 first, then row 2.
void StrataWindow::RemoveRows() {
    QList<int> rows;
    for (const QModelIndex& index : ui->table->selectionModel()->selectedIndexes())
        rows << index.row();
    if (rows.isEmpty() && ui->table->currentIndex().isValid())
        rows << ui->table->currentIndex().row();
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    Changing([&] {
        for (const int row : rows)
            model_.RemoveRows(row, 1);
    });
}

void StrataWindow::OpenStrata() {
    const auto path =
        context_.dialogs->openFileName(this, CsvRequest("VEK: Abrir estratos", "estratos.csv"));
    if (!path) return;
    const std::optional<QByteArray> bytes = vek::ReadBytes(*path);
    if (!bytes) {
        context_.dialogs->message(
            this, vek::platform::MessageIcon::Error, QStringLiteral("Error"),
            QStringLiteral("No he podido leer «") + *path + QStringLiteral("» "));
        return;
    }
    const char separator = context_.session->separator();
    vek::planning::CsvReader reader(std::string_view(bytes->constData(), bytes->size()),
                                    vek::planning::CsvDelimiter(separator));
    const auto read = vek::planning::ReadStrataTable(reader);
    if (const auto* refusal = std::get_if<vek::planning::InputRefusal>(&read)) {
        context_.dialogs->message(this, vek::platform::MessageIcon::Error, QStringLiteral("Error"),
                                  QStringLiteral("No he podido leer «") + *path +
                                      QStringLiteral("»: ") + vek::explore::InputRefused(*refusal));
        return;
    }
    const auto& table = std::get<vek::planning::StrataTable>(read);
    // With shown_ cleared, a refused new table shows no design from the old one.
    shown_.reset();
    Changing([&] {
        model_.SetTable(table);
        // The method follows whether the file has a column n.
        FollowSizes(std::find(table.columns.begin(), table.columns.end(),
                              vek::planning::StrataColumn::n) != table.columns.end());
    });
}

// The strata that hold text, with the columns FilledColumns picks for the method, in the session's
// separator.
QByteArray StrataWindow::StrataFile() const {
    const std::vector<vek::planning::StratumText> rows = model_.Strata();
    return QByteArray::fromStdString(vek::planning::StrataFileText(
        vek::planning::FilledColumns(rows, Method()), rows, context_.session->separator()));
}

// The vek-calc line for the current request, with the strata file as its here-document.
QString StrataWindow::Command() const {
    const std::string command = vek::planning::CalcCommandLine(
        vek::planning::StrataCalcArguments(*context_.session, Request()));
    return Shown(vek::planning::WithHereDocument(command, StrataFile().toStdString()));
}

// Empty without a design. Each title goes through AppendCsvField with the separator's CSV
// delimiter, and the rows follow.
QByteArray StrataWindow::ResultsCsv() const {
    if (!shown_) return {};
    const char separator = context_.session->separator();
    const char delimiter = vek::planning::CsvDelimiter(separator);
    std::string csv(vek::planning::kUtf8ByteOrderMark);
    const QStringList titles = vek::explore::StrataCsvTitles();
    for (qsizetype c = 0; c < titles.size(); ++c) {
        if (c > 0) csv += delimiter;
        vek::planning::AppendCsvField(csv, titles[c].toStdString(), delimiter);
    }
    csv += '\n';
    csv += vek::planning::StrataCsvRows(*shown_, separator);
    return QByteArray::fromStdString(csv);
}

// Any result other than Saved is reported as a failed write.
void StrataWindow::Save(const QString& path, const QByteArray& bytes) {
    if (vek::SaveBytes(path, bytes) != vek::SaveResult::Saved) {
        context_.dialogs->message(
            this, vek::platform::MessageIcon::Error, QStringLiteral("Error"),
            QStringLiteral("No he podido escribir «") + path + QStringLiteral("» "));
    }
}

void StrataWindow::SaveStrata() {
    if (const auto path = context_.dialogs->saveFileName(
            this, CsvRequest("VEK: Guardar estratos", "estratos.csv"))) {
        // The mark tells a spreadsheet the names are UTF-8; vek-calc skips it.
        Save(*path, QByteArray::fromStdString(std::string(vek::planning::kUtf8ByteOrderMark)) +
                        StrataFile());
    }
}

void StrataWindow::ExportResults() {
    if (const auto path = context_.dialogs->saveFileName(
            this, CsvRequest("VEK: Exportar resultados", "resultados.csv"))) {
        Save(*path, ResultsCsv());
    }
}

void StrataWindow::CopyTable() {
    // QClipboard takes ownership of the mime data. It carries both plain text and HTML.
    auto* data = new QMimeData;
    data->setText(model_.TabSeparated());
    data->setHtml(model_.Html());
    QGuiApplication::clipboard()->setMimeData(data);
}

void StrataWindow::CopyCommand() {
    QGuiApplication::clipboard()->setText(Command());
}

void StrataWindow::CopySheet() {
    // The sheet is shown trimmed, so the copy ends with the newline added here.
    QGuiApplication::clipboard()->setText(ui->sheet->toPlainText() + QLatin1Char('\n'));
}

void StrataWindow::SaveReport() {
    const auto path = context_.dialogs->saveFileName(
        this, {QStringLiteral("VEK: Informe del diseño"),
               QString::fromUtf8(vek::explore::kReportFileName),
               QStringLiteral("Documentos PDF (*.pdf)|*.pdf"), QStringLiteral("pdf")});
    // The dialog comes first; with no path or no design, nothing is written.
    if (!path || !shown_) return;
    const vek::ScreenSession& main = *context_.session;
    const std::shared_ptr<const vek::planning::StratifiedDesign> design = shown_;
    vek::explore::DesignReport report;
    report.title = QStringLiteral("Diseño estratificado de la muestra");
    report.sheet = Shown(vek::planning::StratifiedSheet(*design, main));
    report.paragraph = Shown(vek::planning::StratifiedParagraph(*design, main));
    report.tableTitle = QStringLiteral("Estratos");
    report.table = model_.Lines();
    // The lambda holds the design's shared_ptr and its own copy of the session, so the chart is
    // drawn from the design as it was when the report began.
    report.chart = [design, main](QChart& chart) {
        vek::explore::ShowStrata(chart, *design, main.separator());
        chart.setTitle(vek::explore::StrataChartTitle(*design, main));
    };
    report.command = Command();
    Save(*path, vek::explore::DesignPdf(report, QDate::currentDate()));
}
