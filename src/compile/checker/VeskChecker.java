// The IDE's compiler checker: one long-lived JVM that holds the JDK's own compiler and checks
// the pupil's source on request, so that a check costs tens of milliseconds instead of a cold
// javac start. It reads requests on standard input and answers on standard output (UTF-8);
// it writes nothing beside the pupil's files and ends when its input ends.
//
// The pupil's folder is read only as sources and class files: no code from it is ever loaded
// (the compiler's plugins and annotation processors come from an empty folder of the checker's
// own).
//
// Request:  "CHECK <id> <bytes>\n" <file name> "\n" <source folder> "\n" <options, TAB-separated>
//           "\n" then <bytes> bytes of source text.
// Answer:   "D <id>\t<E|W>\t<line>\t<column>\t<start>\t<position>\t<end>\t<code>\t<message>\n"
//           per problem (start, position and end are character offsets in the source, position
//           the one the problem points at, -1 when unknown; the message has
//           "\\", "\n", "\t" escaped), then "END <id> <ok|errors|badoptions>\n".
// At start: "READY\n", or "NOCOMPILER\n" when this Java has no compiler module.

import java.io.BufferedInputStream;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileOutputStream;
import java.io.FileDescriptor;
import java.io.IOException;
import java.io.InputStream;
import java.io.PrintStream;
import java.net.URI;
import java.net.URISyntaxException;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.Locale;
import javax.tools.Diagnostic;
import javax.tools.DiagnosticCollector;
import javax.tools.JavaCompiler;
import javax.tools.JavaFileObject;
import javax.tools.SimpleJavaFileObject;
import javax.tools.StandardJavaFileManager;
import javax.tools.StandardLocation;
import javax.tools.ToolProvider;

public final class VeskChecker {
    private VeskChecker() {}

    /** The source as the compiler reads it, under the pupil's file name. */
    private static final class Source extends SimpleJavaFileObject {
        private final String text;

        Source(String fileName, String text) throws URISyntaxException {
            super(new URI("vesk", null, "/" + fileName, null), JavaFileObject.Kind.SOURCE);
            this.text = text;
        }

        @Override
        public CharSequence getCharContent(boolean ignoreEncodingErrors) {
            return text;
        }
    }

    public static void main(String[] args) throws Exception {
        PrintStream out =
            new PrintStream(new FileOutputStream(FileDescriptor.out), false, "UTF-8");
        JavaCompiler compiler = ToolProvider.getSystemJavaCompiler();
        if (compiler == null) {
            out.print("NOCOMPILER\n");
            out.flush();
            return;
        }
        File own = createPrivateFolder();
        File classes = new File(own, "classes");
        // Plugins and annotation processors are looked for here only, and it stays empty.
        File noPlugins = new File(own, "no-plugins");
        if (!classes.mkdir() || !noPlugins.mkdir())
            throw new IOException("cannot make the checker's folders in " + own);
        StandardJavaFileManager files =
            compiler.getStandardFileManager(null, Locale.ENGLISH, StandardCharsets.UTF_8);
        files.setLocation(StandardLocation.CLASS_OUTPUT, Collections.singletonList(classes));
        out.print("READY\n");
        out.flush();
        InputStream in = new BufferedInputStream(System.in);
        try {
            String header;
            while ((header = readLine(in)) != null) {
                String[] parts = header.split(" ");
                if (parts.length != 3 || !parts[0].equals("CHECK"))
                    continue;
                String id = parts[1];
                int length = Integer.parseInt(parts[2]);
                String fileName = readLine(in);
                String folder = readLine(in);
                String options = readLine(in);
                byte[] bytes = readBytes(in, length);
                if (fileName == null || folder == null || options == null || bytes == null)
                    break;
                String text = new String(bytes, StandardCharsets.UTF_8);
                check(compiler, files, classes, noPlugins, id, fileName, folder, options, text,
                      out);
                out.flush();
            }
        } finally {
            deleteTree(own);
        }
    }

