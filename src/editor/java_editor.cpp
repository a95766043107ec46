#include "java_editor.h"

#include "core/command_error.h"
#include "core/line_file.h"
#include "editor/text_search.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionSizeGrip>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexerjava.h>

namespace {
const QColor kMaroon(0x80, 0x00, 0x00);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kUnsaved(252, 233, 0);
const QColor kSaved(0x00, 0xA0, 0x00);
const char kCompletionSeparator = '\x1e';
const char kCompletionTypeSeparator = '\x1d';
// Characters that end a word for the completion popup besides blanks and punctuation.
const char kWordEnds[] = "{}()[]";
} // namespace

namespace {
// The completion popup's corner: dragging it resizes the popup, a window of its own that no
// window manager frames.
class CompletionGrip : public QWidget {
public:
    explicit CompletionGrip(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("completionGrip"));
        setCursor(Qt::SizeFDiagCursor);
    }
    QSize sizeHint() const override {
        const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        return {extent, extent};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionSizeGrip option;
        option.initFrom(this);
        option.corner = Qt::BottomRightCorner;
        style()->drawControl(QStyle::CE_SizeGrip, &option, &painter, this);
    }
    void mousePressEvent(QMouseEvent* event) override {
        m_pressedAt = event->globalPosition().toPoint();
        m_sizeAtPress = window()->size();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton))
            return;
        const QPoint moved = event->globalPosition().toPoint() - m_pressedAt;
        window()->resize(
            (m_sizeAtPress + QSize(moved.x(), moved.y())).expandedTo(QSize(4, 4) * width()));
    }

