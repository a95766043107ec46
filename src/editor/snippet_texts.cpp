/*
 * Holds the fixed Java texts the editor inserts: a table of snippets that each pair a placement
 * with their lines, a table of whole-file templates, and the two parts of the keep-console-open
 * addition. Each lookup builds its table once, on its first call, from UTF-8 literals passed
 * through utf8Lines. It then hands out references into that table, which stay valid until the
 * program ends. Both tables are looked up by the enum's numeric value, so their entries must stay
 * in the declaration order of SnippetId and TemplateId. Nothing here edits a document; callers
 * decide where the lines go and how they are added.
 */
#include "editor/snippet_texts.h"

#include <array>
#include <initializer_list>

namespace {
// Turns a braced list of UTF-8 literals into one list entry per literal, keeping their order. An
// empty literal becomes an empty line rather than being skipped, and the snippets and templates
// rely on that for their blank lines.
QStringList utf8Lines(std::initializer_list<const char*> lines) {
    QStringList result;
    // The literal count is known up front, so the list is sized once. The cast is needed because
    // initializer_list reports its size as a size_t while QStringList takes a qsizetype.
    result.reserve(qsizetype(lines.size()));
    // Decoding as UTF-8 keeps each Cyrillic letter in the literals as one character in the
    // resulting QString.
    for (const char* line : lines)
        result << QString::fromUtf8(line);
    return result;
}
} // namespace

// The texts are kept exactly as pupils get them, trailing blanks and tabs included.
// clang-format off
const Snippet& snippet(SnippetId id) {
    // A function-local static: it is built on the first call only, and C++ initialises it once
    // even if threads race. It is never changed afterwards. Position i holds the snippet for the
    // SnippetId whose value is i, so entry 0 is the multi-line comment and entry 19 is the sum
    // program. Some entries end with a line of blanks and some, such as the if snippet, end on
    // their closing brace. Both kinds are inserted exactly as stored. The placement in each entry
    // is fixed here, not chosen by the caller.
    static const std::array<Snippet, 20> table = {{
        // "(/* ... */) Многострочный комментарий"
        {Placement::BelowNextLine, utf8Lines({
            "/*",
            "   ",
            "*/",
        })},
        // "import java.util.Scanner;"
        {Placement::AfterFirstLine, utf8Lines({
            "import java.util.Scanner;",
            "   ",
        })},
        // "import java.util.ArrayList;"
        {Placement::AfterFirstLine, utf8Lines({
            "import java.util.ArrayList;",
            "   ",
        })},
        // "class{}"
        {Placement::BelowCaretLine, utf8Lines({
            "public class first{  }",
            "   ",
        })},
        // "main()"
        {Placement::BelowCaretLine, utf8Lines({
            "  public static void main(String[] args){ }",
            "   ",
        })},
        // "Scanner s = new Scanner(System.in);"
        {Placement::BelowCaretLine, utf8Lines({
            "    Scanner s = new Scanner(System.in);",
            "   ",
        })},
        // "System.out.println(\""
        {Placement::BelowCaretLine, utf8Lines({
            "    System.out.println(\"Шаблон программы!\");",
            "   ",
        })},
        // "if"
        {Placement::BelowCaretLine, utf8Lines({
            "int num1 = 6;",
            "int num2 = 4;",
            "if(num1>num2){",
            "    System.out.println(\"Первое число больше второго\");",
            "}",
        })},
        // "if/else"
        {Placement::BelowCaretLine, utf8Lines({
            "int num1 = 6;",
            "int num2 = 4;",
            "if(num1>num2){",
            "    System.out.println(\"Первое число больше второго\");",
            "}",
            "else{ ",
            "    System.out.println(\"Первое число меньше второго\");",
            "} ",
        })},
        // "if/elseif"
        {Placement::BelowCaretLine, utf8Lines({
            "int num1 = 6;",
            "int num2 = 8;",
            "if(num1>num2){",
            "    System.out.println(\"Первое число больше второго\");",
            "}",
            "else if(num1<num2){ ",
            "    System.out.println(\"Первое число меньше второго\");",
            "} ",
            "else{  ",
            "    System.out.println(\"Числа равны\"); ",
            "} ",
        })},
        // "switch/case"
        {Placement::BelowCaretLine, utf8Lines({
            "int num = 8;",
            "int num2 = 8;",
            "switch(num){",
            "",
            "case 1: ",
            "    System.out.println(\"число равно 1\"); ",
            "    break;",
            "case 8:",
            "    System.out.println(\"число равно 8\");",
            "    num++; ",
            "    break; ",
            "case 9: ",
            "    System.out.println(\"число равно 9\");",
            "    break; ",
            "default: ",
            "    System.out.println(\"число не равно 1, 8, 9\"); ",
            "} ",
        })},
        // "for"
        {Placement::BelowCaretLine, utf8Lines({
            "int num = 8;",
            "for (int i = 1; i < 9; i++){ ",
            "    System.out.printf(\"Квадрат числа %d равен %d \\n\", i, i * i); ",
            "} ",
        })},
        // "while"
        {Placement::BelowCaretLine, utf8Lines({
            "int j = 7;",
            "while (j > 0){ ",
            " ",
            "    System.out.println(j);",
            "    j--; ",
            "} ",
        })},
        // "do...while"
        {Placement::BelowCaretLine, utf8Lines({
            "int j = 7;",
            "do{",
            "    System.out.println(j);",
            "    j--;",
            "}while (j > 0);",
        })},
        // "int[] nums2 = new int[5];"
        {Placement::BelowNextLine, utf8Lines({
            "int[] nums2 = new int[5];   // массив из 5 чисел",
            "   ",
        })},
        // "int[] nums = new int[] { 1, 2, 3, 5 };"
        {Placement::BelowNextLine, utf8Lines({
            "int[] nums = new int[] { 1, 2, 3, 5 }; ",
            "   ",
        })},
        // "int[][][] nums3 = new int[2][3][4];"
        {Placement::BelowNextLine, utf8Lines({
            "int[][][] nums3 = new int[2][3][4]; //Объявление трехмерного массива ",
            "   ",
        })},
        // "ArrayList<String> people = new ArrayList..."
        {Placement::BelowNextLine, utf8Lines({
            "ArrayList<String> people = new ArrayList<String>();",
            "  // добавим в список ряд элементов",
            "  people.add(\"Tom\");",
        })},
        // "StringBuffer strBuffer = new StringBuffer..."
        {Placement::BelowNextLine, utf8Lines({
            "StringBuffer strBuffer = new StringBuffer(\"hello\");",
            "  // Метод append() добавляет подстроку в конец StringBuffer",
            "  strBuffer.append(\" world\");",
            "  System.out.println(strBuffer.toString()); // hello world",
        })},
        // "Шаблон (Сумма двух целых чисел)"
        {Placement::BelowCaretLine, utf8Lines({
            "// Сумма двух целых чисел ",
            "  ",
            "import java.util.Scanner;",
            "",
            "public class Sum {",
            "",
            "    public static void main(String[] args) {",
            "",
            "        Scanner in = new Scanner(System.in);",
            "",
            "        int a = in.nextInt(); ",
            "        int b = in.nextInt();",
            "",
            "        System.out.println(\"\" + (a+b));",
            "    }",
            "}",
            "",
        })},
    }};
    // Checks only the count. SumProgram is the last enumerator with value 19, so the table must
    // hold 20 entries. The order of the entries is not checked, so two swapped entries would still
    // compile and the wrong snippet would be handed out; keep the entries in enum order by hand.
    static_assert(std::size_t(SnippetId::SumProgram) + 1 == std::tuple_size_v<decltype(table)>);
    // Looked up by position. An id cast from a number outside the declared enumerators would read
    // past the array, so callers must pass a real SnippetId.
    return table[std::size_t(id)];
}

