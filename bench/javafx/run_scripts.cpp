// Writes the run script ("0_file_run.sh") of a console program for settings with the JavaFX row
// chosen in both option lists: as the IDE writes it now (the JavaFX options left out for a
// program that does not use JavaFX) and as it was written before (the options for every
// program). bench/javafx_start.sh times the two.
// Usage: run_scripts FOLDER JAVAFX_LIB   (writes FOLDER/now.sh and FOLDER/before.sh)
#include "compile/scripts.h"
#include "core/command_error.h"
#include "core/javafx_options.h"
#include "core/line_file.h"
#include "core/source_naming.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: run_scripts FOLDER JAVAFX_LIB\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString row = javaFxOptions(QString::fromLocal8Bit(argv[2]));
    Settings settings;
    settings.javaOptions = row;
    settings.javacOptions = row;
    const QStringList source = {QStringLiteral("public class Hello {"),
                                QStringLiteral("    public static void main(String[] args) {"),
                                QStringLiteral("        System.out.println(\"hi\");"),
                                QStringLiteral("    }"), QStringLiteral("}")};
    const SourceContext context =
        sourceContextOf(folder + QStringLiteral("/Hello.java"), source, folder);
    try {
        writeLineFile(folder + QStringLiteral("/now.sh"),
                      fileRunScript(settingsForProgram(settings, source), context));
        writeLineFile(folder + QStringLiteral("/before.sh"), fileRunScript(settings, context));
    } catch (const CommandError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    }
    return 0;
}
