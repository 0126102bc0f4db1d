// SPDX-License-Identifier: GPL-3.0-or-later
// The exploring window as a person uses it: opened from the main window's menus and shortcut,
// following the main screen, its numbers against vek-calc, "Usar como V", the exports and the
// copies.
#include <QAbstractItemModel>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include "accessible_names.h"
#include "explore/explore.h"
#include "explore/grid_chart.h"
#include "file_windows_fixture.h"
#include "planning/exploring.h"
#include "platform/error_report.h"
#include "run_vek_calc.h"
#include "test_files.h"
#include "window_parts.h"
#include "window_test_main.h"

using vek::Field;
using vek::testing::ChooseInNextMenu;
using vek::testing::FileContents;

namespace {

// Runs the program at VEK_CALC_PATH with the given arguments, waits for it to end and returns its
// standard output split at each newline, so a trailing newline leaves an empty last entry. Callers
// only look for a whole line with contains(). Standard error and the exit code are not read. A
// program that fails to start yields a list holding one empty string, so those contains() checks
// fail.
QStringList RunVekCalc(const QStringList& arguments) {
    QProcess calc;
    calc.start(QStringLiteral(VEK_CALC_PATH), arguments);
    calc.waitForFinished();
    return QString::fromUtf8(calc.readAllStandardOutput()).split(u'\n');
}

}  // namespace

// Each private slot is one Qt Test case. init() opens the windows of FileWindowsFixture before
// each case and cleanup() closes them after, so every case starts from a fresh form1, session and
// dialogs. There is no exploring window until open() or the shortcut creates it.
class ExploreWindowTest : public QObject, private FileWindowsFixture {
    Q_OBJECT

private:
    // Null until the exploring window has been opened; open() and the shortcut case check that it
    // is set.
    ExploreView* explore() const { return form1->exploreWindow(); }

    template <class Widget = QWidget>
    Widget* part(const char* name) const {
        // Finds a child of the exploring window by object name as the given widget type, so cases
        // reach controls by names such as "deffEdit" rather than by position.
        return vek::testing::PartOf<Widget>(explore(), name);
    }

    // The model behind the QTableView named "table"; rows and columns here are model indexes.
    QAbstractItemModel* table() const { return part<QTableView>("table")->model(); }
    QString cell(int row, int column) const {
        // Display text of a cell as formatted for the user, so expected values are written as
        // shown, e.g. "1068" or "Rechazado".
        return table()->index(row, column).data().toString();
    }

    void open() {
        // The menu choice is queued before the context-menu event is sent, since sendEvent
        // delivers the event at once and the menu it raises must already know which entry to pick.
        // The event is at (5, 5) in form1, with the matching global position.
        ChooseInNextMenu(QStringLiteral("Explorar y planificar…"));
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                form1->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(form1.get(), &event);
        // On failure the texts of any messages the dialogs recorded are joined with "|" into the
        // report, showing why the window did not open.
        QVERIFY2(explore() != nullptr, qPrintable(dialogs->messageTexts().join(u'|')));
        QVERIFY(QTest::qWaitForWindowExposed(explore()));
        settle();
    }

    void setText(const char* name, const QString& text) {
        // selectAll() then keyClicks() replaces the text one key at a time, so every intermediate
        // text is also seen by the window. Typing "150" passes through "1" and "15", which is why
        // a refused value leaves the last valid one, 15, in effect.
        auto* edit = part<QLineEdit>(name);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        settle();
    }

