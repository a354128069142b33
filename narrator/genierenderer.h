#pragma once
// Draws the character from its file: each movable part of the SVG drawing is
// rendered on its own, turned and shifted as the pose says, with the eyes,
// mouth and props of the moment.
#include "narrator/charactermanifest.h"

#include <QImage>
#include <QSvgRenderer>
#include <memory>

namespace narrator {

class GenieRenderer {
public:
    // Null (and a reason) when the file is missing, not a character, or names
    // parts its drawing lacks.
    static std::unique_ptr<GenieRenderer> load(const QString& path, QString* error = nullptr);

    const CharacterManifest& manifest() const { return m_manifest; }
    bool hasGesture(const QString& name) const { return m_manifest.gestures.count(name) > 0; }
    QStringList gestureNames() const;

    // The image is the drawing plus a margin for limbs and props that reach
    // outside it; `origin` is where the drawing's top-left lies in the image.
    QImage render(const Look& look, qreal scale, qreal devicePixelRatio = 1.0) const;
    QSize imageSize(qreal scale) const;
    QPoint origin(qreal scale) const;

private:
    GenieRenderer() = default;

    CharacterManifest m_manifest;
    std::unique_ptr<QSvgRenderer> m_svg;
};

} // namespace narrator
