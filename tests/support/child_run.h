#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// Some faults only exist for an ordinary user (permissions do not stop root) or in a mount
// namespace of the test's own (a tiny full file system). The current test row then runs again
// in a child of this test program, started through a wrapper such as setpriv or unshare.

// True inside such a child: the row does the real work there.
inline bool inChildRun() {
    return qEnvironmentVariableIsSet("VESK_CHILD_RUN");
}

// setpriv to user and group 65534 when this process is root, nothing otherwise.
inline QStringList unprivilegedWrapper() {
    if (geteuid() != 0)
        return {};
    return {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
            QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")};
}

// Runs the current row in a child through `wrapper` and fails when the child fails. The test
// program is copied to a folder everyone may enter, as the build folder may be private.
#define VESK_RUN_ROW_IN_CHILD(wrapper)                                                             \
    do {                                                                                           \
        QTemporaryDir binDir_;                                                                     \
        QVERIFY(binDir_.isValid());                                                                \
        QVERIFY(QFile::setPermissions(binDir_.path(), QFile::ReadOwner | QFile::WriteOwner |       \
                                                          QFile::ExeOwner | QFile::ReadOther |     \
                                                          QFile::ExeOther | QFile::ReadGroup |     \
                                                          QFile::ExeGroup));                       \
        const QString self_ = binDir_.filePath(QStringLiteral("test"));                            \
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), self_));                      \
        QStringList argv_ = (wrapper);                                                             \
        QString row_ = QLatin1String(QTest::currentTestFunction());                                \
        if (QTest::currentDataTag())                                                               \
            row_ += u':' + QLatin1String(QTest::currentDataTag());                                 \
        argv_ << self_ << row_;                                                                    \
        QProcess child_;                                                                           \
        QProcessEnvironment env_ = QProcessEnvironment::systemEnvironment();                       \
        env_.insert(QStringLiteral("VESK_CHILD_RUN"), QStringLiteral("1"));                        \
        env_.remove(QStringLiteral("XDG_RUNTIME_DIR"));                                            \
        child_.setProcessEnvironment(env_);                                                        \
        child_.setWorkingDirectory(QDir::tempPath());                                              \
        child_.setProcessChannelMode(QProcess::MergedChannels);                                    \
        child_.start(argv_.takeFirst(), argv_);                                                    \
        QVERIFY2(child_.waitForFinished(240000), "the child run did not end");                     \
        const QByteArray said_ = child_.readAll();                                                 \
        QVERIFY2(child_.exitStatus() == QProcess::NormalExit && child_.exitCode() == 0,            \
                 said_.constData());                                                               \
        /* A row the child skipped says so here too. */                                            \
        if (said_.contains("SKIP   :"))                                                            \
            QSKIP(said_.mid(said_.indexOf("SKIP   :")).left(300).constData());                     \
        QVERIFY2(said_.contains("PASS   : "), said_.constData());                                  \
    } while (false)
