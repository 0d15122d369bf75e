// The simulated meter, driven over its UART end as the program drives it:
// command frames in, reply frames out, decoded with the shared decoder.
#include "sim/SimCatalog.h"
#include "sim/SimMeter.h"

#include "protocol/Commander.h"
#include "protocol/Frame.h"
#include "protocol/MeasureCode.h"
#include "protocol/Protocol.h"
#include "protocol/Reading.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

// Registers the byte-vector type with Qt's meta-type system so refusedCommands_data can declare a
// payload column of it and refusedCommands can QFETCH it.
Q_DECLARE_METATYPE(std::vector<uint8_t>)

namespace {

// The program's side of the link.
struct THost {
    TSimMeter& M;
    // Split lives as long as the host, so its state and its BadFrames count carry across every
    // Frames call until Reset is called.
    TSimFrameSplitter Split { 4096 };

    void Send(uint8_t code, const std::vector<uint8_t>& payload = {})
    {
        const std::vector<uint8_t> f = BuildFrame(code, payload);
        M.FromHost(f.data(), f.size());
    }
    void Send16(uint8_t code, uint16_t v)
    {
        std::vector<uint8_t> p;
        PutU16(p, v);
        Send(code, p);
    }
    std::vector<uint8_t> ReadAll()
    {
        std::vector<uint8_t> bytes;
        uint8_t buf[512];
        // A time-out of 0 makes ToHost return at once, and it returns 0 when nothing is ready,
        // which ends the loop; with link pacing on, only the bytes the link has carried so far
        // come out.
        while (size_t n = M.ToHost(buf, sizeof buf, 0))
            bytes.insert(bytes.end(), buf, buf + n);
        return bytes;
    }
    std::vector<TSimFrame> Frames()
    {
        const std::vector<uint8_t> b = ReadAll();
        return Split.Feed(b.data(), b.size());
    }
    // Frames of one reply code, in order.
    std::vector<TSimFrame> Frames(uint8_t code)
    {
        std::vector<TSimFrame> out;
        for (TSimFrame& f : Frames())
            if (f.Code == code)
                out.push_back(std::move(f));
        return out;
    }
    // The body as a receiver gets it: code byte, payload, two checksum bytes.
    static std::vector<uint8_t> Body(const TSimFrame& f)
    {
        // Offsets in the tests index this layout, e.g. a descriptor's name at byte 1 and its
        // 48-byte payload giving a 51-byte body.
        std::vector<uint8_t> b { f.Code };
        b.insert(b.end(), f.Payload.begin(), f.Payload.end());
        // Two zero bytes fill the checksum positions so sizes match a received body; the values
        // are never examined by the tests.
        b.push_back(0);
        b.push_back(0);
        return b;
    }
    static TReading Decode(const TSimFrame& f)
    {
        const std::vector<uint8_t> b = Body(f);
        // Saved readings carry a save time and need their own decoder; every other reading code
        // goes through DecodeReading.
        const auto r = f.Code == Reply::Saved ? DecodeSavedReading(b.data(), uint32_t(b.size()))
                                              : DecodeReading(b.data(), uint32_t(b.size()));
        if (!r)
            qFatal("undecodable reading");
        return *r;
    }
    // Lets one more reading come and decodes it.
    TReading NextReading()
    {
        // Draining first discards frames from earlier steps, so only readings produced by this one
        // period are examined.
        Frames();
        M.Advance(TSimMeter::ReadingPeriodMs);
        const auto readings = Frames(Reply::Reading);
        if (readings.empty())
            qFatal("no reading");
        // The last reading is taken because one period can yield more than one when the clock
        // lands on a boundary; the latest reflects the current state.
        return Decode(readings.back());
    }
    // Sends a command and returns the acknowledgement's status byte (-1: none).
    int Command(uint8_t code, const std::vector<uint8_t>& payload = {})
    {
        // Stale acknowledgements are dropped first so an ack left over from an earlier command
        // with the same code cannot be matched.
        Frames();
        Send(code, payload);
        // An ack is matched by its first payload byte echoing the command code; the second byte is
        // the status, 0 for accepted and non-zero for refused.
        for (const TSimFrame& f : Frames(Reply::Ack))
            if (f.Payload.size() == 2 && f.Payload[0] == code)
                return f.Payload[1];
        // Returned when no matching ack arrived, e.g. after DropNextReply(Reply::Ack) removed it.
        return -1;
    }
};

std::vector<uint8_t> U16(uint16_t v)
{
    std::vector<uint8_t> p;
    PutU16(p, v);
    return p;
}

std::vector<uint8_t> F32(float v)
{
    std::vector<uint8_t> p;
    PutF32(p, v);
    return p;
}

std::vector<uint8_t> StartTrendPayload(const char* name, uint16_t interval, uint32_t minutes)
{
    // The name field is 11 zero-filled bytes holding at most 9 characters, so a longer name is cut
    // and the rest stay zero; interval and minutes are appended after it, giving 17 bytes in all.
    std::vector<uint8_t> p(11, 0);
    // The character test runs before the length test, so the name must be NUL-terminated or at
    // least 9 characters long.
    for (size_t i = 0; name[i] && i < 9; ++i)
        p[i] = static_cast<uint8_t>(name[i]);
    PutU16(p, interval);
    PutU32(p, minutes);
    return p;
}

// Payload for a sample request: the 1-based recording index, then the 1-based number of the first
// sample wanted.
std::vector<uint8_t> SamplePayload(uint16_t rec, uint32_t first)
{
    std::vector<uint8_t> p;
    PutU16(p, rec);
    PutU32(p, first);
    return p;
}

// A Count reply echoes the asking command in payload byte 0 and puts the count in bytes 1 and 2.
uint16_t CountOf(const TSimFrame& f) { return GetU16(&f.Payload[1]); }

} // namespace

class TestSimMeter : public QObject {
    Q_OBJECT

private slots:
    void catalogueMatchesScaleTable();
    void streamingStartsAndStops();
    void readings_data();
    void readings();
    void changeModeAndRange();
    void relativeMode();
    void maxMin();
    void hold();
    void compareAndExtraFlags();
    void saveRoundTrip();
    void recordingRoundTrip();
    void preloadedRecordingComesInBlocks();
    void refusedCommands_data();
    void refusedCommands();
    void garbledCommandsAreResynced();
    void faultInjection();
    void deterministicPerSeed();
    void linkPacingOnVirtualClock();
    void toHostWaitsAtMostItsTimeout();
    void pacedRealTimeRate();
    void drivenByTheEngine();
};

// Every range the meter reports must lie on the program's scale table, or
// the bar graph and REL limits would disagree with the values.
void TestSimMeter::catalogueMatchesScaleTable()
{
    for (const TSimFunction& f : SimFunctions()) {
        for (size_t i = 0; i < f.Ranges.size(); ++i) {
            TRangeScale s;
            // Primary 1 and secondary 1 stand for the function here, since the scale lookup is
            // keyed by code and 1-based range number.
            const uint16_t code = ComposeCode(f.Function, 1, 1);
            QVERIFY2(LookupRangeScale(code, uint8_t(i + 1), s), qPrintable(QString::number(f.Function, 16)));
            QCOMPARE(double(s.RangeMax), double(f.Ranges[i].Max));
            // The lower end is compared against SimRangeLower rather than a stored field, so the
            // catalogue and the table must agree on how it is derived.
            QCOMPARE(double(s.RangeMin), SimRangeLower(f, f.Ranges[i]));
            // Units longer than 8 characters would not fit the reading's unit field.
            QVERIFY(qstrlen(f.Ranges[i].Unit) <= 8);
        }
        // Every primary's first secondary is a code the meter accepts.
        for (size_t p = 1; p <= f.Primaries.size(); ++p)
            QVERIFY(IsValidSimCode(ComposeCode(f.Function, uint8_t(p), 1)));
    }
}

