// SPDX-License-Identifier: GPL-3.0-or-later
#include "explore/explore_window.h"

#include <QChart>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include "cli/english.h"
#include "explore/design_report.h"
#include "explore/grid_chart.h"
#include "explore/spanish.h"
#include "files/save_file.h"
#include "help/concept_window.h"
#include "planning/calc_options.h"
#include "planning/paragraph.h"
#include "planning/table.h"
#include "planning/technical_sheet.h"
#include "platform/dialogs.h"
#include "platform/shown.h"
#include "platform/windows.h"
#include "ui_explore_window.h"

using vek::platform::Shown;

using vek::Quantity;
using vek::planning::Variable;

namespace {

// The variables the axis boxes can offer, in the order shown. OfferAxes keeps only those the main
// screen lets be entered now.
constexpr Variable kChoices[] = {Variable::V, Variable::Z,    Variable::prob,
                                 Variable::E, Variable::n,    Variable::N,
                                 Variable::p, Variable::deff, Variable::response_rate};
// After this long a computation shows that it is under way.
constexpr int kBusyAfterMilliseconds = 100;
// The chart for a document, in pixels.
constexpr QSize kDocumentSize(1600, 1000);
// Room around a cell's text: the view's margins and the grid line.
constexpr int kCellPadding = 14;
constexpr int kRowPadding = 6;

// Surrounding spaces are dropped, so " 0,5 " reads as "0,5" and a blank box gives an empty string.
std::string Typed(const QLineEdit* edit) {
    return edit->text().trimmed().toStdString();
}

// The filter string pairs a label with a pattern, separated by "|". The last field is the default
// suffix.
vek::platform::FileDialogRequest TableExportRequest() {
    return {QStringLiteral("VEK: Exportar tabla"), QStringLiteral("tabla.csv"),
            QStringLiteral("Archivos CSV (*.csv)|*.csv|Todos los archivos|*.*"),
            QStringLiteral("csv")};
}

vek::platform::FileDialogRequest DataExportRequest() {
    return {QStringLiteral("VEK: Exportar datos"), QStringLiteral("datos.csv"),
            QStringLiteral("Archivos CSV (*.csv)|*.csv|Todos los archivos|*.*"),
            QStringLiteral("csv")};
}

vek::platform::FileDialogRequest ChartExportRequest() {
    return {QStringLiteral("VEK: Exportar gráfico"), QStringLiteral("grafico.png"),
            QStringLiteral("Imagen PNG (*.png)|*.png|Gráfico SVG (*.svg)|*.svg"),
            QStringLiteral("png")};
}

// Six lines each, side by side: all that a 1024 × 768 screen leaves. A simple design's paragraph
// and sheet show whole; with ρ and m and a rate both scroll a line or two at the least width.
int ProseHeight(const QPlainTextEdit& paragraph) {
    // For example, a line spacing of 16, a document margin of 4 and a frame of 1 give 6 × 16 + 2 ×
    // (4 + 1) = 106 pixels.
    constexpr int kLines = 6;
    const int margin = static_cast<int>(paragraph.document()->documentMargin());
    return kLines * paragraph.fontMetrics().lineSpacing() + 2 * (margin + paragraph.frameWidth());
}

// The length of the value's text. FitColumns turns it into a width by measuring that many zeros.
int TextLength(Quantity value, char separator) {
    return static_cast<int>(vek::QuantityToText(value, separator).size());
}

// Runs off the user-interface thread, on copies only.
ExploreOutcome Explored(const vek::ScreenSession& screen, const vek::Design& design,
                        std::vector<vek::planning::Sweep> sweeps, const std::stop_token& stop,
                        std::uint64_t generation) {
    // The generation travels with the outcome, so Computed can tell whether a newer request has
    // replaced this one.
    ExploreOutcome outcome;
    outcome.generation = generation;
    std::optional<vek::planning::Exploration> exploration =
        vek::planning::Explore(screen, design, std::move(sweeps), stop);
    // When Explore gives nothing, the outcome carries no exploration and no negative variance, and
    // Computed only clears the busy state.
    if (!exploration) return outcome;
    // When the designed session met a negative V, no grid is kept. Computed shows the
    // negative-variance message instead.
    if (exploration->designed.outcome() == vek::RecalcOutcome::NegativeVariance) {
        outcome.negativeVariance = true;
        return outcome;
    }
    const char separator = screen.separator();
    // A message depends on the refusal or the outcome alone: one cell of each is measured.
    std::array<bool, 5> measured{};  // by outcome, and the last for a refusal
    for (const vek::planning::GridCell& cell : exploration->grid.cells) {
        if (!cell.computed()) {
            const std::size_t kind =
                cell.refused ? measured.size() - 1 : static_cast<std::size_t>(cell.outcome);
            // exchange returns the old flag and sets it, so only the first cell of each kind adds
            // its message. Ten refused cells give one message.
            if (!std::exchange(measured.at(kind), true)) {
                outcome.messages << GridTableModel::Message(cell);
            }
            continue;
        }
        // Widths are kept separately for values and for contacts, because the table can be
        // switched between them without computing again.
        outcome.widestValue = std::max(outcome.widestValue, TextLength(cell.value, separator));
        if (cell.contacts) {
            outcome.widestContacts =
                std::max(outcome.widestContacts, TextLength(*cell.contacts, separator));
        }
    }
    // A shared pointer to const lets the user-interface thread, the model and ShowGrid's aliasing
    // pointer share one exploration without copying it.
    outcome.exploration =
        std::make_shared<const vek::planning::Exploration>(std::move(*exploration));
    return outcome;
}

}  // namespace

