#include "compile/compile_checker.h"

#include "compile/checker_archive.h"
#include "core/process_runner.h"
#include "core/user_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

namespace checker_protocol {

QByteArray request(quint64 id, const QString& fileName, const QString& folder,
                   const QStringList& options, const QByteArray& source) {
    // A name or option with a line break would end its line early; the checker then reads the
    // rest as the next field, so such characters are left out.
    const auto oneLine = [](QString text) {
        text.remove(u'\n');
        text.remove(u'\r');
        return text.toUtf8();
    };
    QStringList cleanOptions;
    for (const QString& option : options)
        cleanOptions << QString(option).remove(u'\t');
    return "CHECK " + QByteArray::number(id) + ' ' + QByteArray::number(source.size()) + '\n' +
           oneLine(fileName) + '\n' + oneLine(folder) + '\n' + oneLine(cleanOptions.join(u'\t')) +
           '\n' + source;
}

QString unescaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const QChar next = text[++i];
        out += next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next;
    }
    return out;
}

QMap<QString, QString> facts(const QString& field) {
    QMap<QString, QString> out;
    for (const QString& pair : field.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        if (equals <= 0)
            continue;
        // Values are URL-encoded, a blank as "+".
        QString value = pair.mid(equals + 1);
        value.replace(u'+', u' ');
        out.insert(pair.left(equals), QUrl::fromPercentEncoding(value.toUtf8()));
    }
    return out;
}

QString notCheckedText(const QString& why) {
    if (why == QStringLiteral("resources"))
        return QStringLiteral("Проверка ошибок не удалась: компилятору не хватило памяти или "
                              "стека (так бывает, например, при очень глубокой вложенности "
                              "скобок).");
    return QStringLiteral("Проверка ошибок не удалась: в компиляторе произошёл сбой.");
}

quint64 readLine(const QByteArray& line, CheckResult& result, bool& finished) {
    finished = false;
    const QString text = QString::fromUtf8(line);
    if (text.startsWith(QStringLiteral("END "))) {
        const QStringList parts = text.split(u' ');
        if (parts.size() < 3)
            return 0;
        finished = true;
        const QString status = parts[2];
        if (status == QStringLiteral("ok")) {
            result.status = CheckResult::Ok;
        } else if (status == QStringLiteral("errors")) {
            result.status = CheckResult::Errors;
        } else {
            // The compiler gave up, or refused the options: no verdict about the source.
            result.status = CheckResult::NotChecked;
            result.reason =
                status == QStringLiteral("badoptions") ? status : notCheckedText(parts.value(3));
        }
        return parts[1].toULongLong();
    }
    if (!text.startsWith(QStringLiteral("D ")))
        return 0;
    const QStringList fields = text.mid(2).split(u'\t');
    if (fields.size() < 11)
        return 0;
    Problem problem;
    problem.kind = fields[1] == QStringLiteral("W")   ? Problem::Warning
                   : fields[1] == QStringLiteral("H") ? Problem::Hint
                                                      : Problem::Error;
    problem.line = fields[2].toInt();
    problem.column = fields[3].toInt();
    problem.start = fields[4].toLongLong();
    problem.position = fields[5].toLongLong();
    problem.end = fields[6].toLongLong();
    problem.code = fields[7];
    problem.file = unescaped(fields[8]);
    problem.facts = facts(fields[9]);
    // The message is the rest: an unescaped tab cannot occur, but keep any that does.
    problem.message = unescaped(fields.mid(10).join(u'\t'));
    result.problems << problem;
    return fields[0].toULongLong();
}

} // namespace checker_protocol

