// SPDX-License-Identifier: GPL-3.0-or-later
// The file-management window: explains the three file operations and carries their buttons.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "session/screen_session.h"
#include "session/screen_view.h"

namespace Ui {
class TForm10;
}

class TForm10 final : public QWidget {
    Q_OBJECT

public:
    // The operations read and write `session`, which `screen` shows; both must outlive this
    // window.
    TForm10(vek::ScreenSession& session, vek::ScreenView& screen, QWidget* parent = nullptr);
    ~TForm10() override;

    // The full path of the report file chosen last in this run; empty until the first one. The
    // text box window shows and saves the file of that name.
    const QString& reportFileName() const { return reportFileName_; }

private:
    void Button1Click();  // "Guardar": the screen into a screen-state file
    void Button2Click();  // "Recuperar": a screen-state file onto the screen
    void Button3Click();  // "Generar": the text report, then the text box window

    void Restore(const QString& path);

    std::unique_ptr<Ui::TForm10> ui;
    vek::ScreenSession& session_;
    vek::ScreenView& screen_;
    QString reportFileName_;
};
