/*
 * Drives the LCD view widget through Qt Test by building readings, encoding them into reply-2
 * bodies and passing them to Receive, then checking the texts, visibility, colours and geometry of
 * its named child controls. Small helpers in the anonymous namespace build readings and meter
 * states, feed them, and find controls by object name. Many slots take rows from a matching _data
 * function. A fake listener records each meter state the view reports, so the tests can compare
 * the sequence the settings side would see. The view is never shown on screen, so pictures come
 * from grab(), which paints it off-screen.
 */
#include "display/LCDListener.h"
#include "display/LCDView.h"
#include "display/ProgressBar.h"
#include "protocol/Reading.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <limits>

namespace {

// The states the setting panel is told of, in order.
class TFakePanel : public TLCDListener {
public:
    // Every reported state is appended in arrival order; tests clear it to count only the changes
    // that follow a chosen reading.
    QList<TMeterState> States;
    void FollowMeter(const TMeterState& Now) override { States << Now; }
};

// The parameters fill TMeterState in declaration order; relValue defaults to empty, which is what
// the view reports when REL carries no reference text.
TMeterState State(uint16_t code, uint8_t range, bool autoRange, bool rel, bool maxMin, const QString& relValue = {})
{
    return { code, range, autoRange, rel, maxMin, relValue };
}

// Unit defaults to "V", so a reading built without a unit is taken as volts by the limit checks.
TValueRecord Value(float v, uint8_t vst, const QByteArray& unit = "V")
{
    TValueRecord r;
    r.Value = v;
    r.Vst = vst;
    r.Unit = unit;
    return r;
}

// Only the main value is set here; the aux, bar, COMP, Max/Min and record fields keep TReading's
// defaults unless a test sets them.
TReading Plain(uint16_t code, uint8_t range, uint16_t flags, TValueRecord main)
{
    TReading r;
    r.MeasureCode = code;
    r.Range = range;
    r.Flags = flags;
    r.Main = main;
    return r;
}

// A reply-2 body: the code byte and the payload; Size counts the checksum too.
void Feed(TfrmLCD& lcd, const TReading& r)
{
    // The leading 2 is the reply code byte that Receive expects before the encoded payload.
    std::vector<uint8_t> body { 2 };
    const auto payload = EncodeReadingPayload(r);
    body.insert(body.end(), payload.begin(), payload.end());
    // The buffer holds no checksum bytes, yet Size is two larger; Receive is expected to deduct
    // them. For the 70-byte body in shortOrGarbledReadingsAreIgnored this passes 72.
    lcd.Receive(body.data(), uint32_t(body.size() + 2));
}

// T defaults to QLabel because most controls read by text are labels; pass QWidget or QLineEdit
// when the control is something else.
template <typename T = QLabel> T* Child(TfrmLCD& lcd, const char* name)
{
    T* w = lcd.findChild<T*>(QLatin1String(name));
    // qFatal ends the whole run, so a renamed control is reported by name rather than dereferenced
    // as null.
    if (!w)
        qFatal("no control %s", name);
    return w;
}

QString Text(TfrmLCD& lcd, const char* name)
{
    // The value displays are line edits and must be tried first; the QLabel lookup in Child would
    // find nothing for them and stop the run.
    if (auto* e = lcd.findChild<QLineEdit*>(QLatin1String(name)))
        return e->text();
    return Child(lcd, name)->text();
}

// isHidden is used instead of isVisible: the view is never shown, so isVisible would be false for
// every child, whereas isHidden reflects only an explicit hide.
bool Shown(TfrmLCD& lcd, const char* name) { return !Child<QWidget>(lcd, name)->isHidden(); }

// Expected numbers are written with '.' and converted to the system locale's decimal point,
// because the view formats them in that locale; under a comma locale "1.500" becomes "1,500".
QString Num(const char* cText)
{
    QString s = QString::fromLatin1(cText);
    return s.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

// All three auxiliary displays' flags together, for readings that must show every aux row.
constexpr uint16_t kAux123 = ReadingFlag::Aux1 | ReadingFlag::Aux2 | ReadingFlag::Aux3;

} // namespace

// QtTest runs the slots in declaration order, and each slot with a _data partner runs once per
// row.
class TestLCDView : public QObject {
    Q_OBJECT
private slots:
    void initialState();
    void units_data();
    void units();
    void mainText_data();
    void mainText();
    void leadErrorKeepsAuxValues();
    void compRows_data();
    void compRows();
    void compResult_data();
    void compResult();
    void recordingTexts();
    void maxMinTimes_data();
    void maxMinTimes();
    void maxMinBarSequenceAndPanel();
    void temperatureLabels_data();
    void temperatureLabels();
    void indicators_data();
    void indicators();
    void barValueLimitedToRange();
    void scaleFollowsCodeAndRange();
    void relHandsMainTextToPanel();
    void shortOrGarbledReadingsAreIgnored();
    void everyDisplayTextFits();
    void wideValuesShownWhole_data();
    void wideValuesShownWhole();
    void displayScalesWithTheView();
    void limits_data();
    void limits();
    void staleAfterSilenceOrClose();
};

void TestLCDView::initialState()
{
    TfrmLCD lcd;
    // 363 by 250 is the base size; displayScalesWithTheView and staleAfterSilenceOrClose rely on
    // the same size and on the main display's 25,37,257x53 rectangle checked below.
    QCOMPARE(lcd.sizeHint(), QSize(363, 250));
    QCOMPARE(lcd.windowTitle(), QStringLiteral("LCD"));
    QVERIFY(lcd.Aux1() && lcd.Aux2() && lcd.Aux3() && lcd.Auto());
    QVERIFY(!lcd.Bar() && !lcd.Rel() && !lcd.MaxMin());
    QCOMPARE(lcd.MeasureCode(), uint16_t(0));
    for (const char* n : { "lcdDisplayAux1", "lcdDisplayAux2", "lcdDisplayAux3", "lcdAuto" })
        QVERIFY2(Shown(lcd, n), n);
    for (const char* n : { "lcdHv", "lcdRel", "lcdHold", "lcdBar", "lcdMaximum", "pnlComp", "pnlRecord" })
        QVERIFY2(!Shown(lcd, n), n);
    QCOMPARE(Text(lcd, "lcdAuto"), QStringLiteral("AUTO"));
    QCOMPARE(Text(lcd, "lcdDisplayMain"), QStringLiteral("0.0000"));
    // Before any record reading, the start time label holds this fixed text rather than an empty
    // string.
    QCOMPARE(Text(lcd, "lblStarttime"), QStringLiteral("1989/01/01 00:00:00"));
    // The bar begins at -6..6 in six portions, the scale that barValueLimitedToRange expects for
    // code 0x3111 range 1.
    QCOMPARE(lcd.BarGraph()->Min(), -6);
    QCOMPARE(lcd.BarGraph()->Max(), 6);
    QCOMPARE(lcd.BarGraph()->Portions(), 6);
    QCOMPARE(Child<QWidget>(lcd, "lcdDisplayMain")->geometry(), QRect(25, 37, 257, 53));
    QCOMPARE(Child<QWidget>(lcd, "lcdBar")->geometry(), QRect(46, 96, 242, 26));
    QCOMPARE(Child<QWidget>(lcd, "lcdDisplayMain")->focusPolicy(), Qt::NoFocus);
}

void TestLCDView::units_data()
{
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("acdc");
    // Rows give the raw unit bytes, the label the view should show, and the split-off second part;
    // "ac+dc" is cut from the end and shown upper-case in the second label.
    QTest::newRow("ac+dc split") << QByteArray("Vac+dc") << "V" << "AC+DC";
    QTest::newRow("ohm") << QByteArray("k~") << QString("k\u03A9") << "";
    // The single byte B0 is the Latin-1 degree sign; the label must show it as U+00B0.
    QTest::newRow("degree") << QByteArray("\xB0" "C") << QString("\u00B0C") << "";
    // Only the first '~' becomes an ohm sign, so "~~" shows as "Ω~".
    QTest::newRow("only the first ohm") << QByteArray("~~") << QString("\u03A9~") << "";
    // After the split, the remaining part is shown as it came, so the '~' here is not converted.
    QTest::newRow("split part unconverted") << QByteArray("~ac+dc") << "~" << "AC+DC";
    QTest::newRow("split is case-sensitive") << QByteArray("VAC+DC") << "VAC+DC" << "";
    QTest::newRow("eight characters") << QByteArray("12345678") << "12345678" << "";
}

void TestLCDView::units()
{
    QFETCH(QByteArray, unit);
    QFETCH(QString, label);
    QFETCH(QString, acdc);
    TfrmLCD lcd;
    // The previous AC+DC part must be emptied by a unit without one.
    Feed(lcd, Plain(0x3121, 1, ReadingFlag::Aux1, Value(1, 0x30, "mVac+dc")));
    TReading r = Plain(0x3111, 1, ReadingFlag::Aux1 | ReadingFlag::Bar, Value(1, 0x30, unit));
    r.Aux1 = Value(2, 0x30, unit);
    r.BarUnit = unit;
    Feed(lcd, r);
    QCOMPARE(Text(lcd, "lcdMainUnit"), label);
    QCOMPARE(Text(lcd, "lcdMainUnit2"), acdc);
    QCOMPARE(Text(lcd, "lcdAux1Unit"), label);
    QCOMPARE(Text(lcd, "lcdAux1Unit2"), acdc);
    // ConvertUnit is a static helper; comparing with it rather than with the row's label keeps the
    // "ac+dc" suffix in the bar's unit.
    QCOMPARE(Text(lcd, "lcdBarUnit"), TfrmLCD::ConvertUnit(unit)); // the bar's unit is never split

    // Max/Min puts its one unit on all four values.
    TReading m = Plain(0x3111, 1, ReadingFlag::MaxMin, Value(1, 0x30));
    m.MaxMinUnit = unit;
    Feed(lcd, m);
    for (const char* n : { "lcdMainUnit", "lcdAux1Unit", "lcdAux2Unit", "lcdAux3Unit" })
        QCOMPARE(Text(lcd, n), label);
    // Only Aux3's second label is checked; it shows that Max/Min also splits its single unit.
    QCOMPARE(Text(lcd, "lcdAux3Unit2"), acdc);
}

void TestLCDView::mainText_data()
{
    QTest::addColumn<uint16_t>("flags");
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("vst");
    QTest::addColumn<QString>("text");
    // In these rows the high nibble of the status byte gives the decimals shown (0x30 gives
    // "1.500", 0x20 "-2.25", 0x00 rounds 12.7 to "13"), and the low nibble picks OL, -OL or
    // dashes.
    const uint16_t comp = ReadingFlag::COMP, rec = ReadingFlag::Record_;
    QTest::newRow("plain valid") << uint16_t(0) << 1.5f << 0x30 << Num("1.500");
    QTest::newRow("plain negative") << uint16_t(0) << -2.25f << 0x20 << Num("-2.25");
    QTest::newRow("plain no decimals") << uint16_t(0) << 12.7f << 0x00 << "13";
    QTest::newRow("plain OL") << uint16_t(0) << 1.0f << 0x31 << "OL";
    QTest::newRow("plain -OL") << uint16_t(0) << 1.0f << 0x32 << "-OL";
    QTest::newRow("plain no reading") << uint16_t(0) << 1.0f << 0x33 << "-----";
    // Under COMP and recording, the same low codes map differently: 3 shows "-OL" instead of
    // dashes, and recording also shows "-OL" for 5.
    QTest::newRow("comp OL") << comp << 1.0f << 0x31 << "OL";
    QTest::newRow("comp code 3") << comp << 1.0f << 0x33 << "-OL";
    QTest::newRow("record code 5") << rec << 1.0f << 0x05 << "-OL";
    QTest::newRow("record valid") << rec << 0.5f << 0x10 << Num("0.5");
    QTest::newRow("maxmin no reading") << uint16_t(ReadingFlag::MaxMin) << 1.0f << 0x0F << "-----";
    QTest::newRow("cap dc blank") << uint16_t(ReadingFlag::Cap_Dc) << 1.0f << 0x30 << "";
    // LEAD_X takes precedence over both the Cap_Dc blanking and the value's own status.
    QTest::newRow("lead error beats cap dc")
        << uint16_t(ReadingFlag::LEAD_X | ReadingFlag::Cap_Dc) << 1.0f << 0x31 << "LeadErr";
    QTest::newRow("comp lead error") << uint16_t(comp | ReadingFlag::LEAD_X) << 1.0f << 0x30 << "LeadErr";
}

void TestLCDView::mainText()
{
    QFETCH(uint16_t, flags);
    QFETCH(float, value);
    QFETCH(int, vst);
    QFETCH(QString, text);
    TfrmLCD lcd;
    // A fresh view per row, so no earlier reading's text can satisfy the comparison.
    Feed(lcd, Plain(0x3111, 1, flags, Value(value, uint8_t(vst))));
    QCOMPARE(Text(lcd, "lcdDisplayMain"), text);
}

void TestLCDView::leadErrorKeepsAuxValues()
{
    TfrmLCD lcd;
    // LEAD_X replaces only the main text; the aux values below must still be formatted from their
    // own status bytes.
    TReading r = Plain(0x1121, 1, ReadingFlag::Aux1 | ReadingFlag::Aux3 | ReadingFlag::LEAD_X,
        Value(230.0f, 0x10));
    r.Aux1 = Value(50.0f, 0x20, "Hz");
    r.Aux3 = Value(0, 0x01);
    Feed(lcd, r);
    QCOMPARE(Text(lcd, "lcdDisplayMain"), QStringLiteral("LeadErr"));
    QCOMPARE(Text(lcd, "lcdDisplayAux1"), Num("50.00"));
    // Aux3's status 0x01 gives "OL" even with no decimals in the high nibble.
    QCOMPARE(Text(lcd, "lcdDisplayAux3"), QStringLiteral("OL"));
    // A display whose flag is clear keeps its text and is hidden.
    QCOMPARE(Text(lcd, "lcdDisplayAux2"), QStringLiteral("0.0000"));
    QVERIFY(!Shown(lcd, "lcdDisplayAux2"));
    QVERIFY(!Shown(lcd, "lcdAux2Unit"));
}

void TestLCDView::compRows_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("v1");
    QTest::addColumn<float>("v2");
    QTest::addColumn<int>("dot");
    QTest::addColumn<QString>("modeText");
    QTest::addColumn<QString>("highCaption");
    QTest::addColumn<QString>("high");
    QTest::addColumn<bool>("lowShown");
    QTest::addColumn<QString>("low");
    // Columns: mode byte, the two limits, COMPDot decimals, then the expected mode text, first
    // caption, first limit, whether the second row shows, and its text. Limits carry an explicit
    // '+' when positive.
    QTest::newRow("below value") << 2 << 1.5f << 9.0f << 2 << "<Value" << "Value" << Num("+1.50") << false << "";
    QTest::newRow("above value, negative") << 3 << -1.0f << 0.0f << 1 << ">Value" << "Value" << Num("-1.0") << false << "";
    QTest::newRow("inner") << 0 << 10.0f << -5.0f << 1 << "Inner" << "High" << Num("+10.0") << true << Num("-5.0");
    // Only the low nibble picks the mode: 0x51 behaves as 1, "Outer", and 0 gives "Inner"; both
    // show High and Low rows.
    QTest::newRow("outer, high nibble ignored") << 0x51 << 0.0f << 0.0f << 0 << "Outer" << "High" << "+0" << true << "+0";
    // An unlisted mode leaves the mode text empty and falls back to the single "Value" row.
    QTest::newRow("unknown mode") << 7 << 2.0f << 1.0f << 0 << "" << "Value" << "+2" << false << "";
    // A limit that is no number carries no sign of its own.
    QTest::newRow("nan and -inf") << 0 << float(qQNaN()) << float(-qInf()) << 2 << "Inner" << "High" << "nan" << true << "-inf";
    // Positive infinity gets the '+' like any positive limit.
    QTest::newRow("inf") << 2 << float(qInf()) << 0.0f << 2 << "<Value" << "Value" << "+inf" << false << "";
}