private:
    QPoint m_pressedAt;
    QSize m_sizeAtPress;
};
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
    setAutoCompletionSource(AcsNone);
    setAutoCompletionThreshold(-1);

    // Gutter: bookmarks, line numbers, change bar, separator, folding.
    setMargins(5);
    setMarginType(0, SymbolMargin);
    setMarginWidth(0, 24);
    setMarginMarkerMask(0,
                        ((1 << BookmarkMarkers) - 1) | (1 << ErrorMarker) | (1 << WarningMarker));
    setMarginSensitivity(0, true);
    setMarginType(1, NumberMargin);
    setMarginMarkerMask(1, 0);
    setMarginType(2, SymbolMargin);
    setMarginWidth(2, 4);
    setMarginMarkerMask(2, (1 << UnsavedMarker) | (1 << SavedMarker));
    setMarginType(3, SymbolMargin);
    setMarginWidth(3, 2);
    setMarginMarkerMask(3, 0);
    setFolding(BoxedTreeFoldStyle, 4);
    // An edit inside a folded block unfolds it. Scintilla leaves that to the container, which
    // QsciScintilla does not do: the edited lines stayed hidden, the caret moved on lines nobody
    // sees and the margin drawing asserted (Debian builds Scintilla with its assertions on).
    SendScintilla(SCI_SETAUTOMATICFOLD, SC_AUTOMATICFOLD_SHOW);
    // Markers through QsciScintilla only: it ignores markerAdd, markerDelete and markerFindNext
    // for any number it did not define itself.
    for (int i = 0; i < BookmarkMarkers; ++i) {
        markerDefine(QsciScintilla::Bookmark, i);
        setMarkerBackgroundColor(QColor(0x30, 0x60, 0xC0), i);
    }
    markerDefine(QsciScintilla::FullRectangle, UnsavedMarker);
    setMarkerBackgroundColor(kUnsaved, UnsavedMarker);
    markerDefine(QsciScintilla::FullRectangle, SavedMarker);
    setMarkerBackgroundColor(kSaved, SavedMarker);
    markerDefine(QsciScintilla::Invisible, TypedLineMarker);

    setUpProblemMarks();
    SendScintilla(SCI_INDICSETSTYLE, AnnotationIndicator, INDIC_TEXTFORE);
    SendScintilla(SCI_INDICSETFORE, AnnotationIndicator, kMaroon);

    // Completion popup: case-sensitive, list order kept, 20 lines, separators no entry contains.
    SendScintilla(SCI_AUTOCSETIGNORECASE, 0L);
    SendScintilla(SCI_AUTOCSETORDER, SC_ORDER_CUSTOM);
    SendScintilla(SCI_AUTOCSETMAXHEIGHT, 20);
    SendScintilla(SCI_AUTOCSETMAXWIDTH, 32);
    SendScintilla(SCI_AUTOCSETSEPARATOR, static_cast<long>(kCompletionSeparator));
    SendScintilla(SCI_AUTOCSETTYPESEPARATOR, static_cast<long>(kCompletionTypeSeparator));
    SendScintilla(SCI_AUTOCSTOPS, 0UL, kWordEnds);
    SendScintilla(SCI_AUTOCSETAUTOHIDE, 1L);

    // Keypad +/- with Ctrl belong to the font-size menu entries, not to Scintilla's zoom.
    // Scintilla's bindings know no keypad modifier, so its zoom keys are unbound for both
    // keyboards: a bound key would take the keypad's shortcut away from the menu.
    for (int key : {Qt::Key_Minus, Qt::Key_Plus, Qt::Key_Slash}) {
        const int combined = QKeyCombination(Qt::ControlModifier, Qt::Key(key)).toCombined();
        if (QsciCommand* command = standardCommands()->boundTo(combined)) {
            if (command->key() == combined)
                command->setKey(0);
            else
                command->setAlternateKey(0);
        }
    }
    // Ctrl+Space opens our completion list.
    if (QsciCommand* command = standardCommands()->boundTo(
            QKeyCombination(Qt::ControlModifier, Qt::Key_Space).toCombined()))
        command->setKey(0);

    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int, int added, int, int, int, int, int) {
                onModified(position, type, added);
            });
    connect(this, &QsciScintilla::cursorPositionChanged, this, &JavaEditor::onCaretMoved);
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { markAnnotations(); });
    connect(this, &QsciScintilla::marginClicked, this,
            [this](int margin, int line, Qt::KeyboardModifiers) {
                if (margin == 0)
                    toggleBookmark(line, -1);
            });
    connect(this, &QsciScintilla::linesChanged, this, &JavaEditor::updateLineNumberWidth);
}

void JavaEditor::applyStyles() {
    // Setting a lexer resets the style colours, so they are applied here after it.
    const QColor paper = QApplication::palette().color(QPalette::Base);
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
    m_lexer->setPaper(QApplication::palette().color(QPalette::ToolTipBase),
                      QsciLexerCPP::UnclosedString);
    m_lexer->setColor(kMaroon, QsciLexerCPP::PreProcessor);
    m_lexer->setEolFill(true, QsciLexerCPP::UnclosedString);
    setMarginsBackgroundColor(QApplication::palette().color(QPalette::Window));
    setMarginsForegroundColor(QApplication::palette().color(QPalette::WindowText));
    setFoldMarginColors(QApplication::palette().color(QPalette::Window),
                        QApplication::palette().color(QPalette::Window));
    setMatchedBraceForegroundColor(Qt::black);
    setMatchedBraceBackgroundColor(paper);
    setUnmatchedBraceForegroundColor(Qt::black);
    setUnmatchedBraceBackgroundColor(paper);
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
    const int digits = qMax(2, int(QString::number(qMax(1, QsciScintilla::lines())).size()));
    setMarginWidth(1, QString(digits + 1, u'9'));
}

qsizetype JavaEditor::docLength() const {
    return const_cast<JavaEditor*>(this)->SendScintilla(SCI_GETLENGTH);
}

char JavaEditor::charAt(qsizetype pos) const {
    return static_cast<char>(const_cast<JavaEditor*>(this)->SendScintilla(
        SCI_GETCHARAT, static_cast<unsigned long>(pos)));
}

