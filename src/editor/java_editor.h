#pragma once

#include <QByteArray>
#include <QColor>
#include <QSet>
#include <QStringList>
#include <Qsci/qsciscintilla.h>

class QListWidget;
class QsciLexerJava;

// The IDE's source editor: QScintilla with Java colours, the gutter, the editing options and the
// completion popup, seen by the commands as a list of lines.
//
// The document holds the lines joined by "\n"; a final "\n" is optional, so a loaded file keeps
// its bytes and Scintilla's own line count (one more after a final break) never reaches callers.
//
// Marker numbers: 0-9 bookmarks and 11-12 compiler problems (margin 0), 20 unsaved change,
// 21 saved change (margin 2), 22 a line the pupil typed on whose trailing blanks are still to be
// trimmed (no margin shows it). Indicators: 8 annotations, 9-10 compiler problems.
class JavaEditor : public QsciScintilla {
    Q_OBJECT
public:
    explicit JavaEditor(QWidget* parent = nullptr);

    // How a search matches.
    struct SearchOptions {
        bool matchCase = false;
        bool wholeWord = false;
        bool wrap = true;
    };

    // Line list.
    int lineCount() const;
    QString line(int index) const;
    QByteArray lineBytes(int index) const;
    QString text() const; // every line followed by "\n"; "" when there are no lines
    QByteArray textBytes() const;
    // The document's bytes exactly, without the final "\n" textBytes() adds when missing.
    QByteArray documentBytes() const;
    QStringList lineList() const;
    void appendLine(const QString& line);
    void insertLine(int index, const QString& line); // CommandError past the end
    void deleteLine(int index);
    void clearLines();
    void setLines(const QStringList& lines);
    // Replaces everything with raw bytes (line ends kept as they come after folding to "\n").
    void setTextBytes(const QByteArray& bytes);

    // While one lives, changes to the text are no edits: nothing goes on the change bar or is
    // marked as typed, and `edited` is not emitted (a text read whole from a file, or the old
    // text put back after a failed read).
    class Loading {
    public:
        explicit Loading(JavaEditor& editor);
        ~Loading();
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;

    private:
        JavaEditor& m_editor;
    };
    // While one lives, changes are the program's, not typing: they show on the change bar, but
    // no line is marked to have its trailing blanks trimmed (a template, a conversion, a reload).
    class Guard {
    public:
        explicit Guard(JavaEditor* editor) : m_editor(editor) { ++m_editor->m_internalEdit; }
        ~Guard() { --m_editor->m_internalEdit; }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        JavaEditor* m_editor;
    };
    // A text read whole from a file: the change bar and the typed-line marks start afresh.
    void clearChangeMarks();
    // Before the text goes to its file: every line typed on loses its trailing blanks, the
    // caret's line too (the caret keeps its column).
    void trimTypedLinesForSave();
    // The text is in its file now: the change bar shows its unsaved lines as saved.
    void markChangesSaved();

    int caretLine() const; // 1-based
    void setCaretLine(int line);

    // Clipboard and selection.
    void cutSelection();
    void copySelection();
    void pasteClipboard();
    void deleteSelection();

    // Font size in points; the reset goes back to the editor's first font (15 pixels).
    int fontSize() const;
    void setFontSize(int points);
    void resetFontSize();
    bool hasFirstFontSize() const { return m_pointSizeTimesTen == 0; }

    // Search from the selection on (or back) for plain text; a match is selected and shown.
    bool find(const QString& text, const SearchOptions& options, bool forward);
    // Replaces the selection when it is a match, then selects the next match; false when there
    // was no match to replace.
    bool replaceSelection(const QString& text, const QString& replacement,
                          const SearchOptions& options);
    // Replaces every match as one undoable step; returns how many.
    int replaceAll(const QString& text, const QString& replacement, const SearchOptions& options);
    // Moves the caret to the start of a 1-based line and shows it.
    void goToLine(int line);

