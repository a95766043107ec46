#include "parse_invariants.h"

#include "core/command_line.h"
#include "core/ide_paths.h"
#include "core/line_file.h"
#include "core/settings.h"
#include "core/source_naming.h"
#include "editor/cp1251.h"
#include "editor/word_lists.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace {

QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

} // namespace

void checkLineSplitting(const uint8_t* data, size_t size) {
    const QByteArray bytes = bytesOf(data, size);
    const QList<QByteArray> raw = splitLineBytes(bytes);
    const QByteArray normal = normalizeLineEnds(bytes);
    VESK_EXPECT(!normal.contains('\r'));
    VESK_EXPECT(normal.size() <= bytes.size());
    // Read in two slices, cut where the input's first byte says, the text is the same.
    const qsizetype cut = bytes.isEmpty() ? 0 : uchar(bytes[0]) % (bytes.size() + 1);
    bool crEnded = false;
    QByteArray pieces = normalizeLineEnds(bytes.left(cut), crEnded);
    pieces += normalizeLineEnds(bytes.mid(cut), crEnded);
    VESK_EXPECT(pieces == normal);
    // Joining the lines with "\n" gives the file back, up to the line ends and a final break.
    QByteArray joined = raw.join('\n');
    if (!raw.isEmpty() && normal.endsWith('\n'))
        joined += '\n';
    VESK_EXPECT(joined == normal);
    for (const QByteArray& line : raw)
        VESK_EXPECT(!line.contains('\n') && !line.contains('\r'));
    VESK_EXPECT(raw.size() ==
                normal.count('\n') + (normal.endsWith('\n') || normal.isEmpty() ? 0 : 1));

    const QStringList lines = splitLines(bytes);
    VESK_EXPECT(lines.size() == raw.size());
    // What the IDE writes it reads back unchanged (invalid bytes were replaced once, on reading).
    const QByteArray written = joinLines(lines);
    VESK_EXPECT(splitLines(written) == lines);
    VESK_EXPECT(written.isEmpty() || written.endsWith('\n'));
    // Valid UTF-8 passes through untouched.
    if (QString::fromUtf8(bytes).toUtf8() == bytes)
        VESK_EXPECT(written == (bytes.isEmpty()         ? bytes
                                : normal.endsWith('\n') ? normal
                                                        : normal + '\n'));
}

void checkCommandLine(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(bytesOf(data, size));
    const QStringList words = splitCommandLine(text);
    qsizetype letters = 0;
    for (const QString& word : words) {
        VESK_EXPECT(!word.isEmpty()); // never an empty program or argument
        letters += word.size();
    }
    VESK_EXPECT(letters <= text.size());
    bool blankOnly = true;
    for (const QChar c : text)
        blankOnly = blankOnly && isBlank(c);
    if (blankOnly)
        VESK_EXPECT(words.isEmpty());
    // Without quotes the words are exactly the runs of non-blank characters.
    if (!text.contains(u'"') && !text.contains(u'\'')) {
        QStringList expected;
        QString word;
        for (const QChar c : text) {
            if (!isBlank(c)) {
                word += c;
            } else if (!word.isEmpty()) {
                expected << word;
                word.clear();
            }
        }
        if (!word.isEmpty())
            expected << word;
        VESK_EXPECT(words == expected);
    }
    // Words without quotes and blanks split back the same when joined with blanks.
    bool plainWords = true;
    for (const QString& word : words)
        for (const QChar c : word)
            plainWords = plainWords && c != u'"' && c != u'\'' && !isBlank(c);
    if (plainWords)
        VESK_EXPECT(splitCommandLine(words.join(u' ')) == words);
}

void checkJdkIni(const uint8_t* data, size_t size) {
    const QStringList lines = splitLines(bytesOf(data, size));
    // Defaults no line leaves by chance, so that a line taken or left out shows.
    Settings defaults;
    defaults.jdkPath = QStringLiteral("/default/jdk");
    defaults.terminalProgram = QStringLiteral("default-terminal");
    defaults.javaOptions = QStringLiteral("-Ddefault.java");
    defaults.showJdkVersion = true;
    defaults.showJavaVersion = true;
    defaults.javacOptions = QStringLiteral("-Ddefault.javac");
    const Settings taken = settingsFromJdkIni(lines, defaults);
    const auto lineOr = [&lines](int index, const QString& fallback) {
        return index < lines.size() ? lines[index] : fallback;
    };
    // Only the exact word "true" switches a version line on.
    const auto switchOr = [&lines](int index, bool fallback) {
        return index < lines.size() ? lines[index] == QStringLiteral("true") : fallback;
    };
    VESK_EXPECT(taken.jdkPath == lineOr(0, defaults.jdkPath));
    VESK_EXPECT(taken.terminalProgram == lineOr(1, defaults.terminalProgram));
    VESK_EXPECT(taken.javaOptions == lineOr(2, defaults.javaOptions));
    VESK_EXPECT(taken.showJdkVersion == switchOr(3, defaults.showJdkVersion));
    VESK_EXPECT(taken.showJavaVersion == switchOr(4, defaults.showJavaVersion));
    VESK_EXPECT(taken.javacOptions == lineOr(5, defaults.javacOptions));
    // Saved by the settings window and read at the next start, the values come back unchanged.
    const QByteArray saved = joinLines(jdkIniLines(taken.jdkPath, taken));
    VESK_EXPECT(saved.count('\n') == 6);
    VESK_EXPECT(settingsFromJdkIni(splitLines(saved)) == taken);
}

