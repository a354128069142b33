#pragma once
// Small sealed databases for the tests, written at run time with the cheapest
// key-derivation cost so that each costs milliseconds.
#include "database/sealedwriter.h"

#include <QString>

inline QString writeFixture(const QString& path, const QString& password, const QString& sql)
{
    QString error;
    if (!writeSealedDatabaseFromSql(sql, path, password, sealed::cheapestCost(), &error))
        return error.isEmpty() ? QStringLiteral("failed") : error;
    return {};
}

// A lesson in the shape the content compiler writes: three phrases whose
// order is not alphabetical, so a test sees that records keep file order.
inline QString lessonSql(const QString& table = QStringLiteral("Lektion7"))
{
    return QStringLiteral(
               "CREATE TABLE %1 (Position INTEGER PRIMARY KEY, FranceText TEXT, RussianVoc TEXT, Animat TEXT,"
               " Picture1 TEXT, EnglishText TEXT, SvenskaText TEXT);"
               "INSERT INTO %1 VALUES (1, 'Zèbre', 'zèbre', 'Greet', 'zebra.png', 'Zebra', 'Zebra');"
               "INSERT INTO %1 VALUES (2, 'Abricot', 'abricot', 'Explain', 'apricot.png', 'Apricot', 'Aprikos');"
               "INSERT INTO %1 VALUES (3, 'Mangue', 'mangue', 'Wave', 'mango.png', 'Mango', NULL);")
        .arg(table);
}
