// SPDX-License-Identifier: GPL-3.0-or-later
// What shows a screen session: the file window restores a record into the session, then has the
// window that shows it draw what changed, without knowing that window.
#pragma once

namespace vek {

class ScreenView {
public:
    // Draws what the session's operations since the last call changed.
    virtual void ShowChanges() = 0;

protected:
    ScreenView() = default;
    ScreenView(const ScreenView&) = default;
    ScreenView& operator=(const ScreenView&) = default;
    ~ScreenView() = default;
};

}  // namespace vek
