#include "editor/completion_popup.h"

#include "core/line_file.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSizeGrip>
#include <Qsci/qsciscintilla.h>

namespace {
const char kSeparator = '\x1e';
const char kTypeSeparator = '\x1d';
// Characters that end a word besides blanks; no entry of a list is matched across them.
const char kWordEnds[] = "{}()[]";

bool isNameCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The popup's corner: dragging it resizes the popup, a window of its own that no window manager
// frames.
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

CompletionPopup::CompletionPopup(QsciScintilla& editor) : QObject(&editor), m_editor(editor) {
    m_editor.setAutoCompletionSource(QsciScintilla::AcsNone);
    m_editor.setAutoCompletionThreshold(-1);
    // Case-sensitive, list order kept, separators no entry contains.
    m_editor.SendScintilla(QsciScintillaBase::SCI_AUTOCSETIGNORECASE, 0L);
    m_editor.SendScintilla(QsciScintillaBase::SCI_AUTOCSETORDER,
                           QsciScintillaBase::SC_ORDER_CUSTOM);
    m_editor.SendScintilla(QsciScintillaBase::SCI_AUTOCSETMAXHEIGHT, Rows);
    m_editor.SendScintilla(QsciScintillaBase::SCI_AUTOCSETMAXWIDTH, 32);
    m_editor.SendScintilla(QsciScintillaBase::SCI_AUTOCSETSEPARATOR, static_cast<long>(kSeparator));
    m_editor.SendScintilla(QsciScintillaBase::SCI_AUTOCSETTYPESEPARATOR,
                           static_cast<long>(kTypeSeparator));
    m_editor.SendScintilla(QsciScintillaBase::SCI_AUTOCSTOPS, 0UL, kWordEnds);
    m_editor.SendScintilla(QsciScintillaBase::SCI_AUTOCSETAUTOHIDE, 1L);
}

void CompletionPopup::setWords(const QStringList& words) {
    m_words = words;
    m_entryChars.clear();
    for (const QString& word : words)
        for (const QChar c : word)
            m_entryChars.insert(c);
}

void CompletionPopup::loadFile(const QString& path) {
    setWords(readLineFile(path));
}

bool CompletionPopup::canBeInEntry(QChar c) const {
    // Blanks and the word ends close a word even where an entry holds them ("main(String[]
    // args)"); a replacement character stands for bytes the list cannot match. Java's name
    // characters always belong to the word, other marks only when the list holds them.
    if (c <= u' ' || QStringView(u"{}()[]").contains(c) || c == QChar::ReplacementCharacter)
        return false;
    return isNameCharacter(c) || m_entryChars.contains(c);
}

void CompletionPopup::show() {
    const long caret = m_editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long lineBegin = m_editor.SendScintilla(
        QsciScintillaBase::SCI_POSITIONFROMLINE,
        m_editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, caret));
    QString before;
    if (caret > lineBegin)
        before = QString::fromUtf8(reinterpret_cast<const char*>(m_editor.SendScintilla(
                                       QsciScintillaBase::SCI_GETRANGEPOINTER,
                                       static_cast<unsigned long>(lineBegin), caret - lineBegin)),
                                   caret - lineBegin);
    // The longest word first: "Integer.p" for "Integer.parseInt(", "Math." after "y = " for
    // "Math.abs(". When no entry starts with it, the part after each mark in it: "s.nextL"
    // completes "nextLine()", "s." offers the whole list.
    qsizetype from = before.size();
    while (from > 0 && canBeInEntry(before[from - 1]))
        --from;
    QStringList matches;
    for (;;) {
        const QStringView prefix = QStringView(before).mid(from);
        for (const QString& word : std::as_const(m_words))
            if (word.startsWith(prefix))
                matches << word;
        if (!matches.isEmpty())
            break;
        // On to the part after the next mark, if there is one.
        while (from < before.size() && isNameCharacter(before[from]))
            ++from;
        if (from == before.size())
            return;
        ++from;
    }
    const QString prefix = before.mid(from);
    const long start = caret - long(prefix.toUtf8().size());
    if (matches.size() == 1) {
        // A single match is inserted at once, replacing the typed start of the word.
        m_editor.SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(start),
                               caret);
        m_editor.SendScintilla(QsciScintillaBase::SCI_REPLACESEL, 0UL,
                               matches.front().toUtf8().constData());
        return;
    }
    QByteArray list;
    for (const QString& word : std::as_const(matches)) {
        if (!list.isEmpty())
            list += kSeparator;
        list += word.toUtf8();
    }
    m_editor.SendScintilla(QsciScintillaBase::SCI_AUTOCSHOW,
                           static_cast<unsigned long>(caret - start), list.constData());
    shape(start);
}

QListWidget* CompletionPopup::list() const {
    if (!m_editor.isListActive())
        return nullptr;
    for (QListWidget* list : m_editor.findChildren<QListWidget*>())
        if (list->isVisible())
            return list;
    return nullptr;
}

void CompletionPopup::shape(qsizetype wordStart) {
    QListWidget* list = this->list();
    if (!list)
        return;
    // Opens with nothing chosen: Enter alone closes it, Down or typing picks an entry.
    list->setCurrentItem(nullptr);
    list->clearSelection();
    if (!list->findChild<QWidget*>(QStringLiteral("completionGrip"))) {
        // No horizontal scroll bar: it would hide the last row and push the grip out of the
        // corner. An entry wider than the popup shows its start; the grip widens the popup.
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        auto* grip = new CompletionGrip(list);
        list->addScrollBarWidget(grip, Qt::AlignBottom);
        grip->show();
    }
    const int height = Rows * qMax(1, list->sizeHintForRow(0)) + 2 * list->frameWidth();
    // Below the word, or above it when the screen ends first, as Scintilla places it.
    const int x = int(m_editor.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL,
                                             static_cast<long>(wordStart)));
    const int y = int(m_editor.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL,
                                             static_cast<long>(wordStart)));
    const int lineHeight = int(m_editor.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL));
    const QPoint word = m_editor.viewport()->mapToGlobal(QPoint(x, y));
    QRect rect(QPoint(list->x(), word.y() + lineHeight), QSize(Width, height));
    if (const QScreen* screen = m_editor.screen()) {
        const QRect available = screen->availableGeometry();
        if (rect.bottom() > available.bottom() && word.y() - height >= available.top())
            rect.moveBottom(word.y() - 1);
    }
    list->setGeometry(rect);
}
