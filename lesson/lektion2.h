#pragma once
#include "app/form.h"

// Placeholder until this window is built: it loads, shows and unloads like the
// real one, so the routing that opens it is already in place.
class Lektion2 : public Form {
    Q_OBJECT
public:
    Lektion2() : Form(QStringLiteral("Lektion2"), Kind::Child) { setWindowTitle(QStringLiteral("Lektion2")); }
    int loadCount = 0;

protected:
    void createControls(QWidget*) override {}
    void Form_Load() override { ++loadCount; }
};
