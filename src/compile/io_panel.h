#pragma once

#include <QString>
#include <optional>

class Workbench;

// The most of input.txt or output.txt the panel shows: a program caught in an endless loop
// writes hundreds of megabytes in seconds, far more than a text view can hold.
constexpr qint64 kShownFileLimit = 2 * 1024 * 1024;
// A longer line is shown by its start: a text view lays out a line whole, and a line of a
// megabyte would block the window for minutes.
constexpr qsizetype kShownLineLimit = 4096;

// What the panel shows of one file.
struct ShownFile {
    QString text;     // the lines shown, joined by "\n"
    bool cut = false; // part of the file is left out: the panel neither edits nor saves it
    qint64 size = 0;  // of the whole file
};

// The start of a file as the panel shows it; an empty text for a missing file. CommandError
// when it cannot be read. May run off the window's thread.
ShownFile shownFile(const QString& path);

// The notice after a text that leaves part of its file out.
QString leftOutNotice(const QString& fileName, const ShownFile& shown);

// Both files of a folder as the panel reads them: output.txt first; when it cannot be read,
// input.txt is not read either, and `error` says why. May run off the window's thread.
struct IoFiles {
    ShownFile input;
    ShownFile output;
    QString error;
};
IoFiles readIoFiles(const QString& folder);

// The input/output panel as its commands see it: the texts of input.txt and output.txt.
class IoPanel {
public:
    virtual ~IoPanel() = default;
    // The texts to write to the files; none for a file shown in part or still being shown.
    virtual std::optional<QString> inputFileText() const = 0;
    virtual std::optional<QString> outputFileText() const = 0;
    // Both texts have just been written to their files.
    virtual void markSaved() = 0;
    // Reads both files of `folder` again without blocking the window and shows them; with
    // keepEditedInput an input text with unsaved edits stays as it is.
    virtual void reload(const QString& folder, bool keepEditedInput) = 0;
};

// The panel's four buttons.
void ioCompile(Workbench& workbench);                   // compile the source
void ioRun(Workbench& workbench, IoPanel& panel);       // run the class, then reload
void ioSaveInput(Workbench& workbench, IoPanel& panel); // write both texts to their files
void ioReload(Workbench& workbench, IoPanel& panel);    // read both files again
// The panel shown again through "Вид": the program's latest output, the pupil's unsaved input.
void ioPanelShown(Workbench& workbench, IoPanel& panel);