    private static void check(JavaCompiler compiler, StandardJavaFileManager files, File classes,
                              File noPlugins, String id, String fileName, String folder,
                              String options, String text, PrintStream out)
        throws URISyntaxException {
        List<String> arguments = new ArrayList<>();
        arguments.addAll(Arrays.asList("-d", classes.getPath(), "-proc:none", "-implicit:none",
                                       "-Xlint:-options", "-XDshould-stop.ifNoError=FLOW",
                                       "-XDshouldStopPolicyIfNoError=FLOW"));
        if (!folder.isEmpty())
            arguments.addAll(Arrays.asList("-classpath", folder, "-sourcepath", folder));
        for (String option : options.split("\t"))
            if (!option.isEmpty())
                arguments.add(option);
        // Last, so that no option before it can point the compiler at code to load: without it
        // the class path, the pupil's folder, is where plugins are looked for and started.
        arguments.addAll(Arrays.asList("-processorpath", noPlugins.getPath()));
        DiagnosticCollector<JavaFileObject> collector = new DiagnosticCollector<>();
        Source source = new Source(fileName, text);
        String status;
        try {
            Boolean ok = compiler
                             .getTask(null, files, collector, arguments, null,
                                      Collections.singletonList(source))
                             .call();
            status = ok ? "ok" : "errors";
        } catch (IllegalArgumentException | IllegalStateException e) {
            // Options this compiler does not know: the caller checks again without them.
            out.print("END " + id + " badoptions\n");
            return;
        }
        for (Diagnostic<? extends JavaFileObject> d : collector.getDiagnostics()) {
            String kind;
            switch (d.getKind()) {
            case ERROR:
                kind = "E";
                break;
            case WARNING:
            case MANDATORY_WARNING:
                kind = "W";
                break;
            default:
                continue;
            }
            // Problems of other files found through the source path are not the pupil's line.
            if (d.getSource() != null && d.getSource() != source)
                continue;
            out.print("D " + id + "\t" + kind + "\t" + d.getLineNumber() + "\t"
                      + d.getColumnNumber() + "\t" + d.getStartPosition() + "\t"
                      + d.getPosition() + "\t" + d.getEndPosition() + "\t" + d.getCode() + "\t"
                      + escape(d.getMessage(Locale.ENGLISH)) + "\n");
        }
        out.print("END " + id + " " + status + "\n");
    }

    private static File createPrivateFolder() throws IOException {
        File folder = java.nio.file.Files.createTempDirectory("vesk-check").toFile();
        folder.deleteOnExit();
        return folder;
    }

    private static void deleteTree(File file) {
        File[] children = file.listFiles();
        if (children != null)
            for (File child : children)
                deleteTree(child);
        file.delete();
    }

    private static String escape(String text) {
        StringBuilder b = new StringBuilder(text.length());
        for (int i = 0; i < text.length(); ++i) {
            char c = text.charAt(i);
            if (c == '\\')
                b.append("\\\\");
            else if (c == '\n')
                b.append("\\n");
            else if (c == '\t')
                b.append("\\t");
            else if (c != '\r')
                b.append(c);
        }
        return b.toString();
    }

    /** One line without its "\n", or null at the end of the input. */
    private static String readLine(InputStream in) throws IOException {
        ByteArrayOutputStream line = new ByteArrayOutputStream();
        int c;
        while ((c = in.read()) != -1 && c != '\n')
            line.write(c);
        if (c == -1 && line.size() == 0)
            return null;
        return new String(line.toByteArray(), StandardCharsets.UTF_8);
    }

    private static byte[] readBytes(InputStream in, int length) throws IOException {
        byte[] bytes = new byte[length];
        int done = 0;
        while (done < length) {
            int n = in.read(bytes, done, length - done);
            if (n < 0)
                return null;
            done += n;
        }
        return bytes;
    }
}
