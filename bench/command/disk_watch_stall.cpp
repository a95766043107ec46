// The longest stall of the IDE's window while the open file is swapped for a symbolic link to a
// sparse 4 GB file (over the following seconds, and over a Save, whose question is answered
// "Отмена"), and while the watch looks at a 4 GB file of the size it knows but of a newer time
// (its bytes hashed off the window's thread). A stall is the longest gap between two ticks of a
// 10 ms timer. Also the time the same hash takes when done on the window's thread, as the watch
// did before, and the longest gap with nothing to do, which is the machine's own.
// Usage: disk_watch_stall [SECONDS]
//   (prints "idle_stall_ms=… link_watch_stall_ms=… link_save_stall_ms=… link_save_questions=…
//    same_size_stall_ms=… idle_as_long_stall_ms=… same_size_hash_ms=… gui_thread_hash_ms=…")
#include "../bench_dialogs.h"
#include "app/ide.h"
#include "app/main_window.h"
#include "editor/disk_watch.h"
#include "editor/document.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {
// Answers every question "Отмена" (its escape), and counts them.
class CancellingDialogs : public BenchDialogs {
public:
    int ask(QWidget*, const QString&, const QStringList&, int escape, int) override {
        ++questions;
        return escape;
    }
    int questions = 0;
};

// The longest gap between ticks of a 10 ms timer while `during` runs in the event loop and until
// `over` says so (or `seconds` passed).
double longestStall(const std::function<void()>& during, const std::function<bool()>& over,
                    double seconds) {
    QElapsedTimer clock;
    clock.start();
    double last = 0, longest = 0, longestAt = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double now = clock.nsecsElapsed() / 1e6;
        if (now - last > longest) {
            longest = now - last;
            longestAt = last;
        }
        last = now;
    });
    ticker.start();
    // The event loop waits as the IDE's does, rather than spinning a core the others need.
    QEventLoop loop;
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (over() || clock.elapsed() >= seconds * 1000)
            loop.quit();
    });
    QTimer::singleShot(20, during);
    QTimer::singleShot(40, &watch, qOverload<>(&QTimer::start));
    loop.exec();
    if (qEnvironmentVariableIsSet("STALL_AT"))
        std::fprintf(stderr, "longest %.0f ms from %.0f ms\n", longest, longestAt);
    // The last stretch counts too: a stall still under way has no tick ending it.
    return std::max(longest, clock.nsecsElapsed() / 1e6 - last);
}

bool makeSparse(const QString& path, qint64 size) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}
} // namespace

int main(int argc, char* argv[]) {
    const double seconds = argc > 1 ? std::max(1.0, atof(argv[1])) : 3.0;
    // The IDE's settings, recovery copies and checker stay in this run's own folder.
    QTemporaryDir home;
    for (const char* name :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
        qputenv(name, home.path().toLocal8Bit());
    QApplication application(argc, argv);

    const QString path = home.filePath(QStringLiteral("Main.java"));
    const QString big = home.filePath(QStringLiteral("big.bin"));
    const qint64 bigSize = qint64(4) << 30;
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write("public class Main {\n    public static void main(String[] args) {}\n}\n");
    }
    if (!makeSparse(big, bigSize))
        return 1;

    auto owned = std::make_unique<CancellingDialogs>();
    CancellingDialogs& dialogs = *owned;
    Ide ide(std::move(owned), {path}, home.filePath(QStringLiteral("Vesk-mini")));
    ide.mainWindow().resize(1200, 800);
    ide.mainWindow().show();
    longestStall([] {}, [] { return false; }, 0.5);

    // The same wait with nothing to do: what the machine's other work makes of a stall.
    const double idle = longestStall([] {}, [] { return false; }, seconds);

    // The open file swapped for a link to the 4 GB file; the watch sees it, then a Save.
    const double linkWatch = longestStall(
        [&] {
            if (!QFile::remove(path) || !QFile::link(big, path))
                std::exit(2);
        },
        [] { return false; }, seconds);
    bool saved = true;
    const double linkSave =
        longestStall([&] { saved = ide.document().save(); }, [] { return false; }, 1.0);
    if (saved)
        return 3; // written through the link

    // A 4 GB file of the size the watch knows, with a newer time: hashed in the background.
    DiskWatch watch;
    watch.know(big, QByteArray("the bytes before"));
    bool started = false;
    QElapsedTimer hashing;
    const double sameSize = longestStall(
        [&] {
            QFile file(big);
            if (!file.open(QIODevice::ReadWrite) ||
                !file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                  QFileDevice::FileModificationTime))
                std::exit(4);
            hashing.start();
        },
        [&] {
            started = started || watch.checking();
            return started && !watch.checking();
        },
        600);
    const double hashMs = hashing.nsecsElapsed() / 1e6;
    // Nothing to do for as long as the hash took: the machine's own stalls over that time.
    const double idleThen = longestStall([] {}, [] { return false; }, hashMs / 1000);
    if (!watch.changedOnDisk())
        return 5;

    // The same hash on this thread: the stall the watch used to make.
    QElapsedTimer direct;
    direct.start();
    if (DiskWatch::digestOf(big).isEmpty())
        return 6;
    const double directMs = direct.nsecsElapsed() / 1e6;

    std::printf("idle_stall_ms=%.0f link_watch_stall_ms=%.0f link_save_stall_ms=%.0f "
                "link_save_questions=%d "
                "same_size_stall_ms=%.0f idle_as_long_stall_ms=%.0f same_size_hash_ms=%.0f "
                "gui_thread_hash_ms=%.0f\n",
                idle, linkWatch, linkSave, dialogs.questions, sameSize, idleThen, hashMs, directMs);
    return 0;
}
