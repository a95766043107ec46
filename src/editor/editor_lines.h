#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class JavaEditor;

// The editor's text seen as a list of lines, as the snippet commands and the templates see it.
// The last line needs no final "\n": Scintilla's own count of lines (one more after a final
// break) never shows here. Changes through the list are the program's own, never typing, and
// keep the caret on its line and column.
class EditorLines {
public:
    explicit EditorLines(JavaEditor& editor) : m_editor(editor) {}

    int count() const;
    // A line without its end; empty past the last line.
    QString at(int index) const;
    QByteArray bytesAt(int index) const;
    QStringList list() const;

    void append(const QString& line);
    // Inserts before line `index` (0 <= index <= count()); false, and nothing changed, when the
    // index lies outside.
    bool insert(int index, const QString& line);
    // Removes line `index`; false, and nothing changed, when there is no such line.
    bool remove(int index);
    void clear();
    // Replaces the whole text as a load does.
    void set(const QStringList& lines);

    // The caret's line, 1-based.
    int caretLine() const;
    void setCaretLine(int line);
    // Moves the caret to the start of a 1-based line (the nearest one that exists), unfolds it
    // and shows it.
    void goToLine(int line);

private:
    qsizetype length() const;
    qsizetype lineStart(int line) const;
    void insertBytesAt(qsizetype position, const QByteArray& bytes);

    JavaEditor& m_editor;
};
