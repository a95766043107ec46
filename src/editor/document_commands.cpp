#include "editor/document_commands.h"

#include "core/command_error.h"
#include "core/ide_paths.h"
#include "core/line_file.h"
#include "core/process_runner.h"
#include "core/workbench.h"
#include "editor/annotation_marks.h"
#include "editor/cp1251.h"
#include "editor/html_export.h"
#include "editor/java_editor.h"

#include <QApplication>
#include <QFileInfo>
#include <QPalette>
#include <Qsci/qscilexerjava.h>

namespace {

const QString kExportTitle = QStringLiteral("File_export_html");

// The new-file template, blanks included.
const QStringList kFirstJavaLines = {
    QStringLiteral("//Шаблон "),
    QStringLiteral("import java.util.Scanner; "),
    QStringLiteral("public class first{"),
    QStringLiteral("   public static void main(String[] args){"),
    QString(),
    QStringLiteral("      //Ваш код "),
    QStringLiteral("      System.out.println(\"Шаблон программы!\");"),
    QStringLiteral("      //Остановка закрытия окна "),
    QStringLiteral("      Scanner s = new Scanner(System.in);"),
    QStringLiteral("      s.nextLine();"),
    QStringLiteral("   } "),
    QStringLiteral("}"),
    QString(),
};

QString cssColor(const QColor& color) {
    return color.name(QColor::HexRgb);
}

// The whole text cut into runs of one colour, as the highlighter colours it on screen.
QList<HtmlSpan> highlightedSpans(JavaEditor& editor) {
    const QByteArray bytes = editor.textBytes();
    const qsizetype length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // The editor styles only what it has shown; the export needs every line.
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);

    QList<qsizetype> annotationEnds(length + 1, -1);
    for (const auto& [start, end] : editor.annotations().ranges(0, length))
        annotationEnds[start] = end;

    const QsciLexerJava* lexer = editor.javaLexer();
    const QColor defaultPaper = lexer->paper(QsciLexerCPP::Default);
    QList<HtmlSpan> spans;
    QByteArray run;
    HtmlSpan current;
    const auto flush = [&] {
        if (run.isEmpty())
            return;
        current.text = QString::fromUtf8(run);
        spans << current;
        run.clear();
    };
    qsizetype annotationEnd = -1;
    for (qsizetype pos = 0; pos < bytes.size(); ++pos) {
        QString color, background;
        if (pos < length && annotationEnds[pos] >= 0)
            annotationEnd = annotationEnds[pos];
        if (pos < annotationEnd) {
            color = cssColor(AnnotationMarks::color());
        } else {
            const int style =
                pos < length
                    ? static_cast<int>(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT,
                                                            static_cast<unsigned long>(pos))) &
                          0x3F
                    : 0;
            color = cssColor(editor.styleColor(style));
            const QColor paper = lexer->paper(style);
            if (paper != defaultPaper)
                background = cssColor(paper);
        }
        // A UTF-8 sequence always has one style, so runs never split a character.
        if (color != current.color || background != current.background) {
            flush();
            current.color = color;
            current.background = background;
        }
        run += bytes[pos];
    }
    flush();
    return spans;
}

} // namespace

DocumentDialogs::DocumentDialogs() {
    open.kind = FileDialog::Open;
    open.filter = QStringLiteral("Файлы Java (*.java)");
    save.kind = FileDialog::Save;
    save.filter = QStringLiteral("Файлы java (*.java)");
    save.defaultSuffix = QStringLiteral("java");
    html.kind = FileDialog::Save;
    html.filter = QStringLiteral("Файлы (*.html)");
    html.defaultSuffix = QStringLiteral("html");
    html.fileName = kExportTitle;
}

QString unsavedChangesQuestion(const QString& currentFile) {
    const QString name =
        currentFile.isEmpty() ? QStringLiteral("Без имени") : QFileInfo(currentFile).fileName();
    return QStringLiteral("Сохранить изменения в «%1»?").arg(name);
}

bool mayDropChanges(Workbench& workbench, const JavaEditor& editor, Dialogs& dialogs,
                    DocumentDialogs& files) {
    if (!editor.isModified())
        return true;
    enum { Save, DontSave, Cancel };
    const int answer = dialogs.ask(
        nullptr, unsavedChangesQuestion(workbench.currentFile()),
        {QStringLiteral("Сохранить"), QStringLiteral("Не сохранять"), QStringLiteral("Отмена")},
        Cancel);
    if (answer == Save)
        return workbench.currentFile().isEmpty() ? saveFileAs(workbench, editor, dialogs, files)
                                                 : saveFile(workbench, dialogs, files);
    return answer == DontSave;
}

