// Record files, CSV export, log to file and the printed report.
#include "RecordTestUtil.h"
#include "common/EndlessDevice.h"
#include "common/FakeDialogs.h"
#include "common/FileSizeLimit.h"
#include "display/ChartView.h"
#include "log/Record.h"
#include "log/RecordCsv.h"
#include "log/RecordFile.h"
#include "log/RecordReport.h"
#include "protocol/Commander.h"
#include "waveform/Waveform.h"

#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing file compares
// like an empty one.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the file's contents; on failure QVERIFY and QCOMPARE return only from this helper,
// marking the running test failed while the caller goes on.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Wires a record log to a chart and a command engine and drives it with a settable clock, so every
// logged row gets a known time.
struct TRig {
    TCommander Commander;
    TfrmChart Chart;
    TfrmRecord Log;
    // Read by the log's clock on each reading; Feed moves it on by 1.5 s after each one, so the
    // first row kept after construction is timed 08:30:16.750 and the next 08:30:18.250.
    QDateTime Now { QDate(2024, 5, 1), QTime(8, 30, 15, 250) };

    TRig()
    {
        Log.SetChart(&Chart);
        Log.SetCommander(&Commander);
        Log.SetClock([this] { return Now; });
        // Later readings of the same function then start on an empty table, with the clock already
        // moved on once.
        Feed(Plain(CodeVDC, 2, 0)); // a first reading of the function, then an empty table
        Log.ClearRecords();
    }
    // Wraps the reading in a live frame and hands it to the log as received bytes, then advances
    // the clock, so each row carries the time from before the advance.
    void Feed(const TReading& r)
    {
        const auto b = LiveFrame(r);
        Log.Receive(b.data(), uint32_t(b.size()));
        Now = Now.addMSecs(1500);
    }
    // Counts the main series' points by their x values; live readings and loads both add to it.
    size_t ChartPoints() const { return Chart.Chart()->MainSeries()->BackXValues().size(); }
    // Rows of every kind the meter sends, units with signs outside ASCII.
    void FeedVariety()
    {
        // Seven rows in this order: plain, relative with a two-word unit, two overloads, auxiliary
        // values, a Max/Min statistic and a comparison; later checks index them by position.
        Feed(Plain(CodeVDC, 2, 1.5f, 0x30, "V"));
        Feed(Plain(CodeVDC, 2, -2.25f, 0x20, "mV ac+dc", ReadingFlag::Rel));
        Feed(Plain(CodeVDC, 2, 0, 0x31, "V"));
        Feed(Plain(CodeVDC, 2, 0, 0x32, "V"));
        TReading aux = Plain(CodeVDC, 2, 12.5f, 0x10, "k~", ReadingFlag::Aux1 | ReadingFlag::Aux3);
        // "\xB0" and "\xB5" are split from the next letter because C and A are hex digits the
        // escape would swallow; reloaded, they must read as ° and µ.
        aux.Aux1 = Value(21.5f, 0x10, "\xB0" "C");
        aux.Aux3 = Value(70.7f, 0x10, "\xB0" "F");
        Feed(aux);
        // The main unit is empty and MaxMinUnit is set, and reloaded this row's main unit reads
        // µA.
        TReading mm = Plain(CodeVDC, 2, 3.25f, 0x20, "", ReadingFlag::MaxMin | ReadingFlag::Rel);
        mm.Aux1 = Value(4, 0x00);
        mm.Aux2 = Value(3.5f, 0x10);
        mm.Aux3 = Value(-1, 0x00);
        mm.MaxMinUnit = "\xB5" "A";
        Feed(mm);
        // COMPResult 1 comes back as "Comp Fail" in Mode_Other, and the CSV carries the two limits
        // as -0.250 and +1.500.
        TReading comp = Plain(CodeVDC, 2, 1.2f, 0x30, "M~", ReadingFlag::COMP);
        comp.COMPMode = 0;
        comp.COMPResult = 1;
        comp.COMPDot = 3;
        comp.COMPValue1 = 1.5f;
        comp.COMPValue2 = -0.25f;
        Feed(comp);
    }
};

// Compares count rows field by field; Time is stored in days, so multiplying the difference by
// 86,400,000 gives milliseconds, and a time that went through a file need only agree to the
// millisecond.
void CompareRows(const TfrmRecord& a, int aFirst, const TfrmRecord& b, int bFirst, int count)
{
    for (int i = 0; i < count; ++i) {
        for (int f = 0; f < RecordFieldCount; ++f)
            QCOMPARE(b.RecordText(bFirst + i, f), a.RecordText(aFirst + i, f));
        const double ta = a.Model()->Store().Row(aFirst + i).Time;
        const double tb = b.Model()->Store().Row(bFirst + i).Time;
        QVERIFY2(std::abs(ta - tb) * 86400000.0 < 1.0, "row time differs by a millisecond or more");
    }
}

// Counts page objects by their "/Type /Page" entries; [^s] keeps the "/Pages" tree node out, and
// Latin-1 maps each byte to one character so binary streams decode without error.
int PdfPageCount(const QByteArray& pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    int n = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++n;
    return n;
}

} // namespace

