#include "editor/java_editor.h"

#include "editor/annotation_marks.h"
#include "editor/bookmarks.h"
#include "editor/change_bar.h"
#include "editor/completion_popup.h"
#include "editor/find_replace.h"
#include "editor/markers.h"
#include "editor/problem_marks_view.h"
#include "editor/typed_line_trimmer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexerjava.h>

namespace {
const QColor kMaroon(0x80, 0x00, 0x00);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kNavy(0x00, 0x00, 0x80);
} // namespace

JavaEditor::JavaEditor(QWidget* parent) : QsciScintilla(parent), m_lexer(new QsciLexerJava(this)) {
    setUtf8(true);
    SendScintilla(SCI_SETEOLMODE, SC_EOL_LF);
    setLexer(m_lexer);
    applyStyles();
    // 15 pixels, readable on a projector, given to Scintilla in points (it sizes styles by
    // points only); another monospace face where DejaVu Sans Mono is missing, smoothed as the
    // desktop smooths fonts. Set before anything measures text, so that the lexer's own default
    // fonts are never loaded.
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(15.0 * 72.0 / qMax(1, logicalDpiY()));
    m_pointSizeTimesTen = 0;
    m_font = font;
    m_firstFont = font;
    applyFont();

    setAutoIndent(true);
    setIndentationsUseTabs(false);
    setTabWidth(8);
    setBraceMatching(SloppyBraceMatch);
    setEdgeMode(EdgeNone);
    // The horizontal scroll bar follows the longest line instead of a fixed 2000 pixels.
    SendScintilla(SCI_SETSCROLLWIDTH, 1L);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1L);
    // Scintilla lays out a line whole; keeping the layouts of the lines on screen spares laying
    // out a very long line again for each paint and caret move (a key on a 5 MB line: 13 s
    // down to 8 s, see bench/command/long_line_time.cpp).
    SendScintilla(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);
    SendScintilla(SCI_SETVIRTUALSPACEOPTIONS, SCVS_USERACCESSIBLE | SCVS_RECTANGULARSELECTION);

    // Gutter: bookmarks and problems, line numbers, change bar, separator, folding (markers.h).
    setMargins(margins::Count);
    setMarginType(margins::Symbols, SymbolMargin);
    setMarginWidth(margins::Symbols, 24);
    setMarginMarkerMask(margins::Symbols, int(margins::SymbolsMask));
    setMarginSensitivity(margins::Symbols, true);
    setMarginType(margins::LineNumbers, NumberMargin);
    setMarginMarkerMask(margins::LineNumbers, 0);
    setMarginType(margins::ChangeBar, SymbolMargin);
    setMarginMarkerMask(margins::ChangeBar, int(margins::ChangeBarMask));
    setMarginType(margins::Separator, SymbolMargin);
    setMarginWidth(margins::Separator, 2);
    setMarginMarkerMask(margins::Separator, 0);
    setFolding(BoxedTreeFoldStyle, margins::Folding);
    // An edit inside a folded block unfolds it. Scintilla leaves that to the container, which
    // QsciScintilla does not do: the edited lines stayed hidden, the caret moved on lines nobody
    // sees and the margin drawing asserted (Debian builds Scintilla with its assertions on).
    SendScintilla(SCI_SETAUTOMATICFOLD, SC_AUTOMATICFOLD_SHOW);

    // Keys that belong to the IDE rather than to Scintilla, which never lets a key it binds
    // reach the menu: Ctrl with the keypad's +, - and / are the font-size entries (Scintilla's
    // bindings know no keypad modifier, so its zoom keys go for both keyboards), Ctrl+Space
    // opens our completion popup and Ctrl+L is "Перейти к строке" rather than a line cut.
    for (int key : {Qt::Key_Minus, Qt::Key_Plus, Qt::Key_Slash, Qt::Key_Space, Qt::Key_L}) {
        const int combined = QKeyCombination(Qt::ControlModifier, Qt::Key(key)).toCombined();
        if (QsciCommand* command = standardCommands()->boundTo(combined)) {
            if (command->key() == combined)
                command->setKey(0);
            else
                command->setAlternateKey(0);
        }
    }

    m_changeBar = new ChangeBar(*this);
    m_bookmarks = new Bookmarks(*this);
    m_lineTrimmer = new TypedLineTrimmer(*this);
    m_completion = new CompletionPopup(*this);
    m_problemMarks = new ProblemMarksView(*this);
    m_findReplace = new FindReplace(*this);
    m_annotations = new AnnotationMarks(*this);

    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int, int type, const char*, int, int, int, int, int, int, int) {
                if (!m_loading && (type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)))
                    emit edited();
            });
    connect(this, &QsciScintilla::linesChanged, this, &JavaEditor::updateLineNumberWidth);
}

