// The checker's knowledge from the compiler's trees (see VeskInsight): it follows javac through
// a task listener and, once a class of the pupil's file is analysed, looks at it while its
// trees still carry their types.

import com.sun.source.tree.AssignmentTree;
import com.sun.source.tree.BinaryTree;
import com.sun.source.tree.ClassTree;
import com.sun.source.tree.CompilationUnitTree;
import com.sun.source.tree.DoWhileLoopTree;
import com.sun.source.tree.EmptyStatementTree;
import com.sun.source.tree.EnhancedForLoopTree;
import com.sun.source.tree.ExpressionStatementTree;
import com.sun.source.tree.ExpressionTree;
import com.sun.source.tree.ForLoopTree;
import com.sun.source.tree.IdentifierTree;
import com.sun.source.tree.IfTree;
import com.sun.source.tree.ImportTree;
import com.sun.source.tree.LineMap;
import com.sun.source.tree.MemberSelectTree;
import com.sun.source.tree.MethodInvocationTree;
import com.sun.source.tree.MethodTree;
import com.sun.source.tree.ParenthesizedTree;
import com.sun.source.tree.StatementTree;
import com.sun.source.tree.Tree;
import com.sun.source.tree.UnaryTree;
import com.sun.source.tree.VariableTree;
import com.sun.source.tree.WhileLoopTree;
import com.sun.source.util.JavacTask;
import com.sun.source.util.SourcePositions;
import com.sun.source.util.TaskEvent;
import com.sun.source.util.TaskListener;
import com.sun.source.util.TreePath;
import com.sun.source.util.TreePathScanner;
import com.sun.source.util.Trees;
import java.io.UnsupportedEncodingException;
import java.net.URLEncoder;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.IdentityHashMap;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.Set;
import java.util.TreeSet;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.lang.model.element.Element;
import javax.lang.model.element.ElementKind;
import javax.lang.model.element.ExecutableElement;
import javax.lang.model.element.Modifier;
import javax.lang.model.element.ModuleElement;
import javax.lang.model.element.PackageElement;
import javax.lang.model.element.TypeElement;
import javax.lang.model.type.ArrayType;
import javax.lang.model.type.DeclaredType;
import javax.lang.model.type.TypeKind;
import javax.lang.model.type.TypeMirror;
import javax.lang.model.util.Elements;
import javax.tools.Diagnostic;
import javax.tools.DiagnosticCollector;
import javax.tools.JavaCompiler;
import javax.tools.JavaFileObject;

public final class VeskTreeInsight implements VeskInsight, TaskListener {
    /** Packages a pupil imports from, for a misspelt package name. */
    private static final List<String> COMMON_PACKAGES =
        Arrays.asList("java.util", "java.io", "java.math", "java.text", "java.time",
                      "java.nio.file", "java.util.function", "java.util.stream", "java.awt",
                      "javax.swing", "java.util.concurrent");
    /**
     * The classes pupils use without their import, with their package. A table rather than a
     * search: looking through packages reads many class files on every check.
     */
    private static final Map<String, String> IMPORTABLE = new LinkedHashMap<>();
    static {
        for (String name : new String[] {"Scanner", "ArrayList", "List", "Random", "Arrays",
                 "HashMap", "Map", "HashSet", "Set", "Collections", "LinkedList", "Iterator",
                 "Locale", "Date", "Calendar", "Objects", "Optional", "Stack", "Queue", "Deque",
                 "ArrayDeque", "TreeMap", "TreeSet", "Collection", "Comparator",
                 "InputMismatchException", "NoSuchElementException", "StringJoiner"})
            IMPORTABLE.put(name, "java.util");
        for (String name : new String[] {"File", "FileReader", "FileWriter", "BufferedReader",
                 "BufferedWriter", "InputStreamReader", "PrintWriter", "IOException",
                 "FileNotFoundException", "PrintStream", "InputStream", "FileInputStream",
                 "FileOutputStream"})
            IMPORTABLE.put(name, "java.io");
        IMPORTABLE.put("BigInteger", "java.math");
        IMPORTABLE.put("BigDecimal", "java.math");
        IMPORTABLE.put("DecimalFormat", "java.text");
        IMPORTABLE.put("SimpleDateFormat", "java.text");
        for (String name : new String[] {"LocalDate", "LocalTime", "LocalDateTime", "Duration"})
            IMPORTABLE.put(name, "java.time");
        for (String name : new String[] {"Files", "Path", "Paths"})
            IMPORTABLE.put(name, "java.nio.file");
        for (String name : new String[] {"JFrame", "JButton", "JLabel", "JPanel", "JOptionPane",
                 "JTextField", "JTextArea"})
            IMPORTABLE.put(name, "javax.swing");
        for (String name : new String[] {"Color", "Graphics", "Font", "Dimension"})
            IMPORTABLE.put(name, "java.awt");
    }
    /** java.lang's classes a pupil names (its whole list would be read from class files). */
    private static final List<String> JAVA_LANG = Arrays.asList(
        "String", "System", "Math", "Integer", "Double", "Float", "Long", "Short", "Byte",
        "Character", "Boolean", "Object", "StringBuilder", "StringBuffer", "Thread", "Number",
        "Exception", "RuntimeException", "Error", "Throwable", "ArithmeticException",
        "ArrayIndexOutOfBoundsException", "IndexOutOfBoundsException", "NullPointerException",
        "NumberFormatException", "IllegalArgumentException", "IllegalStateException",
        "InterruptedException", "ClassCastException", "UnsupportedOperationException",
        "Comparable", "Iterable", "Runnable", "CharSequence", "Override", "Class", "Enum",
        "Record", "Void", "Runtime", "Process", "AutoCloseable", "Cloneable");
    private static final List<String> PRIMITIVES = Arrays.asList(
        "int", "long", "short", "byte", "double", "float", "char", "boolean", "void");
    private static final int MAX_EXPLAINED = 30;
    private static final Pattern SYMBOL_KIND = Pattern.compile("symbol:\\s+(\\w+)");
    private static final Pattern MISSING_PACKAGE = Pattern.compile("^package (\\S+) does not exist");

