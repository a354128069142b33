#pragma once
// The pictures a lesson may name: an emoji of the Noto set (npm package
// @iconify-json/noto, icons.json, Apache-2.0) or a file of our own in
// resources/pictures/, which wins over an emoji of the same name.
#include <QHash>
#include <QString>

namespace pictures {

class PictureCatalogue {
public:
    // Reads icons.json; false and *error when it cannot be read.
    bool loadIcons(const QString& iconsJsonPath, QString* error);
    void setLocalFolder(const QString& folder) { m_localFolder = folder; }

    // Picture1 value ("croissant.png") -> whether the build can provide it.
    bool exists(const QString& fileName) const;
    // The local file for a Picture1 value, or "" when it comes from the set.
    QString localFile(const QString& fileName) const;
    // A standalone SVG document of the emoji for a Picture1 value, sized
    // `pixels` square; "" when there is no such emoji.
    QByteArray iconSvg(const QString& fileName, int pixels) const;

    int iconCount() const { return int(m_icons.size()); }

private:
    struct Icon {
        QString body;
        int width = 0;
        int height = 0;
    };
    QHash<QString, Icon> m_icons;
    QString m_localFolder;
};

} // namespace pictures
