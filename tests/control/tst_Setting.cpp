// The setting panel: tabs and their controls, following the meter, the
// commands its controls send, the count replies and the name check.
#include "SentFrames.h"
#include "common/FakeDialogs.h"
#include "control/RecordSet.h"
#include "control/Setting.h"
#include "control/ViewLinks.h"
#include "display/LCDView.h"
#include "protocol/Reading.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTimer>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Returns 0 unless the payload is exactly four bytes. Otherwise it copies the bytes into a float
// in host byte order, the order the panel sends the REL value in.
float PayloadFloat(const QByteArray& p)
{
    float f = 0;
    if (p.size() == 4)
        std::memcpy(&f, p.constData(), 4);
    return f;
}

// Reads a little-endian 16-bit value at offset at. A payload too short for it gives 0xDEAD, a
// value no check here expects, so the comparison fails instead of reading past the end.
uint16_t PayloadU16(const QByteArray& p, int at = 0)
{
    return p.size() >= at + 2 ? uint16_t(uint8_t(p[at]) | (uint8_t(p[at + 1]) << 8)) : 0xDEAD;
}

// Stands in for the saved-readings view and logs each panel call in Calls, in order, so a case can
// compare the exact sequence. Closed is the close count the panel reads through CloseCount; cases
// raise it to act as if the user closed the view. PagePoints is fixed at 20, which is why "per
// page 20" is expected.
struct TFakeSaveView : TSaveViewLink {
    bool Visible = false;
    QStringList Calls;
    bool IsViewVisible() const override { return Visible; }
    void ShowView() override { Visible = true, Calls << "show"; }
    void HideView() override { Visible = false, Calls << "hide"; }
    uint32_t CloseCount() const override { return Closed; }
    uint32_t Closed = 0;
    void SetSaveCount(uint16_t c) override { Calls << QString("count %1").arg(c); }
    int PagePoints() const override { return 20; }
    void SetRecordsPerPageText(const QString& t) override { Calls << "per page " + t; }
    void StartRecordTimer() override { Calls << "timer"; }
};

// Stands in for the trend view the same way. Index is the current selection the panel reads
// through CurrIndex and overwrites through SetCurrIndex, so trendCount can preset it and check the
// index the panel picks.
struct TFakeTrendView : TTrendViewLink {
    bool Visible = false;
    uint16_t Index = 0;
    QStringList Calls;
    bool IsViewVisible() const override { return Visible; }
    void ShowView() override { Visible = true, Calls << "show"; }
    void HideView() override { Visible = false, Calls << "hide"; }
    uint32_t CloseCount() const override { return Closed; }
    uint32_t Closed = 0;
    void SetCount(uint16_t c) override { Calls << QString("count %1").arg(c); }
    void SetSampleReadIndex(uint32_t i) override { Calls << QString("sample %1").arg(i); }
    uint16_t CurrIndex() const override { return Index; }
    void SetCurrIndex(uint16_t i) override { Index = i, Calls << QString("index %1").arg(i); }
};

// One panel wired as the main window wires it: engine, LCD view, views.
struct TPanelFixture {
    TFakeDialogs Dialogs;
    TRecordedPauses Pauses;
    TCommander Commander;
    TSentFrames Sent { Commander };
    TfrmLCD LCD;
    TfrmSetting Panel;
    TFakeSaveView SaveView;
    TFakeTrendView TrendView;
    // The value the record-comp callback returns; enabling sets it to act as if the meter were in
    // that state.
    bool Comp = false;

    TPanelFixture()
    {
        // Wiring both the LCD view and the panel to one engine means every command either sends
        // passes through Sent's hook.
        LCD.SetCommander(&Commander);
        Panel.SetCommander(&Commander);
        Panel.SetLCD(&LCD);
        Panel.SetRecordComp([this] { return Comp; });
        Panel.SetSaveView(&SaveView);
        Panel.SetTrendView(&TrendView);
        // With the panel as the LCD's listener, each reading fed through Reading reaches the panel
        // the way a live one does.
        LCD.SetListener(&Panel);
        // Registering the forms with the engine lets replies fed to Commander.Receive reach the
        // panel, as saveCount relies on.
        Commander.DockForms()[DockLCD] = &LCD;
        Commander.DockForms()[DockSetting] = &Panel;
        Commander.DockForms().Panel = &Panel;
        // Starts connected, because a disconnected panel disables its controls and sends nothing
        // (see controlsNeedAConnection).
        Panel.SetConnected(true);
    }

    // A live reading reaches the LCD view as the engine hands it over.
    void Reading(uint16_t code, uint8_t range, uint16_t flags, float aux3 = 0, float aux2 = 0)
    {
        // The main value is fixed at 1.5 V. Only the code, range, flags and the second and third
        // secondary values change between calls. The cases read the REL reference from aux2 and
        // the Aux3 text from aux3.
        TReading r;
        r.Flags = flags;
        r.MeasureCode = code;
        r.Range = range;
        r.Main = { 1.5f, 0x20, "V" };
        r.Aux1 = { 0, 0x20, "V" };
        r.Aux2 = { aux2, 0x20, "V" };
        r.Aux3 = { aux3, 0x30, "V" };
        // The encoded reading goes between one leading byte and two trailing zero bytes. Receive
        // then parses the body as it would a reading the engine hands over.
        std::vector<uint8_t> body { 2 };
        const auto payload = EncodeReadingPayload(r);
        body.insert(body.end(), payload.begin(), payload.end());
        body.push_back(0);
        body.push_back(0);
        LCD.Receive(body.data(), uint32_t(body.size()));
    }
    // Finds the tab whose tag equals the code's high byte, e.g. 0x3112 & 0xFF00 = 0x3100. It
    // returns -1 when no tab has that tag; the Max/Min tab, whose tag is -1, never matches.
    int SheetOf(uint16_t code) const
    {
        for (int i = 0; i < TfrmSetting::SheetCount; ++i)
            if (Panel.SheetTag(i) == (code & 0xFF00))
                return i;
        return -1;
    }
    QList<int> VisibleSheets() const
    {
        QList<int> r;
        for (int i = 0; i < TfrmSetting::SheetCount; ++i)
            if (Panel.SheetVisible(i))
                r << i;
        return r;
    }
};

// The flag set of an ordinary reading: all three secondary values present, auto range on, and REL,
// Max/Min and the rest off.
constexpr uint16_t AutoFlags = ReadingFlag::Aux1 | ReadingFlag::Aux2 | ReadingFlag::Aux3 | ReadingFlag::Auto;

} // namespace

