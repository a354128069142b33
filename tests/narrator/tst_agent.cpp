// The narrator control as the windows use it, with the real character (offscreen,
// no sound device: the narrator must then keep the speech's timing, silently).
// The character's timing is checked on a clock the test moves: seconds of
// gestures and speech take a fraction of a second here.
#include "narrator/agent.h"
#include "narrator/balloonwindow.h"
#include "narrator/characterwindow.h"
#include "narrator/clock.h"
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

// qobject_cast returns null when no character has that name or when it is not a GenieCharacter.
GenieCharacter* genie(Agent& agent)
{
    return qobject_cast<GenieCharacter*>(agent.Characters(QStringLiteral("Genie")));
}

// Wraps a phrase in speech tags for speed, pitch and a map from spoken to shown text; for example,
// tagged(200, "Bonjour", "Bonjour") gives \spd=200\\pit=74\\map="Bonjour"="Bonjour"\.
QString tagged(int speed, const QString& spoken, const QString& shown)
{
    return QStringLiteral("\\spd=%1\\\\pit=74\\\\map=\"%2\"=\"%3\"\\").arg(speed).arg(spoken, shown);
}

} // namespace

class TestAgent : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test: the factory set by genieOnTheTestClock captures this test object's
    // clock, so it is cleared before the next test loads a character.
    void cleanup() { Agent::setCharacterFactory({}); }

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

private:
    // Genie, loaded by `agent` on the test's clock.
    GenieCharacter* genieOnTheTestClock(Agent& agent);
    // Moves the test's clock on, a few milliseconds at a time, until `done`
    // (true) or `limitMs` have passed (false). A phrase being made on the
    // speech thread holds the clock, as the real one is much faster than
    // the voice. `eachStep` runs after every step.
    bool runUntil(GenieCharacter* c, const std::function<bool()>& done, qint64 limitMs,
                  const std::function<void()>& eachStep = {});
    // done() never returns true here, so the loop runs the whole span (or stops at the real-time
    // cap), and the result is discarded.
    void runFor(GenieCharacter* c, qint64 ms) { runUntil(c, [] { return false; }, ms); }

    ManualClock m_clock; // outlives every character made on it
};

// The factory ignores the name it is given and loads whatever file path CharactersLoad passes, on
// m_clock; it stays set until cleanup(). Returns null when the load fails.
GenieCharacter* TestAgent::genieOnTheTestClock(Agent& agent)
{
    Agent::setCharacterFactory([this](const QString&, const QString& path) {
        return GenieCharacter::load(path, nullptr, m_clock);
    });
    if (!agent.CharactersLoad(QStringLiteral("Genie"), QStringLiteral("Genie.acs")))
        return nullptr;
    return genie(agent);
}

bool TestAgent::runUntil(GenieCharacter* c, const std::function<bool()>& done, qint64 limitMs,
                         const std::function<void()>& eachStep)
{
    // The limit is counted on the test's clock, not in real time.
    const qint64 until = m_clock.now() + limitMs;
    QElapsedTimer real;
    real.start();
    // The 20-second real-time cap ends the loop even if speech holds the clock forever.
    while (m_clock.now() < until && real.elapsed() < 20000) {
        // Queued signals are handled before done() is asked, so a request that just finished
        // counts.
        QCoreApplication::processEvents();
        if (done())
            return true;
        if (c->isMakingSpeech()) {
            QTest::qWait(1);
            continue;
        }
        // The clock moves in 5 ms steps, which is fine enough for the frame and timing checks
        // below.
        m_clock.advance(5);
        if (eachStep)
            eachStep();
    }
    // One more pass, so events caused by the last step are seen before the final answer.
    QCoreApplication::processEvents();
    return done();
}

void TestAgent::loadsTheCharacterFromTheProgramFolder()
{
    Agent agent;
    QVERIFY(agent.CharactersLoad(QStringLiteral("Genie"), QStringLiteral("Genie.acs")));
    QVERIFY(agent.Characters(QStringLiteral("Genie")));
    // Lookup by name ignores case: "genie" finds the same object.
    QCOMPARE(agent.Characters(QStringLiteral("genie")), agent.Characters(QStringLiteral("Genie")));
    QVERIFY(!agent.Characters(QStringLiteral("Merlin")));
    AgentCharacter* c = agent.Characters(QStringLiteral("Genie"));
    // Both setters take their values without failing, and LanguageID() reports the last value set.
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
    // QPointer becomes null once the character is destroyed, which is what the last check waits
    // for.
    QPointer<AgentCharacter> shared = lesson.Characters(QStringLiteral("Genie"));
    shared->Show();
    QVERIFY(qobject_cast<GenieCharacter*>(shared.data())->characterWindow()->isVisible());
    lesson.CharactersUnload(QStringLiteral("Genie"));
    QVERIFY(shared); // the dictionary still holds it
    dictionary.CharactersUnload(QStringLiteral("Genie"));
    // Once the last holder unloads it, the character's window is hidden.
    QVERIFY(!qobject_cast<GenieCharacter*>(shared.data())->characterWindow()->isVisible());
    // QTRY_VERIFY retries while processing events, so destruction may come after the unload call
    // returns.
    QTRY_VERIFY(!shared);
}

