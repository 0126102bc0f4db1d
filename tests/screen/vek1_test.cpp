// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven like a user: keys, clicks and pointer moves, offscreen.
#include "screen/vek1.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <memory>

#include "accessible_names.h"
#include "model/state.h"
#include "platform/error_report.h"
#include "platform/windows.h"
#include "scripted_dialogs.h"
#include "window_test_main.h"

using vek::Field;

namespace {

// Field backgrounds used by the checks: white for an editable field, yellow for the dependent
// variable's field, silver for N while the population is infinite.
const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kSilver(192, 192, 192);

// Finds a named child of the form; qFatal ends the whole run at once if the name is missing, so a
// renamed control cannot turn into a null pointer in the checks.
template <class Widget = QWidget>
Widget* Control(QWidget* form, const char* name) {
    auto* control = form->findChild<Widget*>(QString::fromLatin1(name));
    if (control == nullptr) qFatal("no control %s", name);
    return control;
}

// The background the palette asks for; fieldColoursAsPainted checks the pixels actually drawn.
QColor BaseColour(const QLineEdit* edit) {
    return edit->palette().color(QPalette::Base);
}

// Sends a button-less mouse move straight to the control, with pos in its own coordinates and the
// global point derived from it, so hover handling runs without moving a real pointer.
void MoveOver(QWidget* control, QPoint pos) {
    QMouseEvent move(QEvent::MouseMove, pos, control->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(control, &move);
}

}  // namespace

class TForm1Test : public QObject {
    Q_OBJECT

private:
    // The form is built on this session and keeps a reference to it, so the session must outlive
    // the form (see cleanup).
    std::unique_ptr<vek::ScreenSession> session_;
    std::unique_ptr<TForm1> form_;
    // Plain widgets registered as windows 2 to kWindowCount, so that help clicks and window
    // switches have windows to show.
    std::vector<std::unique_ptr<QWidget>> helpWindows_;

    // The form's line edit for a Field; Field values 1 to 6 are V, Z, E, n, N and prob, as the
    // numbered loops and rows below use them.
    QLineEdit* edit(Field f) const { return form_->field(f); }
    QRadioButton* option(const char* name) const {
        return Control<QRadioButton>(form_.get(), name);
    }

    // A real click, not setChecked, so the option runs its handler only as a user's choice would.
    void choose(const char* name) { QTest::mouseClick(option(name), Qt::LeftButton); }

    // Types `text` over the field's text and leaves it with Tab.
    void enter(Field f, const QString& text) {
        QLineEdit* field = edit(f);
        // Focus must really arrive, or the typing below would go elsewhere.
        field->setFocus(Qt::MouseFocusReason);
        QVERIFY(field->hasFocus());
        // Select all and delete, so the typed text replaces the old one instead of joining it.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        // Leaving with Tab runs the field's exit handling, which checks and rewrites the entry.
        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY(!field->hasFocus());
    }

private slots:
    void initTestCase() {
        // Registered once for the whole run; each test only shows or hides these widgets.
        for (int number = 2; number <= vek::platform::kWindowCount; ++number) {
            helpWindows_.push_back(std::make_unique<QWidget>());
            vek::platform::RegisterWindow(number, helpWindows_.back().get());
        }
    }

    // A new session and form for every test, so each starts from the start-up state.
    void init() {
        session_ = std::make_unique<vek::ScreenSession>();
        form_ = std::make_unique<TForm1>(*session_);
        vek::platform::ShowWindow(form_.get());
        // Waiting for activation lets focus and key events reach the form's fields.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    void cleanup() {
        // The form goes before the session it refers to, and help windows are hidden so the next
        // test's visibility checks start from hidden.
        form_.reset();
        session_.reset();
        for (auto& window : helpWindows_)
            window->hide();
    }

