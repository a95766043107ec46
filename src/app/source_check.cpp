#include "app/source_check.h"

#include "app/ide.h"
#include "compile/class_rename.h"
#include "compile/problem_marks.h"
#include "core/command_error.h"
#include "core/command_line.h"
#include "core/javafx_options.h"
#include "core/line_file.h"
#include "core/source_naming.h"
#include "editor/editor_lines.h"
#include "editor/java_editor.h"
#include "editor/problem_marks_view.h"

#include <QFileInfo>
#include <QRegularExpression>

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

QString SourceCheck::fileClassName() const {
    return classNameOf(sourceFileNameOf(m_ide.currentFile()));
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
    request.source = m_ide.editor().textBytes();
    const QString file = m_ide.currentFile();
    if (!file.isEmpty()) {
        request.fileName = sourceFileNameOf(file);
        request.folder = sourceFolderOf(file);
    } else {
        // Not saved yet: named after its public class, as Save as would propose.
        static const QRegularExpression publicClass(
            QStringLiteral("public\\s+(?:(?:final|abstract)\\s+)*class\\s+([A-Za-z_$][\\w$]*)"));
        const QRegularExpressionMatch match = publicClass.match(QString::fromUtf8(request.source));
        request.fileName = (match.hasMatch() ? match.captured(1) : QStringLiteral("Main")) +
                           QStringLiteral(".java");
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
    m_checker.check(request, [this, generation, source, trigger](const CheckResult& result) {
        answered(result, generation, source, trigger);
    });
}

void SourceCheck::answered(const CheckResult& result, quint64 generation, const QByteArray& source,
                           Trigger trigger) {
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
    const QList<ProblemMark> marks = problemMarks(result, source, m_messages);
    QList<MarkedProblem> shown;
    m_misnamedClasses.clear();
    for (const ProblemMark& mark : marks) {
        if (mark.from < 0)
            continue;
        MarkedProblem problem;
        problem.error = mark.error;
        problem.from = mark.from;
        problem.to = mark.to;
        problem.text = mark.text;
        const QString misnamed = misnamedPublicClass(mark);
        if (!misnamed.isEmpty() && isJavaIdentifier(fileClassName())) {
            problem.tag = int(m_misnamedClasses.size());
            m_misnamedClasses << misnamed;
        }
        shown << problem;
    }
    m_ide.editor().problemMarks().setProblems(shown);
    if (trigger == Trigger::Save)
        m_ide.appendOutput(checkSummary(marks));
    emit marked(int(shown.size()));
}

QString SourceCheck::fixCaption() const {
    JavaEditor& editor = m_ide.editor();
    for (int tag : editor.problemMarks().tagsOnLine(EditorLines(editor).caretLine() - 1))
        if (tag >= 0 && tag < m_misnamedClasses.size())
            return QStringLiteral("Переименовать класс в «%1»").arg(fileClassName());
    return {};
}

bool SourceCheck::fixAtCaret() {
    JavaEditor& editor = m_ide.editor();
    QString misnamed;
    for (int tag : editor.problemMarks().tagsOnLine(EditorLines(editor).caretLine() - 1))
        if (tag >= 0 && tag < m_misnamedClasses.size())
            misnamed = m_misnamedClasses[tag];
    const QString name = fileClassName();
    if (misnamed.isEmpty() || !isJavaIdentifier(name))
        return false;
    const QString text = QString::fromUtf8(editor.textBytes());
    // Only the class: a method or variable of the same name (main) keeps its name.
    const std::optional<QList<qsizetype>> found = classNameUses(text, misnamed, name);
    if (!found) {
        m_ide.showOutput(QStringLiteral("Класс «%1» не переименован: имя «%2» уже занято в "
                                        "программе. Переименуйте класс вручную.")
                             .arg(misnamed, name));
        return true;
    }
    const QList<qsizetype>& uses = *found;
    if (uses.isEmpty())
        return false;
    // Every use of the old name, from the last to the first so that earlier places stay put.
    editor.beginUndoAction();
    for (auto at = uses.crbegin(); at != uses.crend(); ++at) {
        const qsizetype from = utf8Offset(text, *at);
        const qsizetype to = utf8Offset(text, *at + misnamed.size());
        editor.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE,
                             static_cast<unsigned long>(from), static_cast<long>(to));
        const QByteArray replacement = name.toUtf8();
        editor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET,
                             static_cast<unsigned long>(replacement.size()),
                             replacement.constData());
    }
    editor.endUndoAction();
    checkNow(Trigger::Typing);
    return true;
}
