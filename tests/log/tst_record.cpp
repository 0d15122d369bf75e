// The live record log: sampling, admission rules, row texts, the chart feed.
#include "RecordTestUtil.h"
#include "common/FakeDialogs.h"
#include "common/FileSizeLimit.h"
#include "display/ChartView.h"
#include "log/Record.h"
#include "log/RecordStatsStrip.h"

#include <QLabel>
#include <QPushButton>
#include "protocol/Commander.h"
#include "waveform/Waveform.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <random>

namespace {

// A log wired to a real chart through the engine, on a virtual clock.
struct TRig {
    QTemporaryDir Backups; // a change of function writes its backup here, not in the user's folder
    TCommander Commander;
    TfrmChart Chart;
    TfrmRecord Log;
    QDateTime Now { QDate(2024, 5, 1), QTime(12, 0, 0) };

    TRig()
    {
        Log.SetBackupFolder(Backups.filePath("backup"));
        Log.SetChart(&Chart);
        Commander.DockForms()[DockRecord] = &Log;
        Log.SetCommander(&Commander);
        Log.SetClock([this] { return Now; });
    }
    void Feed(const TReading& r)
    {
        const auto b = LiveFrame(r);
        Log.Receive(b.data(), static_cast<uint32_t>(b.size()));
    }
    // A first reading of the function, then an empty table, so that the
    // rows a test feeds are the only ones.
    void Prime(uint16_t code = CodeVDC, uint8_t range = 2)
    {
        Feed(Plain(code, range, 0.0f));
        Log.ClearRecords();
    }
    QString Text(int row, int field) const { return Log.RecordText(row, field); }
    const TArrOfDouble& ChartX() const { return Chart.Chart()->MainSeries()->BackXValues(); }
    const TArrOfDouble& ChartY() const { return Chart.Chart()->MainSeries()->BackYValues(); }
};

} // namespace

class TestRecord : public QObject {
    Q_OBJECT
private slots:
    void firstReadingEmptiesTable();
    void sampledAtRate();
    void rateAndRunningDriveTimer();
    void pointLimit();
    void skipRepeat_data();
    void skipRepeat();
    void functionChangeEmptiesTableAndChart();
    void modeOther_data();
    void modeOther();
    void compRow();
    void overloadTexts_data();
    void overloadTexts();
    void unitSigns_data();
    void unitSigns();
    void auxColumnsFollowReading();
    void auxColumnsAllShownWhenNotHiding();
    void maxMinRow();
    void refusedReadingsLeaveNoRow();
    void shortReadingsAreIgnored();
    void savedReadingLeadError();
    void clearButtonAsks();
    void gridIsReadOnlyRowSelectWithTwoLevelHeader();
    void functionChangeKeepsRowsInABackup();
    void functionChangeOnAFullDiskKeepsTheRows();
    void backupsLoseNoRow();
    void gridFollowsNewRowsOnlyAtTheEnd();
    void fullLogSaysSo();
    void columnsFitRowsThatArriveWhileShown();
    void statisticsFollowTheRun();
    void startAndStopConditions_data();
    void startAndStopConditions();
    void chartMarksOverloadsAndGaps();
    void typedReadingsGapByArrivalSampleNewest();
    void triggerRandomSequences();
    void limitsFollowTheQuantity();
    void chartGapsAtAChangeOfQuantity();
    void statisticsFollowEveryRow();
};

void TestRecord::firstReadingEmptiesTable()
{
    TRig rig;
    rig.Prime();
    QCOMPARE(rig.Log.RecordCount(), 0);
    QCOMPARE(rig.ChartX().size(), size_t(0));
    rig.Feed(Plain(CodeVDC, 2, 1.5f));
    QCOMPARE(rig.Log.RecordCount(), 1);
    QCOMPARE(rig.Text(0, fNo), QStringLiteral("1"));
    QCOMPARE(rig.Text(0, fTime), QStringLiteral("2024-05-01 12:00:00"));
    QCOMPARE(rig.Text(0, fModePrimary), QStringLiteral("VDC"));
    QCOMPARE(rig.Text(0, fModeSecondary), QStringLiteral("VDC"));
    QCOMPARE(rig.Text(0, fRangeMin), QStringLiteral("-60"));
    QCOMPARE(rig.Text(0, fRangeMax), QStringLiteral("60"));
    QCOMPARE(rig.Text(0, fMainValue), QStringLiteral("1.500"));
    QCOMPARE(rig.Text(0, fMainUnit), QStringLiteral("V"));
    QCOMPARE(rig.Chart.RangeMin(), -60);
    QCOMPARE(rig.Chart.RangeMax(), 60);
    QCOMPARE(rig.Chart.YLabelFormat(), QStringLiteral("%.3f"));
    // One point, at the row's time, with the value as shown.
    QCOMPARE(rig.ChartX().size(), size_t(1));
    QCOMPARE(rig.ChartX()[0], OleFromDateTime(rig.Now));
    QCOMPARE(rig.ChartY()[0], 1.5);
    QString v, u;
    QVERIFY(rig.Log.MainValueOfRow(0, v, u));
    QCOMPARE(v, QStringLiteral("1.500"));
    QCOMPARE(u, QStringLiteral("V"));
    QVERIFY(!rig.Log.MainValueOfRow(1, v, u));
}

void TestRecord::sampledAtRate()
{
    TRig rig;
    rig.Log.SetRate(2);
    rig.Log.SetRunning(true);
    float v = 0;
    auto halfSecondReadings = [&](int n) {
        for (int i = 0; i < n; ++i) {
            rig.Now = rig.Now.addMSecs(500);
            rig.Feed(Plain(CodeVDC, 2, v += 1));
        }
    };
    halfSecondReadings(4);
    QCOMPARE(rig.Log.RecordCount(), 0); // nothing before the tick
    rig.Log.SamplingTick(); // the first reading of the function is logged too
    QCOMPARE(rig.Log.RecordCount(), 1);
    QCOMPARE(rig.Text(0, fMainValue), QStringLiteral("4.000"));
    halfSecondReadings(4);
    rig.Log.SamplingTick();
    QCOMPARE(rig.Log.RecordCount(), 2);
    QCOMPARE(rig.Text(1, fMainValue), QStringLiteral("8.000")); // the newest
    QCOMPARE(rig.Text(1, fTime), QStringLiteral("2024-05-01 12:00:04"));
    rig.Log.SamplingTick(); // no reading in this period: no row
    QCOMPARE(rig.Log.RecordCount(), 2);
    halfSecondReadings(4);
    rig.Log.SamplingTick();
    QCOMPARE(rig.Log.RecordCount(), 3);
    QCOMPARE(rig.Text(2, fMainValue), QStringLiteral("12.000"));
    QCOMPARE(rig.ChartY().size(), size_t(3));
}

