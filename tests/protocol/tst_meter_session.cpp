// The meter session: each reply the engine checked is decoded once and
// published as what it carries; recording replies stay with the table of
// receiving views.
#include "protocol/Commander.h"
#include "protocol/Frame.h"
#include "protocol/MeterSession.h"
#include "protocol/Protocol.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Runs a whole frame through the engine's Receive, as bytes from a link would arrive, so the
// engine's own checking and dispatch decide what reaches the session.
void Feed(TCommander& c, uint8_t code, const std::vector<uint8_t>& payload)
{
    const std::vector<uint8_t> frame = BuildFrame(code, payload);
    c.Receive(frame.data(), uint32_t(frame.size()));
}

// Every test reading shares code 0x3111, range 2, status 0x30 and unit "V" and differs only in
// value. Equality after decoding therefore shows no field was lost.
TReading Reading(float value)
{
    TReading r;
    r.MeasureCode = 0x3111;
    r.Range = 2;
    r.Main.Value = value;
    r.Main.Vst = 0x30;
    r.Main.Unit = "V";
    return r;
}

// Counts deliveries only, so a test can tell whether the engine handed bytes to a view registered
// in its dock table.
struct TCounter : TReceiver {
    int Calls = 0;
    void Receive(const uint8_t*, uint32_t) override { ++Calls; }
};

} // namespace

class TestMeterSession : public QObject {
    Q_OBJECT
private slots:
    void readingIsDecodedOnceAndStamped();
    void shortReadingIsRefused();
    void savedReadingAndCounts();
    void acknowledgements();
    void recordingRepliesAndLeavingGoBackToTheTable();
};

void TestMeterSession::readingIsDecodedOnceAndStamped()
{
    TCommander engine;
    TCounter lcd;
    // Registers the counter in the LCD slot. The session must keep readings away from it.
    engine.DockForms()[DockLCD] = &lcd;
    TMeterSession session(engine);
    const QDateTime at(QDate(2026, 12, 13), QTime(18, 0, 1, 250));
    // A fixed clock makes the stamp on each published reading comparable with at.
    session.SetClock([&] { return at; });
    QList<std::pair<TReading, QDateTime>> got;
    connect(&session, &TMeterSession::ReadingArrived, this,
        [&](const TReading& r, const QDateTime& t) { got.append({ r, t }); });
    Feed(engine, Reply::Reading, EncodeReadingPayload(Reading(1.25f)));
    QCOMPARE(got.size(), 1);
    QCOMPARE(got[0].first, Reading(1.25f));
    QCOMPARE(got[0].second, at);
    // The session took it: the view in the table is not handed the bytes too.
    QCOMPARE(lcd.Calls, 0);
}

void TestMeterSession::shortReadingIsRefused()
{
    TCommander engine;
    TMeterSession session(engine);
    QSignalSpy readings(&session, &TMeterSession::ReadingArrived);
    QSignalSpy refused(&session, &TMeterSession::ReadingRefused);
    QSignalSpy replies(&session, &TMeterSession::ReplyReceived);
    std::vector<uint8_t> payload = EncodeReadingPayload(Reading(3));
    // Dropping the last byte makes the body one byte short of a whole reading.
    payload.resize(payload.size() - 1);
    Feed(engine, Reply::Reading, payload);
    QCOMPARE(readings.count(), 0);
    QCOMPARE(refused.count(), 1);
    // The refused size is the trimmed payload plus 3: the reply code byte in front and two
    // checksum bytes behind. With a 10-byte trimmed payload, 13 would be reported.
    QCOMPARE(refused[0][0].toUInt(), uint32_t(payload.size() + 3));
    // ReplyReceived still fires once for the refused reading.
    QCOMPARE(replies.count(), 1);
}

