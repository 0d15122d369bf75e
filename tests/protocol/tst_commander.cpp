/*
 * Exercises TCommander from both sides: the frames its commands build and send, the
 * acknowledgement wait and the locking around sends, and the parser that cuts a received byte
 * stream into frames and routes them to dock receivers, the panel and the notify callback. A frame
 * reads AB CD, then a little-endian 16-bit length L that counts the code byte, the payload and two
 * checksum bytes, then the code and payload. It ends with a little-endian 16-bit sum of the length
 * bytes, code and payload. The receiving tests use a rig whose recorders, panel and notify
 * callback all append to one string log, so each test checks the order and bodies of every call in
 * a single list.
 */
#include "protocol/Commander.h"
#include "protocol/Frame.h"
#include "protocol/Reading.h"

#include <QTest>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

using TCommand = std::function<bool(TCommander&)>;
// Lets a command lambda be used as a QTest data column.
Q_DECLARE_METATYPE(TCommand)

namespace {

// Turns spaced hex text such as "AB CD" into bytes by dropping the spaces first.
QByteArray Hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }
QByteArray Bytes(const std::vector<uint8_t>& v) { return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size())); }

// Uses the same encoder as the commander, so the expected entries follow the encoding the parser
// checks.
QByteArray Frame(uint8_t code, const QByteArray& payload = {})
{
    return Bytes(BuildFrame(code, reinterpret_cast<const uint8_t*>(payload.constData()), uint32_t(payload.size())));
}
// What a receiver is handed for a frame: the body from the code byte on.
QByteArray Body(const QByteArray& frame) { return frame.mid(4); }

void Feed(TCommander& c, const QByteArray& chunk)
{
    c.Receive(reinterpret_cast<const uint8_t*>(chunk.constData()), uint32_t(chunk.size()));
}

// Records every call it gets as "<name>:<hex body>" in a shared log.
struct TRecorder : TReceiver {
    QStringList* Log;
    QString Name;
    // Hook runs after the call is logged, so a hook that throws or feeds more data still leaves
    // its entry.
    std::function<void(const uint8_t*, uint32_t)> Hook;
    TRecorder(QStringList* log, QString name) : Log(log), Name(std::move(name)) { }
    void Receive(const uint8_t* Data, uint32_t Size) override
    {
        *Log << Name + ':' + QByteArray(reinterpret_cast<const char*>(Data), Size).toHex(' ').toUpper();
        if (Hook)
            Hook(Data, Size);
    }
};

// Logs the counts a code 0x72 frame delivers as savecount:<n> and trendcount:<n>.
struct TPanel : TPanelReceiver {
    QStringList* Log;
    explicit TPanel(QStringList* log) : Log(log) { }
    void SaveCount(uint16_t Count) override { *Log << QString("savecount:%1").arg(Count); }
    void TrendCount(uint16_t Count) override { *Log << QString("trendcount:%1").arg(Count); }
};

// An engine with a recorder at every receiving index and a panel.
struct TRig {
    TCommander C;
    QStringList Log;
    // Recorder i is installed at receiving index i and logs under the name "i".
    TRecorder R[DockCount] = { { &Log, "0" }, { &Log, "1" }, { &Log, "2" }, { &Log, "3" }, { &Log, "4" }, { &Log, "5" } };
    TPanel Panel { &Log };
    TRig()
    {
        for (int i = 0; i < DockCount; ++i)
            C.DockForms()[i] = &R[i];
        C.DockForms().Panel = &Panel;
        // Notifications are logged as notify:<kind>:<code>, with the kind as its integer value.
        C.SetOnNotify([this](TCommanderNotify n, int32_t code) { Log << QString("notify:%1:%2").arg(int(n)).arg(code); });
    }
    QString Entry(const QString& who, const QByteArray& frame) const { return who + ':' + Body(frame).toHex(' ').toUpper(); }
};

QStringList g_messages;
// Keeps the category with each message, so frame lines can be told from any other output.
void CaptureMessages(QtMsgType, const QMessageLogContext& ctx, const QString& msg)
{
    g_messages << QString::fromLatin1(ctx.category) + '|' + msg;
}

} // namespace

