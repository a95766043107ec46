#include "core/tip_text.h"

QString wrappingTipText(const QString& plain) {
    // "<qt>" makes Qt take it for rich text whatever it starts with.
    return QStringLiteral("<qt>") + plain.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) +
           QStringLiteral("</qt>");
}