    // Completion popup: 262 pixels wide, 20 rows high, no entry selected when it opens, and
    // resizable by the grip under its scroll bar. The word it completes reaches back from the
    // caret to the last blank, bracket, or mark that no entry of the list holds (so "." belongs
    // to the word when the list holds "Integer.parseInt(").
    void setCompletionWords(const QStringList& words);
    QStringList completionWords() const { return m_words; }
    void loadCompletionFile(const QString& path);
    void showCompletion();
    // The completion popup while it is shown, else null.
    QListWidget* completionList() const;
    static constexpr int CompletionWidth = 262;
    static constexpr int CompletionRows = 20;

    // Compiler problems, marked with a wavy underline and a gutter marker that follow the text as
    // it is edited. `from` and `to` are byte positions; `text` is what the pupil reads.
    struct MarkedProblem {
        bool error = true;
        qsizetype from = 0;
        qsizetype to = 0;
        QString text;
        int tag = -1; // the caller's number for the problem, such as an index of its fixes
    };
    // Replaces every mark by these.
    void setProblems(const QList<MarkedProblem>& problems);
    int problemCount() const { return int(m_problems.size()); }
    // The texts of the problems now on a line (0-based), in the order they were given.
    QStringList problemsOnLine(int line) const;
    // Moves the caret to the next (or previous) problem after (before) the caret line, going
    // round at the end; false when there is none.
    bool goToProblem(bool forward);
    // The tags of the problems now on a line.
    QList<int> problemTagsOnLine(int line) const;
    // The first problem position (a byte position) on a line, or -1.
    qsizetype problemStartOnLine(int line) const;

    QsciLexerJava* javaLexer() const { return m_lexer; }
    // The colour the editor shows for a Scintilla style of the Java lexer (for the HTML export).
    QColor styleColor(int style) const;
    QColor annotationColor() const;
    // Start and end positions of every "@Name" annotation between two positions whose styles
    // are already set (the Java lexer has no annotation style of its own).
    QList<QPair<qsizetype, qsizetype>> annotationRanges(qsizetype from, qsizetype to) const;

    static constexpr int BookmarkMarkers = 10;
    static constexpr int UnsavedMarker = 20;
    static constexpr int SavedMarker = 21;
    static constexpr int TypedLineMarker = 22;
    static constexpr int AnnotationIndicator = 8;
    static constexpr int ErrorIndicator = 9;
    static constexpr int WarningIndicator = 10;
    static constexpr int ErrorMarker = 11;
    static constexpr int WarningMarker = 12;

signals:
    // The text changed other than by loading a file.
    void edited();
    // The caret came to a line with compiler problems; `text` is their text.
    void caretOnProblem(const QString& text);

signals:
    void fontSizeChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyStyles();
    void setUpProblemMarks();
    void showProblemTip(int position, int x, int y);
    void applyFont();
    void onModified(int position, int type, int linesAdded);
    void onCaretMoved(int line, int index);
    void trimTypedLines(bool caretLineToo);
    void trimTrailingBlanks(int line);
    void markAnnotations();
    bool smartTab();
    void toggleBookmark(int line, int number);
    bool canBeInEntry(QChar c) const;
    void shapeCompletionList(qsizetype wordStart);
    void updateLineNumberWidth();
    qsizetype docLength() const;
    char charAt(qsizetype pos) const;
    void insertBytesAt(qsizetype pos, const QByteArray& bytes);
    qsizetype lineStart(int line) const;

    // Changes made through the line list, loading or trimming are not "typing".
    int m_internalEdit = 0;
    bool m_loading = false;
    bool m_trimQueued = false;
    int m_pointSizeTimesTen = 0;
    // The editor font; QsciScintilla::setFont would only reach the default style.
    QFont m_font;
    QFont m_firstFont;
    QsciLexerJava* m_lexer;
    QStringList m_words;
    struct ProblemMark {
        int markerHandle;
        bool error;
        QString text;
        int tag;
    };
    QList<ProblemMark> m_problems;
    int m_lastCaretLine = -1;
    // Every character some entry of m_words holds.
    QSet<QChar> m_entryChars;
};
