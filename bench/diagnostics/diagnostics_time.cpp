// Times the check of the pupil's source inside the IDE, as the pupil meets it: a type slip (the
// compiler's full check) and a syntax slip, on files of 30, 300 and 3,000 lines.
//  - first marks after start: from the IDE made on the file to its marks drawn (the file is
//    checked once the window is up), with the checker's class-data archive and without it,
//    against a cold javac of the same file, in neighbouring runs of rotating order;
//  - a Save a few seconds after start, the checker warmed up on its own;
//  - Save to marks drawn with the checker warm;
//  - the checker's resident memory after a hundred checks, at once and after a pause;
//  - a key's handling while checks run, against the same without checks, in alternating blocks.
// Usage: vesk_diagnostics_time RUNS   (prints a Markdown table with the goals)
#include "../bench_dialogs.h"
#include "app/ide.h"
#include "app/main_window.h"
#include "app/source_check.h"
#include "compile/checker_archive.h"
#include "compile/compile_checker.h"
#include "editor/editor_bytes.h"
#include "editor/java_editor.h"
#include "widgets/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

enum class Slip { Type, Syntax };

// A program of about `lines` lines of the kind pupils write, with one slip in its middle;
// `variant` changes a number, so that each text is a new one.
QByteArray program(int lines, Slip slip, int variant) {
    QByteArray text = "import java.util.ArrayList;\nimport java.util.Scanner;\n\n"
                      "public class Big {\n";
    int count = 4;
    bool slipped = false;
    for (int k = 0; count < lines - 9; ++k) {
        const QByteArray n = QByteArray::number(k);
        const bool here = !slipped && count + 7 >= lines / 2;
        text += "    static int sum" + n + "(int[] a) {\n";
        text += "        int s = " + QByteArray::number(variant) + ";\n";
        text += "        for (int j = 0; j < a.length; j++) s += a[j] * " + n + ";\n";
        text += "        String t = \"строка \" + s;\n";
        if (here && slip == Slip::Type)
            text += "        int wrong = t;\n";
        else if (here)
            text += "        s = s + 1\n";
        else
            text += "        if (t.equals(\"x\")) s++;\n";
        text += "        return s;\n    }\n";
        slipped = slipped || here;
        count += 7;
    }
    text += "    public static void main(String[] args) {\n"
            "        Scanner in = new Scanner(System.in);\n"
            "        ArrayList<String> list = new ArrayList<>();\n"
            "        int n = in.nextInt();\n"
            "        list.add(\"n=\" + n);\n"
            "        System.out.println(list.get(0) + sum0(new int[] {n, 2}));\n"
            "    }\n}\n";
    return text;
}

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

long statusKib(qint64 pid, const char* key) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (pid <= 0 || !status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').front().toLong();
    return -1;
}

QString loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readAll()).section(u' ', 0, 2);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::exit(1);
}

// Waits, handling events, until `done` or `ms` have passed.
bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

void pause(int ms) {
    waitFor([] { return false; }, ms);
}

// A cold javac of the file, as a compile in the terminal starts it.
double coldJavac(const QString& source, const QString& classes) {
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral("javac"), {QStringLiteral("-d"), classes, source});
    process.waitForFinished(-1);
    return timer.nsecsElapsed() / 1e6;
}

// Each IDE gets a data folder of its own: the texts the bench leaves unsaved would otherwise be
// offered back, as after a crash, by the next IDE on the same file.
std::unique_ptr<Ide> makeIde(const QStringList& arguments) {
    static QTemporaryDir dataHomes;
    static int made = 0;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHomes.filePath(QString::number(++made))));
    auto ide = std::make_unique<Ide>(std::make_unique<BenchDialogs>(), arguments,
                                     QStringLiteral(VESK_STAGE_DIR "/Vesk-mini"),
                                     Ide::Windows::RestAfterFirstPaint);
    return ide;
}

