#include "app/ide.h"
#include "app/t_form1.h"
#include "editor/java_editor.h"
#include "editor/snippet_commands.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTest>

// The texts the snippet and template commands put into the editor, byte for byte. Each line of an
// expected text ends with "|" so trailing blanks show; "→" stands for a tab.
namespace {
// clang-format off
const char* const kMultilineComment = R"(
/*|
   |
*/|
)";
const char* const kImportScanner = R"(
import java.util.Scanner;|
   |
)";
const char* const kImportArrayList = R"(
import java.util.ArrayList;|
   |
)";
const char* const kClass = R"(
public class first{  }|
   |
)";
const char* const kMain = R"(
  public static void main(String[] args){ }|
   |
)";
const char* const kScannerIn = R"(
    Scanner s = new Scanner(System.in);|
   |
)";
const char* const kPrintln = R"(
    System.out.println("Шаблон программы!");|
   |
)";
const char* const kIf = R"(
int num1 = 6;|
int num2 = 4;|
if(num1>num2){|
    System.out.println("Первое число больше второго");|
}|
)";
const char* const kIfElse = R"(
int num1 = 6;|
int num2 = 4;|
if(num1>num2){|
    System.out.println("Первое число больше второго");|
}|
else{ |
    System.out.println("Первое число меньше второго");|
} |
)";
const char* const kIfElseIf = R"(
int num1 = 6;|
int num2 = 8;|
if(num1>num2){|
    System.out.println("Первое число больше второго");|
}|
else if(num1<num2){ |
    System.out.println("Первое число меньше второго");|
} |
else{  |
    System.out.println("Числа равны"); |
} |
)";
const char* const kSwitch = R"(
int num = 8;|
int num2 = 8;|
switch(num){|
|
case 1: |
    System.out.println("число равно 1"); |
    break;|
case 8:|
    System.out.println("число равно 8");|
    num++; |
    break; |
case 9: |
    System.out.println("число равно 9");|
    break; |
default: |
    System.out.println("число не равно 1, 8, 9"); |
} |
)";
const char* const kFor = R"(
int num = 8;|
for (int i = 1; i < 9; i++){ |
    System.out.printf("Квадрат числа %d равен %d \n", i, i * i); |
} |
)";
const char* const kWhile = R"(
int j = 7;|
while (j > 0){ |
 |
    System.out.println(j);|
    j--; |
} |
)";
const char* const kDoWhile = R"(
int j = 7;|
do{|
    System.out.println(j);|
    j--;|
}while (j > 0);|
)";
const char* const kArray = R"(
int[] nums2 = new int[5];   // массив из 5 чисел|
   |
)";
const char* const kArrayInit = R"(
int[] nums = new int[] { 1, 2, 3, 5 }; |
   |
)";
const char* const kArray3d = R"(
int[][][] nums3 = new int[2][3][4]; //Объявление трехмерного массива |
   |
)";
const char* const kArrayList = R"(
ArrayList<String> people = new ArrayList<String>();|
  // добавим в список ряд элементов|
  people.add("Tom");|
)";
const char* const kStringBuffer = R"(
StringBuffer strBuffer = new StringBuffer("hello");|
  // Метод append() добавляет подстроку в конец StringBuffer|
  strBuffer.append(" world");|
  System.out.println(strBuffer.toString()); // hello world|
)";
const char* const kSumProgram = R"(
// Сумма двух целых чисел |
  |
import java.util.Scanner;|
|
public class Sum {|
|
    public static void main(String[] args) {|
|
        Scanner in = new Scanner(System.in);|
|
        int a = in.nextInt(); |
        int b = in.nextInt();|
|
        System.out.println("" + (a+b));|
    }|
}|
|
)";
const char* const kTemplateConsole = R"(
//Шаблон |
import java.util.Scanner; |
public class Shablon{|
   public static void main(String[] args){|
      System.out.println("_________________________________\n");|
      //Ваш код |
      System.out.println("Шаблон программы!");|
      //Остановка закрытия окна |
      Scanner sc_stop = new Scanner(System.in);|
      System.out.println("_________________________________\n");|
      char cr = sc_stop.next().charAt(0);|
   } |
}|
|
)";
const char* const kTemplateWindow = R"(
//Шаблон |
  import javax.swing.*;|
import java.awt.*;|
class HelloWorldGUI { |
  private static void createAndShowGUI() {|
      JFrame frame = new JFrame("HelloWorldGUI");|
→→frame.setSize(150,200); |
→→frame.setLocation(150,150); |
        frame.setDefaultCloseOperation(JFrame.EXIT_ON_CLOSE); |
       frame.setLayout (new FlowLayout(FlowLayout.CENTER)); |
        JLabel label0 = new JLabel("Привет народ!!!");|
        JLabel label = new JLabel("HelloWorldGUI"); |
       frame.add(label0);|
        frame.add(label); |
                   |
                   |
        frame.setVisible(true); |
    }              |
                   |
   public static void main(String[] args) { |
                       |
       javax.swing.SwingUtilities.invokeLater(new Runnable() { |
           public void run() {     |
                createAndShowGUI();  |
            }   |
        });     |
    }           |
}                |
|
)";
const char* const kTemplateFx = R"(
//Шаблон |
import javafx.application.Application; |
import javafx.geometry.Pos; |
import javafx.scene.Scene;  |
import javafx.scene.control.Label; |
import javafx.stage.Stage;|
 |