// Each slot builds its own rig and writes into one temporary directory shared by the whole run.
class TestRecordFiles : public QObject {
    Q_OBJECT
private slots:
    // Every path below lies in this directory, and a failure here skips all the later slots.
    void initTestCase() { QVERIFY(FDir.isValid()); }
    void extensionRule_data();
    void extensionRule();
    void emptyTableWritesHeaderOnly();
    void lineLayout();
    void roundTrip();
    void loadTwiceGivesRowsTwice();
    void loadKeepsRowsWithBlanksAndNonNumbers();
    void badLineEndsLoad_data();
    void badLineEndsLoad();
    void foreignFileRefusedEarly_data();
    void foreignFileRefusedEarly();
    void utf16FileReadInPieces();
    void legacyWindows1252File();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void saveAndLoadThroughDialogs();
    void csvExport();
    void csvNeutralisesFormulas_data();
    void csvNeutralisesFormulas();
    void lineEndsOfEveryKind_data();
    void lineEndsOfEveryKind();
    void numbersWrittenOtherwiseArePlotted();
    void saveDialogsAddTheirExtensionAndAsk();
    void logToFile();
    void logToFileStopsOnFullDisk();
    void logToFileOpenFailure();
    void reportLayout();
    void printToPdf();
    void printPreviewRunsThroughDialogs();

private:
    // Resolves a name inside the temporary directory; names with missing subdirectories give paths
    // whose saves must fail.
    QString Path(const QString& name) const { return FDir.filePath(name); }
    // Removed with its contents when the test object is destroyed.
    QTemporaryDir FDir;
};

void TestRecordFiles::extensionRule_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("TXT kept") << "data.TXT" << "data.TXT";
    QTest::newRow("none") << "data" << "data.xls";
    QTest::newRow("xml kept") << "data.xml" << "data.xml";
    QTest::newRow("xls kept") << "data.Xls" << "data.Xls";
    QTest::newRow("csv") << "log.csv" << "log.csv.xls";
}

// The written name must exist and hold the row's value and unit; removing it leaves the directory
// as the next row found it.
void TestRecordFiles::extensionRule()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    TRig rig;
    rig.Feed(Plain(CodeVDC, 2, 1));
    QVERIFY(rig.Log.SaveToFile(Path(chosen)));
    QVERIFY(QFile::exists(Path(written)));
    QVERIFY(ReadAll(Path(written)).contains("\t1.000\tV\t"));
    QFile::remove(Path(written));
}

// A log with no chart or engine still saves: UTF-8 byte-order mark, sixteen tab-separated headings
// ending in Reserved(Ignore), and CR LF.
void TestRecordFiles::emptyTableWritesHeaderOnly()
{
    TfrmRecord log;
    QVERIFY(log.SaveToFile(Path("empty.txt")));
    QCOMPARE(ReadAll(Path("empty.txt")),
        QByteArray("\xEF\xBB\xBFNO.\tTime\tMode_Primary\tMode_Secondary\tMode_Other\tRangeMin\tRangeMax\t"
                   "MainValue\tMainUnit\tAux1Value\tAux1Unit\tAux2Value\tAux2Unit\tAux3Value\tAux3Unit\t"
                   "Reserved(Ignore)\r\n"));
}

// One reading at 08:30:16.750: the time column shows it cut to the second, while the last column
// holds the full instant as an OLE date number.
void TestRecordFiles::lineLayout()
{
    TRig rig;
    rig.Feed(Plain(CodeVDC, 2, 1.5f, 0x30, "k~"));
    QVERIFY(rig.Log.SaveToFile(Path("line.txt")));
    const QList<QByteArray> lines = ReadAll(Path("line.txt")).split('\n');
    QCOMPARE(lines.size(), 3); // header, row, nothing after the last CR LF
    QVERIFY(lines[1].endsWith('\r'));
    // chopped(1) drops the CR before splitting, so the last item is the bare number.
    const QList<QByteArray> items = lines[1].chopped(1).split('\t');
    QCOMPARE(items.size(), 16);
    QCOMPARE(items[0], QByteArray("1"));
    QCOMPARE(items[1], QByteArray("2024-05-01_08:30:16"));
    // An empty Mode_Other and an absent auxiliary value are both written as NULL.
    QCOMPARE(items[4], QByteArray("NULL"));
    QCOMPARE(items[7], QByteArray("1.500"));
    // The unit bytes "k~" are written as UTF-8 kΩ.
    QCOMPARE(QString::fromUtf8(items[8]), QStringLiteral("k\u03A9"));
    QCOMPARE(items[9], QByteArray("NULL"));
    QCOMPARE(items[15].toDouble(), OleFromDateTime(QDateTime(QDate(2024, 5, 1), QTime(8, 30, 16, 750))));
}