void JavaEditor::applyStyles() {
    // Setting a lexer resets the style colours, so they are applied here after it.
    const QPalette palette = QApplication::palette();
    const QColor paper = palette.color(QPalette::Base);
    m_lexer->setDefaultPaper(paper);
    m_lexer->setPaper(paper, -1);
    m_lexer->setDefaultColor(Qt::black);
    m_lexer->setColor(Qt::black, -1);
    for (int style : {QsciLexerCPP::Comment, QsciLexerCPP::CommentLine, QsciLexerCPP::CommentDoc,
                      QsciLexerCPP::CommentLineDoc, QsciLexerCPP::CommentDocKeyword,
                      QsciLexerCPP::CommentDocKeywordError})
        m_lexer->setColor(kGreen, style);
    for (int style : {QsciLexerCPP::Keyword, QsciLexerCPP::KeywordSet2})
        m_lexer->setColor(kBlue, style);
    m_lexer->setColor(kRed, QsciLexerCPP::Number);
    for (int style : {QsciLexerCPP::DoubleQuotedString, QsciLexerCPP::SingleQuotedString,
                      QsciLexerCPP::RawString, QsciLexerCPP::VerbatimString})
        m_lexer->setColor(kNavy, style);
    m_lexer->setColor(Qt::black, QsciLexerCPP::UnclosedString);
    m_lexer->setPaper(palette.color(QPalette::ToolTipBase), QsciLexerCPP::UnclosedString);
    m_lexer->setColor(kMaroon, QsciLexerCPP::PreProcessor);
    m_lexer->setEolFill(true, QsciLexerCPP::UnclosedString);
    setMarginsBackgroundColor(palette.color(QPalette::Window));
    setMarginsForegroundColor(palette.color(QPalette::WindowText));
    setFoldMarginColors(palette.color(QPalette::Window), palette.color(QPalette::Window));
    setMatchedBraceForegroundColor(Qt::black);
    setMatchedBraceBackgroundColor(paper);
    setUnmatchedBraceForegroundColor(Qt::black);
    setUnmatchedBraceBackgroundColor(paper);
    // The tip over a marked problem in the colours of every other tip: QsciScintilla's own grey
    // on white is too faint to read (3.9:1).
    setCallTipsBackgroundColor(palette.color(QPalette::ToolTipBase));
    setCallTipsForegroundColor(palette.color(QPalette::ToolTipText));
}

void JavaEditor::applyFont() {
    m_lexer->setDefaultFont(m_font);
    m_lexer->setFont(m_font, -1);
    setMarginsFont(m_font);
    // Both brackets of a matching pair are shown in bold, in the editor's font.
    const QByteArray family = m_font.family().toUtf8();
    const int size = qRound(m_font.pointSizeF());
    for (int style : {STYLE_BRACELIGHT, STYLE_BRACEBAD}) {
        SendScintilla(SCI_STYLESETFONT, style, family.constData());
        SendScintilla(SCI_STYLESETSIZE, style, size);
        SendScintilla(SCI_STYLESETBOLD, style, 1L);
    }
    updateLineNumberWidth();
}

