#pragma once
#include "app/form.h"

// Placeholder until this window is built: it loads, shows and unloads like the
// real one, so the routing that opens it is already in place.
class Contents : public Form {
    Q_OBJECT
public:
    Contents() : Form(QStringLiteral("Contents"), Kind::Separate) { setWindowTitle(QStringLiteral("Contents")); }
    int loadCount = 0;

protected:
    void createControls(QWidget*) override {}
    void Form_Load() override { ++loadCount; }
};
