#include "package/deploy_commands.h"

#include "app/line_file.h"
#include "app/t_form1.h"
#include "build/build_steps.h"
#include "build/source_naming.h"
#include "package/init_ini.h"

#include <QFile>

namespace {

// Enters the source folder and stores the names the settings file needs.
QString qualifiedClassNameForDeploy(App& app) {
    SharedState& st = app.st;
    enterSourceFolder(st.CurrentFile);
    st.SourceFileName = sourceFileNameOf(st.CurrentFile);
    st.PackageName = SourcePackage(editorLines(app));
    const QString qualified = qualifiedClassNameOf(st.PackageName, classNameOf(st.SourceFileName));
    requireOneLine(qualified, QStringLiteral("init.ini"));
    return qualified;
}

// A failed copy stays silent: chmod then fails unnoticed on a missing file.
void deployLauncher(App& app, const QString& storedName, const QString& deployedName) {
    const QString source = app.st.AppDir + u'/' + storedName;
    const QString target = sourceFolderOf(app.st.CurrentFile) + u'/' + deployedName;
    if (QFile::exists(source)) {
        QFile::remove(target);
        QFile::copy(source, target);
    }
    enterSourceFolder(app.st.CurrentFile);
    ProcessRunner& runner = app.Form1->ProcessUTF8_4;
    runner.Parameters.clear();
    runner.Executable.clear();
    // Executable for everyone, writable only by the owner.
    runner.CommandLine = QStringLiteral("chmod 755 ") + deployedName;
    runner.start();
}

} // namespace

void MenuItem77Click(App& app) {
    if (editorIsEmpty(app))
        return;
    const QString qualified = qualifiedClassNameForDeploy(app);
    writeLineFile(QStringLiteral("init.ini"), launcherInitIni(app.st.JdkPath, qualified));
}

void MenuItem101Click(App& app) {
    if (editorIsEmpty(app))
        return;
    const QString qualified = qualifiedClassNameForDeploy(app);
    writeLineFile(QStringLiteral("init.ini"),
                  fxLauncherInitIni(app.st.JdkPath, qualified, app.st.JavaParams));
}

void MenuItem78Click(App& app) {
    if (editorIsEmpty(app))
        return;
    deployLauncher(app, QStringLiteral("Запуск0"), QStringLiteral("Запуск"));
}

void MenuItem102Click(App& app) {
    if (editorIsEmpty(app))
        return;
    deployLauncher(app, QStringLiteral("Запускfx0"), QStringLiteral("Запускfx"));
}
