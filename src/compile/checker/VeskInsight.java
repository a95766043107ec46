// What the checker learns about the pupil's source from the compiler's trees beyond javac's own
// messages: the names meant by a misspelt one, the class to import, and the mistakes javac
// accepts. The trees' API needs a JDK from version 11 on; with an older one the checker works
// without this knowledge.

import javax.tools.Diagnostic;
import javax.tools.DiagnosticCollector;
import javax.tools.JavaCompiler;
import javax.tools.JavaFileObject;

public interface VeskInsight {
    /**
     * Facts about one of javac's diagnostics as "key=value" pairs separated by blanks, values
     * URL-encoded (UTF-8); empty when there are none.
     */
    String facts(Diagnostic<? extends JavaFileObject> diagnostic);

    /** The mistakes javac accepted, as answer lines of kind "H" for the check `id`. */
    String hints(String id);

    /**
     * Follows the task's compilation of `source`, whose diagnostics go to `collector`; null when
     * this JDK cannot.
     */
    static VeskInsight attach(JavaCompiler.CompilationTask task, JavaFileObject source,
                              DiagnosticCollector<JavaFileObject> collector) {
        try {
            Class<?> insight = Class.forName("VeskTreeInsight");
            return (VeskInsight) insight
                .getMethod("attach", JavaCompiler.CompilationTask.class, JavaFileObject.class,
                           DiagnosticCollector.class)
                .invoke(null, task, source, collector);
        } catch (ReflectiveOperationException | LinkageError | RuntimeException e) {
            return null;
        }
    }
}
