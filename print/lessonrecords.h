#pragma once
// Reading the records of Print.mdb that a selection formula picks.
#include <QString>

#include <vector>

class Database;

namespace print {

struct PrintedPhrase {
    QString french;
    QString translation;
};

// The phrases of the lesson that `formula` selects, in lesson order, with the
// translation from `translationField`. The formula is read, never run: the
// lesson goes to the query as a bound parameter, and a formula that is not the
// plain lesson comparison selects nothing. Empty with *error set when the
// table cannot be read.
std::vector<PrintedPhrase> selectPhrases(Database& db, const QString& formula, const QString& translationField,
                                         QString* error = nullptr);

} // namespace print