// Each private slot is one Qt Test case. A slot with a matching _data slot runs once per row added
// there.
class TestSetting : public QObject {
    Q_OBJECT
private slots:
    void sheets_data();
    void sheets();
    void unknownFunctionHidesEveryTab();
    void updateSendsOnlyAChangedCode();
    void relabelling_data();
    void relabelling();
    void dBmWithThirdSecondarySendsNothing_data();
    void dBmWithThirdSecondarySendsNothing();
    void rangeChoice_data();
    void rangeChoice();
    void reportedRangeShowsItem();
    void relValue_data();
    void relValue();
    void relKeyFilterAndMeterValue();
    void relBoxShowsTheMetersReference();
    void emptiedRelEditIsRefilled();
    void maxMinSheetFollowsLCD();
    void simpleCommands();
    void deleteAllAsks_data();
    void deleteAllAsks();
    void enabling_data();
    void enabling();
    void followsOnlyWhatChanged();
    void saveCount();
    void trendCount_data();
    void trendCount();
    void recordStart();
    void primaryClickWithoutChangeKeepsSecondary();
    void relBoxEditsLikeAnEdit();
    void controlsNeedAConnection();
};

// ------------------------------------------------------------------ tabs

void TestSetting::sheets_data()
{
    QTest::addColumn<int>("sheet");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QStringList>("primary");
    QTest::addColumn<int>("rangeItems");
    QTest::addColumn<bool>("rangeVisible");
    QTest::addColumn<int>("rangeSelected");
    QTest::addColumn<bool>("relBox");
    QTest::addColumn<QStringList>("secondary"); // captions shown at creation

    QTest::newRow("VAC") << 0 << "VAC" << 0x1100
                         << QStringList { "VAC", "VAC,HZ", "Peak", "LowPass", "dBV", "dBm" } << 5 << true
                         << 0 << true << QStringList { "VAC", "REL" };
    QTest::newRow("mVAC") << 1 << "mVAC" << 0x2100 << QStringList { "mVAC", "mVAC,HZ", "Peak", "AC+DC" }
                          << 3 << true << 0 << true << QStringList { "mVAC", "REL" };
    QTest::newRow("Celsius") << 4 << "Celsius" << 0x4200
                             << QStringList { "T1,T2", "T2,T1", "T1-T2", "T2-T1" } << 1 << false << 0 << true
                             << QStringList { "T1,T2", "REL" };
    QTest::newRow("Ohm") << 6 << "Ohm" << 0x5100 << QStringList { "OHM" } << 7 << true << 0 << true
                         << QStringList { "OHM", "REL" };
    QTest::newRow("Beeper") << 7 << "Beeper" << 0x5200 << QStringList { "Beeper" } << 1 << false << 0
                            << false << QStringList { "Short", "Open" };
    QTest::newRow("Diode") << 9 << "Diode" << 0x6100 << QStringList { "Diode" } << 1 << false << 0 << true
                           << QStringList { "Normal", "Alarm" };
    QTest::newRow("Cap") << 10 << "Cap" << 0x6200 << QStringList { "Cap" } << 9 << true << -1 << false
                         << QStringList { "Cap", "Rel" };
    QTest::newRow("Hz") << 11 << "Hz" << 0x7100 << QStringList { "Hz" } << 8 << true << 0 << true
                        << QStringList { "Hz", "Rel" };
    QTest::newRow("Duty") << 12 << "Duty" << 0x7200 << QStringList { "%" } << 5 << true << 0 << false
                          << QStringList { "%", "Rel" };
    QTest::newRow("mS-Pulse") << 13 << "mS-Pulse" << 0x7300 << QStringList { "ms-Pulse" } << 5 << true << 0
                              << false << QStringList { "ms-Pulse", "Rel" };
    QTest::newRow("uAAC") << 15 << "uAAC" << 0x8200 << QStringList { "uAAC", "uAAC,Hz", "Peak" } << 3 << true
                          << 0 << false << QStringList { "uAAC", "REL" };
    QTest::newRow("mAAC") << 17 << "mAAC" << 0x9200 << QStringList { "mAAC", "mAAC,Hz", "Peak" } << 3 << true
                          << -1 << true << QStringList { "mAAC", "REL" };
    QTest::newRow("ADC") << 18 << "ADC" << 0xA100 << QStringList { "ADC", "AC+DC", "Peak" } << 3 << false << 0
                         << false << QStringList { "ADC", "REL" };
    QTest::newRow("AAC") << 19 << "AAC" << 0xA200 << QStringList { "AAC", "AAC,Hz", "Peak" } << 3 << false
                         << 0 << true << QStringList { "AAC", "REL" };
}

void TestSetting::sheets()
{
    QFETCH(int, sheet);
    TPanelFixture f;
    TfrmSetting& p = f.Panel;
    QCOMPARE(p.windowTitle(), QString("Setting"));
    QCOMPARE(p.PageControl()->count(), TfrmSetting::SheetCount);
    // The Max/Min tab has no measure tag, so no reported code selects it; it shows only while
    // Max/Min runs.
    QCOMPARE(p.SheetTag(TfrmSetting::MaxMinSheet), -1);
    QCOMPARE(p.PageControl()->tabText(TfrmSetting::MaxMinSheet), QString("Max Min"));
    // Never synchronised: the VAC tab alone, on Auto.
    QCOMPARE(f.VisibleSheets(), QList<int> { 0 });

    QTEST(p.PageControl()->tabText(sheet), "caption");
    QTEST(p.SheetTag(sheet), "tag");
    // Primary buttons are looked up by tags 1 to 6. A tab with fewer sub-modes returns null for
    // the missing tags, so only the buttons that exist are collected.
    QStringList primary;
    for (int tag = 1; tag <= 6; ++tag)
        if (QRadioButton* b = p.PrimaryButton(sheet, tag))
            primary << b->text();
    QTEST(primary, "primary");
    QComboBox* list = p.RangeList(sheet);
    QVERIFY(list);
    QCOMPARE(list->itemText(0), QString("Auto"));
    QTEST(list->count(), "rangeItems");
    // Capacitance and mA AC start with no range item chosen (-1); the other tabs start on Auto.
    QTEST(list->currentIndex(), "rangeSelected");
    QTEST(!TfrmSetting::FindGroup(p.Sheet(sheet), TfrmSetting::gtRange)->isHidden(), "rangeVisible");
    QTEST(p.RelEdit(sheet) != nullptr, "relBox");
    // A tab that has a REL box keeps its group hidden until a reading reports REL on.
    if (p.RelEdit(sheet))
        QVERIFY(TfrmSetting::FindGroup(p.Sheet(sheet), TfrmSetting::gtRel)->isHidden());
    QStringList secondary;
    // Every tab has three secondary buttons, which is why none is null-checked. Only the ones not
    // hidden count as shown captions.
    for (int tag = 1; tag <= 3; ++tag)
        if (!p.SecondaryButton(sheet, tag)->isHidden())
            secondary << p.SecondaryButton(sheet, tag)->text();
    QTEST(secondary, "secondary");
}

