// The IDE's compiler checker: one long-lived JVM that holds the JDK's own compiler and checks
// the pupil's source on request, so that a check costs tens of milliseconds instead of a cold
// javac start. It reads requests on standard input and answers on standard output (UTF-8);
// it writes nothing beside the pupil's files and ends as soon as its input ends, even in the
// middle of a check.
//
// The pupil's folder is read only as sources and class files: no code from it is ever loaded
// (the compiler's plugins and annotation processors come from an empty folder of the checker's
// own), and only regular files in it are read (a FIFO would block the check for good).
//
// Request:  "CHECK <id> <bytes>\n" <file name> "\n" <source folder> "\n" <options, TAB-separated>
//           "\n" then <bytes> bytes of source text.
// Answer:   "D <id>\t<E|W|H>\t<line>\t<column>\t<start>\t<position>\t<end>\t<code>\t<file>\t
//           <facts>\t<message>\n" per problem (start, position and end are character offsets in
//           the source, position the one the problem points at, -1 when unknown; file is empty
//           for the pupil's source, else the name of the other file of the folder the error is in,
//           whose line and column are given; facts are VeskInsight's; H marks what javac accepts
//           but the pupil hardly means; file and message have "\\", "\n", "\t" escaped), then
//           "END <id> <ok|errors|badoptions>\n", or "END <id> failed <resources|crash>\n" when
//           the compiler ended without a word about the source (it ran out of stack or memory,
//           or failed in itself).
// At start: "READY\n", or "NOCOMPILER\n" when this Java has no compiler module.
//
// Its one argument, when given, is an empty private folder the IDE made for it, which the IDE
// removes should the checker be killed; without one it makes its own.