ExploreWindow::ExploreWindow(ExploreContext context, QWidget* parent)
    : ExploreView(parent), ui(std::make_unique<Ui::ExploreWindow>()), context_(std::move(context)) {
    ui->setupUi(this);
    setWindowFlag(Qt::Window);
    chart_ = new QChart;
    ui->chartView->setChart(chart_);
    ui->chartView->setRenderHint(QPainter::Antialiasing);
    chart_->legend()->hide();
    ui->chartView->setMinimumSize(vek::explore::LeastChartSize(*chart_));
    // Both text boxes get the fixed height from ProseHeight.
    for (QPlainTextEdit* prose : {ui->paragraph, ui->sheet})
        prose->setFixedHeight(ProseHeight(*prose));
    ui->table->setModel(&model_);
    ui->table->verticalHeader()->setDefaultSectionSize(ui->table->fontMetrics().height() +
                                                       kRowPadding);
    // Single shot: the busy state appears only if a computation is still running after 100 ms, so
    // quick results never flash "Calculando…".
    busyTimer_.setSingleShot(true);
    busyTimer_.setInterval(kBusyAfterMilliseconds);
    conceptLabels_ = {
        {ui->proportionLabel, vek::explore::Concept::Proportion},
        {ui->deffLabel, vek::explore::Concept::DesignEffect},
        {ui->iccLabel, vek::explore::Concept::Clusters},
        {ui->clusterLabel, vek::explore::Concept::Clusters},
        {ui->responseLabel, vek::explore::Concept::ResponseRate},
    };
    // Handlers are connected before the first Refresh, so the watcher's finished signal for the
    // first computation is not missed.
    ConnectHandlers();
    Refresh();
}

ExploreWindow::~ExploreWindow() {
    // Asks a running computation to stop. The worker holds its own token, taken from this source
    // when the computation started.
    stop_.request_stop();
}

template <class Handler>
void ExploreWindow::Guarded(Handler handler) {
    // Any std::exception thrown by the handler becomes an error message box instead of leaving the
    // Qt slot.
    try {
        handler();
    } catch (const std::exception& error) {
        context_.dialogs->message(this, vek::platform::MessageIcon::Error, QStringLiteral("VEK"),
                                  QString::fromUtf8(error.what()));
    }
}

