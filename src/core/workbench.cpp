#include "core/workbench.h"

SourceContext Workbench::sourceContext() const {
    const SourceDocument& source = document();
    return sourceContextOf(source.filePath(), source.lines(), paths().startFolder);
}