namespace {

QString unavailable(const QString& why) {
    return QStringLiteral("Проверка ошибок выключена: ") + why;
}

QString overranText(int milliseconds) {
    return QStringLiteral("Проверка ошибок не удалась: компилятор не ответил за %1 с.")
        .arg((milliseconds + 999) / 1000);
}

QString checkerJar(const QString& checkerPath) {
    return checkerPath + QStringLiteral("/VeskChecker.jar");
}

// What a pupil's program holds: input, text, a loop, a method with a result, a list, and the
// slips pupils make most (a type that does not fit, a misspelt method, a missing name). The
// first class is whole, so that the compiler's later steps run too, which it skips for a class
// with errors.
const char kWarmUpProgram[] =
    "import java.util.ArrayList;\n"
    "import java.util.Scanner;\n"
    "\n"
    "public class Warm {\n"
    "    static int sum(int[] numbers) {\n"
    "        int total = 0;\n"
    "        for (int i = 0; i < numbers.length; i++) {\n"
    "            if (numbers[i] % 2 == 0 && numbers[i] > 0) total += numbers[i];\n"
    "        }\n"
    "        return total;\n"
    "    }\n"
    "\n"
    "    public static void main(String[] args) {\n"
    "        Scanner in = new Scanner(System.in);\n"
    "        ArrayList<String> words = new ArrayList<>();\n"
    "        String line = in.nextLine().trim();\n"
    "        while (!line.isEmpty()) {\n"
    "            words.add(line.toUpperCase());\n"
    "            line = in.nextLine();\n"
    "        }\n"
    "        double mean =\n"
    "            words.size() > 0 ? (double) sum(new int[] {1, 2, 3}) / words.size() : 0;\n"
    "        System.out.println(\"Слов: \" + words.size() + \", среднее \" + mean);\n"
    "        System.out.printf(\"%.2f%n\", Math.sqrt(mean));\n"
    "    }\n"
    "}\n"
    "\n"
    "class WarmSlips {\n"
    "    void slips(String s) {\n"
    "        int n = s;\n"
    "        System.out.printn(s);\n"
    "        int k = s.length;\n"
    "        Strin t = \"\";\n"
    "        if (s == \"да\") n = n / 2;\n"
    "    }\n"
    "}\n";

} // namespace

CompileChecker::CompileChecker(QObject* parent)
    : QObject(parent), m_idle(new QTimer(this)), m_overrun(new QTimer(this)),
      m_archive(new CheckerArchive(this)) {
    m_idle->setSingleShot(true);
    m_idle->setInterval(IdleMinutes * 60 * 1000);
    connect(m_idle, &QTimer::timeout, this, &CompileChecker::stop);
    m_overrun->setSingleShot(true);
    m_overrun->setInterval(TimeLimitSeconds * 1000);
    connect(m_overrun, &QTimer::timeout, this, [this] {
        const QString reason = overranText(m_overrun->interval());
        m_ready ? abandonRunning(reason) : abandonStart(reason);
    });
}

void CompileChecker::setTimeLimit(int milliseconds) {
    m_overrun->setInterval(milliseconds);
}

CompileChecker::~CompileChecker() {
    stop();
}

qint64 CompileChecker::processId() const {
    return m_process ? m_process->processId() : 0;
}

QStringList CompileChecker::jvmOptions() {
    // A serial collector and a heap that starts small and gives back what a check no longer
    // needs; only the quick compiler (a check's code is short-lived and the optimizing compiler
    // costs more time than it saves); no shared performance file. Every one is known from
    // JDK 8 on.
    return {QStringLiteral("-XX:+UseSerialGC"),
            QStringLiteral("-Xms8m"),
            QStringLiteral("-Xmx256m"),
            QStringLiteral("-XX:MinHeapFreeRatio=10"),
            QStringLiteral("-XX:MaxHeapFreeRatio=20"),
            QStringLiteral("-XX:TieredStopAtLevel=1"),
            QStringLiteral("-XX:-UsePerfData"),
            QStringLiteral("-Xshare:auto"),
            QStringLiteral("-Duser.language=en")};
}

CheckRequest CompileChecker::warmUpRequest(const CheckRequest& base) {
    CheckRequest request = base;
    request.fileName = QStringLiteral("Warm.java");
    // Alone: no class of the pupil's folder and no option of the settings is involved.
    request.folder.clear();
    request.options.clear();
    request.source = kWarmUpProgram;
    return request;
}

void CompileChecker::adopt(const CheckRequest& request) {
    if (request.javaProgram == m_javaProgram && request.checkerPath == m_checkerPath)
        return;
    // Another JDK: its own compiler checks from now on.
    stop();
    m_javaProgram = request.javaProgram;
    m_checkerPath = request.checkerPath;
    m_unavailable = false;
}

