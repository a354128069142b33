// Parlomundo: a course in spoken French for travellers.
#include "app/forms.h"
#include "app/frmmain.h"
#include "app/module1.h"
#include "app/windows.h"
#include "help/helpkey.h"
#include "lesson/coursefiles.h"

#include <QApplication>
#include <QThread>
#include <QTimer>

namespace {

// `Main`: splash, main window with its start page, then the main window alone.
void Main()
{
    initHelp();
    auto* splash = Forms::get<frmSplash>();
    splash->Show();
    splash->repaint();
    QCoreApplication::processEvents(); // let the splash paint before the long work

    Module1::MainForm = new frmMain();
    Module1::MainForm->setAttribute(Qt::WA_DeleteOnClose);
    Module1::MainForm->Load();

    if (Forms::exists<frmSplash>())
        Forms::get<frmSplash>()->Unload();
    Module1::MainForm->show();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Parlomundo"));
    QApplication::setOrganizationName(QStringLiteral("Parlomundo"));
    QApplication::setApplicationVersion(QStringLiteral(PARLOMUNDO_VERSION_STRING));

    // For the start-up benchmark: quit as soon as the main window has painted.
    const bool quitAfterPaint = qEnvironmentVariableIsSet("PARLOMUNDO_QUIT_AFTER_FIRST_PAINT");
    Main();

    // The course files are slow to open on purpose; open them while the
    // learner looks at the start page, so that every lesson opens at once.
    QThread* keys = nullptr;
    if (!quitAfterPaint) {
        keys = QThread::create(openCourseFilesForTheRun);
        QObject::connect(&app, &QCoreApplication::aboutToQuit, keys, [keys] {
            keys->wait();
            closeCourseFiles();
        });
        keys->start(QThread::LowPriority);
    }
    if (quitAfterPaint)
        QTimer::singleShot(0, &app, [] {
            if (Module1::MainForm)
                Module1::MainForm->repaint();
            QCoreApplication::quit();
        });
    return app.exec();
}