void ExploreWindow::ConnectHandlers() {
    // Every edit of the design or the proportion runs a whole Refresh.
    const auto edited = [this] { Guarded([this] { Refresh(); }); };
    for (QLineEdit* edit :
         {ui->proportionEdit, ui->deffEdit, ui->iccEdit, ui->clusterEdit, ui->responseEdit}) {
        connect(edit, &QLineEdit::textEdited, this, edited);
    }
    // Typing in an axis's values sets axesEdited_, so Refresh keeps the user's axes instead of
    // putting back the defaults.
    for (QLineEdit* edit : {ui->rowValues, ui->columnValues}) {
        connect(edit, &QLineEdit::textEdited, this, [this, edited] {
            axesEdited_ = true;
            edited();
        });
    }
    connect(ui->rowVariable, &QComboBox::activated, this,
            [this] { Guarded([this] { AxisChosen(true); }); });
    connect(ui->columnVariable, &QComboBox::activated, this,
            [this] { Guarded([this] { AxisChosen(false); }); });
    // With clusters, the design effect comes from the ICC and the cluster size, so only one set of
    // boxes is editable at a time.
    connect(ui->clustersCheck, &QCheckBox::toggled, this, [this, edited](bool clusters) {
        ui->deffEdit->setEnabled(!clusters);
        ui->iccEdit->setEnabled(clusters);
        ui->clusterEdit->setEnabled(clusters);
        edited();
    });
    connect(ui->showContacts, &QCheckBox::toggled, this,
            [this] { Guarded([this] { ShowGrid(); }); });
    connect(ui->logScale, &QCheckBox::toggled, this, [this] { Guarded([this] { ShowChart(); }); });
    // The finished result goes to Computed, which ignores results from an older generation.
    connect(&watcher_, &QFutureWatcher<ExploreOutcome>::finished, this,
            [this] { Guarded([this] { Computed(watcher_.result()); }); });
    // By the time the timer fires the computation may already be done, so busy is shown only if
    // computing() still holds.
    connect(&busyTimer_, &QTimer::timeout, this, [this] { ShowBusy(computing()); });
    // After one move of the divider by the user, FitTableWidth stops sizing the table for the rest
    // of the window's life.
    connect(ui->splitter, &QSplitter::splitterMoved, this, [this] { splitterMoved_ = true; });
    const std::pair<QPushButton*, void (ExploreWindow::*)()> actions[] = {
        {ui->useAsVButton, &ExploreWindow::UseAsV},
        {ui->exportTable, &ExploreWindow::ExportTable},
        {ui->exportData, &ExploreWindow::ExportData},
        {ui->exportChart, &ExploreWindow::ExportChart},
        {ui->copyTable, &ExploreWindow::CopyTable},
        {ui->copyParagraph, &ExploreWindow::CopyParagraph},
        {ui->copySheet, &ExploreWindow::CopySheet},
        {ui->copyCommand, &ExploreWindow::CopyCommand},
        {ui->pdfReport, &ExploreWindow::SaveReport},
        {ui->openStrata, &ExploreWindow::OpenStrata},
    };
    for (const auto& [button, action] : actions) {
        connect(button, &QPushButton::clicked, this,
                [this, action = action] { Guarded([this, action] { (this->*action)(); }); });
    }
    for (QObject* label : conceptLabels_.keys())
        label->installEventFilter(this);
    ui->splitter->installEventFilter(this);
}

// A left-button release on a concept label opens its note, and a resize of the splitter refits the
// table. The event is always passed on to the base class as well.
bool ExploreWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonRelease:
            if (conceptLabels_.contains(watched) &&
                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                Guarded([&] { OpenNote(conceptLabels_.value(watched)); });
            }
            break;
        case QEvent::Resize:
            if (watched == ui->splitter) FitTableWidth();
            break;
        default:
            break;
    }
    return ExploreView::eventFilter(watched, event);
}