void TestLCDView::compRows()
{
    QFETCH(int, mode);
    QFETCH(float, v1);
    QFETCH(float, v2);
    QFETCH(int, dot);
    QFETCH(QString, modeText);
    QFETCH(QString, highCaption);
    QFETCH(QString, high);
    QFETCH(bool, lowShown);
    QFETCH(QString, low);

    TfrmLCD lcd;
    TReading r = Plain(0x3111, 1, ReadingFlag::COMP, Value(1, 0x30));
    r.COMPMode = uint8_t(mode);
    r.COMPDot = uint8_t(dot);
    r.COMPValue1 = v1;
    r.COMPValue2 = v2;
    Feed(lcd, r);
    // The panel's hidden state must follow the COMP flag in both directions, so the test turns it
    // on here and off below.
    QVERIFY(Shown(lcd, "pnlComp"));
    QCOMPARE(Text(lcd, "lblCompModeVal"), modeText);
    QCOMPARE(Text(lcd, "lblCompHighCaption"), highCaption);
    QCOMPARE(Text(lcd, "lblCompVal1"), high);
    QCOMPARE(Shown(lcd, "lblCompVal2"), lowShown);
    QCOMPARE(Shown(lcd, "lblCompLowCaption"), lowShown);
    if (lowShown)
        QCOMPARE(Text(lcd, "lblCompVal2"), low);

    // Leaving COMP hides the panel again.
    Feed(lcd, Plain(0x3111, 1, 0, Value(1, 0x30)));
    QVERIFY(!Shown(lcd, "pnlComp"));
}

