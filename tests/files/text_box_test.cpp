// SPDX-License-Identifier: GPL-3.0-or-later
// The text box window driven like a user, offscreen: loading, editing, saving, reloading.
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "files/vek_arc.h"
#include "files/vek_cua.h"
#include "platform/windows.h"
#include "scripted_dialogs.h"
#include "test_files.h"
#include "window_test_main.h"

using vek::testing::FileContents;
using vek::testing::FileSizeLimit;
using vek::testing::WriteFile;

class TForm11Test : public QObject {
    Q_OBJECT

private:
    // Owns the temporary folder that holds the edited file. cleanup resets it last, so the folder
    // outlives the form that writes into it.
    std::unique_ptr<QTemporaryDir> dir_;
    // Records the message boxes the form raises. Tests read them through messages() and
    // messageTexts(), and expect an empty list whenever no error should occur.
    std::unique_ptr<vek::testing::ScriptedDialogs> dialogs_;
    // Registered as window 1 in init, so activating it counts as switching to another window of
    // the program. The activation tests rely on that to get a reload.
    std::unique_ptr<QWidget> mainWindow_;  // another window of the program
    // Built in init with the value path_ had then.
    std::unique_ptr<TForm11> form_;
    // Path of the edited file. cleanTitle and editedTitle build the expected captions from it, so
    // a test that reassigns it also changes the titles it expects.
    QString path_;

    // Looks the edit box up by object name on every call rather than caching it. Callers
    // dereference the result at once, so the form must have a QPlainTextEdit named "Cuadro".
    QPlainTextEdit* box() const {
        return form_->findChild<QPlainTextEdit*>(QStringLiteral("Cuadro"));
    }
    // Finds a push button by object name, converting the C string as Latin-1. Callers dereference
    // the result without a null check.
    QPushButton* button(const char* name) const {
        return form_->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Caption expected when the box matches the file, for example "Archivo: " + path_ + " (no
    // modificado)". Edited state drops the suffix.
    QString cleanTitle() const { return QStringLiteral("Archivo: ") + path_ + " (no modificado)"; }
    QString editedTitle() const { return QStringLiteral("Archivo: ") + path_; }

    // Clean state: the unmodified caption, with Guardar (Button1) and Reestablecer (Button4) both
    // disabled, since there is nothing to save or restore.
    void verifyClean() {
        QCOMPARE(form_->windowTitle(), cleanTitle());
        QVERIFY(!button("Button1")->isEnabled());
        QVERIFY(!button("Button4")->isEnabled());
    }
    // Edited state: the plain caption, with both buttons enabled.
    void verifyEdited() {
        QCOMPARE(form_->windowTitle(), editedTitle());
        QVERIFY(button("Button1")->isEnabled());
        QVERIFY(button("Button4")->isEnabled());
    }

    // Activation as the window system delivers it, then the queued load.
    void activate(QWidget* window) {
        // A null window here means no window of the application is active, which is how the
        // "outside" activation row models focus going to another program.
        QApplication::setActiveWindow(window);
        QCoreApplication::processEvents();
    }
    void show() {
        // Shows the form through the platform helper, waits until it is active, then drains the
        // event queue. The load queued on showing has therefore run before any check.
        vek::platform::ShowWindow(form_.get());
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QCoreApplication::processEvents();
    }
    // The box gets the focus first so the key clicks reach it. The cursor moves to the end so the
    // typed text follows the file's lines.
    void typeAtEnd(const QString& text) {
        box()->setFocus();
        box()->moveCursor(QTextCursor::End);
        QTest::keyClicks(box(), text);
    }
    // What typing would do, for text the test keyboard has no keys for.
    void pasteAtEnd(const QString& text) {
        // Sets no focus, unlike typeAtEnd. The tests still expect the edited state after it, so
        // text inserted this way must count as an edit too.
        box()->moveCursor(QTextCursor::End);
        box()->insertPlainText(text);
    }

private slots:
    // Runs before each test slot. Window 1 is registered before the form is built. The file is
    // written after the form exists but before any test shows it, so the first showing is what
    // loads it.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        dialogs_ = std::make_unique<vek::testing::ScriptedDialogs>();
        mainWindow_ = std::make_unique<QWidget>();
        // The numbers 1 and 11 identify these windows to the platform layer. Only registered
        // windows count as windows of the program.
        vek::platform::RegisterWindow(1, mainWindow_.get());
        path_ = dir_->filePath(QStringLiteral("informe.vek"));
        form_ = std::make_unique<TForm11>(path_);
        vek::platform::RegisterWindow(11, form_.get());
        // Two lines, each ending in CR LF. The byte after each "l" is outside ASCII, which is what
        // lets showsTheFileDecodedFromWindows1252 check the decoding.
        QVERIFY(WriteFile(path_, "l\xednea 1\r\nl\xednea 2\r\n"));
    }

