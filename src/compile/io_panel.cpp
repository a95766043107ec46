#include "compile/io_panel.h"

#include "compile/direct_commands.h"
#include "core/ide_paths.h"
#include "core/line_file.h"
#include "core/workbench.h"

#include <QFileInfo>

namespace {

QStringList textLines(const QString& text) {
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// The file's text, or an empty one when there is no such file.
QString fileText(const QString& path) {
    if (!QFileInfo::exists(path))
        return {};
    return readLineFile(path).join(u'\n');
}

} // namespace

void ioCompile(Workbench& workbench) {
    compile(workbench);
}

void ioRun(Workbench& workbench, IoPanel& panel) {
    runClass(workbench);
    // At once: the program has usually not even started, so this shows the previous result.
    ioReload(workbench, panel);
}

void ioSaveInput(Workbench& workbench, IoPanel& panel) {
    const QString folder = workbench.ioFolder();
    writeLineFile(folder + names::inputFile, textLines(panel.inputFileText()));
    writeLineFile(folder + names::outputFile, textLines(panel.outputFileText()));
}

void ioReload(Workbench& workbench, IoPanel& panel) {
    const QString folder = workbench.ioFolder();
    // Both are emptied first: a file that cannot be read leaves its text empty.
    panel.setFileTexts({}, {});
    const QString output = fileText(folder + names::outputFile);
    panel.setFileTexts({}, output);
    panel.setFileTexts(fileText(folder + names::inputFile), output);
}
