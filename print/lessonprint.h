#pragma once
// The main window's print command.
#include "print/reportprinter.h"

// The one report component of the main window; every print sets its inputs again.
ReportPrinter& CrystalReport1();

// Prints the lesson that CurrentLessonText names with the layout of the
// interface language. An empty or unknown language does nothing at all.
void printLesson(ReportPrinter& report);