void TestRecord::rateAndRunningDriveTimer()
{
    TRig rig;
    rig.Log.SetRate(2);
    QVERIFY(!rig.Log.SamplingTimer().isActive()); // not while the link is closed
    rig.Log.SetRunning(true);
    QVERIFY(rig.Log.SamplingTimer().isActive());
    QCOMPARE(rig.Log.SamplingTimer().interval(), 2000);
    rig.Log.SetRate(5);
    QCOMPARE(rig.Log.SamplingTimer().interval(), 5000);
    rig.Log.SetRate(0);
    QVERIFY(!rig.Log.SamplingTimer().isActive());
    rig.Log.SetRate(1);
    QVERIFY(rig.Log.SamplingTimer().isActive());
    rig.Log.SetRunning(false);
    QVERIFY(!rig.Log.SamplingTimer().isActive());
    // With a rate, readings wait for the tick.
    rig.Prime();
    rig.Log.SamplingTick(); // the primed reading waited for this tick
    rig.Log.ClearRecords();
    rig.Feed(Plain(CodeVDC, 2, 1));
    QCOMPARE(rig.Log.RecordCount(), 0);
}

void TestRecord::pointLimit()
{
    TRig rig;
    rig.Log.SetRecord_IsInfinite(false);
    rig.Log.SetRecord_Points(3);
    rig.Prime();
    for (int i = 1; i <= 4; ++i)
        QVERIFY(rig.Log.Display(Plain(CodeVDC, 2, float(i))));
    QCOMPARE(rig.Log.RecordCount(), 3);
    QCOMPARE(rig.Text(2, fMainValue), QStringLiteral("3.000"));
    QCOMPARE(rig.ChartY().size(), size_t(3));
    rig.Log.SetRecord_IsInfinite(true);
    rig.Feed(Plain(CodeVDC, 2, 5));
    QCOMPARE(rig.Log.RecordCount(), 4);
}

void TestRecord::skipRepeat_data()
{
    QTest::addColumn<QList<float>>("values");
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("same decimals") << QList<float> { 1.234f, 1.234f, 1.235f } << QList<int> { 0x30, 0x30, 0x30 }
                                   << QStringList { "1.234", "1.235" };
    QTest::newRow("OL after OL") << QList<float> { 1, 2, 3 } << QList<int> { 0x31, 0x31, 0x30 }
                                 << QStringList { "OL", "3.000" };
    QTest::newRow("same text, other value") << QList<float> { 1.2341f, 1.2339f } << QList<int> { 0x30, 0x30 }
                                            << QStringList { "1.234" };
    QTest::newRow("other decimals") << QList<float> { 1.5f, 1.5f } << QList<int> { 0x30, 0x20 }
                                    << QStringList { "1.500", "1.50" };
}

void TestRecord::skipRepeat()
{
    QFETCH(QList<float>, values);
    QFETCH(QList<int>, states);
    QFETCH(QStringList, rows);
    TRig rig;
    rig.Log.SetIsSkipRepeat(true);
    rig.Prime(CodeVDC, 2);
    for (int i = 0; i < values.size(); ++i)
        rig.Feed(Plain(CodeVDC, 2, values[i], uint8_t(states[i])));
    QCOMPARE(rig.Log.RecordCount(), rows.size());
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(rig.Text(i, fMainValue), rows[i]);
    QCOMPARE(rig.ChartY().size(), size_t(rows.size()));
}

void TestRecord::functionChangeEmptiesTableAndChart()
{
    TRig rig;
    rig.Prime(CodeVAC, 1);
    rig.Feed(Plain(CodeVAC, 1, 1));
    rig.Feed(Plain(CodeVAC, 1, 2));
    QCOMPARE(rig.Log.RecordCount(), 2);
    QCOMPARE(rig.ChartY().size(), size_t(2));
    rig.Feed(Plain(CodeVDC, 2, 3)); // the first VDC row starts a new table
    // ... once the VAC rows are in their backup file; until then they stay.
    QCOMPARE(rig.Log.RecordCount(), 3);
    QCOMPARE(rig.Text(2, fNo), QStringLiteral("1"));
    QCOMPARE(rig.ChartY().size(), size_t(3));
    QTRY_VERIFY(!rig.Log.BackupRunning());
    QCOMPARE(rig.Log.RecordCount(), 1);
    QCOMPARE(rig.Text(0, fNo), QStringLiteral("1"));
    QCOMPARE(rig.Text(0, fModePrimary), QStringLiteral("VDC"));
    QCOMPARE(rig.Text(0, fMainValue), QStringLiteral("3.000"));
    QCOMPARE(rig.ChartY().size(), size_t(1));
    QCOMPARE(rig.ChartY()[0], 3.0);
    rig.Feed(Plain(CodeVDC, 2, 4));
    QCOMPARE(rig.Log.RecordCount(), 2);
    QCOMPARE(rig.Text(1, fNo), QStringLiteral("2"));
    QCOMPARE(rig.ChartY().size(), size_t(2));
    // A change of the sub-mode alone keeps the table.
    rig.Feed(Plain(0x3121, 2, 5));
    QCOMPARE(rig.Log.RecordCount(), 3);
    QCOMPARE(rig.Text(2, fModeSecondary), QStringLiteral("AC+DC"));
}

void TestRecord::modeOther_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("other");
    QTest::newRow("MaxMin and Rel") << int(ReadingFlag::MaxMin | ReadingFlag::Rel) << QStringLiteral("MaxMin,Rel");
    QTest::newRow("Rel") << int(ReadingFlag::Rel) << QStringLiteral("Rel");
    QTest::newRow("MaxMin") << int(ReadingFlag::MaxMin) << QStringLiteral("MaxMin");
    QTest::newRow("none") << 0 << QString();
}

void TestRecord::modeOther()
{
    QFETCH(int, flags);
    QFETCH(QString, other);
    TRig rig;
    rig.Prime();
    TReading r = Plain(CodeVDC, 2, 1.0f, 0x30, "V", uint16_t(flags));
    r.MaxMinUnit = "V";
    rig.Feed(r);
    QCOMPARE(rig.Log.RecordCount(), 1);
    QCOMPARE(rig.Text(0, fModeOther), other);
}

void TestRecord::compRow()
{
    TRig rig;
    rig.Prime();
    TReading r = Plain(CodeVDC, 2, 1.2f, 0x30, "V", ReadingFlag::COMP | ReadingFlag::Aux1 | ReadingFlag::Bar);
    r.COMPMode = 1;
    r.COMPResult = 1;
    r.COMPDot = 3;
    r.COMPValue1 = 1.5f;
    r.COMPValue2 = -0.25f;
    rig.Feed(r);
    QCOMPARE(rig.Log.RecordCount(), 1);
    QCOMPARE(rig.Text(0, fModeOther), QStringLiteral("Comp Fail"));
    QCOMPARE(rig.Text(0, fAux1Value), QStringLiteral("Outer"));
    QCOMPARE(rig.Text(0, fAux3Value), QStringLiteral("+1.500"));
    QCOMPARE(rig.Text(0, fAux2Value), QStringLiteral("-0.250"));
    QCOMPARE(rig.Text(0, fMainValue), QStringLiteral("1.200"));
    QCOMPARE(rig.Chart.AUnit(), QStringLiteral("V"));
    for (int n = 0; n < 3; ++n) {
        QVERIFY(!rig.Log.Grid()->isColumnHidden(fAux1Value + 2 * n));
        QVERIFY(rig.Log.Grid()->isColumnHidden(fAux1Unit + 2 * n));
    }
    // A single-limit mode leaves the lower limit out; result 0 passes.
    r.COMPMode = 3;
    r.COMPResult = 0;
    rig.Feed(r);
    QCOMPARE(rig.Text(1, fModeOther), QStringLiteral("Comp Pass"));
    QCOMPARE(rig.Text(1, fAux1Value), QStringLiteral(">Value"));
    QCOMPARE(rig.Text(1, fAux2Value), QString());
}

