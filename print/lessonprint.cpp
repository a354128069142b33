#include "print/lessonprint.h"

#include "app/module1.h"
#include "app/programfolder.h"
#include "database/opendatabase.h"
#include "print/printjob.h"

ReportPrinter& CrystalReport1()
{
    static ReportPrinter component;
    return component;
}

void printLesson(ReportPrinter& report)
{
    const QString reportFile = print::reportFileFor(Module1::InterfaceLanguage);
    if (reportFile.isEmpty())
        return;
    report.DataFiles = inProgramFolder(QStringLiteral("Print.mdb"));
    report.Connect = courseConnectString(QStringLiteral("Print.mdb"));
    report.ReportFileName = inProgramFolder(reportFile);
    report.SelectionFormula = print::selectionFormula(Module1::CurrentLessonText.text());
    report.MessageLanguage = Module1::InterfaceLanguage.toInt();
    report.PrintReport();
}
