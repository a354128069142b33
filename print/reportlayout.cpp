#include "print/reportlayout.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace print {
namespace {

const char* const kFormat = "parlomundo-report 1";

// Out-of-range sizes would give an unreadable or an empty page.
int pointSize(const QJsonValue& v, int fallback)
{
    const int size = v.toInt(fallback);
    return (size >= 6 && size <= 72) ? size : fallback;
}

} // namespace

bool isTranslationField(const QString& name)
{
    static const QStringList fields = {"EnglishText", "SvenskaText", "FinnishText",
                                       "DeutchText",  "SpanishText", "RussianText"};
    return fields.contains(name);
}

std::optional<ReportLayout> parseReportLayout(const QByteArray& json, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (!doc.isObject())
        return fail(QStringLiteral("not a report file: %1").arg(parseError.errorString()));
    const QJsonObject o = doc.object();
    if (o.value(QStringLiteral("format")).toString() != QLatin1String(kFormat))
        return fail(QStringLiteral("not a report file of format \"%1\"").arg(QLatin1String(kFormat)));

    ReportLayout r;
    r.title = o.value(QStringLiteral("title")).toString();
    const QJsonObject columns = o.value(QStringLiteral("columns")).toObject();
    r.frenchHeader = columns.value(QStringLiteral("french")).toString();
    r.translationHeader = columns.value(QStringLiteral("translation")).toString();
    r.translationField = o.value(QStringLiteral("translationField")).toString();
    if (r.title.isEmpty() || r.frenchHeader.isEmpty() || r.translationHeader.isEmpty())
        return fail(QStringLiteral("title and both column headings are required"));
    if (!isTranslationField(r.translationField))
        return fail(QStringLiteral("unknown translation field \"%1\"").arg(r.translationField));

    const QJsonObject font = o.value(QStringLiteral("font")).toObject();
    r.fontFamily = font.value(QStringLiteral("family")).toString();
    r.titlePoints = pointSize(font.value(QStringLiteral("titlePoints")), r.titlePoints);
    r.bodyPoints = pointSize(font.value(QStringLiteral("bodyPoints")), r.bodyPoints);
    return r;
}

std::optional<ReportLayout> readReportLayout(const QString& path, QString* error)
{
    QFile file(path);
    // A report is a few hundred bytes; a huge file is not one of ours.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(path);
        return std::nullopt;
    }
    return parseReportLayout(file.readAll(), error);
}

} // namespace print
