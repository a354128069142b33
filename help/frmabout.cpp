#include "help/frmabout.h"

#include "app/forms.h"
#include "app/twips.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmAbout::frmAbout() : Form(QStringLiteral("frmAbout"), Kind::Separate)
{
    setWindowTitle(QStringLiteral("About Parlomundo"));
}

QString frmAbout::descriptionText()
{
    return QStringLiteral(
        "French core course with multilingual interface. This program uses Microsoft Agent "
        "technology and text-to-speech engine TTS3000.\n\n"
        "Copyright \u00A9 Parlomundo developers. All rights reserved.\n"
        "Built with open components: Qt (LGPL-3), espeak-ng speech (GPL-3), "
        "Noto emoji pictures (Apache-2.0), FreeDict dictionaries (GPL / CC-BY-SA).");
}

void frmAbout::createControls(QWidget* body)
{
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(tw(180), tw(180), tw(180), tw(180));
    grid->setHorizontalSpacing(tw(240));

    auto* image = new QLabel(body);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(QIcon(QStringLiteral(":/app/splash.svg")).pixmap(tw(1140), tw(1140)));
    image->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    image->setAccessibleName(QStringLiteral("Genie"));
    grid->addWidget(image, 0, 0, 3, 1);

    auto* title = new QLabel(QStringLiteral("Parlomundo Multilingual Core Course with Genie"), body);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = title->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setWordWrap(true);
    grid->addWidget(title, 0, 1);

    auto* version = new QHBoxLayout();
    version->setSpacing(tw(90)); // "Version" and the number are two labels
    auto* label1 = new QLabel(QStringLiteral("Version"), body);
    label1->setObjectName(QStringLiteral("Label1"));
    m_lblVersion = new QLabel(body);
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
    version->addWidget(label1);
    version->addWidget(m_lblVersion);
    version->addStretch();
    grid->addLayout(version, 1, 1);

    auto* description = new QLabel(descriptionText(), body);
    description->setObjectName(QStringLiteral("lblDescription"));
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    description->setMinimumWidth(tw(5400));
    grid->addWidget(description, 2, 1);

    // Line1: an etched line, drawn as a dark and a light line.
    auto* line = new QFrame(body);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 3, 0, 1, 2);

    auto* ok = new QPushButton(QStringLiteral("OK"), body);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    ok->setMinimumWidth(tw(1260));
    connect(ok, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    grid->addWidget(ok, 4, 1, Qt::AlignRight);

    body->adjustSize();
    setFixedSize(body->sizeHint());
    body->setFixedSize(body->sizeHint());
}

void frmAbout::Form_Load()
{
    m_lblVersion->setText(QStringLiteral("%1.%2.%3")
                              .arg(PARLOMUNDO_VERSION_MAJOR)
                              .arg(PARLOMUNDO_VERSION_MINOR)
                              .arg(PARLOMUNDO_VERSION_PATCH));
}

void frmAbout::cmdOK_Click()
{
    // Released first, so that the next About opens a freshly loaded window;
    // unloading only hides it, so the released window deletes itself.
    const bool shared = Forms::releaseShared(this);
    Unload();
    if (shared)
        deleteLater();
}