qsizetype JavaEditor::lineStart(int line) const {
    return const_cast<JavaEditor*>(this)->SendScintilla(SCI_POSITIONFROMLINE,
                                                        static_cast<unsigned long>(line));
}

int JavaEditor::lineCount() const {
    const qsizetype length = docLength();
    if (length == 0)
        return 0;
    return QsciScintilla::lines() - (charAt(length - 1) == '\n' ? 1 : 0);
}

QByteArray JavaEditor::lineBytes(int index) const {
    if (index < 0 || index >= lineCount())
        return {};
    auto* self = const_cast<JavaEditor*>(this);
    const long start = self->SendScintilla(SCI_POSITIONFROMLINE, index);
    const long end = self->SendScintilla(SCI_GETLINEENDPOSITION, index);
    if (end <= start)
        return {};
    const char* data = reinterpret_cast<const char*>(
        self->SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
    QByteArray bytes(data, end - start);
    return bytes;
}

QString JavaEditor::line(int index) const {
    return QString::fromUtf8(lineBytes(index));
}

QByteArray JavaEditor::textBytes() const {
    const qsizetype length = docLength();
    if (length == 0)
        return {};
    auto* self = const_cast<JavaEditor*>(this);
    const char* data = reinterpret_cast<const char*>(self->SendScintilla(SCI_GETCHARACTERPOINTER));
    QByteArray bytes(data, length);
    if (bytes.back() != '\n')
        bytes += '\n';
    return bytes;
}

QByteArray JavaEditor::documentBytes() const {
    auto* self = const_cast<JavaEditor*>(this);
    return QByteArray(reinterpret_cast<const char*>(self->SendScintilla(SCI_GETCHARACTERPOINTER)),
                      docLength());
}

QString JavaEditor::text() const {
    return QString::fromUtf8(textBytes());
}

QStringList JavaEditor::lineList() const {
    QStringList result;
    const int count = lineCount();
    result.reserve(count);
    for (int i = 0; i < count; ++i)
        result << line(i);
    return result;
}

void JavaEditor::insertBytesAt(qsizetype pos, const QByteArray& bytes) {
    // Line-list edits keep the caret on its line and column, as a list edit does not move it.
    int line = 0, index = 0;
    getCursorPosition(&line, &index);
    Guard guard(this);
    SendScintilla(SCI_INSERTTEXT, static_cast<unsigned long>(pos), bytes.constData());
    setCursorPosition(line, index);
}

void JavaEditor::appendLine(const QString& text) {
    QByteArray bytes;
    const qsizetype length = docLength();
    if (length > 0 && charAt(length - 1) != '\n')
        bytes += '\n';
    bytes += text.toUtf8();
    bytes += '\n';
    insertBytesAt(length, bytes);
}

void JavaEditor::insertLine(int index, const QString& text) {
    const int count = lineCount();
    if (index < 0 || index > count)
        throw CommandError(QStringLiteral("Номер строки %1 вне текста.").arg(index));
    if (index == count) {
        appendLine(text);
        return;
    }
    insertBytesAt(lineStart(index), text.toUtf8() + '\n');
}

void JavaEditor::deleteLine(int index) {
    const int count = lineCount();
    if (index < 0 || index >= count)
        throw CommandError(QStringLiteral("Номер строки %1 вне текста.").arg(index));
    int line = 0, col = 0;
    getCursorPosition(&line, &col);
    Guard guard(this);
    const qsizetype start = lineStart(index);
    const qsizetype end = index + 1 < QsciScintilla::lines() ? lineStart(index + 1) : docLength();
    SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(start),
                  static_cast<long>(end - start));
    setCursorPosition(qMin(line, qMax(0, QsciScintilla::lines() - 1)), col);
}

void JavaEditor::clearLines() {
    Guard guard(this);
    SendScintilla(SCI_CLEARALL);
}

