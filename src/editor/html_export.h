#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A piece of highlighted text and its colours as CSS values ("#rrggbb"); an empty background
// leaves the page's own.
struct HtmlSpan {
    QString text;
    QString color;
    QString background;
};

// A complete UTF-8 HTML page that shows the spans in order, in "Courier New" 13 px, with
// line breaks and blanks kept and every special character escaped.
QByteArray htmlDocument(const QString& title, const QList<HtmlSpan>& spans,
                        const QString& pageBackground);

// Text with &, <, > and " written as character references.
QString htmlEscaped(const QString& text);
