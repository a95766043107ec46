#include "editor/snippet_commands.h"

#include "core/command_error.h"
#include "editor/editor_lines.h"
#include "editor/java_editor.h"
#include "editor/snippet_insertion.h"

namespace {
// The editor seen as the snippet commands' line list; a place outside the text is the
// command's error.
class SnippetLines : public LineList {
public:
    explicit SnippetLines(JavaEditor& editor) : m_lines(editor) {}
    int lineCount() const override { return m_lines.count(); }
    void appendLine(const QString& line) override { m_lines.append(line); }
    void insertLine(int index, const QString& line) override {
        if (!m_lines.insert(index, line))
            throw CommandError(QStringLiteral("Номер строки %1 вне текста.").arg(index));
    }
    void clearLines() override { m_lines.clear(); }
    int caretLine() const override { return m_lines.caretLine(); }

private:
    EditorLines m_lines;
};
} // namespace

void insertSnippet(JavaEditor& editor, SnippetId id) {
    SnippetLines document(editor);
    insertSnippet(document, snippet(id));
}

void newFromTemplate(JavaEditor& editor, TemplateId id) {
    SnippetLines document(editor);
    // One undo brings the pupil's text back whole.
    editor.beginUndoAction();
    replaceWithTemplate(document, templateLines(id));
    editor.endUndoAction();
}

void keepConsoleOpen(JavaEditor& editor) {
    SnippetLines document(editor);
    insertKeepConsoleOpen(document);
}