// From the IDE made on `source` to its first marks drawn (its open check after the first paint).
double firstMarks(const QString& source) {
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<Ide> ide = makeIde({source});
    int marks = -1;
    QObject::connect(&ide->sourceCheck(), &SourceCheck::marked, [&](int n) { marks = n; });
    ide->mainWindow().show();
    if (!waitFor([&] { return marks >= 0; }, 120000)) {
        std::fprintf(stderr, "no marks after start\n");
        std::exit(1);
    }
    ide->editor().viewport()->repaint();
    const double ms = timer.nsecsElapsed() / 1e6;
    if (marks != 1) {
        std::fprintf(stderr, "expected one mark after start, got %d\n", marks);
        std::exit(1);
    }
    return ms;
}

// Save to marks drawn.
double timedSave(Ide& ide) {
    int marks = -1;
    const auto connection = QObject::connect(&ide.sourceCheck(), &SourceCheck::marked,
                                             [&](int problems) { marks = problems; });
    QElapsedTimer timer;
    timer.start();
    ide.mainWindow().action(Command::SaveFile)->trigger();
    if (!waitFor([&] { return marks >= 0; }, 120000)) {
        std::fprintf(stderr, "no marks after Save\n");
        std::exit(1);
    }
    ide.editor().viewport()->repaint();
    const double ms = timer.nsecsElapsed() / 1e6;
    QObject::disconnect(connection);
    if (marks != 1) {
        std::fprintf(stderr, "expected one mark after Save, got %d\n", marks);
        std::exit(1);
    }
    return ms;
}

