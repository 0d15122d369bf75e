/*
 * Tests the reading decoder on bodies built byte by byte: a reply code, 16-bit flags, a measure
 * code and a range, then a layout chosen by the flags, then two checksum bytes. The layouts are
 * plain (main value, optional Aux1 to Aux3, optional bar), COMP, Record and MaxMin. MaxMin wins
 * over COMP, and COMP wins over Record. PutValue writes the 13-byte value record (float, status
 * byte, 8-byte unit), and Decode appends the checksum so sizes match what a receiver passes.
 * Further slots check round trips through BuildFrame for live and saved forms, refusal of every
 * truncated size, the packed date-time bits and unit display text.
 */
#include "protocol/Frame.h"
#include "protocol/Reading.h"

#include <QTest>

#include <memory>

// Lets TReading serve as a QTest data column in roundTrip_data.
Q_DECLARE_METATYPE(TReading)

namespace {

using Bytes = std::vector<uint8_t>;

// Always writes exactly 8 bytes, padding with zeros. An 8-character unit gets no terminator, and
// longer text is cut at 8.
void PutUnitText(Bytes& b, const char* unit)
{
    const size_t n = std::strlen(unit);
    for (size_t i = 0; i < 8; ++i)
        b.push_back(i < n ? static_cast<uint8_t>(unit[i]) : 0);
}

void PutValue(Bytes& b, float v, uint8_t vst, const char* unit)
{
    PutF32(b, v);
    b.push_back(vst);
    PutUnitText(b, unit);
}

// A reply-2 body: code, flags, measure code, range.
Bytes Head(uint16_t flags, uint16_t code = 0x3111, uint8_t range = 2)
{
    // The head is 6 bytes: code 2, two bytes of flags, two of measure code, one of range.
    Bytes b { 2 };
    PutU16(b, flags);
    PutU16(b, code);
    b.push_back(range);
    return b;
}

// Size as a receiver is given it: the body plus two checksum bytes.
std::optional<TReading> Decode(Bytes body)
{
    // The two checksum bytes hold an arbitrary value. Every test here still expects decoding to
    // succeed, so their content is not checked by the decoder.
    body.push_back(0xEE);
    body.push_back(0xEE);
    return DecodeReading(body.data(), static_cast<uint32_t>(body.size()));
}

TValueRecord Value(float v, uint8_t vst, const char* unit) { return { v, vst, QByteArray(unit) }; }

TReading Base(uint16_t flags)
{
    TReading r;
    r.Flags = flags;
    r.MeasureCode = 0x1121;
    r.Range = 3;
    // The variant is derived from the flags the way the decoder does, so round-trip equality also
    // covers it.
    r.Variant = ReadingVariant(flags);
    r.Main = Value(-12.5f, 0x20, "VAC");
    return r;
}

} // namespace

class TestReading : public QObject {
    Q_OBJECT
private slots:
    void plainOffsets();
    void plainAllRecords();
    void compOffsets();
    void recordIgnoresBar();
    void maxMinFixedLayout();
    void statusByte_data();
    void statusByte();
    void unitOfEightCharacters();
    void roundTrip_data();
    void roundTrip();
    void shortBodiesRefused_data();
    void shortBodiesRefused();
    void savedReading();
    void packedDateTime();
    void unitDisplay();
};

void TestReading::plainOffsets()
{
    // Only Aux2 and Bar: Aux2 packs at 19, the bar follows at 32.
    Bytes b = Head(ReadingFlag::Aux2 | ReadingFlag::Bar | ReadingFlag::Auto);
    PutValue(b, 1.5f, 0x10, "V");
    PutValue(b, 50.0f, 0x21, "Hz");
    // Without Aux1 there is no gap: 6 head bytes + 13 main + 13 Aux2 = 32.
    QCOMPARE(b.size(), size_t(32));
    PutF32(b, 3.25f);
    PutUnitText(b, "mV");
    // 32 + 4 bar float + 8 bar unit = 44. ReadingLength counts from the code byte and leaves out
    // the checksum.
    QCOMPARE(ReadingLength(ReadingFlag::Aux2 | ReadingFlag::Bar), uint32_t(44));

    const auto r = Decode(b);
    QVERIFY(r);
    QCOMPARE(r->Variant, TReadingVariant::Plain);
    QCOMPARE(r->MeasureCode, uint16_t(0x3111));
    QCOMPARE(r->Range, uint8_t(2));
    QVERIFY(r->Has(ReadingFlag::Auto));
    QCOMPARE(r->Main, Value(1.5f, 0x10, "V"));
    QCOMPARE(r->Aux1, TValueRecord {});
    QCOMPARE(r->Aux2, Value(50.0f, 0x21, "Hz"));
    // The low nibble of the status byte 0x21 is the overflow code, 1.
    QCOMPARE(r->Aux2.OL(), uint8_t(1));
    QCOMPARE(r->BarValue, 3.25f);
    QCOMPARE(r->BarUnit, QByteArray("mV"));
}

