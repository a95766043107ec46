#pragma once

#include <QList>
#include <QObject>

class JavaEditor;

// The change bar beside the line numbers: yellow on a line changed since the text last equalled
// its file, green on a line changed and saved since the file was opened. Scintilla's save point
// says when the text equals the file: a save sets it, and an undo or redo back to it brings the
// bar back to what it showed then.
class ChangeBar : public QObject {
    Q_OBJECT
public:
    explicit ChangeBar(JavaEditor& editor);

    // The lines (0-based) now marked unsaved and saved.
    QList<int> unsavedLines() const;
    QList<int> savedLines() const;

    // Off, the bar shows nothing and takes no room (a read-only view has no changes to show).
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    static constexpr int Width = 4;

private:
    void onModified(int position, int type, int linesAdded);
    void countStep(int type);
    void onSavePoint();
    void backToSavePoint();
    void clear();
    QList<int> linesWith(int marker) const;

    JavaEditor& m_editor;
    bool m_enabled = true;
    // Undo steps between the text and the last save point (fewer than none: undone past it),
    // and whether a change made it unreachable; Scintilla keeps neither where one can ask.
    int m_stepsFromSavePoint = 0;
    bool m_savePointLost = false;
    // The saved lines when the text last equalled the file.
    QList<int> m_savedAtSavePoint;
};
