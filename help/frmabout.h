#pragma once
// The About window: title, description, rights and version. Not modal.
#include "app/form.h"

class QLabel;

class frmAbout : public Form {
    Q_OBJECT
public:
    frmAbout();

    // The description with the rights notice and the licences of what we use.
    static QString descriptionText();

protected:
    void createControls(QWidget* body) override;
    void Form_Load() override;

private:
    void cmdOK_Click();

    QLabel* m_lblVersion = nullptr;
};
