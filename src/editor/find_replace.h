#pragma once

#include <QObject>
#include <QString>

class QsciScintilla;

// How a search matches.
struct SearchOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool wrap = true;
};

// Find and replace in the editor's text (what the find bar does): plain text, every alphabet
// ignoring case, a match selected and shown.
class FindReplace : public QObject {
    Q_OBJECT
public:
    explicit FindReplace(QsciScintilla& editor);

    // Searches from the selection on (or back); a match is selected and shown, unfolded.
    bool find(const QString& text, const SearchOptions& options, bool forward);
    // Replaces the selection when it is a match, then selects the next match; false when there
    // was no match to replace.
    bool replaceSelection(const QString& text, const QString& replacement,
                          const SearchOptions& options);
    // Replaces every match as one undoable step; returns how many.
    int replaceAll(const QString& text, const QString& replacement, const SearchOptions& options);

private:
    QByteArray documentBytes() const;

    QsciScintilla& m_editor;
};
