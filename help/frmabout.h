#pragma once
#include "app/form.h"

// Placeholder until this window is built: it loads, shows and unloads like the
// real one, so the routing that opens it is already in place.
class frmAbout : public Form {
    Q_OBJECT
public:
    frmAbout() : Form(QStringLiteral("frmAbout"), Kind::Separate) { setWindowTitle(QStringLiteral("About")); }
    int loadCount = 0;

protected:
    void createControls(QWidget*) override {}
    void Form_Load() override { ++loadCount; }
};
