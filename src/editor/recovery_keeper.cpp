#include "editor/recovery_keeper.h"

#include "core/command_error.h"

RecoveryKeeper::RecoveryKeeper(std::function<std::optional<RecoveryCopy>()> unsaved,
                               const QString& folder, QObject* parent)
    : QObject(parent), m_unsaved(std::move(unsaved)), m_slot(folder) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(DelayMs);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryKeeper::writeNow);
}

void RecoveryKeeper::textChanged() {
    // The wait runs from the first change not yet in the copy: restarted by every key, it would
    // never end while a pupil types steadily, and no copy would be written at all.
    if (!m_timer.isActive() && m_unsaved())
        m_timer.start();
}

void RecoveryKeeper::discard() {
    m_timer.stop();
    m_slot.remove();
}

void RecoveryKeeper::writeNow() {
    m_timer.stop();
    const std::optional<RecoveryCopy> copy = m_unsaved();
    if (!copy)
        return;
    try {
        m_slot.write(*copy);
        m_failureTold = false;
    } catch (const CommandError& error) {
        // No place for the copy (a read-only or full home): said once, since a message every few
        // seconds would only keep the pupil from working; the text is still in the editor.
        if (!m_failureTold && m_whenFailing)
            m_whenFailing(error.text());
        m_failureTold = true;
    }
}