void TestSimMeter::streamingStartsAndStops()
{
    // With false, the meter's time moves only through Advance, which is what lets the reading
    // counts below be exact.
    TSimMeter m(false);
    THost h { m };
    m.Advance(3000);
    QVERIFY(h.ReadAll().empty()); // silent at power-up
    QVERIFY(!m.Streaming());

    // GetData with payload byte 1 starts streaming; byte 0 stops it, as checked at the end.
    QCOMPARE(h.Command(Cmd::GetData, { 1 }), 0);
    QVERIFY(m.Streaming());
    m.Advance(3000);
    const auto readings = h.Frames(Reply::Reading);
    // One reading per period: 3000 ms divided by ReadingPeriodMs gives the expected count, so a
    // fractional period would not produce an extra frame.
    QCOMPARE(int(readings.size()), 3000 / TSimMeter::ReadingPeriodMs);
    float previous = 0;
    bool varies = false;
    for (const TSimFrame& f : readings) {
        const TReading r = THost::Decode(f);
        QCOMPARE(r.MeasureCode, uint16_t(0x3111));
        QVERIFY(r.Has(ReadingFlag::Auto));
        QCOMPARE(int(r.Range), 1);
        QCOMPARE(r.Main.Unit, QByteArray("V"));
        QCOMPARE(int(r.Main.Dot()), 4);
        QCOMPARE(int(r.Main.OL()), 0);
        // The default input sits near 4.87 V with small noise, so the check allows 0.05 either way
        // rather than an exact value.
        QVERIFY(std::abs(r.Main.Value - 4.87f) < 0.05f);
        QVERIFY(r.Has(ReadingFlag::Bar));
        QCOMPARE(r.BarValue, r.Main.Value);
        // The first reading is skipped because previous starts at 0, so varies becomes true only
        // when two real readings differ.
        varies = varies || (previous != 0 && previous != r.Main.Value);
        previous = r.Main.Value;
    }
    QVERIFY(varies); // a live signal, not a constant

    QCOMPARE(h.Command(Cmd::GetData, { 0 }), 0);
    m.Advance(3000);
    QVERIFY(h.Frames(Reply::Reading).empty());
}

void TestSimMeter::readings_data()
{
    QTest::addColumn<int>("code");
    // Range 0 in a row means auto-ranging; the test then starts the meter on range 1 with auto on
    // and expects it to move to expRange by itself.
    QTest::addColumn<int>("range"); // 0: auto
    QTest::addColumn<double>("input");
    QTest::addColumn<int>("expRange");
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<int>("dot");
    QTest::addColumn<int>("ol");
    QTest::addColumn<double>("value");
    // flagsSet must all be present and flagsClear must all be absent; flags in neither column are
    // not checked.
    QTest::addColumn<int>("flagsSet");
    QTest::addColumn<int>("flagsClear");

    using namespace ReadingFlag;
    // 12 V on auto lands on range 2 with 3 decimals, so the shown value is 12.000.
    QTest::newRow("VDC auto 12 V") << 0x3111 << 0 << 12.0 << 2 << QByteArray("V") << 3 << 0 << 12.0
                                   << int(Auto | Bar) << int(Hv | Aux1 | Aux2 | Aux3);
    QTest::newRow("VDC negative") << 0x3111 << 0 << -3.3 << 1 << QByteArray("V") << 4 << 0 << -3.3 << int(Auto)
                                  << 0;
    QTest::newRow("VDC 250 V warns") << 0x3111 << 0 << 250.0 << 3 << QByteArray("V") << 2 << 0 << 250.0
                                     << int(Hv) << 0;
    QTest::newRow("VDC -250 V warns") << 0x3111 << 0 << -250.0 << 3 << QByteArray("V") << 2 << 0 << -250.0
                                      << int(Hv) << 0;
    // On a fixed range 1 (6 V), 12 V overloads positively (ol 1); the value is not compared
    // because the test skips it when ol is non-zero.
    QTest::newRow("VDC manual overload") << 0x3111 << 1 << 12.0 << 1 << QByteArray("V") << 4 << 1 << 0.0 << 0
                                         << int(Auto);
    // -12 V on the same fixed range gives the negative overload, ol 2.
    QTest::newRow("VDC manual -OL") << 0x3111 << 1 << -12.0 << 1 << QByteArray("V") << 4 << 2 << 0.0 << 0 << 0;
    QTest::newRow("VDC beyond top range") << 0x3111 << 0 << 1500.0 << 4 << QByteArray("V") << 1 << 1 << 0.0
                                          << int(Auto) << 0;
    // The AC+DC reading comes out 1.5 percent above the input, 5.0 giving 5.075; the mV row shows
    // the same with 0.1 V giving 101.5 mV.
    QTest::newRow("VDC AC+DC") << 0x3121 << 0 << 5.0 << 1 << QByteArray("Vac+dc") << 4 << 0 << 5.075 << 0 << 0;
    QTest::newRow("VAC,Hz") << 0x1121 << 0 << 230.0 << 3 << QByteArray("V") << 2 << 0 << 230.0
                            << int(Aux1 | Hv) << int(Aux2);
    // 10 V shown in dBV is 20 log10(10) = 20, with the volts carried in the first auxiliary value
    // as checked below.
    QTest::newRow("VAC dBV") << 0x1151 << 0 << 10.0 << 2 << QByteArray("dBV") << 2 << 0 << 20.0 << int(Aux1) << 0;
    QTest::newRow("mVAC AC+DC") << 0x2141 << 0 << 0.1 << 2 << QByteArray("mVac+dc") << 2 << 0 << 101.5 << 0 << 0;
    QTest::newRow("Ohm 4k7") << 0x5111 << 0 << 4700.0 << 2 << QByteArray("k~") << 4 << 0 << 4.7 << 0 << 0;
    QTest::newRow("Ohm 2M2") << 0x5111 << 0 << 2.2e6 << 5 << QByteArray("M~") << 4 << 0 << 2.2 << 0 << 0;
    // T1-T2 is 30 - 27.5 = 2.5, with T1 and T2 checked in the second and third auxiliary values
    // below.
    QTest::newRow("Celsius T1-T2") << 0x4231 << 0 << 30.0 << 1 << QByteArray("\xB0" "C") << 1 << 0 << 2.5
                                   << int(Aux2 | Aux3) << int(Aux1);
    // An input of 100 shows as 212 in Fahrenheit, so the input is taken in Celsius and converted.
    QTest::newRow("Fahrenheit T1,T2") << 0x4311 << 0 << 100.0 << 1 << QByteArray("\xB0" "F") << 1 << 0 << 212.0
                                      << int(Aux2) << int(Aux3);
    QTest::newRow("Cap 47 nF") << 0x6211 << 0 << 47e-9 << 2 << QByteArray("nF") << 2 << 0 << 47.0 << 0 << 0;
    QTest::newRow("Hz 1 kHz") << 0x7111 << 0 << 1000.0 << 3 << QByteArray("kHz") << 4 << 0 << 1.0 << 0 << 0;
    // Peak mode reports 1 percent either side of the input: 5.05 as main and 4.95 as the minimum
    // in the second auxiliary value.
    QTest::newRow("VDC peak") << 0x3131 << 0 << 5.0 << 1 << QByteArray("V") << 4 << 0 << 5.05
                              << int(Peak | Aux2) << int(Aux1 | Aux3);
    QTest::newRow("ADC") << 0xA111 << 0 << -1.5 << 1 << QByteArray("A") << 3 << 0 << -1.5 << 0 << 0;
    // With the diode function an input of 5.0 reads as a positive overload rather than a value.
    QTest::newRow("Diode open") << 0x6111 << 0 << 5.0 << 1 << QByteArray("V") << 4 << 1 << 0.0 << 0 << 0;
}