    // The grid is computed off the user-interface thread: waits until what it shows is current.
    static void settle() {
        // Blocks until every task in the global pool has finished, then processEvents() delivers
        // their queued results to the window. In the other order, a result finished after the
        // event pass would not yet be shown.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

    // Chooses an axis variable from its list, as a click on the entry does.
    void choose(const char* name, const QString& title) {
        auto* choice = part<QComboBox>(name);
        // The title must be one of the entries; findText() returns -1 otherwise and the case fails
        // naming it.
        const int index = choice->findText(title);
        QVERIFY2(index >= 0, qPrintable(title));
        // setCurrentIndex() alone does not emit activated(), which QComboBox emits only on user
        // interaction, so it is emitted here to reach whatever is connected to it.
        choice->setCurrentIndex(index);
        emit choice->activated(index);
        settle();
    }

    // The entries of a combo box in list order, used to check which axis variables are offered.
    QStringList choices(const char* name) const {
        QStringList titles;
        auto* choice = part<QComboBox>(name);
        for (int i = 0; i < choice->count(); ++i)
            titles << choice->itemText(i);
        return titles;
    }

    // The highlighted cell: its column's heading and its text.
    std::pair<QString, QString> highlighted() const {
        // Scans row by row and returns the first cell whose BackgroundRole has a value, which is
        // how the current cell is marked; an empty pair means no cell is marked.
        for (int row = 0; row < table()->rowCount(); ++row) {
            for (int column = 0; column < table()->columnCount(); ++column) {
                if (table()->index(row, column).data(Qt::BackgroundRole).isValid()) {
                    return {table()->headerData(column, Qt::Horizontal).toString(),
                            cell(row, column)};
                }
            }
        }
        return {};
    }

    void finiteOf(const QString& N) {
        // Clicks RadioButton2, types N into the N field and presses Button1 on form1. Nothing
        // settles here, so callers reach a settled grid through open() or setText().
        QTest::mouseClick(form1->findChild<QRadioButton*>(QStringLiteral("RadioButton2")),
                          Qt::LeftButton);
        type(Field::N, N);
        QTest::mouseClick(form1->findChild<QPushButton*>(QStringLiteral("Button1")),
                          Qt::LeftButton);
    }

    QString summary() const { return part<QLabel>("summaryLabel")->text(); }

    static QWidget* shownWindow(const QString& title) {
        // Returns the first visible top-level widget whose title matches exactly, or null; the
        // notes opened from labels are found this way.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->windowTitle() == title) return window;
        }
        return nullptr;
    }

private slots:
    void init() { QVERIFY(openWindows()); }
    void cleanup() { closeWindows(); }

    void contextMenuOpensItBesideTheMainWindow() {
        open();
        QCOMPARE(explore()->windowTitle(), QStringLiteral("VEK: Explorar y planificar"));
        QVERIFY(!explore()->isModal());
        QCOMPARE(cell(3, 1), QStringLiteral("1068"));  // E 0,03 at 95 %, the current cell
        // Only the current cell carries a background; the corner cell (0, 0) has none.
        QCOMPARE(table()->index(3, 1).data(Qt::BackgroundRole).isValid(), true);
        QCOMPARE(table()->index(0, 0).data(Qt::BackgroundRole).isValid(), false);
        // Reopening after hide() must put the window where it was, which this position checks.
        const QPoint placed = explore()->pos();
        explore()->hide();
        open();
        QCOMPARE(explore()->pos(), placed);
        // It must fit a 1024 x 768 screen with room for a title bar and a panel.
        const QSize least = explore()->minimumSizeHint();
        // A limit of 1000 x 680 leaves 24 and 88 pixels of a 1024 x 768 screen. Both the minimum
        // size hint and the size it opened at are checked.
        QVERIFY2(least.width() <= 1000 && least.height() <= 680,
                 qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
        QVERIFY(explore()->width() <= 1000 && explore()->height() <= 680);
    }

    void shortcutOpensItFromAField() {
        form1->show();
        // The window must be active so that the key click reaches the focused E field and the
        // Ctrl+Shift+E shortcut.
        QVERIFY(QTest::qWaitForWindowActive(form1.get()));
        form1->field(Field::E)->setFocus();
        QTest::keyClick(form1->field(Field::E), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(explore() != nullptr && explore()->isVisible());
    }

    void followsTheMainScreenAndMatchesVekCalc() {
        open();
        // The main window is made active again so the typed E and the click on Button1 go to it;
        // QTRY_COMPARE polls until the activation has happened.
        form1->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), form1.get());
        type(Field::E, QStringLiteral("0,02"));
        QTest::mouseClick(form1->findChild<QPushButton*>(QStringLiteral("Button1")),
                          Qt::LeftButton);
        settle();
        // With E 0,02 the summary starts with n 2401. With d 1,5 and a 70 % rate the contacts are
        // 5146, about 2401 × 1,5 / 0,7.
        QVERIFY2(part<QLabel>("summaryLabel")->text().startsWith(QStringLiteral("n: 2401 ")),
                 qPrintable(part<QLabel>("summaryLabel")->text()));
        setText("deffEdit", QStringLiteral("1,5"));
        setText("responseEdit", QStringLiteral("70"));
        QVERIFY(part<QLabel>("summaryLabel")
                    ->text()
                    .contains(QStringLiteral("contactos necesarios: 5146")));

        // "Exportar datos…" is what the window's own command, which carries the grid, prints.
        dialogs->answer(file("datos.csv"));
        // The file to save to is queued in dialogs before the click; the title asked for is read
        // from the last recorded request.
        QTest::mouseClick(part<QPushButton>("exportData"), Qt::LeftButton);
        QCOMPARE(dialogs->asked().constLast().request.title, QStringLiteral("VEK: Exportar datos"));
        QTest::mouseClick(part<QPushButton>("copyCommand"), Qt::LeftButton);
        // The copied command line is run, and its standard output must equal the exported file
        // byte for byte.
        const QByteArray calc = QByteArray::fromStdString(
            vek::testing::RunCommandLine(QApplication::clipboard()->text().toStdString()).out);
        // Seven E values by three confidence columns, plus the heading line, give 22 newlines.
        QCOMPARE(FileContents(file("datos.csv")), calc);
        QCOMPARE(calc.count('\n'), 1 + 7 * 3);  // E 0,01 to 0,04 by 0,005, at three confidences
    }