class TestCommander : public QObject {
    Q_OBJECT
private slots:
    void goldenFrames_data();
    void goldenFrames();
    void longPayloadChecksum();
    void frameLogLine();
    void sendResults();
    void ackWait();
    void workerSendLeavesTimerAlone();
    void sendsAreSerialised();
    void localeSettings();

    void splitAnywhere();
    void chunks_data();
    void chunks();
    void manyFramesInOneChunk();
    void chunkHandedOverDuringDispatch();
    void throwingReceiverDoesNotStall();
    void damagedLengthCostsOneReading_data();
    void damagedLengthCostsOneReading();
    void longReplyWithFrameLikeBytes();
    void backlogDroppedUntilAcknowledged();

    void routing_data();
    void routing();
    void missingReceiversSkipped();
};

void TestCommander::goldenFrames_data()
{
    QTest::addColumn<TCommand>("command");
    QTest::addColumn<QByteArray>("frame");
    auto row = [](const char* name, TCommand cmd, const char* hex) { QTest::newRow(name) << cmd << Hex(hex); };
    // Payloads are little-endian and the checksum includes the length bytes: for ChangeMode 0x05 +
    // 0x00 + 0x01 + 0x21 + 0x11 = 0x38.
    row("ChangeMode", [](TCommander& c) { return c.Cmd_ChangeMode(0x1121); }, "AB CD 05 00 01 21 11 38 00");
    row("ChangeRange", [](TCommander& c) { return c.Cmd_ChangeRange(3, false); }, "AB CD 04 00 02 03 09 00");
    // With auto set, the range byte goes out as 0 whatever range is given, so the sum drops to
    // 0x04 + 0x02 = 0x06.
    row("ChangeRange auto", [](TCommander& c) { return c.Cmd_ChangeRange(3, true); }, "AB CD 04 00 02 00 06 00");
    // The float goes out as its four IEEE bytes, low first: -1.5f is BFC00000, and 0x07 + 0x03 +
    // 0xC0 + 0xBF = 0x189.
    row("SetRelValue", [](TCommander& c) { return c.Cmd_SetRelValue(-1.5f); }, "AB CD 07 00 03 00 00 C0 BF 89 01");
    row("SetMaxMin", [](TCommander& c) { return c.Cmd_SetMaxMin(1); }, "AB CD 04 00 04 01 09 00");
    row("GetData manual", [](TCommander& c) { return c.Cmd_GetData(true); }, "AB CD 04 00 05 00 09 00");
    row("GetData stream", [](TCommander& c) { return c.Cmd_GetData(false); }, "AB CD 04 00 05 01 0A 00");
    row("Save", [](TCommander& c) { return c.Cmd_Save(); }, "AB CD 03 00 06 09 00");
    row("GetSave", [](TCommander& c) { return c.Cmd_GetSave(0x0102); }, "AB CD 05 00 07 02 01 0F 00");
    row("GetSaveCount", [](TCommander& c) { return c.Cmd_GetSaveCount(); }, "AB CD 03 00 08 0B 00");
    row("DeleteSave", [](TCommander& c) { return c.Cmd_DeleteSave(5); }, "AB CD 05 00 09 05 00 13 00");
    // Deleting all uses index FFFF in the same code 09 frame as a single delete; trends do the
    // same with code 0F.
    row("DeleteAllSave", [](TCommander& c) { return c.Cmd_DeleteAllSave(); }, "AB CD 05 00 09 FF FF 0C 02");
    row("StartTrend 10 chars", [](TCommander& c) { return c.Cmd_StartTrend("ABCDEFGHIJ", 0x0102, 0x01020304); },
        "AB CD 14 00 0A 41 42 43 44 45 46 47 48 49 00 00 02 01 04 03 02 01 98 02");
    row("StartTrend 20 chars", [](TCommander& c) { return c.Cmd_StartTrend("ABCDEFGHIJKLMNOPQRST", 0x0102, 0x01020304); },
        "AB CD 14 00 0A 41 42 43 44 45 46 47 48 49 00 00 02 01 04 03 02 01 98 02");
    // 60 is 3C 00 and 1440 is A0 05 00 00; the sum 0x14 + 0x0A + 0x61 + 0x62 + 0x3C + 0xA0 + 0x05
    // = 0x1C2 gives C2 01.
    row("StartTrend short", [](TCommander& c) { return c.Cmd_StartTrend("ab", 60, 1440); },
        "AB CD 14 00 0A 61 62 00 00 00 00 00 00 00 00 00 3C 00 A0 05 00 00 C2 01");
    row("StopTrend", [](TCommander& c) { return c.Cmd_StopTrend(); }, "AB CD 03 00 0B 0E 00");
    row("GetTrendDesc", [](TCommander& c) { return c.Cmd_GetTrendDesc(1); }, "AB CD 05 00 0C 01 00 12 00");
    row("GetTrendSample", [](TCommander& c) { return c.Cmd_GetTrendSample(2, 0x01020304); },
        "AB CD 09 00 0D 02 00 04 03 02 01 22 00");
    row("GetTrendCount", [](TCommander& c) { return c.Cmd_GetTrendCount(); }, "AB CD 03 00 0E 11 00");
    row("DeleteTrend", [](TCommander& c) { return c.Cmd_DeleteTrend(3); }, "AB CD 05 00 0F 03 00 17 00");
    row("DeleteAllTrend", [](TCommander& c) { return c.Cmd_DeleteAllTrend(); }, "AB CD 05 00 0F FF FF 12 02");
    row("Hold", [](TCommander& c) { return c.Cmd_Hold(); }, "AB CD 04 00 12 5A 70 00");
}