void JavaEditor::setLines(const QStringList& list) {
    setTextBytes(joinLines(list));
}

void JavaEditor::setTextBytes(const QByteArray& raw) {
    const QByteArray bytes = normalizeLineEnds(raw);
    Guard guard(this);
    m_loading = true;
    SendScintilla(SCI_CLEARALL);
    // APPENDTEXT takes a length, so NUL bytes survive.
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    m_loading = false;
    clearChangeMarks();
}

JavaEditor::Loading::Loading(JavaEditor& editor) : m_editor(editor) {
    ++m_editor.m_internalEdit;
    m_editor.m_loading = true;
}

JavaEditor::Loading::~Loading() {
    m_editor.m_loading = false;
    --m_editor.m_internalEdit;
}

void JavaEditor::clearChangeMarks() {
    markerDeleteAll(UnsavedMarker);
    markerDeleteAll(SavedMarker);
    markerDeleteAll(TypedLineMarker);
}

void JavaEditor::trimTypedLinesForSave() {
    trimTypedLines(true);
}

void JavaEditor::markChangesSaved() {
    int line = -1;
    while ((line = markerFindNext(line + 1, 1 << UnsavedMarker)) >= 0) {
        markerDelete(line, UnsavedMarker);
        markerAdd(line, SavedMarker);
    }
}

int JavaEditor::caretLine() const {
    int line = 0, index = 0;
    getCursorPosition(&line, &index);
    return line + 1;
}

void JavaEditor::setCaretLine(int line) {
    setCursorPosition(qMax(0, line - 1), 0);
}

void JavaEditor::cutSelection() {
    if (hasSelectedText())
        cut();
}

void JavaEditor::copySelection() {
    if (hasSelectedText())
        copy();
}

void JavaEditor::pasteClipboard() {
    paste();
}

void JavaEditor::deleteSelection() {
    if (hasSelectedText())
        removeSelectedText();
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

bool JavaEditor::find(const QString& text, const SearchOptions& options, bool forward) {
    const QByteArray bytes = documentBytes();
    const SearchRules rules{options.matchCase, options.wholeWord};
    const qsizetype start = SendScintilla(SCI_GETSELECTIONSTART);
    const qsizetype end = SendScintilla(SCI_GETSELECTIONEND);
    auto match = forward ? findInText(bytes, text, end, bytes.size(), rules)
                         : findInText(bytes, text, start, 0, rules, true);
    if (!match && options.wrap)
        match = forward ? findInText(bytes, text, 0, end, rules)
                        : findInText(bytes, text, bytes.size(), start, rules, true);
    if (!match)
        return false;
    // A match inside a folded block unfolds it.
    ensureLineVisible(
        int(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(match->start))));
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(match->start), long(match->end));
    return true;
}

bool JavaEditor::replaceSelection(const QString& text, const QString& replacement,
                                  const SearchOptions& options) {
    const qsizetype start = SendScintilla(SCI_GETSELECTIONSTART);
    const qsizetype end = SendScintilla(SCI_GETSELECTIONEND);
    // Only a selection that is itself a match is replaced; otherwise the next match is found.
    const auto match = findInText(documentBytes(), text, start, end,
                                  SearchRules{options.matchCase, options.wholeWord});
    if (end == start || !match || match->start != start || match->end != end) {
        find(text, options, true);
        return false;
    }
    const QByteArray bytes = replacement.toUtf8();
    SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(start), static_cast<long>(end));
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.constData());
    const long after = SendScintilla(SCI_GETTARGETEND);
    SendScintilla(SCI_SETSEL, after, after);
    find(text, options, true);
    return true;
}

