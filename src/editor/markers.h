#pragma once

// Every marker, indicator and margin number of the source editor, with the masks the margins
// show. Each number belongs to one behaviour attached to the editor; two behaviours sharing one
// would silently move or delete each other's marks.

// Markers: 32 per editor, one bit each in a margin's mask.
namespace markers {
constexpr unsigned mask(int marker) {
    return 1u << marker;
}
// Bookmarks 0 to 9, one per digit key (Bookmarks).
inline constexpr int FirstBookmark = 0;
inline constexpr int BookmarkCount = 10;
// A line with a compiler error or warning (ProblemMarksView).
inline constexpr int Error = 11;
inline constexpr int Warning = 12;
// The change bar: a line changed since the last save, and one changed and saved (ChangeBar).
inline constexpr int Unsaved = 20;
inline constexpr int Saved = 21;
// A line the pupil typed on whose trailing blanks are still to be trimmed; no margin shows it
// (TypedLineTrimmer).
inline constexpr int TypedLine = 22;
// 25 to 31 are the fold markers QScintilla defines for the fold margin.
inline constexpr unsigned FoldMask = 0xFE000000u;

inline constexpr unsigned BookmarkMask = ((1u << BookmarkCount) - 1) << FirstBookmark;
inline constexpr unsigned ProblemMask = mask(Error) | mask(Warning);
inline constexpr unsigned ChangeMask = mask(Unsaved) | mask(Saved);
inline constexpr unsigned TypedLineMask = mask(TypedLine);

static_assert((BookmarkMask & ProblemMask) == 0 && (BookmarkMask & ChangeMask) == 0 &&
                  (ProblemMask & ChangeMask) == 0 &&
                  ((BookmarkMask | ProblemMask | ChangeMask) & TypedLineMask) == 0 &&
                  ((BookmarkMask | ProblemMask | ChangeMask | TypedLineMask) & FoldMask) == 0,
              "every marker belongs to one behaviour");
} // namespace markers

// Indicators: ranges of text drawn differently. 0 to 7 belong to lexers, so ours start at 8.
namespace indicators {
// "@Name" annotations drawn in maroon (AnnotationMarks).
inline constexpr int Annotation = 8;
// Wavy underlines of compiler problems (ProblemMarksView).
inline constexpr int Error = 9;
inline constexpr int Warning = 10;
} // namespace indicators

// The gutter from left to right.
namespace margins {
// Bookmarks and compiler problems; a click toggles a bookmark.
inline constexpr int Symbols = 0;
inline constexpr int LineNumbers = 1;
inline constexpr int ChangeBar = 2;
// A thin gap between the change bar and the fold margin.
inline constexpr int Separator = 3;
inline constexpr int Folding = 4;
inline constexpr int Count = 5;

inline constexpr unsigned SymbolsMask = markers::BookmarkMask | markers::ProblemMask;
inline constexpr unsigned ChangeBarMask = markers::ChangeMask;
} // namespace margins
