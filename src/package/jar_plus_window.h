#pragma once

#include "widgets/dialogs.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class Workbench;
struct JarPlusList;

// "Jar+": the extra files and folders every JAR of the source's folder gets, kept in
// "file_dir.ini" beside the source.
class JarPlusWindow : public QDialog {
    Q_OBJECT
public:
    JarPlusWindow(Workbench& workbench, Dialogs& dialogs, JarPlusList& list,
                  QWidget* parent = nullptr);

    void addFile();
    void addFolder();
    void removeSelected();
    void saveList();
    // Takes the folder's file_dir.ini when there is one, else what the list holds.
    void reload();

protected:
    // The list is reloaded when the window is shown, not each time a chooser hands focus back,
    // so an item just added stays until the window closes.
    void showEvent(QShowEvent* event) override;

private:
    void run(void (JarPlusWindow::*handler)());
    void showItems();
    QString sourceFolder() const;

    Workbench& m_workbench;
    Dialogs& m_dialogs;
    JarPlusList& m_list;
    QListWidget* m_itemList;
    QPushButton* m_addFileButton;
    QPushButton* m_addFolderButton;
    QPushButton* m_removeButton;
    QPushButton* m_saveButton;
    QPushButton* m_closeButton;
    FileDialog m_fileDialog;
    FileDialog m_folderDialog;
};