    private final JavaFileObject source;
    private final DiagnosticCollector<JavaFileObject> collector;
    private final Trees trees;
    private final Elements elements;
    private final SourcePositions positions;
    private final Map<Diagnostic<? extends JavaFileObject>, String> facts = new IdentityHashMap<>();
    private final List<String> hints = new ArrayList<>();
    private CompilationUnitTree unit;
    private Set<String> unitTypeNames;
    private String text = "";

    private VeskTreeInsight(JavacTask task, JavaFileObject source,
                            DiagnosticCollector<JavaFileObject> collector) {
        this.source = source;
        this.collector = collector;
        this.trees = Trees.instance(task);
        this.elements = task.getElements();
        this.positions = trees.getSourcePositions();
    }

    public static VeskInsight attach(JavaCompiler.CompilationTask task, JavaFileObject source,
                                     DiagnosticCollector<JavaFileObject> collector) {
        if (!(task instanceof JavacTask))
            return null;
        VeskTreeInsight insight = new VeskTreeInsight((JavacTask) task, source, collector);
        ((JavacTask) task).addTaskListener(insight);
        return insight;
    }

    @Override
    public String facts(Diagnostic<? extends JavaFileObject> diagnostic) {
        String known = facts.get(diagnostic);
        return known == null ? "" : known;
    }

    @Override
    public String hints(String id) {
        StringBuilder lines = new StringBuilder();
        for (String hint : hints)
            lines.append("D " + id + "\tH\t" + hint + "\n");
        return lines.toString();
    }

    @Override
    public void started(TaskEvent e) {}

    @Override
    public void finished(TaskEvent e) {
        // javac wraps the file object it was given, so the file is recognised by its address.
        if (e.getKind() != TaskEvent.Kind.ANALYZE || e.getCompilationUnit() == null
            || !e.getCompilationUnit().getSourceFile().toUri().equals(source.toUri())
            || e.getTypeElement() == null)
            return;
        // A fault here must never cost the pupil javac's own answer.
        try {
            analysed(e.getCompilationUnit(), e.getTypeElement());
        } catch (RuntimeException | LinkageError ignored) {
        }
    }

    private void analysed(CompilationUnitTree unit, TypeElement type) {
        if (this.unit != unit) {
            this.unit = unit;
            unitTypeNames = null;
            try {
                text = unit.getSourceFile().getCharContent(true).toString();
            } catch (java.io.IOException ex) {
                text = "";
            }
        }
        TreePath classPath = trees.getPath(type);
        if (classPath == null)
            return;
        ClassTree tree = (ClassTree) classPath.getLeaf();
        long from = positions.getStartPosition(unit, tree);
        long to = positions.getEndPosition(unit, tree);
        for (Diagnostic<? extends JavaFileObject> d : collector.getDiagnostics()) {
            if (d.getKind() != Diagnostic.Kind.ERROR || d.getSource() != source
                || facts.containsKey(d))
                continue;
            long at = d.getStartPosition();
            boolean inClass = at >= from && at < to;
            if (!inClass && insideSomeClass(at))
                continue;
            // Each costs a look at the scope: a flood of errors is told without the extras.
            facts.put(d, facts.size() < MAX_EXPLAINED ? explain(d) : "");
        }
        new HintScanner().scan(classPath, null);
    }