// Saves the seven varied rows and loads them into a fresh rig, whose table starts empty.
void TestRecordFiles::roundTrip()
{
    TRig rig;
    rig.FeedVariety();
    const int n = rig.Log.RecordCount();
    QCOMPARE(n, 7);
    QVERIFY(rig.Log.SaveToFile(Path("trip.xls")));
    TRig other;
    QVERIFY(other.Log.LoadFromFile(Path("trip.xls")));
    QCOMPARE(other.Log.RecordCount(), n);
    CompareRows(rig.Log, 0, other.Log, 0, n);
    QCOMPARE(other.Log.RecordText(0, fModeOther), QString()); // "NULL" comes back empty
    QCOMPARE(other.Log.RecordText(4, fMainUnit), QStringLiteral("k\u03A9"));
    QCOMPARE(other.Log.RecordText(4, fAux1Unit), QStringLiteral("\u00B0C"));
    QCOMPARE(other.Log.RecordText(5, fMainUnit), QStringLiteral("\u00B5A"));
    QCOMPARE(other.Log.RecordText(6, fModeOther), QStringLiteral("Comp Fail"));
    // Replotted: one point per row, "OL" at the range's top, "-OL" at its bottom.
    QCOMPARE(other.ChartPoints(), size_t(n));
    const auto& y = other.Chart.Chart()->MainSeries()->BackYValues();
    // Rows 2 and 3 hold the two overloads; they plot at 60 and -60, the ends of the -60 to 60
    // range this VDC range carries.
    QCOMPARE(y[2], 60.0);
    QCOMPARE(y[3], -60.0);
    // Compared as float because the reading was the float -2.25 and the series holds doubles.
    QCOMPARE(float(y[1]), -2.25f);
}

// Loading appends rather than replaces: one live row plus two loads of seven gives 15, the copies
// at indices 1 to 7 and 8 to 14.
void TestRecordFiles::loadTwiceGivesRowsTwice()
{
    TRig rig;
    rig.FeedVariety();
    QVERIFY(rig.Log.SaveToFile(Path("twice.txt")));
    TRig other;
    other.Feed(Plain(CodeVDC, 2, 9)); // a live row stays in front
    QVERIFY(other.Log.LoadFromFile(Path("twice.txt")));
    QVERIFY(other.Log.LoadFromFile(Path("twice.txt")));
    QCOMPARE(other.Log.RecordCount(), 15);
    CompareRows(rig.Log, 0, other.Log, 1, 7);
    CompareRows(rig.Log, 0, other.Log, 8, 7);
    // The chart shows every row, old ones first, so point j is row j + 1.
    QCOMPARE(other.ChartPoints(), size_t(15));
    // Point 0 is the live row's value 9.
    QCOMPARE(other.Chart.Chart()->MainSeries()->BackYValues()[0], 9.0);
}

void TestRecordFiles::loadKeepsRowsWithBlanksAndNonNumbers()
{
    QByteArray file = "\xEF\xBB\xBF" + RecordFileHeader();
    // A text main value such as "Lead Error" and a Mode_Other other than NULL are kept as text.
    file += "1\t2024-01-01_00:00:00\tVDC\tVDC\tComp Pass\t-60\t60\tLead Error\tV\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\t45292\r\n";
    file += "2\t2024-01-01_00:00:01\tVDC\tVDC\tNULL\t-60\t60\t-----\tV\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\t45292.5\r\n";
    file += "\r\n"; // a blank line holds no row
    // The time text "x" does not stop the row; shown times come from the last column, as 45292.5
    // gives noon for the second row.
    file += "3\tx\tVDC\tVDC\tNULL\tNULL\t60\t2.5\tV\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\t45293\r\n";
    WriteAll(Path("blanks.txt"), file);
    TRig rig;
    QVERIFY(rig.Log.LoadFromFile(Path("blanks.txt")));
    QCOMPARE(rig.Log.RecordCount(), 3);
    QCOMPARE(rig.Log.RecordText(0, fModeOther), QStringLiteral("Comp Pass"));
    QCOMPARE(rig.Log.RecordText(0, fMainValue), QStringLiteral("Lead Error"));
    QCOMPARE(rig.Log.RecordText(1, fTime), QStringLiteral("2024-01-01 12:00:00"));
    // NULL in a range reads back as empty; the text main values plot at 0.
    QCOMPARE(rig.Log.RecordText(2, fRangeMin), QString());
    const auto& y = rig.Chart.Chart()->MainSeries()->BackYValues();
    QCOMPARE(y.size(), size_t(3));
    QCOMPARE(y[0], 0.0);
    QCOMPARE(y[1], 0.0);
    QCOMPARE(y[2], 2.5);
    // Saved again, the empty range comes back as "NULL".
    QVERIFY(rig.Log.SaveToFile(Path("blanks2.txt")));
    QVERIFY(ReadAll(Path("blanks2.txt")).contains("\tNULL\t60\t2.5\t"));
}

