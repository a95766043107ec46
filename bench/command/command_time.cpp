// Times the compile-and-run command inside the IDE: from the command to the terminal started,
// with the source saved, the script written and chmod waited for. The terminal is /bin/true,
// so only the IDE's own work and the starting of the child are counted.
// Usage: command_time RUNS   (prints "median_ms=… min_ms=…")
#include "app/dialogs.h"
#include "app/ide.h"
#include "app/run_command.h"
#include "app/t_form1.h"
#include "build/script_commands.h"
#include "editor/java_editor.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// A message would mean the command failed: say it and stop instead of waiting for a click.
class BenchDialogs : public QtDialogs {
public:
    void message(QWidget*, const QString& text) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::exit(1);
    }
};
} // namespace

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
    ide.app.Form1->ProcessUTF8_2.TerminalProgram = QStringLiteral("/bin/true");
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        runCommand(ide.app, ide.app.Form1, BitBtn2Click);
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("median_ms=%.2f min_ms=%.2f\n", ms[ms.size() / 2], ms.front());
    return QDir(dir.path()).exists(QStringLiteral("0_compile_run.sh")) ? 0 : 1;
}
