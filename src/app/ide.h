#pragma once

#include "app/command_registry.h"
#include "core/process_runner.h"
#include "core/user_folders.h"
#include "core/user_settings.h"
#include "core/workbench.h"
#include "editor/document.h"
#include "editor/document_commands.h"
#include "package/jar_plus_list.h"
#include "widgets/dialogs.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class AboutWindow;
class AuthorWindow;
class JarPlusWindow;
class JavaEditor;
class KeywordListWindow;
class MainWindow;
class QDialog;
class SettingsWindow;
class SourceCheck;
class TemplatesWindow;

// The running IDE: its paths and settings, the dialog seam, the process runner, the pupil's
// document and the windows, wired together. Commands reach the IDE through it; the build, run
// and packaging commands only through its Workbench side.
class Ide final : public Workbench {
public:
    enum class Windows {
        AllAtOnce,
        // The other windows are made right after the main window has first painted its editor,
        // so that the pupil sees it sooner (or on first use, should a command come earlier).
        RestAfterFirstPaint,
    };
    // exePath stands for the running executable's path; empty means the real one.
    Ide(std::unique_ptr<Dialogs> dialogs, const QStringList& arguments,
        const QString& exePath = QString(), Windows windows = Windows::AllAtOnce);
    ~Ide() override;

    // Workbench
    const IdePaths& paths() const override { return m_paths; }
    const Settings& settings() const override { return m_settings; }
    ProcessRunner& processes() override { return m_processes; }
    Document& document() override { return *m_document; }
    const Document& document() const override { return *m_document; }
    void showOutput(const QString& text) override;
    void appendOutput(const QString& text) override;
    QString privateFolder() const override { return m_privateFolder.path(); }
    void setCaption(const QString& text) override;
    void noteBuiltFile(const QString& fileName) override { m_lastBuiltFile = fileName; }
    QString lastBuiltFile() const override { return m_lastBuiltFile; }

    Settings& settings() { return m_settings; }
    Dialogs& dialogs() { return *m_dialogs; }
    DocumentDialogs& documentDialogs() { return m_documentDialogs; }
    JarPlusList& jarPlusList() { return m_jarPlusList; }

    MainWindow& mainWindow() { return *m_mainWindow; }
    SourceCheck& sourceCheck() { return *m_sourceCheck; }
    JavaEditor& editor();
    JarPlusWindow& jarPlusWindow();
    SettingsWindow& settingsWindow();
    KeywordListWindow& keywordListWindow();
    AboutWindow& aboutWindow();
    AuthorWindow& authorWindow();
    TemplatesWindow& templatesWindow();
    // Shows a window modally and returns when it closes.
    void showModal(QDialog& window);

    // Runs a command with the standard error report: an error it does not handle itself is shown
    // in a message box, and the IDE goes on with whatever the command had changed.
    void run(CommandFunction command);
    void run(const std::function<void()>& command);

    // Asked before the editor's text is replaced or dropped; true to go on (see
    // Document::mayDropChanges). Throws what saving throws.
    bool mayReplaceText();
    // The main window asks this when it is closed.
    bool mayClose();

    // Recent files, newest first, and the remembered font size.
    const UserSettings& userSettings() const { return m_userSettings; }
    // Opens a file of "Недавние файлы"; one that is gone leaves the list.
    void openRecentFile(const QString& path);
    // The recent files that still exist (the others leave the list).
    QStringList recentFiles();

private:
    void startUp(const QStringList& arguments);
    void makeOtherWindows();
    void refreshCaption();
    void rememberRecentFile(const QString& path);
    void rememberUserSettings();

    std::unique_ptr<Dialogs> m_dialogs;
    IdePaths m_paths;
    Settings m_settings;
    QString m_lastBuiltFile;
    // The caption as commands set it; a marker follows it while the text has unsaved changes.
    QString m_caption;
    UserSettings m_userSettings;
    // What user.ini holds: an unchanged list is not written again.
    UserSettings m_savedUserSettings;
    QString m_userSettingsPath;
    // Until the first paint user.ini waits: its write and the disk's flush would delay the window.
    bool m_userSettingsWritable = false;
    // The start file whose question waits for the window's first paint; empty: none.
    QString m_askedStartFile;
    DocumentDialogs m_documentDialogs;
    JarPlusList m_jarPlusList;
    ProcessRunner m_processes;
    // In the user's own private folder, never in one all users share.
    QTemporaryDir m_privateFolder{privateTemporaryFolder() + QStringLiteral("/run-XXXXXX")};
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<SourceCheck> m_sourceCheck;
    std::unique_ptr<Document> m_document;
    // Owned by the main window, made once.
    JarPlusWindow* m_jarPlusWindow = nullptr;
    SettingsWindow* m_settingsWindow = nullptr;
    KeywordListWindow* m_keywordListWindow = nullptr;
    AboutWindow* m_aboutWindow = nullptr;
    AuthorWindow* m_authorWindow = nullptr;
    TemplatesWindow* m_templatesWindow = nullptr;
};
