/*
 * Loads a character file that holds both a manifest and an SVG drawing, and paints a Look of it
 * into an image. load caps the file size, parses the manifest, unhides the alternative elements
 * and checks that every manifest part exists in the drawing. render then draws the visible parts
 * in manifest order, each moved by its pose transform chained through its parents, inside a margin
 * around the drawing.
 */
#include "narrator/genierenderer.h"

#include <QFile>
#include <QPainter>
#include <QSet>
#include <QTransform>
#include <functional>

namespace narrator {
namespace {

// Room around the drawing for raised arms, the wand and its sparkles.
constexpr qreal kMarginUnits = 24;

// Moves the pivot to the origin, rotates and moves it back shifted by dx,dy, so a part turns about
// its own pivot; with no rotation and dx 5 it is simply shifted 5 units.
QTransform localTransform(const CharacterPart& part, const PartTransform& t)
{
    QTransform m;
    m.translate(part.pivot.x() + t.dx, part.pivot.y() + t.dy);
    m.rotate(t.rotation);
    m.translate(-part.pivot.x(), -part.pivot.y());
    return m;
}

} // namespace

std::unique_ptr<GenieRenderer> GenieRenderer::load(const QString& path, QString* error)
{
    // Stores the reason when asked for and gives back a null renderer.
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::unique_ptr<GenieRenderer>();
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    constexpr qint64 kMaxCharacterFileBytes = 8 * 1024 * 1024;
    // Checked before readAll, so an oversized file is never read into memory.
    if (file.size() > kMaxCharacterFileBytes)
        return fail(QStringLiteral("%1 is too large to be a character").arg(path));
    QByteArray bytes = file.readAll();
    ManifestResult parsed = parseCharacterFile(bytes);
    if (!parsed.manifest)
        return fail(parsed.error);

    // The file hides alternative eyes, mouths and props so that a viewer shows
    // the character at rest; here each is drawn by id when the pose wants it.
    bytes.replace(" display=\"none\"", "");
    std::unique_ptr<GenieRenderer> r(new GenieRenderer);
    r->m_svg = std::make_unique<QSvgRenderer>(bytes);
    if (!r->m_svg->isValid())
        return fail(QStringLiteral("the drawing in %1 cannot be rendered").arg(path));
    r->m_manifest = std::move(*parsed.manifest);
    // Any part whose element is missing from the drawing fails the whole load.
    for (const CharacterPart& part : r->m_manifest.parts)
        if (!r->m_svg->elementExists(part.element))
            return fail(QStringLiteral("the drawing has no element %1").arg(part.element));
    return r;
}

QStringList GenieRenderer::gestureNames() const
{
    QStringList names;
    for (const auto& [name, gesture] : m_manifest.gestures)
        names << name;
    return names;
}

QSize GenieRenderer::imageSize(qreal scale) const
{
    // The margin is added on both sides before scaling: a width of 150 at scale 0.9 gives (150 +
    // 48) × 0.9 = 178.2, rounded to 178.
    return QSizeF((m_manifest.size.width() + 2 * kMarginUnits) * scale,
                  (m_manifest.size.height() + 2 * kMarginUnits) * scale)
        .toSize();
}

QPoint GenieRenderer::origin(qreal scale) const
{
    // Where the manifest's (0,0) lands in the image: 24 × 0.9 = 21.6, rounded to 22 at scale 0.9.
    return QPointF(kMarginUnits * scale, kMarginUnits * scale).toPoint();
}

QImage GenieRenderer::render(const Look& look, qreal scale, qreal devicePixelRatio) const
{
    const QSize size = imageSize(scale);
    // The buffer is sized in device pixels while the painter works in logical units, so the
    // character stays sharp on high-density screens.
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // Maps a drawing point p to (p + margin) × scale, the same offset that origin reports.
    QTransform base;
    base.scale(scale, scale);
    base.translate(kMarginUnits, kMarginUnits);

    const QString eyesElement = m_manifest.eyes.value(look.eyes, m_manifest.eyes.value(QStringLiteral("open")));
    const QString mouthElement =
        m_manifest.mouths.value(look.mouth, m_manifest.mouths.value(QStringLiteral("closed")));
    // Every eye and mouth element listed, so the loop below can tell the alternatives from the
    // ordinary parts.
    const QSet<QString> eyeElements(m_manifest.eyes.cbegin(), m_manifest.eyes.cend());
    const QSet<QString> mouthElements(m_manifest.mouths.cbegin(), m_manifest.mouths.cend());

    // Where each part is: its own movement, then its parent's (the manifest
    // parser has made sure every chain of parents ends).
    QHash<QString, QTransform> world;
    // Memoised per call, so a parent shared by many parts is worked out once.
    std::function<QTransform(const CharacterPart&)> placed = [&](const CharacterPart& part) {
        auto known = world.constFind(part.element);
        if (known != world.constEnd())
            return *known;
        auto it = look.pose.parts.find(part.element);
        QTransform t = localTransform(part, it == look.pose.parts.end() ? PartTransform{} : it->second);
        // The part's own movement comes first and then its parent's, so children follow their
        // parents.
        if (const CharacterPart* parent = m_manifest.part(part.parent))
            t = t * placed(*parent);
        world.insert(part.element, t);
        return t;
    };
    for (const CharacterPart& part : m_manifest.parts) {
        // Only the chosen eyes and mouth are drawn, props only when the pose lists them, and any
        // other part always; later parts paint over earlier ones.
        const bool visible = eyeElements.contains(part.element)     ? part.element == eyesElement
                             : mouthElements.contains(part.element) ? part.element == mouthElement
                             : m_manifest.props.contains(part.element) ? look.pose.props.contains(part.element)
                                                                       : true;
        if (!visible)
            continue;
        painter.setTransform(placed(part) * base);
        // Drawn into the element's own bounds, so it keeps its position in drawing coordinates
        // before the transform moves it.
        m_svg->render(&painter, part.element, m_svg->boundsOnElement(part.element));
    }
    return image;
}

} // namespace narrator
