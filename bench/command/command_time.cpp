// Times the compile-and-run command inside the IDE: from the command to the terminal started,
// with the source saved, the script written and chmod waited for. The terminal is /bin/true,
// so only the IDE's own work and the starting of the child are counted.
// Usage: command_time RUNS   (prints "median_ms=… min_ms=…")
#include "../bench_dialogs.h"
#include "app/ide.h"
#include "compile/script_commands.h"
#include "core/process_runner.h"
#include "widgets/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
    QTemporaryDir dir;
    const QString source = dir.filePath("Sum.java");
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write("import java.util.Scanner;\npublic class Sum {\n"
               "    public static void main(String[] args) {\n"
               "        Scanner in = new Scanner(System.in);\n"
               "        System.out.println(in.nextInt() + in.nextInt());\n    }\n}\n");
    file.close();
    Ide ide(std::make_unique<BenchDialogs>(), {source}, dir.filePath("Vesk-mini"));
    ide.settings().terminalProgram = QStringLiteral("/bin/true");
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        bool terminalStarted = false;
        const auto connection = QObject::connect(
            &ide.processes(), &ProcessRunner::started, [&](const QStringList& argv) {
                terminalStarted = argv.front() == QStringLiteral("/bin/true");
            });
        timer.start();
        ide.run([&ide] { compileAndRunWithScript(ide); });
        // The terminal starts once chmod has ended, with the window free meanwhile.
        while (!terminalStarted)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ms.push_back(timer.nsecsElapsed() / 1e6);
        QObject::disconnect(connection);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("median_ms=%.2f min_ms=%.2f\n", ms[ms.size() / 2], ms.front());
    return QDir(dir.path()).exists(QStringLiteral("0_compile_run.sh")) ? 0 : 1;
}