void TestSimMeter::readings()
{
    QFETCH(int, code);
    QFETCH(int, range);
    QFETCH(double, input);
    QFETCH(int, expRange);
    QFETCH(QByteArray, unit);
    QFETCH(int, dot);
    QFETCH(int, ol);
    QFETCH(double, value);
    QFETCH(int, flagsSet);
    QFETCH(int, flagsClear);

    TSimMeter m(false);
    THost h { m };
    // SetState takes range 1 when range is 0 so that a valid range is always passed, and auto
    // follows from range being 0.
    m.SetState(uint16_t(code), uint8_t(range ? range : 1), range == 0);
    m.SetInput(input);
    m.SetStreaming(true);
    // NextReading drains, advances one period and decodes the newest reading, so the state set
    // above is what this reading shows.
    const TReading r = h.NextReading();

    QCOMPARE(int(r.MeasureCode), code);
    QCOMPARE(int(r.Range), expRange);
    QCOMPARE(r.Main.Unit, unit);
    QCOMPARE(int(r.Main.Dot()), dot);
    QCOMPARE(int(r.Main.OL()), ol);
    if (ol == 0)
        QVERIFY2(std::abs(r.Main.Value - value) < 1e-4 * std::max(1.0, std::abs(value)),
            qPrintable(QString::number(r.Main.Value)));
    QCOMPARE(int(r.Flags & flagsSet), flagsSet);
    QCOMPARE(int(r.Flags & flagsClear), 0);

    // Values carry no more digits than the range shows.
    const double scaled = r.Main.Value * std::pow(10.0, dot);
    QVERIFY(std::abs(scaled - std::round(scaled)) < 1e-2 * std::max(1.0, std::abs(scaled) * 1e-5));

    // The bar sits inside the scale the program draws for this range.
    if (r.Has(ReadingFlag::Bar)) {
        TRangeScale s;
        QVERIFY(LookupRangeScale(r.MeasureCode, r.Range, s));
        // A bar outside the program's scale for this code and range would be drawn off the graph.
        QVERIFY(r.BarValue >= s.RangeMin && r.BarValue <= s.RangeMax);
    }
    if (code == 0x1121)
        QCOMPARE(r.Aux1.Unit, QByteArray("Hz"));
    if (code == 0x1151) {
        QCOMPARE(r.Aux1.Unit, QByteArray("V"));
        QVERIFY(std::abs(r.Aux1.Value - 10.0f) < 1e-3f);
    }
    if (code == 0x3131)
        QVERIFY(std::abs(r.Aux2.Value - 4.95f) < 1e-4f); // peak minimum
    if (code == 0x4231) { // T1-T2: second T1, third T2
        QVERIFY(std::abs(r.Aux2.Value - 30.0f) < 1e-3f);
        QVERIFY(std::abs(r.Aux3.Value - 27.5f) < 1e-3f);
    }
}

void TestSimMeter::changeModeAndRange()
{
    TSimMeter m(false);
    THost h { m };
    m.SetStreaming(true);
    // 4700 ohms with the 0x5111 function auto-ranges to range 2, as the first check shows.
    m.SetInput(4700.0);

    QCOMPARE(h.Command(Cmd::ChangeMode, U16(0x5111)), 0);
    TReading r = h.NextReading();
    QCOMPARE(r.MeasureCode, uint16_t(0x5111));
    QCOMPARE(int(r.Range), 2);

    // Choosing a range number turns auto off; on range 3 the same 4.7 k shows with 3 decimals
    // instead of 4.
    QCOMPARE(h.Command(Cmd::ChangeRange, { 3 }), 0);
    r = h.NextReading();
    QCOMPARE(int(r.Range), 3);
    QVERIFY(!r.Has(ReadingFlag::Auto));
    QCOMPARE(int(r.Main.Dot()), 3);
    QVERIFY(std::abs(r.Main.Value - 4.7f) < 1e-4f);

    QCOMPARE(h.Command(Cmd::ChangeRange, { 1 }), 0); // 600 ohm: too small
    QCOMPARE(int(h.NextReading().Main.OL()), int(Overload::Positive));

    // Range 0 switches auto back on, and the meter picks range 2 again for 4700 ohms.
    QCOMPARE(h.Command(Cmd::ChangeRange, { 0 }), 0);
    r = h.NextReading();
    QVERIFY(r.Has(ReadingFlag::Auto));
    QCOMPARE(int(r.Range), 2);
    QVERIFY(m.Auto());

    // A new function starts on Auto.
    QCOMPARE(h.Command(Cmd::ChangeRange, { 4 }), 0);
    QCOMPARE(h.Command(Cmd::ChangeMode, U16(0x3111)), 0);
    QVERIFY(h.NextReading().Has(ReadingFlag::Auto));
}

void TestSimMeter::relativeMode()
{
    TSimMeter m(false);
    THost h { m };
    m.SetStreaming(true);
    m.SetInput(4.87);

    // A typed reference switches REL on with the secondary sub-mode 2.
    QCOMPARE(h.Command(Cmd::SetRelValue, F32(4.0f)), 0);
    TReading r = h.NextReading();
    QCOMPARE(r.MeasureCode, uint16_t(0x3112));
    QVERIFY(r.Has(ReadingFlag::Rel));
    QCOMPARE(int(r.Flags & (ReadingFlag::Aux2 | ReadingFlag::Aux3)), int(ReadingFlag::Aux2 | ReadingFlag::Aux3));
    QVERIFY(std::abs(r.Main.Value - 0.87f) < 1e-4f);
    QVERIFY(std::abs(r.Aux2.Value - 4.0f) < 1e-4f);
    QVERIFY(std::abs(r.Aux3.Value - 4.87f) < 1e-4f);
    QVERIFY(m.Rel());
    QCOMPARE(m.RelValue(), 4.0f);

    // The reference is kept in volts: a range change shows it rescaled.
    QCOMPARE(h.Command(Cmd::ChangeRange, { 2 }), 0);
    r = h.NextReading();
    // On range 2 the display has 3 decimals, yet the difference stays 0.87 because the reference
    // is held in volts, not in display counts.
    QCOMPARE(int(r.Main.Dot()), 3);
    QVERIFY(std::abs(r.Main.Value - 0.87f) < 1e-3f);

    // Choosing REL by mode takes the present measurement as reference.
    QCOMPARE(h.Command(Cmd::ChangeMode, U16(0x5111)), 0);
    m.SetInput(1000.0);
    // This reading makes 1000 ohms the present measurement before REL is chosen, so REL takes 1000
    // as its reference.
    h.NextReading();
    QCOMPARE(h.Command(Cmd::ChangeMode, U16(0x5112)), 0);
    m.SetInput(1100.0);
    r = h.NextReading();
    QVERIFY(r.Has(ReadingFlag::Rel));
    // 1100 - 1000 = 100 ohms, shown as 0.1 on the kilo-ohm range, with the reference as 1.0 k in
    // the second auxiliary value.
    QVERIFY(std::abs(r.Main.Value - 0.1f) < 1e-4f); // k-ohm
    QVERIFY(std::abs(r.Aux2.Value - 1.0f) < 1e-4f);

    // Leaving REL: plain readings again.
    QCOMPARE(h.Command(Cmd::ChangeMode, U16(0x5111)), 0);
    QVERIFY(!h.NextReading().Has(ReadingFlag::Rel));

    // Modes without REL refuse a reference.
    QCOMPARE(h.Command(Cmd::ChangeMode, U16(0x1121)), 0); // VAC,Hz
    // The refusal leaves the mode untouched, as the next line checks.
    QCOMPARE(h.Command(Cmd::SetRelValue, F32(1.0f)), 1);
    QCOMPARE(m.MeasureCode(), uint16_t(0x1121));
}

