/*
 * Reads input.txt and output.txt for the input/output panel in bounded form and carries out the
 * panel's buttons. shownFile reads at most kShownFileLimit bytes, trims the text back to whole
 * lines and each line to kShownLineLimit characters, and flags any cut; leftOutNotice then words
 * that cut for the pupil. readIoFiles reads output before input and turns a CommandError into a
 * text instead of letting it escape. The button functions pass the work on to compile and runClass
 * and to the panel's reload, inputFileText, outputFileText and markSaved.
 */
#include "compile/io_panel.h"

#include "compile/direct_commands.h"
#include "core/command_error.h"
#include "core/ide_paths.h"
#include "core/line_file.h"
#include "core/workbench.h"

#include <QFileInfo>

namespace {

// An empty text gives an empty list, not a list holding one empty line, so an emptied panel writes
// a file with no lines.
QStringList textLines(const QString& text) {
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// Kilobytes round up: 1 byte gives "1 КБ" and 1025 bytes "2 КБ". From a megabyte on, megabytes
// round to the nearest: 1572864 bytes gives (1572864 + 524288) / 1048576 = 2, "2 МБ".
QString sizeText(qint64 bytes) {
    const qint64 kib = 1024, mib = 1024 * 1024;
    if (bytes < mib)
        return QStringLiteral("%1 КБ").arg((bytes + kib - 1) / kib);
    return QStringLiteral("%1 МБ").arg((bytes + mib / 2) / mib);
}

} // namespace

ShownFile shownFile(const QString& path) {
    if (!QFileInfo::exists(path))
        return {};
    // A CommandError from readFileStart passes straight to the caller; readIoFiles catches it.
    FileStart start = readFileStart(path, kShownFileLimit);
    ShownFile shown;
    shown.size = start.size;
    // The file is larger than the bytes read, so its end is left out and the text must not be
    // saved back.
    if (start.size > start.bytes.size()) {
        shown.cut = true;
        // Ends at a line break, so that no line or character is shown by half.
        const qsizetype lastBreak = start.bytes.lastIndexOf('\n');
        // A read with no line break, or with one only at its first byte, keeps all its bytes; its
        // long line is then cut by kShownLineLimit below.
        if (lastBreak > 0)
            start.bytes.truncate(lastBreak + 1);
    }
    QStringList lines = splitLines(start.bytes);
    // Frees up to two megabytes of raw bytes before the lines are joined into a second copy.
    start.bytes.clear();
    for (QString& line : lines) {
        // A line of 10000 characters keeps its first 4096, and the file counts as cut even when it
        // was read whole.
        if (line.size() > kShownLineLimit) {
            line.truncate(kShownLineLimit);
            shown.cut = true;
        }
    }
    shown.text = lines.join(u'\n');
    return shown;
}

QString leftOutNotice(const QString& fileName, const ShownFile& shown) {
    const QString what =
        shown.size > kShownFileLimit
            ? QStringLiteral("Показано только начало файла «%1» (%2 из %3), остальное не показано.")
                  .arg(fileName, sizeText(kShownFileLimit), sizeText(shown.size))
            : QStringLiteral("Строки файла «%1» длиннее %2 знаков показаны не целиком.")
                  .arg(fileName)
                  .arg(kShownLineLimit);
    return QStringLiteral("[%1 Этот текст нельзя изменить, и он не записывается обратно в файл.]")
        .arg(what);
}

// When output.txt throws, input.txt is never read and stays an empty ShownFile; only `error` tells
// the panel why.
IoFiles readIoFiles(const QString& folder) {
    IoFiles files;
    try {
        files.output = shownFile(folder + names::outputFile);
        files.input = shownFile(folder + names::inputFile);
    } catch (const CommandError& error) {
        files.error = error.text();
    }
    return files;
}

void ioCompile(Workbench& workbench) {
    compile(workbench);
}

void ioRun(Workbench& workbench, IoPanel& panel) {
    runClass(workbench);
    // At once: the program has usually not even started, so this shows the previous result.
    ioReload(workbench, panel);
}

void ioSaveInput(Workbench& workbench, IoPanel& panel) {
    const QString folder = workbench.document().ioFolder();
    // A text shown in part is not written back: the file would lose its end.
    const std::optional<QString> input = panel.inputFileText();
    const std::optional<QString> output = panel.outputFileText();
    if (input)
        writeLineFile(folder + names::inputFile, textLines(*input), WriteTarget::Generated);
    if (output)
        writeLineFile(folder + names::outputFile, textLines(*output), WriteTarget::Generated);
    // Called even when neither text was written because both were shown in part.
    panel.markSaved();
}

void ioReload(Workbench& workbench, IoPanel& panel) {
    // false: the texts read from the files replace the panel's, edited input included.
    panel.reload(workbench.document().ioFolder(), false);
}

void ioPanelShown(Workbench& workbench, IoPanel& panel) {
    // Unlike ioReload, asks the panel to keep an input text with unsaved edits.
    panel.reload(workbench.document().ioFolder(), true);
}
