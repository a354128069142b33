// narrator-frames: draws every gesture of a character file as PNG frames, one
// row per gesture, so the drawing and its movements can be looked at.
//   narrator-frames [Genie.acs] [out-folder]
//   narrator-frames --live [out-folder]
// Writes <out>/<Gesture>.png (a strip of frames 200 ms apart) and
// <out>/rest.png, <out>/faces.png, <out>/balloon.png, <out>/propertysheet.png.
// With --live it puts the real narrator on the display over a patterned window, has it greet and
// speak, and saves the screen to <out>/live.png (run it under xvfb-run to see
// the shape mask without a compositor).
#include "narrator/agent.h"
#include "narrator/balloonwindow.h"
#include "narrator/genierenderer.h"
#include "narrator/propertysheet.h"

#include <QScreen>
#include <QTimer>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <cstdio>

using namespace narrator;

namespace {

QImage strip(const QList<QImage>& frames)
{
    if (frames.isEmpty())
        return {};
    const QSize cell = frames.first().size();
    QImage out(cell.width() * int(frames.size()), cell.height(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::white);
    QPainter p(&out);
    for (int i = 0; i < frames.size(); ++i)
        p.drawImage(i * cell.width(), 0, frames[i]);
    return out;
}

int live(QApplication& app, const QString& outDir)
{
    QDir().mkpath(outDir);
    QWidget backdrop; // stripes, so that a missing mask or a black box shows
    backdrop.setGeometry(0, 0, 900, 700);
    backdrop.setAutoFillBackground(true);
    QPalette palette;
    QImage stripes(40, 40, QImage::Format_RGB32);
    stripes.fill(QColor(0x3d, 0x5a, 0x80));
    QPainter(&stripes).fillRect(0, 0, 20, 40, QColor(0xe0, 0xfb, 0xfc));
    palette.setBrush(QPalette::Window, QBrush(stripes));
    backdrop.setPalette(palette);
    backdrop.show();
    Agent agent;
    if (!agent.CharactersLoad(QStringLiteral("Genie"), QStringLiteral("Genie.acs")))
        return 1;
    AgentCharacter* genie = agent.Characters(QStringLiteral("Genie"));
    genie->setBalloonStyle(genie->balloonStyle() | 67108864);
    genie->setBalloonStyle(genie->balloonStyle() | 1048576);
    genie->setBalloonFontSize(14);
    genie->setBalloonFontName(QStringLiteral("Arial"));
    genie->MoveTo(500, 420);
    genie->Show();
    genie->MoveTo(420, 380);
    genie->Play(QStringLiteral("Greet"));
    genie->Speak(QString::fromUtf8("\\spd=110\\\\pit=74\\\\map=\"Bonjour, comment allez-vous ?\"=\"Bonjour, comment allez-vous ?\"\\"));
    QTimer::singleShot(3400, &app, [&] {
        QGuiApplication::primaryScreen()->grabWindow(0).save(outDir + QStringLiteral("/live.png"));
    });
    QTimer::singleShot(7000, &app, &QApplication::quit); // let the phrase end, for whoever listens

    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--live")
        return live(app, argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("narrator-frames"));
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Genie.acs");
    const QString outDir = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("narrator-frames");
    QString error;
    auto renderer = GenieRenderer::load(file, &error);
    if (!renderer) {
        std::fprintf(stderr, "narrator-frames: %s\n", qPrintable(error));
        return 1;
    }
    QDir().mkpath(outDir);
    constexpr qreal kScale = 1.0;
    renderer->render(Look{}, kScale).save(outDir + QStringLiteral("/rest.png"));

    for (const QString& name : renderer->gestureNames()) {
        const Gesture& g = renderer->manifest().gestures.at(name);
        QList<QImage> frames;
        for (int t = 0; t <= g.durationMs(); t += 200) {
            Look look;
            look.pose = poseAt(g, t);
            if (!look.pose.eyes.isEmpty())
                look.eyes = look.pose.eyes;
            if (!look.pose.mouth.isEmpty())
                look.mouth = look.pose.mouth;
            frames << renderer->render(look, kScale);
        }
        strip(frames).save(QStringLiteral("%1/%2.png").arg(outDir, name));
    }

    QList<QImage> faces;
    for (const QString& mouth : renderer->manifest().mouths.keys()) {
        Look look;
        look.mouth = mouth;
        faces << renderer->render(look, kScale);
    }
    for (const QString& eyes : renderer->manifest().eyes.keys()) {
        Look look;
        look.eyes = eyes;
        faces << renderer->render(look, kScale);
    }
    strip(faces).save(outDir + QStringLiteral("/faces.png"));

    // The balloon as the lesson windows set it up: style bytes OR 4 lines and
    // OR 16 characters, 14 pt.
    BalloonWindow balloon;
    balloon.setBalloonFont(QFont(QStringLiteral("Arial"), 14));
    const QString phrase = QString::fromUtf8("Bonjour ! Je voudrais une chambre pour deux nuits, s'il vous plaît. "
                                             "Est-ce que le petit-déjeuner est compris ?");
    balloon.startPhrase(phrase, (6u << 24) | (48u << 16) | 0xD);
    balloon.placeBeside(QRect(500, 500, 170, 220));
    balloon.setShownText(phrase.left(phrase.indexOf(QStringLiteral("nuits")) + 6));
    balloon.grab().save(outDir + QStringLiteral("/balloon.png"));
    PropertySheet sheet;
    sheet.grab().save(outDir + QStringLiteral("/propertysheet.png"));
    std::printf("%s\n", qPrintable(QDir(outDir).absolutePath()));
    return 0;
}