void TestSimMeter::maxMin()
{
    TSimMeter m(false);
    THost h { m };
    m.SetStreaming(true);
    m.SetInput(5.0);
    h.NextReading();

    QCOMPARE(h.Command(Cmd::SetMaxMin, { 1 }), 0);
    QVERIFY(m.MaxMin());
    // Each value is held for one reading period; 5.5 is the expected maximum and 3.0 the minimum,
    // all within the range Max/Min locked.
    for (const double v : { 5.0, 5.5, 3.0, 5.0 }) { // inside the 6 V range it holds
        m.SetInput(v);
        m.Advance(TSimMeter::ReadingPeriodMs);
    }
    m.SetInput(4.0);
    // Four seconds of 4.0 must not disturb the extremes; only the main value and the average
    // follow the input.
    m.Advance(4 * 1000); // the min stays at 3 although time runs on
    const auto readings = h.Frames(Reply::Reading);
    QVERIFY(!readings.empty());
    const TReading r = THost::Decode(readings.back());
    QCOMPARE(r.Variant, TReadingVariant::MaxMin);
    QVERIFY(r.Has(ReadingFlag::MaxMin));
    QVERIFY(std::abs(r.Main.Value - 4.0f) < 1e-4f);
    QCOMPARE(r.Aux1.Value, 5.5f);
    QCOMPARE(r.Aux3.Value, 3.0f);
    // The average lies strictly between the extremes because the inputs differ; its exact value is
    // not fixed here.
    QVERIFY(r.Aux2.Value > 3.0f && r.Aux2.Value < 5.5f);
    QCOMPARE(int(r.Aux1.OL() | r.Aux2.OL() | r.Aux3.OL()), 0);
    QCOMPARE(int(r.Aux1.Dot()), 4);
    QCOMPARE(r.MaxMinUnit, QByteArray("V"));
    QVERIFY(r.MaxMinAux1Time <= r.MaxMinAux2Time);
    QCOMPARE(r.MaxMinAux2Time, uint32_t(5));

    // The range stays where Max/Min found it.
    QCOMPARE(h.Command(Cmd::ChangeRange, { 3 }), 1);
    m.SetInput(30.0);
    const TReading over = h.NextReading();
    QCOMPARE(int(over.Main.OL()), int(Overload::Positive));
    // 30 V overloads the locked range, and the maximum records that overload while the minimum
    // keeps 3.0.
    QCOMPARE(int(over.Aux1.OL()), int(Overload::Positive)); // the maximum shows it
    QCOMPARE(over.Aux3.Value, 3.0f);

    // Restart clears the statistics.
    m.SetInput(2.0);
    // Sending SetMaxMin 1 while already on restarts it, so both extremes start again from the
    // present 2.0.
    QCOMPARE(h.Command(Cmd::SetMaxMin, { 1 }), 0);
    const TReading restarted = h.NextReading();
    QCOMPARE(restarted.Aux1.Value, 2.0f);
    QCOMPARE(restarted.Aux3.Value, 2.0f);

    QCOMPARE(h.Command(Cmd::SetMaxMin, { 0 }), 0);
    const TReading plain = h.NextReading();
    QCOMPARE(plain.Variant, TReadingVariant::Plain);
    QVERIFY(!m.MaxMin());
}

void TestSimMeter::hold()
{
    TSimMeter m(false);
    THost h { m };
    m.SetStreaming(true);
    m.SetInput(1.0);
    h.NextReading();

    // Hold needs the HoldKey byte; it freezes the shown value at 1.0 even though the input has
    // moved to 2.0.
    QCOMPARE(h.Command(Cmd::Hold, { Cmd::HoldKey }), 0);
    m.SetInput(2.0);
    TReading r = h.NextReading();
    QVERIFY(r.Has(ReadingFlag::Hold));
    QCOMPARE(r.Main.Value, 1.0f);
    QVERIFY(m.Hold());

    // The same command toggles hold off, and the next reading shows the live 2.0.
    QCOMPARE(h.Command(Cmd::Hold, { Cmd::HoldKey }), 0);
    r = h.NextReading();
    QVERIFY(!r.Has(ReadingFlag::Hold));
    QCOMPARE(r.Main.Value, 2.0f);

    QCOMPARE(h.Command(Cmd::Hold, { 0x00 }), 1); // only the key byte toggles
    QVERIFY(!m.Hold());
}

void TestSimMeter::compareAndExtraFlags()
{
    TSimMeter m(false);
    THost h { m };
    m.SetStreaming(true);
    m.SetInput(4.0);
    // The first field selects the comparison kind; with limits 5.0 and 3.0 and input 4.0 the
    // result byte is 0, and the limits come back with the range's 4 decimals.
    m.SetCompare(TSimCompare { 0, 5.0f, 3.0f });
    TReading r = h.NextReading();
    QCOMPARE(r.Variant, TReadingVariant::Comp);
    QCOMPARE(int(r.COMPResult), 0);
    QCOMPARE(r.COMPValue1, 5.0f);
    QCOMPARE(r.COMPValue2, 3.0f);
    QCOMPARE(int(r.COMPDot), 4);
    // A compare reading carries no auxiliary values, so all three aux flags must be clear.
    QCOMPARE(int(r.Flags & (ReadingFlag::Aux1 | ReadingFlag::Aux2 | ReadingFlag::Aux3)), 0);

    // Kind 3 compares against a single value, 4.5 here, and with input 4.0 reports result 1.
    m.SetCompare(TSimCompare { 3, 4.5f, 0 }); // above a value
    QCOMPARE(int(h.NextReading().COMPResult), 1);

    // Clearing the compare returns plain readings, and the extra flags set next are passed through
    // unchanged into the reading's flags.
    m.SetCompare(std::nullopt);
    m.SetExtraFlags(ReadingFlag::LEAD_X | ReadingFlag::Cap_Dc);
    r = h.NextReading();
    QCOMPARE(r.Variant, TReadingVariant::Plain);
    QVERIFY(r.Has(ReadingFlag::LEAD_X) && r.Has(ReadingFlag::Cap_Dc));
}