// Each row is one line that must stop a load: a wrong item count, a non-integer number or range,
// or a last column that is no finite date number in range. The time text "t" is no fault, since
// the good lines carry it too.
void TestRecordFiles::badLineEndsLoad_data()
{
    QTest::addColumn<QByteArray>("bad");
    const QByteArray good = "\tVDC\tVDC\tNULL\t-60\t60\t1.0\tV\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\t";
    QTest::newRow("15 items") << QByteArray("2\tt\tVDC\tVDC\tNULL\t-60\t60\t1.0\tV\tNULL\tNULL\tNULL\tNULL\tNULL\t45292");
    QTest::newRow("17 items") << QByteArray("2\tt" + good + "45292\textra");
    QTest::newRow("number not a number") << QByteArray("two\tt" + good + "45292");
    QTest::newRow("range not an integer") << QByteArray("2\tt\tVDC\tVDC\tNULL\t-6.5\t60\t1.0\tV\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\t45292");
    QTest::newRow("time not a number") << QByteArray("2\tt" + good + "NULL");
    QTest::newRow("time out of range") << QByteArray("2\tt" + good + "1e300");
    QTest::newRow("time not finite") << QByteArray("2\tt" + good + "nan");
    // The length is given so the embedded zero byte stays part of the line.
    QTest::newRow("garbage") << QByteArray("\x01\x02\xff\xfe\x00zz", 7);
}

void TestRecordFiles::badLineEndsLoad()
{
    QFETCH(QByteArray, bad);
    QByteArray file = "\xEF\xBB\xBF" + RecordFileHeader();
    file += "1\tt\tVDC\tVDC\tNULL\t-60\t60\t1.0\tV\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\t45292\r\n";
    file += bad + "\r\n";
    file += "3\tt\tVDC\tVDC\tNULL\t-60\t60\t1.0\tV\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\t45292\r\n";
    WriteAll(Path("bad.txt"), file);
    TFakeDialogs dialogs;
    dialogs.FileAnswers = { Path("bad.txt") };
    TRig rig;
    // The fake dialog answers with the file name; the load stops at the bad line and reports it.
    rig.Log.LoadClick();
    QCOMPARE(dialogs.Messages, QStringList { "Failed to load the file." });
    QCOMPARE(rig.Log.RecordCount(), 1); // the rows before the bad line stay
    // The chart likewise keeps just the one row read before the bad line.
    QCOMPARE(rig.ChartPoints(), size_t(1));
}

void TestRecordFiles::foreignFileRefusedEarly_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("repeat");
    QTest::newRow("binary, no line ends") << QByteArray() << QByteArray("\x89PNG\x01\x02\xff", 7);
    QTest::newRow("text of another kind") << QByteArray() << QByteArray("a,b,c,d\r\n");
    QTest::newRow("UTF-16 without line ends") << QByteArray("\xFF\xFE") << QByteArray("A\0B\0", 4);
    QTest::newRow("record header, then an endless line")
        << ("\xEF\xBB\xBF" + RecordFileHeader()) << QByteArray("1\t2\t3\t");
}

void TestRecordFiles::foreignFileRefusedEarly()
{
    // A 200 MB file that is no record file used to be read and decoded whole
    // before its first line was looked at.
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, repeat);
    // The device yields its start once, then repeats its second bytes without end.
    TEndlessDevice file(start, repeat);
    TRecordStore store;
    int rows = 0;
    // '.' is the decimal point handed to the reader; the lambda counts rows handed out, which must
    // stay zero.
    QVERIFY(!ReadRecordStream(file, store, '.', [&](const TRecordRow&) { ++rows; }));
    QCOMPARE(rows, 0);
    // Shift binds tighter than <=, so the bound is 1,048,576 bytes taken from the device.
    QVERIFY2(file.Taken <= 1 << 20, qPrintable(QString::number(file.Taken)));
}

void TestRecordFiles::utf16FileReadInPieces()
{
    // Long enough that pieces of the file end inside characters and lines.
    QString text = QString::fromLatin1(RecordFileHeader());
    // Three thousand rows of Ω units written as UTF-16 after the FF FE mark; rows at the start,
    // middle and end are checked.
    for (int i = 1; i <= 3000; ++i)
        text += QStringLiteral("%1\tt\tRes\tRes\tNULL\t0\t600\t%2.5\tk\u03A9\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\t45292\r\n")
                    .arg(i)
                    .arg(i);
    QByteArray file("\xFF\xFE");
    file.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    file.append('1'); // half a code unit at the end is no line
    WriteAll(Path("utf16.txt"), file);
    TfrmRecord log;
    QVERIFY(log.LoadFromFile(Path("utf16.txt")));
    // The odd trailing byte adds no row and does not fail the load.
    QCOMPARE(log.RecordCount(), 3000);
    for (int row : { 0, 1234, 2999 }) {
        QCOMPARE(log.RecordText(row, fMainValue), QString::number(row + 1) + ".5");
        QCOMPARE(log.RecordText(row, fMainUnit), QStringLiteral("k\u03A9"));
    }
}

void TestRecordFiles::legacyWindows1252File()
{
    // Files written before the byte-order mark: 8-bit Windows-1252 text.
    QByteArray file = RecordFileHeader();
    // Without a byte-order mark the bytes B0 and B5 must read as ° and µ, and the time shown is
    // the date 45292 gives, not the text "t".
    file += "1\tt\tTemp\tT1\tNULL\t-40\t1000\t21.5\t\xB0" "C\t3\t\xB5" "A\tNULL\tNULL\tNULL\tNULL\t45292\r\n";
    WriteAll(Path("legacy.txt"), file);
    TfrmRecord log;
    QVERIFY(log.LoadFromFile(Path("legacy.txt")));
    QCOMPARE(log.RecordText(0, fMainUnit), QStringLiteral("\u00B0C"));
    QCOMPARE(log.RecordText(0, fAux1Unit), QStringLiteral("\u00B5A"));
    QCOMPARE(log.RecordText(0, fTime), QStringLiteral("2024-01-01 00:00:00"));
}

