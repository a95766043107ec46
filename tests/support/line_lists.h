#pragma once

#include "core/command_error.h"
#include "editor/snippet_insertion.h"

// A plain list of lines with a caret, as the snippet commands see a document.
class StringLines : public LineList {
public:
    StringLines(const QStringList& lines, int caretLine) : m_lines(lines), m_caret(caretLine) {}
    int lineCount() const override { return int(m_lines.size()); }
    void appendLine(const QString& line) override { m_lines.append(line); }
    void insertLine(int index, const QString& line) override {
        if (index < 0 || index > m_lines.size())
            throw CommandError(QStringLiteral("Номер строки %1 вне текста.").arg(index));
        m_lines.insert(index, line);
    }
    void clearLines() override { m_lines.clear(); }
    int caretLine() const override { return m_caret; }
    QStringList lines() const { return m_lines; }

private:
    QStringList m_lines;
    int m_caret;
};

// The lines after a snippet or keep-console-open went into `lines` with the caret on caretLine.
inline QStringList withSnippet(const QStringList& lines, int caretLine, const Snippet& snippet) {
    StringLines document(lines, caretLine);
    insertSnippet(document, snippet);
    return document.lines();
}
inline QStringList withKeepConsoleOpen(const QStringList& lines, int caretLine) {
    StringLines document(lines, caretLine);
    insertKeepConsoleOpen(document);
    return document.lines();
}