    private boolean insideSomeClass(long at) {
        for (Tree decl : unit.getTypeDecls())
            if (at >= positions.getStartPosition(unit, decl)
                && at < positions.getEndPosition(unit, decl))
                return true;
        return false;
    }

    // ---- names the pupil misspelt ----

    private String explain(Diagnostic<? extends JavaFileObject> d) {
        String code = d.getCode();
        String message = d.getMessage(Locale.ENGLISH);
        Map<String, String> out = new LinkedHashMap<>();
        if (code.equals("compiler.err.doesnt.exist")) {
            Matcher missing = MISSING_PACKAGE.matcher(message);
            TreePath path = find(d.getStartPosition(), d.getEndPosition());
            if (!missing.find() || path == null)
                return "";
            String name = missing.group(1);
            ExpressionTree packageTree = packageOf(path.getLeaf(), name);
            if (packageTree == null)
                return "";
            out.put("name", name);
            out.put("at", range(packageTree));
            if (name.contains(".")) {
                suggest(out, name, new TreeSet<>(COMMON_PACKAGES));
            } else {
                // "system.out": javac took the class for a package.
                Set<String> names = new TreeSet<>();
                addScopeNames(path, "variable", names);
                addTypeNames(path, names);
                suggest(out, name, names);
            }
            return encode(out);
        }
        if (!code.startsWith("compiler.err.cant.resolve"))
            return "";
        Matcher kindMatch = SYMBOL_KIND.matcher(message);
        TreePath path = find(d.getStartPosition(), d.getEndPosition());
        if (!kindMatch.find() || path == null)
            return "";
        String kind = kindMatch.group(1);
        Tree leaf = path.getLeaf();
        String name;
        ExpressionTree qualifier = null;
        if (leaf instanceof IdentifierTree) {
            name = ((IdentifierTree) leaf).getName().toString();
        } else {
            name = ((MemberSelectTree) leaf).getIdentifier().toString();
            qualifier = ((MemberSelectTree) leaf).getExpression();
        }
        out.put("name", name);
        long end = positions.getEndPosition(unit, leaf);
        out.put("at", (end - name.length()) + ":" + end);
        Set<String> names = new TreeSet<>();
        if (qualifier != null) {
            TreePath qualifierPath = new TreePath(path, qualifier);
            Element element = trees.getElement(qualifierPath);
            if (element instanceof PackageElement) {
                for (Element member : element.getEnclosedElements())
                    names.add(member.getSimpleName().toString());
                suggestPublic(out, name, names, ((PackageElement) element).getQualifiedName()
                                                    .toString());
                return encode(out);
            } else {
                addMemberNames(trees.getTypeMirror(qualifierPath), kind, names);
                // A method written without its brackets, or a field written with them.
                Set<String> other = new TreeSet<>();
                addMemberNames(trees.getTypeMirror(qualifierPath),
                               kind.equals("method") ? "variable" : "method", other);
                if (other.contains(name))
                    out.put(kind.equals("method") ? "field" : "call", name);
            }
        } else {
            addScopeNames(path, kind, names);
            if (kind.equals("class") || Character.isUpperCase(name.charAt(0)))
                addTypeNames(path, names);
            if (kind.equals("class"))
                names.addAll(PRIMITIVES);
            if (kind.equals("variable"))
                names.addAll(Arrays.asList("true", "false", "null"));
            Set<String> types = new TreeSet<>();
            addTypeNames(path, types);
            boolean isKnownType = types.contains(name);
            String importable = isKnownType ? null : importFor(name);
            if (importable != null && !kind.equals("method"))
                out.put("import", importable);
            if (kind.equals("method") && (isKnownType || importable != null)) {
                // "Scanner(System.in)": an object made without "new".
                out.put("newclass", name);
                if (importable != null)
                    out.put("import", importable);
            }
        }
        if (qualifier == null && kind.equals("variable")) {
            // Declared, but not where it is used: in another block or method, or further down.
            long declared = declarationOf(name);
            if (declared >= 0)
                out.put("declared", String.valueOf(unit.getLineMap().getLineNumber(declared)));
        }
        if (!out.containsKey("import") && !out.containsKey("newclass") && !out.containsKey("call")
            && !out.containsKey("field") && !out.containsKey("declared"))
            suggestPublic(out, name, names, null);
        return encode(out);
    }

    /**
     * The nearest name that the pupil may use: a class found by its name alone (in java.lang or
     * an imported package) must be public there.
     */
    private void suggestPublic(Map<String, String> out, String name, Set<String> names,
                               String inPackage) {
        Set<String> left = new TreeSet<>(names);
        for (int tries = 0; tries < 3; ++tries) {
            String best = nearest(name, left);
            if (best == null)
                return;
            if (isUsable(best, inPackage)) {
                out.put("suggest", best);
                return;
            }
            left.remove(best);
        }
    }

