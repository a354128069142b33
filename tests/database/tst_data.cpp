// The data control: opening on the first record, filling bound boxes in the
// order the lesson windows rely on, and closing cleanly when it cannot open.
#include "database/data.h"
#include "database/database.h"
#include "database/opendatabase.h"
#include "database/recordset.h"
#include "database/fixturedb.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Long and unlike any temporary folder name, so that finding it in a message
// can only mean the message gives the password away.
const QString kPassword = QStringLiteral("fixture-secret-Q7zv");

// Stands in for a text box; records every value it is given, in order.
class FakeBox : public QObject, public DataBinding {
public:
    FakeBox(const QString& name, const QString& field, QStringList* log) : m_field(field), m_log(log)
    {
        setObjectName(name);
    }
    QString dataField() const override { return m_field; }
    void showFieldValue(const QString& value) override
    {
        text = value;
        m_log->append(objectName() + QLatin1Char('=') + value);
    }
    QObject* bindingObject() override { return this; }
    void setField(const QString& f) { m_field = f; }
    QString text = QStringLiteral("untouched");

private:
    QString m_field;
    QStringList* m_log;
};
} // namespace

class TestData : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_path;
    std::shared_ptr<Database> m_held;

private slots:
    void initTestCase()
    {
        m_path = m_dir.filePath(QStringLiteral("France.mdb"));
        QCOMPARE(writeFixture(m_path, kPassword, lessonSql()), QString());
        m_held = OpenDatabase(QString(), QStringLiteral(";DATABASE=") + m_path + QStringLiteral(";PWD=") + kPassword);
        QVERIFY(m_held);
    }

    void refreshOpensOnTheFirstRecordAndFillsFrenchLast()
    {
        QStringList log;
        FakeBox texten("txtTexten", "FranceText", &log);
        FakeBox anim("txtAnim", "Animat", &log);
        FakeBox picture("txtPicture", "Picture1", &log);
        FakeBox unbound("txtInneholl", "", &log);
        Data data;
        data.bind(&texten, Data::FillOrder::Last); // bound first, filled last
        data.bind(&anim);
        data.bind(&unbound);
        data.bind(&picture);
        data.setDatabaseName(m_path);
        data.setRecordSource(QStringLiteral("Lektion7"));
        QVERIFY(!data.isOpen());
        data.Refresh();
        QVERIFY(data.isOpen());
        QCOMPARE(log, (QStringList{"txtAnim=Greet", "txtPicture=zebra.png", "txtTexten=Zèbre"}));
        QCOMPARE(unbound.text, QStringLiteral("untouched"));

        log.clear();
        data.recordset()->MoveNext();
        QCOMPARE(log.last(), QStringLiteral("txtTexten=Abricot"));
        QCOMPARE(anim.text, QStringLiteral("Explain"));

        // Past the end there is no record: every bound box empties.
        data.recordset()->MoveLast();
        data.recordset()->MoveNext();
        QVERIFY(data.recordset()->EOF_());
        QCOMPARE(texten.text, QString());
        QCOMPARE(picture.text, QString());
    }

    // The lesson windows pick txtNative's field after binding it.
    void fieldChosenAfterBindingIsUsed()
    {
        QStringList log;
        FakeBox native("txtNative", "", &log);
        Data data;
        data.bind(&native);
        data.setDatabaseName(m_path);
        data.setRecordSource(QStringLiteral("Lektion7"));
        data.Refresh();
        QCOMPARE(native.text, QStringLiteral("untouched"));
        native.setField(QStringLiteral("SvenskaText"));
        data.recordset()->MoveNext();
        QCOMPARE(native.text, QStringLiteral("Aprikos"));
    }

    void boxDestroyedWhileBoundIsForgotten()
    {
        QStringList log;
        Data data;
        data.setDatabaseName(m_path);
        data.setRecordSource(QStringLiteral("Lektion7"));
        {
            FakeBox gone("txtRuVoc", "RussianVoc", &log);
            data.bind(&gone);
        }
        data.Refresh();
        data.recordset()->MoveNext();
        QVERIFY(log.isEmpty());
    }

    // What cannot open leaves the cursor closed and the boxes empty; the
    // window decides what to do with the report.
    void failedRefreshClosesTheCursor_data()
    {
        QTest::addColumn<QString>("databaseName");
        QTest::addColumn<QString>("source");
        QTest::newRow("missing record source") << "France.mdb" << "Lektion39";
        QTest::newRow("no record source") << "France.mdb" << "";
        QTest::newRow("file never opened with its password") << "Other.mdb" << "Lektion7";
        QTest::newRow("no database name") << "" << "Lektion7";
    }

    void failedRefreshClosesTheCursor()
    {
        QFETCH(QString, databaseName);
        QFETCH(QString, source);
        QStringList log;
        FakeBox texten("txtTexten", "FranceText", &log);
        Data data;
        data.bind(&texten);
        data.setDatabaseName(m_path);
        data.setRecordSource(QStringLiteral("Lektion7"));
        data.Refresh();
        QCOMPARE(texten.text, QStringLiteral("Zèbre"));

        data.setDatabaseName(databaseName.isEmpty() ? QString() : m_dir.filePath(databaseName));
        data.setRecordSource(source);
        QSignalSpy error(&data, &Data::Error);
        data.Refresh();
        QVERIFY(!data.isOpen());
        QCOMPARE(data.recordset(), nullptr);
        QCOMPARE(texten.text, QString());
        QCOMPARE(error.count(), 1);
        QVERIFY(!data.lastError().contains(kPassword));
    }

    void refreshReopensOnTheFirstRecord()
    {
        QStringList log;
        FakeBox texten("txtTexten", "FranceText", &log);
        Data data;
        data.bind(&texten);
        data.setDatabaseName(m_path);
        data.setRecordSource(QStringLiteral("SELECT FranceText FROM Lektion7 WHERE Animat <> ?"),
                             {QStringLiteral("Greet")});
        data.Refresh();
        QCOMPARE(texten.text, QStringLiteral("Abricot"));
        data.recordset()->MoveLast();
        data.Refresh();
        QCOMPARE(texten.text, QStringLiteral("Abricot"));
    }
};

QTEST_GUILESS_MAIN(TestData)
#include "tst_data.moc"