// ---- Reading the inputs -----------------------------------------------------------------

void ExploreWindow::Refresh() {
    // The order matters. Axes are offered and chosen before they are read, and every input is read
    // before the state is shown and a computation starts.
    const vek::ScreenSession& main = *context_.session;
    OfferAxes(main);
    // When the main screen's dependent variable changes, the user's axes are dropped and the
    // defaults return.
    if (axesDependent_ != main.dependent()) {
        axesDependent_ = main.dependent();
        axesEdited_ = false;
    }
    if (!axesEdited_)
        ChooseAxes(vek::planning::DefaultRows(main), vek::planning::DefaultColumns(main));
    const QString design = ReadDesign();
    const QString axes = ReadAxes(main);
    const QString proportion = ReadProportion(main);
    // Only one refusal is shown: the design's before the axes', and the axes' before the
    // proportion's. A bad design together with a bad proportion shows the design's message.
    refused_ = !design.isEmpty() ? design : !axes.isEmpty() ? axes : proportion;
    // A refused proportion changes nothing shown: it only waits to be used as V.
    inputsRefused_ = !design.isEmpty() || !axes.isEmpty();
    ShowState();
    Compute(main);
}

void ExploreWindow::OfferAxes(const vek::ScreenSession& main) {
    std::vector<Variable> offered;
    for (const Variable variable : kChoices) {
        if (!vek::planning::WhyNotEnterable(main, variable)) offered.push_back(variable);
    }
    // Returning when nothing changed keeps the user's choices in the boxes as they are.
    if (offered == offered_) return;
    offered_ = offered;
    for (QComboBox* choice : {ui->rowVariable, ui->columnVariable}) {
        const QVariant chosen = choice->currentData();
        // The blocker keeps the box from sending signals while it is cleared and filled again.
        const QSignalBlocker quiet(choice);
        choice->clear();
        for (const Variable variable : offered)
            choice->addItem(vek::explore::TitleOf(variable), static_cast<int>(variable));
        // The earlier choice is kept if it is still offered. Otherwise the first item is chosen,
        // and axesEdited_ is reset so that Refresh puts back the defaults.
        const int again = choice->findData(chosen);
        if (again < 0) axesEdited_ = false;
        choice->setCurrentIndex(std::max(again, 0));
    }
}

void ExploreWindow::ChooseAxes(const vek::planning::SweepText& rows,
                               const vek::planning::SweepText& columns) {
    // findData gives -1 when the default variable is not offered, and that leaves the box with no
    // current item.
    ui->rowVariable->setCurrentIndex(ui->rowVariable->findData(static_cast<int>(rows.variable)));
    ui->rowValues->setText(Shown(rows.values));
    ui->columnVariable->setCurrentIndex(
        ui->columnVariable->findData(static_cast<int>(columns.variable)));
    ui->columnValues->setText(Shown(columns.values));
}

void ExploreWindow::AxisChosen(bool rows) {
    const QComboBox* choice = rows ? ui->rowVariable : ui->columnVariable;
    const auto variable = static_cast<Variable>(choice->currentData().toInt());
    (rows ? ui->rowValues : ui->columnValues)
        ->setText(Shown(vek::planning::ValuesAround(*context_.session, variable).values));
    axesEdited_ = true;
    Refresh();
}

