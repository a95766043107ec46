// Tasks from the compiler's own pool, which keeps the JDK's classes read by one task for the
// next. The pool is the compiler's internal interface (the JDK's shell uses it); the checker's
// jar names it in its manifest so that the JVM opens it, and where that fails (another JVM,
// started without the jar's manifest) the checker makes fresh tasks instead.

import com.sun.tools.javac.api.JavacTaskPool;
import java.io.Writer;
import java.util.Collections;
import java.util.List;
import java.util.function.Function;
import javax.tools.DiagnosticListener;
import javax.tools.JavaCompiler;
import javax.tools.JavaFileManager;
import javax.tools.JavaFileObject;

public final class VeskKeptTasks implements VeskTasks {
    // One kept compiler: the checker checks one file at a time.
    private JavacTaskPool pool = new JavacTaskPool(1);

    public VeskKeptTasks() {}

    @Override
    public <Z> Z run(JavaCompiler compiler, Writer said, JavaFileManager files,
                     DiagnosticListener<? super JavaFileObject> listener, List<String> options,
                     JavaFileObject source, boolean keep,
                     Function<JavaCompiler.CompilationTask, Z> work) {
        if (!keep)
            pool = new JavacTaskPool(1);
        return pool.getTask(said, files, listener, options, null,
                            Collections.singletonList(source), task -> work.apply(task));
    }
}
