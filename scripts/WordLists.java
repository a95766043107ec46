// Writes the IDE's completion word lists from the running JDK, so they match its classes exactly:
// class_key/main.ini (the class box entries), one class_key/<Class>.ini per class with its public
// constructors, methods and fields as a pupil types them ("charAt(", "length(", "MAX_VALUE"), and
// the default list of Java keywords and common names (class_key/key_java.ini and key_java.ini).
//
// Run through scripts/gen_word_lists.sh, which passes the data folder of the repository.

import java.io.IOException;
import java.lang.reflect.Constructor;
import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.TreeSet;

public class WordLists {
    // The classes of the class box, in the order a school course meets them.
    static final String[] CLASSES = {
        "java.lang.String",
        "java.util.Scanner",
        "java.lang.Math",
        "java.lang.System",
        "java.lang.Integer",
        "java.lang.Double",
        "java.lang.Long",
        "java.lang.Boolean",
        "java.lang.Character",
        "java.lang.Object",
        "java.lang.StringBuilder",
        "java.lang.StringBuffer",
        "java.util.Arrays",
        "java.util.ArrayList",
        "java.util.LinkedList",
        "java.util.HashMap",
        "java.util.HashSet",
        "java.util.Collections",
        "java.util.Random",
        "java.io.File",
        "java.io.PrintWriter",
        "java.lang.Thread",
        "javax.swing.JFrame",
        "javax.swing.JPanel",
        "javax.swing.JButton",
        "javax.swing.JLabel",
        "javax.swing.JTextField",
        "javax.swing.JOptionPane",
        "java.awt.Graphics",
        "java.awt.Color",
    };

    // The default list: the keywords and the names a beginner's program uses most.
    static final String[] DEFAULT_WORDS = {
        // Keywords and literals.
        "abstract", "assert", "boolean", "break", "byte", "case", "catch", "char", "class",
        "continue", "default", "do", "double", "else", "enum", "extends", "false", "final",
        "finally", "float", "for", "if", "implements", "import", "instanceof", "int", "interface",
        "long", "native", "new", "null", "package", "private", "protected", "public", "record",
        "return", "short", "static", "strictfp", "super", "switch", "synchronized", "this",
        "throw", "throws", "transient", "true", "try", "var", "void", "volatile", "while",
        // Common names and calls.
        "ArrayList", "Arrays", "Character", "Double", "Exception", "File", "FileNotFoundException",
        "HashMap", "IOException", "Integer", "Integer.parseInt(", "Double.parseDouble(", "List",
        "Math", "Math.abs(", "Math.max(", "Math.min(", "Math.pow(", "Math.random()", "Math.sqrt(",
        "Object", "PrintWriter", "Random", "Scanner", "String", "StringBuilder", "System",
        "System.in", "System.out.print(", "System.out.printf(", "System.out.println(",
        "args", "equals(", "hasNext()", "hasNextInt()", "length", "length()", "main",
        "nextDouble()", "nextInt()", "nextLine()", "next()",
        "public static void main(String[] args)", "toString()",
    };

    public static void main(String[] args) throws Exception {
        if (args.length != 1) {
            System.err.println("usage: java WordLists.java DATA_FOLDER");
            System.exit(2);
        }
        Path data = Path.of(args[0]);
        Path classKey = data.resolve("class_key");
        Files.createDirectories(classKey);

        List<String> entries = new ArrayList<>();
        entries.add(""); // stands for the default list
        for (String name : CLASSES) {
            Class<?> type = Class.forName(name, false, WordLists.class.getClassLoader());
            entries.add(type.getSimpleName());
            write(classKey.resolve(type.getSimpleName() + ".ini"), new ArrayList<>(wordsOf(type)));
        }
        write(classKey.resolve("main.ini"), entries);

        TreeSet<String> defaults = new TreeSet<>(List.of(DEFAULT_WORDS));
        write(classKey.resolve("key_java.ini"), new ArrayList<>(defaults));
        write(data.resolve("key_java.ini"), new ArrayList<>(defaults));
    }

    // Public members, inherited ones included, each once: "name(" for a method or constructor
    // whatever its overloads, the bare name for a field. Sorted, so the lists diff well.
    static TreeSet<String> wordsOf(Class<?> type) {
        TreeSet<String> words = new TreeSet<>();
        if (!Modifier.isAbstract(type.getModifiers())) {
            for (Constructor<?> c : type.getConstructors())
                words.add(type.getSimpleName() + "(");
        }
        // Bridge methods count: they are how a public class shows the public methods of a
        // package-private superclass (StringBuilder's length and charAt).
        for (Method m : type.getMethods()) {
            // Streams are beyond a school course; leaving them out also keeps a start such as
            // "char" completing at once (charAt, not chars).
            if (m.getReturnType().getPackageName().equals("java.util.stream"))
                continue;
            words.add(m.getName() + "(");
        }
        for (Field f : type.getFields())
            words.add(f.getName());
        return words;
    }

    // One entry a line, each ended by "\n", UTF-8 without a byte-order mark.
    static void write(Path file, List<String> lines) throws IOException {
        StringBuilder text = new StringBuilder();
        for (String line : lines)
            text.append(line).append('\n');
        Files.writeString(file, text, StandardCharsets.UTF_8);
        System.out.println(file + ": " + lines.size());
    }
}