public class HelloWorldApplicationFX extends Application { |
 |
    @Override |
    public void init() throws Exception {|
        super.init();|
        System.out.println("Inside init() method! Perform necessary initializations here.");|
    }  |
      |
    @Override|
    public void start(Stage primaryStage) throws Exception { |
        Label label = new Label("Hello World");|
        label.setAlignment(Pos.CENTER); |
        Scene scene = new Scene(label, 500, 350);|
|
        primaryStage.setTitle("Hello World Application");|
        primaryStage.setScene(scene);|
        primaryStage.show();|
    }|
|
    @Override|
    public void stop() throws Exception {|
        super.stop();|
        System.out.println("Inside stop() method! Destroy resources. Perform Cleanup.");|
    }|
|
    public static void main(String[] args) {|
        launch(args);|
    }|
}|
)";
const char* const kTemplateInputOutput = R"(
//Требуется сложить два целых числа А и В. |
|
import java.util.*;|
import java.io.*;|
|
public class Main  {|
    PrintWriter pw;|
    Scanner sc;|
    public static void main(String[] args) throws FileNotFoundException { |
        new Main().run();|
    }|
    public  void run() throws FileNotFoundException {|
        sc = new Scanner( new File("input.txt"));|
 |
        int a = sc.nextInt();|
        int b = sc.nextInt(); |
        int c = a + b;|
        String sss = "" + c;|
 |
        pw = new PrintWriter(new File("output.txt"));|
        pw.println(sss); |
        pw.close();|
    } |
} |
)";
const char* const kTemplateApplet = R"(
//Шаблон |
/*|
 Пример Базового Java-Апплета|
*/|
 |
import java.applet.Applet;|
import java.awt.Graphics;|
|
/*|
 <applet code = "BasicAppletExample" width = 400 height = 200>|
 </applet>|
*/|
|
public class BasicAppletExample extends Applet{|
 public void paint(Graphics g){|
  g.drawString("This is my First Applet",20,100);|
 }|
}|
)";
// clang-format on

QStringList expectedLines(const char* text) {
    QStringList lines = QString::fromUtf8(text).split(u'\n');
    lines.removeFirst();
    lines.removeLast();
    for (QString& line : lines) {
        Q_ASSERT(line.endsWith(u'|'));
        line.chop(1);
        line.replace(QStringLiteral("→"), QStringLiteral("\t"));
    }
    return lines;
}

enum Place { BelowCaret, BelowNext, AfterFirst, Replaces };
} // namespace

Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Place)

class TestSnippetCommands : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void commandText_data();
    void commandText();
    void templateReplacesAModifiedDocument();
    void inputOutputTemplateShowsThePanel();
    void keepConsoleOpenKeepsTheCaret();
    void insertionLeavesTheCaret();

private:
    std::unique_ptr<Ide> m_ide;
    JavaEditor* editor() { return m_ide->app.Form1->SynEdit1; }
};

void TestSnippetCommands::init() {
    m_ide = std::make_unique<Ide>(std::make_unique<ScriptedDialogs>(), QStringList());
    m_ide->app.Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_ide->app.Form1));
}

void TestSnippetCommands::cleanup() {
    m_ide.reset();
}

void TestSnippetCommands::commandText_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<Place>("place");
    QTest::addColumn<QStringList>("text");

    const struct {
        const char* name;
        Command command;
        Place place;
        const char* text;
    } rows[] = {
        {"comment", MenuItem99Click, BelowNext, kMultilineComment},
        {"import Scanner", MenuItem80Click, AfterFirst, kImportScanner},
        {"import ArrayList", MenuItem95Click, AfterFirst, kImportArrayList},
        {"class", MenuItem82Click, BelowCaret, kClass},
        {"main", MenuItem79Click, BelowCaret, kMain},
        {"Scanner", MenuItem81Click, BelowCaret, kScannerIn},
        {"println", MenuItem83Click, BelowCaret, kPrintln},
        {"if", MenuItem85Click, BelowCaret, kIf},
        {"if/else", MenuItem86Click, BelowCaret, kIfElse},
        {"if/elseif", MenuItem87Click, BelowCaret, kIfElseIf},
        {"switch", MenuItem88Click, BelowCaret, kSwitch},
        {"for", MenuItem89Click, BelowCaret, kFor},
        {"while", MenuItem90Click, BelowCaret, kWhile},
        {"do...while", MenuItem91Click, BelowCaret, kDoWhile},
        {"array", MenuItem92Click, BelowNext, kArray},
        {"array with values", MenuItem93Click, BelowNext, kArrayInit},
        {"three-dimensional array", MenuItem94Click, BelowNext, kArray3d},
        {"ArrayList", MenuItem96Click, BelowNext, kArrayList},
        {"StringBuffer", MenuItem97Click, BelowNext, kStringBuffer},
        {"sum program", MenuItem84Click, BelowCaret, kSumProgram},
        {"console template", MenuItem10Click, Replaces, kTemplateConsole},
        {"window template", MenuItem11Click, Replaces, kTemplateWindow},
        {"FX template", MenuItem45Click, Replaces, kTemplateFx},
        {"input/output template", MenuItem46Click, Replaces, kTemplateInputOutput},
        {"applet template", MenuItem47Click, Replaces, kTemplateApplet},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << row.command << row.place << expectedLines(row.text);
}

