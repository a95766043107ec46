// A bare QScintilla window with the Java lexer that loads one file: what any Qt editor costs.
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qsciscintilla.h>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    auto* editor = new QsciScintilla(&window);
    editor->setUtf8(true);
    editor->setLexer(new QsciLexerJava(editor));
    editor->setMarginType(1, QsciScintilla::NumberMargin);
    if (argc > 1) {
        QFile f(QString::fromLocal8Bit(argv[1]));
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = f.readAll();
            editor->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, bytes.size(),
                                  bytes.constData());
        }
    }
    window.setCentralWidget(editor);
    window.resize(1200, 800);
    window.show();
    return app.exec();
}
