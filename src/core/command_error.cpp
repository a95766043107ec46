/*
 * Keeps the message twice: as UTF-8 for what() and as a QString for text().
 */
#include "core/command_error.h"

CommandError::CommandError(const QString& text)
    : std::runtime_error(text.toStdString()), m_text(text) {}