    private boolean isUsable(String name, String inPackage) {
        List<String> packages = new ArrayList<>();
        if (inPackage != null)
            packages.add(inPackage);
        else
            packages.add("java.lang");
        for (ImportTree i : unit.getImports()) {
            String imported = i.getQualifiedIdentifier().toString();
            if (!i.isStatic() && imported.endsWith(".*"))
                packages.add(imported.substring(0, imported.length() - 2));
        }
        for (String p : packages) {
            TypeElement type = typeIn(p, name);
            if (type != null)
                return type.getModifiers().contains(Modifier.PUBLIC);
        }
        // Not a class of those packages: a name of the file, its scope or its members.
        return inPackage == null;
    }

    /** Where the file declares a variable `name`, or -1. */
    private long declarationOf(String name) {
        long[] found = {-1};
        new TreePathScanner<Void, Void>() {
            @Override
            public Void visitVariable(VariableTree tree, Void p) {
                if (found[0] < 0 && tree.getName().contentEquals(name))
                    found[0] = positions.getStartPosition(unit, tree);
                return super.visitVariable(tree, p);
            }
        }.scan(new TreePath(unit), null);
        return found[0];
    }

    private boolean hasErrorWithin(Tree tree) {
        long from = positions.getStartPosition(unit, tree);
        long to = positions.getEndPosition(unit, tree);
        for (Diagnostic<? extends JavaFileObject> d : collector.getDiagnostics())
            if (d.getKind() == Diagnostic.Kind.ERROR && d.getSource() == source
                && d.getPosition() >= from && d.getPosition() < to)
                return true;
        return false;
    }

    /** The part of a qualified name that javac took for the missing package `name`. */
    private ExpressionTree packageOf(Tree leaf, String name) {
        Tree tree = leaf;
        while (tree instanceof MemberSelectTree) {
            ExpressionTree inner = ((MemberSelectTree) tree).getExpression();
            if (inner.toString().equals(name))
                return inner;
            tree = inner;
        }
        return leaf instanceof ExpressionTree && leaf.toString().equals(name)
            ? (ExpressionTree) leaf
            : null;
    }

    private void addMemberNames(TypeMirror type, String kind, Set<String> names) {
        if (type == null)
            return;
        if (type.getKind() == TypeKind.ARRAY || type instanceof ArrayType) {
            if (kind.equals("variable"))
                names.add("length");
            else if (kind.equals("method"))
                names.addAll(Arrays.asList("clone", "equals", "getClass", "hashCode", "toString"));
            return;
        }
        if (type.getKind() != TypeKind.DECLARED)
            return;
        TypeElement owner = (TypeElement) ((DeclaredType) type).asElement();
        for (Element member : elements.getAllMembers(owner))
            if (fits(member, kind))
                names.add(member.getSimpleName().toString());
    }

    private void addScopeNames(TreePath path, String kind, Set<String> names) {
        // Only variables live in the method's scope; getting it attributes the method again.
        if (kind.equals("variable"))
            for (com.sun.source.tree.Scope s = trees.getScope(path); s != null;
                 s = s.getEnclosingScope())
                for (Element e : s.getLocalElements())
                    if (fits(e, kind))
                        names.add(e.getSimpleName().toString());
        for (TypeElement c = enclosingClass(path); c != null; c = enclosingType(c))
            for (Element member : elements.getAllMembers(c))
                if (fits(member, kind))
                    names.add(member.getSimpleName().toString());
    }

    private TypeElement enclosingClass(TreePath path) {
        for (TreePath p = path; p != null; p = p.getParentPath())
            if (p.getLeaf() instanceof ClassTree) {
                Element e = trees.getElement(p);
                if (e instanceof TypeElement)
                    return (TypeElement) e;
            }
        return null;
    }

    private static TypeElement enclosingType(Element e) {
        for (Element outer = e.getEnclosingElement(); outer != null;
             outer = outer.getEnclosingElement())
            if (outer instanceof TypeElement)
                return (TypeElement) outer;
        return null;
    }

    /** Classes the file can name without a new import. */
    private void addTypeNames(TreePath path, Set<String> names) {
        for (TypeElement c = enclosingClass(path); c != null; c = enclosingType(c))
            for (Element member : elements.getAllMembers(c))
                if (isType(member))
                    names.add(member.getSimpleName().toString());
        if (unitTypeNames == null) {
            unitTypeNames = new TreeSet<>();
            addUnitTypeNames(unitTypeNames);
        }
        names.addAll(unitTypeNames);
    }