void TestSimMeter::saveRoundTrip()
{
    TSimMeter m(false);
    THost h { m };
    QCOMPARE(int(m.SaveCount()), 3); // pre-stored for a first download

    m.SetState(0x5111, 1, true);
    m.SetInput(4700.0);
    // Just over a minute passes so the save time falls a whole minute after power-up, which the
    // date check below relies on.
    m.Advance(60 * 1000 + 5);
    // Captured before Save so the stored value can be compared with what the display showed at
    // that moment.
    const TReading shown = m.LastReading();
    QCOMPARE(h.Command(Cmd::Save), 0);
    QCOMPARE(int(m.SaveCount()), 4);

    h.Send(Cmd::GetSaveCount);
    auto counts = h.Frames(Reply::Count);
    QCOMPARE(int(counts.size()), 1);
    QCOMPARE(int(counts[0].Payload[0]), int(Cmd::GetSaveCount));
    QCOMPARE(CountOf(counts[0]), uint16_t(4));

    // Save indexes are 1-based, so the new save is index 4 after the three pre-stored ones.
    h.Send16(Cmd::GetSave, 4);
    auto saved = h.Frames(Reply::Saved);
    QCOMPARE(int(saved.size()), 1);
    TReading r = THost::Decode(saved[0]);
    QVERIFY(r.HasSaveTime);
    // 2024-05-23 09:04:05 at power-up, saved a minute later.
    QCOMPARE(TPackedDateTime::Decode(r.SaveTime), (TPackedDateTime { 2024, 5, 23, 9, 5, 5 }));
    QCOMPARE(r.MeasureCode, uint16_t(0x5111));
    QCOMPARE(r.Main.Value, shown.Main.Value);
    QCOMPARE(r.Main.Unit, QByteArray("k~"));

    // The pre-stored ones decode too, with valid dates before power-up.
    h.Send16(Cmd::GetSave, 1);
    saved = h.Frames(Reply::Saved);
    QCOMPARE(int(saved.size()), 1);
    r = THost::Decode(saved[0]);
    QCOMPARE(TPackedDateTime::Decode(r.SaveTime).Hour, 8);

    // Delete one: the rest close up.
    QCOMPARE(h.Command(Cmd::DeleteSave, U16(1)), 0);
    QCOMPARE(int(m.SaveCount()), 3);
    h.Send16(Cmd::GetSave, 3);
    QCOMPARE(THost::Decode(h.Frames(Reply::Saved).at(0)).MeasureCode, uint16_t(0x5111));

    // Unknown indexes: acknowledged as refused, no reading.
    for (const uint16_t bad : { uint16_t(0), uint16_t(4), uint16_t(999) }) {
        QCOMPARE(h.Command(Cmd::GetSave, U16(bad)), 1);
        QCOMPARE(h.Command(Cmd::DeleteSave, U16(bad)), 1);
    }
    QCOMPARE(int(m.SaveCount()), 3);

    QCOMPARE(h.Command(Cmd::DeleteSave, U16(Cmd::DeleteAllIndex)), 0);
    h.Send(Cmd::GetSaveCount);
    counts = h.Frames(Reply::Count);
    QCOMPARE(CountOf(counts.at(0)), uint16_t(0));
}

void TestSimMeter::recordingRoundTrip()
{
    TSimMeter m(false);
    THost h { m };
    m.SetStreaming(true);
    // Two recordings are pre-stored, so a new one becomes recording 3.
    QCOMPARE(int(m.RecordingCount()), 2);

    m.SetInput(3.0);
    m.Advance(1200);
    // Started 1.2 s after power-up with a 1 s interval for 1 minute, so the recording lasts 60 s.
    QCOMPARE(h.Command(Cmd::StartTrend, StartTrendPayload("TESTRUN", 1, 1)), 0);
    QVERIFY(m.Recording());
    QCOMPARE(h.Command(Cmd::StartTrend, StartTrendPayload("AGAIN", 1, 1)), 1); // one at a time
    // The function is held while recording, so ChangeMode is refused and the input stays in the
    // recording's unit.
    QCOMPARE(h.Command(Cmd::ChangeMode, U16(0x5111)), 1); // function held while recording

    m.SetInput(3.5);
    // The input moves to 3.5 about 0.2 s after start, before the sample due at 1 s, and stays
    // there until 9.2 s after start.
    m.Advance(9000);
    m.SetInput(-12.0); // overloads the 6 V range the recording holds
    m.Advance(2100);
    m.SetInput(2.0);
    const auto readings = h.Frames(Reply::Reading);
    QVERIFY(!readings.empty());
    const TReading r = THost::Decode(readings.back());
    QCOMPARE(r.Variant, TReadingVariant::Record);
    QVERIFY(r.Has(ReadingFlag::Record_));
    // 12.3 s - 1.2 s = 11.1 s, reported as 11 whole seconds; remaining is 60 - 11 = 49 and samples
    // are those at 0 through 11 s, which is 12.
    QCOMPARE(r.RecordElapse, uint32_t(11)); // last reading at 12.3 s, started at 1.2 s
    QCOMPARE(r.RecordRemainning, uint32_t(49));
    QCOMPARE(r.RecordSamples, uint32_t(12));
    // The start time is whole seconds: started at 1.2 s, it reads one second past the power-up
    // time.
    QCOMPARE(TPackedDateTime::Decode(r.RecordStartTime), (TPackedDateTime { 2024, 5, 23, 9, 4, 6 }));

    // It ends by itself after its duration.
    m.Advance(60 * 1000);
    QVERIFY(!m.Recording());
    QVERIFY(!h.NextReading().Has(ReadingFlag::Record_));
    h.Send(Cmd::GetTrendCount);
    const auto counts = h.Frames(Reply::Count);
    QCOMPARE(int(counts.at(0).Payload[0]), int(Cmd::GetTrendCount));
    QCOMPARE(CountOf(counts.at(0)), uint16_t(3));

    h.Send16(Cmd::GetTrendDesc, 3);
    const auto descs = h.Frames(Reply::TrendDesc);
    QCOMPARE(int(descs.size()), 1);
    const std::vector<uint8_t> d = THost::Body(descs[0]);
    // The body is code byte, 48 payload bytes, then two checksum bytes; the fields below are read
    // at fixed offsets in it.
    QCOMPARE(int(d.size()), 49 + 2);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&d[1])), QByteArray("TESTRUN"));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&d[12]), 2), QByteArray("V\0", 2));
    // Offsets 20 and 22 hold the interval (1 s) and the duration in seconds (60), 26 the sample
    // count, and 30, 35 and 40 the maximum, average and minimum, each followed by a flag byte.
    QCOMPARE(GetU16(&d[20]), uint16_t(1));
    QCOMPARE(GetU32(&d[22]), uint32_t(60));
    // 60 s at one sample per second, counting both ends, gives 61.
    QCOMPARE(GetU32(&d[26]), uint32_t(61)); // samples at 0, 1, ... 60 s
    QCOMPARE(GetF32(&d[30]), 3.5f);
    QCOMPARE(int(d[34]), 0x40);
    QCOMPARE(GetF32(&d[40]), 2.0f);
    QCOMPARE(int(d[44]), 0x42); // the minimum ran off the bottom: -OL
    QCOMPARE(int(d[39] & 0x0F), 0);
    const float avg = GetF32(&d[35]);
    QVERIFY(avg > 2.0f && avg < 3.5f);
    QCOMPARE(GetU32(&d[45]), r.RecordStartTime);

    h.Send(Cmd::GetTrendSample, SamplePayload(3, 1));
    const auto blocks = h.Frames(Reply::TrendSample);
    QCOMPARE(int(blocks.size()), 1);
    const std::vector<uint8_t> b = THost::Body(blocks[0]);
    // Byte 1 is the count in the block; each sample is 9 bytes, a float value, a flag byte and a
    // 4-byte packed time.
    QCOMPARE(int(b[1]), 61);
    QCOMPARE(int(b.size()), 2 + 61 * 9 + 2);
    QCOMPARE(GetF32(&b[2]), 3.0f);
    QCOMPARE(int(b[6]), 0x40);
    QCOMPARE(GetU32(&b[7]), r.RecordStartTime);
    // Sample 5, taken 5 s after start, has the 3.5 input.
    QCOMPARE(GetF32(&b[2 + 5 * 9]), 3.5f);
    // Sample 10, taken 11.2 s after power-up, falls after the -12 V input set at 10.2 s, so its
    // flag holds the negative overload.
    QCOMPARE(int(b[6 + 10 * 9] & 0x0F), int(Overload::Negative));
    // Sample 12 at 13.2 s comes after the input returned to 2.0 at 12.3 s, so its flag byte is
    // back to the in-range 0x40.
    QCOMPARE(int(b[6 + 12 * 9]), 0x40);
    // One second per sample.
    QCOMPARE(TPackedDateTime::Decode(GetU32(&b[7 + 60 * 9])), (TPackedDateTime { 2024, 5, 23, 9, 5, 6 }));

    // Stop ends a recording early; its duration is what was recorded.
    QCOMPARE(h.Command(Cmd::StartTrend, StartTrendPayload("SHORT", 2, 10)), 0);
    m.Advance(5000);
    QCOMPARE(h.Command(Cmd::StopTrend), 0);
    QCOMPARE(int(m.RecordingCount()), 4);
    const auto shortRec = m.RecordingAt(4);
    QVERIFY(shortRec.has_value());
    QCOMPARE(shortRec->Duration, uint32_t(5));
    QCOMPARE(int(shortRec->Samples.size()), 3);
    // With nothing recording, Stop is refused.
    QCOMPARE(h.Command(Cmd::StopTrend), 1); // nothing runs

    QCOMPARE(h.Command(Cmd::DeleteTrend, U16(1)), 0);
    QCOMPARE(int(m.RecordingCount()), 3);
    // After deleting recording 1 the second pre-stored one moves up to index 1.
    QCOMPARE(m.RecordingAt(1)->Name, QByteArray("ROOM"));
    QCOMPARE(h.Command(Cmd::DeleteTrend, U16(Cmd::DeleteAllIndex)), 0);
    QCOMPARE(int(m.RecordingCount()), 0);
    // Once everything is deleted, a descriptor request for index 1 is refused.
    QCOMPARE(h.Command(Cmd::GetTrendDesc, U16(1)), 1);
}

