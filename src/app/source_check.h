#pragma once

#include "compile/compile_checker.h"
#include "compile/compiler_messages.h"
#include "compile/diagnostic.h"
#include "compile/problem_list.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTimer>

class Ide;

// Checks the pupil's source with the JDK's own compiler, marks the problems in the editor, lists
// them and sums them up in the output line: on Save, before the compile and run commands, and
// after a short pause in typing. A check that newer text overtakes is dropped, so no mark is ever
// stale.
class SourceCheck : public QObject {
    Q_OBJECT
public:
    enum class Trigger {
        Typing, // the output line's summary changes only when the check found something else
        Save,   // the output line always says what the check found
    };
    explicit SourceCheck(Ide& ide);

    void checkNow(Trigger trigger);
    // Gets the checker going before the pupil needs it: checks the text there is, or warms the
    // checker up when there is none.
    void warmUp();

    // The quick fix on the caret line: the caption to offer, empty when there is none.
    QString fixCaption() const;
    // Applies it as one undoable edit; false when the caret line has none.
    bool fixAtCaret();

    // The problems of the last check, in the order of the text; other files' last.
    ProblemList& problemList() { return m_problemList; }
    // Takes the pupil to a row's problem: the caret to its mark, or, for another file's problem,
    // its place in the output line. True when the caret moved.
    bool goToProblem(int row);

    CompileChecker& checker() { return m_checker; }
    static constexpr int TypingPauseMs = 700;

signals:
    // A check of `generation` left for the checker.
    void requested(quint64 generation);
    // The marks of a check are drawn.
    void marked(int problems);

private:
    void answered(const CheckResult& result, quint64 generation, const QByteArray& source,
                  const QString& fileName, Trigger trigger);
    // The fix of a marked problem on the caret line, while the text is the one checked.
    const Fix* fixOnCaretLine() const;
    void loadMessages();
    // The check of the editor's text as it is now; the JDK and checker alone.
    CheckRequest request() const;
    CheckRequest checkerRequest() const;

    Ide& m_ide;
    CompileChecker m_checker;
    QTimer m_typingPause;
    CompilerMessages m_messages;
    bool m_messagesLoaded = false;
    // Text changes so far: an answer about an older text is dropped.
    quint64 m_generation = 0;
    QString m_reasonShown;
    // The fixes of the marked problems (a mark's tag is its index), and the text they apply to.
    QList<Fix> m_fixes;
    QByteArray m_checkedSource;
    ProblemList m_problemList;
    // The summary the output line was last given.
    QString m_summaryShown;
};