    void copiedCommandGivesTheScreensResult() {
        QTest::mouseClick(form1->findChild<QRadioButton*>(QStringLiteral("RadioButton2")),
                          Qt::LeftButton);
        QTest::mouseClick(form1->findChild<QRadioButton*>(QStringLiteral("RadioButton7")),
                          Qt::LeftButton);
        type(Field::prob, QStringLiteral("0,01"));
        QTest::mouseClick(form1->findChild<QPushButton*>(QStringLiteral("Button1")),
                          Qt::LeftButton);
        form1->CopyCalcCommand();
        // The copied command is split at spaces. The first word must be the program's name, and
        // the rest go as arguments to RunVekCalc. Its output must hold a line "result " followed
        // by what the N field shows.
        QStringList command = QApplication::clipboard()->text().split(u' ');
        QCOMPARE(command.takeFirst(), QStringLiteral("vek-calc"));
        QVERIFY(RunVekCalc(command).contains(QStringLiteral("result ") +
                                             form1->field(Field::N)->text()));
        // CopyResult() copies just the N field's text, with nothing added.
        form1->CopyResult();
        QCOMPARE(QApplication::clipboard()->text(), form1->field(Field::N)->text());
    }

    void useAsVTypesTheVariance() {
        open();
        setText("proportionEdit", QStringLiteral("0,3"));
        // "Usar como V" puts p(1 − p) in the V field: 0,3 × 0,7 = 0,21, held in the session as the
        // scaled value 2100.
        QTest::mouseClick(part<QPushButton>("useAsVButton"), Qt::LeftButton);
        QCOMPARE(form1->field(Field::V)->text(), QStringLiteral("0,21"));
        QCOMPARE(session->state().PopulationVariance, vek::Quantity::FromScaled(2100));
        // After RadioButton3 on the main screen the button is disabled. A proportion of 1,5 is
        // refused with a message asking for a value between 0 and 1.
        QTest::mouseClick(form1->findChild<QRadioButton*>(QStringLiteral("RadioButton3")),
                          Qt::LeftButton);
        settle();
        QVERIFY(!part<QPushButton>("useAsVButton")->isEnabled());
        setText("proportionEdit", QStringLiteral("1,5"));
        QVERIFY(part<QLabel>("messageLabel")->text().contains(QStringLiteral("entre 0 y 1")));
    }