// The pre-stored 10-minute recording has 301 samples: a block of 250, then 51.
void TestSimMeter::preloadedRecordingComesInBlocks()
{
    TSimMeter m(false);
    THost h { m };
    h.Send16(Cmd::GetTrendDesc, 1);
    const std::vector<uint8_t> d = THost::Body(h.Frames(Reply::TrendDesc).at(0));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&d[1])), QByteArray("BATTERY"));
    const uint32_t n = GetU32(&d[26]);
    QCOMPARE(n, uint32_t(301));
    const TPackedDateTime start = TPackedDateTime::Decode(GetU32(&d[45]));
    QCOMPARE(start, (TPackedDateTime { 2024, 5, 22, 9, 4, 5 }));

    uint32_t next = 1;
    std::vector<int> sizes;
    // The extremes are gathered over every sample so they can be compared with the descriptor's
    // stored maximum and minimum.
    float mx = -1e9f, mn = 1e9f;
    uint32_t lastTime = 0;
    // Each request asks from the first sample not yet received, so the loop ends once next passes
    // the 301st.
    while (next <= n) {
        h.Send(Cmd::GetTrendSample, SamplePayload(1, next));
        const auto blocks = h.Frames(Reply::TrendSample);
        QCOMPARE(int(blocks.size()), 1);
        const std::vector<uint8_t> b = THost::Body(blocks[0]);
        const int count = b[1];
        // A block's body is code, count, count times 9 sample bytes, and two checksum bytes.
        QCOMPARE(int(b.size()), 2 + count * 9 + 2);
        for (int k = 0; k < count; ++k) {
            const float v = GetF32(&b[2 + 9 * k]);
            mx = std::max(mx, v);
            mn = std::min(mn, v);
            lastTime = GetU32(&b[7 + 9 * k]);
        }
        sizes.push_back(count);
        next += uint32_t(count);
    }
    // At most 250 samples fit in one block, so 301 samples take 250 and then the remaining 51.
    QCOMPARE(sizes, (std::vector<int> { 250, 51 }));
    QCOMPARE(GetF32(&d[30]), mx);
    QCOMPARE(GetF32(&d[40]), mn);
    // 301 samples over ten minutes means one every two seconds counting both ends, so the last is
    // ten minutes after the start.
    QCOMPARE(TPackedDateTime::Decode(lastTime), (TPackedDateTime { 2024, 5, 22, 9, 14, 5 }));
    // Past the end: refused, no block.
    QCOMPARE(h.Command(Cmd::GetTrendSample, SamplePayload(1, 302)), 1);
}

void TestSimMeter::refusedCommands_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<std::vector<uint8_t>>("payload");
    // These rows give, in turn, a function the catalogue lacks, a primary the function lacks, REL
    // where the mode has none, secondaries outside 1 and 2, and a one-byte payload too short for a
    // code.
    QTest::newRow("unknown function") << int(Cmd::ChangeMode) << U16(0x9911);
    QTest::newRow("unknown primary") << int(Cmd::ChangeMode) << U16(0x3141);
    QTest::newRow("REL on peak") << int(Cmd::ChangeMode) << U16(0x3132);
    QTest::newRow("secondary 3") << int(Cmd::ChangeMode) << U16(0x1163);
    QTest::newRow("secondary 0") << int(Cmd::ChangeMode) << U16(0x3110);
    QTest::newRow("short payload") << int(Cmd::ChangeMode) << std::vector<uint8_t> { 0x11 };
    // Range 5 lies past the last range of the default function.
    QTest::newRow("range past last") << int(Cmd::ChangeRange) << std::vector<uint8_t> { 5 };
    QTest::newRow("REL NaN") << int(Cmd::SetRelValue) << F32(std::nanf(""));
    QTest::newRow("MaxMin 2") << int(Cmd::SetMaxMin) << std::vector<uint8_t> { 2 };
    QTest::newRow("GetData 7") << int(Cmd::GetData) << std::vector<uint8_t> { 7 };
    // A zero interval or zero duration could not produce a recording, so both are refused.
    QTest::newRow("interval 0") << int(Cmd::StartTrend) << StartTrendPayload("X", 0, 1);
    QTest::newRow("duration 0") << int(Cmd::StartTrend) << StartTrendPayload("X", 1, 0);
    // Code 16 is not a command the meter handles, and it is still acknowledged, with a refusal.
    QTest::newRow("codes 16") << 16 << std::vector<uint8_t> {};
}

// Refused commands are acknowledged with a non-zero status and change nothing.
void TestSimMeter::refusedCommands()
{
    QFETCH(int, code);
    QFETCH(std::vector<uint8_t>, payload);
    TSimMeter m(false);
    THost h { m };
    QCOMPARE(h.Command(uint8_t(code), payload), 1);
    // Each refusal must leave the power-up state: function 0x3111 on auto, with streaming,
    // Max/Min, recording and REL all off.
    QCOMPARE(m.MeasureCode(), uint16_t(0x3111));
    QVERIFY(m.Auto());
    QVERIFY(!m.Streaming() && !m.MaxMin() && !m.Recording() && !m.Rel());
}

void TestSimMeter::garbledCommandsAreResynced()
{
    TSimMeter m(false);
    THost h { m };
    std::vector<uint8_t> bad = BuildFrame(Cmd::GetData, { 1 });
    // Flipping a bit of the last byte breaks the frame's checksum, so that GetData must not be
    // applied.
    bad.back() ^= 1;
    std::vector<uint8_t> stream { 0x00, 0xAB, 0x12 }; // noise, a false header
    stream.insert(stream.end(), bad.begin(), bad.end());
    const std::vector<uint8_t> good = BuildFrame(Cmd::Hold, { Cmd::HoldKey });
    stream.insert(stream.end(), good.begin(), good.end());
    // Fed a byte at a time, as a slow UART would.
    for (const uint8_t byte : stream)
        m.FromHost(&byte, 1);
    const auto acks = h.Frames(Reply::Ack);
    QCOMPARE(int(acks.size()), 1);
    QCOMPARE(int(acks[0].Payload[0]), int(Cmd::Hold));
    // Streaming stays off because the GetData frame was rejected; only the Hold frame took effect
    // and is the one logged command.
    QVERIFY(!m.Streaming());
    QVERIFY(m.Hold());
    QCOMPARE(int(m.BadCommandFrames()), 1);
    QCOMPARE(int(m.CommandLog().size()), 1);

    // A length field no command has cannot stall the meter.
    const std::vector<uint8_t> huge { 0xAB, 0xCD, 0xFF, 0xFF, 0x05 };
    m.FromHost(huge.data(), huge.size());
    QCOMPARE(h.Command(Cmd::GetData, { 1 }), 0);
}

