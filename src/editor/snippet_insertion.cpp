#include "editor/snippet_insertion.h"

namespace {
// Inserts lines one under the other from index on. The editor's caret may stand on the empty
// line after a final line break, one past the last line of the list; lines meant to go below it
// then go to the end rather than past it.
void insertLinesAt(LineList& document, int index, const QStringList& lines) {
    index = qBound(0, index, document.lineCount());
    for (const QString& line : lines)
        document.insertLine(index++, line);
}

} // namespace

void insertSnippet(LineList& document, const Snippet& snippet) {
    // The caret may stand on the empty line the editor shows after a final line break (or in a
    // document without lines): that line becomes a line of the list, so that the snippet lands
    // where it would below an empty last line.
    if (document.lineCount() == 0 || document.caretLine() > document.lineCount())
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
    // As for a snippet: the empty line past the end the caret may stand on becomes a line of the
    // list, so that the text ends in a line break here as everywhere else.
    if (document.lineCount() == 0 || document.caretLine() > document.lineCount())
        document.appendLine(QString());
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