QString ExploreWindow::ReadDesign() {
    const char separator = context_.session->separator();
    // The entries go into a scratch session, so the main screen is never changed. The response
    // rate is entered only if the design effect or clusters were accepted, so at most one refusal
    // comes back.
    vek::ScreenSession scratch(separator);
    const bool clusters = ui->clustersCheck->isChecked();
    vek::planning::Entry entry =
        clusters ? vek::planning::EnterClusters(scratch, Typed(ui->iccEdit), Typed(ui->clusterEdit))
                 : vek::planning::Enter(scratch, Variable::deff, Typed(ui->deffEdit));
    if (!entry.refusal)
        entry = vek::planning::EnterResponsePercent(scratch, Typed(ui->responseEdit));
    ui->rateWarning->clear();
    // On a refusal design_ keeps the last accepted design, which Compute goes on using.
    if (entry.refusal) return vek::explore::Refused(*entry.refusal, separator, true);
    design_ = scratch.design();
    // With clusters, the design-effect box shows the effect derived from the ICC and the cluster
    // size.
    if (clusters)
        ui->deffEdit->setText(Shown(vek::QuantityToText(design_.designEffect, separator)));
    // A rate below 1% only adds a question. It does not refuse the input.
    if (vek::planning::IsBelowOnePercent(design_.responseRate))
        ui->rateWarning->setText(vek::explore::LowRateQuestion(design_.responseRate, separator));
    return {};
}

QString ExploreWindow::ReadProportion(const vek::ScreenSession& main) {
    const std::string typed = Typed(ui->proportionEdit);
    // Only p's own rule: whether V takes it now is the button's business.
    vek::ScreenSession scratch(main.separator());
    // An empty box is not refused, but it keeps the button disabled. The button also needs p to be
    // enterable on the main screen.
    const vek::planning::Entry entry =
        typed.empty() ? vek::planning::Entry{} : vek::planning::Enter(scratch, Variable::p, typed);
    ui->useAsVButton->setEnabled(!typed.empty() && !entry.refusal &&
                                 !vek::planning::WhyNotEnterable(main, Variable::p));
    if (!entry.refusal) return {};
    return vek::explore::Refused(*entry.refusal, main.separator());
}

QString ExploreWindow::ReadAxes(const vek::ScreenSession& main) {
    const vek::planning::SweepText rows = {
        static_cast<Variable>(ui->rowVariable->currentData().toInt()), Typed(ui->rowValues)};
    const vek::planning::SweepText columns = {
        static_cast<Variable>(ui->columnVariable->currentData().toInt()), Typed(ui->columnValues)};
    // rows_ and columns_ change only when the plan has no problem, so Compute keeps the last good
    // axes.
    const vek::planning::GridPlan plan = vek::planning::PlanGrid(main, rows, columns);
    if (plan.problem) {
        return vek::explore::GridProblem(*plan.problem, plan.axis, main.separator());
    }
    rows_ = rows;
    columns_ = columns;
    return {};
}

// ---- Computing off the user-interface thread ----------------------------------------------

void ExploreWindow::Compute(const vek::ScreenSession& main) {
    // Plans again from the stored axes. A request equal to the last one starts nothing, so
    // unchanged inputs give no new computation.
    vek::planning::GridPlan plan = vek::planning::PlanGrid(main, rows_, columns_);
    if (plan.problem) return;
    Request request{main.state(),   main.population(), main.separator(),  design_,
                    rows_.variable, rows_.values,      columns_.variable, columns_.values};
    if (request == requested_) return;
    requested_ = std::move(request);
    // The old computation is told to stop, and a fresh source gives the new one its own token.
    // Each capture is a copy, so the worker never touches the window's state.
    stop_.request_stop();
    stop_ = std::stop_source();
    watcher_.setFuture(
        QtConcurrent::run([screen = main, design = design_, sweeps = std::move(plan.sweeps),
                           stop = stop_.get_token(), generation = ++generation_]() mutable {
            return Explored(screen, design, std::move(sweeps), stop, generation);
        }));
    // Restarted on every request, so the 100 ms are counted from the latest one.
    busyTimer_.start();
}

