/*
 * Builds a standalone HTML page from coloured text spans. htmlEscaped turns the four special
 * characters into character references. htmlDocument writes the head and a fixed style, then each
 * non-empty span as a styled element inside one pre block, escaping the title, colours and text
 * alike, and encodes the whole page as UTF-8.
 */
#include "editor/html_export.h"

QString htmlEscaped(const QString& text) {
    QString out;
    // Reserves an eighth more than the input for the longer references; for example, 80 characters
    // reserve 90. A longer result only makes the string grow.
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QByteArray htmlDocument(const QString& title, const QList<HtmlSpan>& spans,
                        const QString& pageBackground) {
    QString html;
    html += QLatin1String("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"UTF-8\">\n<title>");
    html += htmlEscaped(title);
    html += QLatin1String("</title>\n<style>\nbody { background-color: ");
    html += htmlEscaped(pageBackground);
    html += QLatin1String("; }\npre { font-family: 'Courier New', monospace; font-size: 13px; "
                          "color: #000000; }\n</style>\n</head>\n<body>\n");
    // A parser drops one line break right after <pre>, so a text that starts with an empty
    // line keeps it.
    html += QLatin1String("<pre>\n");
    for (const HtmlSpan& span : spans) {
        // An empty span would add nothing but an empty element, so it is left out.
        if (span.text.isEmpty())
            continue;
        html += QLatin1String("<span style=\"color: ");
        html += htmlEscaped(span.color);
        if (!span.background.isEmpty()) {
            html += QLatin1String("; background-color: ");
            html += htmlEscaped(span.background);
        }
        html += QLatin1String(";\">");
        html += htmlEscaped(span.text);
        html += QLatin1String("</span>");
    }
    html += QLatin1String("</pre>\n</body>\n</html>\n");
    return html.toUtf8();
}
