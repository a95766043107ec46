#pragma once

#include <QColor>
#include <QFont>
#include <Qsci/qsciscintilla.h>

class AnnotationMarks;
class Bookmarks;
class ChangeBar;
class CompletionPopup;
class FindReplace;
class ProblemMarksView;
class QsciLexerJava;
class TypedLineTrimmer;

// The IDE's source editor: QScintilla set up for Java (lexer, colours, fonts, the gutter, key
// bindings). What it does beyond that lives in small behaviours attached to it, each owning its
// markers (see markers.h) and the notifications it needs: the change bar, bookmarks, trimming
// of typed lines, the completion popup, compiler problem marks, find and replace, annotation
// colours. The line-list view of the text is EditorLines, its bytes are in editor_bytes.h.
//
// The document holds the lines joined by "\n"; a final "\n" is optional, so a loaded file keeps
// its bytes.
class JavaEditor : public QsciScintilla {
    Q_OBJECT
public:
    explicit JavaEditor(QWidget* parent = nullptr);

    // While one lives, the changes made are the program's own (a list edit, a trim), not the
    // pupil's typing: no line they touch is trimmed later as typed.
    class ProgramEdit {
    public:
        explicit ProgramEdit(JavaEditor& editor) : m_editor(editor) { ++m_editor.m_internalEdit; }
        ~ProgramEdit() { --m_editor.m_internalEdit; }
        ProgramEdit(const ProgramEdit&) = delete;
        ProgramEdit& operator=(const ProgramEdit&) = delete;

    private:
        JavaEditor& m_editor;
    };
    bool isProgramEdit() const { return m_internalEdit > 0; }
    // True while the whole text is being replaced by bytes (a file, a restored copy): such a
    // change is no edit, and the behaviours drop their marks.
    bool isLoading() const { return m_loading; }

    // While one lives, the whole text is being replaced by bytes (a file read, the old text put
    // back after a failed read): the change is no edit, and the behaviours drop their marks.
    class Loading {
    public:
        explicit Loading(JavaEditor& editor) : m_edit(editor), m_editor(editor) {
            m_editor.m_loading = true;
        }
        ~Loading() { m_editor.m_loading = false; }
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;

    private:
        ProgramEdit m_edit;
        JavaEditor& m_editor;
    };

    // While one lives, marks are set and taken without a notification each: no behaviour
    // watches marks, and a change over a million lines would otherwise send millions.
    class QuietMarks {
    public:
        explicit QuietMarks(QsciScintillaBase& editor)
            : m_editor(editor), m_mask(editor.SendScintilla(SCI_GETMODEVENTMASK)) {
            m_editor.SendScintilla(SCI_SETMODEVENTMASK, m_mask & ~long(SC_MOD_CHANGEMARKER));
        }
        ~QuietMarks() { m_editor.SendScintilla(SCI_SETMODEVENTMASK, m_mask); }
        QuietMarks(const QuietMarks&) = delete;
        QuietMarks& operator=(const QuietMarks&) = delete;

    private:
        QsciScintillaBase& m_editor;
        const long m_mask;
    };

    // Font size in points; the reset goes back to the editor's first font (15 pixels).
    int fontSize() const;
    void setFontSize(int points);
    void resetFontSize();
    bool hasFirstFontSize() const { return m_pointSizeTimesTen == 0; }

    QsciLexerJava* javaLexer() const { return m_lexer; }
    // The colour the editor shows for a Scintilla style of the Java lexer (for the HTML export).
    QColor styleColor(int style) const;

    // The attached behaviours; they live as long as the editor.
    ChangeBar& changeBar() const { return *m_changeBar; }
    Bookmarks& bookmarks() const { return *m_bookmarks; }
    TypedLineTrimmer& lineTrimmer() const { return *m_lineTrimmer; }
    CompletionPopup& completion() const { return *m_completion; }
    ProblemMarksView& problemMarks() const { return *m_problemMarks; }
    FindReplace& findReplace() const { return *m_findReplace; }
    AnnotationMarks& annotations() const { return *m_annotations; }

signals:
    // The text changed other than by loading a file.
    void edited();

signals:
    void fontSizeChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyStyles();
    void applyFont();
    bool smartTab();
    void updateLineNumberWidth();

    int m_internalEdit = 0;
    bool m_loading = false;
    int m_pointSizeTimesTen = 0;
    // The editor font; QsciScintilla::setFont would only reach the default style.
    QFont m_font;
    QFont m_firstFont;
    QsciLexerJava* m_lexer;
    ChangeBar* m_changeBar;
    Bookmarks* m_bookmarks;
    TypedLineTrimmer* m_lineTrimmer;
    CompletionPopup* m_completion;
    ProblemMarksView* m_problemMarks;
    FindReplace* m_findReplace;
    AnnotationMarks* m_annotations;
};
