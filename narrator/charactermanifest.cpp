#include "narrator/charactermanifest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <algorithm>

namespace narrator {
namespace {

constexpr auto kMetadataId = "parlomundo-character";

QString manifestText(const QByteArray& svg, QString& error)
{
    QXmlStreamReader xml(svg);
    bool sawSvg = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("svg"))
            sawSvg = true;
        if (xml.name() == QLatin1String("metadata")
            && xml.attributes().value(QLatin1String("id")) == QLatin1String(kMetadataId))
            return xml.readElementText();
    }
    if (xml.hasError())
        error = QStringLiteral("not a valid SVG document: %1 (line %2)").arg(xml.errorString()).arg(xml.lineNumber());
    else if (!sawSvg)
        error = QStringLiteral("not an SVG document");
    else
        error = QStringLiteral("no character manifest in the drawing");
    return {};
}

std::optional<QPointF> readPoint(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    if (a.size() != 2 || !a[0].isDouble() || !a[1].isDouble())
        return std::nullopt;
    return QPointF(a[0].toDouble(), a[1].toDouble());
}

QHash<QString, QString> readStringMap(const QJsonObject& o)
{
    QHash<QString, QString> out;
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.value().isString())
            out.insert(it.key(), it.value().toString());
    return out;
}

bool readGesture(const QJsonArray& keys, Gesture& out, QString& error)
{
    for (const QJsonValue& kv : keys) {
        const QJsonObject k = kv.toObject();
        if (!k.value(QLatin1String("t")).isDouble()) {
            error = QStringLiteral("a key has no time");
            return false;
        }
        GestureKey key;
        key.timeMs = k.value(QLatin1String("t")).toInt();
        const QJsonObject parts = k.value(QLatin1String("parts")).toObject();
        for (auto it = parts.begin(); it != parts.end(); ++it) {
            const QJsonObject p = it.value().toObject();
            key.parts[it.key()] = {p.value(QLatin1String("rot")).toDouble(), p.value(QLatin1String("dx")).toDouble(),
                                   p.value(QLatin1String("dy")).toDouble()};
        }
        for (const QJsonValue& prop : k.value(QLatin1String("show")).toArray())
            key.props << prop.toString();
        key.eyes = k.value(QLatin1String("eyes")).toString();
        key.mouth = k.value(QLatin1String("mouth")).toString();
        out.keys.push_back(std::move(key));
    }
    std::stable_sort(out.keys.begin(), out.keys.end(),
                     [](const GestureKey& a, const GestureKey& b) { return a.timeMs < b.timeMs; });
    if (out.keys.empty() || out.keys.front().timeMs != 0 || out.keys.back().timeMs <= 0
        || out.keys.back().timeMs > 20000) {
        error = QStringLiteral("keys must start at 0 and end within 20 s");
        return false;
    }
    return true;
}

} // namespace

const CharacterPart* CharacterManifest::part(const QString& element) const
{
    for (const CharacterPart& p : parts)
        if (p.element == element)
            return &p;
    return nullptr;
}