    /** The file's own classes, its imports and java.lang. */
    private void addUnitTypeNames(Set<String> names) {
        for (Tree decl : unit.getTypeDecls())
            if (decl instanceof ClassTree)
                names.add(((ClassTree) decl).getSimpleName().toString());
        names.addAll(JAVA_LANG);
        List<String> starPackages = new ArrayList<>();
        for (ImportTree i : unit.getImports()) {
            if (i.isStatic())
                continue;
            String imported = i.getQualifiedIdentifier().toString();
            if (imported.endsWith(".*"))
                starPackages.add(imported.substring(0, imported.length() - 2));
            else
                names.add(imported.substring(imported.lastIndexOf('.') + 1));
        }
        // Names only: asking a class more (its kind, its access) reads its class file, which a
        // whole package makes slow; the one name suggested is checked by isPublicIn.
        for (String name : starPackages) {
            PackageElement p = elements.getPackageElement(name);
            if (p != null)
                for (Element member : p.getEnclosedElements())
                    names.add(member.getSimpleName().toString());
        }
    }

    private String importFor(String name) {
        String p = IMPORTABLE.get(name);
        if (p == null)
            return null;
        // This JDK has it (a table line could name a class a JDK lacks).
        TypeElement type = typeIn(p, name);
        return type != null && type.getModifiers().contains(Modifier.PUBLIC) ? p + "." + name
                                                                             : null;
    }

    /** The class `name` of package `p`: looked up in the package itself, not in every module. */
    private TypeElement typeIn(String p, String name) {
        PackageElement found = elements.getPackageElement(p);
        if (found == null)
            return null;
        ModuleElement module = elements.getModuleOf(found);
        return module == null ? elements.getTypeElement(p + "." + name)
                              : elements.getTypeElement(module, p + "." + name);
    }

    private static boolean isType(Element e) {
        return e.getKind().isClass() || e.getKind().isInterface();
    }

    private static boolean fits(Element e, String kind) {
        switch (kind) {
        case "method":
            return e.getKind() == ElementKind.METHOD;
        case "variable":
            return e.getKind().isField() || e.getKind() == ElementKind.LOCAL_VARIABLE
                || e.getKind() == ElementKind.PARAMETER
                || e.getKind() == ElementKind.EXCEPTION_PARAMETER
                || e.getKind() == ElementKind.RESOURCE_VARIABLE;
        case "class":
            return isType(e);
        default:
            return false;
        }
    }

    private static void suggest(Map<String, String> out, String name, Set<String> names) {
        String best = nearest(name, names);
        if (best != null)
            out.put("suggest", best);
    }

    /** The known name nearest to a misspelt one, or null when none is near enough. */
    static String nearest(String name, Set<String> names) {
        String lower = name.toLowerCase(Locale.ROOT);
        int limit = name.length() <= 2 ? 0 : name.length() <= 5 ? 1 : 2;
        String best = null;
        int bestScore = Integer.MAX_VALUE;
        for (String candidate : names) {
            if (candidate.equals(name))
                continue;
            int distance = candidate.equalsIgnoreCase(name)
                ? 0
                : distance(lower, candidate.toLowerCase(Locale.ROOT));
            if (distance > limit)
                continue;
            // A case slip is the likeliest; then a name with the same first letter; then letters
            // left out ("printn" for println) before letters added ("printn" for print).
            String other = candidate.toLowerCase(Locale.ROOT);
            int score = distance * 8
                + (other.charAt(0) == lower.charAt(0) ? 0 : 4)
                + (isSubsequence(lower, other) ? 0 : isSubsequence(other, lower) ? 1 : 2);
            if (score < bestScore) {
                bestScore = score;
                best = candidate;
            }
        }
        return best;
    }

    /** Whether the letters of `part` occur in `whole` in order. */
    static boolean isSubsequence(String part, String whole) {
        int at = 0;
        for (int i = 0; i < whole.length() && at < part.length(); ++i)
            if (whole.charAt(i) == part.charAt(at))
                ++at;
        return at == part.length();
    }

    /** Edits (insert, delete, replace, swap of neighbours) from one word to another. */
    static int distance(String a, String b) {
        int[][] d = new int[a.length() + 1][b.length() + 1];
        for (int i = 0; i <= a.length(); ++i)
            d[i][0] = i;
        for (int j = 0; j <= b.length(); ++j)
            d[0][j] = j;
        for (int i = 1; i <= a.length(); ++i)
            for (int j = 1; j <= b.length(); ++j) {
                int cost = a.charAt(i - 1) == b.charAt(j - 1) ? 0 : 1;
                d[i][j] = Math.min(Math.min(d[i - 1][j] + 1, d[i][j - 1] + 1),
                                   d[i - 1][j - 1] + cost);
                if (i > 1 && j > 1 && a.charAt(i - 1) == b.charAt(j - 2)
                    && a.charAt(i - 2) == b.charAt(j - 1))
                    d[i][j] = Math.min(d[i][j], d[i - 2][j - 2] + 1);
            }
        return d[a.length()][b.length()];
    }