int JavaEditor::replaceAll(const QString& text, const QString& replacement,
                           const SearchOptions& options) {
    const QList<TextMatch> matches =
        findAllInText(documentBytes(), text, SearchRules{options.matchCase, options.wholeWord});
    if (matches.isEmpty())
        return 0;
    const QByteArray bytes = replacement.toUtf8();
    // From the last match back, so that the earlier ones keep their places; one undo step.
    beginUndoAction();
    for (auto match = matches.crbegin(); match != matches.crend(); ++match) {
        SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(match->start),
                      static_cast<long>(match->end));
        SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()),
                      bytes.constData());
    }
    endUndoAction();
    return int(matches.size());
}

void JavaEditor::goToLine(int line) {
    const int index = qBound(0, line - 1, qMax(0, QsciScintilla::lines() - 1));
    ensureLineVisible(index);
    setCursorPosition(index, 0);
    ensureCursorVisible();
}

void JavaEditor::setCompletionWords(const QStringList& words) {
    m_words = words;
    m_entryChars.clear();
    for (const QString& word : words)
        for (const QChar c : word)
            m_entryChars.insert(c);
}

void JavaEditor::loadCompletionFile(const QString& path) {
    setCompletionWords(readLineFile(path));
}

static bool isWordByte(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') ||
           (u >= 'A' && u <= 'Z') || u == '_' || u == '$';
}

bool JavaEditor::canBeInEntry(QChar c) const {
    // Blanks and the word ends close a word even where an entry holds them ("main(String[]
    // args)"); a replacement character stands for bytes the list cannot match. Java's name
    // characters always belong to the word, other marks only when the list holds them.
    if (c <= u' ' || QStringView(u"{}()[]").contains(c) || c == QChar::ReplacementCharacter)
        return false;
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || m_entryChars.contains(c);
}

void JavaEditor::showCompletion() {
    const qsizetype caret = SendScintilla(SCI_GETCURRENTPOS);
    const qsizetype lineBegin =
        lineStart(int(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret))));
    QString before;
    if (caret > lineBegin)
        before = QString::fromUtf8(reinterpret_cast<const char*>(SendScintilla(
                                       SCI_GETRANGEPOINTER, static_cast<unsigned long>(lineBegin),
                                       static_cast<long>(caret - lineBegin))),
                                   caret - lineBegin);
    // "Integer.p" is one word for a list that holds "Integer.parseInt(", and "Math." after
    // "y = " one for "Math.abs(": the list decides what a word may hold.
    qsizetype from = before.size();
    while (from > 0 && canBeInEntry(before[from - 1]))
        --from;
    const QString prefixText = before.mid(from);
    const qsizetype start = caret - prefixText.toUtf8().size();
    QStringList matches;
    for (const QString& word : m_words)
        if (word.startsWith(prefixText))
            matches << word;
    if (matches.isEmpty())
        return;
    if (matches.size() == 1) {
        // A single match is inserted at once, replacing the typed start of the word.
        SendScintilla(SCI_SETSEL, static_cast<unsigned long>(start), static_cast<long>(caret));
        SendScintilla(SCI_REPLACESEL, 0UL, matches.front().toUtf8().constData());
        return;
    }
    QByteArray list;
    for (const QString& word : matches) {
        if (!list.isEmpty())
            list += kCompletionSeparator;
        list += word.toUtf8();
    }
    SendScintilla(SCI_AUTOCSHOW, static_cast<unsigned long>(caret - start), list.constData());
    shapeCompletionList(start);
}

QListWidget* JavaEditor::completionList() const {
    if (!const_cast<JavaEditor*>(this)->isListActive())
        return nullptr;
    for (QListWidget* list : findChildren<QListWidget*>())
        if (list->isVisible())
            return list;
    return nullptr;
}