void TestRecord::overloadTexts_data()
{
    QTest::addColumn<int>("vst");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("chart");
    QTest::newRow("-OL") << 0x32 << QStringLiteral("-OL") << -60.0;
    QTest::newRow("OL") << 0x31 << QStringLiteral("OL") << 60.0;
    QTest::newRow("valid, rounded") << 0x20 << QStringLiteral("1.23") << 1.23;
    QTest::newRow("no decimals") << 0x00 << QStringLiteral("1") << 1.0;
}

void TestRecord::overloadTexts()
{
    QFETCH(int, vst);
    QFETCH(QString, text);
    QFETCH(double, chart);
    TRig rig;
    rig.Prime(CodeVDC, 2);
    rig.Feed(Plain(CodeVDC, 2, 1.234f, uint8_t(vst)));
    QCOMPARE(rig.Log.RecordCount(), 1);
    QCOMPARE(rig.Text(0, fMainValue), text);
    QCOMPARE(rig.ChartY().size(), size_t(1));
    QCOMPARE(float(rig.ChartY()[0]), float(chart));
}

void TestRecord::unitSigns_data()
{
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ohm") << QByteArray("k~") << QStringLiteral("k\u03A9");
    QTest::newRow("celsius") << QByteArray("\xB0" "C") << QStringLiteral("\u00B0C");
    QTest::newRow("eight bytes") << QByteArray("mV ac+dc") << QStringLiteral("mV ac+dc");
}

void TestRecord::unitSigns()
{
    QFETCH(QByteArray, unit);
    QFETCH(QString, shown);
    TRig rig;
    rig.Prime();
    rig.Feed(Plain(CodeVDC, 2, 1, 0x30, unit));
    QCOMPARE(rig.Text(0, fMainUnit), shown);
}

void TestRecord::auxColumnsFollowReading()
{
    TRig rig;
    rig.Prime();
    TReading r = Plain(CodeVDC, 2, 1, 0x30, "V", ReadingFlag::Aux2 | ReadingFlag::Bar);
    r.Aux2 = Value(50.0f, 0x10, "Hz");
    r.BarValue = 7;
    rig.Feed(r);
    QCOMPARE(rig.Text(0, fAux2Value), QStringLiteral("50.0"));
    QCOMPARE(rig.Text(0, fAux2Unit), QStringLiteral("Hz"));
    QCOMPARE(rig.Text(0, fAux1Value), QString());
    QTableView* g = rig.Log.Grid();
    QVERIFY(g->isColumnHidden(fAux1Value) && g->isColumnHidden(fAux1Unit));
    QVERIFY(!g->isColumnHidden(fAux2Value) && !g->isColumnHidden(fAux2Unit));
    QVERIFY(g->isColumnHidden(fAux3Value) && g->isColumnHidden(fAux3Unit));
    // An auxiliary value that cannot be shown refuses the whole reading.
    r.Aux2.Vst = 0x05;
    QVERIFY(!rig.Log.Display(r));
    QCOMPARE(rig.Log.RecordCount(), 1);
}

namespace {
class TUnhidingLog : public TfrmRecord {
public:
    TUnhidingLog() { FHideColumn = false; }
};
} // namespace

void TestRecord::auxColumnsAllShownWhenNotHiding()
{
    TUnhidingLog log;
    log.SetIsSave(true);
    TReading r = Plain(CodeVDC, 2, 1);
    r.SaveTime = TPackedDateTime { 2024, 3, 4, 5, 6, 7 }.Encode();
    const auto b = SavedFrame(r);
    log.Receive(b.data(), uint32_t(b.size()));
    QCOMPARE(log.RecordCount(), 1);
    for (int c = fAux1Value; c <= fAux3Unit; ++c)
        QVERIFY(!log.Grid()->isColumnHidden(c));
}

void TestRecord::maxMinRow()
{
    TRig rig;
    rig.Prime();
    TReading r = Plain(CodeVDC, 2, 1.0f, 0x30, "", ReadingFlag::MaxMin);
    r.Aux1 = Value(2.0f, 0x30);
    r.Aux2 = Value(1.5f, 0x20);
    r.Aux3 = Value(0.5f, 0x32);
    r.MaxMinUnit = "mV";
    rig.Feed(r);
    QCOMPARE(rig.Log.RecordCount(), 1);
    const QStringList expected { "1.000", "mV", "2.000", "mV", "1.50", "mV", "-OL", "mV" };
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(rig.Text(0, fMainValue + i), expected[i]);
    r.Aux3.Vst = 0x03; // no reading in a statistic: refused
    QVERIFY(!rig.Log.Display(r));
    QCOMPARE(rig.Log.RecordCount(), 1);
}

void TestRecord::refusedReadingsLeaveNoRow()
{
    TRig rig;
    rig.Prime();
    QVERIFY(!rig.Log.Display(Plain(CodeVDC, 2, 1, 0x05)));
    rig.Feed(Plain(CodeVDC, 2, 1, 0x30, "V", ReadingFlag::LEAD_X));
    QCOMPARE(rig.Log.RecordCount(), 0);
    QCOMPARE(rig.ChartY().size(), size_t(0));
    // A refused reading does not count as the previous value.
    rig.Log.SetIsSkipRepeat(true);
    rig.Feed(Plain(CodeVDC, 2, 1));
    rig.Feed(Plain(CodeVDC, 2, 1, 0x05));
    rig.Feed(Plain(CodeVDC, 2, 1));
    QCOMPARE(rig.Log.RecordCount(), 1);
}

void TestRecord::shortReadingsAreIgnored()
{
    TRig rig;
    rig.Prime();
    TReading r = Plain(CodeVDC, 2, 1, 0x30, "V", ReadingFlag::Aux1 | ReadingFlag::Aux2 | ReadingFlag::Aux3 | ReadingFlag::Bar);
    const auto full = LiveFrame(r);
    // Every cut of the frame, each in a buffer of exactly that many bytes.
    for (size_t n = 0; n + 1 < full.size(); ++n) {
        std::vector<uint8_t> cut(full.begin(), full.begin() + long(n));
        rig.Log.Receive(cut.empty() ? nullptr : cut.data(), uint32_t(n));
    }
    QCOMPARE(rig.Log.RecordCount(), 0);
    rig.Log.Receive(full.data(), uint32_t(full.size()));
    QCOMPARE(rig.Log.RecordCount(), 1);
}

void TestRecord::savedReadingLeadError()
{
    TfrmRecord log;
    log.SetIsSave(true);
    log.SetSaveID(7);
    TReading r = Plain(CodeVDC, 2, 1, 0x30, "V", ReadingFlag::LEAD_X);
    r.SaveTime = TPackedDateTime { 2023, 11, 30, 23, 59, 58 }.Encode();
    const auto b = SavedFrame(r);
    log.Receive(b.data(), uint32_t(b.size()));
    QCOMPARE(log.RecordCount(), 1);
    QCOMPARE(log.RecordText(0, fNo), QStringLiteral("7"));
    QCOMPARE(log.RecordText(0, fMainValue), QStringLiteral("Lead Error"));
    QCOMPARE(log.RecordText(0, fTime), QStringLiteral("2023-11-30 23:59:58"));
    // Saved readings are all kept, whatever the limit and repeat settings say.
    log.SetRecord_IsInfinite(false);
    log.SetRecord_Points(1);
    log.SetIsSkipRepeat(true);
    r.Flags = 0;
    r.Main.Vst = 0x05;
    const auto c = SavedFrame(r);
    log.Receive(c.data(), uint32_t(c.size()));
    log.Receive(c.data(), uint32_t(c.size()));
    QCOMPARE(log.RecordCount(), 3);
    QCOMPARE(log.RecordText(2, fMainValue), QStringLiteral("-----"));
}

