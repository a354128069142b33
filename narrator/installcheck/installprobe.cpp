#include "installprobe.h"

#include "narrator/espeaksynth.h"
#include "narrator/genierenderer.h"
#include "narrator/speechplayer.h"

#include <algorithm>

namespace narrator {

InstallFacts probeInstallation(const QString& characterFile)
{
    InstallFacts facts;
    QString error;
    if (!GenieRenderer::load(characterFile, &error))
        facts.characterProblem = error;

    // Loading the voice is not enough: a damaged data folder loads and then
    // says nothing. The voice must make audible samples.
    QString reason;
    if (!EspeakSynth::available(kFrenchVoice, &reason)) {
        facts.voiceProblem = reason;
    } else {
        const SynthesizedSpeech speech = EspeakSynth::synthesize(QStringLiteral("Bonjour"), VoiceSettings{});
        const bool audible = std::any_of(speech.samples.begin(), speech.samples.end(),
                                         [](qint16 s) { return s > 500 || s < -500; });
        if (!speech.error.isEmpty())
            facts.voiceProblem = speech.error;
        else if (!audible)
            facts.voiceProblem = QStringLiteral("the French voice made no sound");
    }
    facts.audioOutput = SpeechPlayer::hasAudioOutput();
    return facts;
}

} // namespace narrator
