#include "compile/scripts.h"

#include "core/ide_paths.h"

#include <algorithm>

namespace {

const QString kBlankEcho = QStringLiteral("echo \" \" ");
const QString kBareEcho = QStringLiteral("echo \" \"");
const QString kDashes =
    QStringLiteral("echo \"-----------------------------------------------------------------\"");
const QString kJavaVersionTitle =
    QStringLiteral("echo \"---------------------Версия java --------------------------------\"");

bool isPlainForShell(QChar c) {
    if (c.unicode() > 127)
        return c.isLetterOrNumber();
    return c.isLetterOrNumber() || QStringLiteral("_-./+,:@%").contains(c);
}

// Lines shared by both scripts from the run's heading to the end.
void appendRun(QStringList& lines, const Settings& settings, const SourceContext& source) {
    lines << QStringLiteral(
                 "echo \"-----------------Запуск java программы---------------------------\"")
          << kBlankEcho
          << scriptTool(settings, names::javaConsole) + u' ' + settings.javaOptions + u' ' +
                 shellWord(source.qualifiedClassName())
          << kBlankEcho
          << QStringLiteral(
                 "echo \"---------------Конец работы java программы-----------------------\"")
          << kDashes << kBlankEcho << QStringLiteral("read p");
}

// The javac options typed in the settings, as typed; nothing at all when there are none.
QString javacOptions(const Settings& settings) {
    return settings.javacOptions.isEmpty() ? QString() : u' ' + settings.javacOptions;
}

// Ends the script with a plain message when the JDK tool it needs is not there: the shell would
// only say that it finds no such file, and the compile step would then blame the pupil's code.
void appendToolCheck(QStringList& lines, const Settings& settings, const QString& tool,
                     const QString& what) {
    const QString word = scriptTool(settings, tool);
    lines << QStringLiteral("if ! command -v ") + word + QStringLiteral(" >/dev/null; then")
          << QStringLiteral("echo \"") + what + QStringLiteral("\" ") + word
          << QStringLiteral("echo \"Выберите папку JDK в «Настройка → Параметры».\"")
          << QStringLiteral("echo \"Нажмите Enter, чтобы закрыть окно.\"")
          << QStringLiteral("read p") << QStringLiteral("exit 1") << QStringLiteral("fi");
}

void appendJavaVersion(QStringList& lines, const Settings& settings) {
    if (!settings.showJavaVersion)
        return;
    lines << kJavaVersionTitle << kBlankEcho
          << scriptTool(settings, names::javaConsole) + QStringLiteral(" -version ");
}

} // namespace

QString shellWord(const QString& name) {
    if (std::all_of(name.begin(), name.end(), isPlainForShell))
        return name;
    QString quoted = name;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

QString scriptTool(const Settings& settings, const QString& tool) {
    if (settings.jdkPath.isEmpty())
        return tool;
    return shellWord(toolPath(settings, tool));
}

QStringList compileRunScript(const Settings& settings, const SourceContext& source) {
    // Classes of a package go into the package's folders below the source folder.
    const QString classOutOption =
        source.packageName.isEmpty() ? QString() : QStringLiteral("-d ./");
    QStringList lines;
    lines << QStringLiteral("#!/bin/bash") << QString();
    appendToolCheck(lines, settings, names::javac, QStringLiteral("Не найден компилятор Java:"));
    lines << kBlankEcho << kBlankEcho;
    if (settings.showJdkVersion)
        lines << QStringLiteral(
                     "echo \"------------------------Версия javac-----------------------------\"")
              << kBlankEcho << scriptTool(settings, names::javac) + QStringLiteral(" -version ");
    lines << kBareEcho << kDashes
          << QStringLiteral(
                 "echo \"------------------Компиляция java программы----------------------\"")
          << kBlankEcho
          << scriptTool(settings, names::javac) + javacOptions(settings) + u' ' + classOutOption +
                 QStringLiteral(" -encoding utf8 ") + shellWord(source.fileName)
          // After a failed compile an older class would run as if it were the new program.
          << QStringLiteral("if [ $? -ne 0 ]; then") << kBareEcho
          << QStringLiteral("echo \"Программа не запущена: при компиляции найдены ошибки.\"")
          << QStringLiteral("echo \"Нажмите Enter, чтобы закрыть окно.\"")
          << QStringLiteral("read p") << QStringLiteral("exit 1") << QStringLiteral("fi")
          << kBlankEcho
          << QStringLiteral(
                 "echo \"-------------------Конец компиляции java программы---------------\"");
    appendJavaVersion(lines, settings);
    lines << kDashes << kBlankEcho;
    appendRun(lines, settings, source);
    return lines;
}

QStringList fileRunScript(const Settings& settings, const SourceContext& source) {
    QStringList lines;
    lines << QStringLiteral("#!/bin/bash") << QString();
    appendToolCheck(lines, settings, names::javaConsole,
                    QStringLiteral("Не найдена программа Java:"));
    lines << kBlankEcho << kBlankEcho;
    appendJavaVersion(lines, settings);
    lines << kBlankEcho << kDashes;
    appendRun(lines, settings, source);
    return lines;
}

QStringList jdepsScript(const Settings& settings, const SourceContext& source) {
    const QString dashes =
        QStringLiteral("echo \"----------------------------------------------------------\"");
    // No bare-name case here: an empty JdkPath gives /bin/jdeps.
    return {QStringLiteral("#!/bin/bash"),
            kBareEcho,
            QStringLiteral("echo \"------------------------jdeps-----------------------------\""),
            kBareEcho,
            shellWord(toolPath(settings, QStringLiteral("jdeps"))) + u' ' +
                shellWord(source.classFilePath()),
            kBareEcho,
            dashes,
            QStringLiteral("read p")};
}

QString terminalCommandText(const QString& folder, const QString& scriptName) {
    // The terminal hands the word to a shell, so what a shell expands inside double quotes is
    // escaped. The runner's word splitter knows no backslash: a double quote therefore leaves
    // the quoted stretch and comes in single quotes, which keeps the text one word for both.
    QString escaped;
    for (QChar c : folder) {
        if (c == u'"')
            escaped += QStringLiteral("\"'\"'\"");
        else if (c == u'$' || c == u'`' || c == u'\\')
            escaped += u'\\' + QString(c);
        else
            escaped += c;
    }
    return u'"' + escaped + QStringLiteral("\"/") + scriptName;
}