ManifestResult parseCharacterFile(const QByteArray& svgBytes)
{
    ManifestResult result;
    const QString text = manifestText(svgBytes, result.error);
    if (text.isEmpty()) {
        if (result.error.isEmpty())
            result.error = QStringLiteral("empty character manifest");
        return result;
    }
    QJsonParseError jsonError;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &jsonError);
    if (!doc.isObject()) {
        result.error = QStringLiteral("manifest is not JSON: %1").arg(jsonError.errorString());
        return result;
    }
    const QJsonObject root = doc.object();
    if (root.value(QLatin1String("format")).toString() != QLatin1String("parlomundo-character")
        || root.value(QLatin1String("version")).toInt() != 1) {
        result.error = QStringLiteral("unknown character format or version");
        return result;
    }
    CharacterManifest m;
    m.name = root.value(QLatin1String("name")).toString();
    const auto size = readPoint(root.value(QLatin1String("size")));
    if (!size || size->x() <= 0 || size->y() <= 0) {
        result.error = QStringLiteral("manifest has no size");
        return result;
    }
    m.size = QSizeF(size->x(), size->y());
    for (const QJsonValue& pv : root.value(QLatin1String("parts")).toArray()) {
        const QJsonObject p = pv.toObject();
        CharacterPart part;
        part.element = p.value(QLatin1String("id")).toString();
        part.parent = p.value(QLatin1String("parent")).toString();
        part.pivot = readPoint(p.value(QLatin1String("pivot"))).value_or(QPointF());
        if (part.element.isEmpty()) {
            result.error = QStringLiteral("a part has no id");
            return result;
        }
        m.parts.push_back(part);
    }
    // A part may be drawn behind the part it follows, but every chain of
    // parents must end: walk each one at most as many steps as there are parts.
    for (const CharacterPart& part : m.parts) {
        QString parent = part.parent;
        for (size_t steps = 0; !parent.isEmpty(); ++steps) {
            const CharacterPart* p = m.part(parent);
            if (!p || steps > m.parts.size()) {
                result.error = QStringLiteral("part %1 follows a missing or circular parent %2").arg(part.element, parent);
                return result;
            }
            parent = p->parent;
        }
    }
    if (m.parts.empty()) {
        result.error = QStringLiteral("manifest names no parts");
        return result;
    }
    m.eyes = readStringMap(root.value(QLatin1String("eyes")).toObject());
    m.mouths = readStringMap(root.value(QLatin1String("mouths")).toObject());
    if (!m.eyes.contains(QStringLiteral("open")) || !m.mouths.contains(QStringLiteral("closed"))) {
        result.error = QStringLiteral("manifest needs open eyes and a closed mouth");
        return result;
    }
    for (const QJsonValue& prop : root.value(QLatin1String("props")).toArray())
        m.props << prop.toString();
    const QJsonObject gestures = root.value(QLatin1String("gestures")).toObject();
    for (auto it = gestures.begin(); it != gestures.end(); ++it) {
        Gesture g;
        QString error;
        if (!readGesture(it.value().toArray(), g, error)) {
            result.error = QStringLiteral("gesture %1: %2").arg(it.key(), error);
            return result;
        }
        m.gestures[it.key()] = std::move(g);
    }
    result.manifest = std::move(m);
    return result;
}

Pose poseAt(const Gesture& gesture, int timeMs)
{
    Pose pose;
    if (gesture.keys.empty())
        return pose;
    const int t = std::clamp(timeMs, 0, gesture.durationMs());
    auto next = std::upper_bound(gesture.keys.begin(), gesture.keys.end(), t,
                                 [](int time, const GestureKey& k) { return time < k.timeMs; });
    const GestureKey& before = *std::prev(next);
    pose.props = before.props;
    pose.eyes = before.eyes;
    pose.mouth = before.mouth;
    if (next == gesture.keys.end()) {
        pose.parts = before.parts;
        return pose;
    }
    const GestureKey& after = *next;
    const double span = after.timeMs - before.timeMs;
    double f = span > 0 ? (t - before.timeMs) / span : 1.0;
    f = f * f * (3 - 2 * f); // ease in and out, so limbs do not jerk at keys
    auto blend = [f](const PartTransform& a, const PartTransform& b) {
        return PartTransform{a.rotation + (b.rotation - a.rotation) * f, a.dx + (b.dx - a.dx) * f,
                             a.dy + (b.dy - a.dy) * f};
    };
    for (const auto& [name, tf] : before.parts) {
        auto it = after.parts.find(name);
        pose.parts[name] = blend(tf, it == after.parts.end() ? PartTransform{} : it->second);
    }
    for (const auto& [name, tf] : after.parts)
        if (!before.parts.count(name))
            pose.parts[name] = blend(PartTransform{}, tf);
    return pose;
}

bool Look::operator==(const Look& other) const
{
    if (eyes != other.eyes || mouth != other.mouth || pose.props != other.pose.props
        || pose.parts.size() != other.pose.parts.size())
        return false;
    for (const auto& [name, t] : pose.parts) {
        auto it = other.pose.parts.find(name);
        if (it == other.pose.parts.end())
            return false;
        // Below a tenth of a degree or pixel nobody sees a difference, and
        // skipping the redraw keeps a held pose free.
        if (qAbs(t.rotation - it->second.rotation) > 0.1 || qAbs(t.dx - it->second.dx) > 0.1
            || qAbs(t.dy - it->second.dy) > 0.1)
            return false;
    }
    return true;
}

} // namespace narrator
