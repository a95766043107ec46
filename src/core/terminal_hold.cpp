#include "core/terminal_hold.h"

#include "core/command_error.h"

#include <QFile>
#include <QTemporaryFile>

namespace {
// bash reads the tool and its arguments as positional parameters, so no name is ever parsed as
// shell code.
const QString kHoldScript =
    QStringLiteral("status_file=$1; failure=$2; shift 2\n"
                   "\"$@\"; status=$?\n"
                   "[ -n \"$status_file\" ] && printf '%s\\n' \"$status\" > \"$status_file\"\n"
                   "if [ \"$status\" -ne 0 ]; then\n"
                   "  echo \" \"\n"
                   "  echo \"$failure\"\n"
                   "  echo \"Нажмите Enter, чтобы закрыть окно.\"\n"
                   "  read p\n"
                   "fi\n"
                   "exit \"$status\"\n");
} // namespace

ProcessDescription heldOnFailure(const ProcessDescription& tool, const QString& failureText,
                                 const QString& statusFile) {
    // A tool that is not there is named as given: the held terminal then shows which one.
    const QString program = locateExecutable(tool.program);
    ProcessDescription held = tool;
    // The scripts' own shell, by its path: the PATH a terminal gets may not reach it.
    held.program = QStringLiteral("/bin/bash");
    held.arguments =
        QStringList{QStringLiteral("-c"), kHoldScript, QStringLiteral("vesk"),
                    statusFile,           failureText, program.isEmpty() ? tool.program : program} +
        tool.arguments;
    return held;
}

int heldExitStatus(const QString& statusFile) {
    QFile file(statusFile);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const int status = file.readLine(16).trimmed().toInt(&ok);
    return ok ? status : -1;
}

QString newRunFile(const QString& folder, const QString& stem) {
    QTemporaryFile file(folder + u'/' + stem + QStringLiteral("-XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open())
        throw CommandError(
            QStringLiteral("Не удаётся создать файл в папке «%1»: нет права на запись или нет "
                           "места.")
                .arg(folder));
    return file.fileName();
}