void TestRecordFiles::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<bool>("csv");
    QTest::newRow("Save") << false;
    QTest::newRow("Export CSV") << true;
}

void TestRecordFiles::failedSaveKeepsOldFile()
{
    QFETCH(bool, csv);
    TFakeDialogs dialogs;
    TRig rig;
    // 20000 rows make the saved file larger than 1 MiB plus 4 KiB, which the check below requires.
    for (int i = 0; i < 20000; ++i)
        rig.Feed(Plain(CodeVDC, 2, float(i)));
    const QString name = Path(csv ? "keep.csv" : "keep.xls");
    // Both kinds of save go through the dialog path, taking the file name from FileAnswers each
    // time.
    auto save = [&] { csv ? rig.Log.ExportCsvClick() : rig.Log.SaveClick(); };
    dialogs.FileAnswers = { name };
    save();
    // More than one chunk: the first goes out whole and only the small rest
    // does not fit, the write a buffered file loses inside commit().
    const qint64 full = QFileInfo(name).size();
    QVERIFY(full > (1 << 20) + 4096);
    const QByteArray old = "old contents\r\n";
    WriteAll(name, old);
    dialogs.Messages.clear();
    dialogs.FileAnswers = { name };
    {
        // The size limit stops the write 1000 bytes short of the full size, and applies only
        // inside these braces.
        TFileSizeLimit limit(rlim_t(full - 1000));
        save();
    }
    // The failed save leaves the file as written before, byte for byte.
    QCOMPARE(ReadAll(name), old);
    QCOMPARE(dialogs.Messages.size(), 1);
    // The message starts with the fixed text and carries the system's text for EFBIG, the error a
    // file-size limit gives.
    QVERIFY2(dialogs.Messages[0].startsWith("Failed to save file.")
            && dialogs.Messages[0].contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
        qPrintable(dialogs.Messages[0]));
    dialogs.FileAnswers = { name };
    save();
    // Messages were not cleared, so the success message is the second; the full size shows nothing
    // was cut short.
    QCOMPARE(dialogs.Messages.value(1), QStringLiteral("The file was saved."));
    QCOMPARE(QFileInfo(name).size(), full);
}

void TestRecordFiles::saveAndLoadThroughDialogs()
{
    TFakeDialogs dialogs;
    TRig rig;
    rig.Feed(Plain(CodeVDC, 2, 1));
    // The three answers are taken in order by two saves and a load; "dlg" is saved as dlg.xls, the
    // name the load reads back.
    dialogs.FileAnswers = { Path("dlg"), Path("no/such/dir/x.xls"), Path("dlg.xls") };
    rig.Log.SaveClick();
    rig.Log.SaveClick();
    rig.Log.LoadClick();
    QCOMPARE(dialogs.Messages.size(), 2);
    QCOMPARE(dialogs.Messages[0], QStringLiteral("The file was saved."));
    QVERIFY(dialogs.Messages[1].startsWith("Failed to save file.\n\n" + Path("no/such/dir/x.xls") + ": "));
    // FileFilters records one filter per dialog shown, so index 2 is the load dialog's.
    QCOMPARE(dialogs.FileFilters.value(0), QStringLiteral("Excel File (*.xls);;Text File (*.txt)"));
    QCOMPARE(dialogs.FileFilters.value(2), dialogs.FileFilters.value(0)); // both name the kinds alike
    // The loaded row follows the live one.
    QCOMPARE(rig.Log.RecordCount(), 2);
    rig.Log.SaveClick(); // cancelled: nothing said
    QCOMPARE(dialogs.Messages.size(), 2);
}

void TestRecordFiles::csvExport()
{
    TRig rig;
    rig.FeedVariety();
    QVERIFY(rig.Log.ExportCsv(Path("out.csv")));
    const QByteArray csv = ReadAll(Path("out.csv"));
    QVERIFY(csv.startsWith("\xEF\xBB\xBFNO.,Time,Mode_Primary,Mode_Secondary,Mode_Other,RangeMin,RangeMax,"
                           "MainValue,MainUnit,Aux1Value,Aux1Unit,Aux2Value,Aux2Unit,Aux3Value,Aux3Unit\r\n"));
    // mid(3) drops the byte-order mark; an empty part follows the last CR LF.
    const QList<QByteArray> lines = csv.mid(3).split('\n');
    QCOMPARE(lines.size(), 1 + 7 + 1);
    // Unlike the saved file: commas, ISO times with milliseconds, empty cells instead of NULL, and
    // no reserved column.
    QCOMPARE(lines[1], QByteArray("1,2024-05-01T08:30:16.750,VDC,VDC,,-60,60,1.500,V,,,,,,\r"));
    QCOMPARE(lines[2], QByteArray("2,2024-05-01T08:30:18.250,VDC,VDC,Rel,-60,60,-2.25,mV ac+dc,,,,,,\r"));
    QCOMPARE(QString::fromUtf8(lines[5]),
        QStringLiteral("5,2024-05-01T08:30:22.750,VDC,VDC,,-60,60,12.5,k\u03A9,21.5,\u00B0C,,,70.7,\u00B0F\r"));
    // A Mode_Other holding a comma is quoted.
    QVERIFY(lines[6].contains(",\"MaxMin,Rel\","));
    QVERIFY(lines[7].contains(",Comp Fail,"));
    QVERIFY(lines[7].contains(",Inner,,-0.250,,+1.500,"));
}