// Guards every command's text (blanks, tabs, trailing blanks) and its place, through the editor.
void TestSnippetCommands::commandText() {
    QFETCH(Command, command);
    QFETCH(Place, place);
    QFETCH(QStringList, text);

    // Two lines with the caret on the first: each rule puts the text somewhere else. The import
    // rule is tried with the caret on the second line, since it must not look at the caret.
    editor()->setLines({"first", "second"});
    editor()->setCaretLine(place == AfterFirst ? 2 : 1);
    command(m_ide->app);

    QStringList expected;
    switch (place) {
    case BelowCaret:
        expected = QStringList{"first"} + text + QStringList{"second", ""};
        break;
    case BelowNext:
        expected = QStringList{"first", "second"} + text + QStringList{""};
        break;
    case AfterFirst:
        expected = QStringList{"first"} + text + QStringList{"second", ""};
        break;
    case Replaces:
        expected = text;
        break;
    }
    QCOMPARE(editor()->lineList(), expected);
}

// Guards against a template that asks, appends, or forgets the open file.
void TestSnippetCommands::templateReplacesAModifiedDocument() {
    App& app = m_ide->app;
    app.st.CurrentFile = QStringLiteral("/tmp/Pupil.java");
    editor()->setLines({"class Pupil {", "  // unsaved work", "}"});
    editor()->setModified(true);
    MenuItem10Click(app);
    QCOMPARE(editor()->lineList(), expectedLines(kTemplateConsole));
    QCOMPARE(app.st.CurrentFile, QStringLiteral("/tmp/Pupil.java"));
    auto* dialogs = static_cast<ScriptedDialogs*>(app.dialogs.get());
    QVERIFY(dialogs->messages.isEmpty());
    QVERIFY(dialogs->shownDialogs.isEmpty());
}

// Guards that the input/output template shows its panel and check mark, also when already so.
void TestSnippetCommands::inputOutputTemplateShowsThePanel() {
    TForm1* form = m_ide->app.Form1;
    QVERIFY(!form->Panel4->isVisible());
    QVERIFY(!form->MenuItem44->isChecked());
    form->Memo2->setPlainText(QStringLiteral("unsaved input"));
    MenuItem46Click(m_ide->app);
    QVERIFY(form->Panel4->isVisible());
    QVERIFY(form->MenuItem44->isChecked());
    // Shown without reloading the memos.
    QCOMPARE(form->Memo2->toPlainText(), QStringLiteral("unsaved input"));
    MenuItem46Click(m_ide->app);
    QVERIFY(form->Panel4->isVisible());
    QVERIFY(form->MenuItem44->isChecked());
}

// Guards the wait lines landing under the caret's line, and the caret staying where it was.
void TestSnippetCommands::keepConsoleOpenKeepsTheCaret() {
    editor()->setLines({"L1", "L2", "L3", "L4", "L5"});
    editor()->setCaretLine(3);
    MenuItem29Click(m_ide->app);
    QCOMPARE(editor()->lineList(), (QStringList{"import java.util.Scanner;", "L1", "L2", "L3",
                                                "    //остановка закрытия окна",
                                                "    Scanner s = new Scanner(System.in);",
                                                "    s.nextLine();", "L4", "L5", ""}));
    QCOMPARE(editor()->caretLine(), 3);
}

// Guards that a snippet neither moves the caret nor selects text.
void TestSnippetCommands::insertionLeavesTheCaret() {
    editor()->setLines({"L1", "L2", "L3"});
    editor()->setCursorPosition(1, 1);
    MenuItem80Click(m_ide->app);
    MenuItem89Click(m_ide->app);
    int line = -1, index = -1;
    editor()->getCursorPosition(&line, &index);
    QCOMPARE(line, 1);
    QCOMPARE(index, 1);
    QVERIFY(!editor()->hasSelectedText());
}

QTEST_MAIN(TestSnippetCommands)
#include "snippet_commands_test.moc"
