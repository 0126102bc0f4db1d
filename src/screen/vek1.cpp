// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/vek1.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcut>
#include <QTime>
#include <QTimer>
#include <array>
#include <stdexcept>

#include "explore/explore_loader.h"
#include "model/clock.h"
#include "planning/calc_options.h"
#include "planning/exploring.h"
#include "platform/dialogs.h"
#include "platform/error_report.h"
#include "platform/fonts.h"
#include "platform/regional.h"
#include "platform/shown.h"
#include "platform/windows.h"
#include "ui_vek1.h"

using vek::platform::Shown;

using vek::Field;
using vek::Population;
using vek::platform::Guarded;

namespace {

// The background colours RenderField gives the fields, and N's text colour, which turns silver on
// silver so N's value vanishes when the population is infinite.
const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kSilver(192, 192, 192);
const QColor kBlack(0, 0, 0);

// Font sizes in points of an independent field and of the dependent one; RenderField picks one per
// field from the session's editability.
constexpr int kIndependentPoints = 8;
constexpr int kDependentPoints = 10;
// Timer1 fires once a second, and each tick rewrites the clock label in Timer1Timer.
constexpr int kClockIntervalMs = 1000;

// How the program-wide error report words a recalculation that met a negative V.
constexpr const char* kNegativeVarianceReport = "Invalid floating point operation";

// An edit field is as high as its font needs: 21 px at 8 pt, 24 px at 10 pt.
int FieldHeight(int points) {
    // Any size but kDependentPoints gets the smaller height.
    return points == kDependentPoints ? 24 : 21;
}

// In every colour group, so a disabled field keeps the colours it was given.
void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// Switching to another window or opening a menu does not leave a field.
bool LeavesTheField(const QEvent* event) {
    // The cast holds because eventFilter calls this only for FocusIn and FocusOut events.
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool IsLeftClickInside(const QWidget* widget, const QEvent* event) {
    // Called only for MouseButtonRelease, so the cast holds; a press on the control that is
    // released outside it opens nothing.
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    return mouse->button() == Qt::LeftButton &&
           widget->rect().contains(mouse->position().toPoint());
}

void OpenWindow(int number) {
    // A number the platform returns no window for shows nothing.
    if (QWidget* window = vek::platform::Window(number)) vek::platform::ShowWindow(window);
}

}  // namespace

TForm1::TForm1(vek::ScreenSession& session, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), session_(session) {
    // setupUi must run first: the field texts, the caption, the timer wiring and every handler
    // reach the widgets it creates.
    ui->setupUi(this);
    vek::platform::UsePixelFonts(this);
    vek::platform::UseDialogFrame(this, vek::platform::TitleButtons::None);
    // Each field gets the session's current text; the fields' look stays as laid out until a
    // change restyles them.
    for (const Field f : vek::kFields)
        ShowText(f);
    ui->RadioButton4->setText(Shown(session_.zOptionCaption()));
    // The timer is created here, wired in ConnectHandlers and started only in FormCreate, so no
    // tick arrives before its handler is connected.
    Timer1 = new QTimer(this);
    Timer1->setInterval(kClockIntervalMs);
    ConnectHandlers();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    session_.StartInteraction();
    // The session parses and writes numbers with the system's decimal separator; changeEvent sets
    // it again when the locale changes.
    session_.SetSeparator(vek::platform::SystemDecimalSeparator());
    Timer1->start();
}

QLineEdit* TForm1::field(Field field) const {
    // The edit boxes in field-code order; codes start at 1, so code 1 maps to Edit1 and code 6 to
    // Edit6.
    const std::array fields = {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6};
    return fields[vek::CodeOf(field) - 1U];
}

// ---- Rendering the session ----------------------------------------------------------------

template <class Operation>
void TForm1::Apply(Operation operation) {
    // The operation runs first, and only then are its marks taken and cleared, so each render
    // draws just what this operation changed.
    operation();
    const vek::ScreenChanges changes = session_.TakeChanges();
    Render(changes);
    // The throw comes after Render, so the screen already shows the failed recalculation when the
    // error leaves the handler.
    if (changes.negativeVariance) throw std::runtime_error(kNegativeVarianceReport);
}

void TForm1::Render(const vek::ScreenChanges& changes) {
    // Either change can move the checked options: a population switch can also move the dependent
    // variable, and a restore marks both.
    if (changes.population || changes.dependent) ChooseOptions();
    // The dependent variable restyles every field; the population alone restyles N, so a field
    // the dependent variable never touched keeps the look it was laid out with.
    if (changes.dependent) {
        for (const Field f : vek::kFields)
            RenderField(f);
    } else if (changes.population) {
        RenderField(Field::N);
    }
    // N's option is enabled from the session's rule for the current population, on every render.
    ui->RadioButton7->setEnabled(session_.CanChooseDependent(vek::Dependent::N));
    for (const Field f : vek::kFields) {
        // Only fields the session marked through Show get their text replaced.
        if (changes.texts[f]) ShowText(f);
    }
    if (changes.zCaption) ui->RadioButton4->setText(Shown(session_.zOptionCaption()));
    // Each window loaded from the plugin redraws from the same session.
    for (ExploreView* view : {explore_, strata_}) {
        if (view != nullptr) view->Refresh();
    }
}

void TForm1::ShowText(Field f) {
    field(f)->setText(Shown(session_.text(f)));
}

// As a restore chooses them: the options' handlers do not run.
void TForm1::ChooseOptions() {
    // The blockers last until the function returns, so the setChecked calls below emit neither
    // buttonToggled nor idToggled, and no session operation runs a second time.
    const QSignalBlocker quietPopulation(populationOptions_);
    const QSignalBlocker quietDependent(dependentOptions_);
    PopulationOption(session_.population())->setChecked(true);
    // The button ids are the dependent-variable codes, as ConnectHandlers assigned them.
    dependentOptions_->button(vek::CodeOf(session_.dependent()))->setChecked(true);
}

void TForm1::SetFieldPoints(Field which, int points) {
    QLineEdit* edit = field(which);
    vek::platform::SetFontPoints(edit, points);
    // Only the height follows the font; the width stays as laid out.
    edit->resize(edit->width(), FieldHeight(points));
}

QRadioButton* TForm1::PopulationOption(Population population) const {
    // Any population but Finite maps to RadioButton1.
    return population == Population::Finite ? ui->RadioButton2 : ui->RadioButton1;
}

// Yellow, larger and disabled for the dependent variable; silver on silver and disabled where N
// plays no part; white where it can be typed into. Only N's text colour follows the population:
// the other fields keep theirs.
void TForm1::RenderField(Field f) {
    const vek::Editability editability = session_.EditabilityOf(f);
    QLineEdit* edit = field(f);
    // Only an editable field takes the focus and typing; dependent fields and N under an infinite
    // population are disabled.
    edit->setEnabled(editability == vek::Editability::Editable);
    SetFieldPoints(
        f, editability == vek::Editability::Dependent ? kDependentPoints : kIndependentPoints);
    switch (editability) {
        case vek::Editability::Editable:
            SetColour(edit, QPalette::Base, kWhite);
            break;
        case vek::Editability::Dependent:
            SetColour(edit, QPalette::Base, kYellow);
            break;
        case vek::Editability::InfinitePopulation:
            SetColour(edit, QPalette::Base, kSilver);
            break;
    }
    // N's text goes silver while the population is infinite and back to black once N plays a part
    // again.
    if (f == Field::N) {
        const bool plays = editability != vek::Editability::InfinitePopulation;
        SetColour(edit, QPalette::Text, plays ? kBlack : kSilver);
    }
}

void TForm1::OpenHelpWindow(unsigned index) {
    // Any index outside kVarianceHelp to kFileWindow is ignored.
    if (index >= vek::platform::kVarianceHelp && index <= vek::platform::kFileWindow) {
        OpenWindow(static_cast<int>(index));
    }
}

void TForm1::RecalculateDependent() {
    Apply([this] { session_.RecalculateDependent(); });
}

void TForm1::ShowChanges() {
    // An empty operation: it only renders what other code has already marked on the session, and
    // still raises a negative V they recorded.
    Apply([] {});
}

// ---- The exploring window ------------------------------------------------------------------

ExploreContext TForm1::PluginContext() {
    // The plugin gets the session and the dialogs by pointer, plus callbacks that route "use as V"
    // and the strata window back through this window, so their changes are rendered here.
    ExploreContext context;
    context.session = &session_;
    context.dialogs = &vek::platform::dialogs();
    context.useAsV = [this](std::string_view proportion) { EnterProportion(proportion); };
    context.openStrata = [this] { OpenStrataWindow(); };
    return context;
}

void TForm1::OpenExploreWindow() {
    // Loaded on first use and then kept, so later calls only show it again; after a failed load
    // explore_ stays null and the next call tries again.
    if (explore_ == nullptr) {
        QString error;
        explore_ = LoadExploreView(PluginContext(), this, error);
        if (explore_ == nullptr) {
            throw std::runtime_error("No he podido abrir la ventana de exploración: " +
                                     error.toStdString());
        }
    }
    vek::platform::ShowWindowBeside(explore_, this);
}

void TForm1::OpenStrataWindow() {
    // Loaded, kept and retried on failure as the exploring window is.
    if (strata_ == nullptr) {
        QString error;
        strata_ = LoadStrataView(PluginContext(), this, error);
        if (strata_ == nullptr) {
            throw std::runtime_error("No he podido abrir la ventana de estratos: " +
                                     error.toStdString());
        }
    }
    vek::platform::ShowWindowBeside(strata_, this);
}

void TForm1::CopyResult() {
    // For Z as dependent this copies the "Z= …; prob= …" line the session builds; otherwise the
    // dependent field's text.
    QGuiApplication::clipboard()->setText(Shown(session_.ResultText()));
}

// The main screen's own result: the exploring window's design is that window's to copy.
void TForm1::CopyCalcCommand() {
    QGuiApplication::clipboard()->setText(
        Shown(vek::planning::CalcCommandLine(vek::planning::CalcArguments(session_, {}))));
}

void TForm1::EnterProportion(std::string_view proportion) {
    // Capturing by reference holds because Apply runs the lambda at once, while proportion is
    // still alive.
    Apply([&] { session_.EnterProportion(proportion); });
}

void TForm1::AddExploreActions(QMenu& menu, bool withCopies) {
    // Each action runs under Guarded, as the buttons' handlers do.
    menu.addAction(QStringLiteral("Explorar y planificar…"), this,
                   [this] { Guarded([this] { OpenExploreWindow(); }); });
    menu.addAction(QStringLiteral("Estratos…"), this,
                   [this] { Guarded([this] { OpenStrataWindow(); }); });
    // The fields' menus pass false, so only the window's own menu offers the copies.
    if (!withCopies) return;
    menu.addAction(QStringLiteral("Copiar el resultado"), this, [this] { CopyResult(); });
    menu.addAction(QStringLiteral("Copiar la orden vek-calc"), this, [this] { CopyCalcCommand(); });
}

// The window's background, labels, frames and title: their own menu.
void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    AddExploreActions(menu, true);
    menu.exec(event->globalPos());
}

