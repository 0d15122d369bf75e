/*
 * Checks the measure-code helpers against fixed examples: splitting a 16-bit code into a function
 * byte and two nibbles and composing it back, naming a code's function and mode, the order and
 * coverage of the function table, and the range scale looked up for a code and range index. Each
 * data-driven slot pairs a _data table with a body that seeds the outputs with sentinel values
 * first. A row that expects "prevF", "prevM" or the previous bound therefore proves the helper
 * left that output untouched.
 */
#include "protocol/MeasureCode.h"

#include <QTest>

class TestMeasureCode : public QObject {
    Q_OBJECT
private slots:
    void splitAndCompose();
    void naming_data();
    void naming();
    void tableCoversEveryFunction();
    void scale_data();
    void scale();
};

void TestMeasureCode::splitAndCompose()
{
    // 0xA231 splits into the high byte 0xA2, the high nibble of the low byte (3) and the low
    // nibble (1). ComposeCode(0x42, 4, 2) puts the same three parts back together as 0x4242.
    QCOMPARE(MeasureFunction(0xA231), uint8_t(0xA2));
    QCOMPARE(MeasurePrimary(0xA231), uint8_t(3));
    QCOMPARE(MeasureSecondary(0xA231), uint8_t(1));
    QCOMPARE(ComposeCode(0x42, 4, 2), uint16_t(0x4242));
}

void TestMeasureCode::naming_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("mode");
    // Previous names are "prevF" / "prevM" in every row.
    QTest::newRow("VAC lowpass") << 0x1141 << "VAC" << "LowPass";
    // 0x1112 has primary 1 and secondary 2 and is named like primary 1. Only the primary nibble
    // selects the mode, and 0x1141 (primary 4) gives LowPass.
    QTest::newRow("secondary ignored") << 0x1112 << "VAC" << "VAC";
    QTest::newRow("VAC,Hz") << 0x1121 << "VAC" << "VAC,Hz";
    QTest::newRow("dBm") << 0x1161 << "VAC" << "dBm";
    QTest::newRow("mVAC AC+DC keeps mode") << 0x2141 << "mVAC" << "prevM";
    // Primary 0 names no mode for VAC, so the mode list is picked from 1 upwards.
    QTest::newRow("primary 0 keeps mode") << 0x3101 << "VDC" << "prevM";
    QTest::newRow("primary past list keeps mode") << 0x4131 << "mVDC" << "prevM";
    QTest::newRow("Ohm 1") << 0x5111 << "Ohm" << "Ohm";
    QTest::newRow("Ohm 2") << 0x5121 << "Ohm" << "Ohm";
    // Unlike the VDC row above, primary 0 still yields a mode here, for a function whose row is
    // labelled single-mode.
    QTest::newRow("single mode, nibble 0") << 0x7301 << "mS-Pulse" << "mS-Pulse";
    QTest::newRow("Duty") << 0x7211 << "Duty" << "Duty";
    QTest::newRow("Fahrenheit T2-T1") << 0x4341 << "Fahrenheit" << "T2-T1";
    QTest::newRow("uAAC,Hz") << 0x8221 << "uAAC" << "uAAC,Hz";
    QTest::newRow("AAC peak") << 0xA231 << "AAC" << "Peak";
    // Function byte 0x13 is not in the table, so neither output is written.
    QTest::newRow("unknown function") << 0x1311 << "prevF" << "prevM";
    QTest::newRow("code 0") << 0x0000 << "prevF" << "prevM";
}

void TestMeasureCode::naming()
{
    QFETCH(int, code);
    QString f = "prevF", m = "prevM";
    // The outputs are passed by reference and written only when the code names something. The
    // "prev" seeds stay when nothing is found.
    NameMeasureCode(static_cast<uint16_t>(code), f, m);
    QTEST(f, "function");
    QTEST(m, "mode");
}