void TestRecord::clearButtonAsks()
{
    TFakeDialogs dialogs;
    TRig rig;
    rig.Prime();
    rig.Feed(Plain(CodeVDC, 2, 1));
    dialogs.MessageAnswers = { QMessageBox::No, QMessageBox::Yes };
    rig.Log.ClearClick();
    QCOMPARE(rig.Log.RecordCount(), 1);
    rig.Log.ClearClick();
    QCOMPARE(rig.Log.RecordCount(), 0);
    QCOMPARE(rig.ChartY().size(), size_t(0));
    QCOMPARE(dialogs.Messages.value(0), QStringLiteral("Remove all rows from the log?"));
    QCOMPARE(dialogs.Messages.size(), 2);
}

void TestRecord::gridIsReadOnlyRowSelectWithTwoLevelHeader()
{
    TRig rig;
    rig.Prime();
    for (int i = 0; i < 5; ++i)
        rig.Feed(Plain(CodeVDC, 2, float(i)));
    QCoreApplication::processEvents(); // the grid learns of new rows on the next turn
    QTableView* g = rig.Log.Grid();
    QCOMPARE(g->model()->rowCount(), 5);
    QCOMPARE(g->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(g->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!(g->model()->flags(g->model()->index(0, 0)) & Qt::ItemIsEditable));
    const auto align = [&](int c) { return g->model()->index(0, c).data(Qt::TextAlignmentRole).toInt(); };
    QVERIFY(align(fMainValue) & Qt::AlignRight);
    QVERIFY(align(fAux3Value) & Qt::AlignRight);
    QVERIFY(!(align(fMainUnit) & Qt::AlignRight));
    QCOMPARE(g->model()->headerData(fModeOther, Qt::Horizontal).toString(), QStringLiteral("Mode|Other"));
    QCOMPARE(g->model()->headerData(fNo, Qt::Horizontal).toString(), QStringLiteral("NO."));
    // The header holds two title rows and paints without trouble.
    rig.Log.resize(900, 300);
    QVERIFY(g->horizontalHeader()->sizeHint().height() >= 2 * g->fontMetrics().height());
    QVERIFY(!rig.Log.grab().isNull());

    // The columns fit their contents: a plain reading's row, values and
    // unit included, fits a left area some 700 pixels wide.
    rig.Log.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.Log));
    int total = 0;
    for (int c = 0; c < RecordFieldCount; ++c) {
        if (g->isColumnHidden(c))
            continue;
        const QString widest = g->model()->index(0, c).data().toString();
        QVERIFY2(g->columnWidth(c) >= g->fontMetrics().horizontalAdvance(widest), qPrintable(QString::number(c)));
        total += g->columnWidth(c);
    }
    QVERIFY2(total < 700, qPrintable(QString::number(total)));
}

void TestRecord::functionChangeKeepsRowsInABackup()
{
    QTemporaryDir dir;
    TRig rig;
    rig.Log.SetBackupFolder(dir.filePath("backup"));
    QSignalSpy status(&rig.Log, &TfrmRecord::StatusMessage);
    rig.Prime(); // an empty table needs no backup
    for (float v : { 1.5f, 2.5f, 3.5f })
        rig.Feed(Plain(CodeVDC, 2, v));
    rig.Feed(Plain(CodeVAC, 2, 7)); // the function changes: the table empties
    // ... once its rows are in the backup, and the new function's first
    // reading is its first row.
    QTRY_COMPARE(status.count(), 1);
    QCOMPARE(rig.Log.RecordCount(), 1);
    QCOMPARE(rig.Text(0, fNo), QStringLiteral("1"));
    QCOMPARE(rig.Text(0, fMainValue), QStringLiteral("7.000"));
    QCOMPARE(rig.ChartY().size(), size_t(1));
    const QString message = status.at(0).at(0).toString();
    const QStringList files = QDir(dir.filePath("backup")).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QVERIFY2(message.contains(QDir::toNativeSeparators(dir.filePath("backup/" + files[0]))), qPrintable(message));
    QVERIFY(message.contains("3 rows"));

    // The backup is a record file holding exactly the rows that went.
    TRig other;
    QVERIFY(other.Log.LoadFromFile(dir.filePath("backup/" + files[0])));
    QCOMPARE(other.Log.RecordCount(), 3);
    QCOMPARE(other.Text(0, fMainValue), QStringLiteral("1.500"));
    QCOMPARE(other.Text(2, fMainValue), QStringLiteral("3.500"));
    QCOMPARE(status.count(), 1);
}

// A backup that cannot be written (a full disk) takes no row from the
// table: the old rows stay, the new function's follow them, and the status
// bar says why. The next change of function, with room again, saves them all.
void TestRecord::functionChangeOnAFullDiskKeepsTheRows()
{
    TRig rig;
    const QDir backups(rig.Backups.filePath("backup"));
    QSignalSpy status(&rig.Log, &TfrmRecord::StatusMessage);
    rig.Prime();
    for (int i = 0; i < 25; ++i)
        rig.Feed(Plain(CodeVDC, 2, float(i) / 4));
    {
        TFileSizeLimit full(512);
        QVERIFY(full.Active());
        rig.Feed(Plain(CodeVAC, 2, 7));
        QTRY_COMPARE(status.count(), 1);
    }
    const QString message = status.at(0).at(0).toString();
    QVERIFY2(message.contains("25 rows") && message.contains("could not be saved")
            && message.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
        qPrintable(message));
    QCOMPARE(rig.Log.RecordCount(), 26);
    QCOMPARE(rig.Text(0, fMainValue), QStringLiteral("0.000"));
    QCOMPARE(rig.Text(24, fMainValue), QStringLiteral("6.000"));
    QCOMPARE(rig.Text(25, fNo), QStringLiteral("1")); // the new function's rows count from 1
    QCOMPARE(rig.Text(25, fModePrimary), QStringLiteral("VAC"));
    QCOMPARE(rig.ChartY().size(), size_t(26));
    QVERIFY(rig.Chart.Chart()->MainSeries()->BackMark(25) & PointMark::AfterGap);
    QVERIFY(rig.Log.HasUnsavedRows());
    QCOMPARE(backups.entryList(QDir::Files), QStringList()); // no part of a file either
    rig.Feed(Plain(CodeVAC, 2, 8)); // logging goes on below them
    QCOMPARE(rig.Log.RecordCount(), 27);

    rig.Feed(Plain(CodeVDC, 2, 1));
    QTRY_COMPARE(status.count(), 2);
    QVERIFY2(status.at(1).at(0).toString().contains("27 rows"), qPrintable(status.at(1).at(0).toString()));
    QCOMPARE(rig.Log.RecordCount(), 1);
    QCOMPARE(rig.Text(0, fNo), QStringLiteral("1"));
    QCOMPARE(rig.Text(0, fMainValue), QStringLiteral("1.000"));
    QCOMPARE(rig.ChartY().size(), size_t(1));
    const QStringList files = backups.entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    TRig other;
    QVERIFY(other.Log.LoadFromFile(backups.filePath(files[0])));
    QCOMPARE(other.Log.RecordCount(), 27);
    QCOMPARE(other.Text(24, fMainValue), QStringLiteral("6.000"));
    QCOMPARE(other.Text(26, fMainValue), QStringLiteral("8.000"));
}

