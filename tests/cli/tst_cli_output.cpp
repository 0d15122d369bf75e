// zr417a-cli as scripts and cron jobs meet it: standard output that cannot
// take what is written (/dev/full, a pipe whose reader went away), a disk
// that fills while a log or a capture grows, a cable missing when a cron job
// runs. In-process where the meter must be looked at afterwards, as the real
// program in a shell where the process's own streams and limits matter.
#include "CliRun.h"

#include "cli/FdOutput.h"
#include "cli/RowFormat.h"
#include "common/FileSizeLimit.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QByteArray NoSpace = QByteArray("No space left on device");
const QByteArray TooLarge = QByteArray(std::strerror(EFBIG));

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every line whole: ends with CRLF, 15 cells.
bool WholeCsvLines(const QByteArray& data)
{
    if (!data.endsWith("\r\n"))
        return false;
    for (const QByteArray& line : data.chopped(1).split('\n'))
        if (!line.endsWith('\r') || line.count(',') != 14)
            return false;
    return true;
}

// The real program in bash, its status and standard error.
struct TShell {
    int status = -1;
    QByteArray out, err;
};

TShell Shell(const QString& script, const QString& dir = {})
{
    QProcess p;
    if (!dir.isEmpty())
        p.setWorkingDirectory(dir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CLI", ZR417A_CLI);
    p.setProcessEnvironment(env);
    p.start("bash", { "-c", script });
    TShell r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.err = "did not end within a minute";
        return r;
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

} // namespace

class TestCliOutput : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        THidBuses::SetSystemBusEnabled(false);
        QLoggingCategory::setFilterRules("zr417a.frames.debug=false");
        std::signal(SIGPIPE, SIG_IGN); // as main() does
    }
    void cleanup() { RunOutput = nullptr; }

    void fullStandardOutput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("saved --delete-all") << QStringList { "saved", "--delete-all" };
        QTest::newRow("list") << QStringList { "list" };
        QTest::newRow("recordings") << QStringList { "recordings" };
        QTest::newRow("recording 1") << QStringList { "recording", "1" };
        QTest::newRow("stream -n 3") << QStringList { "stream", "-n", "3" };
        QTest::newRow("--help") << QStringList { "--help" };
        QTest::newRow("--version") << QStringList { "--version" };
    }

    // Standard output on a full disk: every command fails with the reason,
    // and the meter keeps its stored readings.
    void fullStandardOutput()
    {
        QFETCH(QStringList, args);
        TRig rig;
        const size_t stored = rig.meter->SaveCount();
        QVERIFY(stored > 0);
        const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        TFdOutput full(fd);
        RunOutput = &full;
        const TResult r = Run(args, rig.meter.get());
        ::close(fd);
        QCOMPARE(r.status, CliStatus::Failure);
        QCOMPARE(r.err, "zr417a-cli: cannot write to standard output: " + NoSpace + "\n");
        QCOMPARE(rig.meter->SaveCount(), stored);
        QVERIFY(!rig.meter->Streaming());
    }

    void readerGone_data()
    {
        QTest::addColumn<QStringList>("args");
        // The write after the reader left fails with EPIPE.
        QTest::newRow("every reading") << QStringList { "stream" };
        // No write comes for a day: the hang-up itself is noticed.
        QTest::newRow("one a day") << QStringList { "stream", "--interval", "86400" };
        QTest::newRow("saved --delete-all") << QStringList { "saved", "--delete-all" };
    }

    // The reader of the pipe went away (| head): the meter stops streaming
    // at once and the command ends quietly with 141, as a program that
    // SIGPIPE killed; the meter keeps its stored readings.
    void readerGone()
    {
        QFETCH(QStringList, args);
        TRig rig;
        const size_t stored = rig.meter->SaveCount();
        int fds[2];
        QVERIFY(::pipe2(fds, O_CLOEXEC) == 0);
        ::close(fds[0]);
        TFdOutput pipe(fds[1]);
        RunOutput = &pipe;
        // A run that does not end would wait the whole day.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { std::raise(SIGINT); });
        guard.start(30000);
        const TResult r = [&] {
            TResult res = Run(args, rig.meter.get(), {}, true);
            return res;
        }();
        ::close(fds[1]);
        QCOMPARE(r.status, CliStatus::BrokenPipe);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QVERIFY(!rig.meter->Streaming());
        QCOMPARE(rig.meter->SaveCount(), stored);
    }

    // A log on a disk that fills: the run ends at the first line that does
    // not fit, with the reason, and the file ends with the last whole line.
    void streamToFileOnAFullDisk()
    {
        TRig rig;
        QTemporaryDir dir;
        const QString csv = dir.filePath("log.csv");
        TResult r;
        {
            TFileSizeLimit limit(1500);
            QVERIFY(limit.Active());
            r = Run({ "stream", "-o", csv }, rig.meter.get());
        }
        QCOMPARE(r.status, CliStatus::Failure);
        QCOMPARE(r.err, "zr417a-cli: cannot write " + csv.toUtf8() + ": " + TooLarge + "\n");
        QVERIFY(!rig.meter->Streaming());
        const QByteArray data = ReadAll(csv);
        QVERIFY(data.size() > 1000 && data.size() <= 1500);
        QVERIFY2(WholeCsvLines(data), data.right(200).constData());
    }

    // A cron job run while the cable is unplugged leaves the last log as it
    // was; a meter that answers replaces it.
    void streamWithoutCableKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString csv = dir.filePath("old.csv");
        QFile old(csv);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("yesterday\r\n") == 11);
        old.close();
        TResult r = Run({ "stream", "-n", "2", "-o", csv });
        QCOMPARE(r.status, CliStatus::NoDevice);
        QCOMPARE(ReadAll(csv), QByteArray("yesterday\r\n"));

        TRig rig;
        r = Run({ "stream", "-n", "2", "-o", csv }, rig.meter.get());
        QCOMPARE(r.status, CliStatus::Ok);
        const QByteArray data = ReadAll(csv);
        QVERIFY2(data.startsWith("NO.,Time,") && data.count('\n') == 3, data.constData());
    }

    // A capture on a disk that fills: the command says so and fails; the
    // stream ends, and --delete-all deletes nothing.
    void captureOnAFullDisk()
    {
        TRig rig;
        const size_t stored = rig.meter->SaveCount();
        QTemporaryDir dir;
        const QString capture = dir.filePath("session.txt");
        TResult stream, saved;
        {
            TFileSizeLimit limit(600);
            QVERIFY(limit.Active());
            stream = Run({ "--capture", capture, "stream" }, rig.meter.get());
            saved = Run({ "--capture", capture, "saved", "--delete-all" }, rig.meter.get());
        }
        QCOMPARE(stream.status, CliStatus::Failure);
        QCOMPARE(stream.err, "zr417a-cli: the capture " + capture.toUtf8() + " stopped: " + TooLarge + "\n");
        QVERIFY(!rig.meter->Streaming());
        QCOMPARE(saved.status, CliStatus::Failure);
        QVERIFY2(saved.err.contains("the capture " + capture.toUtf8() + " stopped: " + TooLarge), saved.err.constData());
        QCOMPARE(rig.meter->SaveCount(), stored);
    }

    // The program itself: a full standard output fails before anything is
    // deleted; a pipe closed early ends the stream at once with 141; a file
    // size limit (ulimit -f) is a full disk, not a silent death.
    void asAProgram()
    {
        QTemporaryDir dir;
        TShell r = Shell(R"("$CLI" --simulate --capture cap.txt saved --delete-all > /dev/full)", dir.path());
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, "zr417a-cli: cannot write to standard output: " + NoSpace + "\n");
        const QByteArray capture = ReadAll(dir.filePath("cap.txt"));
        QVERIFY(capture.contains(" > "));
        QVERIFY2(!capture.contains("> AB CD 05 00 09 FF FF"), capture.constData()); // no delete-all frame

        r = Shell(R"("$CLI" --simulate --help > /dev/full)");
        QCOMPARE(r.status, 1);

        r = Shell(R"("$CLI" --simulate=both list)");
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out.count('\n'), 2);

        r = Shell(R"("$CLI" --simulate stream | head -2 > /dev/null; echo "${PIPESTATUS[0]}")");
        QCOMPARE(r.out, QByteArray("141\n"));
        QVERIFY2(r.err.isEmpty(), r.err.constData());

        r = Shell(R"(ulimit -f 1; "$CLI" --simulate stream -o log.csv)", dir.path());
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.endsWith(TooLarge + "\n"), r.err.constData());
        const QByteArray log = ReadAll(dir.filePath("log.csv"));
        QVERIFY(log.size() > 500 && log.size() <= 1024);
        QVERIFY(WholeCsvLines(log));
    }

    // Outputs × commands, as the real program in a shell: nothing is deleted
    // before its output is known to be whole where it lands, an old file
    // stays until its first new line is written, a FIFO without a reader
    // does not hold the program past a signal. A capture beside each run
    // tells what went to the meter ("> AB CD 05 00 09" deletes every stored
    // reading).
    void outputTargets_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("file"); // looked at afterwards
        QTest::addColumn<QString>("has");
        QTest::addColumn<QString>("hasNot");
        const QString del = "> AB CD 05 00 09 FF FF";
        QTest::newRow("delete-all into a pipe read in part")
            << R"("$CLI" --simulate --capture cap.txt saved --delete-all | head -c 10 > /dev/null; exit "${PIPESTATUS[0]}")" << 2
            << "cap.txt" << "" << del;
        QTest::newRow("delete-all into a FIFO read in part")
            << R"(mkfifo f; head -c 10 f > /dev/null & "$CLI" --simulate --capture cap.txt saved --delete-all -o f; s=$?; : > f; wait; exit $s)"
            << 2 << "cap.txt" << "" << del;
        QTest::newRow("delete-all into a file") << R"("$CLI" --simulate --capture cap.txt saved --delete-all > out.csv)" << 0
                                                << "cap.txt" << del << "";
        QTest::newRow("stream into a FIFO nobody reads, SIGTERM")
            << R"(mkfifo f; "$CLI" --simulate stream -o f & p=$!; sleep 1; kill -TERM $p; wait $p)" << 143 << "" << "" << "";
        QTest::newRow("stream into a FIFO nobody reads, SIGINT")
            << R"(mkfifo f; "$CLI" --simulate stream -o f & p=$!; sleep 1; kill -INT $p; wait $p)" << 130 << "" << "" << "";
        QTest::newRow("capture without a cable") << R"(echo old > cap.txt; "$CLI" --capture cap.txt stream -n 1)" << 3
                                                 << "cap.txt" << "old" << "ZR417A";
        QTest::newRow("capture onto the capture replayed")
            << R"("$CLI" --simulate --capture in.txt stream -n 2 > /dev/null && cp in.txt before.txt && "$CLI" --replay in.txt --capture in.txt stream -n 1; s=$?; cmp -s in.txt before.txt || s=99; exit $s)"
            << 2 << "" << "" << "";
        QTest::newRow("stream -o onto a file, first line fails")
            << R"(echo old > log.csv; ulimit -f 0; "$CLI" --simulate stream -n 2 -o log.csv)" << 1 << "log.csv" << "old" << "NO.";
        QTest::newRow("capture onto a file, first line fails")
            << R"(echo old > cap.txt; ulimit -f 0; "$CLI" --simulate --capture cap.txt stream -n 2 > /dev/null)" << 1 << "cap.txt" << "old" << "ZR417A";
        QTest::newRow("delete-all with a capture that fills")
            << R"(ulimit -f 1; "$CLI" --simulate --capture cap.txt saved --delete-all -o out.csv 2> err.txt; s=$?; grep -q "stored readings were deleted" err.txt && grep -q "05 00 09 FF FF" cap.txt && exit $s; grep -q "nothing was deleted" err.txt && ! grep -q "05 00 09 FF FF" cap.txt && exit $s; exit 99)"
            << 1 << "" << "" << "";
    }

    void outputTargets()
    {
        QFETCH(QString, script);
        QFETCH(int, status);
        QFETCH(QString, file);
        QFETCH(QString, has);
        QFETCH(QString, hasNot);
        QTemporaryDir dir;
        const TShell r = Shell(script, dir.path());
        QVERIFY2(r.status == status, qPrintable(QString("status %1: %2").arg(r.status).arg(QString::fromUtf8(r.err))));
        if (file.isEmpty())
            return;
        const QByteArray data = ReadAll(dir.filePath(file));
        QVERIFY2(has.isEmpty() || data.contains(has.toUtf8()), data.constData());
        QVERIFY2(hasNot.isEmpty() || !data.contains(hasNot.toUtf8()), data.constData());
    }

    // An input that never ends is refused at the bound of a recording file,
    // not read into all of memory.
    void convertEndlessInput()
    {
        const TResult r = Run({ "convert", "/dev/zero" });
        QCOMPARE(r.status, CliStatus::Failure);
        QCOMPARE(r.err, QByteArray("zr417a-cli: /dev/zero is too large for a recording file\n"));
    }

    void isoZone_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QByteArray>("zone");
        const QDate winter(2026, 1, 15), summer(2026, 7, 15);
        const QTime noon(12, 0);
        QTest::newRow("UTC") << QDateTime(winter, noon, Qt::UTC) << QByteArray("Z");
        QTest::newRow("Berlin, winter") << QDateTime(winter, noon, QTimeZone("Europe/Berlin")) << QByteArray("+01:00");
        QTest::newRow("Berlin, summer") << QDateTime(summer, noon, QTimeZone("Europe/Berlin")) << QByteArray("+02:00");
        QTest::newRow("Newfoundland") << QDateTime(winter, noon, QTimeZone("America/St_Johns")) << QByteArray("-03:30");
        QTest::newRow("Kathmandu") << QDateTime(winter, noon, QTimeZone("Asia/Kathmandu")) << QByteArray("+05:45");
    }

    // Times carry their offset, so a log runs forward across a change of
    // daylight saving time.
    void isoZone()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QByteArray, zone);
        QCOMPARE(IsoZone(moment), zone);
    }

    // The stream's times: local with the offset, or UTC with --utc; in CSV
    // and JSON alike. A reading the meter cannot show is "-OL" in the CSV
    // (no apostrophe) and null with its status in JSON.
    void streamTimesAndOverloads()
    {
        TRig rig;
        const TResult local = Run({ "stream", "-n", "1" }, rig.meter.get());
        const TResult utc = Run({ "stream", "-n", "1", "--utc", "-f", "json" }, rig.meter.get());
        QCOMPARE(local.status, CliStatus::Ok);
        QCOMPARE(utc.status, CliStatus::Ok);
        const QByteArray localTime = local.out.split('\n').value(1).split(',').value(1);
        QVERIFY2(localTime.endsWith(IsoZone(QDateTime::currentDateTime())), localTime.constData());
        QVERIFY(QDateTime::fromString(QString::fromLatin1(localTime), Qt::ISODateWithMs).isValid());
        const QJsonObject o = QJsonDocument::fromJson(utc.out).object();
        const QDateTime t = QDateTime::fromString(o.value("time").toString(), Qt::ISODateWithMs);
        QVERIFY2(o.value("time").toString().endsWith('Z'), qPrintable(o.value("time").toString()));
        QVERIFY(qAbs(t.secsTo(QDateTime::currentDateTimeUtc())) < 60);
        QCOMPARE(o.value("mainStatus").toString(), QString("ok"));

        rig.meter->SetState(0x3111, 1, false);
        rig.meter->SetInput(-1e6);
        const TResult csv = Run({ "stream", "-n", "1" }, rig.meter.get());
        QCOMPARE(csv.out.split('\n').value(1).split(',').value(7), QByteArray("-OL"));
        const TResult json = Run({ "stream", "-n", "1", "-f", "json" }, rig.meter.get());
        const QJsonObject ol = QJsonDocument::fromJson(json.out).object();
        QVERIFY(ol.value("main").isNull());
        QCOMPARE(ol.value("mainStatus").toString(), QString("-OL"));
    }

    // The same CSV whether written with -o or to standard output: no
    // byte-order mark in either.
    void oneCsvShape()
    {
        TRig rig;
        QTemporaryDir dir;
        const QString csv = dir.filePath("saved.csv");
        const TResult toFile = Run({ "saved", "-o", csv }, rig.meter.get());
        const TResult toOut = Run({ "saved" }, rig.meter.get());
        QCOMPARE(toFile.status, CliStatus::Ok);
        QCOMPARE(ReadAll(csv), toOut.out);
        QVERIFY(toOut.out.startsWith("NO.,Time,"));
    }
};

QTEST_GUILESS_MAIN(TestCliOutput)
#include "tst_cli_output.moc"
