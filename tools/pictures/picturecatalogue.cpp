#include "tools/pictures/picturecatalogue.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace pictures {
namespace {

QString stem(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".png")) ? fileName.chopped(4) : QString();
}

} // namespace

bool PictureCatalogue::loadIcons(const QString& iconsJsonPath, QString* error)
{
    QFile file(iconsJsonPath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: cannot read (%2); scripts/setup installs it with npm")
                         .arg(iconsJsonPath, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!doc.isObject() || !doc.object().value(QLatin1String("icons")).isObject()) {
        if (error)
            *error = QStringLiteral("%1: not an Iconify icon set (%2)").arg(iconsJsonPath, parseError.errorString());
        return false;
    }
    const QJsonObject root = doc.object();
    // Sizes may be given per icon or once for the set; Noto's are 128.
    const int setWidth = root.value(QLatin1String("width")).toInt(128);
    const int setHeight = root.value(QLatin1String("height")).toInt(setWidth);
    const QJsonObject icons = root.value(QLatin1String("icons")).toObject();
    m_icons.clear();
    m_icons.reserve(icons.size());
    for (auto it = icons.begin(); it != icons.end(); ++it) {
        const QJsonObject icon = it.value().toObject();
        m_icons.insert(it.key(), Icon{icon.value(QLatin1String("body")).toString(),
                                      icon.value(QLatin1String("width")).toInt(setWidth),
                                      icon.value(QLatin1String("height")).toInt(setHeight)});
    }
    return true;
}

QString PictureCatalogue::localFile(const QString& fileName) const
{
    if (m_localFolder.isEmpty() || fileName.contains(QLatin1Char('/')))
        return {};
    const QFileInfo local(m_localFolder + QLatin1Char('/') + fileName);
    return local.isFile() ? local.absoluteFilePath() : QString();
}

bool PictureCatalogue::exists(const QString& fileName) const
{
    return !localFile(fileName).isEmpty() || m_icons.contains(stem(fileName));
}

QByteArray PictureCatalogue::iconSvg(const QString& fileName, int pixels) const
{
    const auto it = m_icons.constFind(stem(fileName));
    if (it == m_icons.constEnd())
        return {};
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
                          " viewBox=\"0 0 %1 %2\" width=\"%3\" height=\"%3\">%4</svg>\n")
        .arg(it->width)
        .arg(it->height)
        .arg(pixels)
        .arg(it->body)
        .toUtf8();
}

} // namespace pictures
