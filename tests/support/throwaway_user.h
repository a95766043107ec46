#pragma once

#include "support/command_run.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <unistd.h>

// An ordinary user made for one test (needs root), with the given folder as its home, which
// everyone may enter: what keeps its files from other users must be their own modes. Removed
// when the test ends, with whatever it still runs; its home stays with the test's folder.
class ThrowawayUser {
public:
    ThrowawayUser(const QString& prefix, const QString& homeFolder) : home(homeFolder) {
        name = prefix + QString::number(QRandomGenerator::global()->bounded(100000, 999999));
        QDir().mkpath(home);
        QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                        QFile::ExeOther);
        const CommandRun added =
            runCommand(QStringLiteral("useradd"),
                       {QStringLiteral("--no-create-home"), QStringLiteral("--home-dir"), home,
                        QStringLiteral("--shell"), QStringLiteral("/bin/sh"), name});
        error = added.err;
        m_added = added.exitCode == 0;
        if (!m_added)
            return;
        runCommand(QStringLiteral("chown"), {name + u':' + name, home});
        uid = runCommand(QStringLiteral("id"), {QStringLiteral("-u"), name}).out.trimmed().toUInt();
    }
    ~ThrowawayUser() {
        if (!m_added)
            return;
        runCommand(QStringLiteral("pkill"), {QStringLiteral("-KILL"), QStringLiteral("-u"), name});
        runCommand(QStringLiteral("userdel"), {name});
    }
    ThrowawayUser(const ThrowawayUser&) = delete;
    ThrowawayUser& operator=(const ThrowawayUser&) = delete;

    bool ok() const { return m_added && uid > 0; }

    // A plain desktop session's environment: no XDG folders set, so they default to the home.
    QProcessEnvironment environment() const {
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/local/bin:/usr/bin:/bin"));
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("USER"), name);
        env.insert(QStringLiteral("LOGNAME"), name);
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
        return env;
    }
    // The words that run a command as the user.
    QStringList asUser() const {
        return {QStringLiteral("setpriv"), QStringLiteral("--reuid=") + name,
                QStringLiteral("--regid=") + name, QStringLiteral("--init-groups"),
                QStringLiteral("--")};
    }
    // Runs a command as the user, in its home.
    CommandRun run(const QStringList& command, int timeoutMs = 120000) const {
        QStringList words = asUser() + command;
        const QString program = words.takeFirst();
        return runCommand(program, words, timeoutMs, home, environment());
    }
    // Starts a command as the user, in its home.
    void start(QProcess& process, const QStringList& command) const {
        QStringList words = asUser() + command;
        process.setProcessEnvironment(environment());
        process.setWorkingDirectory(home);
        process.start(words.takeFirst(), words);
    }

    QString name;
    uint uid = 0;
    const QString home;
    QByteArray error;

private:
    bool m_added = false;
};