// Whatever the order of readings, changes of function, backups that are
// written or fail, Clear and turns of the event loop: every row logged is,
// once the backups are done, in the table or in a backup file, once and in
// its order; only Clear may take rows away.
void TestRecord::backupsLoseNoRow()
{
    const uint32_t first = uint32_t(qEnvironmentVariableIntValue("ZR417A_RANDOM_SEED"));
    for (uint32_t seed = first; seed < first + 25; ++seed) {
        std::mt19937 rnd(seed);
        const auto pick = [&](int n) { return int(rnd() % uint32_t(n)); };
        const QString where = QStringLiteral("seed %1").arg(seed);
        TRig rig;
        const QDir backups(rig.Backups.filePath("backup"));
        QSet<QString> must, may; // rows that must be kept, and rows a Clear let go
        std::optional<TFileSizeLimit> full;
        int value = 0;
        uint16_t code = CodeVDC;
        for (int step = 0; step < 80; ++step) {
            const int op = pick(12);
            if (op == 0) {
                if (full)
                    full.reset();
                else
                    full.emplace(300);
            } else if (op == 1) {
                QTest::qWait(pick(3));
            } else if (op == 2) {
                for (int r = 0; r < rig.Log.RecordCount(); ++r) {
                    const QString v = rig.Text(r, fMainValue);
                    if (must.remove(v))
                        may.insert(v);
                }
                rig.Log.ClearRecords();
            } else {
                if (pick(5) == 0)
                    code = code == CodeVDC ? CodeVAC : CodeVDC;
                rig.Feed(Plain(code, 2, float(++value) / 1000));
                must.insert(QString::number(value / 1000.0, 'f', 3));
            }
        }
        full.reset();
        rig.Log.FinishBackup();

        // Each file and the table in the order of logging; no row twice.
        QHash<QString, int> seen;
        const auto take = [&](const TfrmRecord& log, const QString& what) {
            double last = -1;
            for (int r = 0; r < log.RecordCount(); ++r) {
                const QString v = log.RecordText(r, fMainValue);
                QVERIFY2(v.toDouble() > last, qPrintable(QStringLiteral("%1: %2 row %3 out of order").arg(where, what).arg(r)));
                last = v.toDouble();
                ++seen[v];
            }
        };
        take(rig.Log, QStringLiteral("table"));
        for (const QString& f : backups.entryList(QDir::Files)) {
            TRig other;
            QVERIFY2(other.Log.LoadFromFile(backups.filePath(f)), qPrintable(where));
            take(other.Log, f);
        }
        for (const QString& v : must)
            QVERIFY2(seen.value(v) == 1, qPrintable(QStringLiteral("%1: row %2 kept %3 times").arg(where, v).arg(seen.value(v))));
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            QVERIFY2(it.value() == 1 && (must.contains(it.key()) || may.contains(it.key())),
                qPrintable(QStringLiteral("%1: row %2 kept %3 times").arg(where, it.key()).arg(it.value())));
    }
}

void TestRecord::gridFollowsNewRowsOnlyAtTheEnd()
{
    TRig rig;
    rig.Log.resize(600, 300);
    rig.Log.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.Log));
    QScrollBar* sb = rig.Log.Grid()->verticalScrollBar();
    rig.Prime();
    auto add = [&](int n) {
        for (int i = 0; i < n; ++i)
            rig.Feed(Plain(CodeVDC, 2, float(i)));
        rig.Log.Model()->Flush();
        QCoreApplication::processEvents();
    };
    add(100);
    QVERIFY(sb->maximum() > 0);
    QCOMPARE(sb->value(), sb->maximum()); // at the end: the newest row shows
    add(20);
    QCOMPARE(sb->value(), sb->maximum());
    sb->setValue(10); // the user looks at older rows
    add(20);
    QCOMPARE(sb->value(), 10);
    sb->setValue(sb->maximum());
    add(5);
    QCOMPARE(sb->value(), sb->maximum());
}

void TestRecord::fullLogSaysSo()
{
    TRig rig;
    QSignalSpy status(&rig.Log, &TfrmRecord::StatusMessage);
    rig.Log.SetRecord_IsInfinite(false);
    rig.Log.SetRecord_Points(3);
    rig.Prime();
    for (int i = 0; i < 6; ++i)
        rig.Feed(Plain(CodeVDC, 2, float(i)));
    QCOMPARE(rig.Log.RecordCount(), 3);
    QCOMPARE(status.count(), 1); // said once, not for every reading
    QVERIFY(status.at(0).at(0).toString().contains("full"));
    rig.Log.ClearRecords();
    for (int i = 0; i < 4; ++i)
        rig.Feed(Plain(CodeVDC, 2, float(i)));
    QCOMPARE(status.count(), 2); // full again after a Clear
}

void TestRecord::statisticsFollowTheRun()
{
    QTemporaryDir dir;
    TRig rig;
    rig.Log.SetBackupFolder(dir.filePath("backup"));
    const TRecordStats& stats = rig.Log.StatsStrip()->Stats();
    rig.Prime();
    QVERIFY(rig.Log.StatsShown());
    rig.Feed(Plain(CodeVDC, 2, 1.5f));
    rig.Feed(Plain(CodeVDC, 2, 0, 0x31)); // OL
    rig.Feed(Plain(CodeVDC, 2, 2.5f));
    QCOMPARE(stats.Count(), int64_t(2));
    QCOMPARE(stats.Overloads(), int64_t(1));
    QCOMPARE(stats.Mean(), 2.0);
    QCOMPARE(stats.Unit(), QStringLiteral("V"));

    // "Reset" starts a new run; the table stays.
    QTest::mouseClick(rig.Log.StatsStrip()->btnStatsReset, Qt::LeftButton);
    rig.Feed(Plain(CodeVDC, 2, 4.0f));
    QCOMPARE(rig.Log.RecordCount(), 4);
    QCOMPARE(stats.Count(), int64_t(1));
    QCOMPARE(stats.Max(), 4.0);

    // A load appends rows and the figures are taken again over the run.
    const QString file = dir.filePath("run.xls");
    QVERIFY(rig.Log.SaveToFile(file));
    QVERIFY(rig.Log.LoadFromFile(file));
    QCOMPARE(rig.Log.RecordCount(), 8);
    QCOMPARE(stats.RunStart(), 3);
    QCOMPARE(stats.Count(), int64_t(4)); // 4.0, then 1.5, 2.5, 4.0 loaded
    QCOMPARE(stats.Overloads(), int64_t(1));
    QCOMPARE(stats.Min(), 1.5);

    // Hidden, it takes no rows; shown again, it catches up.
    rig.Log.SetStatsShown(false);
    rig.Feed(Plain(CodeVDC, 2, 9.0f));
    QCOMPARE(stats.Count(), int64_t(4));
    rig.Log.SetStatsShown(true);
    QCOMPARE(stats.Count(), int64_t(5));
    QCOMPARE(stats.Max(), 9.0);

    // A new function empties the table, and the run starts over.
    rig.Feed(Plain(CodeVAC, 2, 7));
    QCOMPARE(stats.Count(), int64_t(1)); // the new function's first reading
    QCOMPARE(stats.RunStart(), 9); // below the old rows, until they are in their backup
    QTRY_COMPARE(stats.RunStart(), 0);
    QCOMPARE(stats.Count(), int64_t(1));
    rig.Feed(Plain(CodeVAC, 2, 3.25f));
    QCOMPARE(stats.Count(), int64_t(2));
    QCOMPARE(stats.Mean(), 5.125);
}