void TestSetting::unknownFunctionHidesEveryTab()
{
    TPanelFixture f;
    // The high byte 0x31 selects tab 2, so that tab alone shows.
    f.Panel.ChangeMeasureCode(0x3112);
    QCOMPARE(f.VisibleSheets(), QList<int> { 2 });
    f.Panel.show();
    QVERIFY(f.Panel.Sheet(2)->isVisible());
    // No tab has the tag 0xB000, so every tab is hidden. The active index and the chosen buttons
    // stay as tab 2 left them, and nothing is sent.
    f.Panel.ChangeMeasureCode(0xB011);
    QVERIFY(f.VisibleSheets().isEmpty());
    for (int i = 0; i < TfrmSetting::SheetCount; ++i)
        QVERIFY2(!f.Panel.Sheet(i)->isVisible(), qPrintable(QString::number(i)));
    QCOMPARE(f.Panel.ActiveSheetIndex(), 2);
    QVERIFY(f.Panel.PrimaryButton(2, 1)->isChecked());
    QVERIFY(f.Panel.SecondaryButton(2, 2)->isChecked());
    QVERIFY(f.Sent.Frames.empty());
    // A known function brings its tab back.
    f.Panel.ChangeMeasureCode(0x5111);
    QCOMPARE(f.VisibleSheets(), QList<int> { 6 });
    QCOMPARE(f.Panel.ActiveSheetIndex(), 6);
}

void TestSetting::updateSendsOnlyAChangedCode()
{
    TPanelFixture f;
    TfrmSetting& p = f.Panel;
    f.Panel.ChangeMeasureCode(0x3112); // VDC, REL
    QVERIFY(p.PrimaryButton(2, 1)->isChecked());
    QVERIFY(p.SecondaryButton(2, 2)->isChecked());
    // The composed code equals the reported 0x3112, so Update has nothing to send.
    p.UpdateButton(2)->click();
    QVERIFY(f.Sent.Frames.empty());

    // Another primary sub-mode starts from secondary 1 ...
    p.PrimaryButton(2, 3)->click(); // Peak
    QVERIFY(p.SecondaryButton(2, 1)->isChecked());
    // The high byte is the tab tag, the next nibble the primary choice and the low nibble the
    // secondary: primary 3, secondary 1 gives 0x3131.
    QCOMPARE(p.ComposeMeasureCode(), uint16_t(0x3131));
    // ... and going back reselects the reported secondary: nothing to send.
    p.PrimaryButton(2, 1)->click();
    QVERIFY(p.SecondaryButton(2, 2)->isChecked());
    p.UpdateButton(2)->click();
    QVERIFY(f.Sent.Frames.empty());

    p.PrimaryButton(2, 2)->click(); // AC+DC
    p.SecondaryButton(2, 2)->click();
    p.UpdateButton(2)->click();
    // Code 1 carries the composed measure code, here primary 2 with secondary 2, 0x3122. One pause
    // of 100 is recorded after it.
    QCOMPARE(f.Sent.Codes(), QList<int> { 1 });
    QCOMPARE(PayloadU16(f.Sent.Frames[0].Payload), uint16_t(0x3122));
    QCOMPARE(f.Pauses.Pauses, std::vector<int> { 100 });
    // The reported code stays until the meter reports the new one.
    QCOMPARE(p.OriMeasureCode(), uint16_t(0x3112));
    // The reported code is still the old one, so the composed code still differs and a second
    // Update sends again.
    p.UpdateButton(2)->click();
    QCOMPARE(f.Sent.Frames.size(), size_t(2));
}

void TestSetting::relabelling_data()
{
    QTest::addColumn<uint16_t>("reported");
    QTest::addColumn<int>("primary");
    QTest::addColumn<QStringList>("captions"); // "-": hidden with no caption

    QTest::newRow("VAC,HZ") << uint16_t(0x1111) << 2 << QStringList { "VAC,Hz", "-", "-" };
    QTest::newRow("LowPass") << uint16_t(0x1121) << 4 << QStringList { "LowPass", "REL", "-" };
    QTest::newRow("mVAC AC+DC") << uint16_t(0x2111) << 4 << QStringList { "AC+DC", "REL", "-" };
    QTest::newRow("mVAC,HZ") << uint16_t(0x2111) << 2 << QStringList { "mVAC,Hz", "-", "-" };
    QTest::newRow("mVDC Peak") << uint16_t(0x4111) << 2 << QStringList { "Peak", "-", "-" };
    QTest::newRow("T2,T1") << uint16_t(0x4231) << 2 << QStringList { "T2,T1", "REL", "-" };
    QTest::newRow("T1-T2") << uint16_t(0x4311) << 3 << QStringList { "T1-T2", "-", "-" };
    QTest::newRow("uAAC,Hz") << uint16_t(0x8211) << 2 << QStringList { "uAAC,Hz", "-", "-" };
    QTest::newRow("mADC AC+DC") << uint16_t(0x9131) << 2 << QStringList { "AC+DC", "REL", "-" };
}

void TestSetting::relabelling()
{
    QFETCH(uint16_t, reported);
    QFETCH(int, primary);
    TPanelFixture f;
    // The reported code sets the tab and its buttons. The click then changes the primary, and the
    // captions are read after the panel relabels the secondary buttons.
    f.Panel.ChangeMeasureCode(reported);
    const int sheet = f.SheetOf(reported);
    f.Panel.PrimaryButton(sheet, primary)->click();
    QStringList captions;
    for (int tag = 1; tag <= 3; ++tag) {
        QRadioButton* b = f.Panel.SecondaryButton(sheet, tag);
        // A hidden button that keeps a caption is listed as "hidden <caption>", so the rows can
        // tell it from a hidden, empty one ("-").
        captions << (b->isHidden() ? (b->text().isEmpty() ? "-" : "hidden " + b->text()) : b->text());
    }
    QTEST(captions, "captions");
    // The menu code follows the primary button's tag.
    QCOMPARE(f.Panel.MenuCode(), uint8_t(primary));
}

