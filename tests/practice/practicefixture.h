#pragma once
// What the speaking-practice window tests share: a fresh run with no
// recordings, a lesson or practice window opened from the menus, the
// recording narrator's calls, and a tone to stand for the learner's voice.
#include "lesson/learner.h"
#include "practice/frmcompare.h"
#include "practice/frmexportaudio.h"
#include "practice/frmpracticekeys.h"
#include "practice/frmrecordings.h"
#include "practice/practicesettings.h"
#include "practice/practicetexts.h"
#include "practice/recordingstore.h"
#include "practice/speakingpractice.h"

#include <cmath>

namespace practicefixture {

using namespace learner;

inline const int kLanguages[] = {110, 120, 130, 140, 150, 160};

inline void languages()
{
    QTest::addColumn<int>("language");
    for (int code : kLanguages)
        QTest::newRow(qPrintable(QString::number(code))) << code;
}

// The lesson window of `lesson` in `language`, opened from the menu.
inline LessonForm* openLesson(int language, const char* item, const QByteArray& moreSettings = {})
{
    writeSettings("[Settings]\nAgent=OK\nLanguage=" + QByteArray::number(language) + "\n" + moreSettings);
    Module1::MainForm = new frmMain();
    Module1::MainForm->Load();
    Module1::MainForm->show();
    onscreen::menuItem(item)->trigger();
    for (LessonForm* form : {static_cast<LessonForm*>(Forms::get<Lektion2>()), static_cast<LessonForm*>(Forms::get<Lektion3>()),
                             static_cast<LessonForm*>(Forms::get<Lektion1>()), static_cast<LessonForm*>(Forms::get<RusLektion1>())})
        if (form->isLoaded())
            return form;
    qFatal("no lesson window loaded");
}

inline RecordingCharacter* genie()
{
    return RecordingCharacter::instances().last();
}

inline QStringList callsSince(int from)
{
    return genie()->calls.mid(from);
}

inline std::vector<qint16> tone(int ms)
{
    std::vector<qint16> out(size_t(44100) * ms / 1000);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = qint16(6000 * std::sin(2 * M_PI * 220 * double(i) / 44100));
    return out;
}

template <class T>
inline T* openWindow(const char* menuItem)
{
    onscreen::menuItem(menuItem)->trigger();
    T* window = Module1::MainForm->findChild<T*>();
    if (!window || !window->isVisible())
        qFatal("%s did not open a window", menuItem);
    return window;
}

// A fresh program run for each case, with no recordings, and no message box
// left over from the case before.
class PracticeRun : protected Run {
protected:
    void startCase()
    {
        Run::init();
        QDir(practice::RecordingStore().folder()).removeRecursively();
    }
    void endCase()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(w))
                w->close();
        Run::cleanup();
    }
};

// Runs the cases of `Test` with no sound server (and so no microphone): the
// run must not find or start the user's.
template <class Test>
int runWithoutSoundServer(int argc, char** argv)
{
    const QByteArray home = qgetenv("HOME");
    QDir().mkpath(QString::fromLocal8Bit(home));
    QFile conf(QString::fromLocal8Bit(home) + "/pulse-client.conf");
    if (conf.open(QIODevice::WriteOnly))
        conf.write("autospawn = no\n");
    conf.close();
    qputenv("PULSE_CLIENTCONFIG", conf.fileName().toLocal8Bit());
    qputenv("PULSE_SERVER", "unix:/nonexistent/parlomundo-test");
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace practicefixture
