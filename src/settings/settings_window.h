#pragma once

#include "core/ide_paths.h"
#include "core/settings.h"
#include "widgets/dialogs.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableWidget;

// "Параметры": the JDK folder, the terminal, extra java and javac options and the version
// switches, written to jdk.ini (beside the executable, or in the user's own folder when the IDE
// folder is shared). A line under the fields names the file shown and the file Save writes.
class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    SettingsWindow(const IdePaths& paths, Settings& settings, Dialogs& dialogs,
                   QWidget* parent = nullptr);

    // Fills the "JDK" row and the two option lists; runs once, when the window is made.
    void loadOptionLists();
    // Shows the settings in the controls. With `keepEdits`, a control the pupil has changed
    // since the last showing keeps its value.
    void showSettings(bool keepEdits = false);

    void useDefaultJdk(); // "JDK по умолчанию"
    void changeJdk();     // "Изменить JDK"
    void save();          // "Сохранить"

    // Value of the grid's "JDK" row.
    QString jdkValue() const;

    // The text of the terminal list's entry for the empty setting.
    static QString automaticTerminalEntry();
    // The line naming the file the settings came from (empty: none, the defaults) and the file
    // "Сохранить" writes.
    static QString settingsFileText(const QString& shownFile, const QString& saveFile);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setJdkValue(const QString& value);
    void run(void (SettingsWindow::*handler)());
    // Only an entry chosen in the list is copied into the field above it.
    void copyChoices(QComboBox* list, QLineEdit* field);
    void fillTerminalList();
    void offerJavaFx();

    const IdePaths& m_paths;
    Settings& m_settings;
    Dialogs& m_dialogs;
    QRadioButton* m_defaultJdkButton;
    QRadioButton* m_chosenJdkButton;
    QCheckBox* m_showJdkVersionBox;
    QCheckBox* m_showJavaVersionBox;
    QTableWidget* m_jdkGrid;
    QMenu* m_jdkMenu;
    QLineEdit* m_terminalField;
    QComboBox* m_terminalList;
    QLineEdit* m_javaOptionsField;
    QComboBox* m_javaOptionsList;
    QLineEdit* m_javacOptionsField;
    QComboBox* m_javacOptionsList;
    FileDialog m_jdkFolderDialog;
    // What the controls showed when they were last filled from the settings.
    Settings m_shown;
    // The JavaFX entry now offered at the end of both option lists; empty when none is.
    QString m_javaFxEntry;
    QLabel* m_fileLabel;
    // The file whose settings the window shows; empty for the defaults.
    QString m_settingsFile;
};
