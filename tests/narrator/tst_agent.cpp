// The narrator control as the windows use it, with the real character (offscreen,
// no sound device: the narrator must then keep the speech's timing, silently).
#include "narrator/agent.h"
#include "narrator/balloonwindow.h"
#include "narrator/characterwindow.h"
#include "narrator/espeaksynth.h"
#include "narrator/geniecharacter.h"
#include "narrator/gesturenames.h"
#include "narrator/narratorsettings.h"
#include "narrator/speechrate.h"
#include "narrator/speechtags.h"

#include <QElapsedTimer>
#include <QMap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace narrator;

namespace {

GenieCharacter* genie(Agent& agent)
{
    return qobject_cast<GenieCharacter*>(agent.Characters(QStringLiteral("Genie")));
}

QString tagged(int speed, const QString& spoken, const QString& shown)
{
    return QStringLiteral("\\spd=%1\\\\pit=74\\\\map=\"%2\"=\"%3\"\\").arg(speed).arg(spoken, shown);
}

} // namespace

class TestAgent : public QObject {
    Q_OBJECT
private slots:
    void loadsTheCharacterFromTheProgramFolder();
    void windowsShareOneCharacter();
    void badCharacterFileFailsLoad_data();
    void badCharacterFileFailsLoad();
    void knowsEveryPublishedGestureAndNoOther();
    void requestsRunInOrderWhileCallsReturnAtOnce();
    void silentSpeechKeepsTheVoiceTimingAndShowsTheShownText();
    void newPhraseWaitsForTheOneBeingSpoken();
    void stopDropsTheQueue();
    void idleCharacterRunsNoTimer();
    void commandsFromTheMenuReachTheControl();
    void settingsChangeIsKeptAndAnnounced();
    void balloonWrapsLongTextInsteadOfClipping();
};

void TestAgent::loadsTheCharacterFromTheProgramFolder()
{
    Agent agent;
    QVERIFY(agent.CharactersLoad(QStringLiteral("Genie"), QStringLiteral("Genie.acs")));
    QVERIFY(agent.Characters(QStringLiteral("Genie")));
    QCOMPARE(agent.Characters(QStringLiteral("genie")), agent.Characters(QStringLiteral("Genie")));
    QVERIFY(!agent.Characters(QStringLiteral("Merlin")));
    AgentCharacter* c = agent.Characters(QStringLiteral("Genie"));
    c->setTTSModeID(QStringLiteral("{0879A4E0-A92C-11d1-B17B-0020AFED142E}"));
    c->setLanguageID(1036);
    c->setLanguageID(1033); // another language: accepted, still French, no error
    QCOMPARE(c->LanguageID(), 1033);
}

void TestAgent::windowsShareOneCharacter()
{
    // The lesson window and the dictionary both load Genie; the learner must
    // see one narrator, not two.
    Agent lesson, dictionary;
    QVERIFY(lesson.CharactersLoad(QStringLiteral("Genie"), QStringLiteral("Genie.acs")));
    QVERIFY(dictionary.CharactersLoad(QStringLiteral("Genie"), QStringLiteral("Genie.acs")));
    QCOMPARE(lesson.Characters(QStringLiteral("Genie")), dictionary.Characters(QStringLiteral("Genie")));
    QPointer<AgentCharacter> shared = lesson.Characters(QStringLiteral("Genie"));
    shared->Show();
    QVERIFY(qobject_cast<GenieCharacter*>(shared.data())->characterWindow()->isVisible());
    lesson.CharactersUnload(QStringLiteral("Genie"));
    QVERIFY(shared); // the dictionary still holds it
    dictionary.CharactersUnload(QStringLiteral("Genie"));
    QVERIFY(!qobject_cast<GenieCharacter*>(shared.data())->characterWindow()->isVisible());
    QTRY_VERIFY(!shared);
}

