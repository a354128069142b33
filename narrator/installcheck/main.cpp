// InstallCheck: makes sure the narrator works here before Parlomundo runs.
// When it can, writes the setting "Agent" = "OK" and starts Parlomundo again;
// when it cannot, says what is missing and writes nothing.
//   InstallCheck           the window
//   InstallCheck --report  prints the findings and exits 0 (can run) or 1
#include "installcheckwindow.h"
#include "installprobe.h"

#include "app/programfolder.h"
#include "app/settingsstore.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

using namespace narrator;

namespace {

// The checker lies in <program folder>/AgentInstall; the program folder is the
// one above it unless the environment names it.
QString parlomundoFolder()
{
    if (!qEnvironmentVariableIsEmpty("PARLOMUNDO_PROGRAM_DIR"))
        return programFolder();
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = parlomundoFolder();
    const QString language = checkLanguageFor(QLocale::system());
    const InstallVerdict verdict = judgeInstallation(probeInstallation(folder + QStringLiteral("/Genie.acs")), language);

    if (verdict.narratorCanRun
        && !SettingsStore::SaveSetting(QStringLiteral("Parlomundo"), QStringLiteral("Settings"), QStringLiteral("Agent"),
                                       QStringLiteral("OK"))) {
        std::fprintf(stderr, "InstallCheck: cannot write %s\n",
                     qPrintable(SettingsStore::settingsFilePath(QStringLiteral("Parlomundo"))));
    }

    if (app.arguments().contains(QStringLiteral("--report"))) {
        for (const QString& line : verdict.findings)
            std::printf("%s\n", line.toUtf8().constData());
        std::printf("%s\n", verdict.summary.toUtf8().constData());
        if (!verdict.missingPackages.isEmpty())
            std::printf("apt-get install %s\n", verdict.missingPackages.join(QLatin1Char(' ')).toUtf8().constData());
        return verdict.narratorCanRun ? 0 : 1;
    }

    InstallCheckWindow window(verdict, language);
    QObject::connect(&window, &InstallCheckWindow::startRequested, &app, [&] {
        const QString program = folder + QStringLiteral("/parlomundo");
        if (QFileInfo(program).isExecutable())
            QProcess::startDetached(program, {}, folder);
        app.quit();
    });
    window.show();
    return app.exec();
}