void TestSetting::dBmWithThirdSecondarySendsNothing_data()
{
    QTest::addColumn<uint16_t>("reported");
    QTest::addColumn<bool>("sent");
    // The meter keeps dBm's reference in the third secondary: never sent from here.
    QTest::newRow("dBm") << uint16_t(0x1161) << false;
    QTest::newRow("VAC") << uint16_t(0x1111) << true;
}

void TestSetting::dBmWithThirdSecondarySendsNothing()
{
    QFETCH(uint16_t, reported);
    QFETCH(bool, sent);
    TPanelFixture f;
    f.Panel.ChangeMeasureCode(reported);
    // Third secondary chosen by hand; FXCode reports 3 for both rows, and only the dBm row is kept
    // from sending.
    f.Panel.SecondaryButton(0, 3)->click();
    QCOMPARE(f.Panel.FXCode(), uint8_t(3));
    f.Panel.UpdateButton(0)->click();
    QCOMPARE(!f.Sent.Frames.empty(), sent);
}

// ------------------------------------------------------------------ range

void TestSetting::rangeChoice_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<bool>("autoRange");
    QTest::addColumn<int>("pick");
    QTest::addColumn<int>("payload"); // -1: nothing sent

    // The payload is the picked list index, item 0 being Auto. Picking the reported manual range,
    // or Auto while already on Auto, sends nothing.
    QTest::newRow("same range") << 2 << false << 2 << -1;
    QTest::newRow("Auto on Auto") << 3 << true << 0 << -1;
    // On Auto, picking the index equal to the last manual range still sends it, because the meter
    // is not on that range.
    QTest::newRow("manual on Auto, last manual index") << 2 << true << 2 << 2;
    QTest::newRow("another range") << 2 << false << 4 << 4;
    QTest::newRow("Auto from manual") << 2 << false << 0 << 0;
}

void TestSetting::rangeChoice()
{
    QFETCH(int, range);
    QFETCH(bool, autoRange);
    QFETCH(int, pick);
    QFETCH(int, payload);
    TPanelFixture f;
    // 0x3111 shows tab 2, so the current range list must be that tab's.
    f.Panel.ChangeMeasureCode(0x3111);
    f.Panel.ChangeRange(uint8_t(range), autoRange);
    QComboBox* list = f.Panel.GetCurrRangeObj();
    QCOMPARE(list, f.Panel.RangeList(2));
    // Emitting activated runs the same handler a user's pick runs, without a shown window.
    emit list->activated(pick); // as when the user picks an item
    QCOMPARE(list->currentIndex(), pick);
    if (payload < 0) {
        QVERIFY(f.Sent.Frames.empty());
        return;
    }
    QCOMPARE(f.Sent.Codes(), QList<int> { 2 });
    QCOMPARE(f.Sent.Frames[0].Payload, QByteArray(1, char(payload)));
    // One pause of 100 follows the range command.
    QCOMPARE(f.Pauses.Pauses, std::vector<int> { 100 });
    // What was sent is now the meter's range: picking it again sends nothing.
    f.Panel.RangeSelected(pick);
    QCOMPARE(f.Sent.Frames.size(), size_t(1));
}

void TestSetting::reportedRangeShowsItem()
{
    TPanelFixture f;
    f.Panel.ChangeMeasureCode(0x1111);
    QComboBox* list = f.Panel.RangeList(0);
    // A manual range selects its own item; the same range with auto set selects item 0, Auto.
    f.Panel.ChangeRange(3, false);
    QCOMPARE(list->currentIndex(), 3);
    f.Panel.ChangeRange(3, true);
    QCOMPARE(list->currentIndex(), 0);
    // The VAC list has five items, so range 9 has no item and the selection is cleared to -1
    // rather than left on the old item.
    f.Panel.ChangeRange(9, false); // the list has no such item
    QCOMPARE(list->currentIndex(), -1);
    QVERIFY(f.Sent.Frames.empty());
}

// ------------------------------------------------------------------ REL

void TestSetting::relValue_data()
{
    QTest::addColumn<QString>("typed"); // '.' stands for the decimal separator
    QTest::addColumn<float>("sent");
    // With range 1 reported as 0 to 6, the rows expect the sent value to land in 1 to 5. So 10
    // becomes 5, 0 and -3 become 1, and 2.5 goes as typed.
    QTest::newRow("above the range") << "10" << 5.0f;
    QTest::newRow("the lower bound") << "0" << 1.0f;
    QTest::newRow("below the range") << "-3" << 1.0f;
    QTest::newRow("inside") << "2.5" << 2.5f;
}

void TestSetting::relValue()
{
    QFETCH(QString, typed);
    QFETCH(float, sent);
    TPanelFixture f;
    // The reading turns REL on, which shows the REL group of the VAC tab, checked next.
    f.Reading(0x1112, 1, AutoFlags | ReadingFlag::Rel); // VAC range 1: 0..6, REL on
    QCOMPARE(f.LCD.RangeMin(), 0);
    QCOMPARE(f.LCD.RangeMax(), 6);
    QLineEdit* edit = f.Panel.GetCurrRelObj();
    QVERIFY(edit);
    QVERIFY(!edit->parentWidget()->isHidden());
    // The reading itself may have sent frames; clearing keeps only what typing and the timer send.
    f.Sent.Clear();

    edit->clear();
    // The '.' in the row is swapped for the engine's decimal separator, so the key filter accepts
    // it in any locale.
    QTest::keyClicks(edit, typed.replace('.', f.Commander.Dot().at(0)));
    QCOMPARE(edit->text(), typed);
    // Typing only starts a one-shot timer of 1000 ms; nothing goes out until it fires.
    QVERIFY(f.Panel.RelTimer()->isActive());
    QVERIFY(f.Panel.RelTimer()->isSingleShot());
    QCOMPARE(f.Panel.RelTimer()->interval(), 1000);
    QVERIFY(f.Sent.Frames.empty());

    QSignalSpy status(&f.Panel, &TDockableForm::StatusMessage);
    // Called directly, so the case need not wait a second for the timer.
    f.Panel.tmrRelTimer();
    QVERIFY(!f.Panel.RelTimer()->isActive());
    QCOMPARE(f.Sent.Codes(), QList<int> { 3 });
    QCOMPARE(PayloadFloat(f.Sent.Frames[0].Payload), sent);
    // The box shows what was sent; a value moved into the range is said.
    const QString sentText = f.Commander.Fs().toString(double(sent), 'g', 7);
    QCOMPARE(edit->text() == sentText, true);
    // The status bar speaks only when the typed value was moved into the range.
    QCOMPARE(status.count(), typed == sentText ? 0 : 1);
}

