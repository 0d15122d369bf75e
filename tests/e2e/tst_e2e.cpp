// The whole program against the simulated meter: the user works the setting
// panel, the record start dialog, the record log and the chart, and the
// meter, the LCD and the views must agree with each other.
#include "common/FakeDialogs.h"
#include "control/RecordSet.h"
#include "control/Setting.h"
#include "display/ChartView.h"
#include "display/LCDView.h"
#include "log/Record.h"
#include "log/RecordStore.h"
#include "log/Save.h"
#include "protocol/Commander.h"
#include "shell/MainForm.h"
#include "trend/Trend.h"
#include "trend/core/TrendData.h"
#include "sim/EmulatedCP2110.h"
#include "sim/EmulatedHidBus.h"
#include "sim/SimMeter.h"
#include "transport/DeviceSelector.h"
#include "waveform/Waveform.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

constexpr int VdcSheet = 2; // sheets follow the meter's function order

double Number(QString text)
{
    bool ok = false;
    const double v = text.replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok ? v : NAN;
}

// One meter on one emulated cable, and the program connected to it.
struct TRig {
    QTemporaryDir dir;
    std::shared_ptr<TEmulatedHidBus> bus = std::make_shared<TEmulatedHidBus>();
    std::shared_ptr<TSimMeter> meter = std::make_shared<TSimMeter>(false);
    TFakeDialogs dialogs;
    TRecordedPauses pauses;
    std::unique_ptr<TMainForm> w;
    QString cable;

    TRig()
    {
        cable = bus->AddCable(std::make_shared<TEmulatedCP2110>(meter));
        THidBuses::Register(bus);
        w = std::make_unique<TMainForm>(nullptr, dir.filePath("Config.ini"));
        w->show();
    }
    ~TRig()
    {
        w.reset();
        THidBuses::Unregister(bus.get());
    }

    TfrmLCD* lcd() const { return static_cast<TfrmLCD*>(w->DockForm(DockLCD)); }
    TfrmRecord* record() const { return static_cast<TfrmRecord*>(w->DockForm(DockRecord)); }
    TfrmSetting* panel() const { return static_cast<TfrmSetting*>(w->DockForm(DockSetting)); }
    TfrmChart* chart() const { return static_cast<TfrmChart*>(w->DockForm(DockChart)); }
    TfrmSave* saveView() const { return static_cast<TfrmSave*>(w->DockForm(DockSave)); }
    template <class T> T* lcdPart(const char* name) const { return lcd()->findChild<T*>(QLatin1String(name)); }

    // Connects with the meter on VDC, auto range, at a fixed input, and
    // waits until the LCD and the panel show it.
    bool connect(double volts = 1.5)
    {
        meter->SetState(0x3111, 1, true);
        meter->SetInput(volts);
        w->ActionConnect()->trigger();
        if (!w->DeviceSelector()->Actived() || !meter->Streaming())
            return false;
        meter->Advance(1000);
        return QTest::qWaitFor([&] { return lcd()->MeasureCode() == 0x3111 && lcd()->Auto(); })
            && panel()->ActiveSheetIndex() == VdcSheet;
    }
};

// The view shows the whole recording: idle again, every sample plotted
// with the meter's value and time.
bool downloaded(TfrmTrend* view, const TSimRecording& rec)
{
    const TWaveformSeries* s = view->Chart()->MainSeries();
    if (!view->TopToolbar()->isEnabled() || s->BackYValues().size() != rec.Samples.size()
        || view->NameBox()->text() != QString::fromLatin1(rec.Name))
        return false;
    for (size_t i = 0; i < rec.Samples.size(); ++i) {
        if (s->BackYValues()[i] != double(rec.Samples[i].Value)
            || s->BackXValues()[i] != PackedToDateTime(rec.Samples[i].Time).value_or(-1))
            return false;
    }
    return true;
}

