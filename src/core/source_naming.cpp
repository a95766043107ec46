/*
 * Works out the names that commands need from the edited file's path and the editor's lines. The
 * package comes from plain text searches, the folder and file name from splitting at either slash,
 * and the class from cutting off the file name's extension. sourceContextOf brings these together
 * into one SourceContext per command, with a fallback folder when the path has none.
 */
#include "core/source_naming.h"

#include <QRegularExpression>

namespace {

const QString kPackage = QStringLiteral("package");

qsizetype lastSeparator(const QString& path) {
    // Whichever separator comes last wins, so "C:\\a/b\\X.java" splits at its final backslash.
    return qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

bool isSeparator(QChar c) {
    return c == u'/' || c == u'\\';
}

} // namespace

int packageLineIndex(const QStringList& lines) {
    // Any line holding "package" counts, including "// packages" or a string, because contains()
    // ignores the context.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].contains(kPackage))
            return int(i);
    return 0;
}

QString packageNameInLine(const QString& line) {
    const qsizetype at = line.indexOf(kPackage);
    if (at < 0)
        return {};
    // The declaration ends at its ";": a comment after it ("package demo; // main") does not
    // hide the package, one before it does.
    const qsizetype end = line.indexOf(u';', at);
    const QString declaration = end < 0 ? line : line.left(end);
    if (declaration.contains(QStringLiteral("//")))
        return {};
    // "package demo.util ;" leaves " demo.util ", and removing the spaces gives "demo.util". Tabs
    // are not removed.
    QString rest = declaration.mid(at + kPackage.size());
    rest.remove(u' ');
    return rest;
}

QString packageOfSource(const QStringList& lines) {
    if (lines.isEmpty())
        return {};
    return packageNameInLine(lines[packageLineIndex(lines)]);
}

QString sourceFolderOf(const QString& currentFile) {
    const qsizetype at = lastSeparator(currentFile);
    if (at < 0)
        return {};
    QString folder = currentFile.left(at);
    // "/a//X.java" is cut to "/a/" and then to "/a"; the size check keeps at least one character.
    while (folder.size() > 1 && isSeparator(folder.back()))
        folder.chop(1);
    // A file directly in the root keeps the root as its folder.
    return folder.isEmpty() ? currentFile.left(1) : folder;
}

QString sourceFileNameOf(const QString& currentFile) {
    return currentFile.mid(lastSeparator(currentFile) + 1);
}

QString classNameOf(const QString& sourceFileName) {
    // "Sum.java" (8 characters) gives "Sum"; a name shorter than 5 characters gives empty rather
    // than a negative length.
    return sourceFileName.left(qMax<qsizetype>(0, sourceFileName.size() - 5));
}

QString declaredClassName(const QStringList& lines) {
    static const QRegularExpression publicClass(
        QStringLiteral("\\bpublic\\s+(?:(?:final|abstract|static|strictfp)\\s+)*class\\s+"
                       "([A-Za-z_$][\\w$]*)"));
    static const QRegularExpression anyClass(QStringLiteral("\\bclass\\s+([A-Za-z_$][\\w$]*)"));
    const QString text = lines.join(u'\n');
    // The public pattern is searched over the whole text first, so a public class declared after a
    // plain one still wins.
    for (const QRegularExpression* pattern : {&publicClass, &anyClass}) {
        const QRegularExpressionMatch match = pattern->match(text);
        if (match.hasMatch())
            return match.captured(1);
    }
    return {};
}

QString qualifiedClassNameOf(const QString& packageName, const QString& className) {
    return packageName.isEmpty() ? className : packageName + u'.' + className;
}

QString classFilePathOf(const QString& packageName, const QString& className) {
    const QString file = className + QStringLiteral(".class");
    if (packageName.isEmpty())
        return file;
    // Copied first, because replace() changes the string it is called on; "demo.util" with "Sum"
    // gives "demo/util/Sum.class".
    return QString(packageName).replace(u'.', u'/') + u'/' + file;
}

QString SourceContext::pathOf(const QString& name) const {
    // Without this check, a folder that already ends in "/", such as the root, would get a double
    // slash.
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

SourceContext sourceContextOf(const QString& currentFile, const QStringList& lines,
                              const QString& fallbackFolder) {
    SourceContext context;
    context.file = currentFile;
    context.folder = sourceFolderOf(currentFile);
    // A path with no separator has no folder, so the command works in the fallback folder.
    if (context.folder.isEmpty())
        context.folder = fallbackFolder;
    context.fileName = sourceFileNameOf(currentFile);
    context.className = classNameOf(context.fileName);
    context.packageName = packageOfSource(lines);
    return context;
}
