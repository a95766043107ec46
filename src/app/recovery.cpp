#include "app/recovery.h"

#include "core/command_error.h"
#include "editor/java_editor.h"

RecoveryKeeper::RecoveryKeeper(JavaEditor& editor, std::function<QString()> currentFile,
                               const QString& folder, QObject* parent)
    : QObject(parent), m_editor(editor), m_currentFile(std::move(currentFile)), m_slot(folder) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(DelayMs);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryKeeper::writeNow);
    // Every change starts the wait again, so a pupil who types on is not slowed by writes.
    connect(&m_editor, &QsciScintilla::textChanged, this, [this] {
        if (m_editor.isModified())
            m_timer.start();
    });
    connect(&m_editor, &QsciScintilla::modificationChanged, this, [this](bool modified) {
        if (!modified)
            discard();
    });
}

void RecoveryKeeper::discard() {
    m_timer.stop();
    m_slot.remove();
}

void RecoveryKeeper::writeNow() {
    m_timer.stop();
    if (!m_editor.isModified()) {
        m_slot.remove();
        return;
    }
    try {
        m_slot.write({m_currentFile(), m_editor.documentBytes()});
    } catch (const CommandError&) {
        // No place for the copy (a read-only or full home): the pupil's text is still in the
        // editor, and a message every few seconds would only keep the pupil from working.
    }
}
