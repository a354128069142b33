#include "app/frmsplash.h"

#include "app/forms.h"

#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

QString versionLine()
{
    return QStringLiteral("Version %1.%2.%3")
        .arg(PARLOMUNDO_VERSION_MAJOR)
        .arg(PARLOMUNDO_VERSION_MINOR)
        .arg(PARLOMUNDO_VERSION_PATCH);
}

frmSplash::frmSplash() : Form(QStringLiteral("frmSplash"), Kind::Separate)
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
}

void frmSplash::createControls(QWidget* body)
{
    auto* frame = new QFrame(body);
    frame->setObjectName(QStringLiteral("fraMainFrame"));
    frame->setFrameShape(QFrame::Box);
    frame->setStyleSheet(QStringLiteral("#fraMainFrame { background: white; }"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(24, 18, 24, 18);

    auto* image = new QLabel(frame);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(QIcon(QStringLiteral(":/app/splash.svg")).pixmap(96, 96));
    image->setAlignment(Qt::AlignCenter);
    image->setAccessibleName(QStringLiteral("Genie"));

    auto label = [frame, layout](const char* name, const QString& text, int points, bool bold) {
        auto* l = new QLabel(text, frame);
        l->setObjectName(QString::fromLatin1(name));
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPointSize(points);
        f.setBold(bold);
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
        return l;
    };
    label("lblCompanyProduct", QStringLiteral("Parlomundo Core course"), 16, true);
    layout->addWidget(image);
    label("lblProductName", QStringLiteral(" hosted by Genie"), 12, false);
    label("lblPlatform", QStringLiteral("Windows 95/98/Me/2000"), 9, false);
    m_lblVersion = label("lblVersion", QStringLiteral("Version 1.0"), 9, false);

    frame->setFixedSize(420, 300);
    body->setFixedSize(frame->size());
    setFixedSize(frame->size());

    m_timer1 = new QTimer(body);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(5000);
    connect(m_timer1, &QTimer::timeout, this, &Form::Show);
    m_timer1->start();
}

void frmSplash::Form_Load()
{
    m_lblVersion->setText(versionLine());
    if (auto* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmSplash::Form_Unload()
{
    m_timer1->stop();
    // The splash releases its own shared instance: a later reference makes a new one.
    Forms::releaseShared(this);
    deleteLater();
}
