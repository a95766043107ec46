#pragma once

#include "core/ide_paths.h"
#include "widgets/dialogs.h"

#include <QDialog>

class JavaEditor;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;

// "Список ключевых слов": views, searches, extends, sorts and saves the word list (beside the
// executable, or the user's own copy of it) and hands it to the editor's completion popup. Created
// once; keeps its list, sort order and search text between openings.
class KeywordListWindow : public QDialog {
    Q_OBJECT
public:
    KeywordListWindow(const IdePaths& paths, Dialogs& dialogs, JavaEditor& editor,
                      QWidget* parent = nullptr);

    void reload();
    void addWord();
    void findWord();
    void removeSelected();
    void sortWords();
    void saveWords();
    // Gives the saved list to the completion popup and closes the window.
    void useAndClose();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void run(void (KeywordListWindow::*handler)());
    void report(const QString& text);
    int selectedRow() const;

    const IdePaths& m_paths;
    Dialogs& m_dialogs;
    JavaEditor& m_editor;
    QListWidget* m_wordList;
    QLineEdit* m_searchField;
    // An error box closing activates this window again; one report per opening stops a missing
    // file from bringing the same box back for ever.
    bool m_errorReported = false;
    // The window's own error box takes the activation while it is open; coming back from it is
    // no return from another window, so the list (a failed save's new words) stays as it was.
    bool m_reporting = false;
    bool m_lostToReport = false;
};