void TestRecordFiles::csvNeutralisesFormulas_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("cell");
    // Cells starting with =, + or @, or with - not followed by a digit, get a leading apostrophe;
    // a cell with a comma is quoted around the prefixed text.
    QTest::newRow("=") << QByteArray("=1+2") << QByteArray("'=1+2");
    QTest::newRow("+") << QByteArray("+A1") << QByteArray("'+A1");
    QTest::newRow("@") << QByteArray("@SUM(A1)") << QByteArray("'@SUM(A1)");
    QTest::newRow("- letter") << QByteArray("-OL") << QByteArray("'-OL");
    QTest::newRow("- dash") << QByteArray("-----") << QByteArray("'-----");
    QTest::newRow("- digit") << QByteArray("-1x") << QByteArray("-1x");
    QTest::newRow("quoted too") << QByteArray("=A1,B1") << QByteArray("\"'=A1,B1\"");
    QTest::newRow("plain") << QByteArray("VDC") << QByteArray("VDC");
}

void TestRecordFiles::csvNeutralisesFormulas()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, cell);
    TRecordStore store;
    TRecordRow r;
    // The same text goes into the first mode and the first value slot, so its cell appears between
    // commas.
    r.Mode[0] = store.Intern(QString::fromUtf8(text));
    store.SetValueUtf8(r, 0, text, '.');
    QByteArray line;
    AppendCsvLine(line, store, r);
    const QList<QByteArray> expected { ",", cell, ",", cell, "," };
    QVERIFY2(line.contains("," + cell + ","), line.constData());
    // Numbers stay numbers, signed limits included.
    TRecordRow n;
    // A signed number in slot 3 is written as +1.500 with no apostrophe, though it starts with +.
    n.Kind[3] = TValueKind::SignedNumber;
    n.Value[3] = 1.5;
    n.Dot[3] = 3;
    QByteArray numbers;
    AppendCsvLine(numbers, store, n);
    QVERIFY2(numbers.contains(",+1.500,"), numbers.constData());
}

void TestRecordFiles::lineEndsOfEveryKind_data()
{
    QTest::addColumn<QByteArray>("eol");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("LF") << QByteArray("\n");
    QTest::newRow("CR") << QByteArray("\r");
}

void TestRecordFiles::lineEndsOfEveryKind()
{
    QFETCH(QByteArray, eol);
    TRig source;
    source.FeedVariety();
    // Each CR LF, the header's included, becomes the row's line end, and the load must give the
    // same rows as the source.
    QVERIFY(source.Log.SaveToFile(Path("eol.xls")));
    QByteArray bytes = ReadAll(Path("eol.xls"));
    bytes.replace("\r\n", eol);
    WriteAll(Path("eol2.xls"), bytes);
    TRig rig;
    QVERIFY(rig.Log.LoadFromFile(Path("eol2.xls")));
    QCOMPARE(rig.Log.RecordCount(), source.Log.RecordCount());
    CompareRows(source.Log, 0, rig.Log, 0, source.Log.RecordCount());
}

void TestRecordFiles::numbersWrittenOtherwiseArePlotted()
{
    // No byte-order mark here; main values are written in other number forms.
    QByteArray file = RecordFileHeader();
    const char* values[] = { "01.5", "1.", "1e3", "-.5", "2.50", "n/a" };
    for (int i = 0; i < 6; ++i)
        file += QByteArray::number(i + 1) + "\t2024-01-01_00:00:00\tVDC\tVDC\tNULL\t-60\t60\t" + values[i]
            + "\tV\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\t45292\r\n";
    WriteAll(Path("numbers.txt"), file);
    TRig rig;
    QVERIFY(rig.Log.LoadFromFile(Path("numbers.txt")));
    QCOMPARE(rig.Log.RecordCount(), 6);
    const auto& y = rig.Chart.Chart()->MainSeries()->BackYValues();
    // Each is plotted by its value, "n/a" at 0, while the shown text stays as the file has it.
    const QList<double> expected { 1.5, 1.0, 1000.0, -0.5, 2.5, 0.0 };
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(y[size_t(i)], expected[i]);
        // The texts the file carries stay as they were.
        QCOMPARE(rig.Log.RecordText(i, fMainValue), QString::fromLatin1(values[i]));
    }
}

