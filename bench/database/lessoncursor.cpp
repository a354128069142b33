// Opening a lesson and stepping through it, on the course files the build
// wrote into the program folder (real key-derivation cost):
//   - the first open of France.mdb and LexikonFR.mdb in a run (key derivation,
//     read, decrypt, load), each in a fresh process, and the same with the key
//     prepared ahead as start-up can do;
//   - later opens in the same run, released in between (file read again with
//     the remembered key) and while a window holds the file (shared);
//   - the lesson cursor: Data1 opened on "LektionN" with ten bound fields;
//   - one move of the cursor with the bound fields refreshed.
// The budget for everything after the first open is well under a frame (16.7 ms).
//   bench_lessoncursor [rounds] [program folder]
#include "app/programfolder.h"
#include "database/data.h"
#include "database/database.h"
#include "database/opendatabase.h"
#include "database/recordset.h"
#include "database/sealedimage.h"

#include <QObject>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void report(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    const double p95 = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    std::printf("%-52s n=%5zu  median %8.3f ms  p95 %8.3f ms  max %8.3f ms\n", what, ms.size(), median, p95,
                ms.back());
}

// The first open of a run, measured in a child so that nothing is cached;
// with `prepared`, start-up has derived the key ahead (PrepareDatabaseKey).
double firstOpenInFreshProcess(const QString& file, bool prepared = false)
{
    int pipeFd[2];
    if (pipe(pipeFd) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFd[0]);
        if (prepared)
            PrepareDatabaseKey(courseConnectString(file));
        const auto t0 = Clock::now();
        auto db = OpenDatabase(QString(), courseConnectString(file));
        double ms = db ? msSince(t0) : -1;
        (void)!write(pipeFd[1], &ms, sizeof ms);
        _exit(0);
    }
    close(pipeFd[1]);
    double ms = -1;
    (void)!read(pipeFd[0], &ms, sizeof ms);
    close(pipeFd[0]);
    waitpid(pid, nullptr, 0);
    return ms;
}

class FieldSink : public DataBinding {
public:
    FieldSink(QString field, QObject* owner) : m_field(std::move(field)), m_owner(owner) {}
    QString dataField() const override { return m_field; }
    void showFieldValue(const QString& value) override { m_value = value; }
    QObject* bindingObject() override { return m_owner; }

private:
    QString m_field;
    QString m_value;
    QObject* m_owner;
};

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    if (argc > 2)
        setenv("PARLOMUNDO_PROGRAM_DIR", argv[2], 1);
    else if (!getenv("PARLOMUNDO_PROGRAM_DIR"))
        setenv("PARLOMUNDO_PROGRAM_DIR", PARLOMUNDO_PROGRAM_DIR, 1);

    std::vector<double> firstCourse, firstLexicon, firstPrepared;
    for (int i = 0; i < rounds; ++i) {
        firstCourse.push_back(firstOpenInFreshProcess(QStringLiteral("France.mdb")));
        firstLexicon.push_back(firstOpenInFreshProcess(QStringLiteral("LexikonFR.mdb")));
        firstPrepared.push_back(firstOpenInFreshProcess(QStringLiteral("France.mdb"), true));
    }
    if (*std::min_element(firstCourse.begin(), firstCourse.end()) < 0) {
        std::fprintf(stderr, "cannot open France.mdb in the program folder: %s\n", qPrintable(lastOpenDatabaseError()));
        return 1;
    }
    report("first open of France.mdb in a run", firstCourse);
    report("first open of LexikonFR.mdb in a run", firstLexicon);
    report("first open of France.mdb, key prepared at start-up", firstPrepared);

    // Prime the key cache as a lesson window's first load does.
    const QString courseConnect = courseConnectString(QStringLiteral("France.mdb"));
    const QString coursePath = inProgramFolder(QStringLiteral("France.mdb"));
    if (!OpenDatabase(QString(), courseConnect))
        return 1;

    std::vector<double> reopen, shared, cursorOpen, move;
    for (int i = 0; i < rounds * 20; ++i) {
        auto t0 = Clock::now();
        auto held = OpenDatabase(QString(), courseConnect); // nothing holds it: read again
        reopen.push_back(msSince(t0));
        t0 = Clock::now();
        auto again = OpenDatabase(QString(), courseConnect); // a window holds it
        shared.push_back(msSince(t0));

        const QStringList fields = {"FranceText",  "RussianVoc", "Animat",      "Picture1",    "EnglishText",
                                    "SvenskaText", "FinnishText", "DeutchText", "SpanishText", "RussianText"};
        for (int lesson = 1; lesson <= 38; ++lesson) {
            QObject owner;
            std::vector<std::unique_ptr<FieldSink>> sinks;
            Data data;
            for (const QString& f : fields) {
                sinks.push_back(std::make_unique<FieldSink>(f, &owner));
                data.bind(sinks.back().get());
            }
            t0 = Clock::now();
            data.setDatabaseName(coursePath);
            data.setRecordSource(QStringLiteral("Lektion%1").arg(lesson));
            data.Refresh();
            cursorOpen.push_back(msSince(t0));
            Recordset* rs = data.recordset();
            if (!rs)
                continue;
            while (!rs->EOF_()) {
                t0 = Clock::now();
                rs->MoveNext();
                move.push_back(msSince(t0));
            }
            while (!rs->BOF()) {
                t0 = Clock::now();
                rs->MovePrevious();
                move.push_back(msSince(t0));
            }
        }
    }
    report("later open of France.mdb, file read again", reopen);
    report("later open of France.mdb while a window holds it", shared);
    report("lesson cursor opened on its first record", cursorOpen);
    report("one cursor move, ten bound fields refreshed", move);
    std::printf("key derivations in this process: %d\n", sealed::keyDerivationCount());
    return 0;
}