// A limit in V holds for every kind of volts; the Limit column stays while
// a logged row stood beyond a limit, also once the limits are taken away.
void TestRecord::limitsFollowTheQuantity()
{
    QTemporaryDir dir;
    TRig rig;
    rig.Log.SetBackupFolder(dir.filePath("backup"));
    TLimitSet limits;
    limits.Set(QStringLiteral("V"), TLimits { 4.85, std::nullopt });
    rig.Log.SetLimits(limits);
    TRecordModel* model = rig.Log.Model();
    const auto limitOf = [&](int row) {
        model->Flush(); // rows reach the views on the next turn of the event loop
        return model->index(row, TRecordModel::LimitColumn).data().toString();
    };
    rig.Prime();
    rig.Feed(Plain(CodeVDC, 2, 4.87f));
    QCOMPARE(limitOf(0), QString("HIGH"));
    constexpr uint16_t CodeVACDC = 0x3121;
    rig.Feed(Plain(CodeVACDC, 2, 4.95f, 0x30, "Vac+dc"));
    rig.Feed(Plain(CodeVACDC, 2, 4.5f, 0x30, "Vac+dc"));
    rig.Feed(Plain(CodeVACDC, 2, 4900.0f, 0x00, "mVac+dc"));
    QCOMPARE(rig.Log.RecordCount(), 4);
    QCOMPARE(limitOf(1), QString("HIGH"));
    QCOMPARE(limitOf(2), QString());
    QCOMPARE(limitOf(3), QString("HIGH"));

    rig.Log.SetLimits(TLimitSet());
    QVERIFY(model->HasLimitColumn());
    QCOMPARE(model->columnCount(), RecordFieldCount + 1);
    QCOMPARE(limitOf(3), QString("HIGH"));
    rig.Feed(Plain(CodeVACDC, 2, 9.0f, 0x30, "Vac+dc")); // no limit now: within
    QCOMPARE(limitOf(4), QString());
    rig.Log.ClearRecords(); // nothing beyond a limit is left
    QVERIFY(!model->HasLimitColumn());
    QCOMPARE(model->columnCount(), int(RecordFieldCount));
}

// Values of another quantity are not joined to those before them on the
// chart: live, and where a loaded file's rows follow the table's.
void TestRecord::chartGapsAtAChangeOfQuantity()
{
    QTemporaryDir dir;
    TRig rig;
    rig.Log.SetBackupFolder(dir.filePath("backup"));
    const TWaveformSeries& s = *rig.Chart.Chart()->MainSeries();
    const auto marks = [&] {
        QList<int> m;
        for (size_t i = 0; i < rig.ChartY().size(); ++i)
            m << (s.BackMark(i) & PointMark::AfterGap);
        return m;
    };
    constexpr uint16_t CodeMVAC = 0x2111, CodeMVACDC = 0x2141;
    rig.Prime(CodeMVAC, 1);
    rig.Feed(Plain(CodeMVAC, 1, 12.5f, 0x10, "mV"));
    rig.Feed(Plain(CodeMVAC, 1, 13.5f, 0x10, "mV"));
    // AC+DC under mVAC keeps the function's name: the table goes on.
    rig.Feed(Plain(CodeMVACDC, 1, 20.5f, 0x10, "mVac+dc"));
    rig.Feed(Plain(CodeMVACDC, 1, 21.5f, 0x10, "mVac+dc"));
    QCOMPARE(rig.Log.RecordCount(), 4);
    QCOMPARE(marks(), (QList<int> { 0, 0, PointMark::AfterGap, 0 }));

    const QString file = dir.filePath("acdc.xls");
    QVERIFY(rig.Log.SaveToFile(file));
    rig.Prime(CodeVDC, 2);
    rig.Feed(Plain(CodeVDC, 2, 1.5f));
    rig.Feed(Plain(CodeVDC, 2, 0.5f, 0x30, "mV")); // a range, not a quantity
    QVERIFY(rig.Log.LoadFromFile(file));
    QCOMPARE(rig.ChartY().size(), size_t(6));
    QCOMPARE(marks(), (QList<int> { 0, 0, PointMark::AfterGap, 0, PointMark::AfterGap, 0 }));
}

