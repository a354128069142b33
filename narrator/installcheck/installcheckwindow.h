#pragma once
#include "narrator/installverdict.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace narrator {

// Shows what the check found, in the learner's language, and starts
// Parlomundo when the narrator can run.
class InstallCheckWindow : public QWidget {
    Q_OBJECT
public:
    InstallCheckWindow(const InstallVerdict& verdict, const QString& language, QWidget* parent = nullptr);

signals:
    void startRequested();

private:
    QLabel* m_findings = nullptr;
    QPushButton* m_button = nullptr;
};

} // namespace narrator
