#pragma once

#include <QString>
#include <QStringList>

// Where the first line of a snippet goes; the others follow directly under it.
enum class Placement {
    BelowCaretLine, // right after the caret line
    BelowNextLine,  // right after the line that follows the caret line
    AfterFirstLine, // line 2 of the document, wherever the caret is
};

struct Snippet {
    Placement placement;
    QStringList lines; // inserted exactly as stored, blanks and tabs included
};

// The snippets of the "Вставить" menu in menu order, and the sum program of "Создать".
enum class SnippetId {
    MultilineComment,
    ImportScanner,
    ImportArrayList,
    Class,
    Main,
    ScannerIn,
    Println,
    If,
    IfElse,
    IfElseIf,
    Switch,
    For,
    While,
    DoWhile,
    Array,
    ArrayInit,
    Array3d,
    ArrayList,
    StringBuffer,
    SumProgram,
};

// The new-file templates of "Создать", which replace the whole document.
enum class TemplateId { Console, Window, Fx, InputOutput, Applet };

const Snippet& snippet(SnippetId id);
const QStringList& templateLines(TemplateId id);

// What keep-console-open adds: the import at the top and the wait under the caret line.
QString keepConsoleOpenImport();
const QStringList& keepConsoleOpenLines();
