#pragma once
// The program's resource string table: one table per Windows language
// identifier, chosen by the system's language. The menus of the main window
// carry string numbers as their design captions.
#include <QLocale>
#include <QString>
#include <optional>

namespace StringTable {

// The identifier whose table serves a language identifier: 2055 and 3079 read
// the German table, 2058, 11274 and 1027 the Spanish one. Identifiers without
// a table of their own get the English table 1033.
int tableFor(int lcid);

// The Windows language identifier of a locale: sv → 1053, fi → 1035,
// de → 1031 (de_CH 2055, de_AT 3079), es → 3082 (es_MX 2058, es_AR 11274),
// ca → 1027, ru → 1049, anything else 1033.
int lcidForLocale(const QLocale& locale);

// The identifier of the system language, as QLocale::system() sees it.
int systemLcid();

// String `id` of the table that serves `lcid`; nothing when the table lacks it.
std::optional<QString> LoadResString(int lcid, int id);

} // namespace StringTable