void checkSourceNaming(const uint8_t* data, size_t size) {
    const QByteArray bytes = bytesOf(data, size);
    const QStringList lines = splitLines(bytes);
    const int at = packageLineIndex(lines);
    VESK_EXPECT(at >= 0 && (lines.isEmpty() ? at == 0 : at < lines.size()));
    for (int i = 0; i < at; ++i)
        VESK_EXPECT(!lines[i].contains(QStringLiteral("package")));
    const QString package = packageOfSource(lines);
    VESK_EXPECT(!package.contains(u' ') && !package.contains(u';'));
    if (!lines.isEmpty()) {
        const QString& line = lines[at];
        const qsizetype word = line.indexOf(QStringLiteral("package"));
        const qsizetype end = word < 0 ? -1 : line.indexOf(u';', word);
        QString declaration = end < 0 ? line : line.left(end);
        if (word < 0 || declaration.contains(QStringLiteral("//")))
            VESK_EXPECT(package.isEmpty());
        else
            VESK_EXPECT(declaration.remove(u' ').endsWith(package));
    }

    // The first line stands for a path to the edited file.
    const QString path = lines.value(0);
    const QString name = sourceFileNameOf(path);
    VESK_EXPECT(!name.contains(u'/') && !name.contains(u'\\'));
    VESK_EXPECT(path.endsWith(name));
    const QString folder = sourceFolderOf(path);
    if (path.contains(u'/') || path.contains(u'\\'))
        VESK_EXPECT(!folder.isEmpty() && path.startsWith(folder));
    else
        VESK_EXPECT(folder.isEmpty());
    const QString cls = classNameOf(name);
    VESK_EXPECT(cls.size() == qMax<qsizetype>(0, name.size() - 5) && name.startsWith(cls));
    const QString qualified = qualifiedClassNameOf(package, cls);
    VESK_EXPECT(qualified.endsWith(cls));
    VESK_EXPECT(package.isEmpty() ? qualified == cls : qualified.startsWith(package + u'.'));
    const QString classFile = classFilePathOf(package, cls);
    VESK_EXPECT(classFile.endsWith(cls + QStringLiteral(".class")));
    VESK_EXPECT(classFile.count(u'/') ==
                (package.isEmpty() ? 0 : package.count(u'.') + package.count(u'/') + 1));

    // What a command works out for itself: the same names, and its files inside its folder.
    const QString fallback = QStringLiteral("/start/folder");
    const SourceContext context = sourceContextOf(path, lines, fallback);
    VESK_EXPECT(context.file == path && context.fileName == name && context.className == cls);
    VESK_EXPECT(context.packageName == package && context.qualifiedClassName() == qualified);
    VESK_EXPECT(context.folder == (folder.isEmpty() ? fallback : folder));
    const QString written = context.pathOf(QStringLiteral("init.ini"));
    VESK_EXPECT(sourceFolderOf(written) == context.folder);
    VESK_EXPECT(sourceFileNameOf(written) == QStringLiteral("init.ini"));
}

void checkCp1251(const uint8_t* data, size_t size) {
    const QByteArray bytes = bytesOf(data, size);
    const QByteArray utf8 = cp1251ToUtf8(bytes);
    const QString text = QString::fromUtf8(utf8);
    // Valid UTF-8, one character per byte, ASCII unchanged in place.
    VESK_EXPECT(text.toUtf8() == utf8);
    VESK_EXPECT(text.size() == bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80)
            VESK_EXPECT(text[i] == QChar(byte));
        else
            VESK_EXPECT(text[i].unicode() >= 0x80 && !text[i].isSurrogate() &&
                        text[i] != QChar::ReplacementCharacter);
    }
}

void checkWordLists(const uint8_t* data, size_t size) {
    // A class list file: every line is one class box entry naming its own list file.
    const QStringList entries = splitLines(bytesOf(data, size));
    const IdePaths paths =
        idePathsFor(QStringLiteral("/opt/vesk/Vesk-mini"), QStringLiteral("/home/pupil"));
    const QString folder = QStringLiteral("/opt/vesk/class_key/");
    for (const QString& entry : entries) {
        const QString path = classWordListPath(paths, entry);
        VESK_EXPECT(path.startsWith(folder) && path.endsWith(QStringLiteral(".ini")));
        VESK_EXPECT(path.mid(folder.size()) == (entry.isEmpty() ? QStringLiteral("key_java.ini")
                                                                : entry + QStringLiteral(".ini")));
    }
    VESK_EXPECT(keywordWindowListPath(paths) == QStringLiteral("/opt/vesk/key_java.ini"));
}
