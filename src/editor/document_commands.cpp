#include "editor/document_commands.h"

#include "app/command_error.h"
#include "app/line_file.h"
#include "app/startup.h"
#include "app/t_form1.h"
#include "editor/cp1251.h"
#include "editor/html_export.h"
#include "editor/java_editor.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPalette>
#include <QPlainTextEdit>
#include <Qsci/qscilexerjava.h>

namespace {

const QString kFirstJava = QStringLiteral("first.java");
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

// The main window's three file dialogs; their names are remembered, so only the first use sets
// the export's proposed name.
void setUpDialogs(TForm1& form) {
    form.OpenDialog1.kind = FileDialog::Open;
    form.OpenDialog1.filter = QStringLiteral("Файлы Java (*.java)");

    form.SaveDialog1.kind = FileDialog::Save;
    form.SaveDialog1.filter = QStringLiteral("Файлы java (*.java)");
    form.SaveDialog1.defaultSuffix = QStringLiteral("java");

    FileDialog& html = form.SaveDialog_html;
    if (html.filter.isEmpty())
        html.fileName = kExportTitle;
    html.kind = FileDialog::Save;
    html.filter = QStringLiteral("Файлы (*.html)");
    html.defaultSuffix = QStringLiteral("html");
}

JavaEditor& editorOf(App& app) {
    return *app.Form1->SynEdit1;
}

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
    for (const auto& [start, end] : editor.annotationRanges(0, length))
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
            color = cssColor(editor.annotationColor());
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

void SpeedButton4Click(App& app) {
    TForm1& form = *app.Form1;
    setUpDialogs(form);
    if (const auto chosen = app.dialogs->chooseOne(&form, form.OpenDialog1)) {
        // An unreadable file stops here and leaves the editor, the file and the caption alone.
        form.SynEdit1->loadFromFile(*chosen);
        app.st.CurrentFile = *chosen;
        form.setWindowTitle(app.st.CurrentFile);
    }
    // Also catches up with a file that Save or Save as chose since.
    app.st.FileDir = fileDirFor(app.st.CurrentFile, QDir::currentPath());
}

void SpeedButton7Click(App& app) {
    TForm1& form = *app.Form1;
    setUpDialogs(form);
    if (app.st.CurrentFile.isEmpty()) {
        const auto chosen = app.dialogs->chooseOne(&form, form.SaveDialog1);
        if (!chosen)
            return;
        app.st.CurrentFile = *chosen;
    }
    form.SynEdit1->saveToFile(app.st.CurrentFile);
}

void BitBtn5Click(App& app) {
    TForm1& form = *app.Form1;
    setUpDialogs(form);
    // Selecting the class name in the source proposes the matching file name.
    if (app.st.CurrentFile.isEmpty())
        form.SaveDialog1.fileName = form.SynEdit1->selectedText() + QStringLiteral(".java");
    const auto chosen = app.dialogs->chooseOne(&form, form.SaveDialog1);
    if (!chosen)
        return;
    app.st.CurrentFile = *chosen;
    form.SynEdit1->saveToFile(app.st.CurrentFile);
}

void SpeedButton17Click(App& app) {
    TForm1& form = *app.Form1;
    SharedState& st = app.st;
    form.Memo1->clear();
    const QString path = st.AppDir + kFirstJava;
    if (QFileInfo(path).isFile()) {
        form.SynEdit1->clearLines();
        form.SynEdit1->loadFromFile(path);
    } else {
        if (!QDir::setCurrent(st.AppDir))
            throw CommandError(
                QStringLiteral("Unable to change directory to \"%1\"").arg(st.AppDir));
        form.SynEdit1->clearLines();
        QStringList WorkList = kFirstJavaLines;
        writeLineFile(path, WorkList);
        form.SynEdit1->clearLines();
        form.SynEdit1->loadFromFile(path);
    }
    // Set only once the file is in the editor, so a failure leaves both as they were.
    st.CurrentFile = path;
    st.FileDir = st.AppDir;
    form.setOutput(st.SourceFileName);
}

void MenuItem9Click(App& app) {
    app.Form1->close();
}

void MenuItem1Click(App& app) {
    editorOf(app).cutSelection();
}

void MenuItem2Click(App& app) {
    editorOf(app).copySelection();
}

void MenuItem3Click(App& app) {
    editorOf(app).pasteClipboard();
}

void MenuItem61Click(App& app) {
    editorOf(app).deleteSelection();
}

void MenuItem62Click(App& app) {
    editorOf(app).selectAll();
}

void MenuItem51Click(App& app) {
    editorOf(app).undo();
}

void MenuItem52Click(App& app) {
    editorOf(app).redo();
}

void Button2Click(App& app) {
    editorOf(app).setFontSize(editorOf(app).fontSize() + 1);
}

void Button3Click(App& app) {
    editorOf(app).setFontSize(editorOf(app).fontSize() - 1);
}

void Convertcp1251toutf8(App& app) {
    JavaEditor& editor = editorOf(app);
    editor.setTextBytes(cp1251ToUtf8(editor.textBytes()));
}

void MenuItem19Click(App& app) {
    Convertcp1251toutf8(app);
}

void MenuItem30Click(App& app) {
    Convertcp1251toutf8(app);
}

void MenuItem75Click(App& app) {
    TForm1& form = *app.Form1;
    setUpDialogs(form);
    const QByteArray html = htmlDocument(kExportTitle, highlightedSpans(*form.SynEdit1),
                                         cssColor(QApplication::palette().color(QPalette::Base)));
    const auto chosen = app.dialogs->chooseOne(&form, form.SaveDialog_html);
    if (!chosen)
        return;
    try {
        writeFileSafely(*chosen, html);
    } catch (const CommandError&) {
        app.dialogs->message(&form, QStringLiteral("Ошибка при сохранении файла"));
    }
}
