// The learner's settings file as the windows meet it, beyond damage to its
// contents (tst_damagedfiles has those).
#include "app/frmmain.h"
#include "app/module1.h"
#include "journey/onscreen.h"
#include "support/allwindows.h"

#include <QtTest>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>

using onscreen::menuItem;
using onscreen::writeSettings;

namespace {
const QStringList kLessonControls{"Picture1", "txtTexten", "txtNative", "cmdNext", "cmdEnd", "cmdNextLesson"};
}

class SettingsFile : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { onscreen::closeEverything(); }
    void unsavedSettingsAreToldOnce();
};

// The learner's settings cannot be written (their folder cannot be made):
// the lesson goes on, and the learner is told once, in the interface
// language, naming the file, until a save succeeds again.
void SettingsFile::unsavedSettingsAreToldOnce()
{
    writeSettings("[Settings]\nAgent=OK\nLanguage=140\n");
    onscreen::startProgram();
    menuItem("fifth")->trigger();
    Lektion2* lesson = Forms::get<Lektion2>();
    QVERIFY(onscreen::seenProblem(lesson, kLessonControls).isEmpty());

    QTemporaryDir dir;
    const QString notAFolder = dir.path() + "/not-a-folder";
    QFile blocker(notAFolder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, notAFolder);
    const auto restore = qScopeGuard([] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qEnvironmentVariable("XDG_CONFIG_HOME"));
    });

    QTest::mouseClick(lesson->findChild<QPushButton*>("cmdNextLesson"), Qt::LeftButton);
    QVERIFY(onscreen::seenProblem(lesson, kLessonControls).isEmpty());
    QCOMPARE(lesson->findChild<QLabel*>("Label2")->text(), QString("Lektion 6"));
    const QString told = onscreen::visibleMessages();
    QVERIFY2(told.contains("Einstellungen") && told.contains(notAFolder + "/Parlomundo/Parlomundo.conf"),
             qPrintable(told));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(w))
            w->close();

    QTest::mouseClick(lesson->findChild<QPushButton*>("cmdNextLesson"), Qt::LeftButton);
    QCOMPARE(lesson->findChild<QLabel*>("Label2")->text(), QString("Lektion 7"));
    QVERIFY2(onscreen::visibleMessages().isEmpty(), "told once, not at every save");
}

QTEST_MAIN(SettingsFile)
#include "tst_settingsfile.moc"