void TestSimMeter::faultInjection()
{
    TSimMeter m(false);
    THost h { m };

    // The drop applies once and only to an Ack, so the first command sees no ack and the second
    // gets its normal status.
    m.DropNextReply(Reply::Ack);
    QCOMPARE(h.Command(Cmd::GetSaveCount), -1);
    QCOMPARE(h.Command(Cmd::GetSaveCount), 0); // only the next one

    // A corrupt frame is refused by a checking receiver; the one after it passes.
    m.CorruptNextChecksum(Reply::Count);
    h.Send(Cmd::GetSaveCount);
    h.Send(Cmd::GetTrendCount);
    auto counts = h.Frames(Reply::Count);
    QCOMPARE(int(counts.size()), 1);
    QCOMPARE(int(counts[0].Payload[0]), int(Cmd::GetTrendCount));
    QCOMPARE(int(h.Split.BadFrames()), 1);

    // A cut frame: only its start goes out.
    m.CutNextFrame(Reply::Saved, 9);
    h.Send16(Cmd::GetSave, 1);
    const std::vector<uint8_t> bytes = h.ReadAll();
    const std::vector<uint8_t> ack = BuildFrame(Reply::Ack, { Cmd::GetSave, 0 });
    QCOMPARE(int(bytes.size()), int(ack.size()) + 9);
    QVERIFY(std::equal(ack.begin(), ack.end(), bytes.begin()));

    // Injection goes out verbatim, in order.
    m.Purge();
    h.Split.Reset();
    m.InjectFrame(0x72, { 8, 0x34, 0x12 });
    m.InjectBytes({ 0xAB, 0x00, 0xCD });
    std::vector<uint8_t> expected = BuildFrame(0x72, { 8, 0x34, 0x12 });
    expected.insert(expected.end(), { 0xAB, 0x00, 0xCD });
    QCOMPARE(h.ReadAll(), expected);

    // Any-code faults hit the next frame whatever it is.
    m.SetStreaming(true);
    // Without a code the drop hits whatever frame comes next, here the first reading.
    m.DropNextReply();
    m.Advance(TSimMeter::ReadingPeriodMs);
    QVERIFY(h.ReadAll().empty());
    m.Advance(TSimMeter::ReadingPeriodMs);
    QCOMPARE(int(h.Frames(Reply::Reading).size()), 1);
}

void TestSimMeter::deterministicPerSeed()
{
    // Each run builds its own meter with the given seed and sends the same commands at the same
    // virtual times, so any difference in output comes from the seed.
    auto run = [](uint32_t seed) {
        TSimMeter m(false, seed);
        THost h { m };
        h.Send(Cmd::GetData, { 1 });
        h.Send16(Cmd::ChangeMode, 0x1121);
        m.Advance(2000);
        h.Send(Cmd::StartTrend, StartTrendPayload("A", 1, 1));
        m.Advance(5000);
        return h.ReadAll();
    };
    const std::vector<uint8_t> a = run(7);
    // More than 500 bytes ensures the runs produced enough readings for a comparison to mean
    // something.
    QVERIFY(a.size() > 500);
    QCOMPARE(run(7), a);
    QVERIFY(run(8) != a);
}

// The link's 960 bytes a second, checked on the virtual clock.
void TestSimMeter::linkPacingOnVirtualClock()
{
    TSimMeter m(false);
    THost h { m };
    m.SetLinkPaced(true);
    h.Send(Cmd::GetTrendSample, SamplePayload(1, 1)); // ack 9 + block 2259 bytes
    // Every frame adds 7 bytes to its payload: the ack's 2-byte payload makes 9, and the block is
    // 7 + 1 count byte + 250 * 9 = 2258, giving 2267 queued.
    const size_t total = 9 + 7 + 1 + 250 * 9;
    QCOMPARE(m.QueuedBytes(), total);
    QCOMPARE(int(m.AvailableBytes()), 0);
    m.Advance(1000);
    // At 960 bytes a second, 1000 ms releases 960 bytes and 1500 ms releases 1440.
    QCOMPARE(int(m.AvailableBytes()), 960);
    m.Advance(500);
    QCOMPARE(int(m.AvailableBytes()), 1440);
    QCOMPARE(int(h.ReadAll().size()), 1440);
    m.Advance(1000);
    // After 2500 ms the link could carry 2400 bytes, more than the 2267 queued, so everything
    // left, 2267 - 1440 = 827, is available.
    QCOMPARE(int(m.AvailableBytes()), int(total) - 1440);

    // An idle link earns no credit: new bytes still take their time.
    m.Advance(10000);
    h.ReadAll();
    h.Send(Cmd::GetSaveCount); // 9 + 10 bytes
    m.Advance(10);
    // 10 ms carries 9.6 bytes, released as whole bytes, so 9; after 20 ms it is 19.2, so the
    // 10-byte Count reply is not yet complete.
    QCOMPARE(int(m.AvailableBytes()), 9);
    m.Advance(10);
    QCOMPARE(int(m.AvailableBytes()), 19);

    // Streaming never asks more of the link than it carries: readings that
    // fall due while a block is on the wire are left out.
    h.ReadAll();
    m.SetStreaming(true);
    h.Send(Cmd::GetTrendSample, SamplePayload(1, 1));
    // The 2267-byte block alone needs about 2.4 s of the 3 s, so only the readings that fit in
    // what remains go out.
    m.Advance(3000);
    const auto frames = h.Frames();
    int readings = 0, blocks = 0;
    for (const TSimFrame& f : frames) {
        readings += f.Code == Reply::Reading;
        blocks += f.Code == Reply::TrendSample;
    }
    QCOMPARE(blocks, 1);
    QVERIFY2(readings >= 1 && readings <= 3, qPrintable(QString::number(readings)));
    // Little is left queued at the end because readings were skipped, not piled up behind the
    // block.
    QVERIFY(m.QueuedBytes() < 200);
}

void TestSimMeter::toHostWaitsAtMostItsTimeout()
{
    TSimMeter m(false);
    THost h { m };
    uint8_t buf[64];
    QElapsedTimer timer;
    timer.start();
    // Nothing is queued, so ToHost waits the full 50 ms and returns 0; 45 ms allows for timer
    // granularity.
    QCOMPARE(int(m.ToHost(buf, sizeof buf, 50)), 0);
    QVERIFY(timer.elapsed() >= 45 && timer.elapsed() < 1000);

    // Bytes already there come back at once, however long the time-out.
    h.Send(Cmd::GetSaveCount);
    timer.restart();
    // The Count reply is already queued, so the 5 s time-out is not waited out.
    QVERIFY(m.ToHost(buf, sizeof buf, 5000) > 0);
    QVERIFY(timer.elapsed() < 1000);

    // A waiting reader wakes when the clock is moved from another thread.
    h.ReadAll();
    m.SetStreaming(true);
    // The clock moves only once the reader is waiting, so bytes ready
    // before the wait cannot make this pass.
    std::atomic<bool> sawWaiting { false };
    std::thread mover([&m, &sawWaiting] {
        const QDeadlineTimer limit(5000);
        // The mover gives up after 5 s so the test cannot hang if the reader never blocks.
        while (!m.ReaderWaiting() && !limit.hasExpired())
            std::this_thread::yield();
        sawWaiting = m.ReaderWaiting();
        // Advancing one period from this thread produces a reading, which must wake the blocked
        // ToHost.
        m.Advance(TSimMeter::ReadingPeriodMs);
    });
    timer.restart();
    const size_t n = m.ToHost(buf, sizeof buf, 5000);
    mover.join();
    QVERIFY(sawWaiting);
    QVERIFY(n > 0);
    // The reader returned well before its 5 s time-out, so it was woken, not timed out.
    QVERIFY(timer.elapsed() < 2000);
}