// ---- Handlers -----------------------------------------------------------------------------

void TForm1::Button1Click() {
    RecalculateDependent();
}

void TForm1::Button4Click() {
    close();
}

void TForm1::Timer1Timer() {
    // The current time goes through TimeOfDayInDays and DaysToHMS, and the resulting text becomes
    // the clock label.
    const QTime now = QTime::currentTime();
    const double day = vek::TimeOfDayInDays(now.hour(), now.minute(), now.second(), now.msec());
    ui->Label6->setText(QString::fromStdString(vek::DaysToHMS(day)));
    // adjustSize lets the label follow the width of the new text.
    ui->Label6->adjustSize();
}

void TForm1::ShowStatus(const QString& text) {
    ui->Panel2->setText(text);
}

// A disabled control gets no pointer moves: the control beneath it does.
void TForm1::ShowStatusFor(QWidget* control) {
    // Climbs from a disabled control to its nearest enabled ancestor, stopping at the window
    // itself, which maps to an empty text.
    while (control != this && !control->isEnabled())
        control = control->parentWidget();
    const auto status = statusTexts_.constFind(control);
    // A control missing from the map, or mapped to no value, leaves the status line as it is.
    if (status != statusTexts_.cend() && status->has_value()) ShowStatus(**status);
}

// ---- Wiring -------------------------------------------------------------------------------