void openFile(Workbench& workbench, JavaEditor& editor, Dialogs& dialogs, DocumentDialogs& files) {
    if (const auto chosen = dialogs.chooseOne(nullptr, files.open))
        openPath(workbench, editor, *chosen);
    // Also catches up with a file that Save or Save as chose since.
    workbench.setIoFolder(ioFolderFor(workbench.currentFile()));
}

void openPath(Workbench& workbench, JavaEditor& editor, const QString& path) {
    // An unreadable file stops here and leaves the editor, the file and the caption alone.
    editor.loadFromFile(path);
    workbench.setCurrentFile(path);
    workbench.setCaption(workbench.currentFile());
    workbench.setIoFolder(ioFolderFor(workbench.currentFile()));
}

namespace {
// The save dialog's choice, once the pupil agreed to write over another file of that name.
std::optional<QString> chooseSaveName(Workbench& workbench, Dialogs& dialogs,
                                      DocumentDialogs& files) {
    const auto chosen = dialogs.chooseOne(nullptr, files.save);
    if (!chosen)
        return std::nullopt;
    const QString path = absolutePathIn(workbench.paths().startFolder, *chosen);
    if (path != workbench.currentFile() && QFileInfo::exists(path)) {
        const QString question =
            QStringLiteral("Файл «%1» уже существует. Заменить?").arg(QFileInfo(path).fileName());
        if (dialogs.ask(nullptr, question, {QStringLiteral("Заменить"), QStringLiteral("Отмена")},
                        1) != 0)
            return std::nullopt;
    }
    return chosen;
}
} // namespace

bool saveFile(Workbench& workbench, Dialogs& dialogs, DocumentDialogs& files) {
    if (workbench.currentFile().isEmpty()) {
        const auto chosen = chooseSaveName(workbench, dialogs, files);
        if (!chosen)
            return false;
        workbench.setCurrentFile(*chosen);
    }
    workbench.saveSourceTo(workbench.currentFile());
    return true;
}

bool saveFileAs(Workbench& workbench, const JavaEditor& editor, Dialogs& dialogs,
                DocumentDialogs& files) {
    // Selecting the class name in the source proposes the matching file name.
    if (workbench.currentFile().isEmpty())
        files.save.fileName = editor.selectedText() + QStringLiteral(".java");
    const auto chosen = chooseSaveName(workbench, dialogs, files);
    if (!chosen)
        return false;
    workbench.setCurrentFile(*chosen);
    workbench.saveSourceTo(workbench.currentFile());
    return true;
}

void newFirstJava(Workbench& workbench, JavaEditor& editor) {
    const IdePaths& paths = workbench.paths();
    workbench.showOutput(QString());
    const QString path = paths.newFileDir + names::firstJava;
    if (!QFileInfo(path).isFile()) {
        requireFolder(paths.newFileDir);
        writeLineFile(path, kFirstJavaLines);
    }
    // A file that cannot be read leaves the editor's text as it was.
    editor.loadFromFile(path);
    // Set only once the file is in the editor, so a failure leaves both as they were.
    workbench.setCurrentFile(path);
    workbench.setIoFolder(paths.newFileDir);
    workbench.showOutput(workbench.lastBuiltFile());
    // Not beside the IDE, where a pupil would look for it first.
    if (paths.sharedFolder())
        workbench.appendOutput(QStringLiteral("Файл «%1» — в вашей домашней папке.").arg(path));
}

void convertCp1251ToUtf8(JavaEditor& editor) {
    editor.setTextBytes(cp1251ToUtf8(editor.textBytes()));
}

void exportHtml(JavaEditor& editor, Dialogs& dialogs, DocumentDialogs& files) {
    const QByteArray html = htmlDocument(kExportTitle, highlightedSpans(editor),
                                         cssColor(QApplication::palette().color(QPalette::Base)));
    const auto chosen = dialogs.chooseOne(nullptr, files.html);
    if (!chosen)
        return;
    try {
        writeFileSafely(*chosen, html);
    } catch (const CommandError&) {
        dialogs.error(nullptr, QStringLiteral("Ошибка при сохранении файла"));
    }
}

void enlargeFont(JavaEditor& editor) {
    editor.setFontSize(editor.fontSize() + 1);
}

void shrinkFont(JavaEditor& editor) {
    editor.setFontSize(editor.fontSize() - 1);
}

void resetFont(JavaEditor& editor) {
    editor.resetFontSize();
}
