/*
 * Turns text into French speech through espeak-ng and records, beside the samples, where each word
 * starts and when the mouth changes shape. All espeak calls share one process-wide mutex because
 * espeak keeps global state. synthesizeLocked points three globals at its result, stream and
 * first-audio callback only while espeak_Synth runs; espeak then calls collect on the same thread,
 * which fills them. SpeechStream is a separately locked buffer that a player can read while it
 * grows, and synthesize always ends by handing it the whole phrase through finish.
 */
#include "narrator/espeaksynth.h"

#include "narrator/speechrate.h"

#include <QStringList>
#include <espeak-ng/speak_lib.h>
#include <algorithm>
#include <cstring>
#include <mutex>

namespace narrator {
namespace {

std::mutex& espeakLock()
{
    static std::mutex m;
    return m;
}

// Caches the outcome of the one initialisation attempt, so after a failure (-1) initialiseLocked
// never calls espeak_Initialize again.
int g_sampleRate = 0; // 0: not tried yet, <0: failed

// The phrase being made; only touched under the lock, by the synthesising call.
SynthesizedSpeech* g_current = nullptr;
SpeechStream* g_stream = nullptr;
const std::function<void()>* g_firstAudio = nullptr;

// Registered as espeak's synthesis callback; returning 0 lets espeak go on with the next chunk.
int collect(short* wav, int count, espeak_EVENT* events)
{
    SynthesizedSpeech* out = g_current;
    if (!out || (g_stream && g_stream->isCancelled()))
        return 1; // stray callback or a dropped phrase: espeak stops here
    for (espeak_EVENT* e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        // audio_position is in milliseconds, so it is turned into a sample index: 500 ms at 22050
        // Hz gives sample 11025.
        const qint64 sample = qint64(e->audio_position) * out->sampleRate / 1000;
        // espeak's text_position counts from 1, so the 1 is taken off to give the 0-based index
        // that WordMark holds.
        if (e->type == espeakEVENT_WORD)
            out->words.push_back({sample, e->text_position - 1, e->length});
        else if (e->type == espeakEVENT_PHONEME)
            out->mouth.push_back({sample, mouthForPhoneme(e->id.string)});
        else if (e->type == espeakEVENT_END || e->type == espeakEVENT_MSG_TERMINATED)
            out->mouth.push_back({sample, Mouth::Closed});
    }
    if (wav && count > 0) {
        // Checked before the insert, so firstAudio runs once per phrase, on the first chunk that
        // carries samples.
        const bool first = out->samples.empty();
        out->samples.insert(out->samples.end(), wav, wav + count);
        if (g_stream) {
            g_stream->append(wav, count);
            // Checks that the std::function is not empty as well, because the default argument of
            // synthesize is an empty function.
            if (first && g_firstAudio && *g_firstAudio)
                (*g_firstAudio)();
        }
    }
    return 0;
}

// Caller holds the lock.
bool initialiseLocked()
{
    if (g_sampleRate == 0) {
        // Synchronous output makes espeak_Synth return only when the phrase is done, with every
        // callback on the calling thread; the phoneme-events flag is what makes collect receive
        // espeakEVENT_PHONEME.
        g_sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, nullptr,
                                         espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
        if (g_sampleRate <= 0)
            g_sampleRate = -1;
        else
            espeak_SetSynthCallback(collect);
    }
    return g_sampleRate > 0;
}

} // namespace

// Looks only at the first character: "a" gives Open, "o" gives Round, "m" gives Closed, and an
// unlisted one such as "t" gives Narrow.
Mouth mouthForPhoneme(const char* mnemonic)
{
    if (!mnemonic || !*mnemonic)
        return Mouth::Closed;
    switch (mnemonic[0]) {
    case 'a': case 'A': case '&':
        return Mouth::Open;
    case 'o': case 'O': case 'u': case 'y': case 'w': case 'W': case 'Y':
        return Mouth::Round;
    case 'e': case 'E': case 'i': case '@': case 'j':
        return Mouth::Narrow;
    case 'm': case 'b': case 'p': case '_': case ' ':
        return Mouth::Closed;
    default:
        return Mouth::Narrow;
    }
}

bool EspeakSynth::available(const QString& voice, QString* reason)
{
    std::lock_guard guard(espeakLock());
    if (!initialiseLocked()) {
        if (reason)
            *reason = QStringLiteral("espeak-ng data not found");
        return false;
    }
    // Selecting the voice to test it also leaves it as espeak's current voice.
    if (espeak_SetVoiceByName(voice.toUtf8().constData()) != EE_OK) {
        if (reason)
            *reason = QStringLiteral("voice %1 not found").arg(voice);
        return false;
    }
    return true;
}

void SpeechStream::append(const qint16* samples, qsizetype count)
{
    std::lock_guard guard(m_lock);
    m_samples.insert(m_samples.end(), samples, samples + count);
}

void SpeechStream::finish(SynthesizedSpeech whole)
{
    std::lock_guard guard(m_lock);
    // The finished phrase is the truth: a stream that missed chunks (or got
    // none, for an error) ends up with exactly the phrase's samples.
    m_samples = whole.samples;
    // Runs after the copy above because the move empties `whole`.
    m_whole = std::move(whole);
    m_finished = true;
}

qsizetype SpeechStream::read(qint16* into, qint64 from, qsizetype maxSamples) const
{
    std::lock_guard guard(m_lock);
    // A start that is negative or at or past the end gives 0, whether or not more samples are
    // still to come; isFinished tells the two cases apart.
    if (from < 0 || from >= qint64(m_samples.size()))
        return 0;
    // With 1000 samples, from 900 and maxSamples 256, n is 100.
    const qsizetype n = std::min<qsizetype>(maxSamples, qsizetype(m_samples.size()) - qsizetype(from));
    std::copy_n(m_samples.begin() + from, n, into);
    return n;
}

qint64 SpeechStream::available() const
{
    std::lock_guard guard(m_lock);
    return qint64(m_samples.size());
}

bool SpeechStream::isFinished() const
{
    std::lock_guard guard(m_lock);
    return m_finished;
}

SynthesizedSpeech SpeechStream::whole() const
{
    std::lock_guard guard(m_lock);
    return m_whole;
}

SynthesizedSpeech EspeakSynth::synthesize(const QString& text, const VoiceSettings& settings, SpeechStream* stream,
                                          const std::function<void()>& firstAudio)
{
    // The espeak lock is released by the time finish runs, and finish is reached on every path,
    // errors included, so any stream passed in always ends finished.
    SynthesizedSpeech out = synthesizeLocked(text, settings, stream, firstAudio);
    if (stream)
        stream->finish(out);
    return out;
}

SynthesizedSpeech EspeakSynth::synthesizeLocked(const QString& text, const VoiceSettings& settings,
                                                SpeechStream* stream, const std::function<void()>& firstAudio)
{
    SynthesizedSpeech out;
    std::lock_guard guard(espeakLock());
    if (!initialiseLocked()) {
        out.error = QStringLiteral("espeak-ng data not found");
        return out;
    }
    out.sampleRate = g_sampleRate;
    // An unknown voice falls back to plain French before giving up.
    if (espeak_SetVoiceByName(settings.voice.toUtf8().constData()) != EE_OK
        && espeak_SetVoiceByName(kFrenchVoice.toLatin1().constData()) != EE_OK) {
        out.error = QStringLiteral("no French voice");
        return out;
    }
    const EspeakRate rate = espeakRateFor(settings.wordsPerMinute);
    // These parameters are global in espeak, so each call sets all three again rather than relying
    // on an earlier call.
    espeak_SetParameter(espeakRATE, rate.rate, 0);
    espeak_SetParameter(espeakWORDGAP, rate.wordGap, 0);
    espeak_SetParameter(espeakPITCH, settings.pitch, 0);
    const QByteArray utf8 = text.toUtf8();
    // Blank text gives no samples and no error.
    if (utf8.trimmed().isEmpty())
        return out;
    // The globals point at locals only for the duration of espeak_Synth; clearing them afterwards
    // makes a later stray callback stop at once.
    g_current = &out;
    g_stream = stream;
    g_firstAudio = &firstAudio;
    // The size counts the terminating NUL, and position 0 with POS_CHARACTER starts at the first
    // character.
    const espeak_ERROR err = espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                          espeakCHARS_UTF8, nullptr, nullptr);
    g_current = nullptr;
    g_stream = nullptr;
    g_firstAudio = nullptr;
    // The error is added to whatever samples and marks collect had already gathered.
    if (err != EE_OK)
        out.error = QStringLiteral("espeak-ng could not speak (error %1)").arg(int(err));
    return out;
}

// The first entry is always kFrenchVoice.
QList<QPair<QString, QString>> EspeakSynth::frenchVoices()
{
    // espeak's variants are voice+variant; these few are the distinct and
    // pleasant ones with the French language rules. Named in French, the
    // language they speak.
    return {{kFrenchVoice, QStringLiteral("Français")},
            {QStringLiteral("fr+m3"), QStringLiteral("Français, voix grave")},
            {QStringLiteral("fr+f2"), QStringLiteral("Française")},
            {QStringLiteral("fr+f4"), QStringLiteral("Française, voix claire")},
            {QStringLiteral("fr-be"), QStringLiteral("Français de Belgique")},
            {QStringLiteral("fr-ch"), QStringLiteral("Français de Suisse")}};
}

} // namespace narrator
