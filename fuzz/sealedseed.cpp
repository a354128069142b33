// Writes a small real course file for the sealed-file fuzzer to start from:
// sealed by the program's own code, at the cheapest cost, with the password
// the fuzzer opens files with.
#include "database/sealedwriter.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    QString error;
    const QString sql = QStringLiteral(
        "CREATE TABLE Lang (France TEXT, English TEXT);"
        "INSERT INTO Lang VALUES ('bonjour', 'hello'), ('merci', 'thank you');");
    if (!writeSealedDatabaseFromSql(sql, QString::fromLocal8Bit(argv[1]), QStringLiteral(PM_FUZZ_SEED_PASSWORD),
                                    sealed::cheapestCost(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