void ExploreWindow::Computed(const ExploreOutcome& outcome) {
    // A newer computation is under way.
    if (outcome.generation != generation_) return;
    busyTimer_.stop();
    ShowBusy(false);
    negativeVariance_ = outcome.negativeVariance;
    ShowState();
    // Without a new exploration (it stopped, or V was negative), the earlier grid stays on screen.
    if (!outcome.exploration) return;
    shown_ = outcome;
    ShowExploration();
}

// ---- Showing ------------------------------------------------------------------------------

void ExploreWindow::ShowExploration() {
    const vek::planning::Exploration& shown = *shown_.exploration;
    ShowGrid();
    const std::optional<Quantity> contacts = shown.designed.Contacts();
    // The dependent variable's symbol, its simple-random-sampling result, its result with the
    // design, and the contacts needed, or a dash when there are none.
    ui->summaryLabel->setText(
        QStringLiteral("%1: %2 por muestreo aleatorio simple; %3 con el diseño; contactos "
                       "necesarios: %4.")
            .arg(
                QString::fromLatin1(vek::SymbolOf(vek::FieldOf(shown.designed.dependent())).data()),
                Shown(shown.simple.ResultText()), Shown(shown.designed.ResultText()),
                contacts ? Shown(vek::QuantityToText(*contacts, shown.designed.separator()))
                         : QStringLiteral("—")));
    ui->paragraph->setPlainText(Shown(vek::planning::ProtocolParagraph(shown.designed)));
    // The sheet is trimmed for display. CopySheet adds back one final newline.
    ui->sheet->setPlainText(Shown(vek::planning::TechnicalSheet(shown.designed)).trimmed());
}

void ExploreWindow::ShowGrid() {
    if (!shown_.exploration) return;
    // The aliasing pointer keeps the whole exploration alive for as long as the model holds its
    // grid.
    model_.SetGrid(
        std::shared_ptr<const vek::planning::Grid>(shown_.exploration, &shown_.exploration->grid),
        ui->showContacts->isChecked());
    // The columns are sized before the table's width, which depends on them. The chart comes last.
    FitColumns();
    FitTableWidth();
    ShowChart();
}

void ExploreWindow::ShowChart() {
    const vek::planning::Grid* grid = model_.grid();
    if (grid == nullptr) return;
    const bool contacts = ui->showContacts->isChecked();
    // The logarithmic scale is offered only when the values span orders of magnitude. While the
    // box is disabled, its check mark has no effect.
    ui->logScale->setEnabled(vek::explore::SpansOrdersOfMagnitude(*grid, contacts));
    const bool logarithmic = ui->logScale->isEnabled() && ui->logScale->isChecked();
    ui->chartView->setAccessibleDescription(
        vek::explore::ShowGrid(*chart_, {grid, contacts, logarithmic}));
    ui->legendLabel->setText(vek::explore::LegendText(*chart_));
}

// Every column as wide as the widest heading or cell text, so none is cut.
void ExploreWindow::FitColumns() {
    // The starting width is that of the widest number written as zeros, so seven characters
    // measure "0000000". Any wider message or heading then raises it.
    const int characters =
        ui->showContacts->isChecked() ? shown_.widestContacts : shown_.widestValue;
    const QFontMetrics cells = ui->table->fontMetrics();
    int width = cells.horizontalAdvance(QString(characters, QLatin1Char('0')));
    for (const QString& message : shown_.messages)
        width = std::max(width, cells.horizontalAdvance(message));
    QHeaderView* header = ui->table->horizontalHeader();
    for (int column = 0; column < model_.columnCount(); ++column) {
        width = std::max(
            width, header->fontMetrics().horizontalAdvance(
                       model_.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()));
    }
    header->setDefaultSectionSize(width + kCellPadding);
    header->resizeSections(QHeaderView::Fixed);
    // Every column is set to the same width first, then left interactive so the user can resize
    // columns afterwards.
    header->setSectionResizeMode(QHeaderView::Interactive);
}

