/*
 * Handles the input/output panel's buttons. Compile and run reuse the direct commands, while save
 * and reload move the panel's two text areas to and from input.txt and output.txt in FileDir. The
 * input file goes to or from Memo2 and the output file to or from Memo3.
 */
#include "build/io_panel_commands.h"

#include "app/line_file.h"
#include "app/t_form1.h"
#include "build/direct_commands.h"

#include <QFileInfo>
#include <QPlainTextEdit>

namespace {

QStringList memoLines(const QPlainTextEdit* memo) {
    const QString text = memo->toPlainText();
    // An empty memo gives no lines at all, rather than one empty line.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void loadMemo(QPlainTextEdit* memo, const QString& path) {
    // A missing file leaves the memo as the caller left it, which is cleared.
    if (QFileInfo::exists(path))
        memo->setPlainText(readLineFile(path).join(u'\n'));
}

QString inputFile(const App& app) {
    // FileDir is joined directly, so it must end with a separator.
    return app.st.FileDir + QStringLiteral("input.txt");
}
QString outputFile(const App& app) {
    return app.st.FileDir + QStringLiteral("output.txt");
}

} // namespace

void SpeedButton9Click(App& app) {
    SpeedButton2Click(app);
}

void SpeedButton10Click(App& app) {
    SpeedButton1Click(app);
    // At once: the program has usually not even started, so this shows the previous result.
    SpeedButton12Click(app);
}

void SpeedButton11Click(App& app) {
    // Both memos are written, so hand edits to the output text are saved as well.
    writeLineFile(inputFile(app), memoLines(app.Form1->Memo2));
    writeLineFile(outputFile(app), memoLines(app.Form1->Memo3));
}

void SpeedButton12Click(App& app) {
    TForm1& form = *app.Form1;
    form.Memo3->clear();
    form.Memo2->clear();
    loadMemo(form.Memo3, outputFile(app));
    loadMemo(form.Memo2, inputFile(app));
}
