#include "editor/word_lists.h"

QString classWordListPath(const SharedState& st, const QString& entry) {
    const QString name =
        entry.isEmpty() ? QStringLiteral("key_java.ini") : entry + QStringLiteral(".ini");
    return st.AppDir + QStringLiteral("class_key") + st.PathSep + name;
}

QString keywordWindowListPath(const SharedState& st) {
    return st.AppDir + QStringLiteral("key_java.ini");
}