// Once REL is on, the box shows the reference the meter reports with each
// reading (its second value), also one other than typed; typing is not
// overwritten until it has been sent.
void TestSetting::relBoxShowsTheMetersReference()
{
    TPanelFixture f;
    f.Reading(0x3111, 1, AutoFlags);
    const uint16_t rel = AutoFlags | ReadingFlag::Rel | ReadingFlag::Aux2 | ReadingFlag::Aux3;
    // The reference comes from the second value (aux2) and shows with two decimals.
    f.Reading(0x3112, 1, rel, 4.5f, 4.5f);
    QLineEdit* edit = f.Panel.GetCurrRelObj();
    QCOMPARE(edit->text(), TfrmLCD::FormatValue(4.5f, 2));
    f.Sent.Clear();

    edit->clear();
    QTest::keyClicks(edit, "2");
    // A reading arriving while the typed "2" is still waiting to be sent does not overwrite it.
    f.Reading(0x3112, 1, rel, 4.5f, 4.5f);
    QCOMPARE(edit->text(), QString("2"));
    f.Panel.tmrRelTimer();
    QCOMPARE(f.Sent.Codes(), QList<int> { 3 });
    // The meter took 1.99 (say): the box follows it, sending nothing.
    f.Reading(0x3112, 1, rel, 4.5f, 1.99f);
    QCOMPARE(edit->text(), TfrmLCD::FormatValue(1.99f, 2));
    QCOMPARE(f.Panel.RelValue(), TfrmLCD::FormatValue(1.99f, 2));
    QVERIFY(!f.Panel.RelTimer()->isActive());
    QCOMPARE(f.Sent.Codes(), QList<int> { 3 });
}

void TestSetting::relKeyFilterAndMeterValue()
{
    TPanelFixture f;
    f.Reading(0x3111, 1, AutoFlags);
    QLineEdit* edit = f.Panel.GetCurrRelObj();
    // REL is off in the first reading, so the REL group stays hidden.
    QVERIFY(TfrmSetting::FindGroup(f.Panel.ActiveSheet(), TfrmSetting::gtRel)->isHidden());

    // REL on: the group shows and takes the meter's reference, sending nothing.
    f.Reading(0x3112, 1, AutoFlags | ReadingFlag::Rel, 0, 1.25f);
    QVERIFY(f.Panel.Rel());
    QVERIFY(!TfrmSetting::FindGroup(f.Panel.ActiveSheet(), TfrmSetting::gtRel)->isHidden());
    QCOMPARE(edit->text(), TfrmLCD::FormatValue(1.25f, 2));
    QCOMPARE(f.Panel.RelValue(), edit->text());
    QVERIFY(!f.Panel.RelTimer()->isActive());

    edit->clear();
    // The letter is dropped; digits and the minus sign are kept.
    QTest::keyClicks(edit, "1a-2");
    // Sent as a raw key event carrying only the character text, because the filter judges by the
    // character's code, which is above 255.
    QKeyEvent euro(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x20AC)));
    QApplication::sendEvent(edit, &euro); // above 255: refused
    // Letters and the blank are refused; the decimal separator and digits are kept, giving "1-2" +
    // separator + "5".
    QTest::keyClicks(edit, "x" + f.Commander.Dot() + "5 ");
    QCOMPARE(edit->text(), "1-2" + f.Commander.Dot() + "5");
    // Backspace is not filtered and still deletes.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), "1-2" + f.Commander.Dot());

    // REL off hides the group again.
    f.Reading(0x3111, 1, AutoFlags);
    QVERIFY(TfrmSetting::FindGroup(f.Panel.ActiveSheet(), TfrmSetting::gtRel)->isHidden());
}

void TestSetting::emptiedRelEditIsRefilled()
{
    TPanelFixture f;
    f.Reading(0x1112, 1, AutoFlags | ReadingFlag::Rel, 1.234f);
    // The third value shows with three decimals; this text is what an emptied box gets back.
    const QString aux3 = f.LCD.DisplayAux3Text();
    QCOMPARE(aux3, TfrmLCD::FormatValue(1.234f, 3));
    QLineEdit* edit = f.Panel.GetCurrRelObj();
    f.Sent.Clear();
    // Emptying the box counts as an edit and starts the timer.
    edit->clear();
    QVERIFY(f.Panel.RelTimer()->isActive());
    // When the timer fires on an empty box, the panel refills it from the LCD's third value and
    // sends nothing.
    f.Panel.tmrRelTimer();
    QCOMPARE(edit->text(), aux3);
    QVERIFY(!f.Panel.RelTimer()->isActive());
    QVERIFY(f.Sent.Frames.empty());
}

// ------------------------------------------------------------------ Max/Min