void TestMeterSession::savedReadingAndCounts()
{
    TCommander engine;
    TMeterSession session(engine);
    QList<TReading> saved;
    connect(&session, &TMeterSession::SavedReadingArrived, this, [&](const TReading& r) { saved.append(r); });
    QSignalSpy saveCounts(&session, &TMeterSession::SaveCountArrived);
    QSignalSpy trendCounts(&session, &TMeterSession::TrendCountArrived);

    TReading r = Reading(7);
    r.HasSaveTime = true;
    r.SaveTime = TPackedDateTime { 2026, 12, 13, 18, 5, 9 }.Encode();
    Feed(engine, Reply::Saved, EncodeSavedReadingPayload(r));
    std::vector<uint8_t> cut = EncodeSavedReadingPayload(r);
    // Six bytes is too short for a saved reading, so SavedReadingArrived must not fire a second
    // time.
    cut.resize(6);
    Feed(engine, Reply::Saved, cut); // not a whole saved reading: nothing
    QCOMPARE(saved, QList<TReading> { r });

    // A count reply names the command it answers, then a 16-bit count low byte first: 0x2C, 0x01
    // gives 0x012C = 300.
    Feed(engine, Reply::Count, { Cmd::GetSaveCount, 0x2C, 0x01 });
    Feed(engine, Reply::Count, { Cmd::GetTrendCount, 3, 0 });
    // 0x55 is not a count command, and the next reply lacks the second count byte, so neither
    // emits.
    Feed(engine, Reply::Count, { 0x55, 9, 0 }); // answers no count asked for
    Feed(engine, Reply::Count, { Cmd::GetSaveCount, 9 }); // too short
    QCOMPARE(saveCounts.count(), 1);
    QCOMPARE(saveCounts[0][0].value<uint16_t>(), uint16_t(300));
    QCOMPARE(trendCounts.count(), 1);
    QCOMPARE(trendCounts[0][0].value<uint16_t>(), uint16_t(3));
}

void TestMeterSession::acknowledgements()
{
    TCommander engine;
    // Sends always report success, so each command then waits for an acknowledgement.
    engine.SetOnSend([](const uint8_t*, uint32_t) { return true; });
    // A short wait lets the unanswered Save time out within the QTRY_COMPARE polling.
    engine.SetWaitACKTimeout(20);
    TMeterSession session(engine);
    QStringList log;
    connect(&session, &TMeterSession::Acknowledged, this, [&] { log << "ack"; });
    connect(&session, &TMeterSession::Refused, this, [&](uint8_t code) { log << QString("refused %1").arg(code); });
    connect(&session, &TMeterSession::AckTimedOut, this, [&] { log << "timeout"; });

    QVERIFY(engine.Cmd_Hold());
    // An acknowledgement carries the command code and a status. Status 0 is reported as
    // Acknowledged.
    Feed(engine, Reply::Ack, { Cmd::Hold, 0 });
    QVERIFY(engine.Cmd_ChangeMode(0x3111));
    // A non-zero status is reported as Refused with the command's code, here ChangeMode.
    Feed(engine, Reply::Ack, { Cmd::ChangeMode, 1 });
    QVERIFY(engine.Cmd_Save());
    // The two log entries named "ack" come from Hold and from sending ChangeMode. The refusal
    // follows, and the timeout belongs to Save, which no reply answers.
    QTRY_COMPARE(log, (QStringList { "ack", "ack", QString("refused %1").arg(Cmd::ChangeMode), "timeout" }));
}

void TestMeterSession::recordingRepliesAndLeavingGoBackToTheTable()
{
    TCommander engine;
    TCounter lcd, trend;
    engine.DockForms()[DockLCD] = &lcd;
    engine.DockForms()[DockTrend] = &trend;
    {
        TMeterSession session(engine);
        QSignalSpy replies(&session, &TMeterSession::ReplyReceived);
        Feed(engine, Reply::TrendDesc, std::vector<uint8_t>(40, 0));
        Feed(engine, Reply::TrendSample, { 0 });
        // Trend descriptor and sample replies still reach the trend view through the table, and
        // the session publishes none of them.
        QCOMPARE(trend.Calls, 2);
        QCOMPARE(replies.count(), 0);
    }
    // Without a session the engine routes as before.
    Feed(engine, Reply::Reading, EncodeReadingPayload(Reading(1)));
    // Unlike the first test, the LCD view now receives the reading itself.
    QCOMPARE(lcd.Calls, 1);
}

QTEST_GUILESS_MAIN(TestMeterSession)
#include "tst_meter_session.moc"