void JavaEditor::updateLineNumberWidth() {
    const int digits = qMax(2, int(QString::number(qMax(1, lines())).size()));
    setMarginWidth(margins::LineNumbers, QString(digits + 1, u'9'));
}

int JavaEditor::fontSize() const {
    if (m_pointSizeTimesTen != 0)
        return m_pointSizeTimesTen / 10;
    return qRound(m_font.pointSizeF());
}

void JavaEditor::setFontSize(int points) {
    // Zero or less is kept as the size and drawn as the smallest font.
    m_pointSizeTimesTen = points * 10;
    if (m_pointSizeTimesTen == 0)
        m_pointSizeTimesTen = -1;
    m_font.setPointSize(qMax(1, points));
    applyFont();
    emit fontSizeChanged();
}

void JavaEditor::resetFontSize() {
    m_pointSizeTimesTen = 0;
    m_font = m_firstFont;
    applyFont();
    emit fontSizeChanged();
}

QColor JavaEditor::styleColor(int style) const {
    return m_lexer->color(style);
}

bool JavaEditor::smartTab() {
    // Smart tabs: Tab goes to the start of the next word of the nearest non-empty line above.
    int line = 0, column = 0;
    getCursorPosition(&line, &column);
    for (int above = line - 1; above >= 0; --above) {
        QString text = this->text(above);
        while (text.endsWith(u'\n'))
            text.chop(1);
        if (text.trimmed().isEmpty())
            continue;
        for (int c = column + 1; c < text.size(); ++c) {
            const bool wordStart = text[c] != u' ' && text[c] != u'\t' &&
                                   (text[c - 1] == u' ' || text[c - 1] == u'\t');
            if (wordStart) {
                insert(QString(c - column, u' '));
                setCursorPosition(line, c);
                return true;
            }
        }
        return false;
    }
    return false;
}

namespace {
// The digit of a key on the digit row, or -1. With Shift the event names the layout's symbol
// on that key (")!@#$%^&*(" on a US keyboard), so the row is recognised by its X key codes, 10 to
// 19 for the keys 1 to 9 and 0, whatever the layout.
int digitRowKey(const QKeyEvent& event) {
    if (event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9)
        return event.key() - Qt::Key_0;
    const quint32 code = event.nativeScanCode();
    if (code >= 10 && code <= 19)
        return int(code - 9) % 10;
    return -1;
}
} // namespace

void JavaEditor::keyPressEvent(QKeyEvent* event) {
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Space && mods == Qt::ControlModifier) {
        m_completion->show();
        return;
    }
    // Bookmarks as in classic editors: Ctrl+Shift+digit sets, Ctrl+digit jumps.
    const int digit = digitRowKey(*event);
    if (digit >= 0 && !isListActive()) {
        if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
            int line = 0, index = 0;
            getCursorPosition(&line, &index);
            m_bookmarks->toggle(line, digit);
            return;
        }
        if (mods == Qt::ControlModifier) {
            m_bookmarks->goTo(digit);
            return;
        }
    }
    if (event->key() == Qt::Key_Tab && mods == Qt::NoModifier && !hasSelectedText() &&
        !isListActive() && smartTab())
        return;
    if (mods & (Qt::ControlModifier | Qt::AltModifier)) {
        // A key with Ctrl or Alt is a command, never text: Scintilla types the event's text
        // whenever none of its own commands is bound to the key. Without the text, an unbound
        // key goes on to the window.
        QKeyEvent command(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                          event->nativeVirtualKey(), event->nativeModifiers(), QString(),
                          event->isAutoRepeat(), event->count());
        command.setAccepted(false);
        QsciScintilla::keyPressEvent(&command);
        event->setAccepted(command.isAccepted());
        return;
    }
    QsciScintilla::keyPressEvent(event);
}