    // Unregisters both windows before destroying them, so the registry holds no pointer to a
    // deleted widget. Objects then go in the reverse of their creation order.
    void cleanup() {
        vek::platform::RegisterWindow(11, nullptr);
        vek::platform::RegisterWindow(1, nullptr);
        form_.reset();
        mainWindow_.reset();
        dialogs_.reset();
        dir_.reset();
    }

    void layoutAndTabOrder() {
        QCOMPARE(form_->size(), QSize(539, 331));
        // The title stays empty until a load succeeds. failedLoadKeepsTheBoxAndState expects the
        // same empty title after a failed load.
        QVERIFY(form_->windowTitle().isEmpty());
        QCOMPARE(box()->geometry(), QRect(24, 16, 489, 257));
        // Before the first showing the box holds its own name as text, because the file is read
        // only when the form is shown.
        QCOMPARE(box()->toPlainText(), QStringLiteral("Cuadro"));
        QCOMPARE(box()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(box()->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(box()->font().pixelSize(), 13);
        const std::tuple<const char*, QRect, const char*, const char*> buttons[] = {
            {"Button1", QRect(24, 288, 75, 25), "Guardar",
             "Guarda el contenido del cuadro en el archivo especificado"},
            {"Button4", QRect(112, 288, 89, 25), "Reestablecer",
             "Recupera la información actual del archivo especificado"},
            {"Button2", QRect(216, 288, 59, 25), "Salir", "Abandona esta pantalla"},
        };
        for (const auto& [name, geometry, text, tip] : buttons) {
            QCOMPARE(button(name)->geometry(), geometry);
            QCOMPARE(button(name)->text(), QString::fromUtf8(text));
            QCOMPARE(button(name)->toolTip(), QString::fromUtf8(tip));
        }
        // No close button on the frame: Salir (Button2) is the only way out.
        QVERIFY(!form_->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        show();
        // Disabled buttons take no tab focus, so one keystroke is needed for the walk below to
        // visit Button1 and Button4.
        typeAtEnd(QStringLiteral("x"));  // edited: both buttons enabled
        // Expected cycle: box, Button1, Button4, Button2, then back to the box.
        for (const char* name : {"Button1", "Button4", "Button2"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), button(name));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), box());
    }

    // Each row lists comma-separated actions run after showing, and whether the form must end
    // clean.
    void stateTable_data() {
        QTest::addColumn<QString>("actions");
        QTest::addColumn<bool>("clean");
        QTest::newRow("shown") << "" << true;
        QTest::newRow("typed") << "type" << false;
        // Backspace restores the file's text, yet the row expects the edited state: leaving the
        // text equal to the file again is still an edit.
        QTest::newRow("typed and undone by hand") << "type,backspace" << false;
        QTest::newRow("saved") << "type,save" << true;
        QTest::newRow("reloaded") << "type,reload" << true;
        QTest::newRow("typed after saving") << "type,save,type" << false;
    }

    void stateTable() {
        QFETCH(QString, actions);
        QFETCH(bool, clean);
        show();
        verifyClean();
        // SkipEmptyParts makes the empty "shown" row run no action at all, so only the initial
        // check applies.
        for (const QString& action : actions.split(',', Qt::SkipEmptyParts)) {
            if (action == "type") typeAtEnd(QStringLiteral("x"));
            if (action == "backspace") QTest::keyClick(box(), Qt::Key_Backspace);
            if (action == "save") QTest::mouseClick(button("Button1"), Qt::LeftButton);
            if (action == "reload") QTest::mouseClick(button("Button4"), Qt::LeftButton);
        }
        if (clean) {
            verifyClean();
        } else {
            verifyEdited();
        }
        // None of these paths may raise a message box.
        QVERIFY(dialogs_->messages().isEmpty());
    }

    void showsTheFileDecodedFromWindows1252() {
        show();
        // The box shows LF line breaks, while BoxText returns the same text with CR LF breaks.
        QCOMPARE(box()->toPlainText(), QStringLiteral("línea 1\nlínea 2\n"));
        QCOMPARE(form_->BoxText(), QStringLiteral("línea 1\r\nlínea 2\r\n"));
    }

    // Each row pairs the file's bytes with the bytes expected after typing "x" at the start and
    // saving. In the "mixed" row, "a\r\n\nb\r" has three breaks (CR LF, LF, CR), each written back
    // as CR LF, giving "xa\r\n\r\nb\r\n". In "no break at end", no break is added.
    void lineEnds_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("LF only") << QByteArray("a\nb\n") << QByteArray("xa\r\nb\r\n");
        QTest::newRow("CR only") << QByteArray("a\rb") << QByteArray("xa\r\nb");
        QTest::newRow("mixed") << QByteArray("a\r\n\nb\r") << QByteArray("xa\r\n\r\nb\r\n");
        QTest::newRow("no break at end") << QByteArray("a") << QByteArray("xa");
    }

