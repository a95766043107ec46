#include "editor/snippet_commands.h"

#include "editor/document.h"
#include "editor/java_editor.h"
#include "editor/snippet_insertion.h"

namespace {
// The editor seen as the snippet commands' line list.
class EditorLines : public LineList {
public:
    explicit EditorLines(JavaEditor& editor) : m_editor(editor) {}
    int lineCount() const override { return m_editor.lineCount(); }
    void appendLine(const QString& line) override { m_editor.appendLine(line); }
    void insertLine(int index, const QString& line) override { m_editor.insertLine(index, line); }
    void clearLines() override { m_editor.clearLines(); }
    int caretLine() const override { return m_editor.caretLine(); }

private:
    JavaEditor& m_editor;
};
} // namespace

void insertSnippet(JavaEditor& editor, SnippetId id) {
    EditorLines document(editor);
    insertSnippet(document, snippet(id));
}

void newFromTemplate(Document& document, TemplateId id) {
    document.startFromTemplate(templateLines(id));
}

void keepConsoleOpen(JavaEditor& editor) {
    EditorLines document(editor);
    insertKeepConsoleOpen(document);
}
