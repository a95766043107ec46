/*
 * Builds a bar of three rows (find, replace, go to line) that open() shows or hides as each
 * command needs. Its buttons, Enter keys and an event filter lead to the editor's FindReplace and
 * to EditorLines. The find text, the replacement and the three check boxes are read afresh on
 * every action. Only the status label carries anything from one action to the next, set through
 * report(). A close button, Escape or a completed jump hides the bar and hands focus back to the
 * editor.
 */
#include "editor/find_bar.h"

#include "editor/editor_lines.h"
#include "editor/java_editor.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Enter in a field acts on that field, not on the first button.
    b->setAutoDefault(false);
    return b;
}

// Each row has its own widget and layout, so open() can show or hide a whole row at once; small
// margins keep the bar slim.
QHBoxLayout* rowLayout(QWidget* row) {
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->setSpacing(4);
    return layout;
}
} // namespace

FindBar::FindBar(JavaEditor& editor, QWidget* parent) : QWidget(parent), m_editor(editor) {
    setObjectName(QStringLiteral("findBar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_findRow = new QWidget(this);
    QHBoxLayout* find = rowLayout(m_findRow);
    find->addWidget(new QLabel(QStringLiteral("Найти:"), m_findRow));
    m_findField = new QLineEdit(m_findRow);
    m_findField->setObjectName(QStringLiteral("findField"));
    m_findField->setMinimumWidth(220);
    find->addWidget(m_findField);
    QPushButton* next = button(QStringLiteral("Далее"), "findNextButton", m_findRow);
    QPushButton* previous = button(QStringLiteral("Назад"), "findPreviousButton", m_findRow);
    find->addWidget(next);
    find->addWidget(previous);
    m_matchCase = new QCheckBox(QStringLiteral("Учитывать регистр"), m_findRow);
    m_matchCase->setObjectName(QStringLiteral("matchCaseBox"));
    m_wholeWord = new QCheckBox(QStringLiteral("Слово целиком"), m_findRow);
    m_wholeWord->setObjectName(QStringLiteral("wholeWordBox"));
    m_wrap = new QCheckBox(QStringLiteral("По кругу"), m_findRow);
    m_wrap->setObjectName(QStringLiteral("wrapBox"));
    // Wrap starts on, so a search that reaches the end goes on from the start by default.
    m_wrap->setChecked(true);
    find->addWidget(m_matchCase);
    find->addWidget(m_wholeWord);
    find->addWidget(m_wrap);
    m_status = new QLabel(m_findRow);
    m_status->setObjectName(QStringLiteral("findStatus"));
    // The stretch factor gives the status label the row's spare width.
    find->addWidget(m_status, 1);
    auto* close = new QToolButton(m_findRow);
    close->setObjectName(QStringLiteral("closeFindBarButton"));
    close->setText(QStringLiteral("✕"));
    close->setToolTip(QStringLiteral("Закрыть"));
    close->setAutoRaise(true);
    find->addWidget(close);
    layout->addWidget(m_findRow);

    m_replaceRow = new QWidget(this);
    QHBoxLayout* replace = rowLayout(m_replaceRow);
    replace->addWidget(new QLabel(QStringLiteral("Заменить на:"), m_replaceRow));
    m_replaceField = new QLineEdit(m_replaceRow);
    m_replaceField->setObjectName(QStringLiteral("replaceField"));
    m_replaceField->setMinimumWidth(220);
    replace->addWidget(m_replaceField);
    QPushButton* replaceOne = button(QStringLiteral("Заменить"), "replaceButton", m_replaceRow);
    QPushButton* replaceAll =
        button(QStringLiteral("Заменить все"), "replaceAllButton", m_replaceRow);
    replace->addWidget(replaceOne);
    replace->addWidget(replaceAll);
    replace->addStretch(1);
    layout->addWidget(m_replaceRow);

    m_lineRow = new QWidget(this);
    QHBoxLayout* line = rowLayout(m_lineRow);
    line->addWidget(new QLabel(QStringLiteral("Перейти к строке:"), m_lineRow));
    m_lineField = new QLineEdit(m_lineRow);
    m_lineField->setObjectName(QStringLiteral("lineField"));
    // The validator accepts only whole numbers from 1 to 99999999, and returnPressed fires only
    // for acceptable text; the Go button can still send empty text, which goToLine's toInt check
    // drops.
    m_lineField->setValidator(new QIntValidator(1, 99999999, m_lineField));
    m_lineField->setMaximumWidth(120);
    line->addWidget(m_lineField);
    QPushButton* go = button(QStringLiteral("Перейти"), "goToLineButton", m_lineRow);
    line->addWidget(go);
    line->addStretch(1);
    auto* closeLine = new QToolButton(m_lineRow);
    closeLine->setText(QStringLiteral("✕"));
    closeLine->setToolTip(QStringLiteral("Закрыть"));
    closeLine->setAutoRaise(true);
    line->addWidget(closeLine);
    layout->addWidget(m_lineRow);

    connect(next, &QPushButton::clicked, this, &FindBar::findNext);
    connect(previous, &QPushButton::clicked, this, &FindBar::findPrevious);
    connect(replaceOne, &QPushButton::clicked, this, &FindBar::replaceOne);
    connect(replaceAll, &QPushButton::clicked, this, &FindBar::replaceAll);
    connect(go, &QPushButton::clicked, this, &FindBar::goToLine);
    // Enter in each field runs that field's own action: the next match, one replacement, or the
    // jump.
    connect(m_findField, &QLineEdit::returnPressed, this, &FindBar::findNext);
    connect(m_replaceField, &QLineEdit::returnPressed, this, &FindBar::replaceOne);
    connect(m_lineField, &QLineEdit::returnPressed, this, &FindBar::goToLine);
    for (QToolButton* b : {close, closeLine})
        connect(b, &QToolButton::clicked, this, [this] {
            hide();
            m_editor.setFocus();
        });
    // The filter is installed on the fields only, so Escape and Shift+Enter are caught while the
    // user types in them.
    for (QLineEdit* field : {m_findField, m_replaceField, m_lineField})
        field->installEventFilter(this);
    hide();
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Escape in any of the three fields closes the bar; returning true keeps the field from
        // seeing the key.
        if (key->key() == Qt::Key_Escape) {
            hide();
            m_editor.setFocus();
            return true;
        }
        // Shift+Enter in the find field looks back.
        if (watched == m_findField &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & Qt::ShiftModifier)) {
            // Eating the key keeps the field from emitting returnPressed, so findNext does not run
            // as well.
            findPrevious();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The find row shows unless the line row does: (false, false) gives find alone, (true, false) find
// and replace, (false, true) the line row alone. The status is cleared so an old message does not
// linger, and selectAll lets new typing replace the field's text.
void FindBar::open(bool replaceRow, bool lineRow) {
    m_findRow->setVisible(!lineRow);
    m_replaceRow->setVisible(replaceRow);
    m_lineRow->setVisible(lineRow);
    m_status->clear();
    show();
    QLineEdit* field = lineRow ? m_lineField : m_findField;
    field->setFocus();
    field->selectAll();
}

void FindBar::takeSelection() {
    const QString selected = m_editor.selectedText();
    // A single-line field cannot hold a multi-line selection, so such a selection, or none, leaves
    // the old find text.
    if (!selected.isEmpty() && !selected.contains(u'\n'))
        m_findField->setText(selected);
}

void FindBar::showFind() {
    takeSelection();
    open(false, false);
}

void FindBar::showReplace() {
    takeSelection();
    open(true, false);
}

void FindBar::showGoToLine() {
    // The field starts at the caret's 1-based line, selected by open() for retyping.
    m_lineField->setText(QString::number(EditorLines(m_editor).caretLine()));
    open(false, true);
}

SearchOptions FindBar::options() const {
    SearchOptions options;
    options.matchCase = m_matchCase->isChecked();
    options.wholeWord = m_wholeWord->isChecked();
    options.wrap = m_wrap->isChecked();
    return options;
}

QString FindBar::status() const {
    return m_status->text();
}

void FindBar::report(const QString& text) {
    m_status->setText(text);
}

void FindBar::findNext() {
    findOnce(true);
}

void FindBar::findPrevious() {
    findOnce(false);
}

void FindBar::findOnce(bool forward) {
    // With nothing to search for, the bar opens on the find field instead of searching.
    if (m_findField->text().isEmpty()) {
        showFind();
        return;
    }
    report(m_editor.findReplace().find(m_findField->text(), options(), forward)
               ? QString()
               : QStringLiteral("Не найдено"));
}

void FindBar::replaceOne() {
    if (m_findField->text().isEmpty())
        return;
    m_editor.findReplace().replaceSelection(m_findField->text(), m_replaceField->text(), options());
    // The result is judged by whether a selection remains: after a replacement the caret is
    // collapsed, and the following find selects the next match only if there is one.
    report(m_editor.hasSelectedText() ? QString() : QStringLiteral("Не найдено"));
}

void FindBar::replaceAll() {
    const int count =
        m_editor.findReplace().replaceAll(m_findField->text(), m_replaceField->text(), options());
    // For example, three matches report "Заменено: 3".
    report(count == 0 ? QStringLiteral("Не найдено") : QStringLiteral("Заменено: %1").arg(count));
}

void FindBar::goToLine() {
    bool ok = false;
    const int line = m_lineField->text().toInt(&ok);
    // Empty or invalid text leaves the bar open; only a jump closes it.
    if (!ok)
        return;
    EditorLines(m_editor).goToLine(line);
    hide();
    m_editor.setFocus();
}
