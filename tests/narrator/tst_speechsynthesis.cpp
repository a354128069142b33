/*
 * Runs the espeak-based synthesizer for real on French text and checks what is built from it.
 * EspeakSynth::synthesize returns samples, a sample rate, word marks and an error string.
 * SpeechTimeline takes that result with the spoken and shown text and derives the balloon's words,
 * the time each word is revealed, the shown text at any moment, and the mouth shape. initTestCase
 * requires the fr voice first and reports espeak's reason if it is absent. A failure there stops
 * the whole test case.
 */
#include "narrator/espeaksynth.h"
#include "narrator/speechrate.h"
#include "narrator/speechtimeline.h"

#include <QTest>

using namespace narrator;

namespace {
// The phrase has commas, a hyphenated word, a spaced "?" and two sentences, which the balloon
// tests rely on.
const QString kPhrase = QString::fromUtf8("Bonjour, comment allez-vous ? Je voudrais une chambre pour deux nuits.");
}

class TestSpeechSynthesis : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void slowerSpeedsLastLonger();
    void pitchDoesNotChangeLength();
    void balloonFollowsTheVoiceWordByWord();
    void balloonSharesOutADifferentShownText();
    void balloonWordsKeepPunctuationWithTheirWord();
    void mouthMovesOnlyWhileSpeaking();
    void emptyTextMakesNoSound();
    void streamGrowsBeforeThePhraseIsDone();
};

void TestSpeechSynthesis::initTestCase()
{
    QString reason;
    QVERIFY2(EspeakSynth::available(QStringLiteral("fr"), &reason), qPrintable(reason));
}

void TestSpeechSynthesis::slowerSpeedsLastLonger()
{
    // Every speed the lessons use must be heard, the slow ones below espeak's
    // own floor of 80 included.
    qint64 previous = std::numeric_limits<qint64>::max();
    // Each speed must last under 97% of the previous one; previous starts at the maximum, so 50
    // wpm passes that check trivially.
    for (int wpm : {50, 70, 90, 110, 140, 180, 200}) {
        VoiceSettings v;
        v.wordsPerMinute = wpm;
        const auto speech = EspeakSynth::synthesize(kPhrase, v);
        QVERIFY2(speech.error.isEmpty(), qPrintable(speech.error));
        QVERIFY2(speech.durationMs() < previous * 0.97,
                 qPrintable(QStringLiteral("%1 wpm lasts %2 ms, not shorter than %3 ms")
                                .arg(wpm).arg(speech.durationMs()).arg(previous)));
        previous = speech.durationMs();
    }
    // 50 wpm is about four times as long as 200, not merely 80 wpm's length.
    VoiceSettings slow, fast;
    slow.wordsPerMinute = 50;
    fast.wordsPerMinute = 200;
    // A length proportional to 1/wpm would give 200/50 = 4; the 3.0 to 5.5 window allows for
    // pauses that do not scale exactly.
    const double ratio = double(EspeakSynth::synthesize(kPhrase, slow).durationMs())
                         / double(EspeakSynth::synthesize(kPhrase, fast).durationMs());
    QVERIFY2(ratio > 3.0 && ratio < 5.5, qPrintable(QString::number(ratio)));
}

void TestSpeechSynthesis::pitchDoesNotChangeLength()
{
    VoiceSettings low, high;
    // espeakPitchFor(50, 74) must come out below 50. Compared with pitch 90, the lengths may
    // differ by less than a twentieth of the low-pitch length.
    low.pitch = espeakPitchFor(50, 74);
    high.pitch = 90;
    QVERIFY(low.pitch < 50);
    const auto a = EspeakSynth::synthesize(kPhrase, low);
    const auto b = EspeakSynth::synthesize(kPhrase, high);
    QVERIFY(qAbs(a.durationMs() - b.durationMs()) < a.durationMs() / 20);
}

void TestSpeechSynthesis::balloonFollowsTheVoiceWordByWord()
{
    const auto speech = EspeakSynth::synthesize(kPhrase, {});
    // The synthesized speech comes first, then the spoken text, then the shown text; here both
    // texts are the same phrase.
    const SpeechTimeline timeline(speech, kPhrase, kPhrase);
    const QStringList words = timeline.shownWords();
    QCOMPARE(words.first(), QStringLiteral("Bonjour,"));
    // Words split on spaces, but a "?" standing alone after a space joins the word before it, so
    // index 2 is "allez-vous ?".
    QCOMPARE(words.at(2), QStringLiteral("allez-vous ?")); // one word despite the hyphen
    // The first word is already shown at time 0, before any sound.
    QCOMPARE(timeline.shownWordCountAt(0), 1);
    // Each word comes up when the voice reaches it: in order, spread over the phrase.
    const auto& reveal = timeline.revealMs();
    QVERIFY(std::is_sorted(reveal.begin(), reveal.end()));
    // The second word is revealed after 200 ms, later than the first.
    QVERIFY(reveal.at(1) > 200);
    QVERIFY(reveal.back() < timeline.durationMs());
    QVERIFY(reveal.back() > timeline.durationMs() / 2);
    // The word "chambre" appears exactly when espeak says it starts.
    const int chambre = int(kPhrase.indexOf(QStringLiteral("chambre")));
    const auto mark = std::find_if(speech.words.begin(), speech.words.end(),
                                   [&](const WordMark& w) { return w.textPosition == chambre; });
    QVERIFY(mark != speech.words.end());
    // A word mark's sample index becomes milliseconds as sample * 1000 / sampleRate; for example,
    // sample 22050 at 22050 Hz gives 1000 ms.
    const qint64 ms = mark->sample * 1000 / speech.sampleRate;
    QCOMPARE(timeline.shownTextAt(ms).split(QLatin1Char(' ')).last(), QStringLiteral("chambre"));
    // One millisecond before its mark, "chambre" is not shown yet, so the reveal lands exactly on
    // espeak's word start.
    QVERIFY(!timeline.shownTextAt(ms - 1).contains(QStringLiteral("chambre")));
    // At the end, the shown words join back into the whole phrase.
    QCOMPARE(timeline.shownTextAt(timeline.durationMs()), kPhrase);
}

