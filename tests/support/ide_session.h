#pragma once

#include "app/command_registry.h"
#include "app/ide.h"
#include "app/io_tabs.h"
#include "app/main_window.h"
#include "core/process_runner.h"
#include "editor/java_editor.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

// The user's home and config, data and cache folders (HOME, XDG_CONFIG_HOME, XDG_DATA_HOME,
// XDG_CACHE_HOME) pointed at a folder of the test's own for as long as this lives: what the IDE
// keeps for the user (recent files, font size, recovery copies, temporary files, and first.java
// and settings when its folder is shared) never lands in the real home nor passes from one test
// to the next. Given a folder, it uses that one instead, as a restarted IDE would find its
// user's files.
struct UserFolders {
    explicit UserFolders(const QString& folder = QString())
        : path(folder.isEmpty() ? own.path() : folder) {
        for (const auto& [name, sub] : kVariables) {
            old << (qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
            qputenv(name, QFile::encodeName(path + sub));
        }
        QDir().mkpath(path + QStringLiteral("/home"));
    }
    ~UserFolders() {
        for (qsizetype i = 0; i < old.size(); ++i) {
            if (old[i])
                qputenv(kVariables[i].first, *old[i]);
            else
                qunsetenv(kVariables[i].first);
        }
    }
    UserFolders(const UserFolders&) = delete;
    UserFolders& operator=(const UserFolders&) = delete;

    static constexpr std::pair<const char*, const char*> kVariables[] = {
        {"HOME", "/home"},
        {"XDG_CONFIG_HOME", "/config"},
        {"XDG_DATA_HOME", "/data"},
        {"XDG_CACHE_HOME", "/cache"}};
    QTemporaryDir own;
    const QString path;
    QList<std::optional<QByteArray>> old;
};

// An IDE whose executable lies in `ideFolder` (a folder of the test's own), started with
// `arguments`, its dialogs scripted, with user folders of its own (or `userFolder`).
// `startAnswers` answer the questions asked while it starts (the recovered text's).
struct IdeSession {
    explicit IdeSession(const QString& ideFolder, const QStringList& arguments = {},
                        const QString& userFolder = QString(), const QList<int>& startAnswers = {})
        : user(userFolder), ide(scripted(startAnswers), arguments, ideFolder + "/Vesk-mini") {}
    MainWindow& window() { return ide.mainWindow(); }
    JavaEditor& editor() { return ide.editor(); }
    ScriptedDialogs& dialogs() { return static_cast<ScriptedDialogs&>(ide.dialogs()); }
    // As its menu entry or button runs it: errors end in a message box.
    void trigger(Command command) { ide.mainWindow().action(command)->trigger(); }
    QString outputLine() { return ide.mainWindow().outputLineText(); }
    // The settings as jdk.ini's six lines would hold them.
    QStringList settingsLines() const {
        return jdkIniLines(ide.settings().jdkPath, ide.settings());
    }
    // Waits until the input/output panel has read and shown its files.
    bool waitForIoPanel(int timeoutMs = 60000) {
        const auto* tabs = ide.mainWindow().findChild<IoTabs*>(QStringLiteral("ioTabs"));
        return QTest::qWaitFor([tabs] { return !tabs->isLoading(); }, timeoutMs);
    }
    // Opens a modal window of the IDE and acts in it while it is open.
    void whileOpen(QDialog* window, const std::function<void()>& action) {
        dialogs().whileModal = [&](QDialog*) { action(); };
        dialogs().showModal(window);
        dialogs().whileModal = nullptr;
    }
    // Waits until every child the IDE waits for has ended (and its continuation has run).
    bool waitForChildren(int timeoutMs = 60000) {
        return QTest::qWaitFor([this] { return ide.processes().runningCount() == 0; }, timeoutMs);
    }
    UserFolders user;
    Ide ide;

private:
    static std::unique_ptr<ScriptedDialogs> scripted(const QList<int>& answers) {
        auto dialogs = std::make_unique<ScriptedDialogs>();
        dialogs->askAnswers = answers;
        return dialogs;
    }
};

// The children the runner reported as started (a spy on ProcessRunner::started), each as its
// argv.
inline QList<QStringList> startedChildren(const QSignalSpy& spy) {
    QList<QStringList> children;
    for (const QList<QVariant>& arguments : spy)
        children << arguments.at(0).toStringList();
    return children;
}

// A named child widget of a window; fails the test when there is none.
template <class T> T* childNamed(QObject* parent, const char* name) {
    T* child = parent->findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no child widget named %s", name);
    return child;
}

// The entries of a list box, in order; an entry too long to show whole is shown by its start
// and carries its whole text as its data (other lists keep other data there, a terminal's name).
inline QStringList comboItems(const QComboBox* box) {
    QStringList result;
    for (int i = 0; i < box->count(); ++i) {
        const QString shown = box->itemText(i);
        const QString whole = box->itemData(i).toString();
        result << (whole.size() > shown.size() && whole.startsWith(shown) ? whole : shown);
    }
    return result;
}
