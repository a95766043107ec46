#pragma once

#include <QString>
#include <QStringList>

// META-INF/MANIFEST.MF for pupils who assemble a JAR by other means.
QStringList standaloneManifest(const QString& qualifiedClassName);

// "MYMANIFEST.MF" handed to the jar tool; the empty last line ends the attribute section.
QStringList jarToolManifest(const QString& qualifiedClassName);
