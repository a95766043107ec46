#pragma once

#include <QObject>

class QsciScintilla;

// Bookmarks 0 to 9 in the gutter: Ctrl+Shift+digit sets one on the caret's line, Ctrl+digit
// jumps to it, a click in the gutter sets the first free one or takes the line's away.
class Bookmarks : public QObject {
    Q_OBJECT
public:
    explicit Bookmarks(QsciScintilla& editor);

    // Sets bookmark `number` on a line (taking it from wherever it was), or takes it away when
    // the line has it already.
    void toggle(int line, int number);
    // Takes a line's bookmarks away, or sets the first bookmark that is nowhere yet.
    void toggleAny(int line);
    // The line (0-based) of a bookmark, or -1.
    int lineOf(int number) const;
    // Moves the caret to the start of a bookmark's line; false when the bookmark is not set.
    bool goTo(int number);

private:
    QsciScintilla& m_editor;
};
