/*
 * Dialog that edits a JarPlusList held by reference. The add and remove buttons change
 * m_list.items and then redraw the list widget from it. Save writes the items into the current
 * source's folder, and each show the program requests reloads them from there. Every button
 * handler goes through run, so a CommandError from a chooser, a load or a save becomes an error
 * box instead of escaping the slot. The widget keeps no state of its own: showItems rebuilds it
 * after each change, so widget rows always match indexes in m_list.items.
 */
#include "package/jar_plus_window.h"

#include "core/command_error.h"
#include "core/workbench.h"
#include "package/jar_plus_list.h"
#include "widgets/short_entries.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// The workbench, dialogs and list are held by reference, so they must outlive the window. Nothing
// is loaded here; the first show loads the list.
JarPlusWindow::JarPlusWindow(Workbench& workbench, Dialogs& dialogs, JarPlusList& list,
                             QWidget* parent)
    : QDialog(parent), m_workbench(workbench), m_dialogs(dialogs), m_list(list) {
    setObjectName(QStringLiteral("jarPlusWindow"));
    setWindowTitle(QStringLiteral("Jar+"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    m_itemList = new QListWidget(this);
    m_itemList->setObjectName(QStringLiteral("itemList"));
    drawEntriesShort(m_itemList);
    m_itemList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Buttons are not auto-default, so pressing Enter in the dialog does not press whichever
    // button last had focus.
    const auto button = [this](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    m_addFileButton = button(QStringLiteral("+ Файл"), "addFileButton");
    m_addFolderButton = button(QStringLiteral("+ Папка"), "addFolderButton");
    m_removeButton = button(QStringLiteral("Удалить"), "removeButton");
    m_saveButton = button(QStringLiteral("Сохранить"), "saveButton");
    m_closeButton = button(QStringLiteral("Закрыть"), "closeButton");

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_addFileButton);
    buttons->addWidget(m_addFolderButton);
    buttons->addWidget(m_removeButton);
    buttons->addWidget(m_saveButton);
    buttons->addStretch();
    buttons->addWidget(m_closeButton);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_itemList, 1);
    layout->addLayout(buttons);
    resize(420, 300);

    // Both chooser setups are members and are reused; each add resets their start folder and file
    // name before opening them.
    m_fileDialog.kind = FileDialog::Open;
    m_fileDialog.filter = QStringLiteral("Файлы (*.*)");
    m_folderDialog.kind = FileDialog::Folder;

    connect(m_addFileButton, &QPushButton::clicked, this, [this] { run(&JarPlusWindow::addFile); });
    connect(m_addFolderButton, &QPushButton::clicked, this,
            [this] { run(&JarPlusWindow::addFolder); });
    connect(m_removeButton, &QPushButton::clicked, this,
            [this] { run(&JarPlusWindow::removeSelected); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { run(&JarPlusWindow::saveList); });
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
}

// Calls the member handler and turns a CommandError into an error box parented to this window.
// Other exceptions pass through.
void JarPlusWindow::run(void (JarPlusWindow::*handler)()) {
    try {
        (this->*handler)();
    } catch (const CommandError& error) {
        m_dialogs.error(this, error.text());
    }
}

QString JarPlusWindow::sourceFolder() const {
    return m_workbench.sourceContext().folder;
}

void JarPlusWindow::showItems() {
    m_itemList->clear();
    m_itemList->addItems(m_list.items);
}

void JarPlusWindow::addFile() {
    // Each time, the chooser starts in the folder of the open document's source, and the name from
    // the last pick is cleared.
    m_fileDialog.initialDir = sourceFolderOf(m_workbench.document().filePath());
    m_fileDialog.fileName.clear();
    if (const auto chosen = m_dialogs.chooseOne(this, m_fileDialog)) {
        // Only the bare name is stored, so picking /home/u/prj/img/a.png adds a.png. Duplicates
        // are not checked: picking the same file twice lists it twice.
        m_list.items << QFileInfo(*chosen).fileName();
        showItems();
    }
}

void JarPlusWindow::addFolder() {
    m_folderDialog.initialDir = sourceFolderOf(m_workbench.document().filePath());
    m_folderDialog.fileName.clear();
    if (const auto chosen = m_dialogs.chooseOne(this, m_folderDialog)) {
        // cleanPath drops a trailing slash first, so /home/u/prj/res/ yields res rather than an
        // empty name.
        m_list.items << QFileInfo(QDir::cleanPath(*chosen)).fileName();
        showItems();
    }
}

void JarPlusWindow::removeSelected() {
    // With single selection this holds at most one item. Its widget row equals its index in
    // m_list.items because the widget is always rebuilt from that list.
    const QList<QListWidgetItem*> selected = m_itemList->selectedItems();
    if (selected.isEmpty())
        return;
    m_list.items.removeAt(m_itemList->row(selected.front()));
    showItems();
}

void JarPlusWindow::saveList() {
    // Writes into the folder of the current source context. The widget plays no part here, since
    // m_list already holds every change.
    m_list.saveTo(sourceFolder());
}

void JarPlusWindow::reload() {
    // Per its header, loadFrom replaces the items only when the folder has a file_dir.ini, so
    // additions not yet saved survive a reload in a folder without one.
    m_list.loadFrom(sourceFolder());
    showItems();
}

void JarPlusWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show that the program asks for reloads. A spontaneous show from the window system
    // keeps the list as it is.
    if (!event->spontaneous())
        run(&JarPlusWindow::reload);
}
