// Narrator text straight from the lesson data, which nobody checks before the
// narrator reads it: the parser must take anything and keep its promises.
#include "fuzzcheck.h"
#include "narrator/speechtags.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

bool isSimplified(const QString& s)
{
    return s == s.simplified();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString tagged = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const narrator::SpeechText t = narrator::parseSpeechTags(tagged);

    PM_FUZZ_CHECK(isSimplified(t.spoken));
    PM_FUZZ_CHECK(isSimplified(t.shown));
    // Every character said or shown comes from the input, at most once each.
    PM_FUZZ_CHECK(t.spoken.size() <= tagged.size());
    PM_FUZZ_CHECK(t.shown.size() <= tagged.size());
    // A typo must never make the voice race or crawl.
    PM_FUZZ_CHECK(!t.speedWpm || (*t.speedWpm >= 1 && *t.speedWpm <= 1000));
    PM_FUZZ_CHECK(!t.pitchHz || (*t.pitchHz >= 1 && *t.pitchHz <= 1000));
    // A well-formed map says its first text and shows its second, whatever
    // they hold besides quotes and backslashes.
    QString said = tagged.left(tagged.size() / 2);
    QString written = tagged.mid(tagged.size() / 2);
    for (QString* part : {&said, &written}) {
        part->remove(QLatin1Char('"'));
        part->remove(QLatin1Char('\\'));
    }
    const narrator::SpeechText mapped = narrator::parseSpeechTags(
        QStringLiteral("\\map=\"") + said + QStringLiteral("\"=\"") + written + QStringLiteral("\"\\"));
    PM_FUZZ_CHECK(mapped.spoken == said.simplified());
    PM_FUZZ_CHECK(mapped.shown == written.simplified());

    // Text without a backslash has no tags: it is said and shown as it is.
    if (!tagged.contains(QLatin1Char('\\'))) {
        PM_FUZZ_CHECK(t.spoken == tagged.simplified());
        PM_FUZZ_CHECK(t.shown == t.spoken);
        PM_FUZZ_CHECK(!t.speedWpm && !t.pitchHz);
    }
    return 0;
}
