#include "core/javafx_options.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace {

bool holdsJavaFx(const QString& folder) {
    return QFileInfo(folder + QStringLiteral("/javafx.controls.jar")).isFile();
}

bool isPlainInOptions(QChar c) {
    return c.isLetterOrNumber() || QStringLiteral("_-./+,:@%=").contains(c);
}

// One word of an option line: where it stands in the text and what it says without its quotes.
struct OptionWord {
    qsizetype from = 0;
    qsizetype to = 0;
    QString value;
};

// Blanks separate words and quotes hold a stretch together, as for bash and the IDE's own
// splitting alike.
QList<OptionWord> optionWords(const QString& options) {
    QList<OptionWord> words;
    qsizetype i = 0;
    const qsizetype n = options.size();
    while (i < n) {
        while (i < n && options[i].isSpace())
            ++i;
        if (i == n)
            break;
        OptionWord word;
        word.from = i;
        QChar quote;
        while (i < n && (!quote.isNull() || !options[i].isSpace())) {
            const QChar c = options[i++];
            if (quote.isNull() && (c == u'"' || c == u'\''))
                quote = c;
            else if (c == quote)
                quote = QChar();
            else
                word.value += c;
        }
        word.to = i;
        words << word;
    }
    return words;
}

// A module path every folder of which is JavaFX's.
bool isJavaFxModulePath(const QString& value) {
    const QStringList folders = value.split(u':', Qt::SkipEmptyParts);
    return !folders.isEmpty() && std::all_of(folders.begin(), folders.end(), [](const QString& f) {
        return f.contains(QStringLiteral("javafx"), Qt::CaseInsensitive) ||
               f.contains(QStringLiteral("openjfx"), Qt::CaseInsensitive) || holdsJavaFx(f);
    });
}

// A list of modules that are all JavaFX's.
bool isJavaFxModuleList(const QString& value) {
    const QStringList modules = value.split(u',', Qt::SkipEmptyParts);
    return !modules.isEmpty() && std::all_of(modules.begin(), modules.end(), [](const QString& m) {
        return m.startsWith(QStringLiteral("javafx."));
    });
}

// For an option that serves JavaFX alone (given its value): how it is checked.
using ValueCheck = bool (*)(const QString&);
ValueCheck javaFxOptionCheck(const QString& option) {
    if (option == u"--module-path" || option == u"-p")
        return isJavaFxModulePath;
    if (option == u"--add-modules" || option == u"--enable-native-access")
        return isJavaFxModuleList;
    return nullptr;
}

} // namespace

QString systemJdkFolder() {
    const QString javac = QStandardPaths::findExecutable(QStringLiteral("javac"));
    if (javac.isEmpty())
        return {};
    QDir bin = QFileInfo(QFileInfo(javac).canonicalFilePath()).dir();
    return bin.cdUp() ? bin.absolutePath() : QString();
}

QString javaFxLibFolder(const QString& jdkFolder, const QString& systemLibFolder) {
    const QString jdk = jdkFolder.isEmpty() ? systemJdkFolder() : jdkFolder;
    if (!jdk.isEmpty()) {
        const QDir beside = QFileInfo(QFileInfo(jdk).absoluteFilePath()).dir();
        // The newest SDK by name when there are several (javafx-sdk-17… before javafx-sdk-21…).
        QStringList sdks = beside.entryList({QStringLiteral("javafx-sdk*")},
                                            QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        std::reverse(sdks.begin(), sdks.end());
        for (const QString& sdk : sdks) {
            const QString lib = beside.filePath(sdk) + QStringLiteral("/lib");
            if (holdsJavaFx(lib))
                return lib;
        }
    }
    return holdsJavaFx(systemLibFolder) ? systemLibFolder : QString();
}

QString javaFxOptions(const QString& libFolder) {
    // The options are read by bash in the scripts and split at blanks by the direct commands:
    // a folder with other characters is kept one word by single quotes, which both understand.
    const bool plain = std::all_of(libFolder.begin(), libFolder.end(), isPlainInOptions);
    const QString folder = plain ? libFolder : u'\'' + libFolder + u'\'';
    return QStringLiteral("--module-path ") + folder +
           QStringLiteral(" --add-modules javafx.controls");
}

QString javaFxMissingText() {
    return QStringLiteral("JavaFX не подключена: Настройка → Параметры");
}

bool usesJavaFx(const QStringList& sourceLines) {
    static const QRegularExpression javaFx(QStringLiteral("\\bjavafx\\.[a-z]"));
    return std::any_of(sourceLines.begin(), sourceLines.end(),
                       [](const QString& line) { return javaFx.match(line).hasMatch(); });
}

QString withoutJavaFxOptions(const QString& options) {
    const QList<OptionWord> words = optionWords(options);
    // Stretches of the text to leave out, each with the blanks before it.
    QList<std::pair<qsizetype, qsizetype>> cuts;
    const auto cut = [&](qsizetype first, qsizetype last) {
        qsizetype from = words[first].from;
        while (from > 0 && options[from - 1].isSpace())
            --from;
        cuts.append({from, words[last].to});
    };
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i].value;
        const qsizetype equals = word.indexOf(u'=');
        if (equals > 0) {
            // --add-modules=javafx.controls
            const ValueCheck check = javaFxOptionCheck(word.left(equals));
            if (check && check(word.mid(equals + 1)))
                cut(i, i);
            continue;
        }
        const ValueCheck check = javaFxOptionCheck(word);
        if (check && i + 1 < words.size() && check(words[i + 1].value)) {
            cut(i, i + 1);
            ++i;
        }
    }
    if (cuts.isEmpty())
        return options;
    QString rest;
    qsizetype at = 0;
    for (const auto& [from, to] : cuts) {
        rest += options.mid(at, from - at);
        at = to;
    }
    rest += options.mid(at);
    // What was only JavaFX leaves no option at all, not a lone blank.
    return rest.trimmed().isEmpty() ? QString() : rest;
}

Settings settingsForProgram(const Settings& settings, const QStringList& sourceLines) {
    if (usesJavaFx(sourceLines))
        return settings;
    Settings plain = settings;
    plain.javaOptions = withoutJavaFxOptions(settings.javaOptions);
    plain.javacOptions = withoutJavaFxOptions(settings.javacOptions);
    return plain;
}
