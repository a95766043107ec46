/*
 * Colours Java "@Name" annotations with a Scintilla indicator. After each update of the view,
 * markVisibleLines styles the visible lines and clears the indicator there. It then fills each
 * range that ranges finds. ranges reads the lexer's styles to skip an "@" that sits in a comment
 * or string.
 */
#include "editor/annotation_marks.h"

#include "editor/markers.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintilla.h>

namespace {
using Sci = QsciScintillaBase;

// Bytes of 0x80 and above count as word bytes, so a name written in UTF-8 with non-ASCII letters
// stays one annotation.
bool isWordByte(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') ||
           (u >= 'A' && u <= 'Z') || u == '_' || u == '$';
}
} // namespace

AnnotationMarks::AnnotationMarks(QsciScintilla& editor) : QObject(&editor), m_editor(editor) {
    m_editor.SendScintilla(Sci::SCI_INDICSETSTYLE, indicators::Annotation, Sci::INDIC_TEXTFORE);
    m_editor.SendScintilla(Sci::SCI_INDICSETFORE, indicators::Annotation, color());
    connect(&m_editor, &Sci::SCN_UPDATEUI, this, [this](int) { markVisibleLines(); });
}

QColor AnnotationMarks::color() {
    return QColor(0x80, 0x00, 0x00);
}

void AnnotationMarks::markVisibleLines() {
    const int first = m_editor.firstVisibleLine();
    // One line past the count on screen takes in a partly shown last line; the result is clamped
    // to the text's last line.
    const int last =
        qMin(m_editor.lines() - 1, first + int(m_editor.SendScintilla(Sci::SCI_LINESONSCREEN)) + 1);
    if (last < first)
        return;
    const long from = m_editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, first);
    const long to = m_editor.SendScintilla(Sci::SCI_GETLINEENDPOSITION, last);
    // Styling first gives ranges the lexer's styles for lines just scrolled into view.
    m_editor.SendScintilla(Sci::SCI_COLOURISE, static_cast<unsigned long>(from), to);
    m_editor.SendScintilla(Sci::SCI_SETINDICATORCURRENT, indicators::Annotation);
    m_editor.SendScintilla(Sci::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(from),
                           to - from);
    for (const auto& [start, end] : ranges(from, to))
        m_editor.SendScintilla(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start),
                               static_cast<long>(end - start));
}

QList<QPair<qsizetype, qsizetype>> AnnotationMarks::ranges(qsizetype from, qsizetype to) const {
    const auto charAt = [this](qsizetype pos) {
        return static_cast<char>(
            m_editor.SendScintilla(Sci::SCI_GETCHARAT, static_cast<unsigned long>(pos)));
    };
    QList<QPair<qsizetype, qsizetype>> ranges;
    for (qsizetype pos = from; pos < to; ++pos) {
        if (charAt(pos) != '@')
            continue;
        // Outside comments and strings.
        const int style = static_cast<int>(m_editor.SendScintilla(
                              Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(pos))) &
                          0x3F;
        if (style != QsciLexerCPP::Default && style != QsciLexerCPP::Operator &&
            style != QsciLexerCPP::Identifier)
            continue;
        qsizetype end = pos + 1;
        // Dots join the parts, so "@java.lang.Override" is one range.
        while (end < to && (isWordByte(charAt(end)) || charAt(end) == '.'))
            ++end;
        // An "@" followed by no word byte marks nothing.
        if (end > pos + 1)
            ranges.append({pos, end});
        // Scanning resumes at the range's end: "@Override x" from 0 gives the range (0, 9), and
        // the next look is at position 9.
        pos = end - 1;
    }
    return ranges;
}
