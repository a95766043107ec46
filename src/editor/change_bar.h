#pragma once

#include <QList>
#include <QObject>

class JavaEditor;

// The change bar beside the line numbers: yellow on a line changed since the text last equalled
// its file, green on a line changed and saved since the file was opened.
class ChangeBar : public QObject {
    Q_OBJECT
public:
    explicit ChangeBar(JavaEditor& editor);

    // The lines (0-based) now marked unsaved and saved.
    QList<int> unsavedLines() const;
    QList<int> savedLines() const;
    // The text was saved: its unsaved lines turn saved.
    void markSaved();

    static constexpr int Width = 4;

private:
    void onModified(int position, int type, int linesAdded);
    void clear();
    QList<int> linesWith(int marker) const;

    JavaEditor& m_editor;
};