    // At start-up n is the dependent variable, yellow, disabled and 13 px, while the other fields
    // are 11 px; N is disabled with silver text on a silver background, RadioButton7 cannot be
    // chosen, the clock reads "nada" until its first tick, and the model state equals a
    // default-built one.
    void startUpShowsTheLaidOutState() {
        QCOMPARE(form_->size(), QSize(476, 375));
        QCOMPARE(form_->windowTitle(),
                 QStringLiteral("VEK II: Pantalla interactiva para tamaños de muestra"));
        QCOMPARE(session_->separator(), ',');
        const std::pair<Field, const char*> texts[] = {{Field::V, "0,25"},  {Field::Z, "1,96"},
                                                       {Field::E, "0,03"},  {Field::n, "1068"},
                                                       {Field::N, "10000"}, {Field::prob, "0,05"}};
        for (const auto& [f, text] : texts)
            QCOMPARE(edit(f)->text(), QString::fromLatin1(text));
        QVERIFY(!edit(Field::n)->isEnabled());
        QCOMPARE(BaseColour(edit(Field::n)), kYellow);
        QCOMPARE(edit(Field::n)->font().pixelSize(), 13);
        QCOMPARE(edit(Field::V)->font().pixelSize(), 11);
        QVERIFY(!edit(Field::N)->isEnabled());
        QCOMPARE(BaseColour(edit(Field::N)), kSilver);
        QCOMPARE(edit(Field::N)->palette().color(QPalette::Text), kSilver);
        QVERIFY(option("RadioButton1")->isChecked());
        QVERIFY(option("RadioButton6")->isChecked());
        QVERIFY(!option("RadioButton7")->isEnabled());
        QCOMPARE(session_->population(), vek::Population::Infinite);
        QCOMPARE(Control<QLabel>(form_.get(), "Label6")->text(), QStringLiteral("nada"));
        QVERIFY(Control<QLabel>(form_.get(), "Panel2")->text().isEmpty());
        QCOMPARE(session_->state(), vek::ModelState{});
    }

    // Each row gives the population kind, the option clicked and the field numbers expected
    // yellow; the first number is also the dependent variable's number, and choosing Z makes prob
    // (6) dependent along with it.
    void choosingADependentVariable_data() {
        QTest::addColumn<bool>("finite");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QList<int>>("yellow");
        QTest::newRow("V") << false << "RadioButton3" << QList<int>{1};
        QTest::newRow("Z takes prob along") << false << "RadioButton4" << QList<int>{2, 6};
        QTest::newRow("E") << false << "RadioButton5" << QList<int>{3};
        QTest::newRow("E, finite") << true << "RadioButton5" << QList<int>{3};
        QTest::newRow("N, finite") << true << "RadioButton7" << QList<int>{5};
    }

    void choosingADependentVariable() {
        QFETCH(bool, finite);
        QFETCH(QString, chosen);
        QFETCH(QList<int>, yellow);
        // A finite population must be chosen first, or RadioButton7 (N) stays disabled.
        if (finite) choose("RadioButton2");
        choose(chosen.toLatin1().constData());
        QCOMPARE(int(session_->state().DependentVariable), yellow.front());
        for (int number = 1; number <= 6; ++number) {
            QLineEdit* field = edit(static_cast<Field>(number));
            const bool dependent = yellow.contains(number);
            // With an infinite population, N stays disabled and silver whatever else is chosen.
            if (number == 5 && !finite) {
                QVERIFY(!field->isEnabled());
                QCOMPARE(BaseColour(field), kSilver);
                QCOMPARE(field->palette().color(QPalette::Text), kSilver);
                continue;
            }
            // Dependent fields are disabled, yellow, 13 px and 24 high; every other field is
            // enabled, white, 11 px and 21 high.
            QCOMPARE(field->isEnabled(), !dependent);
            QCOMPARE(BaseColour(field), dependent ? kYellow : kWhite);
            QCOMPARE(field->font().pixelSize(), dependent ? 13 : 11);
            QCOMPARE(field->height(), dependent ? 24 : 21);
        }
    }

    // Choosing N after Z must release both Z and prob; choosing V after N must release N, back to
    // white and 11 px.
    void anotherVariableAfterZOrNMakesThemEditableAgain() {
        choose("RadioButton2");
        choose("RadioButton4");
        choose("RadioButton7");
        for (Field f : {Field::Z, Field::prob}) {
            QVERIFY(edit(f)->isEnabled());
            QCOMPARE(BaseColour(edit(f)), kWhite);
        }
        choose("RadioButton3");
        QVERIFY(edit(Field::N)->isEnabled());
        QCOMPARE(BaseColour(edit(Field::N)), kWhite);
        QCOMPARE(edit(Field::N)->font().pixelSize(), 11);
    }