// The one real-time check: bytes reach the reader at about 960 per second,
// and the reader blocks in between instead of spinning.
void TestSimMeter::pacedRealTimeRate()
{
    // With true the meter releases bytes on the wall clock, which is what this test measures.
    TSimMeter m(true);
    const std::vector<uint8_t> cmd = BuildFrame(Cmd::GetTrendSample, SamplePayload(1, 1));
    m.FromHost(cmd.data(), cmd.size());
    uint8_t buf[4096];
    size_t got = 0;
    int calls = 0;
    QElapsedTimer timer;
    timer.start();
    // A 100 ms time-out per call lets the loop stop close to 1200 ms.
    while (timer.elapsed() < 1200) {
        got += m.ToHost(buf, sizeof buf, 100);
        ++calls;
    }
    const double rate = got * 1000.0 / timer.elapsed();
    // About 960 bytes a second is expected; the 700 to 1100 window allows for scheduling jitter.
    QVERIFY2(rate > 700 && rate < 1100, qPrintable(QString::number(rate)));
    // Woken for a handful of bytes at a time, not once per byte.
    QVERIFY2(calls < 200, qPrintable(QString::number(calls)));
}

namespace {
// Keeps a copy of every body the engine routes to this receiver, in arrival order.
struct TRecordingReceiver : TReceiver {
    std::vector<std::vector<uint8_t>> Got;
    void Receive(const uint8_t* Data, uint32_t Size) override { Got.emplace_back(Data, Data + Size); }
};
// Records each count with 'S' for saves or 'T' for recordings, so the order and origin of the
// count replies can be checked.
struct TCountPanel : TPanelReceiver {
    std::vector<std::pair<char, uint16_t>> Counts;
    void SaveCount(uint16_t c) override { Counts.push_back({ 'S', c }); }
    void TrendCount(uint16_t c) override { Counts.push_back({ 'T', c }); }
};
} // namespace

// The program's own engine against the meter: commands it builds are
// understood, and replies reach the right receivers whatever the chunking.
void TestSimMeter::drivenByTheEngine()
{
    TSimMeter m(false);
    TCommander c;
    // Every frame the engine sends goes straight into the meter, and returning true reports the
    // send as done.
    c.SetOnSend([&m](const uint8_t* d, uint32_t s) {
        m.FromHost(d, s);
        return true;
    });
    TRecordingReceiver lcd, save, trend;
    TCountPanel panel;
    c.DockForms()[DockLCD] = &lcd;
    c.DockForms()[DockSave] = &save;
    c.DockForms()[DockTrend] = &trend;
    c.DockForms().Panel = &panel;
    auto pump = [&] {
        // A 7-byte buffer cuts frames at arbitrary points, so the engine must reassemble them
        // across Receive calls.
        uint8_t buf[7]; // odd chunks, as the bridge may cut them
        while (size_t n = m.ToHost(buf, sizeof buf, 0))
            c.Receive(buf, uint32_t(n));
    };

    QVERIFY(c.Cmd_GetData(false)); // not manual: stream
    // 900 ms of streaming yields the three readings checked below.
    m.Advance(900);
    pump();
    // No acknowledgement is still awaited, so the engine matched the GetData ack.
    QVERIFY(!c.AckWaiting());
    QCOMPARE(int(lcd.Got.size()), 3);
    for (const auto& body : lcd.Got)
        QVERIFY(DecodeReading(body.data(), uint32_t(body.size())).has_value());

    QVERIFY(c.Cmd_ChangeMode(0x1121));
    // False here leaves auto off, as the meter's state confirms.
    QVERIFY(c.Cmd_ChangeRange(2, false));
    QVERIFY(c.Cmd_Hold());
    QCOMPARE(m.MeasureCode(), uint16_t(0x1121));
    QCOMPARE(int(m.Range()), 2);
    QVERIFY(!m.Auto());
    QVERIFY(m.Hold());
    // The second Hold toggles hold back off before REL is tried.
    QVERIFY(c.Cmd_Hold());
    QVERIFY(c.Cmd_SetRelValue(1.5f));
    // The engine's call still returns true, but the meter refused the reference for VAC,Hz, so REL
    // stays off.
    QVERIFY(!m.Rel()); // VAC,Hz has no REL
    QVERIFY(c.Cmd_ChangeMode(0x1111));
    QVERIFY(c.Cmd_SetRelValue(1.5f));
    QVERIFY(m.Rel());
    QCOMPARE(m.RelValue(), 1.5f);
    QVERIFY(c.Cmd_SetMaxMin(1));
    QVERIFY(m.MaxMin());
    QVERIFY(c.Cmd_SetMaxMin(0));
    m.Advance(TSimMeter::ReadingPeriodMs); // Save stores what the display shows

    // This becomes save 4, after the three pre-stored ones.
    QVERIFY(c.Cmd_Save());
    QVERIFY(c.Cmd_GetSaveCount());
    QVERIFY(c.Cmd_GetTrendCount());
    QVERIFY(c.Cmd_GetSave(4));
    QVERIFY(c.Cmd_GetTrendDesc(2));
    QVERIFY(c.Cmd_GetTrendSample(2, 1));
    pump();
    QCOMPARE(panel.Counts, (std::vector<std::pair<char, uint16_t>> { { 'S', 4 }, { 'T', 2 } }));
    QCOMPARE(int(save.Got.size()), 1);
    const auto saved = DecodeSavedReading(save.Got[0].data(), uint32_t(save.Got[0].size()));
    QVERIFY(saved.has_value());
    // The stored code is 0x1112, the REL sub-mode of 0x1111, because REL was still on when Save
    // arrived.
    QCOMPARE(saved->MeasureCode, uint16_t(0x1112));
    QCOMPARE(int(trend.Got.size()), 2);
    QCOMPARE(int(trend.Got[0][0]), int(Reply::TrendDesc));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&trend.Got[0][1])), QByteArray("ROOM"));
    QCOMPARE(int(trend.Got[1][0]), int(Reply::TrendSample));
    // One sample a minute over two hours counting both ends is 121, within the 250 a block can
    // hold.
    QCOMPARE(int(trend.Got[1][1]), 121); // two hours at one a minute, both ends

    // A ten-character name reaches the meter as its first nine.
    QVERIFY(c.Cmd_StartTrend("ENGINETEST", 1, 1));
    QVERIFY(m.Recording());
    QVERIFY(c.Cmd_StopTrend());
    // The new recording is index 3, after the two pre-stored ones, and keeps only the first nine
    // characters of its name.
    QCOMPARE(m.RecordingAt(3)->Name, QByteArray("ENGINETES"));
    QVERIFY(c.Cmd_DeleteAllTrend());
    QVERIFY(c.Cmd_DeleteAllSave());
    QCOMPARE(int(m.RecordingCount()), 0);
    QCOMPARE(int(m.SaveCount()), 0);
    // True requests manual readings, which stops streaming.
    QVERIFY(c.Cmd_GetData(true));
    QVERIFY(!m.Streaming());
}

// Runs the tests without a GUI application, and the moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(TestSimMeter)
#include "tst_simmeter.moc"
