#include "tools/coursec/frenchvoice.h"

#include <QStringList>

#include <espeak-ng/speak_lib.h>
#include <mutex>

namespace coursec {
namespace {

std::mutex& voiceLock()
{
    static std::mutex lock;
    return lock;
}

// Caller holds the lock. espeak keeps its state in globals: set up once.
bool readyLocked(QString* reason)
{
    static int state = 0; // 0: not tried, 1: ready, -1: failed
    if (state == 0) {
        state = -1;
        if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) <= 0) {
            if (reason)
                *reason = QStringLiteral("espeak-ng data not found");
            return false;
        }
        if (espeak_SetVoiceByName("fr") != EE_OK) {
            if (reason)
                *reason = QStringLiteral("espeak-ng has no voice \"fr\"");
            return false;
        }
        state = 1;
    }
    if (state < 0 && reason && reason->isEmpty())
        *reason = QStringLiteral("espeak-ng could not be started");
    return state > 0;
}

} // namespace

bool FrenchVoice::available(QString* reason)
{
    std::lock_guard guard(voiceLock());
    return readyLocked(reason);
}

QString FrenchVoice::phonemes(const QString& text)
{
    std::lock_guard guard(voiceLock());
    if (!readyLocked(nullptr))
        return {};
    const QByteArray utf8 = text.toUtf8();
    const void* rest = utf8.constData();
    QStringList clauses;
    // espeak hands back one clause per call and moves `rest` on; null at the
    // end. Each call eats at least a character, so the bound is never reached
    // by a working library.
    for (qsizetype calls = 0; rest && calls <= utf8.size(); ++calls) {
        const char* clause = espeak_TextToPhonemes(&rest, espeakCHARS_UTF8, 0);
        if (clause && *clause)
            clauses << QString::fromUtf8(clause);
    }
    return clauses.join(QLatin1Char(' '));
}

} // namespace coursec