void CompileChecker::check(const CheckRequest& request, Answer answer) {
    adopt(request);
    if (m_unavailable) {
        CheckResult result;
        result.status = CheckResult::Unavailable;
        result.reason = m_unavailableReason;
        answer(result);
        return;
    }
    m_idle->start();
    // Whatever waited is overtaken by this request.
    m_pending = request;
    m_pendingAnswer = std::move(answer);
    m_hasPending = true;
    if (!m_process)
        start(request);
    sendPending();
}

void CompileChecker::warmUp(const CheckRequest& base) {
    adopt(base);
    if (m_unavailable || m_process)
        return;
    m_idle->start();
    // Waits for the checker to get ready; a real check asked for meanwhile takes its place.
    m_pending = warmUpRequest(base);
    m_pendingAnswer = nullptr;
    m_hasPending = true;
    start(base);
    sendPending();
}

void CompileChecker::start(const CheckRequest& request) {
    // An IDE folder without the checker (a copy made by hand) simply has no check; there is
    // nothing the pupil could do about it.
    const QString jar = checkerJar(request.checkerPath);
    if (!QFileInfo(jar).isFile()) {
        fail(QString());
        return;
    }
    const QString java = locateExecutable(request.javaProgram);
    if (java.isEmpty()) {
        fail(unavailable(QStringLiteral("не найдена программа java (%1); JDK выбирается в "
                                        "«Настройка → Параметры».")
                             .arg(request.javaProgram)));
        return;
    }
    // Its own folder, made here so that the IDE can remove it should the checker be killed.
    const QString temporary = privateTemporaryFolder();
    m_folder = std::make_unique<QTemporaryDir>(temporary + QStringLiteral("/vesk-check-XXXXXX"));
    if (!m_folder->isValid()) {
        m_folder.reset();
        fail(
            unavailable(QStringLiteral("не удаётся создать временную папку (%1).").arg(temporary)));
        return;
    }
    bool hasArchive = false;
    const QStringList archive = m_archive->options(java, jar, &hasArchive);
    m_wantsArchive = !hasArchive;
    m_java = java;
    m_process = new QProcess(this);
    m_process->setProgram(java);
    m_process->setArguments(jvmOptions() + archive +
                            QStringList{QStringLiteral("-Djava.io.tmpdir=") + temporary,
                                        QStringLiteral("-jar"), jar, m_folder->path()});
    m_process->setStandardErrorFile(QProcess::nullDevice());
    connect(m_process, &QProcess::readyReadStandardOutput, this, &CompileChecker::readAnswers);
    connect(m_process, &QProcess::finished, this, [this] {
        if (m_ready && m_runningId != 0) {
            // It ended in the middle of a check (killed, out of memory): as if it overran.
            abandonRunning(checker_protocol::notCheckedText(QString()));
            return;
        }
        // It ended by itself: the next check starts a new one.
        const bool wasReady = m_ready;
        stop();
        if (!wasReady && !m_unavailable)
            fail(unavailable(
                QStringLiteral("программа java (%1) не запустила проверку.").arg(m_javaProgram)));
    });
    m_process->start(QIODevice::ReadWrite);
    if (!m_process->waitForStarted(5000)) {
        delete m_process;
        m_process = nullptr;
        m_folder.reset();
        fail(unavailable(QStringLiteral("программа java (%1) не запускается.").arg(java)));
        return;
    }
    // Its start counts against the time limit too: a JVM that never gets ready holds no one.
    m_overrun->start();
}

void CompileChecker::stop() {
    m_idle->stop();
    m_overrun->stop();
    if (m_process) {
        QProcess* process = m_process;
        m_process = nullptr;
        process->disconnect(this);
        // The end of its input ends the checker; one that does not end is stopped.
        process->closeWriteChannel();
        if (!process->waitForFinished(1000)) {
            process->kill();
            process->waitForFinished(1000);
        }
        // Later: this may run inside the process's own signal.
        process->deleteLater();
    }
    // Gone with it, whether it ended by itself or was killed.
    m_folder.reset();
    m_ready = false;
    m_runningId = 0;
    m_buffer.clear();
}

void CompileChecker::fail(const QString& reason) {
    m_unavailable = true;
    m_unavailableReason = reason;
    CheckResult result;
    result.status = CheckResult::Unavailable;
    result.reason = reason;
    // The newest request learns why; an older one still running is overtaken by it.
    Answer answer;
    if (m_hasPending) {
        m_hasPending = false;
        answer = std::move(m_pendingAnswer);
    } else if (m_runningId != 0) {
        answer = std::move(m_runningAnswer);
    }
    m_runningId = 0;
    m_overrun->stop();
    if (answer)
        answer(result);
}