void TestReading::plainAllRecords()
{
    const uint16_t flags = ReadingFlag::Aux1 | ReadingFlag::Aux2 | ReadingFlag::Aux3 | ReadingFlag::Bar;
    Bytes b = Head(flags);
    PutValue(b, 1, 0x00, "a");
    PutValue(b, 2, 0x10, "b");
    PutValue(b, 3, 0x20, "c");
    PutValue(b, 4, 0x30, "d");
    // 6 + 4 records of 13 = 58, and the bar's 12 bytes bring it to 70.
    QCOMPARE(b.size(), size_t(58));
    PutF32(b, 5);
    PutUnitText(b, "e");
    QCOMPARE(b.size(), size_t(70));
    QCOMPARE(ReadingLength(flags), uint32_t(70));

    const auto r = Decode(b);
    QVERIFY(r);
    QCOMPARE(r->Main.Unit, QByteArray("a"));
    QCOMPARE(r->Aux1, Value(2, 0x10, "b"));
    QCOMPARE(r->Aux2, Value(3, 0x20, "c"));
    QCOMPARE(r->Aux3, Value(4, 0x30, "d"));
    QCOMPARE(r->BarValue, 5.0f);
    QCOMPARE(r->BarUnit, QByteArray("e"));
}

void TestReading::compOffsets()
{
    // Aux flags are ignored by the COMP layout; the bar moves the COMP block to 31.
    for (const bool bar : { false, true }) {
        // Aux1 adds nothing and Record_ is outranked. COMP decides the layout.
        const uint16_t flags = ReadingFlag::COMP | ReadingFlag::Aux1 | ReadingFlag::Record_
            | (bar ? ReadingFlag::Bar : 0);
        Bytes b = Head(flags);
        PutValue(b, 7, 0x30, "V");
        if (bar) {
            PutF32(b, 6.5f);
            PutUnitText(b, "V");
        }
        // The COMP block follows the main record at 19, or the bar at 31 when the bar is present.
        QCOMPARE(b.size(), size_t(bar ? 31 : 19));
        b.push_back(0xF1); // high nibble unused
        b.push_back(1);
        b.push_back(2);
        PutF32(b, 10.0f);
        PutF32(b, -10.0f);
        // The COMP block is 11 bytes: mode, result and dot bytes, then two floats. That gives 30
        // without the bar and 42 with it.
        QCOMPARE(ReadingLength(flags), uint32_t(b.size()));

        const auto r = Decode(b);
        QVERIFY(r);
        QCOMPARE(r->Variant, TReadingVariant::Comp);
        QCOMPARE(r->Main, Value(7, 0x30, "V"));
        QCOMPARE(r->BarValue, bar ? 6.5f : 0.0f);
        // The whole mode byte is kept, including the high nibble.
        QCOMPARE(r->COMPMode, uint8_t(0xF1));
        QCOMPARE(r->COMPResult, uint8_t(1));
        QCOMPARE(r->COMPDot, uint8_t(2));
        QCOMPARE(r->COMPValue1, 10.0f);
        QCOMPARE(r->COMPValue2, -10.0f);
        QCOMPARE(r->Aux1, TValueRecord {});
    }
}

