#pragma once

#include "core/recovery_copy.h"

#include <QObject>
#include <QTimer>
#include <functional>

class JavaEditor;

// Keeps a recovery copy of the editor's text while it has unsaved changes: written a moment
// after the last change, with the file the text belongs to, and removed once the text is saved
// or loaded afresh, or dropped on purpose.
class RecoveryKeeper : public QObject {
public:
    RecoveryKeeper(JavaEditor& editor, std::function<QString()> currentFile, const QString& folder,
                   QObject* parent = nullptr);

    // The pupil dropped the text: no copy is kept.
    void discard();
    // Writes the copy now, as the timer would.
    void writeNow();
    QString copyPath() const { return m_slot.path(); }

    static constexpr int DelayMs = 2000;

private:
    JavaEditor& m_editor;
    std::function<QString()> m_currentFile;
    QTimer m_timer;
    RecoverySlot m_slot;
};
