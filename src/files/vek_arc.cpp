// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/vek_arc.h"

#include <QPushButton>
#include <stdexcept>

#include "files/report.h"
#include "files/save_file.h"
#include "files/screen_state.h"
#include "platform/dialogs.h"
#include "platform/error_report.h"
#include "platform/fonts.h"
#include "platform/windows.h"
#include "ui_vek_arc.h"

using vek::RestoreProblem;
using vek::platform::dialogs;
using vek::platform::FileDialogRequest;
using vek::platform::Guard;

namespace {

// Label and pattern pairs separated by '|'; the save and restore dialogs share it, so both offer
// only .vkt files first.
const QString kScreenStateFilter =
    QStringLiteral("Archivos VKT (*.vkt)|*.vkt|Todos los archivos|*.*");

// Set up anew on every use: each use proposes the same name again.
FileDialogRequest SaveScreenRequest() {
    return {QStringLiteral("VEK: Guardar información de pantalla"), QStringLiteral("previo.vkt"),
            kScreenStateFilter, QStringLiteral("vkt")};
}

// Proposes the same name the save dialog does, so a screen saved with the defaults is offered back
// unchanged.
FileDialogRequest RestoreScreenRequest() {
    return {QStringLiteral("VEK: Recuperar información de pantalla"), QStringLiteral("previo.vkt"),
            kScreenStateFilter, QStringLiteral("vkt")};
}

// Unlike the screen-state dialogs, this one offers .vek, .txt or any file, with vek as the
// extension to add.
FileDialogRequest ReportRequest() {
    return {
        QStringLiteral("VEK: Guardar información en formato texto"), QStringLiteral("previo.vek"),
        QStringLiteral(
            "Archivos de VEK (*.vek)|*.vek|Archivos de texto (*.txt)|*.txt|Todos los archivos|*.*"),
        QStringLiteral("vek")};
}

// Every file failure of this window reaches the user through this one error box titled "Error".
void ShowFileError(QWidget* parent, const QString& text) {
    dialogs().message(parent, vek::platform::MessageIcon::Error, QStringLiteral("Error"), text);
}

QString WriteErrorText(const QString& path) {
    return QStringLiteral("No he podido escribir «") + path + QStringLiteral("» ");
}

// Restore appends a blank line and the reason to this text when the file was read but refused.
QString ReadErrorText(const QString& path) {
    return QStringLiteral("No he podido leer «") + path + QStringLiteral("» ");
}

// Why a file that was read cannot be restored, for the person who chose it.
QString ProblemText(RestoreProblem problem, const vek::ScreenStateRecord& record) {
    // Turns the session's refusal into a sentence that quotes the offending value. None and
    // Unreadable add nothing, so the message is then the read error alone.
    switch (problem) {
        // A record with code 7, for example, reads "… es 7; debe estar entre 1 y 5."; the five
        // codes match the five cases RecalculateDependent handles.
        case RestoreProblem::DependentCodeOutOfRange:
            return QStringLiteral(
                       "El código de la variable dependiente es %1; debe estar entre 1 y 5.")
                .arg(record.DependentVariable);
        case RestoreProblem::PopulationByteInvalid:
            return QStringLiteral("El tipo de población es %1; debe ser 0 (infinita) o 1 (finita).")
                .arg(record.finite);
        case RestoreProblem::NDependentButInfinite:
            return QStringLiteral(
                "El tamaño de la población (N) no puede ser la variable dependiente de una "
                "población infinita.");
        case RestoreProblem::None:
        case RestoreProblem::Unreadable:
            break;
    }
    return {};
}

}  // namespace

// The session and the screen are held by reference, so the window acts on the caller's objects,
// never on copies.
TForm10::TForm10(vek::ScreenSession& session, vek::ScreenView& screen, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm10>()), session_(session), screen_(screen) {
    ui->setupUi(this);
    vek::platform::UsePixelFonts(this);
    vek::platform::FitLabelsToTextWhenShown(this);
    vek::platform::UseDialogFrame(this, vek::platform::TitleButtons::CloseOnly);
    connect(ui->Button1, &QPushButton::clicked, this, Guard([this] { Button1Click(); }));
    connect(ui->Button2, &QPushButton::clicked, this, Guard([this] { Button2Click(); }));
    connect(ui->Button3, &QPushButton::clicked, this, Guard([this] { Button3Click(); }));
}

TForm10::~TForm10() = default;

void TForm10::Button1Click() {
    // A cancelled dialog yields no path: nothing is written and the window still closes.
    if (const auto path = dialogs().saveFileName(this, SaveScreenRequest())) {
        const QByteArray record = vek::EncodeScreenState(session_.Record());
        // Any result but Saved, WriteFailed included, gives the same write message here;
        // Button3Click throws on WriteFailed instead.
        if (vek::SaveBytes(*path, record) != vek::SaveResult::Saved) {
            ShowFileError(this, WriteErrorText(*path));
        }
    }
    close();
}

void TForm10::Button2Click() {
    // The restore, and any error box it opens, completes before the window closes.
    if (const auto path = dialogs().openFileName(this, RestoreScreenRequest())) Restore(*path);
    close();
}

// A record is applied whole or not at all: a short file or one the save never writes leaves
// the screen as it was.
void TForm10::Restore(const QString& path) {
    // An unreadable file and a refused record give two different messages; only the second
    // explains why.
    const auto record = vek::ReadScreenState(path);
    if (!record) {
        ShowFileError(this, ReadErrorText(path));
        return;
    }
    // The screen is redrawn only after the session accepted the record; a refusal returns before
    // ShowChanges.
    const RestoreProblem problem = session_.Restore(*record);
    if (problem != RestoreProblem::None) {
        ShowFileError(this,
                      ReadErrorText(path) + QStringLiteral("\n\n") + ProblemText(problem, *record));
        return;
    }
    screen_.ShowChanges();
}

void TForm10::Button3Click() {
    if (const auto path = dialogs().saveFileName(this, ReportRequest())) {
        // Stored before the save, so even a save that fails leaves the new name for the text box
        // window.
        reportFileName_ = *path;
        // Taken after the dialog, so the interaction time counts the time spent choosing a name.
        switch (vek::SaveBytes(*path, vek::BuildReport(session_.Report()))) {
            case vek::SaveResult::Saved:
                break;
            // A file that cannot be created returns at once: the window stays open and the text
            // box is not shown.
            case vek::SaveResult::CannotCreate:
                ShowFileError(this, WriteErrorText(*path));
                return;
            case vek::SaveResult::WriteFailed:
                // The exception leaves the handler without closing the window or showing the text
                // box.
                throw std::runtime_error("Stream write error");
        }
    }
    // Reached after a successful save or a cancelled dialog; in both cases the text box window is
    // shown.
    close();
    // The text box window may not exist; it is shown only when the lookup returns one.
    if (QWidget* textBox = vek::platform::Window(vek::platform::kTextBoxWindow))
        vek::platform::ShowWindow(textBox);
}
