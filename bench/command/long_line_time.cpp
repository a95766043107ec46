// Times a file of one long line in the editor: from the request to open it to its question on
// the screen (the line is too long for the editor to stay quick), from that request through the
// answer "Открыть" until the window has painted the file, and typing one character at its end
// until the window has painted again. A Scintilla setting can
// be tried on top of the editor's own, several joined by commas: "none", "layout-caret" (the
// layout cache as Scintilla sets it, the caret's line only), "layout-page" or "layout-document",
// "no-width-tracking" (the scroll width is not measured on the long line), "position-cache" (a
// larger cache of measured text pieces), "no-lexer" (no colours), "wrap" (lines wrapped at the
// window's edge), "one-phase" (text and background drawn in one pass), "idle-styling" (colours
// given while idle). Usage: long_line_time MEGABYTES KEYS [SETTING]
// (prints "question_ms=… open_ms=… key_median_ms=…")
#include "../bench_dialogs.h"
#include "editor/document.h"
#include "editor/java_editor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// Returns once the editor has painted.
void paintNow(JavaEditor& editor) {
    editor.viewport()->repaint();
    QCoreApplication::processEvents();
}
// The real question box, answered "Открыть" once it has been painted; notes when that was.
class OpeningDialogs : public BenchDialogs {
public:
    explicit OpeningDialogs(const QElapsedTimer& clock) : m_clock(clock) {}
    int ask(QWidget* parent, const QString& text, const QStringList& buttons, int escape,
            int preferred) override {
        // Runs inside the box's own event loop, once it is on the screen.
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            box->repaint();
            shownMs = m_clock.nsecsElapsed() / 1e6;
            for (QAbstractButton* button : box->buttons())
                if (button->text() == QStringLiteral("Открыть"))
                    button->click();
        });
        return BenchDialogs::ask(parent, text, buttons, escape, preferred);
    }
    double shownMs = -1;

private:
    const QElapsedTimer& m_clock;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const qint64 megabytes = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    const int keys = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    const QByteArray setting = argc > 3 ? QByteArray(argv[3]) : QByteArray("none");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Long.java"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        const QByteArray piece = "int a = 1 + b; String s = \"x\"; // ";
        QByteArray line;
        line.reserve(megabytes * 1024 * 1024 + piece.size());
        while (line.size() < megabytes * 1024 * 1024)
            line += piece;
        file.write(line + '\n');
    }

    QElapsedTimer timer;
    JavaEditor editor;
    OpeningDialogs dialogs(timer);
    Document document(editor, dialogs, dir.path(), dir.filePath(QStringLiteral("recovery")));
    for (const QByteArray& one : setting.split(',')) {
        if (one == "layout-caret")
            editor.SendScintilla(QsciScintillaBase::SCI_SETLAYOUTCACHE,
                                 QsciScintillaBase::SC_CACHE_CARET);
        else if (one == "layout-page")
            editor.SendScintilla(QsciScintillaBase::SCI_SETLAYOUTCACHE,
                                 QsciScintillaBase::SC_CACHE_PAGE);
        else if (one == "layout-document")
            editor.SendScintilla(QsciScintillaBase::SCI_SETLAYOUTCACHE,
                                 QsciScintillaBase::SC_CACHE_DOCUMENT);
        else if (one == "no-width-tracking")
            editor.SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 0L);
        else if (one == "position-cache")
            editor.SendScintilla(QsciScintillaBase::SCI_SETPOSITIONCACHE, 65536L);
        else if (one == "no-lexer")
            editor.setLexer(nullptr);
        else if (one == "wrap")
            editor.setWrapMode(QsciScintilla::WrapWord);
        else if (one == "one-phase")
            editor.SendScintilla(QsciScintillaBase::SCI_SETPHASESDRAW,
                                 QsciScintillaBase::SC_PHASES_ONE);
        else if (one == "idle-styling")
            editor.SendScintilla(QsciScintillaBase::SCI_SETIDLESTYLING,
                                 QsciScintillaBase::SC_IDLESTYLING_ALL);
        else if (one != "none")
            return 2;
    }
    editor.resize(1200, 700);
    editor.show();
    paintNow(editor);

    timer.start();
    document.open(path);
    paintNow(editor);
    const double openMs = timer.nsecsElapsed() / 1e6;

    // At the end of the long line, where a pupil would go on typing.
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS,
                         editor.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, 0UL));
    paintNow(editor);
    std::vector<double> keyMs;
    for (int i = 0; i < keys; ++i) {
        timer.restart();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(&editor, &press);
        paintNow(editor);
        keyMs.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(keyMs.begin(), keyMs.end());
    std::printf("setting=%s question_ms=%.1f open_ms=%.0f key_median_ms=%.0f\n",
                setting.constData(), dialogs.shownMs, openMs, keyMs[keyMs.size() / 2]);
    return 0;
}