void TestRecordFiles::saveDialogsAddTheirExtensionAndAsk()
{
    TFakeDialogs dialogs;
    TRig rig;
    rig.Feed(Plain(CodeVDC, 2, 1));
    const QByteArray old = "keep me";
    WriteAll(Path("ask.xls"), old);

    // "ask" is saved as ask.xls, which exists: No keeps it, Yes replaces it.
    dialogs.FileAnswers = { Path("ask"), Path("ask") };
    dialogs.MessageAnswers = { QMessageBox::No, QMessageBox::Yes };
    rig.Log.SaveClick();
    // No leaves the file untouched, and the question names the full file name.
    QCOMPARE(ReadAll(Path("ask.xls")), old);
    QCOMPARE(dialogs.Messages.size(), 1);
    QVERIFY(dialogs.Messages[0].contains("ask.xls"));
    rig.Log.SaveClick();
    // Yes writes a record file over it.
    QVERIFY(ReadAll(Path("ask.xls")).startsWith("\xEF\xBB\xBFNO."));
    QCOMPARE(dialogs.Messages.size(), 3); // asked again, then the result

    // A CSV export typed without an extension gets ".csv".
    dialogs.Messages.clear();
    dialogs.FileAnswers = { Path("export") };
    rig.Log.ExportCsvClick();
    QVERIFY(QFile::exists(Path("export.csv")));
    QVERIFY(!QFile::exists(Path("export")));
}

void TestRecordFiles::logToFile()
{
    TFakeDialogs dialogs;
    TRig rig;
    rig.Feed(Plain(CodeVDC, 2, 1)); // before logging: not in the file
    dialogs.FileAnswers = { Path("live.csv") };
    // The dialog answer names the file; logging starts with the next reading.
    rig.Log.LogToFileClick(true);
    QVERIFY(rig.Log.LogToFileActive());
    for (int i = 0; i < 3; ++i) {
        rig.Feed(Plain(CodeVDC, 2, float(10 + i)));
        // On disk at once, read by another handle.
        const QList<QByteArray> lines = ReadAll(Path("live.csv")).split('\n');
        // Header, the rows so far and the empty part after the last CR LF; the first logged row is
        // numbered 2, going on from the row fed before logging.
        QCOMPARE(lines.size(), 2 + i + 1);
        QVERIFY(lines[1 + i].startsWith(QByteArray::number(2 + i) + ","));
    }
    // The meter goes away: the file stays whole and open for when it is back.
    rig.Log.SetRunning(false);
    QVERIFY(rig.Log.LogToFileActive());
    // The last logged reading, 12, is there complete with its line end.
    QVERIFY(ReadAll(Path("live.csv")).endsWith(",12.000,V,,,,,,\r\n"));
    rig.Log.LogToFileClick(false);
    QVERIFY(!rig.Log.LogToFileActive());
    rig.Feed(Plain(CodeVDC, 2, 20));
    // The reading after logging stops adds nothing: header plus three rows.
    QCOMPARE(ReadAll(Path("live.csv")).count('\n'), 4);
    QVERIFY(dialogs.Messages.isEmpty());
    // A function change empties the table; the log on file goes on.
    dialogs.FileAnswers = { Path("live2.csv") };
    rig.Log.LogToFileClick(true);
    // VAC after VDC is a change of function: the table empties, and the file's rows count again
    // from 1.
    rig.Feed(Plain(CodeVAC, 1, 1));
    rig.Feed(Plain(CodeVAC, 1, 2));
    const QList<QByteArray> lines = ReadAll(Path("live2.csv")).split('\n');
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[1].startsWith("1,"));
    QVERIFY(lines[1].contains(",VAC,VAC,,0,6,1.000,V,")); // the new function's first reading
    QVERIFY(lines[2].startsWith("2,"));
    QVERIFY(lines[2].contains(",VAC,VAC,,0,6,2.000,V,"));
}

void TestRecordFiles::logToFileStopsOnFullDisk()
{
    TFakeDialogs dialogs;
    TRig rig;
    dialogs.FileAnswers = { Path("full.csv") };
    rig.Log.LogToFileClick(true);
    rig.Feed(Plain(CodeVDC, 2, 1));
    const QByteArray kept = ReadAll(Path("full.csv"));
    {
        TFileSizeLimit limit(rlim_t(kept.size() + 20)); // part of the next line fits
        // The first of these fails partway; the second finds logging already stopped, so only one
        // message appears.
        rig.Feed(Plain(CodeVDC, 2, 2));
        rig.Feed(Plain(CodeVDC, 2, 3));
    }
    QVERIFY(!rig.Log.LogToFileActive());
    // The partial line is taken off again, leaving the file as it was before the failing write.
    QCOMPARE(ReadAll(Path("full.csv")), kept);
    QCOMPARE(dialogs.Messages.size(), 1);
    QCOMPARE(dialogs.Messages[0], "Logging to the file " + Path("full.csv") + " stopped: "
            + QString::fromLocal8Bit(std::strerror(EFBIG)));
    QCOMPARE(rig.Log.RecordCount(), 3); // the table goes on
}

void TestRecordFiles::logToFileOpenFailure()
{
    TFakeDialogs dialogs;
    TRig rig;
    // The directory does not exist, so opening fails and the message names the path.
    dialogs.FileAnswers = { Path("missing/dir/log.csv") };
    rig.Log.LogToFileClick(true);
    QVERIFY(!rig.Log.LogToFileActive());
    QCOMPARE(dialogs.Messages.size(), 1);
    QVERIFY(dialogs.Messages[0].contains(Path("missing/dir/log.csv")));
    rig.Log.LogToFileClick(true); // cancelled dialog: stays off, says nothing
    QVERIFY(!rig.Log.LogToFileActive());
    QCOMPARE(dialogs.Messages.size(), 1);
}

