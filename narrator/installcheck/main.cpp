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

// Writes "Agent" = "OK" and reads it back as Parlomundo will: a file that
// cannot be read counts as not written, whatever the write said.
bool agentRecorded()
{
    const QString app = QStringLiteral("Parlomundo"), section = QStringLiteral("Settings"),
                  key = QStringLiteral("Agent");
    const QString file = SettingsStore::settingsFilePath(app);
    if (QFileInfo::exists(file) && !QFileInfo(file).isReadable())
        return false;
    return SettingsStore::SaveSetting(app, section, key, QStringLiteral("OK"))
           && SettingsStore::GetSetting(app, section, key) == QLatin1String("OK");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = parlomundoFolder();
    const QString language = checkLanguageFor(QLocale::system());
    InstallVerdict verdict = judgeInstallation(probeInstallation(folder + QStringLiteral("/Genie.acs")), language);

    const QString settingsFile = SettingsStore::settingsFilePath(QStringLiteral("Parlomundo"));
    if (verdict.narratorCanRun
        && !agentRecorded()) {
        // Starting Parlomundo now would only bring it back here: it reads the
        // setting, finds nothing and starts this check again, for ever.
        std::fprintf(stderr, "InstallCheck: cannot write %s\n", qPrintable(settingsFile));
        verdict.narratorCanRun = false;
        verdict.summary = checkText(CheckMessage::SettingsUnwritable, language).arg(settingsFile);
    }
    if (const QString aside = SettingsStore::lastSetAside(); !aside.isEmpty())
        verdict.findings << checkText(CheckMessage::SettingsSetAside, language).arg(aside);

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
