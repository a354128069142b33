// The menus follow the system's language as the environment gives it
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG). ctest runs this with several
// environments; EXPECTED_LCID says which table each must pick.
#include "app/frmmain.h"
#include "app/localisecaptions.h"
#include "app/module1.h"
#include "resources/stringtable.h"

#include <QtTest>
#include <QAction>

class SystemLanguage : public QObject {
    Q_OBJECT
private slots:
    void menusFollowTheEnvironment()
    {
        const int expected = qEnvironmentVariableIntValue("EXPECTED_LCID");
        QCOMPARE(StringTable::systemLcid(), expected);
        frmMain window;
        LocaliseCaptions(&window);
        QCOMPARE(window.findChild<QAction*>("mnuFile")->text(),
                 StringTable::LoadResString(expected, 1000).value());
        QCOMPARE(Module1::CodePage, expected == 1049 ? QString("1251") : QString("1252"));
    }
};

QTEST_MAIN(SystemLanguage)
#include "tst_systemlanguage.moc"
