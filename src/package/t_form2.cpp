/*
 * Jar+ dialog working on the App state, in which the list widget itself holds the items. The add
 * buttons append names to it, Удалить deletes the selected widget item, and Сохранить writes the
 * widget's rows to file_dir.ini. The file name is relative, so reading and writing both use the
 * process's current working folder. A show that the program asks for reads the file back into the
 * widget when the file exists; otherwise the rows stay. Every button goes through run, which hands
 * the handler to runCommand together with this window.
 */
#include "package/t_form2.h"

#include "app/line_file.h"
#include "app/run_command.h"
#include "app/short_entries.h"
#include "build/source_naming.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
// A bare name, resolved against the current working folder at each use.
const QString listFile = QStringLiteral("file_dir.ini");
}

TForm2::TForm2(App& app, QWidget* parent) : QDialog(parent), m_app(app) {
    setWindowTitle(QStringLiteral("Jar+"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    ListBox1 = new QListWidget(this);
    drawEntriesShort(ListBox1);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    BitBtn1 = new QPushButton(QStringLiteral("+ Файл"), this);
    BitBtn2 = new QPushButton(QStringLiteral("+ Папка"), this);
    Button1 = new QPushButton(QStringLiteral("Удалить"), this);
    Button2 = new QPushButton(QStringLiteral("Сохранить"), this);
    BitBtn3 = new QPushButton(QStringLiteral("Закрыть"), this);
    for (QPushButton* button : {BitBtn1, BitBtn2, Button1, Button2, BitBtn3})
        button->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();
    buttons->addWidget(BitBtn3);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(ListBox1, 1);
    layout->addLayout(buttons);
    resize(420, 300);

    OpenDialog1.kind = FileDialog::Open;
    OpenDialog1.filter = QStringLiteral("Файлы (*.*)");
    SelectDirectoryDialog1.kind = FileDialog::Folder;

    connect(BitBtn1, &QPushButton::clicked, this, [this] { run(&TForm2::BitBtn1Click); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { run(&TForm2::BitBtn2Click); });
    connect(Button1, &QPushButton::clicked, this, [this] { run(&TForm2::Button1Click); });
    connect(Button2, &QPushButton::clicked, this, [this] { run(&TForm2::Button2Click); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { run(&TForm2::BitBtn3Click); });
}

// Wraps the member handler in a closure for runCommand, which also gets the app and this window.
void TForm2::run(void (TForm2::*handler)()) {
    runCommand(m_app, this, [this, handler] { (this->*handler)(); });
}

// Reads the rows in display order, which is the order in which they are written to the file.
QStringList TForm2::items() const {
    QStringList list;
    for (int i = 0; i < ListBox1->count(); ++i)
        list << ListBox1->item(i)->text();
    return list;
}

void TForm2::setItems(const QStringList& items) {
    ListBox1->clear();
    ListBox1->addItems(items);
}

// The chooser starts in the folder of the current file each time, with the last picked name
// cleared.
void TForm2::BitBtn1Click() {
    OpenDialog1.initialDir = sourceFolderOf(m_app.st.CurrentFile);
    OpenDialog1.fileName.clear();
    // Only the file name is added, so a pick of /home/u/prj/a.txt lists a.txt. No duplicate check
    // is made.
    if (const auto chosen = m_app.dialogs->chooseOne(this, OpenDialog1))
        ListBox1->addItem(QFileInfo(*chosen).fileName());
}

void TForm2::BitBtn2Click() {
    SelectDirectoryDialog1.initialDir = sourceFolderOf(m_app.st.CurrentFile);
    SelectDirectoryDialog1.fileName.clear();
    // cleanPath removes a trailing slash, so the last folder name is kept rather than an empty
    // one.
    if (const auto chosen = m_app.dialogs->chooseOne(this, SelectDirectoryDialog1))
        ListBox1->addItem(QFileInfo(QDir::cleanPath(*chosen)).fileName());
}

void TForm2::Button1Click() {
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    // Deleting a QListWidgetItem removes it from its widget, so no further bookkeeping is needed.
    if (!selected.isEmpty())
        delete selected.front();
}

void TForm2::Button2Click() {
    // Writes the rows as the widget shows them now, with nothing kept apart from the widget.
    writeLineFile(listFile, items());
}

void TForm2::BitBtn3Click() {
    close();
}

void TForm2::FormActivate() {
    // With no file_dir.ini, the current rows are left untouched.
    if (QFileInfo(listFile).isFile())
        setItems(readLineFile(listFile));
}

void TForm2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show that the program asks for reloads; a spontaneous show from the window system
    // does not.
    if (!event->spontaneous())
        run(&TForm2::FormActivate);
}