void TestCommander::goldenFrames()
{
    QFETCH(TCommand, command);
    TCommander c;
    QList<QByteArray> sent;
    c.SetOnSend([&](const uint8_t* d, uint32_t n) {
        sent << QByteArray(reinterpret_cast<const char*>(d), n);
        return true;
    });
    QVERIFY(command(c));
    QCOMPARE(sent.size(), 1);
    // The transport and LastSent must both hold exactly the golden bytes.
    QTEST(sent[0], "frame");
    QTEST(Bytes(c.LastSent()), "frame");
}

void TestCommander::longPayloadChecksum()
{
    TCommander c;
    QByteArray out;
    c.SetOnSend([&](const uint8_t* d, uint32_t n) {
        out = QByteArray(reinterpret_cast<const char*>(d), n);
        return true;
    });
    const QByteArray payload(300, '\x01');
    QVERIFY(c.Cmd_Send(0x20, reinterpret_cast<const uint8_t*>(payload.constData()), 300));
    QCOMPARE(out.size(), 307);
    QCOMPARE(out.left(5), Hex("AB CD 2F 01 20"));
    // 0x2F + 0x01 (the high length byte counts) + 0x20 + 300 = 0x17C.
    QCOMPARE(out.right(2), Hex("7C 01"));

    // A payload whose length does not fit the 16-bit field is refused.
    out.clear();
    const std::vector<uint8_t> huge(0xFFFD, 0);
    QVERIFY(!c.Cmd_Send(0x20, huge.data(), uint32_t(huge.size())));
    // The refused send never reaches the transport. 0xFFFD payload bytes plus code and checksum
    // make L = 0x10000; 0xFFFC makes exactly 0xFFFF, the largest that fits.
    QVERIFY(out.isEmpty());
    QVERIFY(c.Cmd_Send(0x20, huge.data(), 0xFFFC));
    QCOMPARE(out.size(), 0xFFFC + 7);
}

void TestCommander::frameLogLine()
{
    // Turns on the debug frames category, whose lines are the sent bytes as spaced uppercase hex
    // with a trailing space.
    QLoggingCategory::setFilterRules("zr417a.frames.debug=true");
    g_messages.clear();
    const QtMessageHandler old = qInstallMessageHandler(CaptureMessages);
    TCommander c;
    // Logged even with no transport installed, where the sends fail.
    QVERIFY(!c.Cmd_GetSaveCount());
    QVERIFY(!c.Cmd_Hold());
    // The old handler is put back before comparing, so a failing comparison leaves no capture
    // installed.
    qInstallMessageHandler(old);
    QCOMPARE(g_messages,
        QStringList({ "zr417a.frames|AB CD 03 00 08 0B 00 ", "zr417a.frames|AB CD 04 00 12 5A 70 00 " }));
}