    // Choosing V keeps the shown 0,25 until Calcula (Button1) runs: 1068·0,03²/1,96² ≈ 0,25021,
    // shown as 0,2502.
    void choosingVShowsItsStoredValueUntilCalcula() {
        choose("RadioButton3");
        QCOMPARE(edit(Field::V)->text(), QStringLiteral("0,25"));
        QTest::mouseClick(Control<QPushButton>(form_.get(), "Button1"), Qt::LeftButton);
        QCOMPARE(edit(Field::V)->text(), QStringLiteral("0,2502"));
    }

    // Choosing finite recalculates n at once with N 10000: 1068/(1 + 1067/10000) ≈ 965,03, shown
    // as 965; N's text turns black so it can be read.
    void populationTypeRecalculates() {
        choose("RadioButton2");
        QVERIFY(option("RadioButton7")->isEnabled());
        QVERIFY(edit(Field::N)->isEnabled());
        QCOMPARE(BaseColour(edit(Field::N)), kWhite);
        QCOMPARE(edit(Field::N)->palette().color(QPalette::Text), QColor(0, 0, 0));
        QCOMPARE(edit(Field::n)->text(), QStringLiteral("965"));
        choose("RadioButton1");
        QCOMPARE(edit(Field::n)->text(), QStringLiteral("1068"));
        QVERIFY(!edit(Field::N)->isEnabled());
    }

    // Going back to infinite while N is dependent hands the dependency to n (number 4), checks
    // RadioButton6 and recalculates n as 1068.
    void infiniteWhileNIsDependentMakesNDependent() {
        choose("RadioButton2");
        choose("RadioButton7");
        choose("RadioButton1");
        QVERIFY(option("RadioButton6")->isChecked());
        QVERIFY(!option("RadioButton7")->isChecked());
        QVERIFY(!option("RadioButton7")->isEnabled());
        QCOMPARE(int(session_->state().DependentVariable), 4);
        QCOMPARE(BaseColour(edit(Field::N)), kSilver);
        QCOMPARE(BaseColour(edit(Field::n)), kYellow);
        QVERIFY(!edit(Field::n)->isEnabled());
        QCOMPARE(edit(Field::n)->text(), QStringLiteral("1068"));
    }

    // setText changes the field without any handler, so the text shows whether a recalculation
    // ran.
    void onlyAUserChoiceOfANewOptionRunsItsHandler() {
        edit(Field::n)->setText(QStringLiteral("untouched"));
        choose("RadioButton1");  // already chosen: no recalculation
        QCOMPARE(edit(Field::n)->text(), QStringLiteral("untouched"));
    }

    // Columns: the dependent variable's number, the field typed into, the text typed, the text
    // shown after Tab, and the expected partner text (Z for prob, prob for Z), where empty means
    // the partner is not checked. Rejected values keep the previous text, text that is not a
    // number shows "Incorrecto", and out-of-range Z and prob are clamped, as the rows below spell
    // out.
    void fieldEntry_data() {
        QTest::addColumn<int>("dependent");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("partner");
        const int n = 4, V = 1;
        QTest::newRow("V canonical") << n << 1 << "0,250"
                                     << "0,25"
                                     << "";
        QTest::newRow("V zero") << n << 1 << "0"
                                << "0,25"
                                << "";
        QTest::newRow("V negative") << n << 1 << "-1"
                                    << "0,25"
                                    << "";
        // 0,00004 would be 0 at four decimals, so it is refused like zero.
        QTest::newRow("V rounds to zero") << n << 1 << "0,00004"
                                          << "0,25"
                                          << "";
        QTest::newRow("V not a number") << n << 1 << "abc"
                                        << "Incorrecto"
                                        << "";
        QTest::newRow("V empty") << n << 1 << ""
                                 << "Incorrecto"
                                 << "";
        QTest::newRow("E accepted") << n << 3 << "0,02"
                                    << "0,02"
                                    << "";
        QTest::newRow("E zero") << n << 3 << "0"
                                << "0,03"
                                << "";
        QTest::newRow("E not a number") << n << 3 << "x"
                                        << "Incorrecto"
                                        << "";
        QTest::newRow("n below one") << V << 4 << "0,5"
                                     << "1068"
                                     << "";
        QTest::newRow("n one") << V << 4 << "1"
                               << "1"
                               << "";
        QTest::newRow("n fraction") << V << 4 << "12,5"
                                    << "12,5"
                                    << "";
        // A negative Z is taken without its sign; the partner shows the two-sided probability
        // 0,0455.
        QTest::newRow("Z negative") << n << 2 << "-2"
                                    << "2"
                                    << "0,0455";
        QTest::newRow("Z above 3.9") << n << 2 << "5"
                                     << "3,9"
                                     << "0,0001";
        QTest::newRow("Z at 3.9") << n << 2 << "3,9"
                                  << "3,9"
                                  << "0,0001";
        QTest::newRow("Z zero") << n << 2 << "0"
                                << "0"
                                << "1";
        QTest::newRow("Z not a number") << n << 2 << "abc"
                                        << "1,96"
                                        << "0,05";
        // prob is clamped to 0,0001, and its partner Z becomes 3,8912.
        QTest::newRow("prob zero") << n << 6 << "0"
                                   << "0,0001"
                                   << "3,8912";
        QTest::newRow("prob one") << n << 6 << "1"
                                  << "0,9999"
                                  << "0,0001";
        QTest::newRow("prob 0,05") << n << 6 << "0,05"
                                   << "0,05"
                                   << "1,96";
        QTest::newRow("prob not a number") << n << 6 << "abc"
                                           << "0,05"
                                           << "1,96";
        QTest::newRow("Z while V dependent") << V << 2 << "2"
                                             << "2"
                                             << "0,0455";
    }