// The table as wide as its columns, up to half the room, until the user moves the divider.
void ExploreWindow::FitTableWidth() {
    if (splitterMoved_ || model_.grid() == nullptr) return;
    const QTableView* table = ui->table;
    const int columns = table->horizontalHeader()->length();
    // For example, a vertical header of 40, columns totalling 600, a frame of 1 and a scroll bar
    // of 15 need 40 + 600 + 2 + 15 = 657.
    const int needed = table->verticalHeader()->sizeHint().width() + columns +
                       2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    const int room = ui->splitter->width() - ui->splitter->handleWidth();
    // With 1000 pixels of room and a chart pane needing 450, the limits are 657, 550 and 500, so
    // the table gets 500.
    const int width = std::min({needed, room - ui->chartPane->minimumSizeHint().width(), room / 2});
    ui->splitter->setSizes({width, room - width});
}

void ExploreWindow::ShowState() {
    // The negative-variance message takes precedence over any refusal. A refused proportion shows
    // its message but does not grey out the results.
    ui->messageLabel->setText(
        negativeVariance_ ? QStringLiteral("La varianza de la pantalla principal es negativa.")
                          : refused_);
    ShowStale(inputsRefused_ || negativeVariance_);
}

void ExploreWindow::ShowStale(bool stale) {
    for (QWidget* view : {static_cast<QWidget*>(ui->table), static_cast<QWidget*>(ui->chartView),
                          static_cast<QWidget*>(ui->summaryLabel),
                          static_cast<QWidget*>(ui->paragraph), static_cast<QWidget*>(ui->sheet)}) {
        view->setEnabled(!stale);
    }
    // The chart is also faded to 40% opacity while the results are stale.
    chart_->setOpacity(stale ? 0.4 : 1.0);
    for (QPushButton* output : {ui->exportTable, ui->exportData, ui->exportChart, ui->copyTable,
                                ui->copyParagraph, ui->copySheet, ui->copyCommand, ui->pdfReport}) {
        output->setEnabled(!stale);
    }
}

void ExploreWindow::ShowBusy(bool busy) {
    ui->busyLabel->setText(busy ? QStringLiteral("Calculando…") : QString());
    for (QWidget* view : {ui->table->viewport(), ui->chartView->viewport()}) {
        if (busy) {
            view->setCursor(Qt::BusyCursor);
        } else {
            view->unsetCursor();
        }
    }
}

// ---- Actions ------------------------------------------------------------------------------

void ExploreWindow::OpenNote(vek::explore::Concept topic) {
    // One note per topic, created on first use and shown again after that.
    ConceptWindow*& note = notes_[topic];
    if (note == nullptr) note = vek::explore::CreateConceptNote(topic, this);
    vek::platform::ShowWindow(note);
}

void ExploreWindow::UseAsV() {
    // Sends the trimmed text as typed. The button is enabled only when that text passes p's rule
    // and p can be entered on the main screen.
    context_.useAsV(Typed(ui->proportionEdit));
}

QByteArray ExploreWindow::DataCsv() const {
    const char separator = context_.session->separator();
    std::string csv = vek::planning::CsvHeader(separator);
    if (const vek::planning::Grid* grid = model_.grid()) {
        // Rows go in index order over rows × columns cells. The error column is worded by
        // vek-calc's English functions, so this file matches the command's output.
        for (std::int64_t index = 0; index < grid->rows() * grid->columns(); ++index)
            vek::planning::AppendCsv(csv, grid->RowAt(index), separator, vek::cli::InEnglish);
    }
    return QByteArray::fromStdString(csv);
}

QByteArray ExploreWindow::ChartImage(bool svg) const {
    const vek::planning::Grid* grid = model_.grid();
    // Without a grid, the image is an empty byte array.
    if (grid == nullptr) return {};
    const bool contacts = ui->showContacts->isChecked();
    const bool logarithmic = ui->logScale->isEnabled() && ui->logScale->isChecked();
    return vek::explore::ChartDocument({grid, contacts, logarithmic}, kDocumentSize, svg);
}

