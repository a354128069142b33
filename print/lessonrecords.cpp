#include "print/lessonrecords.h"

#include "database/database.h"
#include "database/recordset.h"
#include "print/printjob.h"
#include "print/reportlayout.h"

namespace print {

std::vector<PrintedPhrase> selectPhrases(Database& db, const QString& formula, const QString& translationField,
                                         QString* error)
{
    std::vector<PrintedPhrase> phrases;
    const std::optional<QString> lesson = selectedLesson(formula);
    if (!lesson || !isTranslationField(translationField))
        return phrases;
    const QString select = QStringLiteral("SELECT FranceText, %1 FROM Kursen WHERE Lektion = ? ORDER BY Position")
                               .arg(translationField);
    std::unique_ptr<Recordset> rs = db.openRecordset(select, {*lesson}, error);
    if (!rs)
        return phrases;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        phrases.push_back({rs->field(QStringLiteral("FranceText")), rs->field(translationField)});
    return phrases;
}

} // namespace print