void TestLCDView::compResult_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    // 0 shows PASS in green (50,205,50), 1 FAIL in red; any other result clears the text and uses
    // black.
    QTest::newRow("pass") << 0 << "PASS" << QColor(0x32, 0xCD, 0x32);
    QTest::newRow("fail") << 1 << "FAIL" << QColor(Qt::red);
    QTest::newRow("none") << 2 << "" << QColor(Qt::black);
}

void TestLCDView::compResult()
{
    QFETCH(int, result);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    TfrmLCD lcd;
    TReading r = Plain(0x3111, 1, ReadingFlag::COMP | ReadingFlag::Bar, Value(1, 0x30));
    r.BarValue = 2;
    r.COMPResult = uint8_t(result);
    Feed(lcd, r);
    QCOMPARE(Text(lcd, "lblCompResult"), text);
    // The colour is read from the label's palette, so the view must set it through the palette
    // rather than only through a style sheet.
    QCOMPARE(Child(lcd, "lblCompResult")->palette().color(QPalette::WindowText), colour);
    QCOMPARE(lcd.BarValue(), 2.0f); // the COMP reading carries the bar too
}

void TestLCDView::recordingTexts()
{
    TfrmLCD lcd;
    TReading r = Plain(0x3111, 1, ReadingFlag::Record_ | ReadingFlag::Bar, Value(1, 0x35));
    // 360000 seconds is 100 hours; the hours field grows past two digits instead of wrapping.
    r.RecordElapse = 360000;
    // 3599 seconds gives 0 h, 59 min, 59 s.
    r.RecordRemainning = 3599;
    r.RecordSamples = 1234;
    // TPackedDateTime packs year, month, day, hour, minute and second; the view must unpack it to
    // the same fields.
    r.RecordStartTime = TPackedDateTime { 2024, 3, 5, 6, 7, 8 }.Encode();
    Feed(lcd, r);
    QVERIFY(Shown(lcd, "pnlRecord"));
    QCOMPARE(Text(lcd, "lblElapse"), QStringLiteral("100:00:00"));
    QCOMPARE(Text(lcd, "lblRemainning"), QStringLiteral("00:59:59"));
    QCOMPARE(Text(lcd, "lblSamples"), QStringLiteral("1234"));
    QCOMPARE(Text(lcd, "lblStarttime"), QStringLiteral("2024/03/05 06:07:08"));
    // Status 0x35 under recording gives "-OL", the same as code 5 in mainText.
    QCOMPARE(Text(lcd, "lcdDisplayMain"), QStringLiteral("-OL"));
    // A packed value of zero shows year 2000 with zero month and day, so the year is counted from
    // 2000.
    QCOMPARE(TfrmLCD::FormatPackedTime(0), QStringLiteral("2000/00/00 00:00:00"));
}

