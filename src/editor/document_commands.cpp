#include "editor/document_commands.h"

#include "core/command_error.h"
#include "core/ide_paths.h"
#include "core/line_file.h"
#include "core/process_runner.h"
#include "core/workbench.h"
#include "editor/annotation_marks.h"
#include "editor/cp1251.h"
#include "editor/document.h"
#include "editor/editor_bytes.h"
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
    const QByteArray bytes = textBytes(editor);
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
    html.kind = FileDialog::Save;
    html.filter = QStringLiteral("Файлы (*.html)");
    html.defaultSuffix = QStringLiteral("html");
    html.fileName = kExportTitle;
}

void openFile(Document& document, Dialogs& dialogs, DocumentDialogs& files) {
    if (const auto chosen = dialogs.chooseOne(nullptr, files.open))
        document.open(*chosen);
    // Also catches up with a file that Save or Save as chose since.
    document.setIoFolder(ioFolderFor(document.filePath()));
}

bool saveFile(Document& document) {
    return document.save();
}

bool saveFileAs(Document& document) {
    return document.saveAs();
}

void newFirstJava(Workbench& workbench, Document& document) {
    const IdePaths& paths = workbench.paths();
    workbench.showOutput(QString());
    const QString path = paths.newFileDir + names::firstJava;
    if (!QFileInfo(path).isFile()) {
        requireFolder(paths.newFileDir);
        writeLineFile(path, kFirstJavaLines);
    }
    // A file that cannot be read leaves the editor's text, the file and the folder as they were.
    document.open(path, Document::Caption::StaysAsItIs);
    document.setIoFolder(paths.newFileDir);
    workbench.showOutput(workbench.lastBuiltFile());
    // Not beside the IDE, where a pupil would look for it first.
    if (paths.sharedFolder())
        workbench.appendOutput(QStringLiteral("Файл «%1» — в вашей домашней папке.").arg(path));
}

void convertCp1251ToUtf8(Document& document) {
    // Through the document: one undoable step, and nothing at all when no byte changes.
    document.replaceText(cp1251ToUtf8(documentBytes(document.editor())));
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