    /** The name (identifier or member select) javac's diagnostic spans. */
    private TreePath find(long start, long end) {
        TreePath[] found = new TreePath[1];
        new TreePathScanner<Void, Void>() {
            @Override
            public Void scan(Tree tree, Void p) {
                if (tree == null || found[0] != null)
                    return null;
                if ((tree instanceof IdentifierTree || tree instanceof MemberSelectTree)
                    && positions.getStartPosition(unit, tree) == start
                    && positions.getEndPosition(unit, tree) == end) {
                    found[0] = new TreePath(getCurrentPath(), tree);
                    return null;
                }
                return super.scan(tree, p);
            }
        }.scan(new TreePath(unit), null);
        return found[0];
    }

    // ---- what javac accepts but the pupil does not mean ----

    private final class HintScanner extends TreePathScanner<Void, Void> {
        @Override
        public Void visitClass(ClassTree tree, Void p) {
            if (getCurrentPath().getParentPath().getLeaf() instanceof CompilationUnitTree)
                checkMain(tree);
            return super.visitClass(tree, p);
        }

        @Override
        public Void visitBinary(BinaryTree tree, Void p) {
            if ((tree.getKind() == Tree.Kind.EQUAL_TO || tree.getKind() == Tree.Kind.NOT_EQUAL_TO)
                && isString(tree.getLeftOperand()) && isString(tree.getRightOperand()))
                stringCompare(tree);
            return super.visitBinary(tree, p);
        }

        @Override
        public Void visitIf(IfTree tree, Void p) {
            emptyBody("if", tree.getThenStatement(), tree.getElseStatement() == null);
            assignmentCondition(tree.getCondition());
            return super.visitIf(tree, p);
        }

        @Override
        public Void visitWhileLoop(WhileLoopTree tree, Void p) {
            emptyBody("while", tree.getStatement(), true);
            assignmentCondition(tree.getCondition());
            return super.visitWhileLoop(tree, p);
        }

        @Override
        public Void visitDoWhileLoop(DoWhileLoopTree tree, Void p) {
            assignmentCondition(tree.getCondition());
            return super.visitDoWhileLoop(tree, p);
        }

        @Override
        public Void visitForLoop(ForLoopTree tree, Void p) {
            emptyBody("for", tree.getStatement(), true);
            if (tree.getCondition() != null)
                assignmentCondition(tree.getCondition());
            return super.visitForLoop(tree, p);
        }

        @Override
        public Void visitEnhancedForLoop(EnhancedForLoopTree tree, Void p) {
            emptyBody("for", tree.getStatement(), true);
            return super.visitEnhancedForLoop(tree, p);
        }

        @Override
        public Void visitExpressionStatement(ExpressionStatementTree tree, Void p) {
            ignoredStringResult(tree);
            return super.visitExpressionStatement(tree, p);
        }

        @Override
        public Void visitVariable(VariableTree tree, Void p) {
            if (tree.getInitializer() != null && isFractional(type(tree)))
                integerDivision(tree.getInitializer());
            return super.visitVariable(tree, p);
        }

        @Override
        public Void visitAssignment(AssignmentTree tree, Void p) {
            if (isFractional(type(tree.getVariable())))
                integerDivision(tree.getExpression());
            return super.visitAssignment(tree, p);
        }

        private TypeMirror type(Tree child) {
            TreePath path = child == getCurrentPath().getLeaf()
                ? getCurrentPath()
                : new TreePath(getCurrentPath(), child);
            return trees.getTypeMirror(path);
        }

        private boolean isString(Tree child) {
            TypeMirror t = type(child);
            return t != null && t.getKind() == TypeKind.DECLARED
                && ((TypeElement) ((DeclaredType) t).asElement())
                       .getQualifiedName()
                       .contentEquals("java.lang.String");
        }

        private void stringCompare(BinaryTree tree) {
            boolean equal = tree.getKind() == Tree.Kind.EQUAL_TO;
            long start = start(tree);
            long end = end(tree);
            long operator = text.indexOf(equal ? "==" : "!=", (int) end(tree.getLeftOperand()));
            String left = operand(tree.getLeftOperand());
            String right = source(tree.getRightOperand());
            Map<String, String> f = new LinkedHashMap<>();
            f.put("op", equal ? "==" : "!=");
            f.put("left", source(tree.getLeftOperand()));
            f.put("right", right);
            f.put("edit", start + ":" + end + ":" + (equal ? "" : "!") + left + ".equals(" + right
                              + ")");
            hint("vesk.hint.string.compare", start, operator < 0 ? start : operator, end, f);
        }

