#pragma once
// Our report component: given a database file, its connect string, a report
// layout file and a record selection, it lays the selected lesson out and shows
// it in a print preview, from which the learner prints. Same inputs and call
// order as the report control the print command was written for.
#include "print/printmessages.h"

#include <QString>

#include <functional>

class ReportPrinter {
public:
    QString DataFiles;        // the database file the report reads
    QString Connect;          // its connect string, with the password
    QString ReportFileName;   // the layout file, full path
    QString SelectionFormula; // {Kursen.Lektion} ='12'
    int MessageLanguage = 0;  // interface language for failure messages

    // Produces the report. On failure the learner is told why (through the
    // failure sink) and false is returned; nothing is printed then.
    bool PrintReport();

    // Seams: write a PDF file instead of showing the preview, and receive the
    // failures instead of a message box.
    void setPdfOutput(const QString& path) { m_pdfOutput = path; }
    using FailureSink = std::function<void(print::PrintFailure failure, const QString& title, const QString& text)>;
    void setFailureSink(FailureSink sink) { m_failureSink = std::move(sink); }

    // For a developer's eyes: why the last PrintReport failed, never with the password.
    QString lastError() const { return m_lastError; }

private:
    bool fail(print::PrintFailure failure, const QString& why);

    QString m_pdfOutput;
    FailureSink m_failureSink;
    QString m_lastError;
};
