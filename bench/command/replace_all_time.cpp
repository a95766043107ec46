// Times "Заменить все" inside the IDE, and the one Ctrl+Z that takes it back, each until the
// window has painted again, on a file of MATCHES lines with one match each. Paired with the floor:
// a bare QScintilla with the Java lexer given the finished text in one replacement (the least
// any editor could do), in neighbouring runs, alternating which goes first.
// Usage: replace_all_time MATCHES RUNS
//   (prints "matches=… replace_ms=… undo_ms=… floor_replace_ms=… floor_undo_ms=…
//    replace_ratio=… undo_ratio=… replace_cpu_ms=… undo_cpu_ms=… floor_replace_cpu_ms=…
//    floor_undo_cpu_ms=…", medians; cpu: the GUI thread's processor time)
#include "../bench_dialogs.h"
#include "app/ide.h"
#include "app/main_window.h"
#include "editor/editor_bytes.h"
#include "editor/find_replace.h"
#include "editor/java_editor.h"
#include "widgets/dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

namespace {
void paintNow(QsciScintilla& editor) {
    editor.viewport()->repaint();
    QCoreApplication::processEvents();
}

// The GUI thread's own processor time: on a machine shared with other work the wall time also
// holds the waits for a free core.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double lastCpuMs = 0;

double timed(QsciScintilla& editor, const std::function<void()>& action) {
    QElapsedTimer timer;
    const double cpu = threadCpuMs();
    timer.start();
    action();
    paintNow(editor);
    lastCpuMs = threadCpuMs() - cpu;
    return timer.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
} // namespace

int main(int argc, char* argv[]) {
    const int matches = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    // The IDE's settings, recovery copies and checker stay in this run's own folder.
    QTemporaryDir home;
    for (const char* name :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
        qputenv(name, home.path().toLocal8Bit());
    QApplication application(argc, argv);

    const QString path = home.filePath(QStringLiteral("Many.java"));
    QByteArray text = "public class Many {\n";
    for (int i = 0; i < matches; ++i)
        text += "    static int f" + QByteArray::number(i) + " = value + " + QByteArray::number(i) +
                "; // строка\n";
    text += "}\n";
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(text);
    }
    QByteArray replaced = text;
    replaced.replace("value", "amount");

    Ide ide(std::make_unique<BenchDialogs>(), {path}, home.filePath(QStringLiteral("Vesk-mini")));
    ide.mainWindow().resize(1200, 800);
    ide.mainWindow().show();
    JavaEditor& editor = ide.editor();
    paintNow(editor);

    QsciScintilla floor;
    floor.setUtf8(true);
    floor.setLexer(new QsciLexerJava(&floor));
    floor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(text.size()),
                        text.constData());
    floor.resize(1200, 800);
    floor.show();
    paintNow(floor);

    const auto ideReplace = [&] {
        return timed(editor, [&] {
            const int count = editor.findReplace().replaceAll(QStringLiteral("value"),
                                                              QStringLiteral("amount"), {});
            if (count != matches)
                std::exit(3);
        });
    };
    const auto ideUndo = [&] { return timed(editor, [&] { editor.undo(); }); };
    const auto floorReplace = [&] {
        return timed(floor, [&] {
            floor.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, 0UL,
                                static_cast<long>(text.size()));
            floor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET,
                                static_cast<unsigned long>(replaced.size()), replaced.constData());
        });
    };
    const auto floorUndo = [&] { return timed(floor, [&] { floor.undo(); }); };

    std::vector<double> replaceMs, undoMs, floorReplaceMs, floorUndoMs, replaceRatios, undoRatios;
    std::vector<double> replaceCpuMs, undoCpuMs, floorReplaceCpuMs, floorUndoCpuMs;
    for (int r = 0; r < runs; ++r) {
        double ir = 0, iu = 0, fr = 0, fu = 0;
        double irCpu = 0, iuCpu = 0, frCpu = 0, fuCpu = 0;
        if (r % 2 == 0) {
            ir = ideReplace();
            irCpu = lastCpuMs;
            fr = floorReplace();
            frCpu = lastCpuMs;
            iu = ideUndo();
            iuCpu = lastCpuMs;
            fu = floorUndo();
            fuCpu = lastCpuMs;
        } else {
            fr = floorReplace();
            frCpu = lastCpuMs;
            ir = ideReplace();
            irCpu = lastCpuMs;
            fu = floorUndo();
            fuCpu = lastCpuMs;
            iu = ideUndo();
            iuCpu = lastCpuMs;
        }
        replaceCpuMs.push_back(irCpu);
        undoCpuMs.push_back(iuCpu);
        floorReplaceCpuMs.push_back(frCpu);
        floorUndoCpuMs.push_back(fuCpu);
        if (documentBytes(editor) != text)
            return 4;
        replaceMs.push_back(ir);
        undoMs.push_back(iu);
        floorReplaceMs.push_back(fr);
        floorUndoMs.push_back(fu);
        replaceRatios.push_back(ir / fr);
        undoRatios.push_back(iu / fu);
    }
    std::printf("matches=%d replace_ms=%.0f undo_ms=%.0f floor_replace_ms=%.0f floor_undo_ms=%.0f "
                "replace_ratio=%.2f undo_ratio=%.2f replace_cpu_ms=%.0f undo_cpu_ms=%.0f "
                "floor_replace_cpu_ms=%.0f "
                "floor_undo_cpu_ms=%.0f\n",
                matches, median(replaceMs), median(undoMs), median(floorReplaceMs),
                median(floorUndoMs), median(replaceRatios), median(undoRatios),
                median(replaceCpuMs), median(undoCpuMs), median(floorReplaceCpuMs),
                median(floorUndoCpuMs));
    return 0;
}