        private void emptyBody(String statement, StatementTree body, boolean fixable) {
            if (!(body instanceof EmptyStatementTree))
                return;
            long at = start(body);
            Map<String, String> f = new LinkedHashMap<>();
            f.put("statement", statement);
            if (fixable)
                f.put("edit", at + ":" + (at + 1) + ":");
            hint("vesk.hint.empty.body", at, at, at + 1, f);
        }

        private void assignmentCondition(ExpressionTree condition) {
            ExpressionTree inner = condition;
            while (inner instanceof ParenthesizedTree)
                inner = ((ParenthesizedTree) inner).getExpression();
            if (!(inner instanceof AssignmentTree))
                return;
            AssignmentTree assignment = (AssignmentTree) inner;
            TypeMirror t = trees.getTypeMirror(new TreePath(getCurrentPath(), assignment));
            if (t == null || t.getKind() != TypeKind.BOOLEAN)
                return;
            long operator = text.indexOf('=', (int) end(assignment.getVariable()));
            if (operator < 0)
                return;
            Map<String, String> f = new LinkedHashMap<>();
            f.put("variable", source(assignment.getVariable()));
            f.put("edit", operator + ":" + (operator + 1) + ":==");
            hint("vesk.hint.assign.in.condition", start(assignment), operator, end(assignment), f);
        }

        private void ignoredStringResult(ExpressionStatementTree statement) {
            if (!(statement.getExpression() instanceof MethodInvocationTree))
                return;
            MethodInvocationTree call = (MethodInvocationTree) statement.getExpression();
            if (!(call.getMethodSelect() instanceof MemberSelectTree))
                return;
            MemberSelectTree select = (MemberSelectTree) call.getMethodSelect();
            TreePath callPath = new TreePath(getCurrentPath(), call);
            TreePath selectPath = new TreePath(callPath, select);
            TypeMirror receiver =
                trees.getTypeMirror(new TreePath(selectPath, select.getExpression()));
            Element method = trees.getElement(selectPath);
            if (receiver == null || receiver.getKind() != TypeKind.DECLARED
                || !((TypeElement) ((DeclaredType) receiver).asElement())
                        .getQualifiedName()
                        .contentEquals("java.lang.String")
                || !(method instanceof ExecutableElement)
                || ((ExecutableElement) method).getReturnType().getKind() == TypeKind.VOID)
                return;
            Map<String, String> f = new LinkedHashMap<>();
            String target = source(select.getExpression());
            f.put("method", select.getIdentifier().toString());
            f.put("target", target);
            f.put("call", source(call));
            if (select.getExpression() instanceof IdentifierTree)
                f.put("edit", start(statement) + ":" + start(statement) + ":" + target + " = ");
            hint("vesk.hint.ignored.result", start(call), start(call), end(call), f);
        }

        private void integerDivision(ExpressionTree value) {
            BinaryTree division = integerDivisionIn(value, getCurrentPath());
            if (division == null)
                return;
            Map<String, String> f = new LinkedHashMap<>();
            f.put("expression", source(division));
            long at = start(division.getLeftOperand());
            f.put("edit", at + ":" + at + ":(double) ");
            hint("vesk.hint.int.division", start(division), start(division), end(division), f);
        }

        /** An integer division whose whole result is integral, inside arithmetic only. */
        private BinaryTree integerDivisionIn(ExpressionTree tree, TreePath parent) {
            TreePath path = new TreePath(parent, tree);
            if (!isIntegral(trees.getTypeMirror(path)))
                return null;
            if (tree instanceof ParenthesizedTree)
                return integerDivisionIn(((ParenthesizedTree) tree).getExpression(), path);
            if (tree instanceof UnaryTree)
                return integerDivisionIn(((UnaryTree) tree).getExpression(), path);
            if (!(tree instanceof BinaryTree))
                return null;
            BinaryTree binary = (BinaryTree) tree;
            if (binary.getKind() == Tree.Kind.DIVIDE)
                return binary;
            BinaryTree left = integerDivisionIn(binary.getLeftOperand(), path);
            return left != null ? left : integerDivisionIn(binary.getRightOperand(), path);
        }

