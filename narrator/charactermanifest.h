#pragma once
// The character file: an SVG drawing whose <metadata id="parlomundo-character">
// holds a JSON manifest saying which drawing elements are the movable parts,
// where each part turns, and how each gesture moves them over time. One file
// that any SVG viewer shows as the character at rest; genie/README.md documents
// the format.
#include <QByteArray>
#include <QHash>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace narrator {

struct PartTransform {
    double rotation = 0; // degrees, clockwise on screen, around the part's pivot
    double dx = 0;
    double dy = 0;
};

struct GestureKey {
    int timeMs = 0;
    std::map<QString, PartTransform> parts; // parts not named stand at rest
    QStringList props;                     // extra elements shown from this key on
    QString eyes;                          // "" keeps the default eyes
    QString mouth;                         // "" keeps the default mouth
};

struct Gesture {
    std::vector<GestureKey> keys; // sorted by time, first at 0
    int durationMs() const { return keys.empty() ? 0 : keys.back().timeMs; }
};

struct CharacterPart {
    QString element; // SVG element id
    QString parent;  // part whose movement it follows ("" for none); may be drawn later
    QPointF pivot;
};

struct CharacterManifest {
    QString name;
    QSizeF size;                                // drawing units of the SVG
    std::vector<CharacterPart> parts;          // in drawing order
    QHash<QString, QString> eyes;              // state -> element ("open", "closed", ...)
    QHash<QString, QString> mouths;            // shape -> element ("closed", "narrow", ...)
    QStringList props;                         // elements hidden unless a gesture shows them
    std::map<QString, Gesture> gestures;       // by name

    const CharacterPart* part(const QString& element) const;
};

struct ManifestResult {
    std::optional<CharacterManifest> manifest;
    QString error; // why the file is not a character, for the checker's report
};

// Reads the manifest out of the character file's bytes.
ManifestResult parseCharacterFile(const QByteArray& svgBytes);

// The pose of a gesture at a moment: each part's transform and what shows.
struct Pose {
    std::map<QString, PartTransform> parts;
    QStringList props;
    QString eyes;
    QString mouth;
};

Pose poseAt(const Gesture& gesture, int timeMs);

// Everything that decides one picture of the character.
struct Look {
    Pose pose;
    QString eyes = QStringLiteral("open");
    QString mouth = QStringLiteral("closed");

    // Equal when nobody could see a difference.
    bool operator==(const Look& other) const;
};

} // namespace narrator