    // The sheet follows the screen: p used as V is named, in points of a percentage; a V typed
    // on the main screen is not a proportion's.
    void sheetFollowsTheScreen() {
        open();
        setText("proportionEdit", QStringLiteral("0,3"));
        QTest::mouseClick(part<QPushButton>("useAsVButton"), Qt::LeftButton);
        settle();
        // Reads the sheet afresh on each call, so the checks after typing V see the updated text.
        const auto sheet = [this] { return part<QPlainTextEdit>("sheet")->toPlainText(); };
        QVERIFY2(sheet().contains(QStringLiteral("Tamaño de la muestra: 897 entrevistas.")) &&
                     sheet().contains(QStringLiteral("Error muestral: ±3,0 %")) &&
                     sheet().contains(QStringLiteral("y p = 0,3,")),
                 qPrintable(sheet()));
        QTest::mouseClick(part<QPushButton>("copySheet"), Qt::LeftButton);
        // The copied sheet is the shown text with one newline added at its end.
        QCOMPARE(QApplication::clipboard()->text(), sheet() + QLatin1Char('\n'));
        form1->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), form1.get());
        // The sheet now names V = 0,2 and gives the error as ±0,03, not as a percentage.
        type(Field::V, QStringLiteral("0,2"));
        settle();
        QVERIFY2(sheet().contains(QStringLiteral("Error muestral: ±0,03 ")) &&
                     sheet().contains(QStringLiteral("y V = 0,2,")),
                 qPrintable(sheet()));
    }

    // The cell nearest the screen is found on p where p is an axis: p ≤ 0,5 with p(1 − p) = V.
    void nearestCellFindsPFromV() {
        finiteOf(QStringLiteral("50000"));
        open();
        setText("deffEdit", QStringLiteral("1,8"));
        // With N on rows and p on columns, the screen's V gives p = 0,5 as the nearest column,
        // where n is 1850 with d 1,8 and N 50000.
        choose("rowVariable", QStringLiteral("Tamaño de la población (N)"));
        choose("columnVariable", QStringLiteral("Proporción esperada (p)"));
        QCOMPARE(highlighted(), std::pair(QStringLiteral("p = 0,5"), QStringLiteral("1850")));
        setText("proportionEdit", QStringLiteral("0,3"));
        // V becomes 0,3 × 0,7 = 0,21. Of the two roots of p(1 − p) = 0,21, 0,3 and 0,7, the one
        // not above 0,5 is taken, so the mark moves to the p = 0,3 column.
        QTest::mouseClick(part<QPushButton>("useAsVButton"), Qt::LeftButton);
        settle();
        QCOMPARE(highlighted().first, QStringLiteral("p = 0,3"));
    }

    // "Usar como V" or a field left without "Calcula": the summary is of the screen recalculated,
    // and the main screen keeps what it shows.
    void summaryIsOfTheScreenRecalculated() {
        finiteOf(QStringLiteral("50000"));
        open();
        setText("deffEdit", QStringLiteral("1,8"));
        setText("proportionEdit", QStringLiteral("0,3"));
        QTest::mouseClick(part<QPushButton>("useAsVButton"), Qt::LeftButton);
        settle();
        // The summary is recalculated with V 0,21 and d 1,8: 881 by simple random sampling and
        // 1563 with the design. The main screen's n stays at 1045 because Button1 was not pressed
        // again.
        QVERIFY2(summary().startsWith(QStringLiteral("n: 881 por muestreo aleatorio simple; 1563 "
                                                     "con el diseño")),
                 qPrintable(summary()));
        QCOMPARE(form1->field(Field::n)->text(), QStringLiteral("1045"));
        form1->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), form1.get());
        // E is typed without pressing Button1: the summary follows with 321, while n on the main
        // screen keeps 1045.
        type(Field::E, QStringLiteral("0,05"));
        settle();
        QVERIFY2(summary().startsWith(QStringLiteral("n: 321 por muestreo aleatorio simple")),
                 qPrintable(summary()));
        QCOMPARE(form1->field(Field::n)->text(), QStringLiteral("1045"));
    }

    // A refused design input: every view keeps the last valid design's numbers, greyed, and one
    // message tells planning's reason in Spanish.
    void refusedInputKeepsEveryViewInOneState() {
        finiteOf(QStringLiteral("50000"));
        open();
        setText("deffEdit", QStringLiteral("1,8"));
        // Contacts are shown, so the marked cell and the summary give contacts, not n.
        QTest::mouseClick(part<QCheckBox>("showContacts"), Qt::LeftButton);
        setText("responseEdit", QStringLiteral("150"));
        settle();
        QCOMPARE(part<QLabel>("messageLabel")->text(),
                 QStringLiteral("La tasa de respuesta «150» debe ser mayor que 0 % y no pasar "
                                "del 100 %."));
        // The last valid rate while typing was 15 %.
        QVERIFY2(summary().contains(QStringLiteral("1850 con el diseño; contactos necesarios: "
                                                   "12334")),
                 qPrintable(summary()));
        // 12334 is about 1850 / 0,15, the contacts at the last valid rate.
        QCOMPARE(highlighted().second, QStringLiteral("12334"));
        // The paragraph writes the same number with a thousands point, 12.334.
        QVERIFY(part<QPlainTextEdit>("paragraph")
                    ->toPlainText()
                    .contains(QStringLiteral("hay que contactar 12.334 unidades")));
        // All four views are disabled while the input is refused; the message label alone tells
        // the reason.
        for (const char* view : {"table", "chartView", "summaryLabel", "paragraph"})
            QVERIFY2(!part(view)->isEnabled(), view);
        // A valid rate clears the message, enables the views and recomputes: 1850 / 0,7 is about
        // 2643.
        setText("responseEdit", QStringLiteral("70"));
        settle();
        QCOMPARE(part<QLabel>("messageLabel")->text(), QString());
        QCOMPARE(highlighted().second, QStringLiteral("2643"));
        QVERIFY(part("table")->isEnabled());

        // Values are written as start:end:step. A step of 0 is refused, with a message naming the
        // rows.
        setText("rowValues", QStringLiteral("0,01:0,1:0"));
        settle();
        QCOMPARE(part<QLabel>("messageLabel")->text(),
                 QStringLiteral("Filas: el paso debe ser mayor que 0."));
    }

    // Cells word what the grid kept, without computing a point again: a refused entry, with its
    // reason on hover, and a failed result. A negative V from a file computes nothing.
    void cellsWordWhatTheGridKept() {
        finiteOf(QStringLiteral("50000"));
        open();
        // Values separated by "/" are a list, giving three rows. -1 is refused, with the refused
        // text quoted in the tooltip. 100000000000 is kept as a failed result, so the two cells
        // word different outcomes.
        setText("rowValues", QStringLiteral("-1/0,03/100000000000"));
        QCOMPARE(cell(0, 0), QStringLiteral("Rechazado"));
        QVERIFY(table()->index(0, 0).data(Qt::ToolTipRole).toString().contains(u"«-1»"));
        QCOMPARE(cell(2, 0), QStringLiteral("Error de entrada"));

        // The session's record is taken, its variance set to -0,25 (scaled -2500) and restored
        // into the screen inside Guarded. The window then shows a message and disables the table
        // instead of computing.
        vek::ScreenStateRecord record = session->Record();
        record.PopulationVariance = vek::Quantity::FromScaled(-2500);
        vek::platform::Guarded([&] {
            session->Restore(record);
            form1->ShowChanges();
        });
        settle();
        QCOMPARE(part<QLabel>("messageLabel")->text(),
                 QStringLiteral("La varianza de la pantalla principal es negativa."));
        QVERIFY(!part("table")->isEnabled());
    }

    // Neither the dependent variable nor N of an infinite population is offered as an axis.
    void axesOfferOnlyWhatCanBeTyped() {
        open();
        const QString n = QStringLiteral("Tamaño de la muestra (n)");
        const QString N = QStringLiteral("Tamaño de la población (N)");
        // By default neither n nor N is offered for rows, nor N for columns.
        QVERIFY(!choices("rowVariable").contains(n) && !choices("rowVariable").contains(N));
        QVERIFY(!choices("columnVariable").contains(N));
        QTest::mouseClick(form1->findChild<QRadioButton*>(QStringLiteral("RadioButton2")),
                          Qt::LeftButton);
        QTest::mouseClick(form1->findChild<QRadioButton*>(QStringLiteral("RadioButton3")),
                          Qt::LeftButton);
        settle();
        // After RadioButton2 and RadioButton3, N and n become choices for rows, while V and p are
        // no longer choices for columns.
        QVERIFY(choices("rowVariable").contains(N) && choices("rowVariable").contains(n));
        QVERIFY(!choices("columnVariable").contains(QStringLiteral("Varianza poblacional (V)")));
        QVERIFY(!choices("columnVariable").contains(QStringLiteral("Proporción esperada (p)")));
    }

    // The main window's copies reproduce the main screen. The exploring window's command gives its
    // grid and, without the --sweep options it ends with, its sheet and paragraph: p and the
    // design named as the window names them.
    void eachCommandReproducesItsWindow() {
        finiteOf(QStringLiteral("50000"));
        open();
        // d from ρ and m, which the paragraph and the command name.
        QTest::mouseClick(part<QCheckBox>("clustersCheck"), Qt::LeftButton);
        setText("iccEdit", QStringLiteral("0,05"));
        setText("clusterEdit", QStringLiteral("17"));
        QCOMPARE(part<QLineEdit>("deffEdit")->text(), QStringLiteral("1,8"));
        QVERIFY(!part("deffEdit")->isEnabled());
        QVERIFY(
            part<QPlainTextEdit>("paragraph")
                ->toPlainText()
                .contains(QStringLiteral("(correlación intraclase de 0,05 y conglomerados de 17 "
                                         "unidades)")));
        form1->CopyCalcCommand();
        QStringList command = QApplication::clipboard()->text().split(u' ');
        QCOMPARE(command.takeFirst(), QStringLiteral("vek-calc"));
        // The main window's command must name exactly one dependent variable and give the screen's
        // result, 1045.
        QCOMPARE(command.count(QStringLiteral("--dependent")), 1);
        QVERIFY(RunVekCalc(command).contains(QStringLiteral("result 1045")));

        setText("proportionEdit", QStringLiteral("0,3"));
        QTest::mouseClick(part<QPushButton>("useAsVButton"), Qt::LeftButton);
        settle();
        QTest::mouseClick(part<QPushButton>("copyCommand"), Qt::LeftButton);
        const std::string copied = QApplication::clipboard()->text().toStdString();
        // The exploring command ends with its --sweep options. The text before " --sweep ", with
        // --ficha or --paragraph appended, must print the sheet or the paragraph exactly once
        // trimmed.
        const std::size_t sweeps = copied.find(" --sweep ");
        QVERIFY2(sweeps != std::string::npos, copied.c_str());
        for (const auto& [option, view] :
             {std::pair{" --ficha", "sheet"}, {" --paragraph", "paragraph"}}) {
            const vek::testing::Outcome calc =
                vek::testing::RunCommandLine(copied.substr(0, sweeps) + option);
            QCOMPARE(QString::fromStdString(calc.out).trimmed(),
                     part<QPlainTextEdit>(view)->toPlainText());
        }
        // The full command prints a heading and one line per cell; the field named "result" is
        // located in the heading.
        QStringList rows = QString::fromStdString(vek::testing::RunCommandLine(copied).out)
                               .split(u'\n', Qt::SkipEmptyParts);
        const qsizetype result = rows.takeFirst().split(u';').indexOf(QStringLiteral("result"));
        const int columns = table()->columnCount();
        QCOMPARE(rows.size(), table()->rowCount() * columns);
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows.at(i).split(u';').at(result), cell(i / columns, i % columns));
    }

    // The rate is a percentage; one under 1 % is most likely a fraction typed by habit.
    void rateIsAPercentage() {
        open();
        QCOMPARE(part<QLabel>("responseUnit")->text(), QStringLiteral("%"));
        // 0,5 draws a warning suggesting 50 yet is still used, giving 213600 contacts, a hundred
        // times the 2136 at 50 %.
        setText("responseEdit", QStringLiteral("0,5"));
        QCOMPARE(part<QLabel>("rateWarning")->text(),
                 QStringLiteral("¿0,5 %? Escriba 50 para el 50 %"));
        QVERIFY(summary().endsWith(QStringLiteral("contactos necesarios: 213600.")));
        setText("responseEdit", QStringLiteral("50"));
        QCOMPARE(part<QLabel>("rateWarning")->text(), QString());
        QVERIFY(summary().endsWith(QStringLiteral("contactos necesarios: 2136.")));
    }

    // The legend says what a curve is; at most twelve curves, the table every column.
    void chartLabelsAreWhole() {
        open();
        auto* chart = part<QChartView>("chartView")->chart();
        // For every axis, labels must not be truncated. The title, measured in its font, must fit
        // the plot area's height for a vertical axis or its width for a horizontal one.
        const auto wholeTitles = [chart] {
            for (const QAbstractAxis* axis : chart->axes()) {
                QVERIFY(!axis->truncateLabels());
                const qreal length =
                    QFontMetricsF(axis->titleFont()).horizontalAdvance(axis->titleText());
                const bool vertical = axis->orientation() == Qt::Vertical;
                QVERIFY2(
                    length <= (vertical ? chart->plotArea().height() : chart->plotArea().width()),
                    qPrintable(axis->titleText()));
            }
        };
        QStringList names;
        for (const QAbstractSeries* series : chart->series())
            names << series->name();
        // There are three curves, one per confidence, and a fourth series named for the main
        // screen.
        QCOMPARE(names,
                 (QStringList{QStringLiteral("90 %"), QStringLiteral("95 %"),
                              QStringLiteral("99 %"), QStringLiteral("Pantalla principal")}));
        QCOMPARE(chart->axes(Qt::Vertical).constFirst()->titleText(),
                 QStringLiteral("Tamaño de la muestra (n)"));
        wholeTitles();

        choose("columnVariable", QStringLiteral("Efecto de diseño (d)"));
        // 1 to 4 by 0,1 gives 31 columns, yet the chart draws only kMostCurves curves plus one
        // more series.
        setText("columnValues", QStringLiteral("1:4:0,1"));
        QCOMPARE(table()->columnCount(), 31);
        QCOMPARE(chart->series().size(), vek::explore::kMostCurves + 1);
        QCOMPARE(chart->series().constFirst()->name(), QStringLiteral("d = 1"));
        // The legend wraps under the chart, every entry whole.
        const QString legend = part<QLabel>("legendLabel")->text();
        // The legend label is rich text with each name's spaces written as &nbsp;, so no name is
        // split when the label wraps.
        for (const QAbstractSeries* series : chart->series()) {
            QVERIFY2(
                legend.contains(QString(series->name()).replace(u' ', QStringLiteral("&nbsp;"))),
                qPrintable(series->name()));
        }
        QVERIFY(part<QLabel>("legendLabel")->wordWrap());
        // Showing contacts retitles the vertical axis, and the titles must still fit.
        QTest::mouseClick(part<QCheckBox>("showContacts"), Qt::LeftButton);
        QCOMPARE(chart->axes(Qt::Vertical).constFirst()->titleText(),
                 QStringLiteral("Contactos necesarios"));
        wholeTitles();
    }

    // A chart for a document is drawn at its size, titled with the design; the table as shown.
    void exportsForADocument() {
        open();
        setText("deffEdit", QStringLiteral("1,8"));
        dialogs->answer(file("grafico.png"));
        QTest::mouseClick(part<QPushButton>("exportChart"), Qt::LeftButton);
        // One dialog offers both formats, written as description|pattern pairs joined by "|".
        QCOMPARE(dialogs->asked().constLast().request.filter,
                 QStringLiteral("Imagen PNG (*.png)|*.png|Gráfico SVG (*.svg)|*.svg"));
        const QImage image = QImage::fromData(FileContents(file("grafico.png")), "PNG");
        // The PNG is 1600 × 1000 whatever the window's size.
        QCOMPARE(image.size(), QSize(1600, 1000));
        dialogs->answer(file("grafico.svg"));
        QTest::mouseClick(part<QPushButton>("exportChart"), Qt::LeftButton);
        const QString svg = QString::fromUtf8(FileContents(file("grafico.svg")));
        // The SVG keeps as text its title, naming the dependent variable, the axes, the population
        // and d, and the axis title.
        QVERIFY(
            svg.contains(QStringLiteral("n según E y la confianza; población infinita; "
                                        "efecto de diseño 1,8")));
        QVERIFY(svg.contains(QStringLiteral("Tamaño de la muestra (n)")));

        dialogs->answer(file("tabla.csv"));
        QTest::mouseClick(part<QPushButton>("exportTable"), Qt::LeftButton);
        const QStringList lines = QString::fromUtf8(FileContents(file("tabla.csv"))).split(u'\n');
        QCOMPARE(lines.at(0), QStringLiteral("E \\ prob;90 %;95 %;99 %"));
        QCOMPARE(lines.at(4), QStringLiteral("E = 0,03;1353;1921;3318"));
    }

    // At its first size every column of the table shows, and more room goes to the table and
    // the chart.
    void layoutGivesRoomToTheGrid() {
        open();
        auto* view = part<QTableView>("table");
        // A maximum of 0 means there is no horizontal scrolling: every column fits.
        QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
        const int gridHeight = part("splitter")->height();
        // All 100 extra pixels of height must go to the splitter holding the table and chart;
        // QTRY_COMPARE waits for the layout.
        explore()->resize(explore()->width(), explore()->height() + 100);
        QTRY_COMPARE(part("splitter")->height(), gridHeight + 100);
    }

    // A newer state wins: the grid shown is the last one asked for, never a stale one, and until
    // it is ready the previous one stays.
    void newerComputationWins() {
        open();
        const QString before = cell(3, 1);
        // Like setText() but without settle(), so computations are asked for faster than they
        // finish.
        const auto typeInto = [this](const char* name, const QString& text) {
            auto* edit = part<QLineEdit>(name);
            edit->selectAll();
            QTest::keyClicks(edit, text);
        };
        // A million cells asked for, then a small grid at once.
        typeInto("rowValues", QStringLiteral("0,001:1:0,001"));
        typeInto("columnValues", QStringLiteral("0,0001:0,1:0,0001"));
        QCOMPARE(cell(3, 1), before);
        typeInto("responseEdit", QStringLiteral("50"));
        // The small grid has 7 rows, 0,01 to 0,04 by 0,005, by three listed values.
        typeInto("rowValues", QStringLiteral("0,01:0,04:0,005"));
        typeInto("columnValues", QStringLiteral("0,1/0,05/0,01"));
        QCOMPARE(cell(3, 1), before);
        settle();
        QCOMPARE(table()->rowCount(), 7);
        // No settle() follows, so contacts must show from the grid already delivered: 1068 / 0,5 =
        // 2136 at E 0,03, the fifth row.
        part<QCheckBox>("showContacts")->setChecked(true);
        QCOMPARE(cell(4, 1), QStringLiteral("2136"));  // E 0,03 at 95 %
        QCOMPARE(part<QLabel>("busyLabel")->text(), QString());
    }

    // Each design input says what it is; its label opens a note on it.
    void designInputsExplainThemselves() {
        open();
        // Each label is paired with the window title of the note it opens; the ρ and m labels
        // share one note.
        const std::pair<const char*, QString> notes[] = {
            {"proportionLabel", QStringLiteral("VEK: Proporción esperada")},
            {"deffLabel", QStringLiteral("VEK: Efecto de diseño")},
            {"iccLabel", QStringLiteral("VEK: Correlación intraclase y conglomerados")},
            {"clusterLabel", QStringLiteral("VEK: Correlación intraclase y conglomerados")},
            {"responseLabel", QStringLiteral("VEK: Tasa de respuesta")},
        };
        for (const auto& [label, title] : notes) {
            auto* shown = part<QLabel>(label);
            // Each label's buddy carries a description, repeated as its tooltip.
            QVERIFY(!shown->buddy()->accessibleDescription().isEmpty());
            QCOMPARE(shown->buddy()->toolTip(), shown->buddy()->accessibleDescription());
            QTest::mouseClick(shown, Qt::LeftButton);
            QWidget* note = shownWindow(title);
            QVERIFY2(note != nullptr, qPrintable(title));
            // The note, found by title, must have a yellow window background before it is closed.
            QCOMPARE(note->palette().color(QPalette::Window), QColor(255, 255, 0));
            note->close();
        }
    }

    void exportsAndCopies() {
        open();
        // A failed export says so and keeps the file that was there.
        QVERIFY(vek::testing::WriteFile(file("tabla.csv"), "antes"));
        {
            // FileSizeLimit holds only within these braces; where it cannot be applied the case is
            // skipped.
            vek::testing::FileSizeLimit full(2);
            if (!full.applied()) QSKIP("no file size limit here");
            dialogs->answer(file("tabla.csv"));
            QTest::mouseClick(part<QPushButton>("exportTable"), Qt::LeftButton);
        }
        // The failed export keeps "antes" in the file and gives one message naming the file.
        QCOMPARE(FileContents(file("tabla.csv")), QByteArray("antes"));
        QCOMPARE(dialogs->messageTexts(), QStringList{QStringLiteral("No he podido escribir «") +
                                                      file("tabla.csv") + QStringLiteral("» ")});

        // The copied table uses tabs between fields; with d 1, the E 0,03 row reads 752, 1068 and
        // 1843.
        QTest::mouseClick(part<QPushButton>("copyTable"), Qt::LeftButton);
        const QStringList lines = QApplication::clipboard()->text().split(u'\n');
        QCOMPARE(lines.at(0), QStringLiteral("E \\ prob\t90 %\t95 %\t99 %"));
        QCOMPARE(lines.at(4), QStringLiteral("E = 0,03\t752\t1068\t1843"));
    }

    // The report's first page holds the sheet as text, read back by poppler.
    void designReportHoldsTheSheet() {
        open();
        setText("deffEdit", QStringLiteral("1,5"));
        dialogs->answer(file("diseño.pdf"));
        QTest::mouseClick(part<QPushButton>("pdfReport"), Qt::LeftButton);
        QProcess text;
        // pdftotext with -l 1 reads only the first page, and "-" sends it to standard output.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-l"), QStringLiteral("1"),
                                                 file("diseño.pdf"), QStringLiteral("-")});
        text.waitForFinished();
        // Newlines become spaces, so a sheet line wrapped at a space in the PDF still matches as
        // one line.
        const QString page = QString::fromUtf8(text.readAllStandardOutput()).replace(u'\n', u' ');
        QVERIFY2(page.startsWith(QStringLiteral("Diseño de la muestra")), qPrintable(page));
        for (const QString& line : part<QPlainTextEdit>("sheet")->toPlainText().split(u'\n'))
            QVERIFY2(page.contains(line), qPrintable(line));
    }

    void screenReadersAreToldTheLabels() {
        open();
        // Edits are named by their labels, colon included.
        QCOMPARE(vek::testing::AccessibleName(part("proportionEdit")),
                 QStringLiteral("Proporción esperada (p):"));
        QCOMPARE(vek::testing::AccessibleName(part("deffEdit")),
                 QStringLiteral("Efecto de diseño (d):"));
        // On Linux Qt names a choice by its current text; its label is told as a relation.
        QCOMPARE(vek::testing::AccessibleName(part("rowVariable")),
                 part<QComboBox>("rowVariable")->currentText());
        // The chart's description begins with its count of curves, three by default.
        QVERIFY(
            part("chartView")->accessibleDescription().startsWith(QStringLiteral("3 curvas de ")));
    }
};

int main(int argc, char** argv) {
    // Runs the Qt Test cases of ExploreWindowTest through RunWindowTest with the command-line
    // arguments and returns its result as the exit code.
    return vek::testing::RunWindowTest<ExploreWindowTest>(argc, argv);
}

#include "explore_window_test.moc"
