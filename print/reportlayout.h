#pragma once
// A report file (report1.rpt … report6.rpt): the page layout of the printed
// lesson for one interface language. The format is described in
// print/reports/README.md.
#include <QString>

#include <optional>

namespace print {

struct ReportLayout {
    QString title;            // "%1" stands for the lesson number
    QString frenchHeader;     // heading of the French column
    QString translationHeader;
    QString translationField; // the Kursen column printed beside the French
    QString fontFamily;
    int titlePoints = 18;
    int bodyPoints = 11;
};

// The translation columns a report may name; the name goes into a query, so
// nothing else is accepted.
bool isTranslationField(const QString& name);

// nullopt and *error set when the file is missing, is not a report file or
// lacks a required entry.
std::optional<ReportLayout> readReportLayout(const QString& path, QString* error = nullptr);
std::optional<ReportLayout> parseReportLayout(const QByteArray& json, QString* error = nullptr);

} // namespace print