void TestCommander::sendResults()
{
    TCommander c;
    QVERIFY(!c.Cmd_Save());
    QCOMPARE(Bytes(c.LastSent()), Hex("AB CD 03 00 06 09 00")); // kept even when not sent
    // With no transport nothing is sent, so no acknowledgement wait starts.
    QVERIFY(!c.AckWaiting());

    int calls = 0;
    c.SetOnSend([&](const uint8_t*, uint32_t) { return ++calls, false; });
    // A transport that returns false is called once, and no wait starts either.
    QVERIFY(!c.Cmd_Hold());
    QCOMPARE(calls, 1);
    QVERIFY(!c.AckWaiting());

    const uint8_t raw[] = { 1, 2, 3 };
    c.SetOnSend([&](const uint8_t*, uint32_t) { return ++calls, true; });
    // Send writes the bytes as given, without framing, and a successful one starts the wait.
    QVERIFY(c.Send(raw, 3));
    QCOMPARE(Bytes(c.LastSent()), Hex("01 02 03"));
    QVERIFY(c.AckWaiting());
}

void TestCommander::ackWait()
{
    TRig rig;
    QCOMPARE(rig.C.WaitACKTimeout(), uint16_t(200));
    rig.C.SetOnSend([](const uint8_t*, uint32_t) { return true; });
    QVERIFY(rig.C.Cmd_GetSaveCount());
    QVERIFY(rig.C.AckWaiting());
    // An acknowledgement is code 1 with a two-byte payload, the command code then a status; 00 00
    // only ends the wait.
    Feed(rig.C, Frame(1, Hex("00 00")));
    QVERIFY(!rig.C.AckWaiting());
    QCOMPARE(rig.Log, QStringList({ "notify:2:0" })); // mnACK, routed nowhere else

    // A non-zero status: the acknowledgement, then the refusal naming the
    // command (4, Max/Min). A short one refuses nothing.
    rig.Log.clear();
    Feed(rig.C, Frame(1, Hex("04 01")));
    QCOMPARE(rig.Log, QStringList({ "notify:2:0", "notify:3:4" }));
    rig.Log.clear();
    Feed(rig.C, Frame(1, Hex("04")));
    QCOMPARE(rig.Log, QStringList({ "notify:2:0" }));

    // A missing acknowledgement yields one mnTimeouts and nothing is resent.
    rig.Log.clear();
    int sends = 0;
    rig.C.SetOnSend([&](const uint8_t*, uint32_t) { return ++sends, true; });
    rig.C.SetWaitACKTimeout(1);
    QVERIFY(rig.C.Cmd_Hold());
    // QTRY_COMPARE keeps the event loop running until the timeout notification shows up.
    QTRY_COMPARE(rig.Log, QStringList({ "notify:1:0" }));
    QVERIFY(!rig.C.AckWaiting()); // single wait: no second expiry to come
    QCOMPARE(sends, 1);
}

void TestCommander::workerSendLeavesTimerAlone()
{
    TCommander c;
    QByteArray out;
    c.SetOnSend([&](const uint8_t* d, uint32_t n) {
        out = QByteArray(reinterpret_cast<const char*>(d), n);
        return true;
    });
    bool ok = false;
    // Sent from another thread, the frame still goes out, but the check after the join shows no
    // wait was started.
    std::thread worker([&] { ok = c.Cmd_GetTrendSample(1, 2); });
    worker.join();
    QVERIFY(ok);
    // Index 1 and sample 2, little-endian; 0x09 + 0x0D + 0x01 + 0x02 = 0x19.
    QCOMPARE(out, Hex("AB CD 09 00 0D 01 00 02 00 00 00 19 00"));
    QVERIFY(!c.AckWaiting());
}

void TestCommander::sendsAreSerialised()
{
    TCommander c;
    std::atomic<int> inside { 0 };
    std::atomic<int> overlaps { 0 }, badCopies { 0 }, frames { 0 };
    // The transport counts overlapping entries and checks that LastSent already holds the bytes
    // being sent. Together these show that one thread's copy and send are never interleaved with
    // another's.
    c.SetOnSend([&](const uint8_t* d, uint32_t n) {
        if (inside.fetch_add(1) != 0)
            ++overlaps;
        for (int i = 0; i < 50; ++i)
            std::this_thread::yield(); // widen the window for an intruder
        if (c.LastSent() != std::vector<uint8_t>(d, d + n))
            ++badCopies;
        ++frames;
        inside.fetch_sub(1);
        return true;
    });
    constexpr int N = 500;
    // Both threads send 500 frames each, and each one must pass through the transport alone.
    std::thread worker([&] {
        for (int i = 0; i < N; ++i)
            (void)c.Cmd_GetTrendSample(uint16_t(i), uint32_t(i)); // counted by the transport
    });
    for (int i = 0; i < N; ++i)
        QVERIFY(c.Cmd_GetSave(uint16_t(i)));
    worker.join();
    // 2 * N shows that no send was lost, overlaps that none ran at the same time, and badCopies
    // that LastSent never held the other thread's frame.
    QCOMPARE(frames.load(), 2 * N);
    QCOMPARE(overlaps.load(), 0);
    QCOMPARE(badCopies.load(), 0);
}