void TestReading::recordIgnoresBar()
{
    const uint16_t flags = ReadingFlag::Record_ | ReadingFlag::Bar | ReadingFlag::Aux1;
    Bytes b = Head(flags);
    PutValue(b, 230.1f, 0x11, "VAC");
    PutU32(b, 61);
    PutU32(b, 0xFFFFFFF0u);
    PutU32(b, 12);
    PutU32(b, 0x12345678);
    // 6 + 13 main + four 32-bit record fields = 35. Bar and Aux1 add nothing.
    QCOMPARE(ReadingLength(flags), uint32_t(35));

    const auto r = Decode(b);
    QVERIFY(r);
    QCOMPARE(r->Variant, TReadingVariant::Record);
    QCOMPARE(r->RecordElapse, 61u);
    QCOMPARE(r->RecordRemainning, 0xFFFFFFF0u);
    QCOMPARE(r->RecordSamples, 12u);
    QCOMPARE(r->RecordStartTime, 0x12345678u);
    // The bar is neither read nor filled in under the Record layout.
    QCOMPARE(r->BarValue, 0.0f);
    QVERIFY(r->BarUnit.isEmpty());
}

void TestReading::maxMinFixedLayout()
{
    // MaxMin wins over COMP and Record; aux flags do not change its layout.
    const uint16_t flags = ReadingFlag::MaxMin | ReadingFlag::COMP | ReadingFlag::Record_ | ReadingFlag::Aux3;
    Bytes b = Head(flags);
    PutF32(b, 1);
    b.push_back(0x10);
    PutF32(b, 9);
    b.push_back(0x21);
    PutU32(b, 100);
    PutF32(b, 5);
    b.push_back(0x32);
    PutU32(b, 200);
    PutF32(b, -1);
    b.push_back(0x45);
    PutU32(b, 300);
    // MaxMin has a main float and status byte (5), then three of float, status byte and 32-bit
    // time (9 each): 6 + 5 + 27 = 38.
    QCOMPARE(b.size(), size_t(38));
    PutUnitText(b, "\xB0" "C");
    // One 8-byte unit shared by all four values ends the layout at 46. The value records
    // themselves carry no unit.
    QCOMPARE(ReadingLength(flags), uint32_t(46));

    const auto r = Decode(b);
    QVERIFY(r);
    QCOMPARE(r->Variant, TReadingVariant::MaxMin);
    QCOMPARE(r->Main, Value(1, 0x10, ""));
    QCOMPARE(r->Aux1, Value(9, 0x21, ""));
    QCOMPARE(r->Aux2, Value(5, 0x32, ""));
    QCOMPARE(r->Aux3, Value(-1, 0x45, ""));
    QCOMPARE(r->MaxMinAux1Time, 100u);
    QCOMPARE(r->MaxMinAux2Time, 200u);
    QCOMPARE(r->MaxMinAux3Time, 300u);
    QCOMPARE(r->MaxMinUnit, QByteArray("\xB0" "C"));
}

void TestReading::statusByte_data()
{
    QTest::addColumn<int>("vst");
    QTest::addColumn<int>("dot");
    QTest::addColumn<int>("ol");
    // The high nibble of the status byte is the number of decimals and the low nibble the overflow
    // code: 0x30 gives 3 and 0.
    QTest::newRow("3 decimals") << 0x30 << 3 << 0;
    QTest::newRow("OL") << 0x31 << 3 << 1;
    QTest::newRow("-OL") << 0x02 << 0 << 2;
    QTest::newRow("no reading") << 0x05 << 0 << 5;
    QTest::newRow("15 decimals") << 0xF0 << 15 << 0;
}

void TestReading::statusByte()
{
    QFETCH(int, vst);
    Bytes b = Head(0);
    PutValue(b, 0, static_cast<uint8_t>(vst), "V");
    const auto r = Decode(b);
    QVERIFY(r);
    QTEST(int(r->Main.Dot()), "dot");
    QTEST(int(r->Main.OL()), "ol");
}

