#pragma once
#include <QString>

// The folder the program's files lie in: the executable's own folder. Tests and
// tools set PARLOMUNDO_PROGRAM_DIR to point at the build's program folder.
QString programFolder();
// programFolder() + "/" + name
QString inProgramFolder(const QString& name);