void TestCommander::localeSettings()
{
    TCommander c;
    // Both settings follow the system locale.
    QCOMPARE(c.Dot(), QLocale::system().decimalPoint());
    QCOMPARE(c.Fs(), QLocale::system());
}

void TestCommander::splitAnywhere()
{
    // A reading with a long length (L >= 256: the high length byte counts
    // in the checksum) cut into two and into three pieces at every position.
    QByteArray payload;
    // 260 payload bytes make L = 263 = 0x0107, so the high length byte is 1, which the next check
    // confirms.
    for (int i = 0; i < 260; ++i)
        payload += char(i * 7);
    const QByteArray frame = Frame(2, payload);
    QCOMPARE(uint8_t(frame[3]), uint8_t(1));
    // Every split from the first byte to the last; code 2 reaches receivers 0 and 1 with the same
    // body.
    for (int i = 1; i < frame.size(); ++i) {
        TRig rig;
        Feed(rig.C, frame.left(i));
        Feed(rig.C, frame.mid(i));
        QCOMPARE(rig.Log, QStringList({ rig.Entry("0", frame), rig.Entry("1", frame) }));
    }
    const QByteArray small = Frame(5, Hex("10 20 30 40"));
    // Every split into three pieces of a small code 5 frame, each piece fed on its own.
    for (int i = 1; i < small.size(); ++i) {
        for (int j = i + 1; j < small.size(); ++j) {
            TRig rig;
            Feed(rig.C, small.left(i));
            Feed(rig.C, small.mid(i, j - i));
            Feed(rig.C, small.mid(j));
            QCOMPARE(rig.Log, QStringList({ rig.Entry("5", small) }));
        }
    }
}

