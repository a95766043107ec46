#pragma once

#include "core/recovery_copy.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

// Keeps a recovery copy of the document's unsaved text: written a moment after the first
// change not yet in it (so every few seconds while typing goes on), with the file the text belongs
// to, and removed only once the text is saved or dropped on purpose. Undoing back to the saved text
// keeps the copy of the text undone.
class RecoveryKeeper : public QObject {
public:
    // `unsaved` gives the text and its file while the text has unsaved changes, else nothing.
    RecoveryKeeper(std::function<std::optional<RecoveryCopy>()> unsaved, const QString& folder,
                   QObject* parent = nullptr);

    // The text changed.
    void textChanged();
    // The text is saved or dropped on purpose: no copy is kept.
    void discard();
    // Writes the copy now, as the timer would; without unsaved changes the copy stays as it is.
    void writeNow();
    QString copyPath() const { return m_slot.path(); }
    // Called once, with the reason, when a copy cannot be written: recovery is off until one can.
    void setWhenFailing(std::function<void(const QString&)> told) {
        m_whenFailing = std::move(told);
    }

    static constexpr int DelayMs = 2000;

private:
    std::function<std::optional<RecoveryCopy>()> m_unsaved;
    QTimer m_timer;
    RecoverySlot m_slot;
    std::function<void(const QString&)> m_whenFailing;
    bool m_failureTold = false;
};
