// SPDX-License-Identifier: GPL-3.0-or-later
// What a user typed, shown as typed where Qt reads a text as HTML: a name "<30 años" or
// "<b>Norte</b>" stays those characters. Labels and message boxes take Qt::PlainText instead.
#pragma once

#include <QString>

namespace vek::platform {

// For a place that always reads HTML: Qt Charts' labels and legends.
QString AsHtml(const QString& typed);

// For a tooltip, which reads HTML whenever the text looks like it.
QString AsToolTip(const QString& typed);

}  // namespace vek::platform