void TestSetting::maxMinSheetFollowsLCD()
{
    TPanelFixture f;
    // Manual range 2 with no Auto flag, so the tab's list shows item 2.
    f.Reading(0x3111, 2, ReadingFlag::Aux1 | ReadingFlag::Aux2 | ReadingFlag::Aux3);
    QCOMPARE(f.VisibleSheets(), QList<int> { 2 });
    QCOMPARE(f.Panel.RangeList(2)->currentIndex(), 2);

    // Sends code 4 with payload 1, since Max/Min is still off. The panel changes only once a
    // reading reports the MaxMin flag.
    f.Panel.actMaxMin()->trigger();
    f.Reading(0x3111, 2, ReadingFlag::MaxMin);
    QVERIFY(f.Panel.MaxMin());
    QCOMPARE(f.VisibleSheets(), QList<int> { TfrmSetting::MaxMinSheet });
    QCOMPARE(f.Panel.ActiveSheetIndex(), TfrmSetting::MaxMinSheet);
    QCOMPARE(f.Panel.PageControl()->currentIndex(), TfrmSetting::MaxMinSheet);
    // While Max/Min runs the panel does not follow codes and ranges.
    f.Reading(0x3121, 3, ReadingFlag::MaxMin);
    QCOMPARE(f.Panel.MeasureCode(), uint16_t(0x3111));
    QCOMPARE(f.Panel.OriRange(), uint8_t(2));
    QCOMPARE(f.VisibleSheets(), QList<int> { TfrmSetting::MaxMinSheet });

    // Restart sends code 4 with 1, Save sends 6, Exit sends code 4 with 0, and MaxMin while on
    // sends code 4 with 0. Together with the first MaxMin, this gives the code list 4, 4, 6, 4, 4
    // checked below.
    f.Panel.actMaxMinRestart()->trigger();
    f.Panel.actMaxMinSave()->trigger();
    f.Panel.actMaxMinExit()->trigger();
    f.Panel.actMaxMin()->trigger();

    // Max/Min ends: the function tab comes back with the meter's state.
    f.Reading(0x3121, 3, ReadingFlag::Aux1 | ReadingFlag::Aux2 | ReadingFlag::Aux3);
    QVERIFY(!f.Panel.MaxMin());
    QCOMPARE(f.VisibleSheets(), QList<int> { 2 });
    QCOMPARE(f.Panel.MeasureCode(), uint16_t(0x3121));
    QVERIFY(f.Panel.PrimaryButton(2, 2)->isChecked());
    QCOMPARE(f.Panel.RangeList(2)->currentIndex(), 3);

    QCOMPARE(f.Sent.Codes(), (QList<int> { 4, 4, 6, 4, 4 }));
    QList<int> maxMinCodes;
    for (const auto& fr : f.Sent.Frames)
        if (fr.Code == 4)
            maxMinCodes << fr.Payload.at(0);
    // MaxMin toolbar: 1 while off, 0 while on; Restart 1, Exit 0.
    QCOMPARE(maxMinCodes, (QList<int> { 1, 1, 0, 0 }));
}

void TestSetting::simpleCommands()
{
    TPanelFixture f;
    // Hold sends code 0x12 with payload 0x5A, Save 6, save View 8, and record Stop 11.
    f.Panel.actHold()->trigger();
    f.Panel.actSave()->trigger();
    f.Panel.actSaveView()->trigger();
    f.Panel.actRecordStop()->trigger();
    QCOMPARE(f.Sent.Codes(), (QList<int> { 0x12, 6, 8, 11 }));
    QCOMPARE(f.Sent.Frames[0].Payload, QByteArray(1, char(0x5A)));
    QVERIFY(!f.SaveView.Visible); // "View" only asks for the count

    f.Sent.Clear();
    // Record View shows the trend view first, then asks with code 14.
    f.Panel.actRecordView()->trigger();
    QCOMPARE(f.TrendView.Calls, QStringList { "show" });
    QCOMPARE(f.Sent.Codes(), QList<int> { 14 });

    // A command the cable does not take is said in the status bar, once.
    QSignalSpy status(&f.Panel, &TfrmSetting::StatusMessage);
    f.Panel.actHold()->trigger();
    QVERIFY(status.isEmpty());
    // A hook returning false stands for a transport that refuses the frame. The panel must then
    // raise the message exactly once.
    f.Commander.SetOnSend([](const uint8_t*, uint32_t) { return false; });
    f.Panel.actHold()->trigger();
    QCOMPARE(status.size(), 1);
    QCOMPARE(status[0][0].toString(), QString("The command could not be sent to the meter."));
}

void TestSetting::deleteAllAsks_data()
{
    QTest::addColumn<bool>("record");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("code"); // -1: nothing sent
    QTest::newRow("save, yes") << false << QMessageBox::Yes << "Are you sure you want to delete all saved readings?" << 9;
    QTest::newRow("save, no") << false << QMessageBox::No << "Are you sure you want to delete all saved readings?" << -1;
    QTest::newRow("records, yes") << true << QMessageBox::Yes << "Are you sure you want to delete all recordings?" << 15;
    QTest::newRow("records, no") << true << QMessageBox::No << "Are you sure you want to delete all recordings?" << -1;
}

void TestSetting::deleteAllAsks()
{
    QFETCH(bool, record);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(int, code);
    TPanelFixture f;
    // Queues the answer the fake message box returns, and records the question it was asked.
    f.Dialogs.MessageAnswers.push_back(answer);
    (record ? f.Panel.actRecordDeleteAll() : f.Panel.actSaveDeleteAll())->trigger();
    // value(0) gives an empty string if no question was asked, so a missing question fails the
    // comparison instead of crashing.
    QTEST(f.Dialogs.Messages.value(0), "question");
    if (code < 0) {
        QVERIFY(f.Sent.Frames.empty());
        return;
    }
    // A yes sends 9 for saved readings or 15 for recordings, each with payload 0xFFFF.
    QCOMPARE(f.Sent.Codes(), QList<int> { code });
    QCOMPARE(PayloadU16(f.Sent.Frames[0].Payload), uint16_t(0xFFFF));
}

void TestSetting::enabling_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("enabled"); // MaxMin, Start, Stop, the save and view entries
    QTest::newRow("none") << "" << "MaxMin Start Stop Save";
    QTest::newRow("peak") << "peak" << "Start Stop Save";
    QTest::newRow("rel") << "rel" << "Start Stop Save";
    QTest::newRow("comp") << "comp" << "Save";
    QTest::newRow("maxmin") << "maxmin" << "MaxMin Save";
    QTest::newRow("record") << "record" << "Stop";
}

void TestSetting::enabling()
{
    QFETCH(QString, flags);
    TPanelFixture f;
    // Each row sets at most one flag. "comp" sets none and goes through the fixture's callback
    // instead.
    const uint16_t flag = flags == "peak" ? ReadingFlag::Peak
        : flags == "rel"                  ? ReadingFlag::Rel
        : flags == "maxmin"               ? ReadingFlag::MaxMin
        : flags == "record"               ? ReadingFlag::Record_
                                          : 0;
    f.Reading(0x3111, 1, flag);
    f.Comp = flags == "comp";
    // Called directly, so the rules run once with the new state instead of waiting for idle time.
    f.Panel.UpdateActions();
    QStringList enabled;
    if (f.Panel.actMaxMin()->isEnabled())
        enabled << "MaxMin";
    if (f.Panel.actRecordStart()->isEnabled())
        enabled << "Start";
    if (f.Panel.actRecordStop()->isEnabled())
        enabled << "Stop";
    const QList<QAction*> saveGroup { f.Panel.actSave(), f.Panel.actSaveView(), f.Panel.actSaveDeleteAll(),
        f.Panel.actRecordView(), f.Panel.actRecordDeleteAll() };
    const int on = int(std::count_if(saveGroup.begin(), saveGroup.end(), [](QAction* a) { return a->isEnabled(); }));
    // The five save and record entries must switch together; a mixed state fails here.
    QVERIFY(on == 0 || on == saveGroup.size());
    if (on)
        enabled << "Save";
    QTEST(enabled.join(' '), "enabled");
    // Hold stays enabled whatever the state, as long as the panel is connected.
    QVERIFY(f.Panel.actHold()->isEnabled());
}

