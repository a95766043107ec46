#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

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
    // Replaces every match as one undoable step; returns how many. The caret, the lines shown
    // and the marks of each line stay as if each match had been replaced on its own.
    int replaceAll(const QString& text, const QString& replacement, const SearchOptions& options);

private:
    // The text and marks of whole lines about to be replaced by as many lines.
    struct ReplacedLines {
        qsizetype position;
        int firstLine;
        int lineEnds;
        QByteArray text;
        QList<unsigned> marks; // one per line
    };

    void onModified(qsizetype position, int type, qsizetype length, int linesAdded);
    void keepMarks(const ReplacedLines& before, qsizetype length);
    void putBackMerged();

    QsciScintilla& m_editor;
    bool m_replacingAll = false;
    std::optional<ReplacedLines> m_replacedLines;
};
