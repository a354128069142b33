#pragma once
#include "app/form.h"

// Placeholder until this window is built: it loads, shows and unloads like the
// real one, so the routing that opens it is already in place.
class frmLexiconEng : public Form {
    Q_OBJECT
public:
    frmLexiconEng() : Form(QStringLiteral("frmLexiconEng"), Kind::Separate) { setWindowTitle(QStringLiteral("Dictionary")); }
    int loadCount = 0;

protected:
    void createControls(QWidget*) override {}
    void Form_Load() override { ++loadCount; }
};
