#pragma once
#include "app/form.h"

// Placeholder until this window is built: it loads, shows and unloads like the
// real one, so the routing that opens it is already in place.
class Lektion1 : public Form {
    Q_OBJECT
public:
    Lektion1() : Form(QStringLiteral("Lektion1"), Kind::Child) { setWindowTitle(QStringLiteral("Lektion1 Alphabets")); }
    int loadCount = 0;

protected:
    void createControls(QWidget*) override {}
    void Form_Load() override { ++loadCount; }
};
