#pragma once

#include <QString>

class Workbench;

// The input/output panel as its commands see it: the texts of input.txt and output.txt.
class IoPanel {
public:
    virtual ~IoPanel() = default;
    virtual QString inputFileText() const = 0;
    virtual QString outputFileText() const = 0;
    virtual void setFileTexts(const QString& input, const QString& output) = 0;
};

// The panel's four buttons.
void ioCompile(Workbench& workbench);                   // compile the source
void ioRun(Workbench& workbench, IoPanel& panel);       // run the class, then reload
void ioSaveInput(Workbench& workbench, IoPanel& panel); // write both texts to their files
void ioReload(Workbench& workbench, IoPanel& panel);    // read both files again