void TestAgent::badCharacterFileFailsLoad_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">";
    // Builds a drawing with a single group "a" and the given JSON as its manifest; the rows below
    // then break one rule each.
    auto withManifest = [&](const QByteArray& json) {
        return svg + "<metadata id=\"parlomundo-character\"><![CDATA[" + json + "]]></metadata><g id=\"a\"/></svg>";
    };
    QTest::newRow("missing file") << QByteArray();
    QTest::newRow("not a drawing") << QByteArray("ACS\x01\x02 binary garbage");
    QTest::newRow("truncated SVG") << QByteArray(svg + "<g id=\"a\"><circle");
    QTest::newRow("SVG without manifest") << QByteArray(svg + "<g id=\"a\"/></svg>");
    QTest::newRow("manifest not JSON") << withManifest("{format: nope");
    QTest::newRow("wrong format") << withManifest(R"({"format":"other","version":1})");
    // The manifest names part "b", but the drawing has only "a".
    QTest::newRow("part not in drawing")
        << withManifest(R"({"format":"parlomundo-character","version":1,"size":[10,10],)"
                        R"("parts":[{"id":"b"}],"eyes":{"open":"b"},"mouths":{"closed":"b"}})");
    // Part "a" is its own parent.
    QTest::newRow("circular parents")
        << withManifest(R"({"format":"parlomundo-character","version":1,"size":[10,10],)"
                        R"("parts":[{"id":"a","parent":"a"}],"eyes":{"open":"a"},"mouths":{"closed":"a"}})");
    // The gesture "Greet" has an empty list of keys.
    QTest::newRow("gesture without keys")
        << withManifest(R"({"format":"parlomundo-character","version":1,"size":[10,10],)"
                        R"("parts":[{"id":"a"}],"eyes":{"open":"a"},"mouths":{"closed":"a"},"gestures":{"Greet":[]}})");
}

void TestAgent::badCharacterFileFailsLoad()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Genie.acs"));
    // An empty row writes nothing, so the path points to no file.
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
    // Every name in kGestureNames must be accepted by Play.
    for (std::string_view name : kGestureNames)
        QVERIFY2(c->Play(QString::fromUtf8(name.data(), qsizetype(name.size()))), name.data());
    QVERIFY(!c->Play(QStringLiteral("Dance")));
    QVERIFY(!c->Play(QStringLiteral("greet"))); // names are exact
    // An empty name is refused as well.
    QVERIFY(!c->Play(QString()));
    c->stop();
}

void TestAgent::requestsRunInOrderWhileCallsReturnAtOnce()
{
    Agent agent;
    GenieCharacter* c = genieOnTheTestClock(agent);
    QVERIFY(c);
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
    // MoveTo has started without the clock moving, so Show ended at once; Play, Speak and Hide are
    // still waiting in the queue.
    QCOMPARE(started, QStringList({"Show", "MoveTo 500 500"}));
    // The requests finish one after another within 10 s of test clock.
    QVERIFY(runUntil(c, [c] { return !c->isBusy(); }, 10000));
    QCOMPARE(started, QStringList({"Show", "MoveTo 500 500", "Play Greet", "Speak " + phrase, "Hide"}));
    QCOMPARE(c->characterWindow()->pos(), QPoint(500, 500));
    QVERIFY(!c->characterWindow()->isVisible());
}