        private void checkMain(ClassTree tree) {
            List<MethodTree> mains = new ArrayList<>();
            for (Tree member : tree.getMembers()) {
                if (!(member instanceof MethodTree))
                    continue;
                MethodTree method = (MethodTree) member;
                // A method javac already complains about is left to its message.
                if (!method.getName().toString().equalsIgnoreCase("main")
                    || method.getReturnType() == null || hasErrorWithin(method))
                    continue;
                if (method.getName().contentEquals("main") && isStatic(method)
                    && takesStringArray(method))
                    return; // the class can start
                mains.add(method);
            }
            for (MethodTree method : mains) {
                long name = text.indexOf(method.getName().toString(),
                                         (int) end(method.getReturnType()));
                if (name < 0)
                    continue;
                long nameEnd = name + method.getName().length();
                Map<String, String> f = new LinkedHashMap<>();
                String code;
                if (!method.getName().contentEquals("main")) {
                    code = "vesk.hint.main.name";
                    f.put("name", method.getName().toString());
                    f.put("edit", name + ":" + nameEnd + ":main");
                } else if (!isStatic(method)) {
                    code = "vesk.hint.main.static";
                    long at = start(method.getReturnType());
                    f.put("edit", at + ":" + at + ":static ");
                } else {
                    code = "vesk.hint.main.args";
                    argumentsFix(method, f);
                }
                hint(code, name, name, nameEnd, f);
            }
        }

        private void argumentsFix(MethodTree method, Map<String, String> f) {
            if (method.getParameters().isEmpty()) {
                int open = text.indexOf('(', (int) end(method.getReturnType()));
                if (open >= 0 && text.indexOf(')', open) == skipBlanks(open + 1))
                    f.put("edit", (open + 1) + ":" + (open + 1) + ":String[] args");
            } else if (method.getParameters().size() == 1) {
                VariableTree parameter = method.getParameters().get(0);
                if (parameter.getType().toString().equals("String")) {
                    long at = end(parameter.getType());
                    f.put("edit", at + ":" + at + ":[]");
                }
            }
        }

        private int skipBlanks(int at) {
            while (at < text.length() && Character.isWhitespace(text.charAt(at)))
                ++at;
            return at;
        }

        private boolean isStatic(MethodTree method) {
            return method.getModifiers().getFlags().contains(Modifier.STATIC);
        }

        private boolean takesStringArray(MethodTree method) {
            if (method.getParameters().size() != 1)
                return false;
            Tree type = method.getParameters().get(0).getType();
            String written = type.toString().replace(" ", "");
            return written.equals("String[]") || written.equals("java.lang.String[]")
                || written.equals("String...");
        }
    }

    private static boolean isFractional(TypeMirror t) {
        return t != null && (t.getKind() == TypeKind.DOUBLE || t.getKind() == TypeKind.FLOAT);
    }

    private static boolean isIntegral(TypeMirror t) {
        if (t == null)
            return false;
        switch (t.getKind()) {
        case INT:
        case LONG:
        case SHORT:
        case BYTE:
        case CHAR:
            return true;
        default:
            return false;
        }
    }

    private void hint(String code, long start, long position, long end, Map<String, String> f) {
        LineMap lines = unit.getLineMap();
        hints.add(lines.getLineNumber(position) + "\t" + lines.getColumnNumber(position) + "\t"
                  + start + "\t" + position + "\t" + end + "\t" + code + "\t\t" + encode(f)
                  + "\t");
    }

    private long start(Tree tree) {
        return positions.getStartPosition(unit, tree);
    }

    private long end(Tree tree) {
        return positions.getEndPosition(unit, tree);
    }

    private String range(Tree tree) {
        return start(tree) + ":" + end(tree);
    }

    private String source(Tree tree) {
        long from = start(tree);
        long to = end(tree);
        return from >= 0 && to <= text.length() && from <= to
            ? text.substring((int) from, (int) to)
            : tree.toString();
    }

    /** An operand as it can stand before ".equals(": bracketed unless it is a simple one. */
    private String operand(Tree tree) {
        String written = source(tree);
        boolean simple = tree instanceof IdentifierTree || tree instanceof MemberSelectTree
            || tree instanceof MethodInvocationTree || tree instanceof ParenthesizedTree
            || tree.getKind() == Tree.Kind.STRING_LITERAL;
        return simple ? written : "(" + written + ")";
    }

    private static String encode(Map<String, String> f) {
        StringBuilder b = new StringBuilder();
        for (Map.Entry<String, String> e : f.entrySet()) {
            if (b.length() > 0)
                b.append(' ');
            try {
                b.append(e.getKey()).append('=').append(URLEncoder.encode(e.getValue(), "UTF-8"));
            } catch (UnsupportedEncodingException impossible) {
                throw new IllegalStateException(impossible);
            }
        }
        return b.toString();
    }
}
