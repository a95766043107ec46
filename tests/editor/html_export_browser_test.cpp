#include "editor/annotation_marks.h"
#include "editor/editor_lines.h"
#include "support/ide_session.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <Qsci/qscilexerjava.h>

namespace {

// Rows of the screenshot that hold pixels of exactly this colour, give or take the rounding of
// the renderer.
QList<int> rowsWith(const QImage& image, QColor color) {
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - color.red()) <= 2 && qAbs(c.green() - color.green()) <= 2 &&
                qAbs(c.blue() - color.blue()) <= 2)
                ++count;
        }
        if (count >= 3)
            rows << y;
    }
    return rows;
}

} // namespace

class HtmlExportBrowserTest : public QObject {
    Q_OBJECT
private slots:
    // Guards the colours a browser really shows for the exported page: each kind of token on its
    // own line must come out in the editor's colour for it, line by line in the right order.
    void browserShowsEditorColours() {
        const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (chromium.isEmpty())
            QSKIP("chromium is not installed");
        QTemporaryDir ideDir, work, profile;
        IdeSession session(ideDir.path());
        ScriptedDialogs& dialogs = session.dialogs();
        JavaEditor& editor = session.editor();
        // One kind of token per line, long enough to give every colour a good many pixels.
        EditorLines(editor).set({
            "@Deprecated @SuppressWarnings",         // annotation
            "// comment comment comment",            // comment
            "public static final synchronized void", // keywords
            "\"string string string string\"",       // string
            "1234567890 9876543210 1234567890",      // number
            "\"unclosed string",                     // invalid text on yellow
        });
        const QString page = work.filePath("page.html");
        dialogs.answer(page);
        session.trigger(Command::ExportHtml);
        QVERIFY(dialogs.messages.isEmpty());

        const QString png = work.filePath("shot.png");
        QProcess browser;
        browser.start(chromium, {"--headless", "--no-sandbox", "--disable-gpu",
                                 "--disable-background-networking", "--disable-component-update",
                                 "--disable-sync", "--no-first-run", "--hide-scrollbars",
                                 "--force-device-scale-factor=4",
                                 "--user-data-dir=" + profile.path(), "--screenshot=" + png,
                                 "--window-size=600,200", QUrl::fromLocalFile(page).toString()});
        QVERIFY(browser.waitForStarted());
        QVERIFY2(browser.waitForFinished(120000), "chromium did not finish");
        QImage shot(png);
        QVERIFY2(!shot.isNull(), browser.readAllStandardError().constData());

        const QColor background = QApplication::palette().color(QPalette::Base);
        QCOMPARE(shot.pixelColor(2, 2), background);

        struct Expected {
            const char* what;
            QColor color;
        };
        const Expected expected[] = {
            {"annotation", AnnotationMarks::color()},
            {"comment", editor.styleColor(QsciLexerCPP::CommentLine)},
            {"keyword", editor.styleColor(QsciLexerCPP::Keyword)},
            {"string", editor.styleColor(QsciLexerCPP::DoubleQuotedString)},
            {"number", editor.styleColor(QsciLexerCPP::Number)},
            {"invalid text background", editor.javaLexer()->paper(QsciLexerCPP::UnclosedString)},
        };
        int previousMiddle = -1;
        for (const Expected& e : expected) {
            const QList<int> rows = rowsWith(shot, e.color);
            QVERIFY2(!rows.isEmpty(), e.what);
            const int middle = rows[rows.size() / 2];
            QVERIFY2(middle > previousMiddle, e.what);
            previousMiddle = middle;
        }
    }
};

QTEST_MAIN(HtmlExportBrowserTest)
#include "html_export_browser_test.moc"
