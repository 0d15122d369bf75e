// Rows built without the record log's window (the command-line program, the
// saved-readings view's "Save all") must be the rows the window itself logs.
#include "RecordTestUtil.h"
#include "log/Record.h"
#include "log/RecordCsv.h"
#include "log/RecordRowBuilder.h"
#include "protocol/Commander.h"

#include <QtTest>

namespace {

TReading Comp(uint8_t mode, uint8_t result)
{
    TReading comp = Plain(CodeVDC, 2, 1.2f, 0x30, "V", ReadingFlag::COMP | ReadingFlag::Bar);
    comp.BarValue = 3;
    comp.COMPMode = mode;
    comp.COMPResult = result;
    comp.COMPDot = 2;
    comp.COMPValue1 = 1.5f;
    comp.COMPValue2 = -0.25f;
    return comp;
}

TReading MaxMin(uint8_t aux3Vst, uint16_t flags = 0)
{
    TReading maxmin = Plain(CodeVDC, 2, 1.0f, 0x30, "", ReadingFlag::MaxMin | flags);
    maxmin.Aux1 = Value(2.0f, 0x30);
    maxmin.Aux2 = Value(1.5f, 0x20);
    maxmin.Aux3 = Value(0.5f, aux3Vst);
    maxmin.MaxMinUnit = "mV";
    return maxmin;
}

// Readings of every variant and value state, with the names and bounds that
// carry over from one reading to the next.
std::vector<TReading> Readings()
{
    std::vector<TReading> readings;
    readings.push_back(Plain(CodeVAC, 1, 1.234f));
    readings.push_back(Plain(CodeVDC, 2, 1.234f)); // another function
    readings.push_back(Plain(CodeVDC, 2, -0.5f, 0x20, "V", ReadingFlag::Rel));
    TReading aux = Plain(0x3121, 1, 3.5f, 0x30, "V", ReadingFlag::Aux1 | ReadingFlag::Aux3 | ReadingFlag::Bar);
    aux.Aux1 = Value(50.0f, 0x21, "Hz");
    aux.Aux3 = Value(12.0f, 0x12, "~");
    readings.push_back(aux);
    aux.Aux3.Vst = 0x04; // an auxiliary value without a reading
    readings.push_back(aux);
    readings.push_back(Plain(0x3131, 9, 0, 0x01, "M~")); // overload, unlisted range
    readings.push_back(Plain(CodeVDC, 2, 0, 0x32, "V")); // negative overload
    readings.push_back(Plain(CodeVDC, 0, 21.5f, 0x10, QByteArray("\xB0" "C")));
    readings.push_back(Plain(CodeVDC, 2, 1, 0x05)); // no reading
    readings.push_back(Plain(0x3121, 4, 1, 0x30, "V", ReadingFlag::LEAD_X));
    // A function without a name: names and bounds of the reading before.
    readings.push_back(Plain(0xEE11, 2, 7.25f, 0x20, "V"));
    readings.push_back(MaxMin(0x32, ReadingFlag::Rel));
    readings.push_back(MaxMin(0x03)); // a statistic without a reading
    for (const uint8_t mode : { 0, 1, 2, 3, 7, 0x12 })
        readings.push_back(Comp(mode, mode & 1));
    readings.push_back(Comp(1, 2)); // no result
    TReading rec = Plain(CodeVDC, 4, 12.0f, 0x30, "mV", ReadingFlag::Record_ | ReadingFlag::Aux1);
    rec.RecordSamples = 4;
    readings.push_back(rec);
    TReading recOL = rec;
    recOL.Main.Vst = 0x31;
    readings.push_back(recOL);
    return readings;
}

// Every field but the number and the time, as stored and as shown with
// either decimal point.
void CompareRows(const TRecordStore& built, const TRecordRow& a, const TRecordStore& logged, const TRecordRow& b,
    const QString& where)
{
    QCOMPARE(a.RangeMin, b.RangeMin);
    QCOMPARE(a.RangeMax, b.RangeMax);
    for (int s = 0; s < 4; ++s) {
        QVERIFY2(a.Kind[s] == b.Kind[s], qPrintable(where));
        QVERIFY2(a.Kind[s] == TValueKind::Text || (a.Value[s] == b.Value[s] && a.Dot[s] == b.Dot[s]), qPrintable(where));
    }
    for (const QChar dp : { QLatin1Char('.'), QLatin1Char(',') })
        for (int f = fModePrimary; f < RecordFieldCount; ++f)
            QVERIFY2(built.FieldText(a, f, dp) == logged.FieldText(b, f, dp),
                qPrintable(QStringLiteral("%1, %2: %3 instead of %4")
                               .arg(where, RecordFieldLabel(f), built.FieldText(a, f, dp), logged.FieldText(b, f, dp))));
}

} // namespace

