#pragma once

#include <QObject>

class JavaEditor;

// Trims the trailing blanks of every line the pupil typed on (auto-indent included) once the
// caret has left it, as editors that keep no trailing blanks do. Lines the program changes (a
// list edit, a load) keep their blanks.
class TypedLineTrimmer : public QObject {
    Q_OBJECT
public:
    explicit TypedLineTrimmer(JavaEditor& editor);

    // Trims every typed line now, the caret's own too (before a save); the caret keeps its
    // column, past the end of its line if need be.
    void trimAll();

private:
    void onModified(int position, int type, int linesAdded);
    void onCaretMoved(int line);
    void trim(bool caretLineToo);
    void trimTrailingBlanks(int line);

    JavaEditor& m_editor;
    bool m_trimQueued = false;
};
