// Where a check's compiler task comes from. The JDK's compiler normally starts from nothing for
// every task and reads again the JDK's classes a check needs (String, System, Scanner...), which
// is most of a warm check's time; from version 10 on it can keep them between tasks.

import java.io.Writer;
import java.util.Collections;
import java.util.List;
import java.util.function.Function;
import javax.tools.DiagnosticListener;
import javax.tools.JavaCompiler;
import javax.tools.JavaFileManager;
import javax.tools.JavaFileObject;

public interface VeskTasks {
    /**
     * Runs `work` with a compiler task for `source` and returns what it returns; the task is
     * valid only inside `work`. With `keep`, the compiler's state may come from the previous
     * task; without it, whatever was kept is forgotten and the task starts from nothing.
     */
    <Z> Z run(JavaCompiler compiler, Writer said, JavaFileManager files,
              DiagnosticListener<? super JavaFileObject> listener, List<String> options,
              JavaFileObject source, boolean keep, Function<JavaCompiler.CompilationTask, Z> work);

    /** A task that starts from nothing, as javac's own. */
    static <Z> Z fresh(JavaCompiler compiler, Writer said, JavaFileManager files,
                       DiagnosticListener<? super JavaFileObject> listener, List<String> options,
                       JavaFileObject source, Function<JavaCompiler.CompilationTask, Z> work) {
        return work.apply(compiler.getTask(said, files, listener, options, null,
                                           Collections.singletonList(source)));
    }

    /** Tasks that keep the compiler's state where this JDK can and lets the checker, else fresh. */
    static VeskTasks create() {
        try {
            return (VeskTasks) Class.forName("VeskKeptTasks").getConstructor().newInstance();
        } catch (ReflectiveOperationException | LinkageError | RuntimeException e) {
            return new VeskTasks() {
                @Override
                public <Z> Z run(JavaCompiler compiler, Writer said, JavaFileManager files,
                                 DiagnosticListener<? super JavaFileObject> listener,
                                 List<String> options, JavaFileObject source, boolean keep,
                                 Function<JavaCompiler.CompilationTask, Z> work) {
                    return fresh(compiler, said, files, listener, options, source, work);
                }
            };
        }
    }
}
