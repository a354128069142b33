#pragma once
#include "app/form.h"

// Placeholder until this window is built: it loads, shows and unloads like the
// real one, so the routing that opens it is already in place.
class RusContents : public Form {
    Q_OBJECT
public:
    RusContents() : Form(QStringLiteral("RusContents"), Kind::Separate) { setWindowTitle(QStringLiteral("Contents")); }
    int loadCount = 0;

protected:
    void createControls(QWidget*) override {}
    void Form_Load() override { ++loadCount; }
};
