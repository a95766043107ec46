// Times the check of the pupil's source inside the IDE: from Save to the marks drawn, for the
// very first check (the checker's JVM starts) and for checks with the checker warm; against a
// cold javac of the same file; and the checker's resident memory.
// Usage: vesk_diagnostics_time RUNS   (prints "first_ms=… warm_median_ms=… …")
#include "app/ide.h"
#include "app/main_window.h"
#include "app/source_check.h"
#include "editor/java_editor.h"
#include "widgets/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

class BenchDialogs : public QtDialogs {
public:
    void message(QWidget*, const QString& text, MessageKind) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::exit(1);
    }
};

// A 300-line program with one mistake on the line `broken` (0 for none).
QByteArray program(int broken) {
    QByteArray text = "public class Big {\n";
    for (int i = 1; i < 299; i += 2) {
        text += "    static int f" + QByteArray::number(i) + "(int a) { return a * " +
                QByteArray::number(i) + (i == broken ? " }\n" : "; }\n");
        text += "    // строка " + QByteArray::number(i + 1) + "\n";
    }
    return text + "}\n";
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

long rssKib(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 30;
    QTemporaryDir dir;
    const QString source = dir.filePath("Big.java");
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(program(151));
    file.close();

    // A cold javac of the same file, as a compile in the terminal would start.
    std::vector<double> javac;
    for (int i = 0; i < 5; ++i) {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(QStringLiteral("javac"),
                      {QStringLiteral("-d"), dir.filePath("classes"), source});
        process.waitForFinished(-1);
        javac.push_back(timer.nsecsElapsed() / 1e6);
    }

    Ide ide(std::make_unique<BenchDialogs>(), {source},
            QStringLiteral(VESK_STAGE_DIR "/Vesk-mini"));
    ide.mainWindow().show();
    QAction* save = ide.mainWindow().action(Command::SaveFile);
    const auto timedSave = [&] {
        int marks = -1;
        const auto connection = QObject::connect(&ide.sourceCheck(), &SourceCheck::marked,
                                                 [&](int problems) { marks = problems; });
        QElapsedTimer timer;
        timer.start();
        save->trigger();
        while (marks < 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ide.editor().viewport()->repaint();
        const double ms = timer.nsecsElapsed() / 1e6;
        QObject::disconnect(connection);
        if (marks != 1) {
            std::fprintf(stderr, "expected one mark, got %d\n", marks);
            std::exit(1);
        }
        return ms;
    };
    const double first = timedSave();
    std::vector<double> warm;
    for (int i = 0; i < runs; ++i) {
        // Another text each time, so that every check is a real one.
        ide.editor().setTextBytes(program(i % 2 ? 151 : 149));
        warm.push_back(timedSave());
    }
    std::sort(warm.begin(), warm.end());
    const double javacMs = median(javac);
    std::printf("first_ms=%.1f warm_median_ms=%.1f warm_min_ms=%.1f javac_cold_median_ms=%.1f "
                "first_to_javac=%.2f checker_rss_kib=%ld\n",
                first, median(warm), warm.front(), javacMs, first / javacMs,
                rssKib(ide.sourceCheck().checker().processId()));
    return 0;
}