void TestAgent::badCharacterFileFailsLoad_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">";
    auto withManifest = [&](const QByteArray& json) {
        return svg + "<metadata id=\"parlomundo-character\"><![CDATA[" + json + "]]></metadata><g id=\"a\"/></svg>";
    };
    QTest::newRow("missing file") << QByteArray();
    QTest::newRow("not a drawing") << QByteArray("ACS\x01\x02 binary garbage");
    QTest::newRow("truncated SVG") << QByteArray(svg + "<g id=\"a\"><circle");
    QTest::newRow("SVG without manifest") << QByteArray(svg + "<g id=\"a\"/></svg>");
    QTest::newRow("manifest not JSON") << withManifest("{format: nope");
    QTest::newRow("wrong format") << withManifest(R"({"format":"other","version":1})");
    QTest::newRow("part not in drawing")
        << withManifest(R"({"format":"parlomundo-character","version":1,"size":[10,10],)"
                        R"("parts":[{"id":"b"}],"eyes":{"open":"b"},"mouths":{"closed":"b"}})");
    QTest::newRow("circular parents")
        << withManifest(R"({"format":"parlomundo-character","version":1,"size":[10,10],)"
                        R"("parts":[{"id":"a","parent":"a"}],"eyes":{"open":"a"},"mouths":{"closed":"a"}})");
    QTest::newRow("gesture without keys")
        << withManifest(R"({"format":"parlomundo-character","version":1,"size":[10,10],)"
                        R"("parts":[{"id":"a"}],"eyes":{"open":"a"},"mouths":{"closed":"a"},"gestures":{"Greet":[]}})");
}

void TestAgent::badCharacterFileFailsLoad()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Genie.acs"));
    if (!content.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    Agent agent;
    QVERIFY(!agent.CharactersLoad(QStringLiteral("Genie"), path));
    QVERIFY(!agent.Characters(QStringLiteral("Genie")));
}

void TestAgent::knowsEveryPublishedGestureAndNoOther()
{
    Agent agent;
    QVERIFY(agent.CharactersLoad(QStringLiteral("Genie"), QStringLiteral("Genie.acs")));
    AgentCharacter* c = agent.Characters(QStringLiteral("Genie"));
    for (std::string_view name : kGestureNames)
        QVERIFY2(c->Play(QString::fromUtf8(name.data(), qsizetype(name.size()))), name.data());
    QVERIFY(!c->Play(QStringLiteral("Dance")));
    QVERIFY(!c->Play(QStringLiteral("greet"))); // names are exact
    QVERIFY(!c->Play(QString()));
    c->stop();
}

void TestAgent::requestsRunInOrderWhileCallsReturnAtOnce()
{
    Agent agent;
    QVERIFY(agent.CharactersLoad(QStringLiteral("Genie"), QStringLiteral("Genie.acs")));
    GenieCharacter* c = genie(agent);
    QStringList started;
    connect(c, &GenieCharacter::requestStarted, this, [&](const QString& d) { started << d; });
    const QString phrase = tagged(200, QStringLiteral("Bonjour"), QStringLiteral("Bonjour"));
    QVERIFY(c->Show());
    QVERIFY(c->MoveTo(500, 500));
    QVERIFY(c->Play(QStringLiteral("Greet")));
    QVERIFY(c->Speak(phrase));
    QVERIFY(c->Hide());
    // All five were accepted while the move is still running.
    QVERIFY(c->isBusy());
    QCOMPARE(started, QStringList({"Show", "MoveTo 500 500"}));
    QTRY_VERIFY_WITH_TIMEOUT(!c->isBusy(), 10000);
    QCOMPARE(started, QStringList({"Show", "MoveTo 500 500", "Play Greet", "Speak " + phrase, "Hide"}));
    QCOMPARE(c->characterWindow()->pos(), QPoint(500, 500));
    QVERIFY(!c->characterWindow()->isVisible());
}