// Whatever adds or takes rows (readings of any kind, a change of function
// or of quantity, Clear, Reset, a load, the strip hidden and shown, a full
// log, a start condition), the strip counts every row of its run, its
// figures are what a count from scratch over that run gives, and a run that
// does not start at the table's first row says where it starts.
void TestRecord::statisticsFollowEveryRow()
{
    QTemporaryDir dir;
    const uint32_t first = uint32_t(qEnvironmentVariableIntValue("ZR417A_RANDOM_SEED"));
    for (uint32_t seed = first; seed < first + 60; ++seed) {
        std::mt19937 rnd(seed);
        const auto pick = [&](int n) { return int(rnd() % uint32_t(n)); };
        TRig rig;
        rig.Log.SetBackupFolder(dir.filePath("backup"));
        TRecordStatsStrip* strip = rig.Log.StatsStrip();
        const QString file = dir.filePath(QStringLiteral("rows-%1.xls").arg(seed));
        bool saved = false;
        for (int step = 0; step < 120; ++step) {
            const int op = pick(40);
            if (op == 0) {
                rig.Log.ClearRecords();
            } else if (op == 1) {
                QTest::mouseClick(strip->btnStatsReset, Qt::LeftButton);
            } else if (op == 2) {
                rig.Log.SetStatsShown(!rig.Log.StatsShown());
            } else if (op == 3) {
                saved = rig.Log.SaveToFile(file);
            } else if (op == 4 && saved) {
                QVERIFY(rig.Log.LoadFromFile(file));
            } else if (op == 5) {
                rig.Log.SetRecord_IsInfinite(pick(2));
                rig.Log.SetRecord_Points(5 + pick(40));
            } else if (op == 6) {
                rig.Log.SetRate(pick(2));
                rig.Log.SetRunning(true);
            } else if (op == 7) {
                rig.Log.SamplingTick();
            } else if (op == 8) {
                rig.Log.SetLogConditions({ TLogWhen(pick(3)), double(pick(5)) }, { TLogWhen(pick(3)), double(pick(5)) });
            } else if (op == 9) {
                rig.Log.SetIsSkipRepeat(pick(2));
            } else {
                // VDC in V or mV, AC+DC, mVAC and its AC+DC; REL; OL, -OL.
                static const struct {
                    uint16_t Code;
                    const char* Unit;
                } modes[] = { { CodeVDC, "V" }, { CodeVDC, "mV" }, { 0x3121, "Vac+dc" }, { 0x2111, "mV" }, { 0x2141, "mVac+dc" } };
                const auto& m = modes[pick(pick(8) == 0 ? 5 : 2)];
                const uint8_t vst = pick(10) == 0 ? uint8_t(0x31 + pick(2)) : 0x30;
                rig.Now = rig.Now.addMSecs(300);
                rig.Feed(Plain(m.Code, 2, float(pick(50)) / 10, vst, m.Unit, pick(6) == 0 ? ReadingFlag::Rel : 0));
            }
            if (!rig.Log.StatsShown())
                continue;
            const TRecordStats& stats = strip->Stats();
            const QString where = QStringLiteral("seed %1, step %2, op %3").arg(seed).arg(step).arg(op);
            QVERIFY2(stats.RunStart() <= rig.Log.RecordCount(), qPrintable(where));
            QVERIFY2(stats.Count() + stats.Overloads() + stats.NonNumeric() == rig.Log.RecordCount() - stats.RunStart(),
                qPrintable(QStringLiteral("%1: %2 + %3 + %4 counted, %5 rows from %6")
                               .arg(where)
                               .arg(stats.Count())
                               .arg(stats.Overloads())
                               .arg(stats.NonNumeric())
                               .arg(rig.Log.RecordCount())
                               .arg(stats.RunStart())));
            TRecordStats again = stats;
            again.Recompute(rig.Log.Model()->Store());
            QVERIFY2(again.Count() == stats.Count() && again.RunStart() == stats.RunStart()
                    && (stats.Count() == 0 || (again.Min() == stats.Min() && again.Max() == stats.Max())),
                qPrintable(where));
            // The strip's labels show the figures after their refresh, and
            // where a run starts that is not the table's first row.
            strip->Refresh();
            QVERIFY2(strip->lblCount->text() == QString::number(stats.Count()), qPrintable(where));
            QVERIFY2(strip->lblQuantity->text().endsWith(QStringLiteral(", from row %1").arg(stats.RunStart() + 1))
                    == (stats.RunStart() > 0),
                qPrintable(where + ": " + strip->lblQuantity->text()));
        }
    }
}

QTEST_MAIN(TestRecord)
#include "tst_record.moc"

void TestRecord::columnsFitRowsThatArriveWhileShown()
{
    // The live case: the log is on screen, still empty, when the first
    // readings come in.
    TRig rig;
    rig.Log.resize(900, 300);
    rig.Log.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.Log));
    rig.Prime();
    QTest::qWait(20);
    for (int i = 0; i < 3; ++i) {
        rig.Feed(Plain(CodeVDC, 2, 1.25f + float(i)));
        QTest::qWait(20); // one reading an event-loop turn, as from the meter
    }
    QTableView* g = rig.Log.Grid();
    const auto fits = [&] {
        for (int c : { int(fTime), int(fModePrimary), int(fMainValue) }) {
            const QString text = g->model()->index(0, c).data().toString();
            if (text.isEmpty() || g->columnWidth(c) < g->fontMetrics().horizontalAdvance(text))
                return false;
        }
        return true;
    };
    QTRY_VERIFY(fits());
}

void TestRecord::startAndStopConditions_data()
{
    QTest::addColumn<int>("startWhen");
    QTest::addColumn<double>("startAt");
    QTest::addColumn<int>("stopWhen");
    QTest::addColumn<double>("stopAt");
    QTest::addColumn<QList<float>>("values");
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<QStringList>("rows");
    const int always = int(TLogWhen::Always), above = int(TLogWhen::Above), below = int(TLogWhen::Below);
    QTest::newRow("start above, then every row") << above << 2.0 << always << 0.0 << QList<float> { 1, 3, 1, 4 }
                                                 << QList<int> { 0x30, 0x30, 0x30, 0x30 } << QByteArray("V")
                                                 << QStringList { "3.000", "1.000", "4.000" };
    QTest::newRow("stop below, its row the last") << always << 0.0 << below << 1.0 << QList<float> { 2, 0.5f, 3 }
                                                  << QList<int> { 0x30, 0x30, 0x30 } << QByteArray("V")
                                                  << QStringList { "2.000", "0.500" };
    QTest::newRow("start and stop") << above << 2.0 << below << 1.0 << QList<float> { 1, 3, 2, 0.5f, 3 }
                                    << QList<int> { 0x30, 0x30, 0x30, 0x30, 0x30 } << QByteArray("V")
                                    << QStringList { "3.000", "2.000", "0.500" };
    QTest::newRow("at the threshold is not above") << above << 2.0 << always << 0.0 << QList<float> { 2, 2.001f }
                                                   << QList<int> { 0x30, 0x30 } << QByteArray("V")
                                                   << QStringList { "2.001" };
    QTest::newRow("OL is above any") << above << 50.0 << always << 0.0 << QList<float> { 1, 0, 2 }
                                     << QList<int> { 0x30, 0x31, 0x30 } << QByteArray("V")
                                     << QStringList { "OL", "2.000" };
    QTest::newRow("-OL is below any") << always << 0.0 << below << -5.0 << QList<float> { 1, 0, 2 }
                                      << QList<int> { 0x30, 0x32, 0x30 } << QByteArray("V")
                                      << QStringList { "1.000", "-OL" };
    QTest::newRow("threshold in the base unit") << above << 0.5 << always << 0.0 << QList<float> { 400, 600 }
                                                << QList<int> { 0x30, 0x30 } << QByteArray("mV")
                                                << QStringList { "600.000" };
}

// Logging waits for its start condition and ends at the row that meets the
// stop condition; Clear arms it again.
void TestRecord::startAndStopConditions()
{
    QFETCH(int, startWhen);
    QFETCH(double, startAt);
    QFETCH(int, stopWhen);
    QFETCH(double, stopAt);
    QFETCH(QList<float>, values);
    QFETCH(QList<int>, states);
    QFETCH(QByteArray, unit);
    QFETCH(QStringList, rows);
    QTemporaryDir dir;
    TRig rig;
    rig.Log.SetBackupFolder(dir.filePath("backup"));
    rig.Prime();
    rig.Log.SetLogConditions({ TLogWhen(startWhen), startAt }, { TLogWhen(stopWhen), stopAt });
    QSignalSpy status(&rig.Log, &TfrmRecord::StatusMessage);
    for (int pass = 0; pass < 2; ++pass) {
        rig.Log.ClearRecords();
        status.clear();
        for (int i = 0; i < values.size(); ++i)
            rig.Feed(Plain(CodeVDC, 2, values[i], uint8_t(states[i]), unit));
        QStringList logged;
        for (int r = 0; r < rig.Log.RecordCount(); ++r)
            logged << rig.Text(r, fMainValue);
        QCOMPARE(logged, rows);
        QCOMPARE(rig.ChartY().size(), size_t(rows.size()));
        QCOMPARE(rig.Text(0, fNo), QStringLiteral("1"));
        // Each change is said once: waiting, started, stopped.
        const int said = (startWhen != int(TLogWhen::Always) ? 1 : 0) + (stopWhen != int(TLogWhen::Always) ? 1 : 0)
            + (startWhen != int(TLogWhen::Always) && rig.Log.Trigger().State() != TLogTrigger::TState::Waiting ? 1 : 0);
        QCOMPARE(status.count(), said);
    }
}