void TestCommander::chunks_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QList<QByteArray>>("dispatched"); // frames reaching trend view (code 5)
    const QByteArray a = Frame(5, Hex("AA"));
    const QByteArray b = Frame(5, Hex("BB BB"));
    // Raising the low checksum byte by one spoils b alone.
    QByteArray bad = b;
    bad[bad.size() - 2] = char(bad[bad.size() - 2] + 1);
    // Summed without its length bytes: must not pass.
    QByteArray noLenSum = Hex("AB CD 04 00 05 BB");
    // 0x05 + 0xBB = 0xC0 leaves out the 04 00 length bytes; the right sum would be C4 00.
    noLenSum += Hex("C0 00");

    QTest::newRow("two frames") << QList<QByteArray> { a + b } << QList<QByteArray> { a, b };
    QTest::newRow("frame and start of next") << QList<QByteArray> { a + b.left(6), b.mid(6) } << QList<QByteArray> { a, b };
    // Bytes before AB CD are skipped, a lone CD among them.
    QTest::newRow("junk before a frame skipped") << QList<QByteArray> { Hex("00 CD 12") + a, b } << QList<QByteArray> { a, b };
    // The second AB starts the header, so only the first is dropped.
    QTest::newRow("repeated header byte") << QList<QByteArray> { Hex("AB AB") + a, b } << QList<QByteArray> { a, b };
    QTest::newRow("broken header") << QList<QByteArray> { Hex("AB 00") + a } << QList<QByteArray> { a };
    QTest::newRow("header split") << QList<QByteArray> { Hex("AB"), a.mid(1) } << QList<QByteArray> { a };
    QTest::newRow("length split") << QList<QByteArray> { a.left(3), a.mid(3) } << QList<QByteArray> { a };
    QTest::newRow("byte by byte") << [&] {
        QList<QByteArray> l;
        for (char ch : a)
            l << QByteArray(1, ch);
        return l;
    }() << QList<QByteArray> { a };
    QTest::newRow("bad checksum then good") << QList<QByteArray> { bad + a } << QList<QByteArray> { a };
    QTest::newRow("length bytes summed") << QList<QByteArray> { noLenSum + a } << QList<QByteArray> { a };
    // L below 3 cannot hold a code and a checksum, so such a header is dropped and the frame
    // behind it is still found, even when the length arrives split.
    QTest::newRow("L = 0") << QList<QByteArray> { Hex("AB CD 00 00") + a } << QList<QByteArray> { a };
    QTest::newRow("L = 2") << QList<QByteArray> { Hex("AB CD 02 00") + a } << QList<QByteArray> { a };
    QTest::newRow("L = 2 split") << QList<QByteArray> { Hex("AB CD 02"), Hex("00"), a } << QList<QByteArray> { a };
    // L = 1 is refused and its trailing 05 AA forms no frame; a still arrives in the next chunk.
    QTest::newRow("L = 1 then junk") << QList<QByteArray> { Hex("AB CD 01 00 05 AA"), a } << QList<QByteArray> { a };
    // One damaged byte costs its own frame only.
    QByteArray longer = a;
    longer[2] = char(longer[2] + 1); // its body takes the next frame's first byte
    // a's length 4 becomes 5, so its would-be body reaches b's AB and fails the sum. b is still
    // found, so the scan resumes inside the damaged frame rather than past its claimed length.
    QTest::newRow("length one too long") << QList<QByteArray> { longer + b + a } << QList<QByteArray> { b, a };
    QByteArray huge = a;
    huge[3] = char(0x40); // L = 0x4004: longer than any reply
    // b is dispatched from the same chunk, without waiting for 0x4004 bytes.
    QTest::newRow("length beyond any reply") << QList<QByteArray> { huge + b } << QList<QByteArray> { b };
    // 2296 payload bytes make L = 2299, the longest accepted. One byte more is refused, while the
    // frame after it survives.
    const QByteArray longest = Frame(5, QByteArray(2296, '\x11'));
    QTest::newRow("longest reply") << QList<QByteArray> { longest + a } << QList<QByteArray> { longest, a };
    QTest::newRow("one byte longer") << QList<QByteArray> { Frame(5, QByteArray(2297, '\x11')) + a } << QList<QByteArray> { a };
    // An empty chunk between two halves leaves the partial frame in place.
    QTest::newRow("partial frame survives") << QList<QByteArray> { b.left(5), {}, b.mid(5) } << QList<QByteArray> { b };
}

void TestCommander::chunks()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QList<QByteArray>, dispatched);
    TRig rig;
    for (const QByteArray& chunk : chunks)
        Feed(rig.C, chunk);
    QStringList expected;
    for (const QByteArray& f : dispatched)
        expected << rig.Entry("5", f);
    QCOMPARE(rig.Log, expected);
}

void TestCommander::manyFramesInOneChunk()
{
    TCommander c;
    struct TCounter : TReceiver {
        uint32_t N = 0, Sum = 0;
        // d[0] is the code byte, so d[1] is the payload byte, which is 1 for odd i: N / 2 in
        // total.
        void Receive(const uint8_t* d, uint32_t) override { ++N, Sum += d[1]; }
    } counter;
    c.DockForms()[DockTrend] = &counter;
    QByteArray chunk;
    // All 200000 frames in one chunk must be dispatched, none lost.
    constexpr int N = 200000;
    chunk.reserve(N * 8);
    for (int i = 0; i < N; ++i)
        chunk += Frame(5, QByteArray(1, char(i & 1)));
    Feed(c, chunk);
    QCOMPARE(counter.N, uint32_t(N));
    QCOMPARE(counter.Sum, uint32_t(N / 2));
}

