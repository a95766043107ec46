#pragma once

#include <QString>

// A tip's text as rich text, so that Qt breaks a long one into lines of a readable width (at
// most about 80 characters) instead of one line across the screen; its own line breaks stay.
QString wrappingTipText(const QString& plain);
