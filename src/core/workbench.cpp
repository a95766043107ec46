/*
 * Gives the commands on the pupil's file the context of that file and the opening steps they all
 * share.
 */
#include "core/workbench.h"

#include "core/process_runner.h"

SourceContext Workbench::sourceContext() const {
    const SourceDocument& source = document();
    return sourceContextOf(source.filePath(), source.lines(), paths().startFolder);
}

std::optional<SourceContext> Workbench::prepareSource(SavePolicy policy, BuiltFileNote note) {
    SourceDocument& source = document();
    if (source.isEmpty())
        return std::nullopt;
    if (policy == SavePolicy::Save && !source.save())
        return std::nullopt;
    // Taken after the Save, so the context names the file the Save wrote.
    const SourceContext context = sourceContext();
    requireFolder(context.folder);
    if (note == BuiltFileNote::Note)
        noteBuiltFile(context.fileName);
    return context;
}
