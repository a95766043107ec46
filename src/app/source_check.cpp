#include "app/source_check.h"

#include "app/ide.h"
#include "app/main_window.h"
#include "core/command_error.h"
#include "core/command_line.h"
#include "core/javafx_options.h"
#include "core/line_file.h"
#include "core/source_naming.h"
#include "editor/editor_bytes.h"
#include "editor/editor_lines.h"
#include "editor/java_editor.h"
#include "editor/problem_marks_view.h"

#include <QFileInfo>

#include <algorithm>

SourceCheck::SourceCheck(Ide& ide) : m_ide(ide) {
    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(TypingPauseMs);
    connect(&m_typingPause, &QTimer::timeout, this, [this] { checkNow(Trigger::Typing); });
    JavaEditor& editor = m_ide.editor();
    connect(&editor, &JavaEditor::edited, this, [this] {
        ++m_generation;
        m_typingPause.start();
        // After its idle end the checker starts again with the pupil's first key, not the check.
        if (!m_checker.isRunning())
            m_checker.warmUp(checkerRequest());
    });
    connect(&editor.problemMarks(), &ProblemMarksView::caretOnProblem, this,
            [this](const QString& text) { m_ide.showOutput(text); });
}

void SourceCheck::loadMessages() {
    if (m_messagesLoaded)
        return;
    m_messagesLoaded = true;
    const QString path = m_ide.paths().besideExe(QStringLiteral("compiler_messages.txt"));
    if (!QFileInfo(path).isFile())
        return;
    try {
        m_messages = CompilerMessages(readLineFile(path));
    } catch (const CommandError&) {
        // Without the table the compiler's own texts are shown.
    }
}

void SourceCheck::warmUp() {
    // A check asked for already (a Save) has started it.
    if (m_checker.isRunning())
        return;
    // A text already there (the start file, a recovered one) warms it by its own check.
    if (m_ide.editor().length() > 0)
        checkNow(Trigger::Typing);
    else
        m_checker.warmUp(checkerRequest());
}

CheckRequest SourceCheck::checkerRequest() const {
    CheckRequest request;
    request.javaProgram = toolPath(m_ide.settings(), names::javaConsole);
    request.checkerPath = m_ide.paths().besideExe(QStringLiteral("checker"));
    return request;
}

CheckRequest SourceCheck::request() const {
    CheckRequest request = checkerRequest();
    request.source = textBytes(m_ide.editor());
    const QString file = m_ide.document().filePath();
    if (!file.isEmpty()) {
        request.fileName = sourceFileNameOf(file);
        request.folder = sourceFolderOf(file);
    } else {
        // Not saved yet: named after the class it declares, as Save as proposes when nothing is
        // selected.
        const QString declared = declaredClassName(m_ide.document().lines());
        request.fileName =
            (declared.isEmpty() ? QStringLiteral("Main") : declared) + QStringLiteral(".java");
    }
    // The options the compile commands give this program (JavaFX's only to a JavaFX program).
    request.options = splitCommandLine(
        settingsForProgram(m_ide.settings(), {QString::fromUtf8(request.source)}).javacOptions);
    return request;
}

void SourceCheck::checkNow(Trigger trigger) {
    m_typingPause.stop();
    loadMessages();
    const CheckRequest request = this->request();
    const quint64 generation = m_generation;
    const QByteArray source = request.source;
    emit requested(generation);
    m_checker.check(request, [this, generation, source, fileName = request.fileName,
                              trigger](const CheckResult& result) {
        answered(result, generation, source, fileName, trigger);
    });
}

void SourceCheck::answered(const CheckResult& result, quint64 generation, const QByteArray& source,
                           const QString& fileName, Trigger trigger) {
    if (result.status == CheckResult::Unavailable) {
        // Said once: the pupil cannot do anything about it in the middle of typing.
        if (!result.reason.isEmpty() && result.reason != m_reasonShown) {
            m_reasonShown = result.reason;
            // After the command that saved has written its own line, which would replace this
            // one before anybody could read it.
            QTimer::singleShot(0, this,
                               [this, reason = result.reason] { m_ide.appendOutput(reason); });
        }
        return;
    }
    if (result.status == CheckResult::NotChecked) {
        // No verdict: the marks stay as they were, and only a Save, whose check always says what
        // it found, says why there is none this time.
        if (trigger == Trigger::Save && generation == m_generation && !result.reason.isEmpty())
            m_ide.appendOutput(result.reason);
        return;
    }
    m_reasonShown.clear();
    // The text changed since: the marks would land on the wrong places.
    if (generation != m_generation)
        return;
    const QList<Diagnostic> diagnostics = diagnosticsOf(result, source, fileName, m_messages);
    QList<MarkedProblem> shown;
    m_fixes.clear();
    m_checkedSource = source;
    for (const Diagnostic& diagnostic : diagnostics) {
        // Another file's problem, or one without a place, is said in the output line and listed.
        if (!isMarkedInText(diagnostic))
            continue;
        MarkedProblem problem;
        problem.error = diagnostic.severity == Diagnostic::Severity::Error;
        problem.from = diagnostic.range.from;
        problem.to = diagnostic.range.to;
        problem.text = diagnostic.text;
        if (diagnostic.fix) {
            problem.tag = int(m_fixes.size());
            m_fixes << *diagnostic.fix;
        }
        shown << problem;
    }
    m_ide.editor().problemMarks().setProblems(shown);
    m_problemList.setDiagnostics(diagnostics);
    // Every check keeps the output line true to the marks: never "no errors" beside a mark, nor
    // an old error after its fix. A check after typing that found the same leaves it alone.
    const QString summary = diagnosticsSummary(diagnostics);
    if (trigger == Trigger::Save || summary != m_summaryShown) {
        m_summaryShown = summary;
        m_ide.mainWindow().showCheckSummary(summary);
    }
    emit marked(int(shown.size()));
}

bool SourceCheck::goToProblem(int row) {
    if (row < 0 || row >= m_problemList.rowCount())
        return false;
    if (m_ide.editor().problemMarks().goToMark(m_problemList.markIndex(row)))
        return true;
    m_ide.showOutput(placedText(m_problemList.diagnostic(row)));
    return false;
}

const Fix* SourceCheck::fixOnCaretLine() const {
    JavaEditor& editor = m_ide.editor();
    // Edited since the check: the fix's places are no longer the text's.
    if (textBytes(editor) != m_checkedSource)
        return nullptr;
    for (int tag : editor.problemMarks().tagsOnLine(EditorLines(editor).caretLine() - 1))
        if (tag >= 0 && tag < m_fixes.size())
            return &m_fixes[tag];
    return nullptr;
}

QString SourceCheck::fixCaption() const {
    const Fix* fix = fixOnCaretLine();
    return fix ? fix->caption : QString();
}

bool SourceCheck::fixAtCaret() {
    const Fix* found = fixOnCaretLine();
    if (!found)
        return false;
    QList<TextEdit> edits = found->edits;
    // From the last place to the first, so that earlier places stay put.
    std::sort(edits.begin(), edits.end(),
              [](const TextEdit& a, const TextEdit& b) { return a.from > b.from; });
    JavaEditor& editor = m_ide.editor();
    editor.beginUndoAction();
    for (const TextEdit& edit : edits) {
        editor.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE,
                             static_cast<unsigned long>(edit.from), static_cast<long>(edit.to));
        const QByteArray replacement = edit.replacement.toUtf8();
        editor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET,
                             static_cast<unsigned long>(replacement.size()),
                             replacement.constData());
    }
    editor.endUndoAction();
    checkNow(Trigger::Typing);
    return true;
}