class TestRecordRows : public QObject {
    Q_OBJECT
private slots:
    // The window adds admission, the chart and the grid; the row itself is
    // the builder's. A change of function empties the window's table, so
    // each row is compared as it comes.
    void builderLogsWhatTheRecordLogLogs()
    {
        TCommander engine;
        TfrmRecord log;
        engine.DockForms()[DockRecord] = &log;
        log.SetCommander(&engine);
        log.SetClock([] { return QDateTime(QDate(2024, 5, 1), QTime(12, 0)); });
        QTemporaryDir backups; // the change of function saves the rows before it
        QVERIFY(backups.isValid());
        log.SetBackupFolder(backups.path());
        const TRecordStore& logged = log.Model()->Store();

        TRecordStore store;
        TRecordRowBuilder builder(store);
        int built = 0, refused = 0;
        for (const TReading& r : Readings()) {
            const QString where = QStringLiteral("reading %1").arg(built + refused + 1);
            const int before = log.RecordCount();
            const QString lastMode = before > 0 ? log.RecordText(before - 1, fModePrimary) : QString();
            const auto b = LiveFrame(r);
            log.Receive(b.data(), uint32_t(b.size()));
            // The builder takes the reading as the program decodes it.
            const std::optional<TReading> decoded = DecodeReading(b.data(), uint32_t(b.size()));
            QVERIFY(decoded);
            TRecordRow row;
            if (!builder.Build(*decoded, 0, row)) {
                ++refused;
                QVERIFY2(log.RecordCount() == before, qPrintable(where));
                continue;
            }
            QCOMPARE(row.No, ++built);
            const int after = log.RecordCount();
            QVERIFY2(after == before + 1 || (after == 1 && store.Text(row.Mode[0]) != lastMode), qPrintable(where));
            CompareRows(store, row, logged, logged.Row(after - 1), where);
        }
        QCOMPARE(refused, 4);
        QThreadPool::globalInstance()->waitForDone();
    }

    // Stored readings: every one gives a row, numbered by its index and
    // dated by its stored time, a lead error and a blank value included.
    void builderLogsWhatTheSavedViewLogs()
    {
        std::vector<TReading> readings = Readings();
        for (size_t i = 0; i < readings.size(); ++i)
            readings[i].SaveTime = TPackedDateTime { 2024, 5, 1, 13, 14, int(i) }.Encode();
        readings[1].SaveTime = 0; // no such date
        TCommander engine;
        TfrmRecord log;
        log.SetCommander(&engine);
        log.SetIsSave(true);
        const TRecordStore& logged = log.Model()->Store();
        TRecordStore store;
        TRecordRowBuilder builder(store);
        for (size_t i = 0; i < readings.size(); ++i) {
            const uint16_t index = uint16_t(7 + i);
            log.SetSaveID(index);
            const auto b = SavedFrame(readings[i]);
            log.Receive(b.data(), uint32_t(b.size()));
            const std::optional<TReading> decoded = DecodeSavedReading(b.data(), uint32_t(b.size()));
            QVERIFY(decoded);
            TRecordRow row;
            builder.BuildSaved(*decoded, index, row);
            QCOMPARE(log.RecordCount(), int(i) + 1);
            QCOMPARE(row.No, int(index));
            QCOMPARE(logged.Row(int(i)).No, int(index));
            QCOMPARE(row.Time, logged.Row(int(i)).Time);
            CompareRows(store, row, logged, logged.Row(int(i)), QStringLiteral("saved reading %1").arg(i + 1));
        }
        QCOMPARE(log.RecordText(1, fTime), QStringLiteral("1899-12-30 00:00:00"));
        QCOMPARE(log.RecordText(9, fMainValue), QStringLiteral("Lead Error"));
        QCOMPARE(log.RecordText(8, fMainValue), QStringLiteral("-----"));
    }
};

QTEST_MAIN(TestRecordRows)
#include "tst_record_rows.moc"
