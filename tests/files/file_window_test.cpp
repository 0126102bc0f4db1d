// SPDX-License-Identifier: GPL-3.0-or-later
// The file-management window's three operations on a real main window, offscreen, with scripted
// dialogs.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "file_windows_fixture.h"
#include "files/screen_state.h"
#include "files/vek_arc.h"
#include "files/vek_cua.h"
#include "model/pair.h"
#include "platform/windows.h"
#include "screen/vek1.h"
#include "test_files.h"
#include "window_test_main.h"

using vek::Field;
using vek::Population;
using vek::Quantity;
using vek::testing::FileContents;
using vek::testing::WriteFile;

namespace {

// Drives the file-management window (form10) on a live main window (form1) and checks its three
// buttons: saving the screen record, restoring it, and generating the text report shown in form11.
// Scripted dialogs from the fixture answer or cancel each file request and collect every message
// box, so each test states the message texts it expects. RecordBytes builds restore inputs from
// scaled integers, and each test starts from freshly opened windows with the default model state.
// The tests cover the dialog requests, the record's byte layout, refusals that change nothing, the
// recalculation after a restore, and report output, including failures to create files.
const QColor kYellow(255, 255, 0);

// Quantities are passed in their scaled form, where 10000 stands for 1, so 19600 reads back as
// "1,96" and 500 as "0,05"; code is the dependent-variable code and finite is the population byte.
QByteArray RecordBytes(std::int64_t v, std::int64_t z, std::int64_t e, std::int64_t n,
                       std::int64_t bigN, std::uint8_t code, std::uint8_t finite) {
    return vek::EncodeScreenState({Quantity::FromScaled(v), Quantity::FromScaled(z),
                                   Quantity::FromScaled(e), Quantity::FromScaled(n),
                                   Quantity::FromScaled(bigN), code, finite});
}

}  // namespace

class TForm10Test : public QObject, private FileWindowsFixture {
    Q_OBJECT

private:
    // Radio buttons belong to the main window and are found by object name, so a renamed widget
    // makes this return null and the click crash.
    QRadioButton* option(const char* name) const {
        return form1->findChild<QRadioButton*>(QString::fromLatin1(name));
    }
    // Only form10's push buttons are reached here; Button1 saves, Button2 restores and Button3
    // generates, as the data rows below show.
    void click(const char* name) {
        QTest::mouseClick(form10->findChild<QPushButton*>(QString::fromLatin1(name)),
                          Qt::LeftButton);
    }
    QString text(Field f) const { return form1->field(f)->text(); }
    // Opens the file window as "Leer / Escribir" does.
    void openFileWindow() {
        vek::platform::ShowWindow(form10.get());
        QVERIFY(QTest::qWaitForWindowExposed(form10.get()));
    }
    // The dialog answer has to be queued before the click, because the click opens the file dialog
    // at once; the file is always r.vkt, which the refusal message test relies on.
    void restore(const QByteArray& bytes) {
        QVERIFY(WriteFile(file("r.vkt"), bytes));
        openFileWindow();
        dialogs->answer(file("r.vkt"));
        click("Button2");
    }

private slots:
    // Each test gets new windows and a default model, which lets later checks compare state() with
    // vek::ModelState{}.
    void init() { QVERIFY(openWindows()); }
    void cleanup() { closeWindows(); }