void TestMeasureCode::tableCoversEveryFunction()
{
    // The function bytes in the order the table must hold them. The loop checks the count, the
    // order, a non-empty mode list, and that each function has a scale for primary 1, secondary 1,
    // range 1.
    const uint8_t expected[] = { 0x11, 0x21, 0x31, 0x41, 0x42, 0x43, 0x51, 0x52, 0x53, 0x61, 0x62, 0x71,
        0x72, 0x73, 0x81, 0x82, 0x91, 0x92, 0xA1, 0xA2 };
    const auto& list = MeasureFunctions();
    QCOMPARE(list.size(), std::size(expected));
    for (size_t i = 0; i < list.size(); ++i) {
        QCOMPARE(list[i].Function, expected[i]);
        QVERIFY(!list[i].Modes.empty());
        TRangeScale s;
        // The failure message carries the table entry's name, so a missing scale reports which
        // function lacks it.
        QVERIFY2(LookupRangeScale(ComposeCode(list[i].Function, 1, 1), 1, s), list[i].Name);
    }
    QCOMPARE(FunctionName(0x62), QString("Cap"));
    // 0x63 is absent from the list above, so its name comes back empty.
    QVERIFY(FunctionName(0x63).isEmpty());
    // The pointer is dereferenced unchecked. 0x72 is among the expected functions above.
    QCOMPARE(QString(FindMeasureFunction(0x72)->Modes[0].Caption), QString("%"));
}

void TestMeasureCode::scale_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("prevMax");
    QTest::addColumn<int>("prevPortions");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("portions");
    // VDC scales are bipolar: range 3 gives -600..600 in 6 portions. The VAC row below starts at
    // 0.
    QTest::newRow("VDC 3") << 0x3111 << 3 << 0 << 0 << true << -600 << 600 << 6;
    QTest::newRow("VAC 4") << 0x1111 << 4 << 0 << 0 << true << 0 << 1000 << 5;
    QTest::newRow("Celsius any") << 0x4211 << 7 << 0 << 0 << true << -40 << 1000 << 1;
    // Celsius gives -40..1000 in 1 portion for range 0 and range 7 alike, whatever the previous
    // bound and portions.
    QTest::newRow("Celsius 0") << 0x4211 << 0 << 5 << 5 << true << -40 << 1000 << 1;
    QTest::newRow("Fahrenheit") << 0x4311 << 1 << 0 << 0 << true << -40 << 1832 << 1;
    QTest::newRow("ADC any") << 0xA111 << 9 << 0 << 0 << true << -20 << 20 << 10;
    QTest::newRow("AAC any") << 0xA211 << 2 << 0 << 0 << true << 0 << 20 << 10;
    QTest::newRow("Ohm 2") << 0x5111 << 2 << 0 << 0 << true << 0 << 6 << 6;
    QTest::newRow("Cap 8") << 0x6211 << 8 << 0 << 0 << true << 0 << 60 << 12;
    QTest::newRow("Diode") << 0x6111 << 3 << 0 << 0 << true << 0 << 3 << 3;
    QTest::newRow("uADC 2") << 0x8111 << 2 << 0 << 0 << true << -6000 << 6000 << 6;
    // Unlisted range indices keep the previous upper bound.
    QTest::newRow("VDC 0 after range 2") << 0x3111 << 0 << 60 << 12 << true << -60 << 60 << 12;
    // Here the previous max of 600 also stays, but portions come back as 6, not the previous 12.
    QTest::newRow("uADC 5") << 0x8111 << 5 << 600 << 12 << true << -600 << 600 << 6;
    QTest::newRow("uAAC 0") << 0x8211 << 0 << 6000 << 3 << true << 0 << 6000 << 6;
    QTest::newRow("Ohm 7") << 0x5111 << 7 << 60 << 2 << true << 0 << 60 << 6;
    QTest::newRow("Hz 8 keeps portions") << 0x7111 << 8 << 600 << 6 << true << 0 << 600 << 6;
    QTest::newRow("mVAC 255") << 0x2111 << 255 << 600 << 12 << true << 0 << 600 << 12;
    // An unknown function returns false and leaves all three fields as seeded: min -3 from the
    // body, max 77, portions 4.
    QTest::newRow("unknown function") << 0x0111 << 1 << 77 << 4 << false << -3 << 77 << 4;
}

void TestMeasureCode::scale()
{
    QFETCH(int, code);
    QFETCH(int, range);
    QFETCH(int, prevMax);
    QFETCH(int, prevPortions);
    // RangeMin is seeded with -3 so a row can show that the lookup did not write it. prevMax and
    // prevPortions stand for the scale in force before the call.
    TRangeScale s { -3, prevMax, prevPortions };
    QTEST(LookupRangeScale(static_cast<uint16_t>(code), static_cast<uint8_t>(range), s), "known");
    QTEST(s.RangeMin, "min");
    QTEST(s.RangeMax, "max");
    QTEST(s.Portions, "portions");
}

QTEST_GUILESS_MAIN(TestMeasureCode)
#include "tst_measurecode.moc"