void TestSpeechSynthesis::balloonSharesOutADifferentShownText()
{
    // The voice says a pronunciation spelling, the balloon shows the French.
    const QString spoken = QStringLiteral("bon jour mon sieur");
    const QString shown = QStringLiteral("Bonjour monsieur");
    // Four spoken words are shared out over two shown words, and the second shown word still comes
    // after time 0.
    const SpeechTimeline timeline(EspeakSynth::synthesize(spoken, {}), spoken, shown);
    QCOMPARE(timeline.shownWords(), QStringList({"Bonjour", "monsieur"}));
    QCOMPARE(timeline.shownWordCountAt(0), 1);
    QVERIFY(timeline.revealMs().at(1) > 0);
    QCOMPARE(timeline.shownTextAt(timeline.durationMs()), shown);
}

void TestSpeechSynthesis::balloonWordsKeepPunctuationWithTheirWord()
{
    // Leading and doubled spaces are dropped and free-standing punctuation joins the word before
    // it; a leading "?" has no such word and stands alone.
    QCOMPARE(balloonWords(QStringLiteral("  Ah ! Oui ... c'est  ça ?")),
             QStringList({"Ah !", "Oui ...", "c'est", QString::fromUtf8("ça ?")}));
    QCOMPARE(balloonWords(QStringLiteral("? début")), QStringList({"?", QString::fromUtf8("début")}));
}

void TestSpeechSynthesis::mouthMovesOnlyWhileSpeaking()
{
    const auto speech = EspeakSynth::synthesize(kPhrase, {});
    const SpeechTimeline timeline(speech, kPhrase, kPhrase);
    QSet<int> shapes;
    // The test samples the mouth every 20 ms over the phrase and expects at least three distinct
    // shapes; after the end the mouth must be Closed.
    for (qint64 t = 0; t < timeline.durationMs(); t += 20)
        shapes.insert(int(timeline.mouthAt(t)));
    QVERIFY2(shapes.size() >= 3, "the mouth should take several shapes during a phrase");
    QCOMPARE(timeline.mouthAt(timeline.durationMs() + 10), Mouth::Closed);
}

void TestSpeechSynthesis::emptyTextMakesNoSound()
{
    // Whitespace-only text is not an error: it yields zero length, and a timeline over empty texts
    // shows an empty string.
    const auto speech = EspeakSynth::synthesize(QStringLiteral("   "), {});
    QVERIFY(speech.error.isEmpty());
    QCOMPARE(speech.durationMs(), 0);
    const SpeechTimeline timeline(speech, QString(), QString());
    QCOMPARE(timeline.shownTextAt(0), QString());
}

void TestSpeechSynthesis::streamGrowsBeforeThePhraseIsDone()
{
    // A long phrase can be played from its first samples on.
    SpeechStream stream;
    qint64 availableAtFirstAudio = -1;
    int firstAudioCalls = 0;
    VoiceSettings slow;
    slow.wordsPerMinute = 50;
    // The callback fires once, when the first audio reaches the stream. The doubled phrase at 50
    // wpm is long enough that at that moment less than a tenth of the samples exist and the stream
    // is not finished.
    const auto whole = EspeakSynth::synthesize(kPhrase + QLatin1Char(' ') + kPhrase, slow, &stream, [&] {
        ++firstAudioCalls;
        availableAtFirstAudio = stream.available();
        QVERIFY(!stream.isFinished());
    });
    QCOMPARE(firstAudioCalls, 1);
    QVERIFY(availableAtFirstAudio > 0);
    QVERIFY(availableAtFirstAudio < qint64(whole.samples.size()) / 10);
    QVERIFY(stream.isFinished());
    QCOMPARE(stream.available(), qint64(whole.samples.size()));
    std::vector<qint16> copy(whole.samples.size());
    // After synthesis the stream holds every sample; reading from offset 0 returns all of them,
    // identical to the returned buffer.
    QCOMPARE(stream.read(copy.data(), 0, qsizetype(copy.size())), qsizetype(copy.size()));
    QVERIFY(copy == whole.samples);
    // Reading from an offset equal to the sample count returns 0: there is nothing past the end.
    QCOMPARE(stream.read(copy.data(), qint64(copy.size()), 10), 0);
}

QTEST_GUILESS_MAIN(TestSpeechSynthesis)
#include "tst_speechsynthesis.moc"