void TestCommander::chunkHandedOverDuringDispatch()
{
    // A receiver's nested event loop may deliver the next chunk while the
    // current frame is being routed: it is taken after the current chunk, and
    // the body in hand stays untouched.
    TRig rig;
    const QByteArray a = Frame(5, Hex("01 02 03"));
    const QByteArray b = Frame(5, Hex("04"));
    const QByteArray c = Frame(3, Hex("05"));
    bool nested = false;
    // Runs in receiver 5 while a is dispatched; nested stops it from feeding c again when b
    // arrives.
    rig.R[DockTrend].Hook = [&](const uint8_t* d, uint32_t n) {
        if (nested)
            return;
        nested = true;
        Feed(rig.C, c);
        // After the nested feed, the pointer it was handed must still show a's body.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(d), n), Body(a));
    };
    Feed(rig.C, a + b);
    // b comes before c, so the chunk in progress is finished first; code 3 goes to receiver 4.
    QCOMPARE(rig.Log, QStringList({ rig.Entry("5", a), rig.Entry("5", b), rig.Entry("4", c) }));
}

void TestCommander::throwingReceiverDoesNotStall()
{
    TRig rig;
    rig.R[DockSave].Hook = [](const uint8_t*, uint32_t) { throw std::runtime_error("view failed"); };
    const QByteArray a = Frame(3, Hex("01"));
    const QByteArray b = Frame(5, Hex("02"));
    // The exception leaves Feed, yet a is logged once and not redelivered, and b goes through on
    // the next feed.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, Feed(rig.C, a));
    Feed(rig.C, b);
    QCOMPARE(rig.Log, QStringList({ rig.Entry("4", a), rig.Entry("5", b) }));
}

void TestCommander::damagedLengthCostsOneReading_data()
{
    QTest::addColumn<int>("bit"); // of the 16-bit length field
    for (int bit = 0; bit < 16; ++bit)
        QTest::newRow(qPrintable(QString("bit %1").arg(bit))) << bit;
}

void TestCommander::damagedLengthCostsOneReading()
{
    // Live readings, one chunk each as the bridge hands them over; one bit of
    // the second one's length is flipped on the wire. Every reading after it
    // is dispatched as soon as its own chunk is in, not once the damaged
    // length has been made up by later frames.
    QFETCH(int, bit);
    QList<QByteArray> frames;
    for (int i = 0; i < 8; ++i) {
        TReading r;
        r.MeasureCode = 0x3111;
        r.Range = 1;
        r.Main = { float(i), 0x30, "VDC" };
        r.Flags = i % 2 ? ReadingFlag::Aux1 : 0;
        r.Aux1 = { 50.0f, 0x20, "Hz" };
        frames << Bytes(BuildFrame(2, EncodeReadingPayload(r)));
    }
    // Bytes 2 and 3 are the low and high length bytes; bit picks one bit in either.
    frames[1][2 + bit / 8] = char(frames[1][2 + bit / 8] ^ (1 << (bit % 8)));
    TRig rig;
    QStringList expected;
    for (int i = 0; i < frames.size(); ++i) {
        // Each reading is its own chunk; after frame 1, every later reading must be in the log as
        // soon as its chunk is in.
        Feed(rig.C, frames[i]);
        if (i == 1)
            continue;
        expected << rig.Entry("0", frames[i]) << rig.Entry("1", frames[i]);
        QCOMPARE(rig.Log, expected);
    }
}

void TestCommander::longReplyWithFrameLikeBytes()
{
    // The longest reply, whose samples happen to hold a header, a length and
    // bytes that are no good frame, still arrives whole in 63-byte pieces.
    QByteArray payload(2296, '\x11');
    // Neither embedded run is a valid frame: 05 00 02 01 02 sums to 0x0A, not 00 00, and 03 00 01
    // sums to 0x04, not 05 00.
    payload.replace(100, 9, Hex("AB CD 05 00 02 01 02 00 00"));
    payload.replace(900, 7, Hex("AB CD 03 00 01 05 00"));
    const QByteArray frame = Frame(5, payload);
    // Header, length and L = 2299 bytes: 2303 bytes, so 37 pieces, the last of 35.
    QCOMPARE(frame.size(), 2 + 2 + 2299);
    TRig rig;
    for (qsizetype i = 0; i < frame.size(); i += 63)
        Feed(rig.C, frame.mid(i, 63));
    // Only the whole reply is dispatched, nothing found inside it.
    QCOMPARE(rig.Log, QStringList { rig.Entry("5", frame) });
}