void TestLCDView::maxMinTimes_data()
{
    QTest::addColumn<uint32_t>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0u << "00:00:00";
    QTest::newRow("3661") << 3661u << "01:01:01";
    // Past 255 hours the hours go on instead of wrapping.
    QTest::newRow("256 hours") << 256u * 3600 << "256:00:00";
}

void TestLCDView::maxMinTimes()
{
    QFETCH(uint32_t, seconds);
    QFETCH(QString, text);
    TfrmLCD lcd;
    TReading r = Plain(0x3111, 1, ReadingFlag::MaxMin | kAux123, Value(1, 0x30));
    r.MaxMinAux1Time = seconds;
    r.MaxMinAux2Time = seconds + 1;
    r.MaxMinAux3Time = 59;
    Feed(lcd, r);
    QCOMPARE(Text(lcd, "lcdMaxMinTime1"), text);
    // Aux2's time is checked against the static formatter itself, so the view and FormatMaxMinTime
    // must agree on every value.
    QCOMPARE(Text(lcd, "lcdMaxMinTime2"), TfrmLCD::FormatMaxMinTime(seconds + 1));
    QCOMPARE(Text(lcd, "lcdMaxMinTime3"), QStringLiteral("00:00:59"));
}

void TestLCDView::maxMinBarSequenceAndPanel()
{
    TfrmLCD lcd;
    TFakePanel panel;
    // The listener is a plain pointer; panel outlives lcd here because it is declared after it and
    // destroyed first only after the test body ends... both are locals of this slot.
    lcd.SetListener(&panel);
    const uint16_t base = ReadingFlag::Auto | kAux123;
    auto plain = [&] {
        TReading r = Plain(0x3111, 2, base | ReadingFlag::Bar, Value(1, 0x30));
        r.BarValue = 1;
        Feed(lcd, r);
    };
    auto maxmin = [&] {
        TReading r = Plain(0x3111, 2, base | ReadingFlag::Bar | ReadingFlag::MaxMin, Value(1, 0x30));
        r.Aux1 = Value(3, 0x30);
        r.Aux2 = Value(2, 0x30);
        r.Aux3 = Value(1, 0x30);
        Feed(lcd, r);
    };

    // Two plain readings first, so the bar is established before the transition; the panel's
    // history is then cleared to keep only what the Max/Min switch reports.
    plain();
    plain();
    QVERIFY(Shown(lcd, "lcdBar"));
    panel.States.clear();

    // The statistics take the bar's place with the first Max/Min reading.
    maxmin();
    QVERIFY(!Shown(lcd, "lcdBar"));
    QVERIFY(!Shown(lcd, "lcdBarUnit"));
    // Bar() stays true during Max/Min although the bar widget is hidden: the flag follows the
    // reading, the visibility follows the display mode.
    QVERIFY(lcd.MaxMin() && lcd.Bar());
    for (const char* n : { "lcdMaximum", "lcdAverage", "lcdMinimum", "lcdMaxMinTime1",
             "lcdMaxMinTime2", "lcdMaxMinTime3" })
        QVERIFY2(Shown(lcd, n), n);
    // In Max/Min the main description label is hidden, even though all three aux flags are set.
    QVERIFY(!Shown(lcd, "lcdMainDesc"));
    // Aux1 and Aux3 show the reading's own values with three decimals (status 0x30).
    QCOMPARE(Text(lcd, "lcdDisplayAux1"), Num("3.000"));
    QCOMPARE(Text(lcd, "lcdDisplayAux3"), Num("1.000"));

    plain();
    QVERIFY(Shown(lcd, "lcdBar"));
    QVERIFY(!Shown(lcd, "lcdMaximum"));
    // Exactly two states are expected: the Max/Min reading with maxMin true, and the following
    // plain reading with it false; the Auto flag in base makes autoRange true in both.
    QCOMPARE(panel.States, (QList<TMeterState> { State(0x3111, 2, true, false, true), State(0x3111, 2, true, false, false) }));
}

void TestLCDView::temperatureLabels_data()
{
    QTest::addColumn<uint16_t>("code");
    QTest::addColumn<bool>("rel");
    // Expected texts for the main description, Aux2 description and Aux3 description; an empty
    // string still counts as shown.
    QTest::addColumn<QStringList>("labels"); // main, second, third
    // Here the code alone decides which of T1 and T2 is named first; the difference codes also
    // name the two probes below.
    QTest::newRow("0x4211") << uint16_t(0x4211) << false << QStringList { "T1", "T2", "" };
    QTest::newRow("0x4221") << uint16_t(0x4221) << false << QStringList { "T2", "T1", "" };
    QTest::newRow("0x4331") << uint16_t(0x4331) << false << QStringList { "T1-T2", "T1", "T2" };
    QTest::newRow("0x4241") << uint16_t(0x4241) << false << QStringList { "T2-T1", "T1", "T2" };
    // With REL on, the second and third rows become Reference and Measurement whatever the
    // temperature code.
    QTest::newRow("0x4212 with rel") << uint16_t(0x4212) << true
                                     << QStringList { "T1", "Reference", "Measurement" };
    QTest::newRow("0x4322 with rel") << uint16_t(0x4322) << true
                                     << QStringList { "T2", "Reference", "Measurement" };
}