void TestAgent::silentSpeechKeepsTheVoiceTimingAndShowsTheShownText()
{
    if (SpeechPlayer::hasAudioOutput())
        QSKIP("a sound server is running here; this is about a machine without one");
    Agent agent;
    QVERIFY(agent.CharactersLoad(QStringLiteral("Genie"), QStringLiteral("Genie.acs")));
    GenieCharacter* c = genie(agent);
    c->Show();
    const QString spoken = QStringLiteral("bon jour, mon sieur, kom ma ta ley vou");
    const QString shown = QString::fromUtf8("Bonjour, monsieur, comment allez-vous ?");
    VoiceSettings voice;
    voice.wordsPerMinute = 110;
    voice.pitch = espeakPitchFor(NarratorSettings::instance().preferences().pitch, 74);
    const qint64 expectedMs = EspeakSynth::synthesize(spoken, voice).durationMs();

    QElapsedTimer clock;
    qint64 startedAt = -1, finishedAt = -1;
    QStringList balloonStates;
    connect(c, &GenieCharacter::requestStarted, this, [&](const QString& d) {
        if (d.startsWith(QLatin1String("Speak")))
            clock.start();
    });
    connect(&c->player(), &SpeechPlayer::started, this, [&] { startedAt = clock.elapsed(); });
    connect(c, &GenieCharacter::requestFinished, this, [&](const QString& d) {
        if (d.startsWith(QLatin1String("Speak")))
            finishedAt = clock.elapsed();
    });
    QTimer sampler;
    connect(&sampler, &QTimer::timeout, this, [&] {
        const QString text = c->balloonWindow()->shownText();
        if (c->balloonWindow()->isVisible() && (balloonStates.isEmpty() || balloonStates.last() != text))
            balloonStates << text;
    });
    sampler.start(10);
    QVERIFY(c->Speak(tagged(110, spoken, shown)));
    QTRY_VERIFY_WITH_TIMEOUT(finishedAt >= 0, 15000);
    sampler.stop();

    QVERIFY(startedAt >= 0);
    QVERIFY2(qAbs(finishedAt - startedAt - expectedMs) < 300,
             qPrintable(QStringLiteral("spoke for %1 ms, audio lasts %2 ms").arg(finishedAt - startedAt).arg(expectedMs)));
    // The balloon showed the French text, word by word, never the pronunciation.
    QVERIFY2(balloonStates.size() >= 3, qPrintable(balloonStates.join(QLatin1String(" | "))));
    for (const QString& state : balloonStates)
        QVERIFY2(shown.startsWith(state), qPrintable(state));
    QCOMPARE(balloonStates.last(), shown);
    c->stop();
}

void TestAgent::newPhraseWaitsForTheOneBeingSpoken()
{
    Agent agent;
    QVERIFY(agent.CharactersLoad(QStringLiteral("Genie"), QStringLiteral("Genie.acs")));
    GenieCharacter* c = genie(agent);
    QStringList events;
    connect(c, &GenieCharacter::requestStarted, this, [&](const QString& d) { events << "start " + d; });
    connect(c, &GenieCharacter::requestFinished, this, [&](const QString& d) { events << "end " + d; });
    c->Speak(QStringLiteral("\\spd=200\\Un deux trois."));
    QTest::qWait(100); // the learner presses Next while the first phrase is heard
    c->Speak(QStringLiteral("\\spd=\\Quatre."));
    QTRY_VERIFY_WITH_TIMEOUT(!c->isBusy(), 10000);
    QCOMPARE(events, QStringList({"start Speak \\spd=200\\Un deux trois.", "end Speak \\spd=200\\Un deux trois.",
                                  "start Speak \\spd=\\Quatre.", "end Speak \\spd=\\Quatre."}));
}

void TestAgent::stopDropsTheQueue()
{
    Agent agent;
    QVERIFY(agent.CharactersLoad(QStringLiteral("Genie"), QStringLiteral("Genie.acs")));
    GenieCharacter* c = genie(agent);
    QStringList started;
    connect(c, &GenieCharacter::requestStarted, this, [&](const QString& d) { started << d; });
    c->Show();
    c->Speak(QStringLiteral("\\spd=50\\Une phrase assez longue pour durer plusieurs secondes."));
    c->Play(QStringLiteral("Wave"));
    QTest::qWait(50);
    c->stop();
    QVERIFY(!c->isBusy());
    QTest::qWait(300);
    QVERIFY(!started.contains(QStringLiteral("Play Wave")));
    QVERIFY(!c->balloonWindow()->isVisible());
    // The character still takes new requests afterwards.
    QVERIFY(c->Play(QStringLiteral("Pleased")));
    QTRY_VERIFY_WITH_TIMEOUT(!c->isBusy(), 5000);
    QCOMPARE(started.last(), QStringLiteral("Play Pleased"));
}

