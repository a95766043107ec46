#pragma once

#include "core/settings.h"

#include <QTest>

// Settings as jdk.ini's six lines, so that a failed comparison shows which value differs.
inline char* toString(const Settings& settings) {
    return QTest::toString(jdkIniLines(settings.jdkPath, settings).join(QStringLiteral(" | ")));
}