import java.io.BufferedInputStream;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.PrintStream;
import java.io.StringWriter;
import java.net.URI;
import java.net.URISyntaxException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.HashSet;
import java.util.List;
import java.util.Locale;
import java.util.Set;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.LinkedBlockingQueue;
import javax.tools.Diagnostic;
import javax.tools.DiagnosticCollector;
import javax.tools.FileObject;
import javax.tools.ForwardingJavaFileManager;
import javax.tools.JavaCompiler;
import javax.tools.JavaFileManager;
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

    /** One check the IDE asked for. */
    private static final class Request {
        String id;
        String fileName;
        String folder;
        String options;
        String text;
    }

    /**
     * The standard file manager, except that a file that is no regular file (a FIFO, a device,
     * a folder named like a class, a link to one of them) is not there: opening a FIFO waits for
     * a writer that never comes, and a device may never end.
     *
     * It also notes what the compiler found of the pupil's folder, so that a kept compiler is
     * used only while it would see the folder as a fresh one does: a kept compiler lists a
     * package once and loses the classes it read from the folder, so it serves only checks that
     * read nothing of the folder but the pupil's own class, while the packages it listed still
     * hold nothing else.
     */
    private static final class RegularFilesOnly
        extends ForwardingJavaFileManager<StandardJavaFileManager> {
        private String keptFor = null;
        private String ownStem = "";
        private boolean sawOthers = false;
        private final Set<String> listedPackages = new HashSet<>();

        RegularFilesOnly(StandardJavaFileManager files) {
            super(files);
        }

        /**
         * Whether a kept compiler may check `stem`'s source in `folder` with `options`, after
         * what it found of the folder so far. When not, it starts its notes anew for this check.
         */
        boolean mayKeep(String folder, String stem, List<String> options) {
            String key = folder + "\n" + stem + "\n" + String.join("\t", options);
            boolean keep = key.equals(keptFor) && !sawOthers && packagesHoldOnlyOwn(folder);
            if (!keep) {
                keptFor = key;
                sawOthers = false;
                listedPackages.clear();
            }
            ownStem = stem;
            return keep;
        }

        /** Makes the next check start afresh. */
        void forget() {
            keptFor = null;
        }

        private boolean packagesHoldOnlyOwn(String folder) {
            if (folder.isEmpty())
                return true;
            for (String pkg : listedPackages) {
                String[] names =
                    new File(folder, pkg.replace('.', File.separatorChar)).list();
                if (names == null)
                    continue;
                for (String name : names)
                    if ((name.endsWith(".java") || name.endsWith(".class"))
                        && !(pkg.isEmpty() && isOwnName(name)))
                        return false;
            }
            return true;
        }

        private boolean isOwnName(String name) {
            return name.equals(ownStem + ".java") || name.equals(ownStem + ".class")
                || (name.startsWith(ownStem + "$") && name.endsWith(".class"));
        }

        private void noteFound(Location location, String packageName, FileObject file) {
            if (location != StandardLocation.CLASS_PATH && location != StandardLocation.SOURCE_PATH)
                return;
            // An entry of an archive (a library of the settings) does not change between checks.
            if (!"file".equals(file.toUri().getScheme()))
                return;
            if (!packageName.isEmpty() || !isOwnName(new File(file.toUri().getPath()).getName()))
                sawOthers = true;
        }

        @Override
        public Iterable<JavaFileObject> list(Location location, String packageName,
                                             Set<JavaFileObject.Kind> kinds, boolean recurse)
            throws IOException {
            Iterable<JavaFileObject> listed = super.list(location, packageName, kinds, recurse);
            if (isPlatform(location))
                return listed;
            if (location == StandardLocation.CLASS_PATH || location == StandardLocation.SOURCE_PATH)
                listedPackages.add(packageName);
            List<JavaFileObject> kept = new ArrayList<>();
            for (JavaFileObject file : listed)
                if (isReadable(file)) {
                    kept.add(file);
                    noteFound(location, packageName, file);
                }
            return kept;
        }

        @Override
        public JavaFileObject getJavaFileForInput(Location location, String className,
                                                  JavaFileObject.Kind kind) throws IOException {
            JavaFileObject file = super.getJavaFileForInput(location, className, kind);
            if (file == null || !isReadable(file))
                return null;
            int dot = className.lastIndexOf('.');
            noteFound(location, dot < 0 ? "" : className.substring(0, dot), file);
            return file;
        }

        @Override
        public FileObject getFileForInput(Location location, String packageName,
                                          String relativeName) throws IOException {
            FileObject file = super.getFileForInput(location, packageName, relativeName);
            if (file == null || !isReadable(file))
                return null;
            noteFound(location, packageName, file);
            return file;
        }

        /** The JDK's own classes, which hold no file of the pupil's and are many. */
        private static boolean isPlatform(Location location) {
            return location == StandardLocation.PLATFORM_CLASS_PATH
                || location.getName().startsWith("SYSTEM_MODULES");
        }

        private static boolean isReadable(FileObject file) {
            URI uri = file.toUri();
            // An entry of an archive or a text in memory is no file of its own.
            if (!"file".equals(uri.getScheme()))
                return true;
            try {
                return Files.isRegularFile(Paths.get(uri));
            } catch (RuntimeException e) {
                return false;
            }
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
        final File own = args.length > 0 ? new File(args[0]) : createPrivateFolder();
        File classes = new File(own, "classes");
        // Plugins and annotation processors are looked for here only, and it stays empty.
        File noPlugins = new File(own, "no-plugins");
        if (!classes.mkdir() || !noPlugins.mkdir())
            throw new IOException("cannot make the checker's folders in " + own);
        StandardJavaFileManager standard =
            compiler.getStandardFileManager(null, Locale.ENGLISH, StandardCharsets.UTF_8);
        standard.setLocation(StandardLocation.CLASS_OUTPUT, Collections.singletonList(classes));
        RegularFilesOnly files = new RegularFilesOnly(standard);
        VeskTasks tasks = VeskTasks.create();
        final BlockingQueue<Request> requests = new LinkedBlockingQueue<>();
        // Requests are read beside the checks, so that the end of the input (the IDE closed or
        // killed) ends the checker at once, also in the middle of a check that takes long.
        Thread reader = new Thread(new Runnable() {
            @Override
            public void run() {
                try {
                    readRequests(requests);
                } catch (Throwable e) {
                    // A broken request ends the checker like the end of its input.
                } finally {
                    deleteTree(own);
                    Runtime.getRuntime().halt(0);
                }
            }
        }, "requests");
        reader.setDaemon(true);
        reader.start();
        out.print("READY\n");
        out.flush();
        while (true) {
            check(compiler, tasks, files, classes, noPlugins, requests.take(), out);
            out.flush();
        }
    }

    private static void readRequests(BlockingQueue<Request> requests) throws IOException {
        InputStream in = new BufferedInputStream(System.in);
        String header;
        while ((header = readLine(in)) != null) {
            String[] parts = header.split(" ");
            if (parts.length != 3 || !parts[0].equals("CHECK"))
                continue;
            Request request = new Request();
            request.id = parts[1];
            int length = Integer.parseInt(parts[2]);
            request.fileName = readLine(in);
            request.folder = readLine(in);
            request.options = readLine(in);
            byte[] bytes = readBytes(in, length);
            if (request.fileName == null || request.folder == null || request.options == null
                || bytes == null)
                return;
            request.text = new String(bytes, StandardCharsets.UTF_8);
            requests.add(request);
        }
    }

    private static void check(JavaCompiler compiler, VeskTasks tasks, RegularFilesOnly files,
                              File classes, File noPlugins, Request request, PrintStream out)
        throws URISyntaxException {
        String id = request.id;
        List<String> arguments = new ArrayList<>();
        arguments.addAll(Arrays.asList("-d", classes.getPath(), "-proc:none", "-implicit:none",
                                       "-Xlint:-options", "-XDshould-stop.ifNoError=FLOW",
                                       "-XDshouldStopPolicyIfNoError=FLOW"));
        if (!request.folder.isEmpty())
            arguments.addAll(
                Arrays.asList("-classpath", request.folder, "-sourcepath", request.folder));
        for (String option : request.options.split("\t"))
            if (!option.isEmpty())
                arguments.add(option);
        // Last, so that no option before it can point the compiler at code to load: without it
        // the class path, the pupil's folder, is where plugins are looked for and started.
        arguments.addAll(Arrays.asList("-processorpath", noPlugins.getPath()));
        DiagnosticCollector<JavaFileObject> collector = new DiagnosticCollector<>();
        Source source = new Source(request.fileName, request.text);
        String stem = request.fileName.endsWith(".java")
                          ? request.fileName.substring(0, request.fileName.length() - 5)
                          : request.fileName;
        boolean keep = files.mayKeep(request.folder, stem, arguments);
        // What the compiler says beside its diagnostics: the trace of a failure in itself.
        StringWriter said = new StringWriter();
        String[] answer = new String[1];
        try {
            tasks.run(compiler, said, files, collector, arguments, source, keep,
                      task -> answer[0] = answer(id, task, source, collector, said));
        } catch (IllegalArgumentException | IllegalStateException e) {
            // Options this compiler does not know: the caller checks again without them.
            files.forget();
            out.print("END " + id + " badoptions\n");
            return;
        } catch (Throwable e) {
            // Tidying the kept compiler after the check failed (it walks the trees, so a deeply
            // nested source can overflow its stack): the next check starts afresh.
            files.forget();
            if (answer[0] == null)
                answer[0] = "END " + id + " failed "
                    + (outOfResources(e, said.toString()) ? "resources" : "crash") + "\n";
        }
        out.print(answer[0]);
    }

    /** The answer to one check, run with its task. */
    private static String answer(String id, JavaCompiler.CompilationTask task, Source source,
                                 DiagnosticCollector<JavaFileObject> collector,
                                 StringWriter said) {
        VeskInsight insight = VeskInsight.attach(task, source, collector);
        boolean ok = false;
        Throwable thrown = null;
        try {
            ok = task.call();
        } catch (Throwable e) {
            thrown = e;
        }
        boolean anyError = false;
        for (Diagnostic<? extends JavaFileObject> d : collector.getDiagnostics())
            anyError |= d.getKind() == Diagnostic.Kind.ERROR;
        if (thrown != null || (!ok && !anyError)) {
            // The compiler gave up without a word about the source: that is no verdict.
            return "END " + id + " failed "
                + (outOfResources(thrown, said.toString()) ? "resources" : "crash") + "\n";
        }
        StringBuilder answer = new StringBuilder();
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
            // An error in another class of the folder (found through the source path) fails
            // the compile too: it is told with its file; that file's warnings are left out.
            String file = "";
            if (d.getSource() != null && d.getSource() != source) {
                if (!kind.equals("E"))
                    continue;
                file = new File(d.getSource().toUri().getPath()).getName();
            }
            answer.append("D " + id + "\t" + kind + "\t" + d.getLineNumber() + "\t"
                          + d.getColumnNumber() + "\t" + d.getStartPosition() + "\t"
                          + d.getPosition() + "\t" + d.getEndPosition() + "\t" + d.getCode()
                          + "\t" + escape(file) + "\t"
                          + (insight == null ? "" : insight.facts(d)) + "\t"
                          + escape(d.getMessage(Locale.ENGLISH)) + "\n");
        }
        if (insight != null)
            answer.append(insight.hints(id));
        answer.append("END " + id + " " + (ok ? "ok" : "errors") + "\n");
        return answer.toString();
    }

    /** Whether the compiler ran out of stack or memory, thrown at us or caught and printed. */
    private static boolean outOfResources(Throwable thrown, String said) {
        for (Throwable e = thrown; e != null; e = e.getCause())
            if (e instanceof StackOverflowError || e instanceof OutOfMemoryError)
                return true;
        return said.contains("java.lang.StackOverflowError")
            || said.contains("java.lang.OutOfMemoryError");
    }

    private static File createPrivateFolder() throws IOException {
        File folder = Files.createTempDirectory("vesk-check").toFile();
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
