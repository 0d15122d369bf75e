// The simulated meter's command table and memory on their own: what they
// refuse matters as much as what they do, since every suite trusts them.
#include "sim/SimCommandTable.h"
#include "sim/SimMemory.h"

#include "protocol/Protocol.h"

#include <QtTest>

// Lets std::vector<uint8_t> serve as a QTest data column.
Q_DECLARE_METATYPE(std::vector<uint8_t>)

class TestSimParts : public QObject {
    Q_OBJECT
private slots:
    void commandTable_data();
    void commandTable();
    void savedReadingsFillUpAndDelete();
    void recordingsFillUpAndDelete();
    void sampleBlocks_data();
    void sampleBlocks();
    void summary_data();
    void summary();
};

// Code 0x10 is registered to take exactly 2 payload bytes and 0x11 none; every other code is
// unregistered. The handler should run only when the length matches. The acknowledgement status is
// 0 on acceptance and 1 otherwise.
void TestSimParts::commandTable_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<std::vector<uint8_t>>("payload");
    QTest::addColumn<bool>("handlerAccepts");
    QTest::addColumn<bool>("handlerCalled");
    QTest::addColumn<uint8_t>("status"); // of the acknowledgement
    QTest::addColumn<int>("replies"); // frames after the acknowledgement

    QTest::newRow("accepted, with a reply") << 0x10 << std::vector<uint8_t> { 1, 2 } << true << true << uint8_t(0) << 1;
    // The handler runs and pushes a reply but returns false, so the acknowledgement carries status
    // 1 and no reply follows.
    QTest::newRow("refused by the handler: its reply dropped") << 0x10 << std::vector<uint8_t> { 1, 2 } << false << true << uint8_t(1) << 0;
    QTest::newRow("payload too short") << 0x10 << std::vector<uint8_t> { 1 } << true << false << uint8_t(1) << 0;
    QTest::newRow("payload too long") << 0x10 << std::vector<uint8_t> { 1, 2, 3 } << true << false << uint8_t(1) << 0;
    QTest::newRow("no payload where none is taken") << 0x11 << std::vector<uint8_t> {} << true << true << uint8_t(0) << 1;
    QTest::newRow("a payload where none is taken") << 0x11 << std::vector<uint8_t> { 0 } << true << false << uint8_t(1) << 0;
    QTest::newRow("unknown code") << 0x12 << std::vector<uint8_t> {} << true << false << uint8_t(1) << 0;
    QTest::newRow("code 0xFF") << 0xFF << std::vector<uint8_t> { 1, 2 } << true << false << uint8_t(1) << 0;
}

void TestSimParts::commandTable()
{
    QFETCH(int, code);
    QFETCH(std::vector<uint8_t>, payload);
    QFETCH(bool, handlerAccepts);
    QFETCH(bool, handlerCalled);
    QFETCH(uint8_t, status);
    QFETCH(int, replies);

    TSimCommandTable table;
    bool called = false;
    // Records that it ran, then pushes one Count reply holding the payload size and the low byte
    // of `now`. It returns whatever the row asks for.
    const auto handler = [&](const TSimCommandTable::TPayload& p, int64_t now, std::vector<TSimReply>& out) {
        called = true;
        out.push_back({ Reply::Count, { static_cast<uint8_t>(p.size()), static_cast<uint8_t>(now) } });
        return handlerAccepts;
    };
    table.Add(0x10, 2, handler);
    table.Add(0x11, 0, handler);

    // Dispatched at time 42. In every row the first frame is an Ack carrying the command code and
    // the status.
    const std::vector<TSimReply> out = table.Dispatch({ static_cast<uint8_t>(code), payload }, 42);
    QCOMPARE(called, handlerCalled);
    QCOMPARE(int(out.size()), 1 + replies);
    QCOMPARE(out[0].Code, Reply::Ack);
    QCOMPARE(out[0].Payload, (std::vector<uint8_t> { static_cast<uint8_t>(code), status }));
    // The reply must still hold size and 42 exactly as the handler wrote them, so an accepted
    // reply passes through unchanged.
    if (replies)
        QCOMPARE(out[1].Payload, (std::vector<uint8_t> { static_cast<uint8_t>(payload.size()), 42 }));
}

