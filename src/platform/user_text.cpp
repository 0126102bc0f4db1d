// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user_text.h"

#include <QTextDocument>

namespace vek::platform {

QString AsHtml(const QString& typed) {
    return typed.toHtmlEscaped();
}

QString AsToolTip(const QString& typed) {
    // Text Qt would not read as rich text comes back unchanged; any other text is escaped and
    // wrapped so its spaces and line breaks show as typed.
    if (!Qt::mightBeRichText(typed)) return typed;
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + AsHtml(typed) +
           QStringLiteral("</p>");
}

}  // namespace vek::platform
