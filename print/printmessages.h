#pragma once
// What the learner is told when a lesson cannot be printed, in the interface
// language (English for an unknown one). The report file cannot carry these:
// one of them says that it is missing.
#include <QString>

namespace print {

enum class PrintFailure {
    NoReportFile,    // the layout file is missing or not a report file
    NoDatabase,      // Print.mdb is missing, damaged or the password is wrong
    NothingSelected, // no lesson chosen yet, or the selection matched no record
    NoOutput,        // the PDF could not be written
};

QString printFailureText(PrintFailure failure, int language);
QString printFailureTitle(int language);

} // namespace print
