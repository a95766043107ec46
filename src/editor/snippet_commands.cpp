#include "editor/snippet_commands.h"

#include "app/t_form1.h"
#include "editor/java_editor.h"
#include "editor/snippet_insertion.h"

#include <QAction>
#include <QWidget>

namespace {
// The main editor seen as the snippet commands' line list.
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

void insert(App& app, SnippetId id) {
    EditorLines document(*app.Form1->SynEdit1);
    insertSnippet(document, snippet(id));
}

void replace(App& app, TemplateId id) {
    EditorLines document(*app.Form1->SynEdit1);
    replaceWithTemplate(document, templateLines(id));
}
} // namespace

void MenuItem99Click(App& app) {
    insert(app, SnippetId::MultilineComment);
}
void MenuItem80Click(App& app) {
    insert(app, SnippetId::ImportScanner);
}
void MenuItem95Click(App& app) {
    insert(app, SnippetId::ImportArrayList);
}
void MenuItem82Click(App& app) {
    insert(app, SnippetId::Class);
}
void MenuItem79Click(App& app) {
    insert(app, SnippetId::Main);
}
void MenuItem81Click(App& app) {
    insert(app, SnippetId::ScannerIn);
}
void MenuItem83Click(App& app) {
    insert(app, SnippetId::Println);
}
void MenuItem85Click(App& app) {
    insert(app, SnippetId::If);
}
void MenuItem86Click(App& app) {
    insert(app, SnippetId::IfElse);
}
void MenuItem87Click(App& app) {
    insert(app, SnippetId::IfElseIf);
}
void MenuItem88Click(App& app) {
    insert(app, SnippetId::Switch);
}
void MenuItem89Click(App& app) {
    insert(app, SnippetId::For);
}
void MenuItem90Click(App& app) {
    insert(app, SnippetId::While);
}
void MenuItem91Click(App& app) {
    insert(app, SnippetId::DoWhile);
}
void MenuItem92Click(App& app) {
    insert(app, SnippetId::Array);
}
void MenuItem93Click(App& app) {
    insert(app, SnippetId::ArrayInit);
}
void MenuItem94Click(App& app) {
    insert(app, SnippetId::Array3d);
}
void MenuItem96Click(App& app) {
    insert(app, SnippetId::ArrayList);
}
void MenuItem97Click(App& app) {
    insert(app, SnippetId::StringBuffer);
}
void MenuItem84Click(App& app) {
    insert(app, SnippetId::SumProgram);
}

void MenuItem10Click(App& app) {
    replace(app, TemplateId::Console);
}
void MenuItem11Click(App& app) {
    replace(app, TemplateId::Window);
}
void MenuItem45Click(App& app) {
    replace(app, TemplateId::Fx);
}
void MenuItem47Click(App& app) {
    replace(app, TemplateId::Applet);
}

void MenuItem46Click(App& app) {
    replace(app, TemplateId::InputOutput);
    // The program reads input.txt and writes output.txt: show the panel that holds them, as
    // "Input Output" would, but without reloading its memos.
    app.Form1->Panel4->show();
    app.Form1->MenuItem44->setChecked(true);
}

void Stop(App& app) {
    EditorLines document(*app.Form1->SynEdit1);
    insertKeepConsoleOpen(document);
}

void MenuItem29Click(App& app) {
    Stop(app);
}