    void fieldEntry() {
        QFETCH(int, dependent);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, partner);
        // Rows with V dependent click its option; others keep n, which is dependent at start-up.
        if (dependent == 1) choose("RadioButton3");
        const QString dependentText = edit(static_cast<Field>(dependent))->text();
        enter(static_cast<Field>(field), typed);
        QCOMPARE(edit(static_cast<Field>(field))->text(), shown);
        if (!partner.isEmpty()) {
            // Z's partner is prob and every other partner row types into prob, whose partner is Z.
            const Field other = field == 2 ? Field::prob : Field::Z;
            QCOMPARE(edit(other)->text(), partner);
        }
        // Leaving a field never recalculates.
        QCOMPARE(edit(static_cast<Field>(dependent))->text(), dependentText);
    }

    // With V dependent, an N equal to n is refused and N goes back to 10000; with n dependent the
    // same N is accepted and the state's population size then equals its sample size.
    void nFieldRuleDependsOnTheDependentVariable() {
        choose("RadioButton2");
        choose("RadioButton3");
        const QString n = edit(Field::n)->text();
        enter(Field::N, n);
        QCOMPARE(edit(Field::N)->text(), QStringLiteral("10000"));
        choose("RadioButton6");
        enter(Field::N, n);
        QCOMPARE(edit(Field::N)->text(), n);
        QCOMPARE(session_->state().PopulationSize, session_->state().SampleSize);
    }

