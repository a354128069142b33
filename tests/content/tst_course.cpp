// The compiled course as a learner meets it: every lesson there, in order,
// with a picture and a gesture for every phrase and every translation filled.
#include "app/programfolder.h"
#include "database/database.h"
#include "database/opendatabase.h"
#include "database/recordset.h"
#include "narrator/gesturenames.h"

#include <QtTest>

namespace {
// Fields that must be non-blank after trimming in every record of every lesson.
const QStringList kFields{"FranceText", "RussianVoc", "Animat", "Picture1", "EnglishText",
                          "SvenskaText", "FinnishText", "DeutchText", "SpanishText", "RussianText"};
}

class Course : public QObject {
    Q_OBJECT
private slots:
    // Both course databases are opened once for all tests; a failure reports
    // lastOpenDatabaseError.
    void initTestCase()
    {
        m_course = OpenDatabase(QString(), courseConnectString("France.mdb"));
        QVERIFY2(m_course, qPrintable(lastOpenDatabaseError()));
        m_print = OpenDatabase(QString(), courseConnectString("Print.mdb"));
        QVERIFY2(m_print, qPrintable(lastOpenDatabaseError()));
    }

    void everyLessonIsComplete_data()
    {
        QTest::addColumn<int>("lesson");
        // One row for each lesson 1 to 38, named after its table so a failure names the lesson.
        for (int n = 1; n <= 38; ++n)
            QTest::newRow(qPrintable(QString("Lektion%1").arg(n))) << n;
    }

    void everyLessonIsComplete()
    {
        QFETCH(int, lesson);
        QString error;
        auto rs = m_course->openRecordset(QString("Lektion%1").arg(lesson), {}, &error);
        QVERIFY2(rs, qPrintable(error));
        // The topic record and 15 to 40 phrases.
        QVERIFY2(rs->RecordCount() >= 16 && rs->RecordCount() <= 41,
                 qPrintable(QString::number(rs->RecordCount())));
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            const QString where = QString("lesson %1 record %2").arg(lesson).arg(rs->AbsolutePosition() + 1);
            for (const QString& field : kFields)
                QVERIFY2(!rs->field(field).trimmed().isEmpty(), qPrintable(where + ": empty " + field));
            // Animat must name a gesture the narrator knows.
            QVERIFY2(narrator::isKnownGesture(rs->field("Animat").toStdString()),
                     qPrintable(where + ": gesture " + rs->field("Animat")));
            const QString picture = rs->field("Picture1");
            // Picture1 must name a file that exists under Pictures in the program folder.
            QVERIFY2(QFile::exists(inProgramFolder("Pictures/" + picture)), qPrintable(where + ": picture " + picture));
            const QString french = rs->field("FranceText");
            // French puts a no-break space before ? ! : ; and the voice's text has no tag characters.
            static const QRegularExpression plainSpaceBeforePunct(" [?!:;]");
            // Only an ordinary space before ? ! : ; matches, so text that uses a no-break space
            // there passes.
            QVERIFY2(!plainSpaceBeforePunct.match(french).hasMatch(), qPrintable(where + ": " + french));
            // Neither the French text nor RussianVoc may hold a double quote or a backslash.
            for (const QString& spokenOrShown : {french, rs->field("RussianVoc")})
                QVERIFY2(!spokenOrShown.contains('"') && !spokenOrShown.contains('\\'),
                         qPrintable(where + ": " + spokenOrShown));
        }
    }

    // For each lesson, Print.mdb's Kursen rows for that lesson, chosen with a bound parameter,
    // must match the lesson table's record count, topic record included.
    void printableLessonsHoldEveryPhrase()
    {
        for (int lesson = 1; lesson <= 38; ++lesson) {
            auto phrases = m_course->openRecordset(QString("Lektion%1").arg(lesson));
            auto printable = m_print->openRecordset("SELECT * FROM Kursen WHERE Lektion = ?",
                                                    {QString::number(lesson)});
            QVERIFY(phrases && printable);
            QCOMPARE(printable->RecordCount(), phrases->RecordCount());
        }
    }

private:
    std::shared_ptr<Database> m_course;
    std::shared_ptr<Database> m_print;
};

QTEST_GUILESS_MAIN(Course)
#include "tst_course.moc"