void TestCommander::backlogDroppedUntilAcknowledged()
{
    TRig rig;
    rig.C.SetOnSend([](const uint8_t*, uint32_t) { return true; });
    const QByteArray reading = Frame(2, Hex("11 31 01"));
    const QByteArray ack = Frame(1, Hex("05 00"));
    // Half a frame from before, and what the cable held.
    Feed(rig.C, Hex("AB CD 40"));
    // From here on, whatever arrives is dropped until an acknowledgement follows a send.
    rig.C.NewConnection();
    Feed(rig.C, reading + ack + Frame(3, Hex("01")));
    QVERIFY(rig.Log.isEmpty()); // an acknowledgement before anything was sent is old too
    QVERIFY(rig.C.Cmd_GetData(false));
    Feed(rig.C, reading);
    // A frame after the send but before its acknowledgement still counts as backlog.
    QVERIFY(rig.Log.isEmpty());
    // 4 matches the whole frames fed between NewConnection and the acknowledgement that follows
    // the send, and none of them counts as received.
    QCOMPARE(rig.C.BacklogDropped(), 4u);
    QCOMPARE(rig.C.FramesReceived(), uint64_t(0));
    Feed(rig.C, ack + reading);
    // The acknowledgement ends the dropping and is handled itself, as is the reading after it: two
    // frames received.
    QCOMPARE(rig.Log, (QStringList { "notify:2:0", rig.Entry("0", reading), rig.Entry("1", reading) }));
    QVERIFY(!rig.C.DroppingBacklog());
    QCOMPARE(rig.C.FramesReceived(), uint64_t(2));
}

void TestCommander::routing_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QStringList>("calls"); // receiver names; the body is checked separately

    auto row = [](const char* name, const QByteArray& f, QStringList calls) { QTest::newRow(name) << f << calls; };
    // Code 1 only notifies.
    row("ack", Frame(1, Hex("00 00")), { "notify:2:0" });
    row("live reading", Frame(2, Hex("00 00 11 31 01")), { "0", "1" });
    row("saved reading", Frame(3, Hex("01 02")), { "4" });
    row("description", Frame(4, Hex("00")), { "5" });
    row("samples", Frame(5, Hex("00")), { "5" });
    // For code 0x72 the first payload byte picks the count, matching the GetSaveCount (08) and
    // GetTrendCount (0E) command codes. The count is the next two bytes, little-endian: 01 02
    // gives 513, and bytes past them are ignored.
    row("save count", Frame(0x72, Hex("08 01 02")), { "savecount:513" });
    row("trend count", Frame(0x72, Hex("0E 07 00 FF")), { "trendcount:7" });
    // Another selector, fewer than two count bytes or no payload at all reach no one.
    row("other count", Frame(0x72, Hex("09 01 00")), {});
    row("count too short", Frame(0x72, Hex("08 01")), {});
    row("count without payload", Frame(0x72), {});
    // Codes 0, 6 and 0xFF are routed nowhere.
    row("code 0", Frame(0, Hex("01")), {});
    row("code 6", Frame(6), {});
    row("code 0xFF", Frame(0xFF, Hex("01 02")), {});
}

void TestCommander::routing()
{
    QFETCH(QByteArray, frame);
    QFETCH(QStringList, calls);
    TRig rig;
    Feed(rig.C, frame);
    QStringList who;
    for (const QString& e : rig.Log) {
        const QString name = e.section(':', 0, 0);
        // Notifications and counts carry no body, so they are compared whole.
        if (name == "notify" || name.endsWith("count")) {
            who << e;
            continue;
        }
        who << name;
        // Receivers get the body from its code byte with Size = L.
        QCOMPARE(e.section(':', 1), QString(Body(frame).toHex(' ').toUpper()));
    }
    QCOMPARE(who, calls);
}

void TestCommander::missingReceiversSkipped()
{
    TRig rig;
    // With index 0 and the panel null, the reading still reaches index 1, the count is dropped and
    // the description reaches 5.
    rig.C.DockForms()[DockLCD] = nullptr;
    rig.C.DockForms().Panel = nullptr;
    const QByteArray reading = Frame(2, Hex("00 00"));
    const QByteArray desc = Frame(4, Hex("01"));
    Feed(rig.C, reading + Frame(0x72, Hex("08 01 00")) + desc);
    QCOMPARE(rig.Log, QStringList({ rig.Entry("1", reading), rig.Entry("5", desc) }));
}

QTEST_GUILESS_MAIN(TestCommander)
#include "tst_commander.moc"
