#pragma once
// Writing the checked lessons into the three sealed files the program reads:
//   France.mdb     one table per lesson, "Lektion1" … "Lektion38", in phrase order
//   Print.mdb      table Kursen: the printable text of every lesson, Lektion = "7"
//   LexikonFR.mdb  table Lang: for now one entry per distinct phrase of the course
#include "database/sealedimage.h"
#include "tools/coursec/lessonsource.h"

#include <QString>
#include <vector>

namespace coursec {

// All three files or none: each is written beside its final name and the
// three are put in place only when all are complete.
bool writeCourseDatabases(const std::vector<Lesson>& lessons, const QString& folder, const QString& password,
                          sealed::KdfCost cost, QString* error);

} // namespace coursec
