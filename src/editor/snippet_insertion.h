#pragma once

#include "editor/snippet_texts.h"

#include <QString>
#include <QStringList>

// The document as the snippet commands see it: a list of lines and the caret's line. Inserting
// lines never moves the caret, so the caret number keeps naming the same place in the list.
class LineList {
public:
    virtual ~LineList() = default;
    virtual int lineCount() const = 0;
    virtual void appendLine(const QString& line) = 0;
    virtual void insertLine(int index, const QString& line) = 0; // 0 <= index <= lineCount()
    virtual void clearLines() = 0;
    virtual int caretLine() const = 0; // 1-based
};

// Adds a snippet at its place. Every insertion also appends one empty line at the end (which
// guarantees the place exists); an empty document first gets one empty line.
void insertSnippet(LineList& document, const Snippet& snippet);

// Adds "import java.util.Scanner;" at the top and the wait-for-Enter lines under the caret line.
void insertKeepConsoleOpen(LineList& document);
