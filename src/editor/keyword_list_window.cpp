/*
 * Shows the keyword list file in a fixed-size dialog, with the list on the left and a search field
 * and buttons on the right. The list is read from the file again each time the window becomes
 * active from another window. Every button and the live search go through run, which turns a
 * CommandError into an error box. Lines that are not valid UTF-8 keep their raw bytes, so saving
 * writes them back unchanged, and "Выход" gives the file, not the list on screen, to the
 * completion popup.
 */
#include "editor/keyword_list_window.h"

#include "core/command_error.h"
#include "core/line_file.h"
#include "editor/completion_popup.h"
#include "editor/java_editor.h"
#include "editor/word_lists.h"
#include "widgets/short_entries.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <utility>
namespace {
// The line as the file held it, for an entry whose bytes its text does not give back.
constexpr int kFileBytesRole = Qt::UserRole + 1;
} // namespace

KeywordListWindow::KeywordListWindow(const IdePaths& paths, Dialogs& dialogs, JavaEditor& editor,
                                     QWidget* parent)
    : QDialog(parent), m_paths(paths), m_dialogs(dialogs), m_editor(editor) {
    setObjectName(QStringLiteral("keywordListWindow"));
    setWindowTitle(QStringLiteral("Список ключевых слов"));
    // Fixed border with the system menu only: a close button, no resizing, no maximizing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(681, 564);
    setFont(QFont(QStringLiteral("Tahoma")));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    layout->addWidget(splitter);

    auto* listPanel = new QWidget(splitter);
    auto* left = new QVBoxLayout(listPanel);
    left->setContentsMargins(0, 0, 0, 0);
    m_wordList = new QListWidget(listPanel);
    drawEntriesShort(m_wordList);
    m_wordList->setObjectName(QStringLiteral("wordList"));
    m_wordList->setSelectionMode(QAbstractItemView::SingleSelection);
    left->addWidget(m_wordList);

    auto* buttonPanel = new QWidget(splitter);
    auto* right = new QVBoxLayout(buttonPanel);
    m_searchField = new QLineEdit(buttonPanel);
    m_searchField->setObjectName(QStringLiteral("searchField"));
    right->addWidget(m_searchField);
    const struct {
        const char* name;
        const char* caption;
        void (KeywordListWindow::*handler)();
    } buttons[] = {
        {"addButton", "Добавить", &KeywordListWindow::addWord},
        {"findButton", "Поиск", &KeywordListWindow::findWord},
        {"removeButton", "Удалить", &KeywordListWindow::removeSelected},
        {"sortButton", "Сортировка", &KeywordListWindow::sortWords},
        {"saveButton", "Сохранить", &KeywordListWindow::saveWords},
        {"exitButton", "Выход", &KeywordListWindow::useAndClose},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), buttonPanel);
        button->setObjectName(QLatin1String(b.name));
        // With auto-default off, pressing Enter in the search field presses none of these buttons.
        button->setAutoDefault(false);
        right->addWidget(button);
        // Each click goes through run, so a CommandError thrown by any handler becomes an error
        // box and does not escape the slot.
        connect(button, &QPushButton::clicked, this, [this, h = b.handler] { run(h); });
    }
    right->addStretch();
    // The search runs on every keystroke: the matching word is selected while the pupil types, and
    // the selection clears when nothing matches.
    connect(m_searchField, &QLineEdit::textChanged, this,
            [this] { run(&KeywordListWindow::findWord); });

    splitter->addWidget(listPanel);
    splitter->addWidget(buttonPanel);
    // The button panel gets the width left after the list and the handle, for example 681 − 467 −
    // 6 = 208 when the style's handle is 6 wide.
    splitter->setSizes({467, 681 - 467 - splitter->handleWidth()});
}

void KeywordListWindow::run(void (KeywordListWindow::*handler)()) {
    try {
        (this->*handler)();
    } catch (const CommandError& error) {
        // Reload errors are reported once per opening. After any report in this opening, not only
        // a reload's, a failing reload stays silent until the next showEvent clears the flag.
        if (m_errorReported && handler == &KeywordListWindow::reload)
            return;
        m_errorReported = true;
        report(error.text());
    }
}