void TestAgent::silentSpeechKeepsTheVoiceTimingAndShowsTheShownText()
{
    // The check only holds where SpeechPlayer finds no audio output.
    if (SpeechPlayer::hasAudioOutput())
        QSKIP("a sound server is running here; this is about a machine without one");
    Agent agent;
    GenieCharacter* c = genieOnTheTestClock(agent);
    QVERIFY(c);
    c->Show();
    const QString spoken = QStringLiteral("bon jour, mon sieur, kom ma ta ley vou");
    const QString shown = QString::fromUtf8("Bonjour, monsieur, comment allez-vous ?");
    // The phrase as the narrator's voice says it (espeak's first phrase in a
    // process may come out some tens of milliseconds shorter than later ones).
    const SpeechText said = parseSpeechTags(tagged(110, spoken, shown));
    // The expected length comes from synthesizing the same spoken text with the voice chosen from
    // the current preferences.
    const qint64 voiceMs =
        EspeakSynth::synthesize(said.spoken, voiceFor(said, NarratorSettings::instance().preferences())).durationMs();

    // -1 means the event has not happened yet.
    qint64 startedAt = -1, finishedAt = -1, madeMs = -1;
    QStringList balloonStates;
    connect(c, &AgentCharacter::phraseSaid, this, [&](qint64 ms) { madeMs = ms; });
    connect(&c->player(), &SpeechPlayer::started, this, [&] { startedAt = m_clock.now(); });
    // Only the end of the Speak request is timed.
    connect(c, &GenieCharacter::requestFinished, this, [&](const QString& d) {
        if (d.startsWith(QLatin1String("Speak")))
            finishedAt = m_clock.now();
    });
    QVERIFY(c->Speak(tagged(110, spoken, shown)));
    // After each clock step the balloon's text is recorded, but only while the balloon is visible
    // and only when it differs from the last text recorded.
    QVERIFY(runUntil(c, [&] { return finishedAt >= 0; }, 15000, [&] {
        const QString text = c->balloonWindow()->shownText();
        if (c->balloonWindow()->isVisible() && (balloonStates.isEmpty() || balloonStates.last() != text))
            balloonStates << text;
    }));

    QVERIFY(startedAt >= 0);
    // The voice made is the phrase at its speed, and, to the frame, the
    // phrase lasts as long as its sound.
    QVERIFY2(qAbs(madeMs - voiceMs) <= voiceMs / 20,
             qPrintable(QStringLiteral("made %1 ms, the voice says it in %2 ms").arg(madeMs).arg(voiceMs)));
    // The time from the player's start to the end of the Speak request must equal the audio length
    // within 20 ms.
    QVERIFY2(qAbs(finishedAt - startedAt - madeMs) <= 20,
             qPrintable(QStringLiteral("spoke for %1 ms, audio lasts %2 ms").arg(finishedAt - startedAt).arg(madeMs)));
    // The balloon showed the French text, word by word, never the pronunciation.
    QVERIFY2(balloonStates.size() >= 3, qPrintable(balloonStates.join(QLatin1String(" | "))));
    // Each state must be a start of the shown text, so the spoken spelling never appears.
    for (const QString& state : balloonStates)
        QVERIFY2(shown.startsWith(state), qPrintable(state));
    QCOMPARE(balloonStates.last(), shown);
    c->stop();
}

void TestAgent::newPhraseWaitsForTheOneBeingSpoken()
{
    Agent agent;
    GenieCharacter* c = genieOnTheTestClock(agent);
    QVERIFY(c);
    QStringList events;
    connect(c, &GenieCharacter::requestStarted, this, [&](const QString& d) { events << "start " + d; });
    connect(c, &GenieCharacter::requestFinished, this, [&](const QString& d) { events << "end " + d; });
    c->Speak(QStringLiteral("\\spd=200\\Un deux trois."));
    runFor(c, 100); // the learner presses Next while the first phrase is heard
    QVERIFY(c->player().isPlaying());
    // "\spd=\" has an empty speed; the check below needs this phrase to be started and finished
    // like any other.
    c->Speak(QStringLiteral("\\spd=\\Quatre."));
    QVERIFY(runUntil(c, [c] { return !c->isBusy(); }, 10000));
    // The second phrase starts only after the first one has ended.
    QCOMPARE(events, QStringList({"start Speak \\spd=200\\Un deux trois.", "end Speak \\spd=200\\Un deux trois.",
                                  "start Speak \\spd=\\Quatre.", "end Speak \\spd=\\Quatre."}));
}

void TestAgent::stopDropsTheQueue()
{
    Agent agent;
    GenieCharacter* c = genieOnTheTestClock(agent);
    QVERIFY(c);
    QStringList started;
    connect(c, &GenieCharacter::requestStarted, this, [&](const QString& d) { started << d; });
    c->Show();
    // At speed 50 this phrase lasts longer than the 350 ms the test runs.
    c->Speak(QStringLiteral("\\spd=50\\Une phrase assez longue pour durer plusieurs secondes."));
    c->Play(QStringLiteral("Wave"));
    runFor(c, 50);
    c->stop();
    // stop() empties the queue at once, with no clock step needed.
    QVERIFY(!c->isBusy());
    // 300 ms more would have given Wave time to start if it were still queued.
    runFor(c, 300);
    QVERIFY(!started.contains(QStringLiteral("Play Wave")));
    QVERIFY(!c->balloonWindow()->isVisible());
    // The character still takes new requests afterwards.
    QVERIFY(c->Play(QStringLiteral("Pleased")));
    QVERIFY(runUntil(c, [c] { return !c->isBusy(); }, 5000));
    QCOMPARE(started.last(), QStringLiteral("Play Pleased"));
}