void TestRecordFiles::reportLayout()
{
    TRig rig;
    // 70 rows split 32, 34 and 4 over three pages.
    for (int i = 1; i <= 70; ++i)
        rig.Feed(Plain(CodeVDC, 2, float(i)));
    const QDateTime printed(QDate(2024, 6, 2), QTime(9, 8, 7));
    // The lambda formats row times as the log's model does; the empty report below passes none.
    TRecordReport report(rig.Log.Model()->Store(), QLatin1Char('.'), QStringLiteral("Test Data"), printed,
        [&](double t) { return rig.Log.Model()->TimeText(t); });
    // 190 mm of height: 32 rows under the title band, 34 on later pages.
    QCOMPARE(report.PageCount(), 3);
    QCOMPARE(report.RowsOnPage(0), 32);
    QCOMPARE(report.RowsOnPage(1), 34);
    QCOMPARE(report.RowsOnPage(2), 4);
    const QStringList first = report.PageTexts(0);
    QCOMPARE(first.value(0), QStringLiteral("Test Data"));
    // The second text on page one ends with the printed time.
    QVERIFY(first.value(1).endsWith(QStringLiteral("09:08:07")));
    for (const char* h : { "No.", "Time", "Mode", "Range", "MeasureValue", "Pri", "Sec", "Other", "Min", "Max",
             "Main", "Unit", "Aux1", "Aux3" })
        QVERIFY2(first.contains(QString::fromLatin1(h)), h);
    QVERIFY(first.contains(QStringLiteral("1.000")));
    // Each page ends with its number over the page count.
    QCOMPARE(first.last(), QStringLiteral("1/3"));
    const QStringList last = report.PageTexts(2);
    QVERIFY(!last.contains(QStringLiteral("Test Data")));
    QVERIFY(last.contains(QStringLiteral("70")));
    QVERIFY(last.contains(QStringLiteral("70.000")));
    // The third page starts at row 67, so 66.000 is on page two.
    QVERIFY(!last.contains(QStringLiteral("66.000")));
    QCOMPARE(last.last(), QStringLiteral("3/3"));
    // Geometry: columns as given, every row inside the page and its frame.
    for (const TReportItem& it : report.PageItems(1)) {
        QVERIFY(it.Rect.bottom() <= TRecordReport::PageHeight() + 1e-9);
        QVERIFY(it.Rect.right() <= TRecordReport::PageWidth());
    }
    // Row 33 is the first on page two; its framed number cell is 79.37 wide, 18.90 high and
    // right-aligned.
    const auto items = report.PageItems(1);
    const auto row = std::find_if(items.begin(), items.end(), [](const TReportItem& it) {
        return it.Text == QLatin1String("33") && it.Frame;
    });
    QVERIFY(row != items.end());
    QCOMPARE(row->Rect.width(), 79.37);
    QCOMPARE(row->Rect.height(), 18.90);
    QVERIFY(row->Align & Qt::AlignRight);
    // An empty table still prints its title and heading on one page.
    TfrmRecord empty;
    TRecordReport none(empty.Model()->Store(), QLatin1Char('.'), QStringLiteral("Save Data"), printed, {});
    QCOMPARE(none.PageCount(), 1);
    QCOMPARE(none.PageTexts(0).value(0), QStringLiteral("Save Data"));
}

void TestRecordFiles::printToPdf()
{
    TRig rig;
    for (int i = 1; i <= 70; ++i)
        rig.Feed(Plain(CodeVDC, 2, float(i)));
    rig.Log.SetReportTitle(QStringLiteral("Save Data"));
    // The same 70 rows as the report layout, so the PDF has three pages.
    QVERIFY(rig.Log.PrintToPdf(Path("report.pdf")));
    const QByteArray pdf = ReadAll(Path("report.pdf"));
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(PdfPageCount(pdf), 3);
    // Landscape A4: 842 x 595 points.
    QVERIFY(pdf.contains("/MediaBox [0 0 841.") || pdf.contains("/MediaBox [0 0 842"));
    // A path in a missing directory makes printing return false.
    QVERIFY(!rig.Log.PrintToPdf(Path("no/such/dir/r.pdf")));
}

void TestRecordFiles::printPreviewRunsThroughDialogs()
{
    TFakeDialogs dialogs;
    TRig rig;
    rig.Feed(Plain(CodeVDC, 2, 1));
    bool preview = false;
    // Intercepts each dialog's exec, records whether it is a print preview and rejects it, so
    // nothing is shown or printed.
    dialogs.OnExec = [&](QDialog* d) {
        preview = qobject_cast<QPrintPreviewDialog*>(d) != nullptr;
        return int(QDialog::Rejected);
    };
    rig.Log.PrintClick();
    QVERIFY(preview);
}

// Builds the application object and runs every private slot in declaration order.
QTEST_MAIN(TestRecordFiles)
#include "tst_record_files.moc"
