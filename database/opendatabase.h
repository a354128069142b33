#pragma once
// Opening the sealed course files.
#include <QString>

#include <memory>

class Database;

// `connect` is ";DATABASE=<path>;PWD=<password>"; `name`, when not empty, is
// the file and wins over DATABASE. With an empty connect string (or one
// without PWD) `name` is a plain path, which opens only a file that this run
// has already opened with its password. The file is always opened read-only.
// nullptr on any failure: missing, truncated or tampered file, wrong
// password, no earlier open for a plain path.
std::shared_ptr<Database> OpenDatabase(const QString& name, const QString& connect);

// Pays the deliberately slow key derivation for the file of a connect string
// ahead of time, without opening it; safe to call from a worker thread at
// start-up so that the first lesson opens at once. False when the file is
// missing or not a sealed file (the later open then reports why).
bool PrepareDatabaseKey(const QString& connect);

// Why the last OpenDatabase in this thread failed, for a window that wants to
// say so; never contains the password.
QString lastOpenDatabaseError();

// The password of the course files, from the defaults file beside the program
// (Parlomundo.defaults, [Database] Password). Empty if the file is missing.
QString DatabasePassword();

// The connect string of a file in the program folder, with the password.
QString courseConnectString(const QString& fileName);