void TestLCDView::temperatureLabels()
{
    QFETCH(uint16_t, code);
    QFETCH(bool, rel);
    QFETCH(QStringList, labels);
    TfrmLCD lcd;
    const uint16_t flags = kAux123 | (rel ? ReadingFlag::Rel : 0);
    Feed(lcd, Plain(code, 1, flags, Value(25, 0x10, "\xB0" "C")));
    QCOMPARE(Text(lcd, "lcdMainDesc"), labels[0]);
    QCOMPARE(Text(lcd, "lcdAux2Desc"), labels[1]);
    QCOMPARE(Text(lcd, "lcdAux3Desc"), labels[2]);
    for (const char* n : { "lcdMainDesc", "lcdAux2Desc", "lcdAux3Desc" })
        QVERIFY2(Shown(lcd, n), n);

    // Another function hides the labels again; under REL only the reference
    // and the measurement stay named.
    Feed(lcd, Plain(0x3111, 1, flags, Value(1, 0x30)));
    QVERIFY(!Shown(lcd, "lcdMainDesc"));
    QCOMPARE(Shown(lcd, "lcdAux2Desc"), rel);
    QCOMPARE(Shown(lcd, "lcdAux3Desc"), rel);
    if (rel)
        QCOMPARE(Text(lcd, "lcdAux2Desc"), QStringLiteral("Reference"));
}

void TestLCDView::indicators_data()
{
    QTest::addColumn<uint16_t>("code");
    QTest::addColumn<bool>("lowPass");
    QTest::addColumn<bool>("beep");
    QTest::addColumn<bool>("diode");
    // Columns: code, then whether the low-pass, beeper and diode indicators show for it; 0x1141
    // and 0x114F both count as low pass, 0x1151 does not.
    QTest::newRow("0x1141 low pass") << uint16_t(0x1141) << true << false << false;
    QTest::newRow("0x114F low pass") << uint16_t(0x114F) << true << false << false;
    QTest::newRow("0x1151 not") << uint16_t(0x1151) << false << false << false;
    QTest::newRow("0x5211 beeper") << uint16_t(0x5211) << false << true << false;
    QTest::newRow("0x5221 not beeper") << uint16_t(0x5221) << false << false << false;
    QTest::newRow("0x6112 diode") << uint16_t(0x6112) << false << false << true;
}

void TestLCDView::indicators()
{
    QFETCH(uint16_t, code);
    QFETCH(bool, lowPass);
    QFETCH(bool, beep);
    QFETCH(bool, diode);
    TfrmLCD lcd;
    Feed(lcd, Plain(code, 1, 0, Value(1, 0x30)));
    QCOMPARE(Shown(lcd, "lcdLowPass"), lowPass);
    QCOMPARE(Shown(lcd, "lcdBeep"), beep);
    QCOMPARE(Shown(lcd, "lcdDiode"), diode);
    // The COMP rendering shows the same indicators.
    Feed(lcd, Plain(code, 1, ReadingFlag::COMP, Value(1, 0x30)));
    QCOMPARE(Shown(lcd, "lcdLowPass"), lowPass);
    QCOMPARE(Shown(lcd, "lcdBeep"), beep);
}

void TestLCDView::barValueLimitedToRange()
{
    TfrmLCD lcd;
    TReading r = Plain(0x3111, 1, ReadingFlag::Bar, Value(9, 0x30)); // VDC range 1: -6..6
    // 9 is outside the -6..6 span, so both the stored bar value and the bar's position must be
    // clamped to 6.
    r.BarValue = 9;
    r.BarUnit = "V";
    Feed(lcd, r);
    QCOMPARE(lcd.RangeMin(), -6);
    QCOMPARE(lcd.RangeMax(), 6);
    QCOMPARE(lcd.BarValue(), 6.0f);
    QCOMPARE(lcd.BarGraph()->Position(), 6.0);
    QVERIFY(Shown(lcd, "lcdBar"));
    QVERIFY(Shown(lcd, "lcdBarUnit"));

    // The same reading fed again with -100 clamps to the lower bound, -6.
    r.BarValue = -100;
    Feed(lcd, r);
    QCOMPARE(lcd.BarValue(), -6.0f);
    QCOMPARE(lcd.BarGraph()->Position(), -6.0);

    // A garbled bar value leaves the bar where it was.
    r.BarValue = qQNaN();
    Feed(lcd, r);
    QCOMPARE(lcd.BarGraph()->Position(), -6.0);
}