namespace {

TReading ReadingWith(float value)
{
    TReading r;
    r.MeasureCode = 0x3111;
    r.Main.Value = value;
    return r;
}

// Sample i, counting from 0, gets value i + 1. Counting from 1, sample k therefore holds k, which
// sampleBlocks relies on.
TSimRecording RecordingOf(size_t samples, const QByteArray& name = "R")
{
    TSimRecording rec;
    rec.Name = name;
    for (size_t i = 0; i < samples; ++i)
        rec.Samples.push_back({ float(i + 1), 0, uint32_t(i) });
    return rec;
}

} // namespace

void TestSimParts::savedReadingsFillUpAndDelete()
{
    TSimMemory m;
    // Slot i + 1 gets save time i + 100 and value i + 1. Slots are counted from 1, so 0 and
    // MaxSaved + 1 are refused below.
    for (size_t i = 0; i < TSimMemory::MaxSaved; ++i)
        QVERIFY(m.Save(uint32_t(i + 100), ReadingWith(float(i + 1))));
    QVERIFY(!m.Save(1, ReadingWith(0))); // full
    QCOMPARE(m.SaveCount(), TSimMemory::MaxSaved);

    QVERIFY(!m.SavedAt(0));
    QVERIFY(!m.SavedAt(TSimMemory::MaxSaved + 1));
    const std::optional<TReading> last = m.SavedAt(TSimMemory::MaxSaved);
    QVERIFY(last && last->HasSaveTime);
    // The last slot, MaxSaved, holds the time saved with i = MaxSaved - 1, that is MaxSaved + 99.
    QCOMPARE(last->SaveTime, uint32_t(TSimMemory::MaxSaved - 1 + 100));

    QVERIFY(!m.DeleteSaved(0));
    QVERIFY(!m.DeleteSaved(uint16_t(TSimMemory::MaxSaved + 1)));
    QVERIFY(m.DeleteSaved(1)); // the others move up
    QCOMPARE(m.SaveCount(), TSimMemory::MaxSaved - 1);
    // Slot 1 now holds value 2, which was in slot 2 before the delete.
    QCOMPARE(m.SavedAt(1)->Main.Value, 2.0f);
    QVERIFY(m.Save(1, ReadingWith(0))); // room again
    QVERIFY(m.DeleteSaved(Cmd::DeleteAllIndex));
    QCOMPARE(m.SaveCount(), size_t(0));
    QVERIFY(m.DeleteSaved(Cmd::DeleteAllIndex)); // nothing to delete is no fault
}

void TestSimParts::recordingsFillUpAndDelete()
{
    TSimMemory m;
    for (size_t i = 0; i < TSimMemory::MaxRecordings; ++i)
        QVERIFY(m.AddRecording(RecordingOf(1, QByteArray::number(qulonglong(i + 1)))));
    QVERIFY(m.RecordingsFull());
    QVERIFY(!m.AddRecording(RecordingOf(1)));
    QCOMPARE(m.RecordingCount(), TSimMemory::MaxRecordings);

    QVERIFY(!m.RecordingAt(0));
    QVERIFY(!m.DeleteRecording(0));
    QVERIFY(!m.DeleteRecording(uint16_t(TSimMemory::MaxRecordings + 1)));
    QVERIFY(m.DeleteRecording(2));
    QCOMPARE(m.RecordingAt(2)->Name, QByteArray("3"));
    QVERIFY(m.DeleteRecording(Cmd::DeleteAllIndex));
    QCOMPARE(m.RecordingCount(), size_t(0));
}

