// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <stdexcept>

#include "platform/dialogs.h"
#include "platform/error_report.h"
#include "platform/fonts.h"
#include "platform/translations.h"
#include "platform/user_text.h"
#include "platform/windows.h"
#include "scripted_dialogs.h"

using namespace vek::platform;

// A QtTest class: each private slot is a test, and a slot ending in _data feeds its rows to the
// slot of the same name without it.
class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    // A full stop is added after a letter, a digit or a path; text already ending in a full stop,
    // a blank or a closing bracket is shown as it is, and empty text stays empty.
    void errorTextEndsWithFullStop_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Invalid floating point operation"
                                << "Invalid floating point operation.";
        QTest::newRow("digit") << "Error 5"
                               << "Error 5.";
        QTest::newRow("path") << "Cannot open file /tmp/a.vek"
                              << "Cannot open file /tmp/a.vek.";
        QTest::newRow("full stop kept") << "Done."
                                        << "Done.";
        QTest::newRow("blank sorts before") << "Trailing "
                                            << "Trailing ";
        QTest::newRow("closing bracket sorts before") << "(x)"
                                                      << "(x)";
        QTest::newRow("empty") << ""
                               << "";
    }
    void errorTextEndsWithFullStop() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ErrorReportText(message), shown);
    }

    // Guard returns a callable that is invoked at once by the trailing (); the thrown error must
    // not escape the test, and exactly one message reaches the scripted dialogs.
    void guardedHandlerReportsAndCarriesOn() {
        vek::testing::ScriptedDialogs dialogs;
        int reached = 0;
        Guard([&] {
            reached = 1;
            throw std::runtime_error("Stream write error");
        })();
        // The body ran up to the throw before the handler took over.
        QCOMPARE(reached, 1);
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.messages()[0].icon, MessageIcon::Error);
        QCOMPARE(dialogs.messages()[0].caption, QStringLiteral("VEK"));
        // The exception's text is shown with a full stop added, by the same rule as
        // ErrorReportText.
        QCOMPARE(dialogs.messages()[0].text, QStringLiteral("Stream write error."));
    }

    // What a user typed shows as typed where Qt reads HTML, and in a message box.
    void userTextStaysText_data() {
        QTest::addColumn<QString>("typed");
        // Each row holds characters that HTML would read as a tag or an entity: '<', '&', a tag
        // pair and an apostrophe.
        for (const char* typed : {"<30 años", "A & B", "<b>x</b>", "O'Higgins"})
            QTest::newRow(typed) << QString::fromUtf8(typed);
    }
    void userTextStaysText() {
        QFETCH(QString, typed);
        // Reads text the way Qt shows a tooltip: as HTML only when mightBeRichText says so, and
        // otherwise as plain text.
        const auto read = [](const QString& text) {
            if (!Qt::mightBeRichText(text)) return text;
            QTextDocument document;
            document.setHtml(text);
            return document.toPlainText();
        };
        QTextDocument html;
        // AsHtml must escape the text so that, once read as HTML, it comes back exactly as typed.
        html.setHtml(AsHtml(typed));
        QCOMPARE(html.toPlainText(), typed);
        QCOMPARE(read(AsToolTip(typed)), typed);
        Qt::TextFormat format = Qt::AutoText;
        // The message box is modal, so message() does not return until it is closed; the
        // zero-delay timer runs inside its event loop, records the label's text format and accepts
        // the box, and qFatal ends the run if no box is open.
        QTimer::singleShot(0, [&format] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) qFatal("no message box");
            format = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->textFormat();
            box->accept();
        });
        // No ScriptedDialogs exists in this test, so dialogs() shows a real message box.
        dialogs().message(nullptr, MessageIcon::Error, QStringLiteral("VEK"), typed);
        // Plain text format means the typed text in the box is never read as markup.
        QCOMPARE(format, Qt::PlainText);
    }

    // Pipe-separated pairs of description and patterns become Qt filters joined by ";;"; a
    // description already showing its patterns in brackets keeps them once, others get the
    // patterns appended, and ';' between patterns becomes a space.
    void nameFilters_data() {
        QTest::addColumn<QString>("pairs");
        QTest::addColumn<QString>("filters");
        QTest::newRow("screen state") << "Archivos VKT (*.vkt)|*.vkt|Todos los archivos|*.*"
                                      << "Archivos VKT (*.vkt);;Todos los archivos (*.*)";
        QTest::newRow("report")
            << "Archivos de VEK (*.vek)|*.vek|Archivos de texto (*.txt)|*.txt|Todos los "
               "archivos|*.*"
            << "Archivos de VEK (*.vek);;Archivos de texto (*.txt);;Todos los archivos (*.*)";
        QTest::newRow("pattern list") << "Texto|*.txt;*.vek"
                                      << "Texto (*.txt *.vek)";
    }
    void nameFilters() {
        QFETCH(QString, pairs);
        QFETCH(QString, filters);
        QCOMPARE(QtNameFilters(pairs), filters);
    }

    // The extension is added only when the last part of the path has no dot; a dot in a folder
    // name does not count, and non-ASCII letters pass through.
    void defaultExtension_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("result");
        QTest::newRow("typed without") << "/tmp/previo"
                                       << "/tmp/previo.vkt";
        QTest::newRow("own extension kept") << "/tmp/previo.txt"
                                            << "/tmp/previo.txt";
        QTest::newRow("dot in folder only") << "/tmp/a.b/previo"
                                            << "/tmp/a.b/previo.vkt";
        QTest::newRow("spanish letters") << "/tmp/año muestra"
                                         << "/tmp/año muestra.vkt";
    }
    void defaultExtension() {
        QFETCH(QString, path);
        QFETCH(QString, result);
        QCOMPARE(WithDefaultExtension(path, QStringLiteral("vkt")), result);
    }

    void pixelHeights() {
        // Each pair matches points × 4/3 rounded to the nearest pixel: 8 pt is 10,67 and gives 11,
        // 14 pt is 18,67 and gives 19.
        const QList<QPair<int, int>> heights{{6, 8}, {8, 11}, {10, 13}, {12, 16}, {14, 19}};
        for (const auto& [points, pixels] : heights)
            QCOMPARE(PixelHeight(points), pixels);
    }

    // The child's own 10 pt font must become 13 px and the parent's 8 pt font 11 px, so
    // UsePixelFonts converts every widget's own size, not just the top one's.
    void pixelFontsReachChildren() {
        QWidget parent;
        auto* child = new QWidget(&parent);
        QFont big = child->font();
        big.setPointSize(10);
        child->setFont(big);
        QFont small = parent.font();
        small.setPointSize(8);
        parent.setFont(small);
        UsePixelFonts(&parent);
        QCOMPARE(parent.font().pixelSize(), 11);
        QCOMPARE(child->font().pixelSize(), 13);
    }

    // Hiding and showing again through ShowWindow must not move the window from where it was
    // placed.
    void windowKeepsItsPlaceWhenShownAgain() {
        QWidget window;
        window.resize(200, 100);
        ShowWindow(&window);
        QVERIFY(window.isVisible());
        window.move(40, 30);
        const QPoint placed = window.pos();
        window.hide();
        ShowWindow(&window);
        QCOMPARE(window.pos(), placed);
    }

    // Qt's own words, in a field's context menu, follow the program into Spanish.
    void qtTextsAreSpanish() {
        QLineEdit field;
        const auto menuTexts = [&field] {
            const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
            QStringList texts;
            for (const QAction* action : menu->actions())
                texts << action->text();
            return texts;
        };
        const QStringList english = menuTexts();
        // The temporary folder is freshly made and holds no translations, so installing from it
        // must fail and leave the menu in English.
        QVERIFY(!InstallQtSpanish(*qApp, QTemporaryDir().path()));
        QCOMPARE(menuTexts(), english);
        // Installing from the default location must succeed and switch the menu's texts.
        QVERIFY(InstallQtSpanish(*qApp));
        const QStringList texts = menuTexts();
        // The first action must be Undo in Spanish and no action may still read "Paste".
        QVERIFY2(texts.first().startsWith(QStringLiteral("&Deshacer")), qPrintable(texts.first()));
        QVERIFY2(texts.filter(QStringLiteral("Paste")).isEmpty(), qPrintable(texts.join(u'|')));
        // File dialog and icon provider contexts must be translated as well, not only the line
        // edit's menu.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Ver en:"));
        QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder",
                                             "All other platforms"),
                 QStringLiteral("Carpeta"));
    }

    // Number 12 returns the registered widget; 0 and 13 return null because nothing was registered
    // under them.
    void windowSetByNumber() {
        QWidget window;
        RegisterWindow(12, &window);
        QCOMPARE(Window(12), &window);
        QCOMPARE(Window(0), nullptr);
        QCOMPARE(Window(13), nullptr);
        // The window is a local that dies when the test returns, so its slot is cleared to leave
        // no dangling pointer for later tests.
        RegisterWindow(12, nullptr);
    }
};

QTEST_MAIN(PlatformTest)
#include "platform_test.moc"