void TestAgent::idleCharacterRunsNoTimer()
{
    Agent agent;
    QVERIFY(agent.CharactersLoad(QStringLiteral("Genie"), QStringLiteral("Genie.acs")));
    GenieCharacter* c = genie(agent);
    c->Show();
    c->Play(QStringLiteral("Surprised"));
    QVERIFY(c->isAnimating());
    QTRY_VERIFY_WITH_TIMEOUT(!c->isBusy(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!c->isAnimating(), 1000);
    c->Hide();
}

void TestAgent::commandsFromTheMenuReachTheControl()
{
    Agent agent;
    QVERIFY(agent.CharactersLoad(QStringLiteral("Genie"), QStringLiteral("Genie.acs")));
    AgentCharacter* c = agent.Characters(QStringLiteral("Genie"));
    c->CommandsRemoveAll();
    QVERIFY(c->CommandsAdd(QStringLiteral("Agent Settings"), QStringLiteral("Agent Settings"), QStringLiteral("Agent Settings")));
    QVERIFY(!c->CommandsAdd(QStringLiteral("Agent Settings"), QStringLiteral("again"), QString()));
    QSignalSpy spy(&agent, &Agent::Command);
    emit genie(agent)->characterWindow()->commandChosen(QStringLiteral("Agent Settings"));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Agent Settings"));
}

void TestAgent::settingsChangeIsKeptAndAnnounced()
{
    Agent lesson, dictionary;
    QSignalSpy lessonSpy(&lesson, &Agent::AgentPropertyChange);
    QSignalSpy dictionarySpy(&dictionary, &Agent::AgentPropertyChange);
    NarratorPreferences p = NarratorSettings::instance().preferences();
    p.wordsPerMinute = 120;
    p.balloonOn = false;
    p.voice = QStringLiteral("fr+f2");
    NarratorSettings::instance().setPreferences(p);
    QCOMPARE(lessonSpy.size(), 1);
    QCOMPARE(dictionarySpy.size(), 1);
    NarratorSettings::instance().setPreferences(p); // no change, no announcement
    QCOMPARE(lessonSpy.size(), 1);
    NarratorSettings::instance().reload(); // as the next run reads them
    QCOMPARE(NarratorSettings::instance().preferences(), p);
    NarratorSettings::instance().setPreferences(NarratorPreferences{});
}

void TestAgent::balloonWrapsLongTextInsteadOfClipping()
{
    const QFont font(QStringLiteral("Liberation Sans"), 14);
    const quint32 lessonStyle = (6u << 24) | (48u << 16) | 0xD;
    const QString shortText = QStringLiteral("Bonjour");
    const QString longText = QString::fromUtf8("Excusez-moi, pourriez-vous m'indiquer le chemin de la gare ? ").repeated(6)
                             + QStringLiteral("Anticonstitutionnellementanticonstitutionnellementanticonstitutionnellement");
    const BalloonLayout small = layoutBalloon(shortText, font, lessonStyle);
    const BalloonLayout large = layoutBalloon(longText, font, lessonStyle);
    QCOMPARE(small.size.width(), large.size.width()); // characters per line set the width
    QCOMPARE(small.textRect.height(), 6 * QFontMetrics(font).lineSpacing()); // the style's six lines
    QVERIFY(large.lineCount > 6);
    QVERIFY(large.textRect.height() >= large.lineCount * QFontMetrics(font).lineSpacing());
    // A wider style gives a wider balloon; fewer lines a lower one.
    const BalloonLayout narrow = layoutBalloon(shortText, font, (2u << 24) | (32u << 16) | 0xD);
    QVERIFY(narrow.size.width() < small.size.width());
    QVERIFY(narrow.size.height() < small.size.height());
}

QTEST_MAIN(TestAgent)
#include "tst_agent.moc"