    void dialogRequests_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("extension");
        // The filter uses the pipe-separated description|pattern form that the request carries,
        // not Qt's own filter syntax.
        const QString vkt = QStringLiteral("Archivos VKT (*.vkt)|*.vkt|Todos los archivos|*.*");
        QTest::newRow("Guardar") << "Button1" << true << "VEK: Guardar información de pantalla"
                                 << "previo.vkt" << vkt << "vkt";
        QTest::newRow("Recuperar") << "Button2" << false << "VEK: Recuperar información de pantalla"
                                   << "previo.vkt" << vkt << "vkt";
        QTest::newRow("Generar")
            << "Button3" << true << "VEK: Guardar información en formato texto"
            << "previo.vek"
            << "Archivos de VEK (*.vek)|*.vek|Archivos de texto (*.txt)|*.txt|Todos los "
               "archivos|*.*"
            << "vek";
    }

    // Every use proposes the same name again, even after another name was chosen.
    void dialogRequests() {
        QFETCH(QString, button);
        // Two rounds, each cancelled, so the second request can be checked for the same proposed
        // name and nothing from the first carries over.
        for (int use = 0; use < 2; ++use) {
            openFileWindow();
            dialogs->cancelNext();
            click(button.toLatin1().constData());
            // Even a cancelled dialog closes the file window.
            QVERIFY(!form10->isVisible());
        }
        QCOMPARE(dialogs->asked().size(), 2);
        for (const auto& asked : dialogs->asked()) {
            QTEST(asked.save, "save");
            QTEST(asked.request.title, "title");
            QTEST(asked.request.fileName, "name");
            QTEST(asked.request.filter, "filter");
            QTEST(asked.request.defaultExtension, "extension");
        }
        // A cancelled request changes no model value and shows no message.
        QCOMPARE(state(), vek::ModelState{});
        QVERIFY(dialogs->messages().isEmpty());
    }

    void saveWritesTheStartUpRecord() {
        QVERIFY(WriteFile(file("s.vkt"), QByteArray(200, 'x')));  // replaced without a question
        openFileWindow();
        form1->field(Field::V)->setText(QStringLiteral("0,5"));  // typed, not yet accepted
        dialogs->answer(file("s.vkt"));
        click("Button1");
        // Comparing hex strings makes a failure print readable bytes; the expected record holds
        // the model's accepted values only.
        QCOMPARE(FileContents(file("s.vkt")).toHex(),
                 QByteArray("c409000000000000904c0000000000002c01000000000000c0f6a20000000000"
                            "00e1f505000000000400000000000000"));
        QVERIFY(!form10->isVisible());
        QVERIFY(dialogs->messages().isEmpty());
    }

    void saveFailureShowsTheWriteMessage() {
        openFileWindow();
        const QString path = file("no-such-folder/s.vkt");
        dialogs->answer(path);
        click("Button1");
        QCOMPARE(dialogs->messages().size(), 1);
        QCOMPARE(dialogs->messages().constFirst().caption, QStringLiteral("Error"));
        QCOMPARE(dialogs->messages().constFirst().icon, vek::platform::MessageIcon::Error);
        QCOMPARE(dialogs->messageTexts(), QStringList{"No he podido escribir «" + path + "» "});
        QVERIFY(!form10->isVisible());
    }

    void saveAndRestoreFiniteWithNDependent() {
        option("RadioButton2")->click();  // "Finito"
        option("RadioButton7")->click();  // N dependent
        openFileWindow();
        dialogs->answer(file("f.vkt"));
        click("Button1");
        const QByteArray bytes = FileContents(file("f.vkt"));
        // The record's dependent-variable code sits at byte 40 and the population byte at 41: 5
        // means N is dependent and 1 means finite.
        QCOMPARE(bytes.at(40), '\x05');
        QCOMPARE(bytes.at(41), '\x01');

        option("RadioButton1")->click();  // back to "Infinito": n dependent
        // Switching back to an infinite population makes n (code 4) the dependent variable, so the
        // restore below must bring both options back from the file.
        QCOMPARE(state().DependentVariable, 4);
        openFileWindow();
        dialogs->answer(file("f.vkt"));
        click("Button2");
        QVERIFY(option("RadioButton2")->isChecked());
        QVERIFY(option("RadioButton7")->isChecked());
        QVERIFY(option("RadioButton7")->isEnabled());
        QCOMPARE(state().DependentVariable, 5);
        // The dependent field is shown as output: disabled with a yellow background, while n
        // becomes editable again.
        QVERIFY(!form1->field(Field::N)->isEnabled());
        QCOMPARE(form1->field(Field::N)->palette().color(QPalette::Base), kYellow);
        QVERIFY(form1->field(Field::n)->isEnabled());
        QVERIFY(!form10->isVisible());
    }

    // V dependent, infinite, over a finite screen with N dependent: n keeps the file's value
    // and V is computed from the file's Z, E and n.
    void restoreInfiniteVOverFiniteN() {
        option("RadioButton2")->click();
        option("RadioButton7")->click();
        // The file's V of 999999 is ignored because V is the dependent variable, and the file's
        // infinite population overrides the screen's finite one.
        restore(RecordBytes(999999, 19600, 500, 1000000, 50000000, 1, 0));
        QCOMPARE(state().DependentVariable, 1);
        QVERIFY(option("RadioButton3")->isChecked());
        QVERIFY(option("RadioButton1")->isChecked());
        // N cannot be chosen as dependent while the population is infinite, so its option is
        // disabled.
        QVERIFY(!option("RadioButton7")->isEnabled());
        // n is kept exactly as stored: 1000000 scaled is 100.
        QCOMPARE(state().SampleSize, Quantity::FromScaled(1000000));
        QCOMPARE(text(Field::n), QStringLiteral("100"));
        // V = E²·n/Z² = 0.0025 · 100 / 3.8416
        QCOMPARE(text(Field::V), QStringLiteral("0,0651"));
        QVERIFY(!form1->field(Field::V)->isEnabled());
    }

    void restoreRecomputesTheDependentAndKeepsProb_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("texts");  // V, Z, E, n, N
        QTest::addColumn<bool>("probRecomputed");
        // n recomputed from the stored V, Z and E: 0.25·2.5758²/0.03² = 1842.99…, shown rounded up
        // as 1843.
        QTest::newRow("n dependent: file's n replaced, prob kept although Z changed")
            << RecordBytes(2500, 25758, 300, 77770000, 100000000, 4, 0)
            << QStringList{"0,25", "2,5758", "0,03", "1843", "10000"} << false;
        // Z = 0.03·√(1068/0.25) = 1.96081…
        QTest::newRow("Z dependent: file's Z replaced, prob recomputed")
            << RecordBytes(2500, 99990000, 300, 10680000, 100000000, 2, 0)
            << QStringList{"0,25", "1,9608", "0,03", "1068", "10000"} << true;
        // Bytes after the first 48 are ignored; n = 0.25·1.96²/0.05² = 384.16, shown as 385.
        QTest::newRow("100-byte file: the first 48 bytes")
            << RecordBytes(2500, 19600, 500, 10680000, 100000000, 4, 0) + QByteArray(52, '\x07')
            << QStringList{"0,25", "1,96", "0,05", "385", "10000"} << false;
    }

    void restoreRecomputesTheDependentAndKeepsProb() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, texts);
        QFETCH(bool, probRecomputed);
        restore(bytes);
        QCOMPARE(screenTexts().mid(0, 5), texts);
        // When Z is the dependent variable, the error probability follows the new Z and is shown
        // in the same comma-decimal text; otherwise the stored 0,05 stays even if Z changed.
        if (probRecomputed) {
            QCOMPARE(state().ErrorProbability,
                     vek::ProbabilityForDistance(state().StandardDistance));
            QCOMPARE(text(Field::prob).toStdString(),
                     vek::QuantityToText(state().ErrorProbability, ','));
            QVERIFY(text(Field::prob) != QStringLiteral("0,05"));
        } else {
            QCOMPARE(state().ErrorProbability, Quantity::FromScaled(500));
            QCOMPARE(text(Field::prob), QStringLiteral("0,05"));
        }
        QVERIFY(dialogs->messages().isEmpty());
    }

    void restoreRefusesWithoutApplying_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");  // after the read message; empty: none
        const QByteArray good = RecordBytes(1000, 10000, 100, 100000, 1000000, 1, 1);
        // A record shorter than 48 bytes gives only the read message with no reason appended.
        QTest::newRow("47 bytes") << good.left(47) << "";
        QTest::newRow("empty file") << QByteArray() << "";
        QTest::newRow("code 0")
            << RecordBytes(1000, 10000, 100, 100000, 1000000, 0, 1)
            << "El código de la variable dependiente es 0; debe estar entre 1 y 5.";
        QTest::newRow("code 6")
            << RecordBytes(1000, 10000, 100, 100000, 1000000, 6, 0)
            << "El código de la variable dependiente es 6; debe estar entre 1 y 5.";
        QTest::newRow("population byte 2")
            << RecordBytes(1000, 10000, 100, 100000, 1000000, 1, 2)
            << "El tipo de población es 2; debe ser 0 (infinita) o 1 (finita).";
        // Code 5 is refused together with a population byte of 0, which is the same rule that
        // disables the N option on the screen.
        QTest::newRow("N dependent, infinite")
            << RecordBytes(1000, 10000, 100, 100000, 1000000, 5, 0)
            << "El tamaño de la población (N) no puede ser la variable dependiente de una "
               "población infinita.";
    }

    void restoreRefusesWithoutApplying() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QStringList before = screenTexts();
        restore(bytes);
        // The read message ends with a space after the closing guillemet, and any reason follows a
        // blank line.
        const QString read = "No he podido leer «" + file("r.vkt") + "» ";
        QCOMPARE(dialogs->messageTexts(),
                 QStringList{reason.isEmpty() ? read : read + QStringLiteral("\n\n") + reason});
        QCOMPARE(dialogs->messages().constFirst().caption, QStringLiteral("Error"));
        // A refused file applies nothing: the model, every field text and the selected options
        // stay as they were at start.
        QCOMPARE(state(), vek::ModelState{});
        QCOMPARE(screenTexts(), before);
        QVERIFY(option("RadioButton6")->isChecked());
        QVERIFY(option("RadioButton1")->isChecked());
        QVERIFY(!form10->isVisible());
    }

    void restoreOfAMissingFileShowsTheReadMessage() {
        openFileWindow();
        dialogs->answer(file("missing.vkt"));
        click("Button2");
        QCOMPARE(dialogs->messageTexts(),
                 QStringList{"No he podido leer «" + file("missing.vkt") + "» "});
        QCOMPARE(state(), vek::ModelState{});
    }

    // Applied as stored; the recalculation fails outside its own protection and the
    // program-wide report shows it; the program carries on.
    void restoreWithNegativeVEndsInTheErrorReport() {
        // The negative V is stored and shown before the recalculation raises the error, so state
        // and text keep the file's value.
        restore(RecordBytes(-2500, 19600, 300, 10680000, 100000000, 4, 0));
        QCOMPARE(dialogs->messages().size(), 1);
        // The caption is "VEK", unlike the "Error" caption of the file messages, which marks the
        // program-wide error report.
        QCOMPARE(dialogs->messages().constFirst().caption, QStringLiteral("VEK"));
        QCOMPARE(dialogs->messageTexts(),
                 QStringList{QStringLiteral("Invalid floating point operation.")});
        QCOMPARE(state().PopulationVariance, Quantity::FromScaled(-2500));
        QCOMPARE(text(Field::V), QStringLiteral("-0,25"));
        QVERIFY(form1->isVisible());
    }

    void generateWritesAndShowsTheReport() {
        QVERIFY(WriteFile(file("i.vek"), QByteArray(5000, 'x')));  // replaced without a question
        openFileWindow();
        dialogs->answer(file("i.vek"));
        click("Button3");
        QCOMPARE(form10->reportFileName(), file("i.vek"));
        const QByteArray report = FileContents(file("i.vek"));
        // The report is Windows-1252 with CR LF line ends; \xf3 is ó.
        QVERIFY(report.startsWith("VEK: Informaci\xf3n de contexto y resultados\r\n"));
        // Only the leading digits of the elapsed time are matched, so any run shorter than ten
        // seconds passes.
        QVERIFY(report.contains("     Tiempo de interacci\xf3n: 00:00:0"));
        // With the default state the report ends with n = 1068.
        QVERIFY(report.endsWith("          n = V*Z\xb2/E\xb2\r\n\r\n   * Resultado: 1068\r\n\r\n"));
        QVERIFY(!form10->isVisible());
        QVERIFY(form11->isVisible());
        // The text box's title is set after the window is shown, so the test waits for it.
        QTRY_COMPARE(form11->windowTitle(), "Archivo: " + file("i.vek") + " (no modificado)");
        // The box holds exactly the file just written, byte for byte after conversion to Latin-1.
        QCOMPARE(form11->BoxText().toLatin1(), report);
    }

    // The result quotes the fields as displayed: a new dependent variable chosen without
    // recalculating shows its field's last text.
    void generateQuotesTheFieldAsShown() {
        option("RadioButton4")->click();  // Z dependent, not recalculated
        openFileWindow();
        dialogs->answer(file("z.vek"));
        click("Button3");
        QVERIFY(
            FileContents(file("z.vek")).endsWith("   * Resultado: Z= 1,96; prob= 0,05\r\n\r\n"));
    }

    // The report name is kept even though the file could not be created, and the file window stays
    // open for another try.
    void generateThatCannotCreateKeepsTheWindowOpen() {
        openFileWindow();
        const QString path = file("gone/i.vek");
        dialogs->answer(path);
        click("Button3");
        QCOMPARE(dialogs->messageTexts(), QStringList{"No he podido escribir «" + path + "» "});
        QCOMPARE(form10->reportFileName(), path);
        QVERIFY(form10->isVisible());
        QVERIFY(!form11->isVisible());
    }

    void generateCancelledStillShowsTheTextBox() {
        // A name chosen earlier, whose file could not be created.
        openFileWindow();
        // This first attempt fails to create the file, but it leaves gone/earlier.vek as the
        // report name.
        dialogs->answer(file("gone/earlier.vek"));
        click("Button3");
        dialogs->clearMessages();
        dialogs->cancelNext();
        // Cancelling the dialog still opens form11 on the kept name, and form11 then reports that
        // the file is missing.
        click("Button3");
        QCOMPARE(form10->reportFileName(), file("gone/earlier.vek"));
        QVERIFY(!form10->isVisible());
        QVERIFY(form11->isVisible());
        // No such file: the text box reports it.
        QTRY_COMPARE(
            dialogs->messageTexts(),
            QStringList{"Cannot open file " + file("gone/earlier.vek") + QLatin1Char('.')});
    }
};

int main(int argc, char** argv) {
    // Creates the application and runs every slot of TForm10Test, returning the test result as the
    // exit code.
    return vek::testing::RunWindowTest<TForm10Test>(argc, argv);
}

#include "file_window_test.moc"