void JavaEditor::shapeCompletionList(qsizetype wordStart) {
    QListWidget* list = completionList();
    if (!list)
        return;
    // Opens with nothing chosen: Enter alone closes it, Down or typing picks an entry.
    list->setCurrentItem(nullptr);
    list->clearSelection();
    if (!list->findChild<QWidget*>(QStringLiteral("completionGrip"))) {
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        auto* grip = new CompletionGrip(list);
        list->addScrollBarWidget(grip, Qt::AlignBottom);
        grip->show();
    }
    const int height = CompletionRows * qMax(1, list->sizeHintForRow(0)) + 2 * list->frameWidth();
    // Below the word, or above it when the screen ends first, as Scintilla places it.
    const int x = int(SendScintilla(SCI_POINTXFROMPOSITION, 0UL, static_cast<long>(wordStart)));
    const int y = int(SendScintilla(SCI_POINTYFROMPOSITION, 0UL, static_cast<long>(wordStart)));
    const int lineHeight = int(SendScintilla(SCI_TEXTHEIGHT, 0UL));
    const QPoint word = viewport()->mapToGlobal(QPoint(x, y));
    QRect rect(QPoint(list->x(), word.y() + lineHeight), QSize(CompletionWidth, height));
    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        if (rect.bottom() > available.bottom() && word.y() - height >= available.top())
            rect.moveBottom(word.y() - 1);
    }
    list->setGeometry(rect);
}

QColor JavaEditor::styleColor(int style) const {
    return m_lexer->color(style);
}

QColor JavaEditor::annotationColor() const {
    return kMaroon;
}

void JavaEditor::onModified(int position, int type, int linesAdded) {
    if (m_loading || !(type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)))
        return;
    emit edited();
    const int first =
        static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    // Changed lines show on the change bar until saved.
    const int last = qMin(first + qMax(0, linesAdded), QsciScintilla::lines() - 1);
    const bool typed = m_internalEdit == 0 && (type & SC_PERFORMED_USER);
    for (int l = first; l <= last; ++l) {
        const unsigned markers = markersAtLine(l);
        if (markers & (1u << SavedMarker))
            markerDelete(l, SavedMarker);
        if (!(markers & (1u << UnsavedMarker)))
            markerAdd(l, UnsavedMarker);
        // A marker moves with its line when lines above come or go, so every line typed on
        // (auto-indent included) is trimmed once left, wherever it went meanwhile.
        if (typed && !(markers & (1u << TypedLineMarker)))
            markerAdd(l, TypedLineMarker);
    }
}

void JavaEditor::onCaretMoved(int line, int) {
    if (m_trimQueued)
        return;
    const int marked = markerFindNext(0, 1 << TypedLineMarker);
    if (marked < 0 || (marked == line && markerFindNext(line + 1, 1 << TypedLineMarker) < 0))
        return;
    m_trimQueued = true;
    // Scintilla reports the caret move while updating the view; edit once that is over.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_trimQueued = false;
            trimTypedLines(false);
        },
        Qt::QueuedConnection);
}

void JavaEditor::trimTypedLines(bool caretLineToo) {
    int caretLine = 0, caretIndex = 0;
    getCursorPosition(&caretLine, &caretIndex);
    const long caretColumn = SendScintilla(SCI_GETCOLUMN, SendScintilla(SCI_GETCURRENTPOS)) +
                             SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, 0L);
    for (int line = markerFindNext(0, 1 << TypedLineMarker); line >= 0;
         line = markerFindNext(line + 1, 1 << TypedLineMarker)) {
        if (line == caretLine && !caretLineToo)
            continue;
        markerDelete(line, TypedLineMarker);
        trimTrailingBlanks(line);
    }
    if (caretLineToo && !hasSelectedText()) {
        // The caret stays in its column, past the end of the trimmed line (virtual space).
        const long end = SendScintilla(SCI_GETLINEENDPOSITION, caretLine);
        const long endColumn = SendScintilla(SCI_GETCOLUMN, end);
        if (caretColumn > endColumn) {
            SendScintilla(SCI_SETSEL, end, end);
            SendScintilla(SCI_SETSELECTIONNCARETVIRTUALSPACE, 0L, caretColumn - endColumn);
            SendScintilla(SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0L, caretColumn - endColumn);
        }
    }
}

