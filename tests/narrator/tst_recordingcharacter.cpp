// The stand-in narrator that window tests use in place of the real one.
#include "support/recordingcharacter.h"

#include <QSignalSpy>
#include <QTest>

// Each test installs RecordingCharacter before making an Agent, so the Agent's loads yield
// RecordingCharacter objects that qobject_cast accepts.
class TestRecordingCharacter : public QObject {
    Q_OBJECT
private slots:
    // Qt runs cleanup after every test function, pass or fail, so options such as failLoad never
    // leak into the next test.
    void cleanup() { RecordingCharacter::uninstall(); }
    void recordsEveryCallInOrder();
    void canFailLoad();
    void reportsUnknownGestures();
    void menuChoiceAndPropertySheetAreVisible();
};

void TestRecordingCharacter::recordsEveryCallInOrder()
{
    // agentCalls() holds Agent-level calls such as the load; each character's own calls go to its
    // calls list instead.
    RecordingCharacter::install();
    Agent agent;
    QVERIFY(agent.CharactersLoad(QStringLiteral("Genie"), QStringLiteral("Genie.acs")));
    QCOMPARE(RecordingCharacter::agentCalls(), QStringList{"Load Genie Genie.acs"});
    auto* genie = qobject_cast<RecordingCharacter*>(agent.Characters(QStringLiteral("Genie")));
    QVERIFY(genie);
    // instances() lists every character created so far, with the newest last.
    QCOMPARE(RecordingCharacter::instances().last(), genie);
    genie->setTTSModeID(QStringLiteral("{0879A4E0-A92C-11d1-B17B-0020AFED142E}"));
    genie->setLanguageID(1036);
    QCOMPARE(genie->balloonStyle(), narrator::kDefaultBalloonStyle); // as the real one starts
    // The recorded value is the whole style after the OR, not the added bit. Adding 1048576 next
    // turns 102760463 into 103809039, exactly 1048576 more, so that bit was not yet set.
    genie->setBalloonStyle(genie->balloonStyle() | 67108864);
    genie->setBalloonStyle(genie->balloonStyle() | 1048576);
    genie->setBalloonFontSize(14);
    genie->setBalloonFontCharSet(0);
    genie->setBalloonFontName(QStringLiteral("Arial"));
    genie->MoveTo(500, 500);
    genie->Show();
    genie->CommandsRemoveAll();
    genie->CommandsAdd(QStringLiteral("Agent Settings"), QStringLiteral("Agent Settings"), QStringLiteral("Agent Settings"));
    genie->Play(QStringLiteral("Greet"));
    genie->Speak(QStringLiteral("\\spd=70\\\\pit=74\\\\map=\"a\"=\"b\"\\"));
    genie->Listen(false);
    genie->stop();
    // Setters are recorded under dotted names such as "Balloon.Style", Commands.Add joins its
    // three arguments with '|', Listen(false) is written as 0, and the load appears only in
    // agentCalls.
    QCOMPARE(genie->calls, QStringList({"TTSModeID {0879A4E0-A92C-11d1-B17B-0020AFED142E}", "LanguageID 1036",
                                        "Balloon.Style 102760463", "Balloon.Style 103809039", "Balloon.FontSize 14",
                                        "Balloon.FontCharSet 0", "Balloon.FontName Arial", "MoveTo 500 500", "Show",
                                        "Commands.RemoveAll", "Commands.Add Agent Settings|Agent Settings|Agent Settings",
                                        "Play Greet", "Speak \\spd=70\\\\pit=74\\\\map=\"a\"=\"b\"\\", "Listen 0", "Stop"}));
}

void TestRecordingCharacter::canFailLoad()
{
    // With failLoad, CharactersLoad returns false, no character is registered under the name, and
    // the agent call is marked "(failed)".
    RecordingCharacter::install({.failLoad = true});
    Agent agent;
    QVERIFY(!agent.CharactersLoad(QStringLiteral("Genie"), QStringLiteral("Genie.acs")));
    QVERIFY(!agent.Characters(QStringLiteral("Genie")));
    QCOMPARE(RecordingCharacter::agentCalls(), QStringList{"Load Genie Genie.acs (failed)"});
}

void TestRecordingCharacter::reportsUnknownGestures()
{
    RecordingCharacter::install();
    Agent agent;
    agent.CharactersLoad(QStringLiteral("Genie"), QStringLiteral("Genie.acs"));
    auto* genie = qobject_cast<RecordingCharacter*>(agent.Characters(QStringLiteral("Genie")));
    // An unknown gesture returns false but is still recorded with "(unknown)"; a known name such
    // as DoMagic1 returns true.
    QVERIFY(!genie->Play(QStringLiteral("Moonwalk")));
    QVERIFY(genie->Play(QStringLiteral("DoMagic1")));
    QCOMPARE(genie->calls, QStringList({"Play Moonwalk (unknown)", "Play DoMagic1"}));
}

void TestRecordingCharacter::menuChoiceAndPropertySheetAreVisible()
{
    RecordingCharacter::install();
    Agent agent;
    agent.CharactersLoad(QStringLiteral("Genie"), QStringLiteral("Genie.acs"));
    auto* genie = qobject_cast<RecordingCharacter*>(agent.Characters(QStringLiteral("Genie")));
    // chooseCommand acts as a menu choice: the Agent emits Command once, with the command name as
    // its first argument.
    QSignalSpy spy(&agent, &Agent::Command);
    genie->chooseCommand(QStringLiteral("Agent Settings"));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Agent Settings"));
    // Property-sheet visibility is an Agent-level call, so it lands in agentCalls with 1 for true.
    agent.setPropertySheetVisible(true);
    QCOMPARE(RecordingCharacter::agentCalls().last(), QStringLiteral("PropertySheet.Visible 1"));
}

QTEST_MAIN(TestRecordingCharacter)
#include "tst_recordingcharacter.moc"
