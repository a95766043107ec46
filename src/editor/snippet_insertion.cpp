#include "editor/snippet_insertion.h"

#include "app/command_error.h"

namespace {
// Inserts lines one under the other from index on. The editor's caret may stand on the empty
// line after a final line break, one past the last line of the list; lines meant to go below it
// then go to the end rather than past it.
void insertLinesAt(LineList& document, int index, const QStringList& lines) {
    index = qBound(0, index, document.lineCount());
    for (const QString& line : lines)
        document.insertLine(index++, line);
}

class StringLines : public LineList {
public:
    StringLines(const QStringList& lines, int caretLine) : m_lines(lines), m_caret(caretLine) {}
    int lineCount() const override { return int(m_lines.size()); }
    void appendLine(const QString& line) override { m_lines.append(line); }
    void insertLine(int index, const QString& line) override {
        if (index < 0 || index > m_lines.size())
            throw CommandError(QStringLiteral("List index (%1) out of bounds").arg(index));
        m_lines.insert(index, line);
    }
    void clearLines() override { m_lines.clear(); }
    int caretLine() const override { return m_caret; }
    QStringList lines() const { return m_lines; }

private:
    QStringList m_lines;
    int m_caret;
};
} // namespace

void insertSnippet(LineList& document, const Snippet& snippet) {
    if (document.lineCount() == 0)
        document.appendLine(QString());
    int index = 1;
    if (snippet.placement == Placement::BelowCaretLine)
        index = document.caretLine();
    else if (snippet.placement == Placement::BelowNextLine)
        index = document.caretLine() + 1;
    document.appendLine(QString());
    insertLinesAt(document, index, snippet.lines);
}

void insertKeepConsoleOpen(LineList& document) {
    document.appendLine(QString());
    document.insertLine(0, keepConsoleOpenImport());
    // The caret did not move with the import, so the line it stood on is now at index caret:
    // index caret + 1 is right under it.
    insertLinesAt(document, document.caretLine() + 1, keepConsoleOpenLines());
}

void replaceWithTemplate(LineList& document, const QStringList& lines) {
    document.clearLines();
    for (const QString& line : lines)
        document.appendLine(line);
}

QStringList withSnippet(const QStringList& lines, int caretLine, const Snippet& snippet) {
    StringLines document(lines, caretLine);
    insertSnippet(document, snippet);
    return document.lines();
}

QStringList withKeepConsoleOpen(const QStringList& lines, int caretLine) {
    StringLines document(lines, caretLine);
    insertKeepConsoleOpen(document);
    return document.lines();
}