void ExploreWindow::Save(const QString& path, const QByteArray& bytes) {
    // Any result other than Saved shows an error naming the path.
    if (vek::SaveBytes(path, bytes) != vek::SaveResult::Saved) {
        context_.dialogs->message(
            this, vek::platform::MessageIcon::Error, QStringLiteral("Error"),
            QStringLiteral("No he podido escribir «") + path + QStringLiteral("» "));
    }
}

void ExploreWindow::ExportTable() {
    if (const auto path = context_.dialogs->saveFileName(this, TableExportRequest())) {
        Save(*path, model_.Csv());
    }
}

void ExploreWindow::ExportData() {
    if (const auto path = context_.dialogs->saveFileName(this, DataExportRequest())) {
        Save(*path, DataCsv());
    }
}

void ExploreWindow::ExportChart() {
    if (const auto path = context_.dialogs->saveFileName(this, ChartExportRequest())) {
        // SVG is chosen when the suffix is "svg" in any case. Every other suffix gives PNG bytes.
        Save(*path, ChartImage(QFileInfo(*path).suffix().compare(QLatin1String("svg"),
                                                                 Qt::CaseInsensitive) == 0));
    }
}

void ExploreWindow::CopyTable() {
    QGuiApplication::clipboard()->setText(model_.TabSeparated());
}

void ExploreWindow::CopyParagraph() {
    QGuiApplication::clipboard()->setText(ui->paragraph->toPlainText());
}

void ExploreWindow::CopySheet() {
    QGuiApplication::clipboard()->setText(ui->sheet->toPlainText() + QLatin1Char('\n'));
}

// The grid's command; without its --sweep options, the last, it gives the sheet and the
// paragraph with --ficha and --paragraph.
QString ExploreWindow::Command() const {
    // Needs a shown exploration. CopyCommand checks for one, and SaveReport returns first when the
    // model has no grid.
    return Shown(
        vek::planning::CalcCommandLine(vek::planning::GridCalcArguments(*shown_.exploration)));
}

void ExploreWindow::CopyCommand() {
    if (!shown_.exploration) return;
    QGuiApplication::clipboard()->setText(Command());
}

void ExploreWindow::OpenStrata() {
    context_.openStrata();
}

void ExploreWindow::SaveReport() {
    // The dialog opens before the grid is checked. Nothing is saved when the dialog is cancelled
    // or no grid is shown.
    const auto path = context_.dialogs->saveFileName(
        this, {QStringLiteral("VEK: Informe del diseño"),
               QString::fromUtf8(vek::explore::kReportFileName),
               QStringLiteral("Documentos PDF (*.pdf)|*.pdf"), QStringLiteral("pdf")});
    const vek::planning::Grid* grid = model_.grid();
    if (!path || grid == nullptr) return;
    const vek::ScreenSession& designed = shown_.exploration->designed;
    vek::explore::DesignReport report;
    report.title = QStringLiteral("Diseño de la muestra");
    report.sheet = Shown(vek::planning::TechnicalSheet(designed));
    report.paragraph = Shown(vek::planning::ProtocolParagraph(designed));
    report.tableTitle = QStringLiteral("Tabla");
    report.table = model_.Lines();
    // The report's chart is drawn with the contacts and scale choices that are on screen at the
    // time of saving.
    report.chart = [request = vek::explore::ChartRequest{
                        grid, ui->showContacts->isChecked(),
                        ui->logScale->isEnabled() && ui->logScale->isChecked()}](QChart& chart) {
        vek::explore::ShowGrid(chart, request);
        chart.setTitle(vek::explore::ChartTitle(*request.grid, request.contacts));
    };
    report.command = Command();
    // The PDF is stamped with today's date.
    Save(*path, vek::explore::DesignPdf(report, QDate::currentDate()));
}