// The chart marks OL and -OL rows as overloads (their values stay the
// range's ends for the read-out), and the first point after a closed link
// or readings that paused for GapMs as coming after a gap.
// Readings handed over decoded: a gap is judged by when they arrived (the
// log's clock stands still here), and the sampling tick takes the newest,
// a lead error included, which then gives no row.
void TestRecord::typedReadingsGapByArrivalSampleNewest()
{
    TRig rig;
    rig.Prime();
    const QDateTime t0 = rig.Now;
    rig.Log.TakeReading(Plain(CodeVDC, 2, 1), t0.addMSecs(500));
    rig.Log.TakeReading(Plain(CodeVDC, 2, 2), t0.addMSecs(500 + TfrmRecord::GapMs + 1));
    rig.Log.TakeReading(Plain(CodeVDC, 2, 3), t0.addMSecs(1000 + TfrmRecord::GapMs + 1));
    const TWaveformSeries& s = *rig.Chart.Chart()->MainSeries();
    QCOMPARE(rig.ChartY(), (TArrOfDouble { 1, 2, 3 }));
    QCOMPARE((QList<int> { s.BackMark(0), s.BackMark(1), s.BackMark(2) }), (QList<int> { 0, PointMark::AfterGap, 0 }));

    rig.Log.SetRate(2);
    rig.Log.SetRunning(true);
    const QDateTime t1 = t0.addSecs(10);
    rig.Log.TakeReading(Plain(CodeVDC, 2, 4), t1);
    rig.Log.TakeReading(Plain(CodeVDC, 2, 5, 0x30, "V", ReadingFlag::LEAD_X), t1.addMSecs(500));
    rig.Log.SamplingTick();
    QCOMPARE(rig.Log.RecordCount(), 3);
    rig.Log.TakeReading(Plain(CodeVDC, 2, 6), t1.addMSecs(1000));
    rig.Log.TakeReading(Plain(CodeVDC, 2, 7), t1.addMSecs(1500));
    rig.Log.SamplingTick();
    rig.Log.SamplingTick();
    QCOMPARE(rig.Log.RecordCount(), 4);
    QCOMPARE(rig.Text(3, fMainValue), QStringLiteral("7.000"));
}

void TestRecord::chartMarksOverloadsAndGaps()
{
    QTemporaryDir dir;
    TRig rig;
    rig.Prime();
    const TWaveformSeries& s = *rig.Chart.Chart()->MainSeries();
    const auto step = [&](int ms, float v, uint8_t vst = 0x30) {
        rig.Now = rig.Now.addMSecs(ms);
        rig.Feed(Plain(CodeVDC, 2, v, vst));
    };
    step(500, 1);
    step(500, 0, 0x31); // OL
    step(500, 0, 0x32); // -OL
    step(500, 2);
    step(TfrmRecord::GapMs, 3); // not yet a gap
    step(TfrmRecord::GapMs + 1, 4);
    rig.Log.SetRunning(true);
    rig.Log.SetRunning(false); // the link closed
    step(500, 5);
    step(500, 6);
    QCOMPARE(rig.ChartY(), (TArrOfDouble { 1, 60, -60, 2, 3, 4, 5, 6 }));
    QList<int> marks;
    for (size_t i = 0; i < rig.ChartY().size(); ++i)
        marks << s.BackMark(i);
    QCOMPARE(marks, (QList<int> { 0, PointMark::Overload, PointMark::NegOverload, 0, 0, PointMark::AfterGap,
                        PointMark::AfterGap, 0 }));

    // A cleared log starts without a gap; loaded rows keep their overloads.
    const QString file = dir.filePath("rows.xls");
    QVERIFY(rig.Log.SaveToFile(file));
    rig.Log.SetRunning(false);
    rig.Log.ClearRecords();
    step(500, 7);
    QCOMPARE(s.BackMark(0), PointMark::None);
    QVERIFY(rig.Log.LoadFromFile(file));
    QCOMPARE(rig.ChartY().size(), size_t(9));
    QCOMPARE(s.BackMark(2), PointMark::Overload);
    QCOMPARE(s.BackMark(3), PointMark::NegOverload);
    QCOMPARE(s.BackMark(6), PointMark::None); // files say nothing of gaps
}

// Random readings and conditions: the rows logged are exactly those from
// the first that meets the start condition to the first after it that
// meets the stop condition, and the trigger says so at those two rows.
// ZR417A_RANDOM_SEED sets the first seed.
void TestRecord::triggerRandomSequences()
{
    const uint32_t first = uint32_t(qEnvironmentVariableIntValue("ZR417A_RANDOM_SEED"));
    for (uint32_t seed = first; seed < first + 300; ++seed) {
        std::mt19937 rnd(seed);
        const auto pick = [&](int n) { return int(rnd() % uint32_t(n)); };
        const auto condition = [&] { return TLogCondition { TLogWhen(pick(3)), double(pick(5) - 2) / 2 }; };
        const TLogCondition start = condition(), stop = condition();
        TRecordStore store;
        std::vector<TRecordRow> rows(size_t(pick(30)));
        std::vector<double> values; // OL as +inf, -OL as -inf
        for (TRecordRow& r : rows) {
            const int k = pick(12);
            r.Unit[0] = store.Intern(pick(4) ? QStringLiteral("V") : QStringLiteral("mV"));
            const double scale = store.Text(r.Unit[0]) == QLatin1String("mV") ? 1e-3 : 1;
            if (k == 0 || k == 1) {
                r.Kind[0] = TValueKind::Text;
                r.Value[0] = store.Intern(k == 0 ? QStringLiteral("OL") : QStringLiteral("-OL"));
                values.push_back(k == 0 ? qInf() : -qInf());
            } else {
                r.Kind[0] = TValueKind::SignedNumber;
                values.push_back(double(pick(9) - 4) / 2);
                r.Value[0] = values.back() / scale;
            }
        }
        const auto met = [](const TLogCondition& c, double v) {
            return (c.When == TLogWhen::Above && v > c.At) || (c.When == TLogWhen::Below && v < c.At);
        };
        size_t from = 0;
        if (start.Set())
            while (from < rows.size() && !met(start, values[from]))
                ++from;
        size_t to = from;
        while (to < rows.size() && !(stop.Set() && met(stop, values[to])))
            ++to;

        TLogTrigger trigger;
        trigger.SetConditions(start, stop);
        for (size_t i = 0; i < rows.size(); ++i) {
            TLogTrigger::TEvent event {};
            const bool logged = trigger.Admit(store, rows[i], &event);
            const bool expected = i >= from && i <= to;
            const auto wanted = i == to && i < rows.size() && stop.Set() ? TLogTrigger::TEvent::Stopped
                : i == from && start.Set()                                ? TLogTrigger::TEvent::Started
                                                                          : TLogTrigger::TEvent::None;
            QVERIFY2(logged == expected && event == wanted,
                qPrintable(QStringLiteral("seed %1, row %2: logged %3, event %4").arg(seed).arg(i).arg(logged).arg(int(event))));
        }
    }
}