void CompileChecker::abandonRunning(const QString& reason) {
    const Answer answer = std::move(m_runningAnswer);
    m_runningId = 0;
    // The end of its input ends it at once, also mid-check, after it removed its private folder;
    // only one that is stuck as a whole is killed.
    stop();
    if (m_hasPending) {
        // The newer text overtook this one anyway: it is checked by a new checker.
        m_idle->start();
        start(m_pending);
        sendPending();
        return;
    }
    CheckResult result;
    result.status = CheckResult::NotChecked;
    result.reason = reason;
    if (answer)
        answer(result);
}

void CompileChecker::abandonStart(const QString& reason) {
    stop();
    Answer answer;
    if (m_hasPending) {
        m_hasPending = false;
        answer = std::move(m_pendingAnswer);
    }
    CheckResult result;
    result.status = CheckResult::NotChecked;
    result.reason = reason;
    if (answer)
        answer(result);
}

void CompileChecker::sendPending() {
    // Before the checker is ready a newer request may still take the waiting one's place.
    if (!m_hasPending || !m_process || !m_ready || m_runningId != 0)
        return;
    m_hasPending = false;
    m_runningId = m_nextId++;
    m_runningRequest = m_pending;
    m_runningAnswer = std::move(m_pendingAnswer);
    m_runningResult = CheckResult();
    m_retriedWithoutOptions = false;
    writeRunning();
}

void CompileChecker::writeRunning() {
    m_process->write(checker_protocol::request(m_runningId, m_runningRequest.fileName,
                                               m_runningRequest.folder, m_runningRequest.options,
                                               m_runningRequest.source));
    m_overrun->start();
}

void CompileChecker::readAnswers() {
    if (!m_process)
        return;
    m_buffer += m_process->readAllStandardOutput();
    qsizetype end;
    while (m_process && (end = m_buffer.indexOf('\n')) >= 0) {
        const QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        if (line == "READY") {
            m_ready = true;
            m_overrun->stop();
            sendPending();
            continue;
        }
        if (line == "NOCOMPILER") {
            m_ready = true; // it ended on purpose: no second message
            fail(unavailable(QStringLiteral("у выбранной Java нет компилятора (нужен JDK, а не "
                                            "только JRE); JDK выбирается в «Настройка → "
                                            "Параметры».")));
            return;
        }
        bool finished = false;
        CheckResult partial = m_runningResult;
        const quint64 id = checker_protocol::readLine(line, partial, finished);
        if (id == 0 || id != m_runningId)
            continue;
        m_runningResult = partial;
        if (!finished)
            continue;
        if (m_runningResult.reason == QStringLiteral("badoptions") && !m_retriedWithoutOptions &&
            !m_runningRequest.options.isEmpty()) {
            // Options this compiler does not take (such as "--help"): check without them.
            m_retriedWithoutOptions = true;
            m_runningResult = CheckResult();
            m_runningRequest.options.clear();
            writeRunning();
            continue;
        }
        if (m_runningResult.reason == QStringLiteral("badoptions"))
            m_runningResult.reason = checker_protocol::notCheckedText(QString());
        m_runningId = 0;
        m_overrun->stop();
        const Answer answer = std::move(m_runningAnswer);
        const CheckResult result = m_runningResult;
        // An answer overtaken by a newer request is dropped: its marks would be stale.
        if (!m_hasPending && answer)
            answer(result);
        sendPending();
        if (m_wantsArchive && m_process) {
            // The checker works: the archive for its next start is made beside it.
            m_wantsArchive = false;
            m_archive->makeIfMissing(m_java, checkerJar(m_checkerPath), jvmOptions(),
                                     checker_protocol::request(1, QStringLiteral("Warm.java"),
                                                               QString(), {}, kWarmUpProgram));
        }
    }
}

qint64 utf8Offset(const QString& text, qint64 utf16Offset) {
    if (utf16Offset <= 0)
        return 0;
    return QStringView(text).left(qMin<qint64>(utf16Offset, text.size())).toUtf8().size();
}