void TestLCDView::scaleFollowsCodeAndRange()
{
    TfrmLCD lcd;
    TFakePanel panel;
    lcd.SetListener(&panel);
    // Range 3 of this code scales to -600..600, still in six portions, and the Auto flag reports
    // autoRange true.
    Feed(lcd, Plain(0x3111, 3, ReadingFlag::Auto, Value(1, 0x30)));
    QCOMPARE(lcd.RangeMin(), -600);
    QCOMPARE(lcd.RangeMax(), 600);
    QCOMPARE(lcd.BarGraph()->Min(), -600);
    QCOMPARE(lcd.BarGraph()->Max(), 600);
    QCOMPARE(lcd.BarGraph()->Portions(), 6);
    // Auto clear shows "MANUAL" and is reported to the panel as autoRange false.
    Feed(lcd, Plain(0x4211, 3, 0, Value(1, 0x30))); // Celsius, manual
    QCOMPARE(lcd.BarGraph()->Min(), -40);
    QCOMPARE(lcd.BarGraph()->Max(), 1000);
    QCOMPARE(lcd.BarGraph()->Portions(), 1);
    QCOMPARE(Text(lcd, "lcdAuto"), QStringLiteral("MANUAL"));
    // One state per reading, each with that reading's code and range.
    QCOMPARE(panel.States, (QList<TMeterState> { State(0x3111, 3, true, false, false), State(0x4211, 3, false, false, false) }));

    // From a wide scale to one whose upper bound is below the old lower one.
    Feed(lcd, Plain(0x6111, 1, 0, Value(1, 0x30))); // Diode 0..3
    // The span is checked after moving from 0..3 to -20..20, so the new bounds must both be
    // applied, not limited by the old span.
    Feed(lcd, Plain(0xA111, 1, 0, Value(1, 0x30))); // ADC -20..20
    QCOMPARE(lcd.BarGraph()->Min(), -20);
    QCOMPARE(lcd.BarGraph()->Max(), 20);

    // A range the table does not list, before any scale was known: the bar
    // gets no span and must still paint.
    TfrmLCD fresh;
    TReading r = Plain(0x3111, 0, ReadingFlag::Bar, Value(1, 0x30));
    r.BarValue = 3;
    // A fresh view has no span yet, so the bar value 3 clamps to 0 in a 0..0 span.
    Feed(fresh, r);
    QCOMPARE(fresh.BarGraph()->Min(), 0);
    QCOMPARE(fresh.BarGraph()->Max(), 0);
    QCOMPARE(fresh.BarValue(), 0.0f);
    // grab() paints the view off-screen, including the bar with a zero-width span.
    QVERIFY(!fresh.grab().isNull());

    // An unknown function keeps the scale.
    Feed(lcd, Plain(0xEE11, 1, 0, Value(1, 0x30)));
    QCOMPARE(lcd.RangeMin(), -20);
    QCOMPARE(lcd.RangeMax(), 20);
}

void TestLCDView::relHandsMainTextToPanel()
{
    TfrmLCD lcd;
    TFakePanel panel;
    lcd.SetListener(&panel);
    // With two decimals (0x20) the main display shows "1.25" before REL is turned on.
    Feed(lcd, Plain(0x3111, 1, 0, Value(1.25f, 0x20)));
    panel.States.clear();
    // When REL comes on, the text shown before this reading is rendered.
    Feed(lcd, Plain(0x3112, 1, ReadingFlag::Rel, Value(0.5f, 0x20)));
    QVERIFY(Shown(lcd, "lcdRel"));
    QCOMPARE(Text(lcd, "lcdAux2Desc"), QStringLiteral("Reference"));
    QCOMPARE(Text(lcd, "lcdAux3Desc"), QStringLiteral("Measurement"));
    // Later REL readings tell nothing of it, unless they carry the meter's
    // reference as their second value.
    Feed(lcd, Plain(0x3112, 1, ReadingFlag::Rel, Value(0.5f, 0x20)));
    TReading withReference = Plain(0x3112, 1, ReadingFlag::Rel | ReadingFlag::Aux2, Value(0.5f, 0x20));
    // Aux2 with three decimals gives "1.500" as the reference text.
    withReference.Aux2 = Value(1.5f, 0x30);
    Feed(lcd, withReference);
    // An OL reference yields an empty relValue rather than the previous one.
    withReference.Aux2 = Value(0, 0x31); // OL: no reference to take
    Feed(lcd, withReference);
    // Four REL readings give four states; only the first and third carry reference text.
    QCOMPARE(panel.States, (QList<TMeterState> { State(0x3112, 1, false, true, false, Num("1.25")),
                               State(0x3112, 1, false, true, false), State(0x3112, 1, false, true, false, Num("1.500")),
                               State(0x3112, 1, false, true, false) }));
}

void TestLCDView::shortOrGarbledReadingsAreIgnored()
{
    TfrmLCD lcd;
    TReading r = Plain(0x3111, 1, kAux123 | ReadingFlag::Bar, Value(1.5f, 0x30));
    std::vector<uint8_t> body { 2 };
    const auto payload = EncodeReadingPayload(r);
    body.insert(body.end(), payload.begin(), payload.end());
    // Main, three aux values and the bar make 70 bytes with the code byte; this fixes the lengths
    // the cut tests rely on.
    QCOMPARE(int(body.size()), 70);

    // One byte short of its flags: nothing of it is taken.
    lcd.Receive(body.data(), uint32_t(body.size() - 1 + 2));
    QCOMPARE(lcd.MeasureCode(), uint16_t(0));
    QCOMPARE(Text(lcd, "lcdDisplayMain"), QStringLiteral("0.0000"));
    // A zero Size and a null buffer must both be ignored; the full body then proves the view still
    // accepts readings.
    lcd.Receive(body.data(), 0);
    lcd.Receive(nullptr, 100);
    lcd.Receive(body.data(), uint32_t(body.size() + 2));
    QCOMPARE(Text(lcd, "lcdDisplayMain"), Num("1.500"));

    // Random bodies of every length up to past the longest reading: no crash,
    // and Size never lets a read run past the buffer (checked under sanitizers).
    QRandomGenerator rng(417);
    for (int len = 0; len < 80; ++len) {
        for (int k = 0; k < 50; ++k) {
            // Lengths run from 1 to 80 bytes including the code byte, past the 70-byte full
            // reading.
            std::vector<uint8_t> junk(size_t(len) + 1);
            junk[0] = 2;
            for (size_t i = 1; i < junk.size(); ++i)
                junk[i] = uint8_t(rng.bounded(256));
            lcd.Receive(junk.data(), uint32_t(junk.size() + 2));
        }
    }
}

