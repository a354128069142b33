#include "print/printmessages.h"

#include "catalogue/catalogue.h"

namespace print {
namespace {

// English for a code that names none of the six.
const catalogue::PrintTexts& textsFor(int language)
{
    return catalogue::textsOrEnglish(language).print;
}

} // namespace

QString printFailureText(PrintFailure failure, int language)
{
    const catalogue::PrintTexts& t = textsFor(language);
    switch (failure) {
    case PrintFailure::NoReportFile: return QString::fromUtf8(t.noReport);
    case PrintFailure::NoDatabase: return QString::fromUtf8(t.noDatabase);
    case PrintFailure::NothingSelected: return QString::fromUtf8(t.nothing);
    case PrintFailure::NoOutput: return QString::fromUtf8(t.noOutput);
    }
    return {};
}

QString printFailureTitle(int language)
{
    return QString::fromUtf8(textsFor(language).title);
}

} // namespace print