void TForm1::Watch(QWidget* control) {
    // Every watched control shares eventFilter, which tells them apart by helpWindows_, fields_
    // and statusTexts_.
    control->installEventFilter(this);
}

void TForm1::ConnectHandlers() {
    // Button1, Button4 and the options run under Guarded; Button2 and Button3 call OpenHelpWindow
    // directly.
    connect(ui->Button1, &QPushButton::clicked, this,
            [this] { Guarded([this] { Button1Click(); }); });
    connect(ui->Button4, &QPushButton::clicked, this,
            [this] { Guarded([this] { Button4Click(); }); });
    connect(ui->Button2, &QPushButton::clicked, this,
            [this] { OpenHelpWindow(vek::platform::kInformationWindow); });
    connect(ui->Button3, &QPushButton::clicked, this,
            [this] { OpenHelpWindow(vek::platform::kFileWindow); });

    // An option's handler runs only when the user chooses it (RadioButton1Click …
    // RadioButton7Click); ChooseOptions chooses with the groups' signals blocked.
    populationOptions_ = new QButtonGroup(this);
    populationOptions_->addButton(PopulationOption(Population::Infinite));
    populationOptions_->addButton(PopulationOption(Population::Finite));
    connect(populationOptions_, &QButtonGroup::buttonToggled, this,
            [this](QAbstractButton* option, bool chosen) {
                // buttonToggled fires both for the option turned off and for the one turned on;
                // only the one turned on acts.
                if (!chosen) return;
                const Population population = option == PopulationOption(Population::Finite)
                                                  ? Population::Finite
                                                  : Population::Infinite;
                // ChoosePopulation recalculates after a switch, so Apply can throw here on a
                // negative V.
                Guarded([&] { Apply([&] { session_.ChoosePopulation(population); }); });
            });
    dependentOptions_ = new QButtonGroup(this);
    const std::array options = {ui->RadioButton3, ui->RadioButton4, ui->RadioButton5,
                                ui->RadioButton6, ui->RadioButton7};
    // Option i gets the code of the i-th entry of kDependents, so the buttons' order must match
    // that list.
    for (std::size_t i = 0; i < options.size(); ++i)
        dependentOptions_->addButton(options[i], vek::CodeOf(vek::kDependents.at(i)));
    // A code DependentOf does not recognize is ignored, as is the option being turned off.
    connect(dependentOptions_, &QButtonGroup::idToggled, this, [this](int code, bool chosen) {
        const std::optional<vek::Dependent> dependent =
            vek::DependentOf(static_cast<std::uint8_t>(code));
        if (!chosen || !dependent) return;
        Guarded([&] { Apply([&] { session_.ChooseDependentVariable(*dependent); }); });
    });

    // Labels, frames and the title cannot take the focus: they open their window on release.
    helpWindows_ = {
        {ui->Label1, vek::platform::kVarianceHelp},
        {ui->Label2, vek::platform::kDistanceHelp},
        {ui->Label3, vek::platform::kPrecisionErrorHelp},
        {ui->Label4, vek::platform::kSampleSizeHelp},
        {ui->Label5, vek::platform::kErrorProbabilityHelp},
        {ui->GroupBox1, vek::platform::kPopulationSizeHelp},
        {ui->GroupBox2, vek::platform::kDependentVariableHelp},
        {ui->StaticText1, vek::platform::kSamplingHelp},
    };
    // fields_ maps each edit box back to its Field, so eventFilter can tell which field gained or
    // lost the focus.
    for (const Field f : vek::kFields)
        fields_.insert(field(f), f);
    for (QObject* control : helpWindows_.keys())
        Watch(static_cast<QWidget*>(control));
    for (QObject* control : fields_.keys())
        Watch(static_cast<QWidget*>(control));

    connect(Timer1, &QTimer::timeout, this, [this] { Guarded([this] { Timer1Timer(); }); });
    // Plain Ctrl+E is taken by a focused field under X11 (end of line).
    auto* explore = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), this);
    connect(explore, &QShortcut::activated, this,
            [this] { Guarded([this] { OpenExploreWindow(); }); });
    auto* strata = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), this);
    connect(strata, &QShortcut::activated, this,
            [this] { Guarded([this] { OpenStrataWindow(); }); });
    BindStatusTexts();
}