// A click on a radio button's mark (its middle may lie past a short caption).
void clickRadio(QRadioButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { THidBuses::SetSystemBusEnabled(false); }

    // Sub-mode and range chosen on the panel reach the meter, and the
    // meter's next readings bring them back to the LCD and the panel.
    void panelChangesModeAndRange()
    {
        TRig rig;
        QVERIFY(rig.connect());
        TfrmSetting* panel = rig.panel();
        QVERIFY(panel->SheetVisible(VdcSheet));
        QVERIFY(panel->PrimaryButton(VdcSheet, 1)->isChecked());

        // AC+DC, then Update.
        QRadioButton* acdc = panel->PrimaryButton(VdcSheet, 2);
        clickRadio(acdc);
        QVERIFY(acdc->isChecked());
        QVERIFY(rig.meter->MeasureCode() == 0x3111); // nothing sent before Update
        QTest::mouseClick(panel->UpdateButton(VdcSheet), Qt::LeftButton);
        QTRY_COMPARE(rig.meter->MeasureCode(), uint16_t(0x3121));
        rig.meter->Advance(600);
        QTRY_COMPARE(rig.lcd()->MeasureCode(), uint16_t(0x3121));
        QCOMPARE(panel->OriMeasureCode(), uint16_t(0x3121));
        QVERIFY(panel->PrimaryButton(VdcSheet, 2)->isChecked());

        // Back to plain VDC and a fixed range picked from the list by keyboard.
        clickRadio(panel->PrimaryButton(VdcSheet, 1));
        QTest::mouseClick(panel->UpdateButton(VdcSheet), Qt::LeftButton);
        QTRY_COMPARE(rig.meter->MeasureCode(), uint16_t(0x3111));
        rig.meter->Advance(600);
        QTRY_COMPARE(rig.lcd()->MeasureCode(), uint16_t(0x3111));
        QComboBox* ranges = panel->RangeList(VdcSheet);
        QCOMPARE(ranges->currentIndex(), 0); // Auto
        QTest::keyClick(ranges, Qt::Key_Down);
        QTest::keyClick(ranges, Qt::Key_Down);
        QCOMPARE(ranges->currentText(), QString("-60 - 60"));
        QTRY_VERIFY(!rig.meter->Auto());
        QCOMPARE(rig.meter->Range(), uint8_t(2));
        rig.meter->Advance(600);
        QTRY_COMPARE(rig.lcd()->Range(), uint8_t(2));
        QTRY_VERIFY(!rig.lcd()->Auto());
        QCOMPARE(rig.lcdPart<QLabel>("lcdAuto")->text(), QString("MANUAL"));
        QCOMPARE(rig.lcd()->RangeMax(), 60);
        QCOMPARE(Number(rig.lcd()->DisplayMainText()), 1.5);
        QCOMPARE(ranges->currentIndex(), 2);

        // Auto again.
        QTest::keyClick(ranges, Qt::Key_Home);
        QTRY_VERIFY(rig.meter->Auto());
        rig.meter->Advance(600);
        QTRY_VERIFY(rig.lcd()->Auto());
        QCOMPARE(ranges->currentIndex(), 0);
    }

    // Store a reading; "View" opens the saved readings with the count and
    // halts the stream, closing it resumes; an empty store says so.
    void saveStoreAndCountNotifications()
    {
        TRig rig;
        QVERIFY(rig.connect());
        TfrmSetting* panel = rig.panel();
        const size_t before = rig.meter->SaveCount();
        panel->actSave()->trigger();
        QTRY_COMPARE(rig.meter->SaveCount(), before + 1);

        TfrmSave* view = rig.saveView();
        QVERIFY(!view->isVisible());
        panel->UpdateActions();
        QVERIFY(panel->actSaveView()->isEnabled());
        panel->actSaveView()->trigger();
        QTRY_VERIFY(view->isVisible());
        QCOMPARE(int(view->SaveCount()), int(before + 1));
        QCOMPARE(view->windowTitle(), QString("View Save"));
        QVERIFY(!rig.meter->Streaming());
        QVERIFY(rig.dialogs.Messages.isEmpty());

        view->close();
        QVERIFY(!view->isVisible());
        QTRY_VERIFY(rig.meter->Streaming());

        // Delete all (answered Yes), then View: the store is empty.
        rig.dialogs.MessageAnswers.push_back(QMessageBox::Yes);
        panel->actSaveDeleteAll()->trigger();
        QCOMPARE(rig.dialogs.Messages, QStringList { "Are you sure you want to delete all saved readings?" });
        QTRY_COMPARE(rig.meter->SaveCount(), size_t(0));
        panel->actSaveView()->trigger();
        QTRY_COMPARE(rig.dialogs.Messages.size(), 2);
        QCOMPARE(rig.dialogs.Messages.last(), QString("The save is empty."));
        QVERIFY(!view->isVisible());
        QVERIFY(rig.meter->Streaming());

        // Closing the view after the cable was let go sends nothing anywhere
        // and upsets nothing; the next connect streams as usual.
        view->show();
        rig.w->ActionConnect()->trigger();
        QVERIFY(!rig.w->DeviceSelector()->Actived());
        const size_t commands = rig.meter->CommandLog().size();
        view->close();
        QCOMPARE(rig.meter->CommandLog().size(), commands);
        QCOMPARE(rig.dialogs.Messages.size(), 2);
        rig.w->ActionConnect()->trigger();
        QVERIFY(rig.w->DeviceSelector()->Actived());
        QTRY_VERIFY(rig.meter->Streaming());
    }

    // Readings stored from the panel come back page by page; deleting one
    // renumbers the rest on the meter and in the view; a page saved to a file
    // loads into the live log; closing resumes the live stream.
    void savedReadingsDownload()
    {
        TRig rig;
        QVERIFY(rig.connect(1.0));
        TfrmSetting* panel = rig.panel();
        const int preloaded = int(rig.meter->SaveCount());
        constexpr int Stored = 22;
        for (int i = 0; i < Stored; ++i) {
            rig.meter->SetInput(1.0 + 0.25 * i);
            rig.meter->Advance(TSimMeter::ReadingPeriodMs);
            panel->actSave()->trigger();
            QTRY_COMPARE(int(rig.meter->SaveCount()), preloaded + i + 1);
        }
        const int total = preloaded + Stored;
        // Reading n (1-based) on the meter, for those stored here.
        const auto value = [&](int n) { return 1.0 + 0.25 * (n - preloaded - 1); };

        TfrmSave* view = rig.saveView();
        panel->actSaveView()->trigger();
        QTRY_VERIFY(view->isVisible());
        QVERIFY(!rig.meter->Streaming());
        QCOMPARE(view->TotalBox()->text(), QString::number(total));
        // The layout timer runs a second after the count; fire it now unless
        // a slow machine already let it run.
        const auto layout = [&] {
            if (view->Download().RecordTimer().isActive())
                view->Download().LayoutTick();
        };
        layout();
        QTRY_VERIFY(!view->Download().Downloading());
        QCOMPARE(view->RecordCount(), 20);

        // Checks that the view holds readings first..last, in order.
        const auto pageHolds = [&](int first, int last) {
            if (view->RecordCount() != last - first + 1)
                return false;
            for (int n = first; n <= last; ++n) {
                const int row = n - first;
                if (view->RecordText(row, fNo) != QString::number(n))
                    return false;
                if (n > preloaded && Number(view->RecordText(row, fMainValue)) != value(n))
                    return false;
            }
            return true;
        };
        QVERIFY(pageHolds(1, 20));

        // Ten a page, typed: three pages.
        view->RecordsBox()->selectAll();
        QTest::keyClicks(view->RecordsBox(), "10");
        QVERIFY(view->Download().RecordTimer().isActive());
        view->Download().LayoutTick();
        QCOMPARE(view->PageCount(), 3);
        QTRY_VERIFY(pageHolds(1, 10));
        const auto turn = [&](void (TfrmSave::*click)(), int page) {
            (view->*click)();
            if (view->PageBox()->text() != QString::number(page))
                return false;
            view->Download().PageTick();
            return QTest::qWaitFor([&] { return !view->Download().Downloading(); });
        };
        QVERIFY(turn(&TfrmSave::NextClick, 2));
        QVERIFY(pageHolds(11, 20));
        QVERIFY(turn(&TfrmSave::NextClick, 3));
        QVERIFY(pageHolds(21, total));
        QVERIFY(turn(&TfrmSave::NextClick, 1));
        QVERIFY(pageHolds(1, 10));
        QVERIFY(turn(&TfrmSave::PriorClick, 3));
        QVERIFY(pageHolds(21, total));

        // Delete reading 22: the meter renumbers, the count comes back and
        // the pages are laid out and fetched again.
        view->Model()->Flush();
        view->Grid()->selectRow(1);
        rig.dialogs.MessageAnswers.push_back(QMessageBox::Yes);
        QTest::mouseClick(view->DeleteButton(), Qt::LeftButton);
        QCOMPARE(rig.dialogs.Messages, QStringList { "Are you sure that you want to delete this record?" });
        QTRY_COMPARE(int(rig.meter->SaveCount()), total - 1);
        QTRY_COMPARE(view->TotalBox()->text(), QString::number(total - 1));
        QCOMPARE(view->RecordsBox()->text(), QString("20"));
        layout();
        QTRY_COMPARE(view->PageCount(), 2);
        QCOMPARE(view->PageBox()->text(), QString("1"));
        QTRY_VERIFY(!view->Download().Downloading());
        QVERIFY(turn(&TfrmSave::NextClick, 2));
        QCOMPARE(view->RecordCount(), total - 1 - 20);
        QCOMPARE(view->RecordText(0, fNo), QString("21"));
        QCOMPARE(Number(view->RecordText(1, fMainValue)), value(23)); // was 23
        QVERIFY(!rig.meter->Streaming());

        // The page to a file, and the file into the live log.
        const QString file = rig.dir.filePath("saved.xls");
        rig.dialogs.FileAnswers.push_back(file);
        view->SaveClick();
        QCOMPARE(rig.dialogs.Messages.last(), QString("The file was saved."));
        const int liveRows = rig.record()->RecordCount();
        const int messages = rig.dialogs.Messages.size();
        rig.dialogs.FileAnswers.push_back(file);
        rig.record()->LoadClick();
        QCOMPARE(rig.dialogs.Messages.size(), messages); // no "Failed to Load File!"
        QCOMPARE(rig.record()->RecordCount(), liveRows + view->RecordCount());
        for (int r = 0; r < view->RecordCount(); ++r) {
            for (int f : { int(fNo), int(fModePrimary), int(fMainValue), int(fMainUnit) })
                QCOMPARE(rig.record()->RecordText(liveRows + r, f), view->RecordText(r, f));
            QVERIFY(qAbs(rig.record()->Model()->Store().Row(liveRows + r).Time - view->Model()->Store().Row(r).Time)
                < 1e-6);
        }

        // The cable pulled during a download: no crash, the rows stay and
        // can be saved; connected again, the stream stays stopped while the
        // view is open and starts when it closes.
        view->PriorClick();
        view->Download().PageTick();
        QVERIFY(view->Download().Downloading());
        QVERIFY(rig.bus->Unplug(rig.cable));
        QTRY_VERIFY(!rig.w->DeviceSelector()->Actived());
        QVERIFY(!view->Download().Downloading());
        QVERIFY(!view->Download().ResendTimer().isActive());
        QVERIFY(view->isVisible());
        rig.dialogs.FileAnswers.push_back(rig.dir.filePath("after.xls"));
        view->SaveClick();
        QCOMPARE(rig.dialogs.Messages.last(), QString("The file was saved."));
        QVERIFY(rig.bus->Plug(rig.cable));
        rig.w->ActionConnect()->trigger();
        QVERIFY(rig.w->DeviceSelector()->Actived());
        rig.meter->Advance(1000);
        QVERIFY(!rig.meter->Streaming());

        view->close();
        QCOMPARE(view->RecordCount(), 0);
        QTRY_VERIFY(rig.meter->Streaming());
    }

    // The record start dialog's boxes go to the meter; the LCD shows the
    // record panel while it runs; Stop ends it.
    void recordingStartAndStop()
    {
        TRig rig;
        QVERIFY(rig.connect());
        TfrmSetting* panel = rig.panel();
        const size_t recordings = rig.meter->RecordingCount();
        QWidget* recordPanel = rig.lcdPart<QWidget>("pnlRecord");
        QVERIFY(recordPanel && recordPanel->isHidden());

        // Cancel sends nothing.
        panel->actRecordStart()->trigger();
        QVERIFY(!rig.meter->Recording());

        bool asked = false;
        rig.dialogs.OnExec = [&](QDialog* d) {
            auto* set = qobject_cast<TfrmRecordSet*>(d);
            asked = set != nullptr;
            if (!set)
                return int(QDialog::Rejected);
            QTest::keyClicks(set->edtName(), "RUN1");
            set->edtIntervalSec()->setText("2");
            set->edtDurationMin()->setText("3");
            QTest::mouseClick(set->btnStart(), Qt::LeftButton);
            return set->result();
        };
        panel->UpdateActions();
        QVERIFY(panel->actRecordStart()->isEnabled());
        panel->actRecordStart()->trigger();
        QVERIFY(asked);
        QTRY_VERIFY(rig.meter->Recording());

        rig.meter->Advance(5000);
        QTRY_VERIFY(rig.lcd()->Record_());
        QVERIFY(!recordPanel->isHidden());
        QTRY_VERIFY(rig.lcd()->Reading().RecordSamples >= 2);
        QCOMPARE(rig.lcdPart<QLabel>("lblSamples")->text(), QString::number(rig.lcd()->Reading().RecordSamples));
        QCOMPARE(rig.lcdPart<QLabel>("lblElapse")->text(), TfrmLCD::FormatDuration(rig.lcd()->Reading().RecordElapse));
        QVERIFY(rig.lcd()->Reading().RecordElapse >= 4);
        QVERIFY(rig.lcd()->Reading().RecordRemainning + rig.lcd()->Reading().RecordElapse <= 180);
        // While it runs, starting another and the save menu are off.
        panel->UpdateActions();
        QVERIFY(!panel->actRecordStart()->isEnabled());
        QVERIFY(!panel->actSave()->isEnabled());
        QVERIFY(panel->actRecordStop()->isEnabled());
        const uint32_t shown = rig.lcd()->Reading().RecordSamples;

        panel->actRecordStop()->trigger();
        QTRY_VERIFY(!rig.meter->Recording());
        rig.meter->Advance(600);
        QTRY_VERIFY(!rig.lcd()->Record_());
        QVERIFY(!recordPanel->isVisible());
        QCOMPARE(rig.meter->RecordingCount(), recordings + 1);
        const auto made = rig.meter->RecordingAt(rig.meter->RecordingCount());
        QVERIFY(made);
        QCOMPARE(made->Name, QByteArray("RUN1"));
        QCOMPARE(made->Interval, uint16_t(2));
        QCOMPARE(made->PlannedSeconds, uint32_t(180));
        QVERIFY(made->Samples.size() >= shown);

        // "View" of the record menu: the stream halts, the view takes the
        // count and downloads recording 1; Prior wraps to the new one.
        auto* view = static_cast<TfrmTrend*>(rig.w->DockForm(DockTrend));
        panel->UpdateActions();
        panel->actRecordView()->trigger();
        QTRY_COMPARE(int(view->Count()), int(rig.meter->RecordingCount()));
        QVERIFY(view->isVisible());
        QCOMPARE(view->windowTitle(), QString("View Record"));
        QVERIFY(!rig.meter->Streaming());
        const TSimRecording battery = *rig.meter->RecordingAt(1);
        QTRY_VERIFY(downloaded(view, battery));
        view->PrevButton()->click();
        QTRY_VERIFY(downloaded(view, *made));
        QCOMPARE(view->NameBox()->text(), QString("RUN1"));

        // Stop after the first block of recording 1 and save what came.
        rig.meter->SetLinkPaced(true);
        view->NextButton()->click();
        QTRY_VERIFY((rig.meter->Advance(100), view->Download().SampleData().Count() == 250));
        QVERIFY(view->StopButton()->isEnabled());
        view->StopButton()->click();
        QVERIFY(!view->StopButton()->isEnabled());
        QVERIFY(view->TopToolbar()->isEnabled());
        rig.dialogs.FileAnswers = { rig.dir.filePath("part.rd") };
        view->SaveButton()->click();
        QCOMPARE(rig.dialogs.Messages.takeLast(), QString("File saved successfully."));

        // Loaded: the description with its announced count, 250 samples
        // plotted; saved again, the same bytes.
        rig.dialogs.FileAnswers = { rig.dir.filePath("part.rd"), rig.dir.filePath("again.rd") };
        view->OpenButton()->click();
        QCOMPARE(rig.dialogs.Messages.takeLast(), QString("The file was loaded."));
        QVERIFY(view->IsLoadMode());
        QCOMPARE(view->SamplesBox()->text(), QString::number(battery.Samples.size()));
        QCOMPARE(view->Chart()->MainSeries()->BackYValues().size(), size_t(250));
        view->SaveButton()->click();
        QFile a(rig.dir.filePath("part.rd")), b(rig.dir.filePath("again.rd"));
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), a.readAll());

        // Exit asks for the list again; the current recording downloads anew.
        rig.meter->SetLinkPaced(false);
        view->CloseLoadModeButton()->click();
        QVERIFY(!view->IsLoadMode());
        QTRY_VERIFY(downloaded(view, battery));

        // Delete it: the count follows.
        const size_t before = rig.meter->RecordingCount();
        rig.dialogs.MessageAnswers = { QMessageBox::Yes };
        view->DeleteButton()->click();
        QTRY_COMPARE(int(view->Count()), int(before - 1));
        QCOMPARE(rig.meter->RecordingCount(), before - 1);
        QCOMPARE(rig.meter->RecordingAt(1)->Name, QByteArray("ROOM"));

        view->close();
        QTRY_VERIFY(rig.meter->Streaming());
    }

    // REL from the panel, a reference typed into its edit, and back.
    void relRoundTrip()
    {
        TRig rig;
        QVERIFY(rig.connect(4.0));
        TfrmSetting* panel = rig.panel();
        QGroupBox* relBox = TfrmSetting::FindGroup(panel->Sheet(VdcSheet), TfrmSetting::gtRel);
        QVERIFY(relBox && relBox->isHidden());
        QRadioButton* rel = panel->SecondaryButton(VdcSheet, 2);
        QCOMPARE(rel->text(), QString("REL"));

        clickRadio(rel);
        QTest::mouseClick(panel->UpdateButton(VdcSheet), Qt::LeftButton);
        QTRY_VERIFY(rig.meter->Rel());
        rig.meter->Advance(600);
        QTRY_VERIFY(rig.lcd()->Rel());
        QVERIFY(!rig.lcdPart<QLabel>("lcdRel")->isHidden());
        QVERIFY(!relBox->isHidden());
        QVERIFY(panel->Rel());

        // Type a reference; letters are refused by the edit.
        QLineEdit* edit = panel->RelEdit(VdcSheet);
        edit->clear();
        const QString dot = rig.w->Commander()->Dot();
        QTest::keyClicks(edit, "2x" + dot + "5");
        QCOMPARE(edit->text(), "2" + dot + "5");
        QVERIFY(panel->RelTimer()->isActive());
        QVERIFY(qFuzzyCompare(rig.meter->RelValue(), 4.0f)); // not sent before the timer fires
        panel->tmrRelTimer();
        QVERIFY(!panel->RelTimer()->isActive());
        QTRY_COMPARE(rig.meter->RelValue(), 2.5f);
        rig.meter->Advance(600);
        QTRY_COMPARE(Number(rig.lcd()->DisplayMainText()), 1.5);
        QVERIFY(rig.lcd()->Rel());
        QCOMPARE(rig.lcd()->Reading().Aux2.Value, 2.5f); // the reference

        // Text that is no number is replaced by the measurement and not sent;
        // a reference past the range is pulled inside it.
        edit->setText("-");
        panel->tmrRelTimer();
        QCOMPARE(edit->text(), rig.lcdPart<QLineEdit>("lcdDisplayAux3")->text());
        QCOMPARE(Number(edit->text()), 4.0);
        QCOMPARE(rig.meter->RelValue(), 2.5f);
        QCOMPARE(rig.lcd()->RangeMax(), 6);
        edit->setText("99");
        panel->tmrRelTimer();
        QTRY_COMPARE(rig.meter->RelValue(), 5.0f);

        // Leave REL by the first secondary button.
        clickRadio(panel->SecondaryButton(VdcSheet, 1));
        QTest::mouseClick(panel->UpdateButton(VdcSheet), Qt::LeftButton);
        QTRY_VERIFY(!rig.meter->Rel());
        rig.meter->Advance(600);
        QTRY_VERIFY(!rig.lcd()->Rel());
        QVERIFY(rig.lcdPart<QLabel>("lcdRel")->isHidden());
        QVERIFY(relBox->isHidden());
        QTRY_COMPARE(Number(rig.lcd()->DisplayMainText()), 4.0);
        QVERIFY(!rig.meter->Rel());
    }

    void maxMinRoundTripAndHold()
    {
        TRig rig;
        QVERIFY(rig.connect(1.0));
        TfrmSetting* panel = rig.panel();
        panel->UpdateActions();
        QVERIFY(panel->actMaxMin()->isEnabled());
        panel->actMaxMin()->trigger();
        QTRY_VERIFY(rig.meter->MaxMin());
        for (double v : { 1.0, 3.0, 2.0 }) {
            rig.meter->SetInput(v);
            rig.meter->Advance(600);
        }
        QTRY_VERIFY(rig.lcd()->MaxMin());
        QTRY_COMPARE(rig.lcd()->Reading().Aux1.Value, 3.0f); // maximum
        QCOMPARE(rig.lcd()->Reading().Aux3.Value, 1.0f); // minimum
        QVERIFY(!rig.lcdPart<QLabel>("lcdMaximum")->isHidden());
        QCOMPARE(panel->ActiveSheetIndex(), int(TfrmSetting::MaxMinSheet));
        for (int i = 0; i < TfrmSetting::SheetCount; ++i)
            QCOMPARE(panel->SheetVisible(i), i == TfrmSetting::MaxMinSheet);
        panel->UpdateActions();
        QVERIFY(!panel->actRecordStart()->isEnabled());

        // Its sheet's Save stores a reading on the meter.
        const size_t saved = rig.meter->SaveCount();
        panel->actMaxMinSave()->trigger();
        QTRY_COMPARE(rig.meter->SaveCount(), saved + 1);

        panel->actMaxMinExit()->trigger();
        QTRY_VERIFY(!rig.meter->MaxMin());
        rig.meter->Advance(600);
        QTRY_VERIFY(!rig.lcd()->MaxMin());
        QVERIFY(rig.lcdPart<QLabel>("lcdMaximum")->isHidden());
        QCOMPARE(panel->ActiveSheetIndex(), VdcSheet);
        QVERIFY(panel->SheetVisible(VdcSheet));
        QVERIFY(!panel->SheetVisible(TfrmSetting::MaxMinSheet));

        // Hold freezes what the LCD shows; a second Hold lets it go.
        panel->actHold()->trigger();
        QTRY_VERIFY(rig.meter->Hold());
        rig.meter->Advance(600);
        QTRY_VERIFY(rig.lcd()->Hold());
        QVERIFY(!rig.lcdPart<QLabel>("lcdHold")->isHidden());
        const QString held = rig.lcd()->DisplayMainText();
        rig.meter->SetInput(5.0);
        rig.meter->Advance(900);
        QTRY_VERIFY(rig.meter->AvailableBytes() == 0);
        QCoreApplication::processEvents();
        QCOMPARE(rig.lcd()->DisplayMainText(), held);
        panel->actHold()->trigger();
        QTRY_VERIFY(!rig.meter->Hold());
        rig.meter->Advance(600);
        QTRY_COMPARE(Number(rig.lcd()->DisplayMainText()), 5.0);
        QVERIFY(!rig.lcd()->Hold());
        QVERIFY(rig.lcdPart<QLabel>("lcdHold")->isHidden());
    }

    // Every logged row is one chart point with the same value; after
    // disconnecting, the chart's indicator reads the matching row back.
    void recordLogAndChartAgree()
    {
        TRig rig;
        QVERIFY(rig.connect(1.0));
        TfrmRecord* record = rig.record();
        TfrmChart* chart = rig.chart();
        TWaveform* wave = chart->Chart();
        QTRY_VERIFY(record->RecordCount() > 0);
        QCOMPARE(int(wave->MainSeries()->BackYValues().size()), record->RecordCount());

        // The meter's switch turned to another function: log and chart
        // start over together.
        const QString vdc = record->RecordText(0, fModePrimary);
        rig.meter->SetState(0x1111, 1, true);
        rig.meter->Advance(600);
        QTRY_COMPARE(rig.lcd()->MeasureCode(), uint16_t(0x1111));
        QTRY_VERIFY(record->RecordCount() > 0 && record->RecordText(0, fModePrimary) != vdc);
        const QString vac = record->RecordText(0, fModePrimary);
        const int first = record->RecordCount();

        constexpr int Steps = 12;
        for (int i = 0; i < Steps; ++i) {
            rig.meter->SetInput(1.0 + 0.25 * i);
            rig.meter->Advance(TSimMeter::ReadingPeriodMs);
        }
        const auto lastValue = [&] {
            QString value, unit;
            return record->RecordCount() > 0
                && record->MainValueOfRow(record->RecordCount() - 1, value, unit)
                && Number(value) == 1.0 + 0.25 * (Steps - 1);
        };
        QTRY_VERIFY(lastValue());
        const int rows = record->RecordCount();
        QVERIFY(rows >= first + Steps);

        // One point per row, same value, in order.
        QCOMPARE(int(wave->MainSeries()->BackYValues().size()), rows);
        QCOMPARE(int(wave->BackXValues().size()), rows);
        for (int i = 0; i < rows; ++i) {
            QString value, unit;
            QVERIFY(record->MainValueOfRow(i, value, unit));
            QCOMPARE(unit, QString("V"));
            QCOMPARE(record->RecordText(i, fModePrimary), vac);
            QCOMPARE(wave->MainSeries()->BackYValues()[size_t(i)], Number(value));
        }

        // Connected, the indicator is off: keys move nothing.
        wave->setFocus();
        QTest::keyClick(wave, Qt::Key_Right);
        QVERIFY(chart->SampleIndexBox()->text().isEmpty());

        disconnectRig(rig);
        QVERIFY(wave->IndicatorShow());
        struct {
            int key, row;
        } const moves[] = { { Qt::Key_Home, 0 }, { Qt::Key_Right, 1 }, { Qt::Key_Right, 2 },
            { Qt::Key_PageDown, 12 }, { Qt::Key_Left, 11 }, { Qt::Key_End, rows - 1 } };
        for (const auto& m : moves) {
            QTest::keyClick(wave, Qt::Key(m.key));
            const int j = wave->YValueIndexs()[size_t(wave->IndicatorIndex())];
            QCOMPARE(j, m.row);
            QString value, unit;
            QVERIFY(record->MainValueOfRow(j, value, unit));
            QCOMPARE(chart->SampleIndexBox()->text(), QString::number(m.row + 1));
            QCOMPARE(chart->YValueBox()->text(), value);
            QCOMPARE(chart->UnitLabel()->text(), unit);
            QVERIFY(!chart->XValueBox()->text().isEmpty());
        }
        QCOMPARE(Number(chart->YValueBox()->text()), 1.0 + 0.25 * (Steps - 1));
    }

private:
    static void disconnectRig(TRig& rig)
    {
        rig.w->ActionConnect()->trigger();
        QVERIFY(!rig.w->DeviceSelector()->Actived());
        QVERIFY(!rig.meter->Streaming());
    }
};

QTEST_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