void JavaEditor::trimTrailingBlanks(int line) {
    if (line < 0 || line >= QsciScintilla::lines())
        return;
    const qsizetype start = lineStart(line);
    const qsizetype end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    qsizetype trimmedEnd = end;
    while (trimmedEnd > start && (charAt(trimmedEnd - 1) == ' ' || charAt(trimmedEnd - 1) == '\t'))
        --trimmedEnd;
    if (trimmedEnd == end)
        return;
    Guard guard(this);
    SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(trimmedEnd),
                  static_cast<long>(end - trimmedEnd));
}

void JavaEditor::markAnnotations() {
    // The Java lexer has no annotation style: "@Name" outside comments and strings gets maroon.
    const int first = firstVisibleLine();
    const int last =
        qMin(QsciScintilla::lines() - 1, first + int(SendScintilla(SCI_LINESONSCREEN)) + 1);
    if (last < first)
        return;
    const qsizetype from = lineStart(first);
    const qsizetype to = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(last));
    SendScintilla(SCI_COLOURISE, static_cast<unsigned long>(from), static_cast<long>(to));
    SendScintilla(SCI_SETINDICATORCURRENT, AnnotationIndicator);
    SendScintilla(SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(from),
                  static_cast<long>(to - from));
    for (const auto& [start, end] : annotationRanges(from, to))
        SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start),
                      static_cast<long>(end - start));
}

QList<QPair<qsizetype, qsizetype>> JavaEditor::annotationRanges(qsizetype from,
                                                                qsizetype to) const {
    // "@Name" outside comments and strings.
    QList<QPair<qsizetype, qsizetype>> ranges;
    auto* self = const_cast<JavaEditor*>(this);
    for (qsizetype pos = from; pos < to; ++pos) {
        if (charAt(pos) != '@')
            continue;
        const int style =
            static_cast<int>(self->SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(pos))) &
            0x3F;
        if (style != QsciLexerCPP::Default && style != QsciLexerCPP::Operator &&
            style != QsciLexerCPP::Identifier)
            continue;
        qsizetype end = pos + 1;
        while (end < to && (isWordByte(charAt(end)) || charAt(end) == '.'))
            ++end;
        if (end > pos + 1)
            ranges.append({pos, end});
        pos = end - 1;
    }
    return ranges;
}

bool JavaEditor::smartTab() {
    // Smart tabs: Tab goes to the start of the next word of the nearest non-empty line above.
    int line = 0, index = 0;
    getCursorPosition(&line, &index);
    const int column = index;
    for (int above = line - 1; above >= 0; --above) {
        const QString text = this->line(above);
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

void JavaEditor::toggleBookmark(int line, int number) {
    if (number < 0) {
        const unsigned mask = markersAtLine(line) & ((1u << BookmarkMarkers) - 1);
        if (mask) {
            for (int i = 0; i < BookmarkMarkers; ++i)
                if (mask & (1u << i))
                    markerDelete(line, i);
            return;
        }
        for (int i = 0; i < BookmarkMarkers; ++i)
            if (markerFindNext(0, 1 << i) < 0) {
                markerAdd(line, i);
                return;
            }
        return;
    }
    const bool here = markersAtLine(line) & (1u << number);
    markerDeleteAll(number);
    if (!here)
        markerAdd(line, number);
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
        showCompletion();
        return;
    }
    // Bookmarks as in classic editors: Ctrl+Shift+digit sets, Ctrl+digit jumps.
    const int digit = digitRowKey(*event);
    if (digit >= 0 && !isListActive()) {
        if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
            int line = 0, index = 0;
            getCursorPosition(&line, &index);
            toggleBookmark(line, digit);
            return;
        }
        if (mods == Qt::ControlModifier) {
            const int line = markerFindNext(0, 1 << digit);
            if (line >= 0)
                setCursorPosition(line, 0);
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