// The pointer-move handlers (Label1MouseMove … FormMouseMove): each control owns the moves over
// it, so they never reach the window, whose own moves clear the line.
void TForm1::BindStatusTexts() {
    // Each control gets its status text; every control but the window also gets it as its
    // accessible description. The window and Shape1 map to an empty text, so a move over them
    // clears the line.
    const std::pair<QWidget*, const char*> texts[] = {
        {ui->Label1, "Información sobre la varianza de la población"},
        {ui->Label2, "Información sobre la distancia estandarizada"},
        {ui->Label3, "Información sobre el error de precisión"},
        {ui->Label4, "Información sobre el tamaño de la muestra"},
        {ui->Label5, "Información sobre la probabilidad de errar en la estimación"},
        {ui->GroupBox1, "Información sobre el tamaño de la población"},
        {ui->GroupBox2, "Información sobre las variables dependientes"},
        {ui->RadioButton1, "Cambia la definición de población a infinita"},
        {ui->RadioButton2, "Cambia la definición de población a finita"},
        {ui->RadioButton3, "Definie como dependiente a la varianza de la población"},
        {ui->RadioButton4, "Define como dependiente a la distancia estandarizada"},
        {ui->RadioButton5, "Define como dependiente al error de precisión"},
        {ui->RadioButton6, "Define como dependiente al tamaño de la muestra"},
        {ui->RadioButton7, "Define como dependiente al tamaño de la población"},
        {ui->Edit1, "Valores admisibles: V > 0"},
        {ui->Edit2, "Valores aconsejables: |Z| < 3"},
        {ui->Edit3, "Valores admisibles: E > 0"},
        {ui->Edit4, "Valores admisibles: 1 < n < N"},
        {ui->Edit5, "Valores admisibles: N > n"},
        {ui->Edit6, "Valores admisibles: 0 < prob < 1"},
        {ui->Button1, "Calcula el valor de la variable dependiente"},
        {ui->Button2, "Información general sobre VEK"},
        {ui->Button3, "Muestra información y controles para leer y escribir datos"},
        {ui->Button4, "Pulsa para salir del programa"},
        {ui->StaticText1, "Información sobre el muestreo aleatorio simple"},
        {this, ""},
        {ui->Shape1, ""},
    };
    for (const auto& [control, text] : texts) {
        statusTexts_.insert(control, QString::fromUtf8(text));
        if (control != this) control->setAccessibleDescription(QString::fromUtf8(text));
    }
    // These controls are watched like the rest, so their moves never reach them, but they map to
    // no value, and the line keeps its text.
    for (QWidget* silent : {static_cast<QWidget*>(ui->Label6), static_cast<QWidget*>(ui->Bevel2),
                            static_cast<QWidget*>(ui->Panel1), static_cast<QWidget*>(ui->Panel2)}) {
        statusTexts_.insert(silent, std::nullopt);
    }
    // Mouse tracking gives a control moves with no button held, which the status line needs.
    for (auto it = statusTexts_.cbegin(); it != statusTexts_.cend(); ++it) {
        auto* control = static_cast<QWidget*>(it.key());
        control->setMouseTracking(true);
        Watch(control);
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Watch takes only widgets, so the cast holds for every watched object.
    auto* control = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::MouseMove:
            if (statusTexts_.contains(watched)) {
                ShowStatusFor(control);
                // The move is consumed here and never reaches the control itself.
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            // Only a left-button release inside the control counts as a click.
            if (helpWindows_.contains(watched) && IsLeftClickInside(control, event)) {
                const int number = helpWindows_.value(watched);
                // Label5Click shows Form12 directly: OpenHelpWindow stops at Form10.
                Guarded([&] {
                    if (number == vek::platform::kErrorProbabilityHelp)
                        OpenWindow(number);
                    else
                        OpenHelpWindow(static_cast<unsigned>(number));
                });
            }
            break;
        case QEvent::FocusOut:
            // A field disabled while it had the focus was not left by the user.
            if (fields_.contains(watched) && control->isEnabled() && LeavesTheField(event)) {
                const Field left = fields_.value(watched);
                // The text is read before Apply, because rendering may rewrite the field.
                const std::string typed = field(left)->text().toStdString();
                // The session parses the text with its separator; the entry outcome is dropped
                // here, and the rendered texts show what the session kept.
                Guarded([&] { Apply([&] { session_.LeaveField(left, typed); }); });
            }
            break;
        case QEvent::ContextMenu:
            // A field's own menu (now Spanish), with the exploring window added.
            if (fields_.contains(watched)) {
                // The unique_ptr owns the standard menu and deletes it once exec returns.
                const std::unique_ptr<QMenu> menu(
                    static_cast<QLineEdit*>(control)->createStandardContextMenu());
                menu->addSeparator();
                AddExploreActions(*menu, false);
                menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
                // Consumed, so QLineEdit does not open its own menu after this one.
                return true;
            }
            break;
        case QEvent::FocusIn:
            // The same reason test as FocusOut: coming back from another window or a menu does not
            // enter the field.
            if (fields_.contains(watched) && LeavesTheField(event)) {
                const Field entered = fields_.value(watched);
                // The session acts only for Z and prob, whose focus switches RadioButton4's
                // caption.
                Guarded([&] { Apply([&] { session_.EnterField(entered); }); });
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Keyboard order, regional settings, ending --------------------------------------------

// In each frame only the chosen option is a stop; disabled controls are skipped.
bool TForm1::IsTabStop(const QWidget* widget) const {
    // A widget in another window, disabled or hidden in this one is never a stop.
    if (widget == nullptr || widget->window() != this || !widget->isEnabled() ||
        !widget->isVisibleTo(this)) {
        return false;
    }
    // A radio button is a stop only while checked, whatever its focus policy.
    if (const auto* option = qobject_cast<const QRadioButton*>(widget)) return option->isChecked();
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

bool TForm1::focusNextPrevChild(bool next) {
    // With nothing focused, the walk starts from the window itself.
    QWidget* start = focusWidget() != nullptr ? focusWidget() : this;
    QWidget* candidate = start;
    do {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (IsTabStop(candidate)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (candidate != start);
    return false;
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        session_.SetSeparator(vek::platform::SystemDecimalSeparator());
    }
    QWidget::changeEvent(event);
}

// The main window ends the program, whatever other windows are open.
void TForm1::closeEvent(QCloseEvent* event) {
    // The base handler runs first; quit then ends the event loop.
    QWidget::closeEvent(event);
    QCoreApplication::quit();
}
