#pragma once
// The small window shown while the main window loads.
#include "app/form.h"

class QLabel;
class QTimer;

// "Version " + major.minor.revision of the build, without leading zeros.
QString versionLine();

class frmSplash : public Form {
    Q_OBJECT
public:
    frmSplash();

protected:
    void createControls(QWidget* body) override;
    void Form_Load() override;
    void Form_Unload() override;

private:
    QLabel* m_lblVersion = nullptr;
    QTimer* m_timer1 = nullptr;
};