// ------------------------------------------------------------------ counts

void TestSetting::saveCount()
{
    TPanelFixture f;
    // A count nobody asked "View" for, with the view closed (the answer to
    // its Refresh or Delete after the user closed it): it stays closed.
    f.Panel.WMSaveCount(45);
    QVERIFY(f.Sent.Frames.empty());
    QVERIFY(f.SaveView.Calls.isEmpty());

    f.Panel.actSaveView()->trigger();
    f.Sent.Clear();
    // After View, a count stops the reading stream (code 5, payload 0) and records a pause of 300.
    // The view is then told the count, shown, laid out for 20 points a page and its timer started,
    // in that order.
    f.Panel.WMSaveCount(45);
    QCOMPARE(f.Sent.Codes(), QList<int> { 5 });
    QCOMPARE(f.Sent.Frames[0].Payload, QByteArray(1, '\0')); // stream stops
    QCOMPARE(f.Pauses.Pauses, std::vector<int> { 300 });
    QCOMPARE(f.SaveView.Calls, (QStringList { "count 45", "show", "per page 20", "timer" }));

    // Open already: no second stop, the view is laid out again.
    f.Sent.Clear();
    f.SaveView.Calls.clear();
    // The view is visible already, so neither the stop nor "show" comes again.
    f.Panel.WMSaveCount(7);
    QVERIFY(f.Sent.Frames.empty());
    QCOMPARE(f.SaveView.Calls, (QStringList { "count 7", "per page 20", "timer" }));

    // A count of 0 (after "View") hides the open view and says so.
    f.SaveView.Calls.clear();
    f.Panel.actSaveView()->trigger();
    // A reply frame fed to the engine as the meter would send it, carrying a count of 0, as
    // SaveCountValue confirms.
    f.Commander.Receive(reinterpret_cast<const uint8_t*>("\xAB\xCD\x06\x00\x72\x08\x00\x00\x80\x00"), 10);
    QCOMPARE(f.Panel.SaveCountValue(), uint16_t(0));
    QCOMPARE(f.SaveView.Calls, QStringList { "hide" });
    QCOMPARE(f.Dialogs.Messages, QStringList { "The save is empty." });
}

void TestSetting::trendCount_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selected");
    // The selected index is the view's current one held within 1 to the count: 0 becomes 1, 2
    // stays 2, and 5 becomes 3.
    QTest::newRow("none selected yet") << 0 << 3 << 1;
    QTest::newRow("inside") << 2 << 3 << 2;
    QTest::newRow("beyond the count") << 5 << 3 << 3;
}

void TestSetting::trendCount()
{
    QFETCH(int, current);
    QFETCH(int, count);
    QFETCH(int, selected);
    TPanelFixture f;
    f.TrendView.Index = uint16_t(current);
    f.Panel.WMTrendCount(uint16_t(count));
    QVERIFY(f.Sent.Frames.empty()); // nobody asked, the view is closed: it stays so
    QVERIFY(f.TrendView.Calls.isEmpty());

    // "View", then closed before the count came: it stays closed.
    f.Panel.actRecordView()->trigger();
    // Hiding the view and raising its close count acts as if the user closed it after asking View,
    // before the count arrived.
    f.TrendView.Visible = false;
    ++f.TrendView.Closed;
    f.Sent.Clear();
    f.TrendView.Calls.clear();
    f.Panel.WMTrendCount(uint16_t(count));
    QVERIFY(f.Sent.Frames.empty());
    QVERIFY(f.TrendView.Calls.isEmpty());

    f.Panel.actRecordView()->trigger();
    f.Sent.Clear();
    f.Panel.WMTrendCount(uint16_t(count));
    // The count stops the stream with code 5. The view is then shown, given the count and sample
    // 1, and set to the held index.
    QCOMPARE(f.Sent.Codes(), QList<int> { 5 });
    QCOMPARE(f.TrendView.Calls,
        (QStringList { "show", QString("count %1").arg(count), "sample 1", QString("index %1").arg(selected) }));

    f.TrendView.Calls.clear();
    // A count of 0 hides the open view and tells the user.
    f.Panel.WMTrendCount(0);
    QCOMPARE(f.TrendView.Calls, QStringList { "hide" });
    QCOMPARE(f.Dialogs.Messages, QStringList { "The record is empty." });
}

// ------------------------------------------------------------------ recording

void TestSetting::recordStart()
{
    TPanelFixture f;
    // Cancelled: nothing sent, no dialog left behind.
    f.Panel.actRecordStart()->trigger();
    QVERIFY(f.Sent.Frames.empty());
    QVERIFY(f.Panel.findChildren<TfrmRecordSet*>().isEmpty());

    f.Dialogs.OnExec = [](QDialog* d) {
        auto* r = qobject_cast<TfrmRecordSet*>(d);
        if (!r)
            return int(QDialog::Rejected);
        // é is one character, so the name is nine characters and fits without cutting.
        r->edtName()->setText(QString("Caf") + QChar(0xE9) + " run1");
        r->edtIntervalMin()->setText("2");
        r->edtIntervalSec()->setText("5");
        r->edtDurationHrs()->setText("3");
        // Runs the Start handler as a click would, then returns the result that handler set.
        r->btnStartClick();
        return r->result();
    };
    f.Panel.actRecordStart()->trigger();
    QVERIFY(f.Panel.findChildren<TfrmRecordSet*>().isEmpty());
    QCOMPARE(f.Sent.Codes(), QList<int> { 10 });
    const QByteArray p = f.Sent.Frames[0].Payload;
    // 11 name bytes, a 16-bit interval and a 32-bit duration: 11 + 2 + 4 = 17.
    QCOMPARE(p.size(), 17);
    QCOMPARE(p.left(11), QByteArray("Caf\xE9 run1\0\0", 11)); // ANSI, nine characters
    // 2 min 5 s = 2·60 + 5 = 125 seconds.
    QCOMPARE(PayloadU16(p, 11), uint16_t(125));
    uint32_t duration = 0;
    std::memcpy(&duration, p.constData() + 13, 4);
    // 3 h with the default 1 minute = 181 minutes.
    QCOMPARE(duration, uint32_t(3 * 60 + 1));
}

