#pragma once
// Writing a sealed file from a database built in memory (content compiler,
// test fixtures). The file appears complete or not at all.
#include "database/sealedimage.h"

#include <QString>

struct sqlite3;

bool writeSealedDatabase(sqlite3* db, const QString& path, const QString& password, sealed::KdfCost cost,
                         QString* error);

// Builds a database from SQL text and writes it sealed; for fixtures.
bool writeSealedDatabaseFromSql(const QString& sql, const QString& path, const QString& password,
                                sealed::KdfCost cost, QString* error);
