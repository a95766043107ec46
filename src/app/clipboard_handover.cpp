#include "app/clipboard_handover.h"

#include <QClipboard>
#include <QGuiApplication>

void handClipboardToManager() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString text = clipboard->text(QClipboard::Clipboard);
    clipboard->setText(text, QClipboard::Clipboard);
}
