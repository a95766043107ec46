#pragma once

#include "compile/compile_checker.h"
#include "compile/compiler_messages.h"
#include "compile/diagnostic.h"

#include <QByteArray>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

// A check of `source`, saved (or to be saved) as `fileName` in `folder`, by the compiler checker
// of the staged IDE folder on the JDK of the PATH.
inline CheckRequest stagedCheckRequest(const QString& fileName, const QByteArray& source,
                                       const QString& folder = QString(),
                                       const QStringList& options = {}) {
    CheckRequest request;
    request.javaProgram = QStandardPaths::findExecutable(QStringLiteral("java"));
    request.checkerPath = QStringLiteral(VESK_STAGE_DIR "/checker");
    request.fileName = fileName;
    request.folder = folder;
    request.options = options;
    request.source = source;
    return request;
}

// Checks once and waits for the answer.
inline CheckResult checkNow(CompileChecker& checker, const CheckRequest& request) {
    CheckResult result;
    bool answered = false;
    checker.check(request, [&](const CheckResult& r) {
        result = r;
        answered = true;
    });
    if (!QTest::qWaitFor([&] { return answered; }, 60000))
        qWarning("the checker did not answer");
    return result;
}

// What the pupil is told about `source`, checked by the staged checker and explained by
// `messages`.
inline QList<Diagnostic> checkedByStagedChecker(CompileChecker& checker,
                                                const CompilerMessages& messages,
                                                const QString& fileName, const QByteArray& source,
                                                const QString& folder = QString(),
                                                const QStringList& options = {}) {
    const CheckResult result =
        checkNow(checker, stagedCheckRequest(fileName, source, folder, options));
    if (result.status == CheckResult::Unavailable)
        qWarning("the checker is unavailable: %s", qPrintable(result.reason));
    return diagnosticsOf(result, source, fileName, messages);
}