    // The text is typed without leaving the field, so the click must run the field's exit first: n
    // becomes 1,96²·0,25/0,02² = 2401.
    void exitRunsBeforeCalcula() {
        QLineEdit* e = edit(Field::E);
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("0,02"));
        QTest::mouseClick(Control<QPushButton>(form_.get(), "Button1"), Qt::LeftButton);
        QCOMPARE(e->text(), QStringLiteral("0,02"));
        QCOMPARE(edit(Field::n)->text(), QStringLiteral("2401"));
    }

    // The option click must apply the new V before recalculating: 3,8416·1/0,0009 ≈ 4268,4,
    // reduced for N 10000 to about 2991,7 and shown as 2992.
    void exitRunsBeforeAnOptionsHandler() {
        QLineEdit* v = edit(Field::V);
        v->setFocus(Qt::MouseFocusReason);
        v->selectAll();
        QTest::keyClicks(v, QStringLiteral("1"));
        choose("RadioButton2");  // recalculates n with the new V at once
        // Quantity scaled by ten-thousandths: 10000 is V = 1.
        QCOMPARE(session_->state().PopulationVariance, vek::Quantity::FromScaled(10000));
        QCOMPARE(edit(Field::n)->text(), QStringLiteral("2992"));
    }

    // Clicking into another field leaves the first one, so its invalid text is turned into
    // "Incorrecto" while focus moves on.
    void clickingAnotherFieldLeavesTheField() {
        QLineEdit* v = edit(Field::V);
        v->setFocus(Qt::MouseFocusReason);
        v->selectAll();
        QTest::keyClicks(v, QStringLiteral("abc"));
        QTest::mouseClick(edit(Field::E), Qt::LeftButton);
        QCOMPARE(v->text(), QStringLiteral("Incorrecto"));
        QVERIFY(edit(Field::E)->hasFocus());
    }

    // Switching to another window and back is not leaving the field: the text stays unchecked and
    // focus returns to it.
    void switchingWindowsDoesNotLeaveTheField() {
        QLineEdit* v = edit(Field::V);
        v->setFocus(Qt::MouseFocusReason);
        v->selectAll();
        QTest::keyClicks(v, QStringLiteral("abc"));
        QWidget* other = helpWindows_.front().get();
        vek::platform::ShowWindow(other);
        QVERIFY(QTest::qWaitForWindowActive(other));
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QCOMPARE(v->text(), QStringLiteral("abc"));
        QVERIFY(v->hasFocus());
    }

    // Each row lists the focus stops in order and ends where it began; disabled fields are not
    // stops (Edit4 at start-up, Edit1 with V dependent), and each option group contributes only
    // its checked button.
    void tabOrder_data() {
        QTest::addColumn<bool>("finite");
        QTest::addColumn<QString>("dependentOption");
        QTest::addColumn<QStringList>("stops");
        QTest::newRow("start-up") << false << ""
                                  << QStringList{"Edit1",   "Edit6",        "Edit2",
                                                 "Edit3",   "RadioButton1", "RadioButton6",
                                                 "Button3", "Button2",      "Button1",
                                                 "Button4", "Edit1"};
        QTest::newRow("finite, V dependent")
            << true << "RadioButton3"
            << QStringList{"Edit6",        "Edit2",        "Edit3",   "Edit4",
                           "RadioButton2", "RadioButton3", "Button3", "Button2",
                           "Button1",      "Button4",      "Edit6"};
    }

    void tabOrder() {
        QFETCH(bool, finite);
        QFETCH(QString, dependentOption);
        QFETCH(QStringList, stops);
        if (finite) choose("RadioButton2");
        if (!dependentOption.isEmpty()) choose(dependentOption.toLatin1().constData());
        // Focus starts on the first stop; each Tab then records the widget that takes focus.
        Control(form_.get(), stops.front().toLatin1().constData())->setFocus(Qt::MouseFocusReason);
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (qsizetype i = 1; i < stops.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, stops);
    }

    // The Tab order runs V, prob, Z; while prob has focus the Z option reads "   prob.", and
    // moving on to Z gives back "   Z".
    void enteringThePairRelabelsTheZOption() {
        edit(Field::V)->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(edit(Field::V), Qt::Key_Tab);
        QVERIFY(edit(Field::prob)->hasFocus());
        QCOMPARE(option("RadioButton4")->text(), QStringLiteral("   prob."));
        QTest::keyClick(edit(Field::prob), Qt::Key_Tab);
        QVERIFY(edit(Field::Z)->hasFocus());
        QCOMPARE(option("RadioButton4")->text(), QStringLiteral("   Z"));
    }

    // Each row names the hovered control and what Panel2 must then read; disabled Edit4 clears it,
    // disabled RadioButton7 gives its group box's text, Shape1 and the window clear it, and
    // Label6, Bevel2 and Panel2 leave the previous text.
    void statusLine_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Label1") << "Label1"
                                << "Información sobre la varianza de la población";
        QTest::newRow("Label5") << "Label5"
                                << "Información sobre la probabilidad de errar en la estimación";
        QTest::newRow("GroupBox2") << "GroupBox2"
                                   << "Información sobre las variables dependientes";
        QTest::newRow("RadioButton3") << "RadioButton3"
                                      << "Definie como dependiente a la varianza de la población";
        QTest::newRow("Edit4 disabled") << "Edit4"
                                        << "";
        QTest::newRow("Edit2") << "Edit2"
                               << "Valores aconsejables: |Z| < 3";
        QTest::newRow("Button1") << "Button1"
                                 << "Calcula el valor de la variable dependiente";
        QTest::newRow("Button4") << "Button4"
                                 << "Pulsa para salir del programa";
        QTest::newRow("StaticText1") << "StaticText1"
                                     << "Información sobre el muestreo aleatorio simple";
        QTest::newRow("disabled RadioButton7 gives its frame's")
            << "RadioButton7"
            << "Información sobre las variables dependientes";
        QTest::newRow("Shape1 clears") << "Shape1"
                                       << "";
        QTest::newRow("window clears") << "TForm1"
                                       << "";
        QTest::newRow("Label6 keeps") << "Label6"
                                      << "Valores admisibles: V > 0";
        QTest::newRow("Bevel2 keeps") << "Bevel2"
                                      << "Valores admisibles: V > 0";
        QTest::newRow("Panel2 keeps") << "Panel2"
                                      << "Valores admisibles: V > 0";
    }

    void statusLine() {
        QFETCH(QString, control);
        QFETCH(QString, expected);
        // Hovering V first puts a known text in the panel, so rows that keep the text can be told
        // from rows that clear it.
        MoveOver(edit(Field::V), QPoint(5, 5));
        auto* panel = Control<QLabel>(form_.get(), "Panel2");
        QCOMPARE(panel->text(), QStringLiteral("Valores admisibles: V > 0"));
        QWidget* target = control == QLatin1String("TForm1")
                              ? form_.get()
                              : Control(form_.get(), control.toLatin1().constData());
        MoveOver(target, QPoint(2, 2));
        QCOMPARE(panel->text(), expected);
    }

    // Each row names the control clicked, the window number it opens and whether it shows a
    // pointing-hand cursor.
    void helpWindowsOpenOnRelease_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("hand");
        QTest::newRow("Label1") << "Label1" << 2 << true;
        QTest::newRow("Label4") << "Label4" << 5 << true;
        QTest::newRow("Label5, normal pointer") << "Label5" << 12 << false;
        QTest::newRow("GroupBox1") << "GroupBox1" << 6 << true;
        QTest::newRow("GroupBox2") << "GroupBox2" << 7 << true;
        QTest::newRow("StaticText1") << "StaticText1" << 8 << true;
        QTest::newRow("Button2") << "Button2" << 9 << false;
        QTest::newRow("Button3") << "Button3" << 10 << false;
    }

    void helpWindowsOpenOnRelease() {
        QFETCH(QString, control);
        QFETCH(int, window);
        QFETCH(bool, hand);
        QWidget* clicked = Control(form_.get(), control.toLatin1().constData());
        QCOMPARE(clicked->cursor().shape() == Qt::PointingHandCursor, hand);
        QWidget* help = vek::platform::Window(window);
        // The press alone must not show the window; it opens on release, and a second click leaves
        // it open.
        QTest::mousePress(clicked, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(!help->isVisible());
        QTest::mouseRelease(clicked, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(help->isVisible());
        QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(help->isVisible());
    }

    void clockShowsTheTimeOfDayAfterATick() {
        auto* clock = Control<QLabel>(form_.get(), "Label6");
        QCOMPARE(clock->text(), QStringLiteral("nada"));
        const QTime before = QTime::currentTime();
        // The tick is called directly instead of waiting for the timer.
        form_->Timer1Timer();
        const QTime shown = QTime::fromString(clock->text(), QStringLiteral("hh:mm:ss"));
        QVERIFY2(shown.isValid(), qPrintable(clock->text()));
        // The shown time must be within a second of the time read before the tick, or at least
        // 86399 seconds away when midnight passes between the two readings.
        QVERIFY(qAbs(before.secsTo(shown)) <= 1 || qAbs(before.secsTo(shown)) >= 86399);
        // The label is resized to fit its new text.
        QCOMPARE(clock->width(), clock->sizeHint().width());
        auto* timer = form_->findChild<QTimer*>();
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
    }

    // A negative V restored from a record makes Calcula report one error, leave n at 1068 and
    // carry on; after V 0,5 is entered, n becomes 3,8416·0,5/0,0009 ≈ 2134,2, shown as 2135, with
    // no further message.
    void anEscapingErrorIsReportedAndTheProgramCarriesOn() {
        vek::testing::ScriptedDialogs dialogs;
        // A hand-made file: the restore fails in its recalculation and leaves the negative V.
        vek::ScreenStateRecord record = session_->Record();
        record.PopulationVariance = vek::Quantity::FromScaled(-2500);
        // Guarded reports whatever escapes from the restore and shows the form the negative V as
        // it stands.
        vek::platform::Guarded([&] {
            session_->Restore(record);
            form_->ShowChanges();
        });
        QCOMPARE(edit(Field::V)->text(), QStringLiteral("-0,25"));
        // Messages from the restore are cleared, so only the one from Calcula is counted below.
        dialogs.clearMessages();
        QTest::mouseClick(Control<QPushButton>(form_.get(), "Button1"), Qt::LeftButton);
        QCOMPARE(dialogs.messages().size(), 1);
        const auto& shown = dialogs.messages().front();
        QCOMPARE(shown.icon, vek::platform::MessageIcon::Error);
        QCOMPARE(shown.caption, QStringLiteral("VEK"));
        QCOMPARE(shown.text, QStringLiteral("Invalid floating point operation."));
        QCOMPARE(edit(Field::n)->text(), QStringLiteral("1068"));
        enter(Field::V, QStringLiteral("0,5"));
        QTest::mouseClick(Control<QPushButton>(form_.get(), "Button1"), Qt::LeftButton);
        QCOMPARE(edit(Field::n)->text(), QStringLiteral("2135"));
        QCOMPARE(dialogs.messages().size(), 1);
    }

    // Each row gives a setup and the colour expected at the centre of Edit1 to Edit6; at start-up
    // prob is painted in the application's base colour, not in white.
    void fieldColoursAsPainted_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QList<QColor>>("colours");
        const QColor window = QApplication::palette().color(QPalette::Base);
        QTest::newRow("start-up") << "" << QList<QColor>{kWhite,  kWhite,  kWhite,
                                                         kYellow, kSilver, window};
        QTest::newRow("Z dependent")
            << "Z" << QList<QColor>{kWhite, kYellow, kWhite, kWhite, kSilver, kYellow};
        QTest::newRow("finite, N dependent")
            << "N" << QList<QColor>{kWhite, kWhite, kWhite, kWhite, kYellow, kWhite};
    }

    void fieldColoursAsPainted() {
        QFETCH(QString, setup);
        QFETCH(QList<QColor>, colours);
        if (setup == QLatin1String("Z")) choose("RadioButton4");
        if (setup == QLatin1String("N")) {
            choose("RadioButton2");
            choose("RadioButton7");
        }
        // The form is rendered to an image and the centre pixel of each field is sampled, so the
        // check covers what is drawn, not only the palette.
        const QImage image = form_->grab().toImage();
        for (int number = 1; number <= 6; ++number) {
            const QLineEdit* field = edit(static_cast<Field>(number));
            const QColor painted = image.pixelColor(field->geometry().center());
            QVERIFY2(painted == colours[number - 1],
                     qPrintable(QStringLiteral("Edit%1 is %2").arg(number).arg(painted.name())));
        }
    }

    void screenReadersAreToldWhatTheScreenShows() {
        // An empty list means every control's accessible name agrees with what the screen shows.
        QCOMPARE(vek::testing::AccessibleNameMismatches(form_.get()), QStringList());
        const std::pair<Field, const char*> labels[] = {
            {Field::V, "Varianza en la población (V):"},
            {Field::Z, "Distancia estandarizada (Z):"},
            {Field::E, "Error de precisión (E):"},
            {Field::n, "Tamaño de la muestra (n):"},
            {Field::N, " Tamaño de la población (N): "},
            {Field::prob, "Probabilidad de error (prob):"}};
        for (const auto& [f, label] : labels)
            QCOMPARE(vek::testing::AccessibleName(edit(f)), QString::fromUtf8(label));
        QAccessibleInterface* v = QAccessible::queryAccessibleInterface(edit(Field::V));
        // The value is the field's text, and the description is the hint the status line shows for
        // V.
        QCOMPARE(v->text(QAccessible::Value), QStringLiteral("0,25"));
        QCOMPARE(v->text(QAccessible::Description), QStringLiteral("Valores admisibles: V > 0"));
        // With prob focused, the Z option's accessible name must follow its new label.
        edit(Field::prob)->setFocus(Qt::TabFocusReason);
        QCOMPARE(vek::testing::AccessibleName(option("RadioButton4")), QStringLiteral("   prob."));
    }

    void salirClosesTheMainWindow() {
        // Salir (Button4) must close the main window, leaving it hidden.
        QTest::mouseClick(Control<QPushButton>(form_.get(), "Button4"), Qt::LeftButton);
        QVERIFY(!form_->isVisible());
    }
};

int main(int argc, char** argv) {
    // The shared window-test entry point runs this class's slots.
    return vek::testing::RunWindowTest<TForm1Test>(argc, argv);
}

#include "vek1_test.moc"