void TestLCDView::everyDisplayTextFits()
{
    TfrmLCD lcd;
    const struct {
        const char* name;
        TfrmLCD::DisplayRole role;
    } displays[] = { { "lcdDisplayMain", TfrmLCD::DisplayRole::Main },
        { "lcdDisplayAux1", TfrmLCD::DisplayRole::Aux }, { "lcdDisplayAux2", TfrmLCD::DisplayRole::Aux },
        { "lcdDisplayAux3", TfrmLCD::DisplayRole::Aux } };
    // DisplayTexts lists the strings each role may show; "LeadErr" must be among the main ones,
    // since the lead error is checked against this list below.
    const QStringList mainTexts = TfrmLCD::DisplayTexts(TfrmLCD::DisplayRole::Main);
    QVERIFY(mainTexts.contains(QStringLiteral("LeadErr")));
    for (const auto& d : displays) {
        auto* edit = Child<QLineEdit>(lcd, d.name);
        const QFontMetrics fm(edit->font());
        // A line edit keeps 2 pixels on each side of its text.
        const int room = edit->contentsRect().width() - 4;
        // Every listed text is measured in the edit's own font, so changing a display's font or
        // size is caught here.
        for (const QString& t : TfrmLCD::DisplayTexts(d.role))
            QVERIFY2(fm.horizontalAdvance(t) <= room,
                qPrintable(QStringLiteral("%1: \"%2\" needs %3 of %4").arg(d.name, t).arg(fm.horizontalAdvance(t)).arg(room)));
    }
    // What the main display really shows on a lead error.
    TReading r = Plain(0x3111, 1, ReadingFlag::LEAD_X, Value(1, 0x30));
    Feed(lcd, r);
    QCOMPARE(Text(lcd, "lcdDisplayMain"), QStringLiteral("LeadErr"));
}

// Dark pixels' horizontal extent in the main display's band of a picture.
static QPair<int, int> InkColumns(const QImage& img, int top, int bottom)
{
    // left starts past the last column and right before the first, so any dark pixel replaces
    // both.
    int left = img.width(), right = -1;
    for (int y = top; y < bottom && y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 100) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return { left, right };
}

void TestLCDView::displayScalesWithTheView()
{
    TfrmLCD lcd;
    // maximumWidth would be QWIDGETSIZE_MAX when uncapped; the check only needs it well beyond any
    // real screen.
    QVERIFY(lcd.maximumWidth() > 2000); // nothing caps the area that holds it
    // Four decimals (0x40) give "-5.4321", wide enough to span most of the main display.
    TReading r = Plain(0x3111, 1, 0, Value(-5.4321f, 0x40));
    Feed(lcd, r);

    lcd.resize(363, 250);
    QCOMPARE(lcd.DisplayRect(), QRect(0, 0, 363, 250));
    // Rows 40..88 lie inside the main display's 37..90 band at base size; the big picture uses
    // twice those rows.
    const auto small = InkColumns(lcd.grab().toImage(), 40, 88);
    lcd.resize(726, 500);
    QCOMPARE(lcd.DisplayRect(), QRect(0, 0, 726, 500));
    const auto big = InkColumns(lcd.grab().toImage(), 80, 176);
    QVERIFY2(small.second > small.first, "the digits are drawn");
    // Twice the width: the digits are twice as wide and twice as far right.
    QVERIFY2(qAbs((big.second - big.first) - 2 * (small.second - small.first)) <= 6,
        qPrintable(QStringLiteral("%1..%2 vs %3..%4").arg(small.first).arg(small.second).arg(big.first).arg(big.second)));

    // A view wider than its height allows keeps the proportions, centred.
    lcd.resize(1000, 250);
    // Height 250 limits the scale to 1, so the 363-wide display is centred: (1000 - 363) / 2 =
    // 318.
    QCOMPARE(lcd.DisplayRect(), QRect((1000 - 363) / 2, 0, 363, 250));

    // Docked, a title strip lies over the view's top: the display sits
    // below it, whole, however low the view is.
    lcd.setContentsMargins(0, 20, 0, 0);
    lcd.resize(363, 270);
    // 270 high leaves exactly 250 below the 20-pixel margin, so the display keeps its base size.
    QCOMPARE(lcd.DisplayRect(), QRect(0, 20, 363, 250));
    // Only 100 pixels remain below the margin, so the display must shrink to fit between rows 20
    // and 119.
    lcd.resize(363, 120);
    QVERIFY(lcd.DisplayRect().top() >= 20 && lcd.DisplayRect().bottom() < 120);
}

// A value wider than its display is drawn smaller, never cut: the minus
// sign and the leading digits stay in view.
void TestLCDView::wideValuesShownWhole_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    // The widest float is -FLT_MAX with one decimal, 41 characters.
    QTest::newRow("main, negative") << "lcdDisplayMain" << Num("-123456.7");
    QTest::newRow("main, the widest float") << "lcdDisplayMain" << Num("-340282346638528859811704183484516925440.0");
    // 1.23456789 stored as a float prints as 1.234567881 with nine decimals.
    QTest::newRow("aux, nine decimals") << "lcdDisplayAux1" << Num("1.234567881");
    // -123456789 stored as a float is -123456792, shown with six decimals from COMPDot.
    QTest::newRow("comparator limit") << "lblCompVal1" << Num("-123456792.000000");
}

void TestLCDView::wideValuesShownWhole()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    TfrmLCD lcd;
    TReading r;
    if (box == "lblCompVal1") {
        r = Plain(0x3111, 1, ReadingFlag::COMP, Value(1, 0x30));
        r.COMPMode = 2;
        r.COMPDot = 6;
        r.COMPValue1 = -123456789.0f;
    } else if (box == "lcdDisplayAux1") {
        r = Plain(0x3111, 1, ReadingFlag::Aux1, Value(1, 0x30));
        r.Aux1 = Value(1.23456789f, 0x90);
    } else {
        // Only the FLT_MAX row's text is longer than 20 characters, which tells the two main rows
        // apart.
        const bool widest = text.size() > 20;
        r = Plain(0x3111, 1, 0, Value(widest ? -std::numeric_limits<float>::max() : -123456.7f, 0x10));
    }
    Feed(lcd, r);
    QWidget* w = Child<QWidget>(lcd, qPrintable(box));
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // Whole when it takes no more than the edit's room (two pixels of
        // margin either side, and the cursor's).
        if (e->text() != text) {
            // Beyond what the smallest size shows: marked as cut, and
            // still whole for those who read the display's value.
            QVERIFY2(e->text().startsWith(QChar(0x2026)), qPrintable(e->text()));
            // DisplayMainText returns the whole value even when the edit shows it cut.
            QCOMPARE(lcd.DisplayMainText(), text);
        }
        QVERIFY2(e->fontMetrics().horizontalAdvance(e->text()) <= e->width() - 6,
            qPrintable(QString("%1 px in %2").arg(e->fontMetrics().horizontalAdvance(e->text())).arg(e->width())));
    } else {
        auto* l = qobject_cast<QLabel*>(w);
        // The comparator label must show the whole text; only its width may shrink the font.
        QCOMPARE(l->text(), text);
        QVERIFY(l->fontMetrics().horizontalAdvance(l->text()) <= l->width());
    }
}