void TestReading::unitOfEightCharacters()
{
    // No terminator: the unit stops at the eighth byte, not in the bar value.
    Bytes b = Head(ReadingFlag::Bar);
    PutF32(b, 1);
    b.push_back(0);
    // Eight unit bytes with no zero among them. The decoder must stop at eight and not run into
    // the bar float that follows.
    for (char c : std::string("ac+dcmVx"))
        b.push_back(static_cast<uint8_t>(c));
    PutF32(b, 2);
    PutUnitText(b, "ABCDEFGH");
    const auto r = Decode(b);
    QVERIFY(r);
    QCOMPARE(r->Main.Unit, QByteArray("ac+dcmVx"));
    QCOMPARE(r->BarUnit, QByteArray("ABCDEFGH"));
}

void TestReading::roundTrip_data()
{
    QTest::addColumn<TReading>("reading");
    using namespace ReadingFlag;

    QTest::newRow("plain") << Base(Hold | Auto);
    TReading aux = Base(Aux1 | Aux3 | Bar | Rel);
    aux.Aux1 = Value(60.0f, 0x21, "Hz");
    aux.Aux3 = Value(1.0f, 0x05, "12345678");
    aux.BarValue = -1.0f;
    aux.BarUnit = "V";
    QTest::newRow("plain aux+bar") << aux;
    TReading comp = Base(COMP | Bar);
    comp.BarValue = 3;
    comp.BarUnit = "k~";
    comp.COMPMode = 3;
    comp.COMPResult = 7;
    comp.COMPDot = 1;
    comp.COMPValue1 = 1.5f;
    comp.COMPValue2 = -2.5f;
    QTest::newRow("comp") << comp;
    TReading rec = Base(Record_);
    rec.RecordElapse = 1;
    rec.RecordRemainning = 2;
    rec.RecordSamples = 3;
    rec.RecordStartTime = TPackedDateTime { 2026, 12, 31, 23, 59, 58 }.Encode();
    QTest::newRow("record") << rec;
    TReading mm = Base(MaxMin | COMP);
    // A MaxMin value record carries no unit of its own, so a non-empty Main unit would not survive
    // the round trip.
    mm.Main.Unit.clear(); // the Max/Min layout has one shared unit
    mm.Aux1 = Value(2, 0x31, "");
    mm.Aux2 = Value(1, 0x30, "");
    mm.Aux3 = Value(0, 0x32, "");
    mm.MaxMinAux1Time = 5;
    mm.MaxMinAux2Time = 6;
    // All 32 bits of a MaxMin time survive encoding.
    mm.MaxMinAux3Time = 0xFFFFFFFF;
    mm.MaxMinUnit = "mVDC";
    QTest::newRow("maxmin") << mm;
}

void TestReading::roundTrip()
{
    QFETCH(TReading, reading);
    const Bytes payload = EncodeReadingPayload(reading);
    // The encoded payload lacks the code byte that ReadingLength counts, hence the + 1.
    QCOMPARE(payload.size() + 1, size_t(ReadingLength(reading.Flags)));
    const Bytes frame = BuildFrame(2, payload);
    // The body starts at offset 4 of the frame, and the length the frame holds at offset 2 is what
    // a receiver would hand over.
    const auto live = DecodeReading(frame.data() + 4, GetU16(frame.data() + 2));
    QVERIFY(live);
    QCOMPARE(*live, reading);

    TReading saved = reading;
    saved.HasSaveTime = true;
    // Any 32-bit value serves as the save time here. It is carried, not interpreted.
    saved.SaveTime = 0xCAFEBABE;
    const Bytes savedFrame = BuildFrame(3, EncodeSavedReadingPayload(saved));
    const auto back = DecodeSavedReading(savedFrame.data() + 4, GetU16(savedFrame.data() + 2));
    QVERIFY(back);
    QCOMPARE(*back, saved);
}

void TestReading::shortBodiesRefused_data()
{
    QTest::addColumn<int>("flags");
    using namespace ReadingFlag;
    QTest::newRow("plain") << 0;
    QTest::newRow("all aux + bar") << int(Aux1 | Aux2 | Aux3 | Bar);
    QTest::newRow("comp + bar") << int(COMP | Bar);
    QTest::newRow("record") << int(Record_);
    QTest::newRow("maxmin") << int(MaxMin);
}

