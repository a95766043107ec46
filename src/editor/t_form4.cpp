/*
 * Builds the keyword-list dialog in code and sends every button click and every search-field edit
 * through run(), which turns a CommandError into a message box. Each time the window becomes
 * active, FormActivate clears the list and reloads it from the file at keywordWindowListPath, so
 * entries added or removed but not saved are replaced by the file's contents. The save button
 * writes the shown entries to that same file. The exit button gives the file, not the shown list,
 * to the editor's completion and then closes the dialog. The search field selects the first entry
 * that equals its text, ignoring case.
 */
#include "editor/t_form4.h"

#include "app/command_error.h"
#include "app/line_file.h"
#include "app/short_entries.h"
#include "app/t_form1.h"
#include "editor/java_editor.h"
#include "editor/word_lists.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TForm4::TForm4(App& app, QWidget* parent) : QDialog(parent), m_app(app) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Список ключевых слов"));
    // Fixed border with the system menu only: a close button, no resizing, no maximizing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(681, 564);
    setFont(QFont(QStringLiteral("Tahoma")));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    layout->addWidget(Splitter1);

    Panel1 = new QWidget(Splitter1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* left = new QVBoxLayout(Panel1);
    left->setContentsMargins(0, 0, 0, 0);
    ListBox1 = new QListWidget(Panel1);
    drawEntriesShort(ListBox1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    left->addWidget(ListBox1);

    Panel2 = new QWidget(Splitter1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* right = new QVBoxLayout(Panel2);
    Edit1 = new QLineEdit(Panel2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    right->addWidget(Edit1);
    // The six buttons in top-to-bottom order. Each row gives the member to fill, the object name,
    // the caption and the handler that run() will call.
    const struct {
        QPushButton** button;
        const char* name;
        const char* caption;
        void (TForm4::*handler)();
    } buttons[] = {
        {&Button3, "Button3", "Добавить", &TForm4::Button3Click},
        {&Button6, "Button6", "Поиск", &TForm4::Button6Click},
        {&Button4, "Button4", "Удалить", &TForm4::Button4Click},
        {&Button1, "Button1", "Сортировка", &TForm4::Button1Click},
        {&Button2, "Button2", "Сохранить", &TForm4::Button2Click},
        {&Button5, "Button5", "Выход", &TForm4::Button5Click},
    };
    // With autoDefault off, pressing Enter in the search field does not click the first button.
    for (const auto& b : buttons) {
        *b.button = new QPushButton(QString::fromUtf8(b.caption), Panel2);
        (*b.button)->setObjectName(QString::fromLatin1(b.name));
        (*b.button)->setAutoDefault(false);
        right->addWidget(*b.button);
        // The handler pointer is captured by value because the buttons table is gone once the
        // constructor returns.
        connect(*b.button, &QPushButton::clicked, this, [this, h = b.handler] { run(h); });
    }
    right->addStretch();
    connect(Edit1, &QLineEdit::textChanged, this, [this] { run(&TForm4::Edit1Change); });

    Splitter1->addWidget(Panel1);
    Splitter1->addWidget(Panel2);
    // The list gets 467 pixels and the button panel gets the rest minus the handle. For example,
    // with a 5-pixel handle the panel gets 681 - 467 - 5 = 209 pixels.
    Splitter1->setSizes({467, 681 - 467 - Splitter1->handleWidth()});
}

// Only FormActivate errors are dropped once an error has been reported since the last show.
// Closing the box activates the window again, which would reload and fail again. Button errors are
// reported every time.
void TForm4::run(void (TForm4::*handler)()) {
    try {
        (this->*handler)();
    } catch (const CommandError& error) {
        if (m_errorReported && handler == &TForm4::FormActivate)
            return;
        m_errorReported = true;
        m_app.dialogs->message(this, error.text());
    }
}

// Each new opening allows one activation error report again.
void TForm4::showEvent(QShowEvent* event) {
    m_errorReported = false;
    QDialog::showEvent(event);
}

void TForm4::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Reacting to activation rather than to showing means that coming back from another window
    // also rereads the file.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        run(&TForm4::FormActivate);
}

void TForm4::FormActivate() {
    const QStringList words = readLineFile(keywordWindowListPath(m_app.st));
    ListBox1->clear();
    ListBox1->addItems(words);
}

void TForm4::Button3Click() {
    ListBox1->addItem(Edit1->text());
}

void TForm4::Button6Click() {
    const QString text = Edit1->text();
    for (int row = 0; row < ListBox1->count(); ++row) {
        // Matches the whole entry, ignoring case, and does not match a prefix. For example, typing
        // "Str" selects nothing until the text equals an entry such as "string".
        if (ListBox1->item(row)->text().compare(text, Qt::CaseInsensitive) == 0) {
            ListBox1->setCurrentRow(row);
            return;
        }
    }
    // When nothing matches, both the selection and the current row are cleared, so a following
    // delete removes nothing.
    ListBox1->clearSelection();
    ListBox1->setCurrentRow(-1);
}

void TForm4::Edit1Change() {
    Button6Click();
}

int TForm4::selectedRow() const {
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    // SingleSelection allows at most one selected item; the result is -1 when none is selected.
    return selected.isEmpty() ? -1 : ListBox1->row(selected.front());
}

void TForm4::Button4Click() {
    const int row = selectedRow();
    // takeItem hands ownership of the item back to the caller, so it is deleted here.
    if (row >= 0)
        delete ListBox1->takeItem(row);
}

void TForm4::Button1Click() {
    // Stays on: later additions and loads keep their place in the order.
    ListBox1->setSortingEnabled(true);
    ListBox1->sortItems(Qt::AscendingOrder);
}

void TForm4::Button2Click() {
    QStringList words;
    for (int row = 0; row < ListBox1->count(); ++row)
        words << ListBox1->item(row)->text();
    // Writes the entries in the order shown, which is sorted only if sorting has been turned on.
    writeLineFile(keywordWindowListPath(m_app.st), words);
}

void TForm4::Button5Click() {
    // Loads from the file, so entries that have not been saved do not reach completion.
    m_app.Form1->SynEdit1->loadCompletionFile(keywordWindowListPath(m_app.st));
    close();
}