// One key typed while the pupil types: from its arrival to its change drawn, with the events
// that were waiting before it (such as a checker's answer) handled first, as a real key waits.
double keyLatency(JavaEditor& editor) {
    bool typed = false;
    const auto connection = QObject::connect(&editor, &JavaEditor::edited, [&] { typed = true; });
    QElapsedTimer timer;
    timer.start();
    QCoreApplication::postEvent(
        &editor, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
    QCoreApplication::postEvent(
        &editor, new QKeyEvent(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
    while (!typed)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    editor.viewport()->repaint();
    const double ms = timer.nsecsElapsed() / 1e6;
    QObject::disconnect(connection);
    return ms;
}

struct Row {
    QString what;
    QString figure;
    QString goal;
    QString met;
};

QString ms(double value) {
    return QString::number(value, 'f', value < 100 ? 1 : 0) + QStringLiteral(" ms");
}

QString yesNo(bool met) {
    return met ? QStringLiteral("yes") : QStringLiteral("**no**");
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 11;
    QTemporaryDir dir;
    // The IDE's settings and copies stay in this run's own folder.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
        qputenv(name, QFile::encodeName(dir.path()));
    // The user's cache, with and without the checker's archive.
    const QString withArchive = dir.filePath(QStringLiteral("cache"));
    const QString withoutArchive = dir.filePath(QStringLiteral("no-cache"));
    QDir().mkpath(withArchive);
    const auto useCache = [](const QString& folder) {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(folder));
    };
    const QString loadBefore = loadAverage();
    std::vector<Row> rows;

    // The very first start of all makes the archive; it is made before anything is timed.
    {
        useCache(withArchive);
        const QString source = dir.filePath(QStringLiteral("prepare/Big.java"));
        QDir().mkpath(QFileInfo(source).path());
        writeFile(source, program(300, Slip::Type, 0));
        std::unique_ptr<Ide> ide = makeIde({source});
        QString made;
        bool ended = false;
        QObject::connect(&ide->sourceCheck().checker().archive(), &CheckerArchive::finished,
                         [&](const QString& path) {
                             made = path;
                             ended = true;
                         });
        ide->mainWindow().show();
        if (!waitFor([&] { return ended; }, 600000) || made.isEmpty())
            std::fprintf(stderr, "no class-data archive was made; timing without one\n");
    }

    for (const int lines : {30, 300, 3000}) {
        const QString folder = dir.filePath(QStringLiteral("p%1").arg(lines));
        QDir().mkpath(folder);
        const QString source = folder + QStringLiteral("/Big.java");
        writeFile(source, program(lines, Slip::Type, 0));
        const QString classes = folder + QStringLiteral("/classes");
        // Neighbouring runs of javac, the IDE with its archive and without, in rotating order.
        std::vector<double> javac, archived, bare, archivedRatio, bareRatio;
        const int pairs = lines == 300 ? runs : std::max(3, runs / 2);
        for (int r = 0; r < pairs; ++r) {
            double j = 0, a = 0, b = 0;
            for (int step = 0; step < 3; ++step) {
                switch ((r + step) % 3) {
                case 0:
                    j = coldJavac(source, classes);
                    break;
                case 1:
                    useCache(withArchive);
                    a = firstMarks(source);
                    break;
                default:
                    QDir(withoutArchive).removeRecursively();
                    useCache(withoutArchive);
                    b = firstMarks(source);
                    break;
                }
            }
            javac.push_back(j);
            archived.push_back(a);
            bare.push_back(b);
            archivedRatio.push_back(a / j);
            bareRatio.push_back(b / j);
        }
        useCache(withArchive);
        const double ratio = median(archivedRatio);
        rows.push_back({QStringLiteral("first marks after start, %1 lines, type slip: with the "
                                       "archive / without / cold javac (medians; %2 runs each)")
                            .arg(lines)
                            .arg(pairs),
                        QStringLiteral("%1 / %2 / %3; median ratios to javac %4 / %5")
                            .arg(ms(median(archived)), ms(median(bare)), ms(median(javac)))
                            .arg(ratio, 0, 'f', 2)
                            .arg(median(bareRatio), 0, 'f', 2),
                        lines == 300 ? QStringLiteral("≤ 0.5 × javac") : QString(),
                        lines == 300 ? yesNo(ratio <= 0.5) : QString()});

        // The checker warm: Save to marks, each Save a new text, both kinds of slip.
        std::unique_ptr<Ide> ide = makeIde({source});
        int marks = -1;
        QObject::connect(&ide->sourceCheck(), &SourceCheck::marked, [&](int n) { marks = n; });
        ide->mainWindow().show();
        waitFor([&] { return marks >= 0; }, 120000);
        const int warmRuns = lines == 3000 ? std::max(5, runs) : runs * 3;
        for (const Slip slip : {Slip::Type, Slip::Syntax}) {
            std::vector<double> warm;
            for (int i = 0; i < warmRuns; ++i) {
                setTextBytes(ide->editor(), program(lines, slip, i + 1));
                warm.push_back(timedSave(*ide));
            }
            const double m = median(warm);
            const bool goal = lines == 300 && slip == Slip::Type;
            rows.push_back(
                {QStringLiteral("Save to marks drawn, checker warm, %1 lines, %2 slip (median "
                                "of %3; 90th percentile)")
                     .arg(lines)
                     .arg(slip == Slip::Type ? QStringLiteral("type") : QStringLiteral("syntax"))
                     .arg(warmRuns),
                 QStringLiteral("%1 (%2)").arg(ms(m), ms(percentile(warm, 0.9))),
                 goal ? QStringLiteral("≤ 150 ms") : QString(),
                 goal ? yesNo(m <= 150) : QString()});
        }
        if (lines != 300)
            continue;

        // Memory after a hundred checks of the 300-line file.
        for (int i = 0; i < 100; ++i) {
            setTextBytes(ide->editor(), program(lines, i % 2 ? Slip::Type : Slip::Syntax, i + 100));
            timedSave(*ide);
        }
        const qint64 pid = ide->sourceCheck().checker().processId();
        const long rssNow = statusKib(pid, "VmRSS:");
        const long peak = statusKib(pid, "VmHWM:");
        pause(3000);
        const long rssLater = statusKib(pid, "VmRSS:");
        rows.push_back({QStringLiteral("checker's resident memory after 100 more checks of the "
                                       "300-line file: at once / 3 s later (its peak)"),
                        QStringLiteral("%1 / %2 MiB (%3 MiB)")
                            .arg(rssNow / 1024)
                            .arg(rssLater / 1024)
                            .arg(peak / 1024),
                        QStringLiteral("≤ 80 MiB"), yesNo(rssNow <= 80 * 1024)});

        // Typing with and without checks running, in alternating blocks of keys.
        CheckRequest request;
        request.javaProgram = QStringLiteral("java");
        request.checkerPath = QStringLiteral(VESK_STAGE_DIR "/checker");
        request.fileName = QStringLiteral("Big.java");
        request.source = program(lines, Slip::Type, 7);
        CompileChecker& checker = ide->sourceCheck().checker();
        bool checking = false;
        int checks = 0;
        std::function<void()> checkAgain = [&] {
            checker.check(request, [&](const CheckResult&) {
                ++checks;
                if (checking)
                    checkAgain();
            });
        };
        // Only the checks started here run: the pause after the keys starts none.
        QObject::disconnect(&ide->editor(), &JavaEditor::edited, &ide->sourceCheck(), nullptr);
        ide->editor().setCursorPosition(1, 0);
        std::vector<double> quiet, busy;
        for (int block = 0; block < 2 * runs; ++block) {
            const bool withChecks = block % 2 == (block / 2) % 2;
            if (withChecks) {
                checking = true;
                checkAgain();
                pause(300);
            }
            for (int key = 0; key < 20; ++key) {
                pause(40);
                (withChecks ? busy : quiet).push_back(keyLatency(ide->editor()));
            }
            checking = false;
            // The last check in flight ends before the next block.
            const int before = checks;
            waitFor([&] { return !withChecks || checks > before; }, 60000);
        }
        rows.push_back({QStringLiteral("one key typed, from its arrival to its change drawn: "
                                       "without checks / while checks of the 300-line file run "
                                       "(medians of %1 keys each; 90th percentiles)")
                            .arg(quiet.size()),
                        QStringLiteral("%1 / %2 (%3 / %4); %5 checks ran meanwhile")
                            .arg(ms(median(quiet)), ms(median(busy)), ms(percentile(quiet, 0.9)),
                                 ms(percentile(busy, 0.9)))
                            .arg(checks),
                        QStringLiteral("unchanged"),
                        yesNo(median(busy) <= median(quiet) * 1.25 + 1)});
    }

    // A Save a few seconds after the IDE came up empty: the checker warmed up on its own.
    {
        const QString source = dir.filePath(QStringLiteral("p300/Big.java"));
        std::vector<double> first;
        const int starts = std::max(3, runs / 2);
        for (int r = 0; r < starts; ++r) {
            std::unique_ptr<Ide> ide = makeIde({});
            ide->mainWindow().show();
            pause(3000);
            ide->document().setFilePath(source);
            setTextBytes(ide->editor(), program(300, Slip::Type, 1000 + r));
            first.push_back(timedSave(*ide));
        }
        rows.push_back({QStringLiteral("the first Save, 3 s after an empty IDE came up, 300 "
                                       "lines, type slip (median of %1 starts)")
                            .arg(starts),
                        ms(median(first)), QStringLiteral("as warm"), QString()});
    }

    std::printf("Load average (1, 5, 15 min) before: %s, after: %s.\n\n", qPrintable(loadBefore),
                qPrintable(loadAverage()));
    std::printf("| What | Figure | Goal | Met |\n|---|---|---|---|\n");
    for (const Row& row : rows)
        std::printf("| %s | %s | %s | %s |\n", qPrintable(row.what), qPrintable(row.figure),
                    qPrintable(row.goal), qPrintable(row.met));
    return 0;
}
