#pragma once

#include "core/ide_paths.h"
#include "core/settings.h"
#include "core/source_document.h"
#include "core/source_naming.h"

#include <QString>

#include <optional>

class ProcessRunner;

// Whether a command saves the text before it works on the file.
enum class SavePolicy {
    Save,   // writes the text first, through "Сохранить как" while it has no file
    AsItIs, // leaves the file as it is (a run uses an earlier compilation's class files)
};

// Whether a command names its file as the one the output line shows after the new-file command.
enum class BuiltFileNote { Note, Skip };

// What the build, run and packaging commands may use of the IDE: its paths and settings, the
// pupil's document, the output line and the window caption, and the process runner.
class Workbench {
public:
    virtual ~Workbench() = default;

    virtual const IdePaths& paths() const = 0;
    virtual const Settings& settings() const = 0;
    virtual ProcessRunner& processes() = 0;
    // A folder of the IDE's own for short-lived files, never beside the pupil's.
    virtual QString privateFolder() const = 0;

    virtual SourceDocument& document() = 0;
    virtual const SourceDocument& document() const = 0;

    virtual void showOutput(const QString& text) = 0;
    // Adds a line below what the output line shows.
    virtual void appendOutput(const QString& text) = 0;
    virtual void setCaption(const QString& text) = 0;

    // The output line after the new-file command names the file the last build, run or
    // packaging command worked on; such commands report it here.
    virtual void noteBuiltFile(const QString& fileName) = 0;
    virtual QString lastBuiltFile() const = 0;

    // The context of the document's file and text, for one command.
    SourceContext sourceContext() const;

    // The opening every command on the pupil's file shares: nothing when the text is empty or
    // the pupil cancelled the Save; CommandError when the file's folder cannot be entered.
    // Otherwise the context, its file noted as built unless `note` says to skip it.
    std::optional<SourceContext> prepareSource(SavePolicy policy,
                                               BuiltFileNote note = BuiltFileNote::Note);
};