// Readings against V limits 0.5 ... 5: the state, the colour of the main
// display, and one signal per change, none per reading.
void TestLCDView::limits_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<uint8_t>("status");
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<int>("state");
    // Columns: value, status byte (high nibble decimals), unit, expected limit state.
    QTest::newRow("within") << 4.8f << uint8_t(0x40) << QByteArray("V") << int(TLimitState::Within);
    QTest::newRow("above") << 5.1f << uint8_t(0x40) << QByteArray("V") << int(TLimitState::High);
    // With four decimals 5.00004 shows as "5.0000", so the comparison uses the shown value and the
    // row stays Within.
    QTest::newRow("at the limit as shown") << 5.00004f << uint8_t(0x40) << QByteArray("V") << int(TLimitState::Within);
    // 400 mV is converted to 0.4 V before the comparison, below the 0.5 low limit.
    QTest::newRow("below, in mV") << 400.0f << uint8_t(0x10) << QByteArray("mV") << int(TLimitState::Low);
    // OL and -OL count as above and below without looking at the value.
    QTest::newRow("OL") << 0.0f << uint8_t(0x41) << QByteArray("V") << int(TLimitState::High);
    QTest::newRow("-OL") << 0.0f << uint8_t(0x42) << QByteArray("V") << int(TLimitState::Low);
    // No limits are set for the ohm unit, so even a large value stays Within.
    QTest::newRow("no limits for ohm") << 9.0f << uint8_t(0x40) << QByteArray("k~") << int(TLimitState::Within);
    // AC+DC units are checked against the "V" limits once the suffix is split off.
    QTest::newRow("AC+DC above") << 5.1f << uint8_t(0x40) << QByteArray("Vac+dc") << int(TLimitState::High);
    QTest::newRow("AC+DC below, in mV") << 400.0f << uint8_t(0x10) << QByteArray("mVac+dc") << int(TLimitState::Low);
    QTest::newRow("AC+DC within") << 4.95f << uint8_t(0x40) << QByteArray("Vac+dc") << int(TLimitState::Within);
}

void TestLCDView::limits()
{
    QFETCH(float, value);
    QFETCH(uint8_t, status);
    QFETCH(QByteArray, unit);
    QFETCH(int, state);
    TfrmLCD lcd;
    TLimitSet limits;
    // The order of the TLimits fields is high then low, per the comment above the rows.
    limits.Set(QStringLiteral("V"), TLimits { 5.0, 0.5 });
    lcd.SetLimits(limits);
    QSignalSpy changes(&lcd, &TfrmLCD::LimitStateChanged);
    // Three equal readings: the count below proves that a repeated state does not signal again.
    for (int i = 0; i < 3; ++i)
        Feed(lcd, Plain(0x3111, 1, 0, Value(value, status, unit)));
    QCOMPARE(int(lcd.LimitState()), state);
    // The view starts Within, so a row that stays Within emits nothing.
    QCOMPARE(changes.count(), state == int(TLimitState::Within) ? 0 : 1);
    const QString sheet = Child<QLineEdit>(lcd, "lcdDisplayMain")->styleSheet();
    // The warning colour is found by name in the main display's style sheet; it must be there
    // exactly when out of limits.
    QCOMPARE(sheet.contains(TfrmLCD::WarningColor().name()), state != int(TLimitState::Within));
    if (changes.count())
        QVERIFY(changes.at(0).at(1).toString().endsWith(TfrmLCD::ConvertUnit(unit)));
    // Back within: the colour goes, and that change is signalled too.
    Feed(lcd, Plain(0x3111, 1, 0, Value(1.0f, 0x40, "V")));
    QCOMPARE(lcd.LimitState(), TLimitState::Within);
    QVERIFY(!Child<QLineEdit>(lcd, "lcdDisplayMain")->styleSheet().contains(TfrmLCD::WarningColor().name()));
}

// Three seconds without a reading, or the link closed: greyed with a mark;
// the next reading makes it the present one again.
void TestLCDView::staleAfterSilenceOrClose()
{
    TfrmLCD lcd;
    lcd.resize(363, 250);
    QVERIFY(!lcd.Stale());
    // The timer starts only with a first reading, so an idle view never greys.
    QVERIFY(!lcd.SilenceTimer()->isActive()); // nothing to go stale before a first reading
    Feed(lcd, Plain(0x3111, 1, 0, Value(4.886f, 0x40, "V")));
    QVERIFY(lcd.SilenceTimer()->isActive());
    QCOMPARE(lcd.SilenceTimer()->interval(), TfrmLCD::SilenceMs);
    const QImage fresh = lcd.grab().toImage();
    // invokeMethod emits the timer's timeout at once instead of waiting SilenceMs.
    QMetaObject::invokeMethod(lcd.SilenceTimer(), "timeout"); // three seconds later
    QVERIFY(lcd.Stale());
    const QImage stale = lcd.grab().toImage();
    // The digits are lighter: no pixel of the greyed face is as dark as
    // the fresh digits.
    auto darkest = [](const QImage& img) {
        int d = 255;
        for (int y = 37; y < 90; ++y)
            for (int x = 25; x < 282; ++x)
                d = std::min(d, qGray(img.pixel(x, y)));
        return d;
    };
    // Greying must lift the darkest pixel by more than 60 grey levels.
    QVERIFY2(darkest(stale) > darkest(fresh) + 60, qPrintable(QStringLiteral("%1 %2").arg(darkest(stale)).arg(darkest(fresh))));
    QVERIFY(stale != fresh);
    Feed(lcd, Plain(0x3111, 1, 0, Value(4.887f, 0x40, "V")));
    QVERIFY(!lcd.Stale());
    // The next reading clears the stale state without changing the picture's size.
    QCOMPARE(lcd.grab().toImage().size(), fresh.size());
    // SetStale(true) must both mark the view and stop the timer, so a closed link does not later
    // trigger the silence path.
    lcd.SetStale(true); // the link closed
    QVERIFY(lcd.Stale());
    QVERIFY(!lcd.SilenceTimer()->isActive());
}

// QTEST_MAIN creates the application that widget tests need and runs every slot; the moc include
// is required because the test class with Q_OBJECT is defined in this file.
QTEST_MAIN(TestLCDView)
#include "tst_LCDView.moc"
