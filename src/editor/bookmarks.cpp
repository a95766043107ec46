/*
 * Keeps numbered bookmarks as Scintilla markers, one marker number per bookmark counted from
 * markers::FirstBookmark. toggle and toggleAny keep each bookmark on one line at most. toggleAny
 * answers clicks in the symbols margin, and lineOf and goTo find a bookmark by searching for its
 * marker.
 */
#include "editor/bookmarks.h"

#include "editor/markers.h"

#include <Qsci/qsciscintilla.h>

Bookmarks::Bookmarks(QsciScintilla& editor) : QObject(&editor), m_editor(editor) {
    for (int i = 0; i < markers::BookmarkCount; ++i) {
        m_editor.markerDefine(QsciScintilla::Bookmark, markers::FirstBookmark + i);
        m_editor.setMarkerBackgroundColor(QColor(0x30, 0x60, 0xC0), markers::FirstBookmark + i);
    }
    connect(&m_editor, &QsciScintilla::marginClicked, this,
            [this](int margin, int line, Qt::KeyboardModifiers) {
                if (margin == margins::Symbols)
                    toggleAny(line);
            });
}

void Bookmarks::toggle(int line, int number) {
    const int marker = markers::FirstBookmark + number;
    // Read before markerDeleteAll clears the marker, so the bookmark's own line turns it off while
    // any other line moves it there.
    const bool here = m_editor.markersAtLine(line) & markers::mask(marker);
    m_editor.markerDeleteAll(marker);
    if (!here)
        m_editor.markerAdd(line, marker);
}

void Bookmarks::toggleAny(int line) {
    const unsigned here = m_editor.markersAtLine(line) & markers::BookmarkMask;
    // A line that holds several bookmarks loses all of them in one click.
    if (here) {
        for (int i = 0; i < markers::BookmarkCount; ++i)
            if (here & markers::mask(markers::FirstBookmark + i))
                m_editor.markerDelete(line, markers::FirstBookmark + i);
        return;
    }
    // The lowest free number is set; when every number is in use, the click does nothing.
    for (int i = 0; i < markers::BookmarkCount; ++i)
        if (lineOf(i) < 0) {
            m_editor.markerAdd(line, markers::FirstBookmark + i);
            return;
        }
}

int Bookmarks::lineOf(int number) const {
    return m_editor.markerFindNext(0, markers::mask(markers::FirstBookmark + number));
}

bool Bookmarks::goTo(int number) {
    const int line = lineOf(number);
    if (line < 0)
        return false;
    m_editor.setCursorPosition(line, 0);
    return true;
}