    void lineEnds() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, saved);
        QVERIFY(WriteFile(path_, file));
        show();
        box()->setFocus();
        // Typing at the start puts "x" first, so the rest of the saved bytes show what became of
        // each original line end.
        box()->moveCursor(QTextCursor::Start);
        QTest::keyClicks(box(), QStringLiteral("x"));
        QTest::mouseClick(button("Button1"), Qt::LeftButton);
        QCOMPARE(FileContents(path_), saved);
        verifyClean();
    }

    void identicalTextLeavesTheBoxUntouched() {
        show();
        box()->moveCursor(QTextCursor::End);
        // Saved to prove that the later activation neither replaced the text nor moved the cursor.
        const int cursor = box()->textCursor().position();
        // The same text with other line ends: equal once normalised.
        QVERIFY(WriteFile(path_, "l\xednea 1\nl\xednea 2\r"));
        QSignalSpy changes(box(), &QPlainTextEdit::textChanged);
        QTest::mouseClick(button("Button4"), Qt::LeftButton);  // disabled: nothing happens
        // Leaving for window 1 and coming back triggers a reload, as the activation test shows.
        // Here the normalised text is unchanged, so textChanged must not fire and the state must
        // stay clean.
        activate(mainWindow_.get());
        activate(form_.get());
        QCOMPARE(changes.count(), 0);
        QCOMPARE(box()->textCursor().position(), cursor);
        verifyClean();
    }

    void emptyBoxWritesAnEmptyFile() {
        show();
        box()->selectAll();
        // Deleting the whole selection is an edit like any other, so the buttons become enabled.
        QTest::keyClick(box(), Qt::Key_Delete);
        verifyEdited();
        QTest::mouseClick(button("Button1"), Qt::LeftButton);
        // An empty box saves as a zero-byte file, not as a lone line break.
        QCOMPARE(QFileInfo(path_).size(), 0);
        verifyClean();
    }

    void reloadDiscardsTheEdit() {
        show();
        typeAtEnd(QStringLiteral("cambio"));
        QTest::mouseClick(button("Button4"), Qt::LeftButton);
        // Reestablecer discards the typed "cambio" and returns the file's text with CR LF breaks.
        QCOMPARE(form_->BoxText(), QStringLiteral("línea 1\r\nlínea 2\r\n"));
        verifyClean();
    }

    void activation_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("reloads");
        // Rows: where the focus goes before coming back. Only another registered window of the
        // program makes the return reload the file.
        QTest::newRow("another window of the program") << "program" << true;
        QTest::newRow("its own error box") << "box" << false;
        QTest::newRow("another program") << "outside" << false;
    }

    // Editing, leaving and coming back: only a window of the program hands over a reload.
    void activation() {
        QFETCH(QString, from);
        QFETCH(bool, reloads);
        // Lives on the stack for the whole test and is only shown in the "box" row.
        QWidget errorBox;  // a modal box: a top-level window that is not one of Form1 … Form12
        show();
        typeAtEnd(QStringLiteral("cambio"));
        if (from == "program") activate(mainWindow_.get());
        if (from == "box") {
            errorBox.show();
            activate(&errorBox);
        }
        if (from == "outside") activate(nullptr);
        activate(form_.get());
        // After a reload the typed suffix is gone, so endsWith is false exactly when the row
        // expects a reload.
        QCOMPARE(form_->BoxText().endsWith(QStringLiteral("cambio")), !reloads);
        if (reloads) {
            verifyClean();
        } else {
            verifyEdited();
        }
    }

    // The first showing with no report: the error is reported once and nothing else changes.
    void failedLoadKeepsTheBoxAndState() {
        // A name in the temporary folder that no test writes. The expected message text is built
        // from it.
        path_ = dir_->filePath(QStringLiteral("no-existe.vek"));
        show();
        // QTRY waits because the load runs from the event loop after showing. The count must reach
        // exactly one.
        QTRY_COMPARE(dialogs_->messages().size(), 1);
        QCOMPARE(dialogs_->messages().constFirst().caption, QStringLiteral("VEK"));
        QCOMPARE(dialogs_->messageTexts(),
                 QStringList{QStringLiteral("Cannot open file ") + path_ + QLatin1Char('.')});
        QCOMPARE(box()->toPlainText(), QStringLiteral("Cuadro"));
        QVERIFY(form_->windowTitle().isEmpty());
        // After a failed load both buttons are enabled, while the title stays empty. This matches
        // neither verifyClean nor verifyEdited.
        QVERIFY(button("Button1")->isEnabled());
        QVERIFY(button("Button4")->isEnabled());
        QWidget errorBox;
        errorBox.show();
        // Leaving for a window outside the program and coming back must not retry the load, so the
        // message count stays at one.
        activate(&errorBox);
        activate(form_.get());
        QCOMPARE(dialogs_->messages().size(), 1);
    }

    void emptyNameCannotBeOpened() {
        path_.clear();
        show();
        // With an empty path the message ends right after "file ", with neither a name nor the
        // closing period.
        QTRY_COMPARE(dialogs_->messageTexts(), QStringList{QStringLiteral("Cannot open file ")});
    }

    // Message templates: %1 is replaced by path_ before comparing.
    void failedSaveKeepsEdited_data() {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("message");
        QTest::newRow("folder removed") << "folder"
                                        << "Cannot create file %1.";
        QTest::newRow("read-only file") << "readonly"
                                        << "Cannot create file %1.";
        QTest::newRow("full disk") << "full"
                                   << "Stream write error.";
    }

    void failedSaveKeepsEdited() {
        QFETCH(QString, cause);
        QFETCH(QString, message);
        // A root user bypasses permission bits, so the read-only row could not fail.
        if (cause == "readonly" && geteuid() == 0) QSKIP("root writes any file");
        // The file goes in a subfolder so the "folder" row can delete the file's folder before
        // saving.
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("sub")));
        path_ = dir_->filePath(QStringLiteral("sub/informe.vek"));
        QVERIFY(WriteFile(path_, "previo\r\n"));
        show();
        // 8192 characters make the save exceed the 1024-byte limit used by the "full" row.
        pasteAtEnd(QString(8192, QLatin1Char('z')));
        if (cause == "folder")
            QVERIFY(QDir(dir_->filePath(QStringLiteral("sub"))).removeRecursively());
        if (cause == "readonly") QFile::setPermissions(path_, QFile::ReadOwner);
        {
            // Created only in the "full" row and destroyed at the end of the block, before the
            // file is read back.
            std::unique_ptr<FileSizeLimit> limit;
            if (cause == "full") limit = std::make_unique<FileSizeLimit>(1024);
            QTest::mouseClick(button("Button1"), Qt::LeftButton);
        }
        QCOMPARE(dialogs_->messageTexts(),
                 QStringList{QString(message).replace(QStringLiteral("%1"), path_)});
        verifyEdited();
        // For the other causes the earlier content must stay intact. With the folder removed there
        // is no file left to read.
        if (cause != "folder") QCOMPARE(FileContents(path_), QByteArray("previo\r\n"));
    }

    void missingCharactersAreSavedAsQuestionMarksAndToldOnce() {
        show();
        pasteAtEnd(QStringLiteral("中文 €"));
        QTest::mouseClick(button("Button1"), Qt::LeftButton);
        QCOMPARE(FileContents(path_), QByteArray("l\xednea 1\r\nl\xednea 2\r\n?? \x80"));
        // One warning for the whole save, however many characters were replaced. The save still
        // counts as done, so the state ends clean.
        QCOMPARE(dialogs_->messages().size(), 1);
        QCOMPARE(dialogs_->messages().constFirst().icon, vek::platform::MessageIcon::Warning);
        verifyClean();
    }

    void salirHidesAndTheNextShowingReloads() {
        show();
        typeAtEnd(QStringLiteral("cambio"));
        // Salir hides the form without saving the typed text.
        QTest::mouseClick(button("Button2"), Qt::LeftButton);
        QVERIFY(!form_->isVisible());
        // Showing the form again reloads the file, so "cambio" is gone and the state is clean.
        show();
        QCOMPARE(form_->BoxText(), QStringLiteral("línea 1\r\nlínea 2\r\n"));
        verifyClean();
    }
};

int main(int argc, char** argv) {
    // Runs the test class through the shared window-test entry point.
    return vek::testing::RunWindowTest<TForm11Test>(argc, argv);
}

#include "text_box_test.moc"
