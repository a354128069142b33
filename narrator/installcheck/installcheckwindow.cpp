#include "installcheckwindow.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace narrator {

InstallCheckWindow::InstallCheckWindow(const InstallVerdict& verdict, const QString& language, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("InstallCheck"));
    setWindowTitle(checkText(CheckMessage::Title, language));
    auto* layout = new QVBoxLayout(this);
    QStringList lines;
    for (const QString& f : verdict.findings)
        lines << QStringLiteral("• ") + f.toHtmlEscaped();
    m_findings = new QLabel(lines.join(QStringLiteral("<br>")), this);
    m_findings->setObjectName(QStringLiteral("findings"));
    m_findings->setWordWrap(true);
    m_findings->setTextInteractionFlags(Qt::TextSelectableByMouse); // package names can be copied
    auto* summary = new QLabel(QStringLiteral("<b>%1</b>").arg(verdict.summary.toHtmlEscaped()), this);
    summary->setObjectName(QStringLiteral("summary"));
    summary->setWordWrap(true);
    m_button = new QPushButton(
        checkText(verdict.narratorCanRun ? CheckMessage::StartButton : CheckMessage::CloseButton, language), this);
    m_button->setObjectName(QStringLiteral("cmdContinue"));
    m_button->setDefault(true);
    layout->addWidget(m_findings);
    layout->addWidget(summary);
    layout->addWidget(m_button, 0, Qt::AlignRight);
    setMinimumWidth(460);
    if (verdict.narratorCanRun)
        connect(m_button, &QPushButton::clicked, this, &InstallCheckWindow::startRequested);
    else
        connect(m_button, &QPushButton::clicked, this, &QWidget::close);
}

} // namespace narrator