void TestAgent::idleCharacterRunsNoTimer()
{
    Agent agent;
    GenieCharacter* c = genieOnTheTestClock(agent);
    QVERIFY(c);
    c->Show();
    c->Play(QStringLiteral("Surprised"));
    // Play starts the animation at once, before the clock moves.
    QVERIFY(c->isAnimating());
    QVERIFY(runUntil(c, [c] { return !c->isBusy(); }, 5000));
    // After the queue is empty, the animation stops within 1 s of test clock.
    QVERIFY(runUntil(c, [c] { return !c->isAnimating(); }, 1000));
    c->Hide();
}

void TestAgent::commandsFromTheMenuReachTheControl()
{
    Agent agent;
    QVERIFY(agent.CharactersLoad(QStringLiteral("Genie"), QStringLiteral("Genie.acs")));
    AgentCharacter* c = agent.Characters(QStringLiteral("Genie"));
    c->CommandsRemoveAll();
    QVERIFY(c->CommandsAdd(QStringLiteral("Agent Settings"), QStringLiteral("Agent Settings"), QStringLiteral("Agent Settings")));
    // A second command under a name already in use is refused.
    QVERIFY(!c->CommandsAdd(QStringLiteral("Agent Settings"), QStringLiteral("again"), QString()));
    QSignalSpy spy(&agent, &Agent::Command);
    // Emits the window's signal as choosing the menu item would.
    emit genie(agent)->characterWindow()->commandChosen(QStringLiteral("Agent Settings"));
    // The Agent emits Command exactly once, carrying the command's name.
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Agent Settings"));
}

void TestAgent::settingsChangeIsKeptAndAnnounced()
{
    Agent lesson, dictionary;
    // Both Agents share the one settings instance, so each announces a change.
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
    // Reloading reads the stored preferences back, and they must equal what was set.
    NarratorSettings::instance().reload(); // as the next run reads them
    QCOMPARE(NarratorSettings::instance().preferences(), p);
    // Restores default preferences, so later tests and runs do not start with the values set
    // above.
    NarratorSettings::instance().setPreferences(NarratorPreferences{});
}

void TestAgent::balloonWrapsLongTextInsteadOfClipping()
{
    const QFont font(QStringLiteral("Liberation Sans"), 14);
    // As the checks below show, the top byte gives the number of lines (6) and the next byte the
    // characters per line, which set the balloon's width.
    const quint32 lessonStyle = (6u << 24) | (48u << 16) | 0xD;
    const QString shortText = QStringLiteral("Bonjour");
    // Six sentences plus one long word with no break point, so wrapping cannot fit the text into
    // six lines.
    const QString longText = QString::fromUtf8("Excusez-moi, pourriez-vous m'indiquer le chemin de la gare ? ").repeated(6)
                             + QStringLiteral("Anticonstitutionnellementanticonstitutionnellementanticonstitutionnellement");
    const BalloonLayout small = layoutBalloon(shortText, font, lessonStyle);
    const BalloonLayout large = layoutBalloon(longText, font, lessonStyle);
    // The width comes from the style alone, not from the text, so both balloons are equally wide.
    QCOMPARE(small.size.width(), large.size.width()); // characters per line set the width
    // Even short text gets a text area six line spacings high.
    QCOMPARE(small.textRect.height(), 6 * QFontMetrics(font).lineSpacing()); // the style's six lines
    QVERIFY(large.lineCount > 6);
    // The text area grows to hold every wrapped line rather than clipping.
    QVERIFY(large.textRect.height() >= large.lineCount * QFontMetrics(font).lineSpacing());
    // A wider style gives a wider balloon; fewer lines a lower one.
    const BalloonLayout narrow = layoutBalloon(shortText, font, (2u << 24) | (32u << 16) | 0xD);
    // Two lines of 32 characters give a balloon that is both narrower and lower than six lines of
    // 48.
    QVERIFY(narrow.size.width() < small.size.width());
    QVERIFY(narrow.size.height() < small.size.height());
}

// The character and balloon are widgets, so this test needs a full application object.
QTEST_MAIN(TestAgent)
#include "tst_agent.moc"
