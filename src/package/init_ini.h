#pragma once

#include <QString>
#include <QStringList>

// "init.ini" beside a deployed program: JDK folder, main class and (for the JavaFX launcher)
// the java options on lines 1 to 3, then a comment block for people who open the file.
QStringList launcherInitIni(const QString& jdkPath, const QString& qualifiedClassName);
QStringList fxLauncherInitIni(const QString& jdkPath, const QString& qualifiedClassName,
                              const QString& javaParams);
