#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class CheckerArchive;
class QProcess;
class QTemporaryDir;
class QTimer;

// One compiler message about the pupil's source.
struct Problem {
    // Hint: what the compiler accepts but a pupil hardly means (found by the checker itself).
    enum Kind { Error, Warning, Hint };
    Kind kind = Error;
    int line = -1;   // 1-based; -1 when the message names no place
    int column = -1; // 1-based
    // Character offsets (UTF-16 units) in the checked text; -1 when unknown. `position` is the
    // one the message points at.
    qint64 start = -1;
    qint64 position = -1;
    qint64 end = -1;
    QString code;    // javac's key, such as "compiler.err.expected"
    QString message; // javac's own text
    // Empty for the checked source; else the other file of its folder the error is in (its line
    // and column are given, its offsets say nothing about the checked text).
    QString file;
    // What the checker learnt beside the message: misspelt and meant names, the class to import,
    // edits (see checker/VeskInsight.java).
    QMap<QString, QString> facts;

    bool operator==(const Problem&) const = default;
};

// What one check found.
struct CheckResult {
    enum Status {
        Ok,
        Errors,
        Unavailable, // no check with this JDK at all
        NotChecked,  // this one check gave no verdict (it overran its time, the compiler gave up)
    };
    Status status = Ok;
    QList<Problem> problems;
    // For Unavailable and NotChecked: why there is no check, in Russian (empty: say nothing).
    QString reason;
};

// The checker's line protocol (see checker/VeskChecker.java).
namespace checker_protocol {
QByteArray request(quint64 id, const QString& fileName, const QString& folder,
                   const QStringList& options, const QByteArray& source);
// One answer line ("D …" or "END …") into `result`; returns the id it belongs to and sets
// `finished` for "END"; 0 for a line that is neither.
quint64 readLine(const QByteArray& line, CheckResult& result, bool& finished);
QString unescaped(const QString& text);
QMap<QString, QString> facts(const QString& field);
// Why a check gave no verdict, in Russian, from the checker's word for it ("resources", …).
QString notCheckedText(const QString& why);
} // namespace checker_protocol

// The check of one source text.
struct CheckRequest {
    QString javaProgram; // the java of the settings' JDK
    QString checkerPath; // the folder holding VeskChecker.jar
    QString fileName;    // Sum.java: the compiler checks the class name against it
    QString folder;      // the source folder, for the pupil's other classes
    QStringList options; // javac options of the settings
    QByteArray source;   // UTF-8
};

// Keeps one JVM with the JDK's compiler running and checks sources through it. It starts when
// warmed up or on the first check, restarts when the java program changes or a check overruns
// its time, and ends after some idle minutes or with the IDE. Only the newest check counts: one
// overtaken by a newer request is dropped unanswered. Its JVM maps a class-data archive of the
// compiler's classes from the user's cache folder, made once per JDK (see CheckerArchive).
class CompileChecker : public QObject {
    Q_OBJECT
public:
    explicit CompileChecker(QObject* parent = nullptr);
    ~CompileChecker() override;

    using Answer = std::function<void(const CheckResult&)>;
    void check(const CheckRequest& request, Answer answer);
    // Starts the checker ahead of the pupil's first check, when none runs, and has it check a
    // small program of the usual kind, so that the compiler's classes are loaded and compiled
    // by the time the pupil's text comes. `base` names the JDK, the checker and the folder; its
    // source is not checked. A check asked for before the checker is ready goes instead.
    void warmUp(const CheckRequest& base);
    bool isRunning() const { return m_process != nullptr; }
    // The warm-up's check: a program with the constructs and slips pupils write.
    static CheckRequest warmUpRequest(const CheckRequest& base);
    // The options every checker JVM starts with (measured in bench/diagnostics: small and quick
    // to start, well under 80 MiB resident after a hundred checks).
    static QStringList jvmOptions();

    // The checker's process id, 0 when none runs (for the benchmark's memory figure).
    qint64 processId() const;
    CheckerArchive& archive() { return *m_archive; }
    static constexpr int IdleMinutes = 10;
    // A check takes well under a second once the checker runs; one that takes this long is
    // held by something (a file that never ends, a source the compiler struggles with).
    static constexpr int TimeLimitSeconds = 30;
    void setTimeLimit(int milliseconds);

private:
    // Takes up another JDK or checker: the running one stops.
    void adopt(const CheckRequest& request);
    void start(const CheckRequest& request);
    void stop();
    void sendPending();
    void writeRunning();
    void readAnswers();
    void fail(const QString& reason);
    // The running check gets no verdict: its checker is stopped and the newest request, if any,
    // goes to a new one.
    void abandonRunning(const QString& reason);
    // The checker did not get ready in time: the waiting check gets no verdict.
    void abandonStart(const QString& reason);

    QProcess* m_process = nullptr;
    // The checker's private folder; removed once it has ended, also when it was killed.
    std::unique_ptr<QTemporaryDir> m_folder;
    QTimer* m_idle;
    QTimer* m_overrun;
    CheckerArchive* m_archive;
    // Started without an archive: one is made after its first answer.
    bool m_wantsArchive = false;
    QString m_java; // the located java program of the running checker
    QString m_javaProgram;
    QString m_checkerPath;
    bool m_ready = false;
    bool m_unavailable = false;
    QString m_unavailableReason;
    QByteArray m_buffer;
    quint64 m_nextId = 1;
    // The check in the checker now, and the newest one waiting for it to end.
    quint64 m_runningId = 0;
    CheckRequest m_runningRequest;
    Answer m_runningAnswer;
    CheckResult m_runningResult;
    bool m_hasPending = false;
    CheckRequest m_pending;
    Answer m_pendingAnswer;
    bool m_retriedWithoutOptions = false;
};

// Converts a character offset (UTF-16 units) of a text into a byte offset of its UTF-8 form.
qint64 utf8Offset(const QString& text, qint64 utf16Offset);