void TestReading::shortBodiesRefused()
{
    QFETCH(int, flags);
    TReading r = Base(static_cast<uint16_t>(flags));
    for (const bool savedForm : { false, true }) {
        // Live readings start with code 2, saved ones with code 3.
        Bytes body { static_cast<uint8_t>(savedForm ? 3 : 2) };
        const Bytes payload = savedForm ? EncodeSavedReadingPayload(r) : EncodeReadingPayload(r);
        body.insert(body.end(), payload.begin(), payload.end());
        body.push_back(0);
        body.push_back(0); // checksum bytes
        // Each candidate sits in a buffer of exactly its size, so a read past
        // it is a read past the allocation.
        for (uint32_t size = 0; size <= body.size(); ++size) {
            std::unique_ptr<uint8_t[]> exact(new uint8_t[size ? size : 1]);
            std::memcpy(exact.get(), body.data(), size);
            const auto d = savedForm ? DecodeSavedReading(exact.get(), size) : DecodeReading(exact.get(), size);
            QCOMPARE(d.has_value(), size == body.size());
        }
    }
    // A null buffer is refused even with a size given.
    QVERIFY(!DecodeReading(nullptr, 100));
}

void TestReading::savedReading()
{
    // The save time sits in front: every field of the live reading moves by 4.
    Bytes b { 3 };
    // The saved form puts a 4-byte packed save time between the code byte and the flags. The rest
    // is laid out as in a live reading.
    PutU32(b, TPackedDateTime { 2024, 2, 29, 13, 5, 9 }.Encode());
    PutU16(b, ReadingFlag::Aux1);
    PutU16(b, 0x5111);
    b.push_back(4);
    PutValue(b, 1.234f, 0x30, "k~");
    PutValue(b, 0.5f, 0x10, "V");
    // These two zero bytes are the checksum.
    b.push_back(0);
    b.push_back(0);
    const auto r = DecodeSavedReading(b.data(), static_cast<uint32_t>(b.size()));
    QVERIFY(r);
    QVERIFY(r->HasSaveTime);
    QCOMPARE(TPackedDateTime::Decode(r->SaveTime), (TPackedDateTime { 2024, 2, 29, 13, 5, 9 }));
    QCOMPARE(r->MeasureCode, uint16_t(0x5111));
    QCOMPARE(r->Range, uint8_t(4));
    QCOMPARE(r->Main, Value(1.234f, 0x30, "k~"));
    QCOMPARE(r->Aux1, Value(0.5f, 0x10, "V"));
}

void TestReading::packedDateTime()
{
    // A zero word decodes to year 2000 with every other field 0, so the year is stored as an
    // offset from 2000.
    QCOMPARE(TPackedDateTime::Decode(0), (TPackedDateTime { 2000, 0, 0, 0, 0, 0 }));
    // 2023-07-15 18:42:37 laid out bit by bit.
    const uint32_t packed = 23u | (7u << 6) | (15u << 10) | (18u << 15) | (42u << 20) | (37u << 26);
    const TPackedDateTime t { 2023, 7, 15, 18, 42, 37 };
    QCOMPARE(TPackedDateTime::Decode(packed), t);
    QCOMPARE(t.Encode(), packed);
    // All bits set gives each field's maximum: 2000 + 63, 15, 31, 31, 63, 63.
    QCOMPARE(TPackedDateTime::Decode(0xFFFFFFFFu), (TPackedDateTime { 2063, 15, 31, 31, 63, 63 }));
    // An out-of-range field stays within its own bits.
    QCOMPARE(TPackedDateTime::Decode(TPackedDateTime { 2000, 16, 0, 0, 0, 0 }.Encode()).Day, 0);
}

void TestReading::unitDisplay()
{
    // A tilde is shown as the ohm sign.
    QCOMPARE(UnitDisplayText("M~"), QString::fromUtf8("M\u03A9"));
    // The byte 0xB0 becomes the character U+00B0.
    QCOMPARE(UnitDisplayText("\xB0" "F"), QString::fromUtf8("\u00B0F"));
    // Other unit text is shown unchanged.
    QCOMPARE(UnitDisplayText("mVac+dc"), QString("mVac+dc"));
}

QTEST_GUILESS_MAIN(TestReading)
#include "tst_reading.moc"
