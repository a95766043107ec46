#pragma once

#include "compile/compile_checker.h"
#include "compile/compiler_messages.h"
#include "compile/diagnostic.h"

#include <QByteArray>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

// What the pupil is told about `source`, saved (or to be saved) as `fileName` in `folder`: checked
// by the compiler checker of the staged IDE folder on the JDK of the PATH, explained by
// `messages`.
inline QList<Diagnostic> checkedByStagedChecker(CompileChecker& checker,
                                                const CompilerMessages& messages,
                                                const QString& fileName, const QByteArray& source,
                                                const QString& folder = QString(),
                                                const QStringList& options = {}) {
    CheckRequest request;
    request.javaProgram = QStandardPaths::findExecutable(QStringLiteral("java"));
    request.checkerPath = QStringLiteral(VESK_STAGE_DIR "/checker");
    request.fileName = fileName;
    request.folder = folder;
    request.options = options;
    request.source = source;
    CheckResult result;
    bool answered = false;
    checker.check(request, [&](const CheckResult& r) {
        result = r;
        answered = true;
    });
    if (!QTest::qWaitFor([&] { return answered; }, 60000))
        qWarning("the checker did not answer");
    if (result.status == CheckResult::Unavailable)
        qWarning("the checker is unavailable: %s", qPrintable(result.reason));
    return diagnosticsOf(result, source, fileName, messages);
}
