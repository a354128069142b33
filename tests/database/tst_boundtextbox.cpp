// Bound text boxes report a change only when their text really changes, so a
// lesson window plays a phrase once, and the grid model follows the cursor.
#include "database/boundtextbox.h"
#include "database/data.h"
#include "database/database.h"
#include "database/opendatabase.h"
#include "database/recordset.h"
#include "database/recordsetmodel.h"
#include "database/fixturedb.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

// The temporary folder lives as long as the test object and holds the fixture database that every
// test uses.
class TestBoundTextBox : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_path;
    // Keeps one connection to the fixture open for the whole run.
    std::shared_ptr<Database> m_held;

private slots:
    void initTestCase()
    {
        m_path = m_dir.filePath(QStringLiteral("France.mdb"));
        // Records 1 and 2 share the French text "Bonjour" with different translations; of the Lang
        // words, only apple and apricot begin with "ap".
        const QString sql = QStringLiteral(
            "CREATE TABLE Lektion9 (Position INTEGER PRIMARY KEY, FranceText TEXT, EnglishText TEXT);"
            "INSERT INTO Lektion9 VALUES (1, 'Bonjour', 'Hello');"
            "INSERT INTO Lektion9 VALUES (2, 'Bonjour', 'Good morning');"
            "INSERT INTO Lektion9 VALUES (3, 'Merci', 'Thank you');"
            "CREATE TABLE Lang (English TEXT, France TEXT);"
            "INSERT INTO Lang VALUES ('apple', 'pomme'), ('apricot', 'abricot'), ('bread', 'pain');");
        QCOMPARE(writeFixture(m_path, QStringLiteral("pw"), sql), QString());
        m_held = OpenDatabase(QString(), QStringLiteral(";DATABASE=") + m_path + QStringLiteral(";PWD=pw"));
        QVERIFY(m_held);
    }

    // setText emits Change only when the text differs: setting the same text again, or "" on an
    // empty box, emits nothing, and the comparison is case-sensitive.
    void setTextSignalsOnlyRealChanges_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("changes");
        QTest::newRow("same text twice") << QStringList{"Bonjour", "Bonjour"} << 1;
        QTest::newRow("different texts") << QStringList{"Bonjour", "Merci"} << 2;
        QTest::newRow("empty box set empty") << QStringList{""} << 0;
        QTest::newRow("back to empty") << QStringList{"Oui", ""} << 2;
        QTest::newRow("case differs") << QStringList{"oui", "Oui"} << 2;
    }

    void setTextSignalsOnlyRealChanges()
    {
        QFETCH(QStringList, texts);
        BoundTextBox box;
        QSignalSpy change(&box, &BoundTextBox::Change);
        for (const QString& t : texts)
            box.setText(t);
        // The spy's count is cast to int to match the column's type, and QTEST compares it with
        // the "changes" column.
        QTEST(int(change.count()), "changes");
        QCOMPARE(box.text(), texts.last());
    }

    void typingSignalsAChange()
    {
        BoundTextBox box;
        QSignalSpy change(&box, &BoundTextBox::Change);
        // Each typed key changes the text, so two keys give two signals.
        QTest::keyClicks(&box, "ab");
        QCOMPARE(change.count(), 2);
        QCOMPARE(box.text(), QStringLiteral("ab"));
    }

    // Two equal neighbouring phrases: moving to the second changes the
    // translation but not the French box, so nothing is played.
    void equalNeighbouringPhrasesPlayOnce()
    {
        BoundTextBox texten;
        texten.setObjectName(QStringLiteral("txtTexten"));
        texten.setDataField(QStringLiteral("FranceText"));
        BoundTextBox native;
        native.setDataField(QStringLiteral("EnglishText"));
        Data data;
        // With FillOrder::Last the French box is filled after the other bound box, so when its
        // Change fires, native already holds the same record's translation.
        data.bind(&texten, Data::FillOrder::Last); // as the lesson windows bind it
        data.bind(&native);
        QStringList seenByFrenchHandler;
        connect(&texten, &BoundTextBox::Change, this, [&] { seenByFrenchHandler << native.text(); });
        data.setDatabaseName(m_path);
        data.setRecordSource(QStringLiteral("Lektion9"));
        // Refresh shows record 1; the first MoveNext reaches record 2, whose French text is
        // unchanged, so no Change fires; the second reaches record 3.
        data.Refresh();
        data.recordset()->MoveNext();
        data.recordset()->MoveNext();
        // The French handler ran for records 1 and 3 and saw their translations.
        QCOMPARE(seenByFrenchHandler, (QStringList{"Hello", "Thank you"}));
    }

    void gridFollowsTheCursor()
    {
        BoundTextBox france;
        france.setDataField(QStringLiteral("France"));
        Data data;
        data.bind(&france);
        // The model reads the same recordset as data, and the source's ? is bound to "ap%".
        RecordsetModel model(&data);
        data.setDatabaseName(m_path);
        data.setRecordSource(QStringLiteral("SELECT English, France FROM Lang WHERE English LIKE ?"),
                             {QStringLiteral("ap%")});
        data.Refresh();
        QTableView grid;
        grid.setModel(&model);
        grid.resize(360, 160);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Rows are fetched on demand, so every row is fetched before they are counted.
        while (model.canFetchMore({}))
            model.fetchMore({});
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("English"));
        QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("abricot"));
        // makeCurrent moves the shared cursor, so the bound box shows row 1's France value.
        model.makeCurrent(1);
        QCOMPARE(france.text(), QStringLiteral("abricot"));
        QCOMPARE(model.currentRow(), 1);
        // The grab is saved for a person to look at; nothing checks it.
        grid.grab().save(QDir::temp().filePath(QStringLiteral("pm_recordset_grid.png")));

        // A new search starts the grid over.
        data.setRecordSource(QStringLiteral("SELECT English, France FROM Lang WHERE English LIKE ?"),
                             {QStringLiteral("zz%")});
        // A search with no rows empties the model and clears the bound box.
        data.Refresh();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(france.text(), QString());
    }
};

QTEST_MAIN(TestBoundTextBox)
#include "tst_boundtextbox.moc"