// Returns the full text of a new-file template as lines, using the same build-once lookup as
// snippet() and returning a reference. Unlike snippets, templates carry no placement.
const QStringList& templateLines(TemplateId id) {
    // Looked up by TemplateId: Console, Window, Fx, InputOutput and Applet sit at positions 0 to
    // 4. The console and window templates end with an empty string, which gives the document a
    // final empty line; the other three end on a brace line. For example, the console template has
    // 14 lines, and its 14th is empty. The window template contains tab characters and lines made
    // only of blanks, and all of them are kept.
    static const std::array<QStringList, 5> table = {{
        // "Шаблон консольного приложения"
        utf8Lines({
            "//Шаблон ",
            "import java.util.Scanner; ",
            "public class Shablon{",
            "   public static void main(String[] args){",
            "      System.out.println(\"_________________________________\\n\");",
            "      //Ваш код ",
            "      System.out.println(\"Шаблон программы!\");",
            "      //Остановка закрытия окна ",
            "      Scanner sc_stop = new Scanner(System.in);",
            "      System.out.println(\"_________________________________\\n\");",
            "      char cr = sc_stop.next().charAt(0);",
            "   } ",
            "}",
            "",
        }),
        // "Шаблон оконного приложения"
        utf8Lines({
            "//Шаблон ",
            "  import javax.swing.*;",
            "import java.awt.*;",
            "class HelloWorldGUI { ",
            "  private static void createAndShowGUI() {",
            "      JFrame frame = new JFrame(\"HelloWorldGUI\");",
            "\t\tframe.setSize(150,200); ",
            "\t\tframe.setLocation(150,150); ",
            "        frame.setDefaultCloseOperation(JFrame.EXIT_ON_CLOSE); ",
            "       frame.setLayout (new FlowLayout(FlowLayout.CENTER)); ",
            "        JLabel label0 = new JLabel(\"Привет народ!!!\");",
            "        JLabel label = new JLabel(\"HelloWorldGUI\"); ",
            "       frame.add(label0);",
            "        frame.add(label); ",
            "                   ",
            "                   ",
            "        frame.setVisible(true); ",
            "    }              ",
            "                   ",
            "   public static void main(String[] args) { ",
            "                       ",
            "       javax.swing.SwingUtilities.invokeLater(new Runnable() { ",
            "           public void run() {     ",
            "                createAndShowGUI();  ",
            "            }   ",
            "        });     ",
            "    }           ",
            "}                ",
            "",
        }),
        // "Шаблон приложения FX"
        utf8Lines({
            "//Шаблон ",
            "import javafx.application.Application; ",
            "import javafx.geometry.Pos; ",
            "import javafx.scene.Scene;  ",
            "import javafx.scene.control.Label; ",
            "import javafx.stage.Stage;",
            " ",
            "public class HelloWorldApplicationFX extends Application { ",
            " ",
            "    @Override ",
            "    public void init() throws Exception {",
            "        super.init();",
            "        System.out.println(\"Inside init() method! Perform necessary initializations here.\");",
            "    }  ",
            "      ",
            "    @Override",
            "    public void start(Stage primaryStage) throws Exception { ",
            "        Label label = new Label(\"Hello World\");",
            "        label.setAlignment(Pos.CENTER); ",
            "        Scene scene = new Scene(label, 500, 350);",
            "",
            "        primaryStage.setTitle(\"Hello World Application\");",
            "        primaryStage.setScene(scene);",
            "        primaryStage.show();",
            "    }",
            "",
            "    @Override",
            "    public void stop() throws Exception {",
            "        super.stop();",
            "        System.out.println(\"Inside stop() method! Destroy resources. Perform Cleanup.\");",
            "    }",
            "",
            "    public static void main(String[] args) {",
            "        launch(args);",
            "    }",
            "}",
        }),
        // "Шаблон приложения input/output"
        utf8Lines({
            "//Требуется сложить два целых числа А и В. ",
            "",
            "import java.util.*;",
            "import java.io.*;",
            "",
            "public class Main  {",
            "    PrintWriter pw;",
            "    Scanner sc;",
            "    public static void main(String[] args) throws FileNotFoundException { ",
            "        new Main().run();",
            "    }",
            "    public  void run() throws FileNotFoundException {",
            "        sc = new Scanner( new File(\"input.txt\"));",
            " ",
            "        int a = sc.nextInt();",
            "        int b = sc.nextInt(); ",
            "        int c = a + b;",
            "        String sss = \"\" + c;",
            " ",
            "        pw = new PrintWriter(new File(\"output.txt\"));",
            "        pw.println(sss); ",
            "        pw.close();",
            "    } ",
            "} ",
        }),
        // "Шаблон приложения Applet"
        utf8Lines({
            "//Шаблон ",
            "/*",
            " Пример Базового Java-Апплета",
            "*/",
            " ",
            "import java.applet.Applet;",
            "import java.awt.Graphics;",
            "",
            "/*",
            " <applet code = \"BasicAppletExample\" width = 400 height = 200>",
            " </applet>",
            "*/",
            "",
            "public class BasicAppletExample extends Applet{",
            " public void paint(Graphics g){",
            "  g.drawString(\"This is my First Applet\",20,100);",
            " }",
            "}",
        }),
    }};
    // As in snippet(), only the count is checked. Applet has value 4, so the table must hold 5
    // entries in enum order.
    static_assert(std::size_t(TemplateId::Applet) + 1 == std::tuple_size_v<decltype(table)>);
    // An id outside TemplateId's five values would index past the end of the array.
    return table[std::size_t(id)];
}
// clang-format on

QString keepConsoleOpenImport() {
    // Builds a new string on each call. It spells the import the same way as the first line of the
    // ImportScanner snippet, without the trailing blank that the console template puts after its
    // own copy.
    return QStringLiteral("import java.util.Scanner;");
}

// The lines that wait for a line of console input before the program goes on. They are built once,
// on the first call, and shared by reference like the tables above.
const QStringList& keepConsoleOpenLines() {
    // Indented four spaces, like the ScannerIn and Println snippets. The comment line comes first,
    // then a Scanner on System.in, then the nextLine call, which blocks until the user presses
    // Enter.
    static const QStringList lines = utf8Lines({
        "    //остановка закрытия окна",
        "    Scanner s = new Scanner(System.in);",
        "    s.nextLine();",
    });
    return lines;
}
