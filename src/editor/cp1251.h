#pragma once

#include <QByteArray>

// Re-encodes Windows-1251 bytes as UTF-8: bytes below 0x80 stay as they are, every other byte
// becomes the character the code page assigns to it (the unassigned 0x98 becomes U+0098).
QByteArray cp1251ToUtf8(const QByteArray& bytes);
