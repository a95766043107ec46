/*
 * Builds the bash lines of the compile-and-run, run and jdeps scripts from the shared settings,
 * and the terminal command that starts a script. Names from the file system go through shellWord,
 * and JDK tools go through scriptTool, which uses the bare name when no JDK folder is set. Both
 * run scripts end with the same run block from appendRun, which ends in "read p" so the terminal
 * waits for Enter. Option strings from the settings are inserted as typed, so bash splits them
 * into words.
 */
#include "build/build_scripts.h"

#include <algorithm>

namespace {

const QString kBlankEcho = QStringLiteral("echo \" \" ");
const QString kBareEcho = QStringLiteral("echo \" \"");
const QString kDashes =
    QStringLiteral("echo \"-----------------------------------------------------------------\"");
const QString kJavaVersionTitle =
    QStringLiteral("echo \"---------------------Версия java --------------------------------\"");

// The match is exact and case-sensitive: "True" or "1" counts as off.
bool isTrue(const QString& flag) {
    return flag == QStringLiteral("true");
}

// Non-ASCII letters and digits pass as plain; in ASCII only letters, digits and the listed
// punctuation do, so a blank, quote or "$" forces quoting.
bool isPlainForShell(QChar c) {
    if (c.unicode() > 127)
        return c.isLetterOrNumber();
    return c.isLetterOrNumber() || QStringLiteral("_-./+,:@%").contains(c);
}

// Lines shared by both scripts from the run's heading to the end.
void appendRun(QStringList& lines, const SharedState& st, const QString& qualifiedClassName) {
    // JavaParams is inserted unquoted so that several options split into words; only the class
    // name is quoted.
    lines << QStringLiteral(
                 "echo \"-----------------Запуск java программы---------------------------\"")
          << kBlankEcho
          << scriptTool(st, QStringLiteral("java")) + u' ' + st.JavaParams + u' ' +
                 shellWord(qualifiedClassName)
          << kBlankEcho
          << QStringLiteral(
                 "echo \"---------------Конец работы java программы-----------------------\"")
          << kDashes << kBlankEcho << QStringLiteral("read p");
}

// The javac options typed in the settings, as typed; nothing at all when there are none.
QString javacOptions(const SharedState& st) {
    // For example, JavacParams "-g" gives " -g", and an empty setting adds not even a blank.
    return st.JavacParams.isEmpty() ? QString() : u' ' + st.JavacParams;
}

void appendJavaVersion(QStringList& lines, const SharedState& st) {
    // Only the exact flag "true" prints the version banner and runs java -version.
    if (!isTrue(st.ShowJavaVersion))
        return;
    lines << kJavaVersionTitle << kBlankEcho
          << scriptTool(st, QStringLiteral("java")) + QStringLiteral(" -version ");
}

} // namespace

// For example, "Sum.java" stays bare, "My Sum.java" becomes 'My Sum.java', and it's becomes
// 'it'\''s'.
QString shellWord(const QString& name) {
    if (std::all_of(name.begin(), name.end(), isPlainForShell))
        return name;
    QString quoted = name;
    // A single-quoted bash word cannot hold a quote, so each one closes the quotes, adds an
    // escaped quote and opens them again.
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

QString scriptTool(const SharedState& st, const QString& tool) {
    // An empty JDK folder leaves the bare tool name for bash to find through PATH.
    if (st.JdkPath.isEmpty())
        return tool;
    // The parts are joined with no separator added, so JdkPath and BinSubdir must carry their own
    // slashes; the whole path is quoted as one word.
    return shellWord(st.JdkPath + st.BinSubdir + tool);
}

QStringList compileRunScript(const SharedState& st, const QString& qualifiedClassName) {
    QStringList lines;
    // Both run scripts open with the shebang, an empty line and two blank echoes.
    lines << QStringLiteral("#!/bin/bash") << QString() << kBlankEcho << kBlankEcho;
    if (isTrue(st.ShowJdkVersion))
        lines << QStringLiteral(
                     "echo \"------------------------Версия javac-----------------------------\"")
              << kBlankEcho
              << scriptTool(st, QStringLiteral("javac")) + QStringLiteral(" -version ");
    // ClassOutOption is inserted unquoted, so "-d ./" stays two words; when it is empty the line
    // gets a double blank, which bash ignores.
    lines << kBareEcho << kDashes
          << QStringLiteral(
                 "echo \"------------------Компиляция java программы----------------------\"")
          << kBlankEcho
          << scriptTool(st, QStringLiteral("javac")) + javacOptions(st) + u' ' + st.ClassOutOption +
                 QStringLiteral(" -encoding utf8 ") + shellWord(st.SourceFileName)
          << kBlankEcho
          << QStringLiteral(
                 "echo \"-------------------Конец компиляции java программы---------------\"");
    // Here the java version is shown after compiling; the run-only script shows it first.
    appendJavaVersion(lines, st);
    lines << kDashes << kBlankEcho;
    appendRun(lines, st, qualifiedClassName);
    return lines;
}

QStringList fileRunScript(const SharedState& st, const QString& qualifiedClassName) {
    QStringList lines;
    lines << QStringLiteral("#!/bin/bash") << QString() << kBlankEcho << kBlankEcho;
    appendJavaVersion(lines, st);
    lines << kBlankEcho << kDashes;
    appendRun(lines, st, qualifiedClassName);
    return lines;
}

// The tool path is always quoted as a whole, and the class file is passed as one word.
QStringList jdepsScript(const SharedState& st, const QString& classFilePath) {
    const QString dashes =
        QStringLiteral("echo \"----------------------------------------------------------\"");
    // No bare-name case here: an empty JdkPath gives /bin/jdeps.
    return {QStringLiteral("#!/bin/bash"),
            kBareEcho,
            QStringLiteral("echo \"------------------------jdeps-----------------------------\""),
            kBareEcho,
            shellWord(st.JdkPath + st.BinSubdir + QStringLiteral("jdeps")) + u' ' +
                shellWord(classFilePath),
            kBareEcho,
            dashes,
            QStringLiteral("read p")};
}

// For example, folder /home/a"b and script s.sh give "/home/a"'"'"b"/s.sh.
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
    // The script name follows the closing quote unquoted, so it must not need quoting itself.
    return u'"' + escaped + QStringLiteral("\"/") + scriptName;
}