void KeywordListWindow::report(const QString& text) {
    // Set for the duration of the modal box, so that changeEvent can tell that this box took the
    // activation.
    m_reporting = true;
    m_dialogs.error(this, text);
    m_reporting = false;
}

void KeywordListWindow::showEvent(QShowEvent* event) {
    m_errorReported = false;
    QDialog::showEvent(event);
}

void KeywordListWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (!isActiveWindow()) {
        // Records whether the window lost the activation to its own error box, so that the return
        // to the window can be matched to it.
        m_lostToReport = m_reporting;
        return;
    }
    // std::exchange clears the flag, so only the one activation that returns from the error box
    // skips the reload.
    if (std::exchange(m_lostToReport, false))
        return;
    // Also runs when the window is first shown and activated; the constructor itself loads
    // nothing.
    run(&KeywordListWindow::reload);
}

void KeywordListWindow::reload() {
    // The whole list is replaced, so edits not saved yet are lost when the window is reactivated
    // from another window.
    const QList<QByteArray> lines = splitLineBytes(readFileBytes(keywordWindowListPath(m_paths)));
    m_wordList->clear();
    for (const QByteArray& bytes : lines) {
        auto* item = new QListWidgetItem(QString::fromUtf8(bytes));
        // A line that is no UTF-8 (an old cp1251 list) keeps its bytes for saving, which its
        // shown text, with replacement characters, would lose.
        if (item->text().toUtf8() != bytes)
            item->setData(kFileBytesRole, bytes);
        m_wordList->addItem(item);
    }
}

void KeywordListWindow::addWord() {
    // The field's text is added as it stands, whether it is empty or already listed.
    m_wordList->addItem(m_searchField->text());
}

void KeywordListWindow::findWord() {
    const QString text = m_searchField->text();
    for (int row = 0; row < m_wordList->count(); ++row) {
        // Only a whole-text match counts, ignoring case: "Public" selects "public", but "pub"
        // selects nothing.
        if (m_wordList->item(row)->text().compare(text, Qt::CaseInsensitive) == 0) {
            m_wordList->setCurrentRow(row);
            return;
        }
    }
    m_wordList->clearSelection();
    // With no match, there is no current row either, so a following "Удалить" finds nothing to
    // remove.
    m_wordList->setCurrentRow(-1);
}

int KeywordListWindow::selectedRow() const {
    const QList<QListWidgetItem*> selected = m_wordList->selectedItems();
    // Single selection means at most one item is selected; -1 means none is.
    return selected.isEmpty() ? -1 : m_wordList->row(selected.front());
}

void KeywordListWindow::removeSelected() {
    const int row = selectedRow();
    // takeItem gives up ownership of the item, so it has to be deleted here.
    if (row >= 0)
        delete m_wordList->takeItem(row);
}

void KeywordListWindow::sortWords() {
    // Stays on: later additions and loads keep their place in the order.
    m_wordList->setSortingEnabled(true);
    m_wordList->sortItems(Qt::AscendingOrder);
}

void KeywordListWindow::saveWords() {
    QList<QByteArray> lines;
    for (int row = 0; row < m_wordList->count(); ++row) {
        const QListWidgetItem* item = m_wordList->item(row);
        const QByteArray bytes = item->data(kFileBytesRole).toByteArray();
        // The stored bytes are null for every line that round-trips through UTF-8, and those lines
        // are written from their text.
        lines << (bytes.isNull() ? item->text().toUtf8() : bytes);
    }
    writeSettingsFile(m_paths, names::defaultWordList, joinLineBytes(lines));
}

void KeywordListWindow::useAndClose() {
    // Loads from the file, so words added or removed but not saved do not reach the popup.
    m_editor.completion().loadFile(keywordWindowListPath(m_paths));
    close();
}
