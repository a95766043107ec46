#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>

class QListWidget;
class QsciScintilla;

// The completion popup Ctrl+Space opens: the entries of a word list that start with the word
// before the caret. A single match is inserted at once; the popup is 262 pixels wide and shows
// 20 whole rows, opens with no entry chosen and is resized by the grip in its corner.
//
// The word reaches back from the caret to the last blank, bracket, or mark that no entry holds,
// so "Integer.p" is one word for a list that holds "Integer.parseInt(". When no entry starts
// with it, the part after each mark in it is tried in turn: "s.nextL" completes "nextLine()".
class CompletionPopup : public QObject {
    Q_OBJECT
public:
    explicit CompletionPopup(QsciScintilla& editor);

    void setWords(const QStringList& words);
    QStringList words() const { return m_words; }
    // Reads the list from a file of one entry a line; CommandError when it cannot.
    void loadFile(const QString& path);

    // Completes the word before the caret, or opens the popup when several entries match.
    void show();
    // The popup while it is shown, else null.
    QListWidget* list() const;

    static constexpr int Width = 262;
    static constexpr int Rows = 20;

private:
    bool canBeInEntry(QChar c) const;
    void shape(qsizetype wordStart);

    QsciScintilla& m_editor;
    QStringList m_words;
    // Every character some entry holds.
    QSet<QChar> m_entryChars;
};
