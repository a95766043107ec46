#pragma once

#include <QString>
#include <QStringList>

// The pupil's text and the file it belongs to, as the build, run and packaging commands see
// them. The editor's document owns both; commands read them and may ask for a Save.
class SourceDocument {
public:
    virtual ~SourceDocument() = default;

    // The file the text belongs to (absolute); empty while it belongs to none (never saved, or
    // made from a template).
    virtual QString filePath() const = 0;
    // Folder of input.txt and output.txt, ending in "/".
    virtual QString ioFolder() const = 0;
    // The text as lines; whether it holds no text at all.
    virtual QStringList lines() const = 0;
    virtual bool isEmpty() const = 0;
    // Writes the text to its file, through "Сохранить как" while it has none. False when the
    // pupil cancelled; CommandError when the file cannot be written.
    virtual bool save() = 0;
};
