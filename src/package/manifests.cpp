/*
 * Builds the line lists of two JAR manifests that name a main class; the jar-tool one ends with an
 * empty line.
 */
#include "package/manifests.h"

QStringList standaloneManifest(const QString& qualifiedClassName) {
    return {QStringLiteral("Manifest-Version: 1.0"),
            QStringLiteral("main-class: ") + qualifiedClassName};
}

QStringList jarToolManifest(const QString& qualifiedClassName) {
    return {QStringLiteral("main-class: ") + qualifiedClassName, QString()};
}