void TestSetting::primaryClickWithoutChangeKeepsSecondary()
{
    TPanelFixture f;
    // Reported code with primary 1 and secondary 1.
    f.Panel.ChangeMeasureCode(0x1111); // VAC, primary VAC, secondary VAC
    f.Panel.SecondaryButton(0, 2)->click(); // the user picks REL
    QCOMPARE(f.Panel.FXCode(), uint8_t(2));
    // Clicking the primary that is already checked is not a change, so the secondary chosen by
    // hand survives.
    f.Panel.PrimaryButton(0, 1)->click(); // the primary that is already chosen
    QCOMPARE(f.Panel.FXCode(), uint8_t(2));
    QVERIFY(f.Panel.SecondaryButton(0, 2)->isChecked());
    // A real change of the primary choice still applies its rule.
    f.Panel.PrimaryButton(0, 5)->click(); // dBV
    // Switching to dBV resets the secondary to 1 and sets the menu code to the new tag, 5.
    QCOMPARE(f.Panel.FXCode(), uint8_t(1));
    QCOMPARE(f.Panel.MenuCode(), uint8_t(5));
}

void TestSetting::relBoxEditsLikeAnEdit()
{
    TPanelFixture f;
    // Shown and active so that layout and geometry are real and the mouse and keys reach the box.
    f.Panel.resize(900, 300);
    f.Panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.Panel));
    f.Panel.ChangeMeasureCode(0x3111); // VDC
    const int sheet = 2;
    QLineEdit* edit = f.Panel.RelEdit(sheet);
    QPushButton* update = f.Panel.UpdateButton(sheet);
    // Lets the layout settle before the positions are taken.
    QCoreApplication::processEvents();
    const QRect updateBefore = update->geometry();
    const QPoint rangeBefore = f.Panel.RangeList(sheet)->mapTo(&f.Panel, QPoint());

    f.Panel.SetRel(true);
    f.Panel.SetRelValue(QStringLiteral("1.234"));
    QCoreApplication::processEvents();
    // The REL box appears in the place kept for it: nothing else moves.
    QCOMPARE(update->geometry(), updateBefore);
    QCOMPARE(f.Panel.RangeList(sheet)->mapTo(&f.Panel, QPoint()), rangeBefore);

    // Clicking into the box selects the old value; typing replaces it.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    QCoreApplication::processEvents();
    QCOMPARE(edit->selectedText(), QStringLiteral("1.234"));
    QTest::keyClicks(edit, "2");
    QCOMPARE(edit->text(), QStringLiteral("2"));

    // The usual shortcuts work.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(edit->selectedText(), QStringLiteral("2"));
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("22"));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString());
    // Letters are still kept out.
    QTest::keyClicks(edit, "x3");
    QCOMPARE(edit->text(), QStringLiteral("3"));
}

void TestSetting::controlsNeedAConnection()
{
    TPanelFixture f;
    f.Panel.SetConnected(false);
    QVERIFY(!f.Panel.actMaxMin()->isEnabled());
    QVERIFY(!f.Panel.actHold()->isEnabled());
    QVERIFY(!f.Panel.btnSave()->isEnabled() && !f.Panel.btnRecord()->isEnabled());
    QVERIFY(!f.Panel.actRecordView()->isEnabled() && !f.Panel.actSave()->isEnabled());
    // Walks the function tabs, the ones indexed below the Max/Min tab.
    for (int sheet = 0; sheet < TfrmSetting::MaxMinSheet; ++sheet) {
        QVERIFY(!f.Panel.UpdateButton(sheet)->isEnabled());
        QVERIFY(!f.Panel.RangeList(sheet)->isEnabled());
        if (QLineEdit* e = f.Panel.RelEdit(sheet))
            QVERIFY(!e->isEnabled());
    }
    // The idle-time rules do not switch them back on.
    f.Panel.UpdateActions();
    QVERIFY(!f.Panel.actHold()->isEnabled());
    // Triggering the disabled action sends nothing.
    f.Panel.actHold()->trigger();
    QVERIFY(f.Sent.Frames.empty());
    // Reconnecting enables the actions and the tab controls again.
    f.Panel.SetConnected(true);
    QVERIFY(f.Panel.actHold()->isEnabled() && f.Panel.UpdateButton(0)->isEnabled());
}

// The panel compares each reading's state with the one before: a reading
// that changes nothing leaves a choice being made alone, and the end of
// Max/Min brings the function back even though its code did not change.
void TestSetting::followsOnlyWhatChanged()
{
    TPanelFixture f;
    // Flags 0: no Auto, no secondary values, manual range 2.
    f.Reading(0x3111, 2, 0);
    const int sheet = f.SheetOf(0x3111);
    QCOMPARE(f.Panel.ActiveSheetIndex(), sheet);
    QVERIFY(f.Panel.SecondaryButton(sheet, 1)->isChecked());

    f.Panel.SecondaryButton(sheet, 2)->click(); // not sent yet
    // A reading identical to the last one changes nothing, so the secondary picked by hand, not
    // yet sent, stays checked.
    f.Reading(0x3111, 2, 0);
    QVERIFY(f.Panel.SecondaryButton(sheet, 2)->isChecked());
    QCOMPARE(f.Panel.FXCode(), uint8_t(2));
    QVERIFY(f.Sent.Frames.empty());

    f.Reading(0x3111, 2, ReadingFlag::MaxMin);
    QCOMPARE(f.VisibleSheets(), QList<int> { TfrmSetting::MaxMinSheet });
    // Leaving Max/Min restores the function tab from the reported code even though that code did
    // not change. The secondary returns to 1 and the range to item 2.
    f.Reading(0x3111, 2, 0);
    QCOMPARE(f.VisibleSheets(), QList<int> { sheet });
    QVERIFY(f.Panel.SecondaryButton(sheet, 1)->isChecked());
    QCOMPARE(f.Panel.RangeList(sheet)->currentIndex(), 2);
}

QTEST_MAIN(TestSetting)
#include "tst_Setting.moc"
