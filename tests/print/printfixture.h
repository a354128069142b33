#pragma once
// A small sealed Print.mdb: lesson 12 (stored out of phrase order, so the
// printed order has to come from Position), lesson 1, and a lesson whose
// number holds a quote.
#include "database/sealedwriter.h"

#include <QString>

inline const QString kPrintPassword = QStringLiteral("test-print");

inline bool writePrintFixture(const QString& path, QString* error)
{
    return writeSealedDatabaseFromSql(
        QStringLiteral(
            "CREATE TABLE Kursen (Lektion TEXT NOT NULL, Position INTEGER NOT NULL, FranceText TEXT NOT NULL,"
            " EnglishText TEXT NOT NULL, SvenskaText TEXT NOT NULL, FinnishText TEXT NOT NULL,"
            " DeutchText TEXT NOT NULL, SpanishText TEXT NOT NULL, RussianText TEXT NOT NULL);"
            "INSERT INTO Kursen VALUES ('12', 2, 'l''avion', 'the plane', 'flygplanet', 'lentokone',"
            " 'das Flugzeug', 'el avión', 'самолет');"
            "INSERT INTO Kursen VALUES ('12', 1, 'En avion', 'By air', 'Med flyg', 'Lentokoneella',"
            " 'Mit dem Flugzeug', 'En avión', 'На самолете');"
            "INSERT INTO Kursen VALUES ('12', 3, 'la porte d''embarquement', 'the boarding gate', 'gaten',"
            " 'lähtöportti', 'das Flugsteig', 'la puerta de embarque', 'выход на посадку');"
            "INSERT INTO Kursen VALUES ('1', 1, 'A comme ami', 'A as in friend', 'A som i vän', 'A',"
            " 'A wie Freund', 'A de amigo', 'А');"
            "INSERT INTO Kursen VALUES ('7''', 1, 'piège', 'trap', 'fälla', 'ansa', 'Falle', 'trampa',"
            " 'ловушка');"),
        path, kPrintPassword, sealed::cheapestCost(), error);
}