void TestSimParts::sampleBlocks_data()
{
    QTest::addColumn<int>("recording");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count"); // -1: refused

    // Recording 1 holds 600 samples, recording 2 none.
    QTest::newRow("first block") << 1 << 1 << 250;
    // Blocks hold at most 250 samples from the first one asked for. For 600 samples that gives
    // 1..250, 251..500, and 501..600, which is 100 samples.
    QTest::newRow("second block") << 1 << 251 << 250;
    QTest::newRow("the rest") << 1 << 501 << 100;
    QTest::newRow("the last sample") << 1 << 600 << 1;
    QTest::newRow("one past the end") << 1 << 601 << -1;
    QTest::newRow("sample 0") << 1 << 0 << -1;
    QTest::newRow("empty recording") << 2 << 1 << -1;
    QTest::newRow("recording 0") << 0 << 1 << -1;
    QTest::newRow("no such recording") << 3 << 1 << -1;
}

void TestSimParts::sampleBlocks()
{
    QFETCH(int, recording);
    QFETCH(int, first);
    QFETCH(int, count);

    TSimMemory m;
    m.AddRecording(RecordingOf(600));
    m.AddRecording(RecordingOf(0));
    // Recording 1 holds 600 samples and recording 2 none. Any index from 0 upward is passed
    // straight through.
    const auto block = m.SampleBlock(size_t(recording), size_t(first));
    QCOMPARE(block.has_value(), count >= 0);
    if (!block)
        return;
    QCOMPARE(int(block->size()), count);
    QCOMPARE(block->front().Value, float(first)); // sample k holds the value k
    QCOMPARE(block->back().Value, float(first + count - 1));
}

void TestSimParts::summary_data()
{
    QTest::addColumn<QList<float>>("values");
    QTest::addColumn<QList<int>>("overloads");
    QTest::addColumn<float>("max");
    QTest::addColumn<float>("average");
    QTest::addColumn<float>("min");
    QTest::addColumn<int>("maxOl");
    QTest::addColumn<int>("averageOl");
    QTest::addColumn<int>("minOl");

    QTest::newRow("valid only, average rounded to 2 decimals")
        << QList<float> { 1.0f, 2.0f, 2.0f } << QList<int> { 0, 0, 0 } << 2.0f << 1.67f << 1.0f << 0 << 0 << 0;
    // Sample 1 (overload 1) and sample 2 (overload 2) are left out of the values. That leaves 5
    // and 3, giving max 5, average 4 and min 3. The overload codes still appear: 1 on max and 2 on
    // min.
    QTest::newRow("overloads leave the values to the valid samples")
        << QList<float> { 5.0f, 99.0f, -99.0f, 3.0f } << QList<int> { 0, 1, 2, 0 } << 5.0f << 4.0f << 3.0f << 1 << 0 << 2;
    // With no valid sample the values stay 0. Max carries the sample's overload 1, while average
    // and min get 3; an empty recording gives 3 for all three.
    QTest::newRow("nothing valid") << QList<float> { 99.0f } << QList<int> { 1 } << 0.0f << 0.0f << 0.0f << 1 << 3 << 3;
    QTest::newRow("no samples") << QList<float> {} << QList<int> {} << 0.0f << 0.0f << 0.0f << 3 << 3 << 3;
    QTest::newRow("no-value samples are skipped")
        << QList<float> { 7.0f, 1.0f } << QList<int> { 3, 0 } << 1.0f << 1.0f << 1.0f << 0 << 0 << 0;
}

void TestSimParts::summary()
{
    QFETCH(QList<float>, values);
    QFETCH(QList<int>, overloads);
    TSimRecording rec;
    // Two decimals, so the average of 1, 2, 2 (1.6667) comes out as 1.67.
    rec.Dot = 2;
    for (int i = 0; i < values.size(); ++i)
        rec.Samples.push_back({ values[i], static_cast<uint8_t>(0x20 | overloads[i]), 0 });

    const TSimRecordingSummary s = SummarizeSimRecording(rec);
    QTEST(s.Max, "max");
    QTEST(s.Average, "average");
    QTEST(s.Min, "min");
    QTEST(int(s.MaxVst & 0x0F), "maxOl");
    QTEST(int(s.AverageVst & 0x0F), "averageOl");
    QTEST(int(s.MinVst & 0x0F), "minOl");
    // The high nibble 2 of the samples' status comes back in the average's status byte.
    QCOMPARE(s.AverageVst >> 4, 2);
}

QTEST_GUILESS_MAIN(TestSimParts)
#include "tst_sim_parts.moc"
