#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QsciScintilla;

// A compiler problem to mark: `from` and `to` are byte positions; `text` is what the pupil reads.
struct MarkedProblem {
    bool error = true;
    qsizetype from = 0;
    qsizetype to = 0;
    QString text;
    int tag = -1; // the caller's number for the problem, such as an index of its fixes
};

// Compiler problems in the editor: a wavy underline and a gutter marker that follow the text as
// it is edited, a tip when the mouse rests on a marked line, a signal when the caret comes to
// one, and the way from one problem to the next (F8, Shift+F8).
class ProblemMarksView : public QObject {
    Q_OBJECT
public:
    explicit ProblemMarksView(QsciScintilla& editor);

    // Replaces every mark by these.
    void setProblems(const QList<MarkedProblem>& problems);
    int count() const { return int(m_marks.size()); }
    int errorCount() const;
    // The texts of the problems now on a line (0-based), in the order they were given.
    QStringList textsOnLine(int line) const;
    // The tags of the problems now on a line.
    QList<int> tagsOnLine(int line) const;
    // The first marked byte position on a line, or -1.
    qsizetype startOnLine(int line) const;
    // Moves the caret to the next (or previous) problem after (before) the caret line, going
    // round at the end, and tells its text (also when the caret was on it already, as on the
    // only problem); false when there is none.
    bool goTo(bool forward);
    // Moves the caret to a mark (its number in the order given) where it is now, and tells its
    // line's text; false when there is no such mark.
    bool goToMark(int index);

    static constexpr int DwellMs = 500;

signals:
    // The caret came to a line with problems; `text` is their text.
    void caretOnProblem(const QString& text);

private:
    void showTip(int position, int x, int y);
    // Shows the line's problems in the view and tells their text.
    void arrivedOn(int line);

    struct Mark {
        int markerHandle;
        QString text;
        int tag;
        bool error;
        qsizetype column; // bytes from its line's start when marked
    };
    QsciScintilla& m_editor;
    QList<Mark> m_marks;
    int m_lastCaretLine = -1;
};
