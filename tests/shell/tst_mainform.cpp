// The main window against the simulated meter on an emulated cable: the
// whole path from the chip layers through the engine to the LCD.
#include "common/FakeDialogs.h"
#include "common/XFrame.h"
#include "dock/DockHosts.h"
#include "dock/DockManager.h"
#include "dock/DockSite.h"
#include "dock/DockTitleStrip.h"
#include "dock/TransparentForm.h"
#include "display/ChartView.h"
#include "display/LCDView.h"
#include "log/Record.h"
#include "protocol/Commander.h"
#include "shell/MainForm.h"
#include "shell/Options.h"
#include "shell/ReconnectBar.h"
#include "sim/EmulatedCH9329.h"
#include "sim/EmulatedCP2110.h"
#include "sim/EmulatedHidBus.h"
#include "sim/SimMeter.h"
#include "transport/DeviceSelector.h"
#include "transport/ReconnectWatch.h"
#include "trend/Trend.h"
#include "waveform/Waveform.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include "control/Setting.h"
#include <QLabel>
#include <QtTest>

namespace {
// Builds a mouse event whose local position is mapped from the global one, so both agree wherever
// w sits, and delivers it with sendEvent, so the widget's handler has run before Send returns and
// no event loop turn is needed.
void Send(QWidget* w, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(w->mapFromGlobal(global)), QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Drags View by its title strip to To (screen coordinates) and lets go.
void DragStrip(TDockableForm* View, QPoint To)
{
    auto* strip = View->findChild<TDockTitleStrip*>();
    // The grab point is 20 px in from the strip's left end at half its height, in screen
    // coordinates, so it falls on the strip whatever the view's size.
    const QPoint from = strip->mapToGlobal(QPoint(20, strip->height() / 2));
    // Press, moves and release carry the buttons as real events do: the press and release name
    // LeftButton as the button, the moves name none while LeftButton is held, and the release
    // holds nothing.
    Send(strip, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // A small move of 15 px each way, with the button held, comes before the jump to To, so the
    // strip sees a movement near the press point first.
    Send(strip, QEvent::MouseMove, from + QPoint(15, 15), Qt::NoButton, Qt::LeftButton);
    Send(strip, QEvent::MouseMove, To, Qt::NoButton, Qt::LeftButton);
    Send(strip, QEvent::MouseButtonRelease, To, Qt::LeftButton, Qt::NoButton);
}

// What the screen shows of View, taken from the X server.
QImage OnScreen(const QWidget* View)
{
    // The grab is taken from the top-level window at View's offset inside it, so the picture is
    // what the server shows for View's rectangle, including anything drawn over it.
    const QWidget* w = View->window();
    const QPoint at = View->mapTo(w, QPoint());
    // Converted to RGB32 so that it compares pixel for pixel with Painted's image of the same
    // widget.
    return w->screen()->grabWindow(w->winId(), at.x(), at.y(), View->width(), View->height()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether the grid shows its last row.
bool ShowsLastRow(TfrmRecord* Record)
{
    // True only while the grid is visible and the cell of the last row in column 0 lies wholly
    // inside the viewport; with no rows the index is invalid, its rectangle is null and contains
    // gives false.
    QTableView* grid = Record->Grid();
    const QModelIndex last = grid->model()->index(grid->model()->rowCount() - 1, 0);
    return grid->isVisible() && grid->viewport()->rect().contains(grid->visualRect(last));
}

// What View paints, as it would be on the screen.
QImage Painted(QWidget* View) { return View->grab().toImage().convertToFormat(QImage::Format_RGB32); }
} // namespace

// Each test builds its own main window; those that need a meter call plugCable, and cleanup takes
// the emulated bus away after every test, so no test sees another's cable.
class TestMainForm : public QObject {
    Q_OBJECT

    std::shared_ptr<TEmulatedHidBus> bus;
    // The simulated meter behind the emulated cable; tests set its state and input and drive its
    // clock with Advance.
    std::shared_ptr<TSimMeter> meter;
    // The identifier AddCable returned, used to unplug, plug again and reach the chip of this one
    // cable.
    QString cable;

    // A new bus with one CP2110 cable around a new meter; registering the bus is what lets the
    // main window's connect find the cable.
    void plugCable()
    {
        bus = std::make_shared<TEmulatedHidBus>();
        meter = std::make_shared<TSimMeter>(false);
        cable = bus->AddCable(std::make_shared<TEmulatedCP2110>(meter));
        THidBuses::Register(bus);
    }

private slots:
    // Runs once before all tests and stays set for all of them;
    // connectWithNothingPresentShowsMessage expects no device whenever no emulated bus is
    // registered.
    void initTestCase() { THidBuses::SetSystemBusEnabled(false); }

    // Runs after every test function; bus is null in tests that never plugged a cable, so the
    // unregister is guarded, and both pointers are dropped so the next test starts with nothing
    // registered.
    void cleanup()
    {
        if (bus)
            THidBuses::Unregister(bus.get());
        bus.reset();
        meter.reset();
    }

    void startsWithViewsInPlace()
    {
        // Made before the form in every test, so the form's message boxes and file dialogs are
        // answered by it and recorded in Messages and FileFilters.
        TFakeDialogs dialogs;
        TMainForm w;
        QCOMPARE(w.windowTitle(), QString("ZR417A V1.05"));
        QCOMPARE(w.ActionConnect()->text(), QString("&Connect"));
        QVERIFY(w.minimumSize() == QSize(1000, 730));
        // Listed in dock-index order, one caption per index from 0 up to DockCount - 1.
        const char* captions[] = { "LCD", "Record", "Setting", "Chart", "View Save", "View Record" };
        for (int i = 0; i < DockCount; ++i) {
            QVERIFY(w.DockForm(i));
            QCOMPARE(w.DockForm(i)->windowTitle(), QString(captions[i]));
            // The view at each index is also the commander's receiver at that same index, so
            // replies reach the view the index names.
            QCOMPARE(w.Commander()->DockForms()[i], static_cast<TReceiver*>(w.DockForm(i)));
        }
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The range from DockLCD to DockChart is the start-up set of visible views; View Save and
        // View Record start hidden.
        for (int i = DockLCD; i <= DockChart; ++i)
            QVERIFY(w.DockForm(i)->isVisible());
        QVERIFY(!w.DockForm(DockSave)->isVisible());
        QVERIFY(!w.DockForm(DockTrend)->isVisible());
    }

    void toolBarKeepsItsLayout()
    {
        plugCable();
        TFakeDialogs dialogs;
        TMainForm w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The bar is found by its object name, so renaming it breaks this test.
        auto* bar = w.findChild<QToolBar*>("CoolBar1");
        QVERIFY(bar);
        QList<QRect> before;
        for (QAction* a : bar->actions()) {
            if (a->isSeparator())
                continue;
            // Every picture really is 24 x 24, so the captions line up.
            QCOMPARE(a->icon().pixmap(QSize(24, 24), 1.0).size(), QSize(24, 24));
            // The geometry of the button for each action, taken before connecting, to compare with
            // the same buttons after the caption changes.
            before << bar->widgetForAction(a)->geometry();
        }
        // All buttons have one size, so the longer caption after connecting cannot change the size
        // of one of them alone.
        for (const QRect& r : before)
            QCOMPARE(r.size(), before.first().size());
        w.ActionConnect()->trigger();
        QCOMPARE(w.ActionConnect()->text(), QString("Dis&connect"));
        // Lets the tool bar lay itself out again after the caption change before the geometries
        // are read a second time.
        QCoreApplication::processEvents();
        QList<QRect> after;
        for (QAction* a : bar->actions())
            if (!a->isSeparator())
                after << bar->widgetForAction(a)->geometry();
        QCOMPARE(after, before); // nothing moved
        w.ActionConnect()->trigger();
    }

    // The keyboard: Escape closes Options wherever its focus starts, Tab
    // leaves the record grid, and the usual keys do their usual things.
    void keyboardWorksAsUsual()
    {
        {
            TfrmOptions options;
            options.SetOptions({ true, 100, 1, false }); // Infinite: the points box greyed
            options.show();
            options.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&options));
            // Whatever widget takes the first focus must be enabled; with the points box greyed,
            // focus cannot rest there.
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus && focus->isEnabled());
            // Escape is sent to that widget, not to the dialog, so the test holds wherever the
            // focus starts.
            QTest::keyClick(focus, Qt::Key_Escape);
            QVERIFY(options.isHidden());
            QCOMPARE(options.result(), int(QDialog::Rejected));
        }

        TFakeDialogs dialogs;
        TMainForm w;
        w.resize(1200, 800);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* record = static_cast<TfrmRecord*>(w.DockForm(DockRecord));
        QTableView* grid = record->Grid();
        grid->setFocus();
        // Waited for, since the focus change may be applied only once events are processed.
        QTRY_VERIFY(grid->hasFocus());
        QTest::keyClick(grid, Qt::Key_Tab);
        QVERIFY2(!grid->hasFocus(), "Tab stays in the grid");

        // Ctrl+S and Ctrl+O in the log ask for a file, as Save and Load do.
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        QTest::keyClick(grid, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_O, Qt::ControlModifier);
        // Each shortcut opened one file dialog, and each file dialog leaves one entry in
        // FileFilters, so the two keys give two.
        QCOMPARE(dialogs.FileFilters.size(), 2);

        QCOMPARE(w.findChild<QAction*>("ActionHelpUserManual")->shortcut(), QKeySequence(QKeySequence::HelpContents));
        QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
        // Ctrl+Q closes the window; the wait allows the close to be handled through the event
        // loop.
        QTRY_VERIFY(w.isHidden());
    }

    // Every button of the tool bar and the record log says in its tool tip
    // what it does, not its caption once more.
    void toolTipsSayWhatButtonsDo()
    {
        TFakeDialogs dialogs;
        TMainForm w;
        QList<QToolButton*> buttons = w.findChild<QToolBar*>("CoolBar1")->findChildren<QToolButton*>();
        buttons += w.DockForm(DockRecord)->findChildren<QToolButton*>();
        int seen = 0;
        for (const QToolButton* b : std::as_const(buttons)) {
            // Skipped: buttons with no caption, Qt's own extension button of the tool bar, and the
            // buttons on dock title strips.
            if (b->text().isEmpty() || b->objectName() == "qt_toolbar_ext_button" || b->parent()->inherits("TDockTitleStrip"))
                continue;
            QString caption = b->text();
            caption.remove('&');
            const QString tip = b->toolTip();
            // The tip must be more than 12 characters longer than the caption with its '&' removed
            // and ends trimmed; a caption of "Save" (4) needs a tip of at least 17 characters.
            QVERIFY2(tip.size() > caption.trimmed().size() + 12, qPrintable(caption + ": " + tip));
            ++seen;
        }
        // At least 14 buttons are checked, so the loop cannot pass by skipping them all.
        QVERIFY(seen >= 14);
    }

    void meterControlsNeedAConnection()
    {
        plugCable();
        TFakeDialogs dialogs;
        TMainForm w;
        auto* panel = static_cast<TfrmSetting*>(w.DockForm(DockSetting));
        // True if any single control is enabled, so the checks before connecting and after
        // disconnecting fail on the first control left on.
        auto controlsEnabled = [&] {
            return panel->actMaxMin()->isEnabled() || panel->actHold()->isEnabled() || panel->btnSave()->isEnabled()
                || panel->btnRecord()->isEnabled() || panel->actSave()->isEnabled()
                || panel->actRecordView()->isEnabled() || panel->UpdateButton(0)->isEnabled()
                || panel->RangeList(0)->isEnabled() || panel->RelEdit(0)->isEnabled();
        };
        QVERIFY(!controlsEnabled());
        w.ActionConnect()->trigger();
        QVERIFY(w.DeviceSelector()->Actived());
        // After connecting, each of these must be enabled; btnRecord and actSave are not required
        // here, though they count in controlsEnabled.
        QVERIFY(panel->actMaxMin()->isEnabled() && panel->actHold()->isEnabled() && panel->btnSave()->isEnabled()
            && panel->actRecordView()->isEnabled() && panel->UpdateButton(0)->isEnabled()
            && panel->RangeList(0)->isEnabled() && panel->RelEdit(0)->isEnabled());
        w.ActionConnect()->trigger();
        QVERIFY(!w.DeviceSelector()->Actived());
        QVERIFY(!controlsEnabled());
    }

    void settingsAreLoadedAtStartAndOptionsSaveThem()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath("Config.ini");
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A settings file with only a Record section, written before the form is made, so the
            // form must read these values at start.
            f.write("[Record]\nIsInfinite=0\nPoints=20000\nRate=2\nIsSkipRepeat=1\n");
        }
        TFakeDialogs dialogs;
        TMainForm w(nullptr, ini);
        auto* record = static_cast<TfrmRecord*>(w.DockForm(DockRecord));
        QCOMPARE(record->Record_IsInfinite(), false);
        QCOMPARE(record->Record_Points(), 20000);
        QCOMPARE(record->Rate(), 2);
        QCOMPARE(record->IsSkipRepeat(), true);

        // Cancel keeps what the file holds; OK stores the dialog's values.
        record->SetRate(7);
        // No OnExec is set yet, so the fake dialog does not return Accepted and the options are
        // not stored.
        w.ActionOptions()->trigger();
        // After the dialog is not accepted, the log holds the file's rate of 2 again, not the 7
        // set just before.
        QCOMPARE(record->Rate(), 2);
        dialogs.OnExec = [](QDialog* d) {
            auto* o = qobject_cast<TfrmOptions*>(d);
            // Starts from the dialog's own values and changes only Rate, so the other fields keep
            // what was loaded and the check on Points shows they are written back unchanged.
            TRecordOptions v = o->Options();
            v.Rate = 5;
            o->SetOptions(v);
            return int(QDialog::Accepted);
        };
        w.ActionOptions()->trigger();
        QCOMPARE(record->Rate(), 5);
        QCOMPARE(LoadSettings(ini).Rate, 5);
        QCOMPARE(LoadSettings(ini).Record_Points, 20000);
    }

    // "Fit Y to data" is kept per chart, beside the record log's options.
    void chartFitModeIsKeptPerChart()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath("Config.ini");
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Record]\nIsInfinite=0\nPoints=20000\nRate=2\nIsSkipRepeat=1\n");
        }
        TFakeDialogs dialogs;
        {
            // The form lives in its own scope, so it is gone before the file is read below.
            TMainForm w(nullptr, ini);
            auto* live = static_cast<TfrmChart*>(w.DockForm(DockChart))->Chart();
            QVERIFY(!live->AxisYFit()); // the axis reaches to 0 by default
            live->FitYAction()->trigger();
            QVERIFY(live->AxisYFit());
        }
        // Matches the file as written: IsInfinite 0, Points 20000, Rate 2, IsSkipRepeat 1; the
        // chart setting did not disturb the Record section.
        QCOMPARE(LoadSettings(ini), (TRecordOptions { false, 20000, 2, true }));
        // The first value follows the live chart's fit switch, which was turned on; the second
        // stays off, as the trend chart shows on the next start.
        QCOMPARE(LoadChartOptions(ini), (TChartOptions { true, false }));
        TMainForm again(nullptr, ini);
        QVERIFY(static_cast<TfrmChart*>(again.DockForm(DockChart))->Chart()->AxisYFit());
        QVERIFY(!static_cast<TfrmTrend*>(again.DockForm(DockTrend))->Chart()->AxisYFit());
    }

    void viewSwitchHidesAndShowsInPlace()
    {
        TFakeDialogs dialogs;
        TMainForm w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        TDockableForm* lcd = w.DockForm(DockLCD);
        // The view's parent is kept to show that hiding and showing again puts it back in the same
        // place rather than docking it anew.
        QWidget* place = lcd->parentWidget();
        QVERIFY(w.ViewAction(DockLCD)->isChecked());
        w.ViewAction(DockLCD)->trigger();
        QVERIFY(!lcd->isVisible());
        QVERIFY(!w.ViewAction(DockLCD)->isChecked());
        w.ViewAction(DockLCD)->trigger();
        QVERIFY(lcd->isVisible());
        QCOMPARE(lcd->parentWidget(), place);
        QVERIFY(w.ViewAction(DockLCD)->isChecked());
    }

    // The issue's own check: chart onto the LCD's centre, the record log onto
    // the chart's left edge, the setting panel floating; a restart brings the
    // same arrangement back and Reset Layout the start-up one.
    void layoutSurvivesARestartAndResetRestoresTheStart()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath("Config.ini");
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Record]\nIsInfinite=0\nPoints=20000\nRate=2\nIsSkipRepeat=1\n");
        }
        TFakeDialogs dialogs;
        {
            TMainForm w(nullptr, ini);
            w.resize(1200, 800);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            TDockManager* dock = w.Dock();
            TDockableForm* chart = w.DockForm(DockChart);
            TDockableForm* record = w.DockForm(DockRecord);
            TDockableForm* setting = w.DockForm(DockSetting);
            // Fill onto the LCD makes the chart and the LCD share one tab host.
            dock->Drop(chart, w.DockForm(DockLCD), TDockSide::Fill);
            dock->Drop(record, chart, TDockSide::Left);
            // The rectangle is exactly what must come back after the restart.
            dock->FloatView(setting, QRect(300, 200, 500, 340));
            QVERIFY(dock->TabHostOf(chart) && dock->TabHostOf(chart) == dock->TabHostOf(w.DockForm(DockLCD)));
            QVERIFY(w.ViewAction(DockChart)->isChecked() && w.ViewAction(DockSetting)->isChecked());
            // Closing the window writes the layout into the same file.
            w.close();
        }
        QFile f(ini);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        // The Record section keeps its bytes at the start of the file; the layout goes into a
        // Layout section after it.
        QVERIFY(text.startsWith("[Record]\nIsInfinite=0\nPoints=20000\nRate=2\nIsSkipRepeat=1\n"));
        QVERIFY(text.contains("\n[Layout]\n"));

        TMainForm w(nullptr, ini);
        w.resize(1200, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        TDockManager* dock = w.Dock();
        TDockableForm* chart = w.DockForm(DockChart);
        TTabDockHost* tabs = dock->TabHostOf(chart);
        QVERIFY(tabs);
        QCOMPARE(dock->TabHostOf(w.DockForm(DockLCD)), tabs);
        // After the restart the chart's tab host sits in the left area, and the record log beside
        // it to its left.
        QCOMPARE(dock->AreaOf(chart), w.DockSite()->LeftDockPanel());
        QCOMPARE(dock->AreaOf(w.DockForm(DockRecord)), w.DockSite()->LeftDockPanel());
        QVERIFY(w.DockForm(DockRecord)->mapToGlobal(QPoint()).x() < tabs->mapToGlobal(QPoint()).x());
        QVERIFY(dock->IsFloating(w.DockForm(DockSetting)));
        QVERIFY(w.DockForm(DockSetting)->isVisible());
        // The floating panel returns at exactly the rectangle it was given.
        QCOMPARE(w.DockForm(DockSetting)->geometry(), QRect(300, 200, 500, 340));
        QVERIFY(!w.DockForm(DockSave)->isVisible() && !w.DockForm(DockTrend)->isVisible());
        QCOMPARE(static_cast<TfrmRecord*>(w.DockForm(DockRecord))->Rate(), 2);

        // Reset Layout applies the start-up arrangement in place, without a restart.
        w.ActionResetLayout()->trigger();
        QCOMPARE(w.ActionResetLayout()->text(), QString("Reset La&yout"));
        QVERIFY(!dock->TabHostOf(chart));
        // The start-up arrangement: LCD over the record log in the left area, the setting panel
        // over the chart in Panel1.
        QCOMPARE(dock->AreaOf(w.DockForm(DockLCD)), w.DockSite()->LeftDockPanel());
        QCOMPARE(dock->AreaOf(w.DockForm(DockRecord)), w.DockSite()->LeftDockPanel());
        QCOMPARE(dock->AreaOf(w.DockForm(DockSetting)), w.DockSite()->Panel1());
        QCOMPARE(dock->AreaOf(chart), w.DockSite()->Panel1());
        QVERIFY(w.DockForm(DockLCD)->mapToGlobal(QPoint()).y() < w.DockForm(DockRecord)->mapToGlobal(QPoint()).y());
        QVERIFY(w.DockForm(DockSetting)->mapToGlobal(QPoint()).y() < chart->mapToGlobal(QPoint()).y());
        for (int i = DockLCD; i <= DockChart; ++i)
            QVERIFY(w.DockForm(i)->isVisible() && w.ViewAction(i)->isChecked());
        // At start-up the left area is 400 px wide.
        QCOMPARE(w.DockSite()->LeftDockPanel()->width(), 400);
    }

    void damagedLayoutGivesTheStartUpArrangement()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath("Config.ini");
        // The Left entry lacks its closing bracket, so the saved arrangement cannot be read.
        const QByteArray damaged = "[Layout]\nVersion=1\nLeft=V(0,1\nCentral=V(2,3)\n";
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(damaged);
        }
        TFakeDialogs dialogs;
        TMainForm w(nullptr, ini);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The unreadable layout gives the start-up areas: LCD in the left area, chart in Panel1.
        QCOMPARE(w.Dock()->AreaOf(w.DockForm(DockLCD)), w.DockSite()->LeftDockPanel());
        QCOMPARE(w.Dock()->AreaOf(w.DockForm(DockChart)), w.DockSite()->Panel1());
        for (int i = DockLCD; i <= DockChart; ++i)
            QVERIFY(w.DockForm(i)->isVisible());
        QFile f(ini);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), damaged); // read, not rewritten
    }

    void closingTheLeftAreaCollapsesItAndAResizeGivesItBack()
    {
        TFakeDialogs dialogs;
        TMainForm w;
        w.resize(1200, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        TDockArea* left = w.DockSite()->LeftDockPanel();
        QCOMPARE(left->width(), 400);
        // Hiding the LCD keeps the width, as the record log still fills the left area.
        w.ViewAction(DockLCD)->trigger();
        QCOMPARE(left->width(), 400);
        w.ViewAction(DockRecord)->trigger();
        // With no view left in it, the area shrinks to zero width and its splitter is hidden.
        QCOMPARE(left->width(), 0);
        QVERIFY(w.DockSite()->VSplitter()->isHidden());
        // A resize of the window gives the empty area its 400 px back.
        w.resize(1300, 820);
        QCOMPARE(left->width(), 400);
        // The switch shows a view in its area again, the area at a quarter.
        w.ViewAction(DockRecord)->trigger();
        QVERIFY(w.DockForm(DockRecord)->isVisible());
        // Showing a view again sizes the area at a quarter of the window: 1300 / 4 = 325 px.
        QCOMPARE(left->width(), w.width() / 4);
        QVERIFY(w.DockSite()->VSplitter()->isVisible());
    }

    // A view dropped on a side of another takes the room the preview showed.
    void dropTakesWhatThePreviewShowed_data()
    {
        QTest::addColumn<int>("dragged");
        QTest::addColumn<int>("target");
        // fx and fy are fractions of the target's width and height; 0.5, 0.1 is the top middle,
        // 0.1, 0.5 the left middle, 0.9 the bottom or right.
        QTest::addColumn<double>("fx");
        QTest::addColumn<double>("fy");
        QTest::newRow("chart on the record log's top") << int(DockChart) << int(DockRecord) << 0.5 << 0.1;
        QTest::newRow("LCD on the chart's bottom") << int(DockLCD) << int(DockChart) << 0.5 << 0.9;
        QTest::newRow("record log on the chart's left") << int(DockRecord) << int(DockChart) << 0.1 << 0.5;
        QTest::newRow("setting panel on the LCD's right") << int(DockSetting) << int(DockLCD) << 0.9 << 0.5;
        QTest::newRow("LCD on the record log's bottom, one area") << int(DockLCD) << int(DockRecord) << 0.5 << 0.9;
        QTest::newRow("setting panel on the chart's bottom, one area") << int(DockSetting) << int(DockChart) << 0.5 << 0.9;
        QTest::newRow("chart on the setting panel's top, one area") << int(DockChart) << int(DockSetting) << 0.5 << 0.1;
        QTest::newRow("record log on the setting panel's top") << int(DockRecord) << int(DockSetting) << 0.5 << 0.1;
        QTest::newRow("chart on the LCD's top") << int(DockChart) << int(DockLCD) << 0.5 << 0.1;
    }

    void dropTakesWhatThePreviewShowed()
    {
        QFETCH(int, dragged);
        QFETCH(int, target);
        QFETCH(double, fx);
        QFETCH(double, fy);
        TFakeDialogs dialogs;
        QTemporaryDir dir;
        // A new temporary folder for each row, so no layout saved by an earlier row is read.
        TMainForm w(nullptr, dir.filePath("Config.ini"));
        w.resize(1400, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        TDockableForm* view = w.DockForm(dragged);
        TDockableForm* onto = w.DockForm(target);
        // The drop point in screen coordinates; a 400 px wide target with fx 0.1 gives x 40 inside
        // it.
        const QPoint at = onto->mapToGlobal(QPoint(int(onto->width() * fx), int(onto->height() * fy)));
        auto* strip = view->findChild<TDockTitleStrip*>();
        const QPoint from = strip->mapToGlobal(QPoint(20, strip->height() / 2));
        Send(strip, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Send(strip, QEvent::MouseMove, from + QPoint(15, 15), Qt::NoButton, Qt::LeftButton);
        Send(strip, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        // Read while the drag still hovers, before the release removes the preview; it is compared
        // with the view's screen rectangle below.
        const QRect preview = w.Dock()->Preview()->geometry();
        Send(strip, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QTRY_VERIFY(view->isVisible());
        // Gives the splitters time to settle after the view shows before its place is measured.
        QTest::qWait(100);
        const QRect result(view->mapToGlobal(QPoint()), view->size());
        // Give or take the splitter's handle between the two.
        const int slack = 8;
        const QString seen = QString("preview %1,%2 %3x%4, result %5,%6 %7x%8")
                                 .arg(preview.x()).arg(preview.y()).arg(preview.width()).arg(preview.height())
                                 .arg(result.x()).arg(result.y()).arg(result.width()).arg(result.height());
        QVERIFY2(std::abs(result.width() - preview.width()) <= slack && std::abs(result.height() - preview.height()) <= slack,
            qPrintable(seen));
        QVERIFY2((result.topLeft() - preview.topLeft()).manhattanLength() <= 2 * slack, qPrintable(seen));
    }

    // Floated by a double-click on its strip, docked again onto the record
    // log's bottom: the LCD on the screen follows the readings.
    void lcdFloatedAndDockedAgainShowsReadings()
    {
        plugCable();
        TFakeDialogs dialogs;
        QTemporaryDir dir;
        TMainForm w(nullptr, dir.filePath("Config.ini"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* lcd = static_cast<TfrmLCD*>(w.DockForm(DockLCD));
        TDockableForm* record = w.DockForm(DockRecord);
        // A double-click on the strip floats the LCD in its own window.
        QTest::mouseDClick(lcd->findChild<TDockTitleStrip*>(), Qt::LeftButton, {}, QPoint(20, 5));
        QVERIFY(w.Dock()->IsFloating(lcd));
        QVERIFY(QTest::qWaitForWindowExposed(lcd));
        // Dropped at the middle of the record log, nine tenths down its height, so on its bottom
        // side.
        DragStrip(lcd, record->mapToGlobal(QPoint(record->width() / 2, record->height() * 9 / 10)));
        QCOMPARE(w.Dock()->AreaOf(lcd), w.DockSite()->LeftDockPanel());
        // Docked again, the LCD has no window of its own.
        QVERIFY(!lcd->windowHandle());
        // Waited for, since the server's picture may lag what the widget paints.
        QTRY_COMPARE(OnScreen(lcd), Painted(lcd));
        const QImage before = OnScreen(lcd);

        w.ActionConnect()->trigger();
        QVERIFY(w.DeviceSelector()->Actived());
        meter->SetState(0x3111, 2, false);
        meter->SetInput(12.345);
        meter->Advance(1000);
        QTRY_VERIFY(lcd->DisplayMainText().contains("12.3"));
        QTRY_COMPARE(OnScreen(lcd), Painted(lcd));
        // The screen changed with the reading, so what is shown follows the widget, not an old
        // picture.
        QVERIFY(OnScreen(lcd) != before);
        w.ActionConnect()->trigger();
    }

    // The grid goes on showing the newest row after the log floats and docks.
    void recordGridFollowsAcrossDocking()
    {
        plugCable();
        TFakeDialogs dialogs;
        QTemporaryDir dir;
        TMainForm w(nullptr, dir.filePath("Config.ini"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* record = static_cast<TfrmRecord*>(w.DockForm(DockRecord));
        w.ActionConnect()->trigger();
        // One reading period of the meter's clock at each look.
        const auto rowsArrive = [&](int n) {
            const int before = record->RecordCount();
            // The comma runs Advance each time the condition is polled, so the meter's clock moves
            // one reading period per look, for up to 30 s.
            QTRY_VERIFY_WITH_TIMEOUT((meter->Advance(TSimMeter::ReadingPeriodMs), record->RecordCount() >= before + n), 30000);
        };
        rowsArrive(40);
        QTRY_VERIFY(ShowsLastRow(record));

        // Floats the log as its own window; the grid must still follow the newest row there.
        w.Dock()->Undock(record);
        QVERIFY(QTest::qWaitForWindowExposed(record));
        rowsArrive(10);
        QTRY_VERIFY(ShowsLastRow(record));
        w.Dock()->DockInto(record, w.DockSite()->BottomDockPanel());
        rowsArrive(10);
        QTRY_VERIFY(ShowsLastRow(record));
        w.ResetLayout();
        rowsArrive(10);
        QTRY_VERIFY(ShowsLastRow(record));

        // Scrolled up by the user, it stays there.
        record->Grid()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
        rowsArrive(5);
        QVERIFY(!ShowsLastRow(record));
        w.ActionConnect()->trigger();
    }

    // View Save and View Record open centred on the main window, wholly on
    // the screen, and later where the user left them.
    void downloadViewsOpenOverTheMainWindow()
    {
        TFakeDialogs dialogs;
        QTemporaryDir dir;
        TMainForm w(nullptr, dir.filePath("Config.ini"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The frame positions below are read from the X server.
        if (!XFrame::Connection())
            QSKIP("needs an X server");
        const QRect screen = w.screen()->availableGeometry();
        for (int index : { DockSave, DockTrend }) {
            TDockableForm* view = w.DockForm(index);
            view->show(); // as the setting panel opens it
            QVERIFY(QTest::qWaitForWindowExposed(view));
            // The whole frame, decorations included, lies within the screen's available area.
            QTRY_VERIFY(screen.contains(XFrame::OnScreen(view)));
            // Centred on the main window within 30 px of Manhattan distance.
            QTRY_VERIFY((view->geometry().center() - w.geometry().center()).manhattanLength() < 30);
            // Moved by the user, closed, opened again: its frame comes back
            // where the user left it.
            const QPoint left(screen.left() + 40 * index, screen.top() + 300);
            // Moved by the window manager, as a user's drag would move it, not by the program.
            QVERIFY(XFrame::MoveByWindowManager(view, left));
            QTRY_COMPARE_WITH_TIMEOUT(XFrame::OnScreen(view).topLeft(), left, 10000);
            // The program's own geometry follows the move the window manager made.
            QTRY_COMPARE(view->geometry().topLeft(), XFrame::ClientOnScreen(view)); // the program heard of it
            view->close();
            view->show();
            QVERIFY(QTest::qWaitForWindowExposed(view));
            // After being closed and shown again, the frame is where the user left it.
            QTRY_COMPARE_WITH_TIMEOUT(XFrame::OnScreen(view).topLeft(), left, 10000);
            view->close();
        }
    }

    void connectWithNothingPresentShowsMessage()
    {
        TFakeDialogs dialogs;
        TMainForm w;
        // No bus is registered, so connecting finds nothing; the action keeps its caption and is
        // left unchecked.
        w.ActionConnect()->trigger();
        QCOMPARE(dialogs.Messages,
            QStringList { "No device found.  Please ensure that you have proper USB connection." });
        QCOMPARE(w.ActionConnect()->text(), QString("&Connect"));
        QVERIFY(!w.ActionConnect()->isChecked());
    }

    void connectStreamsToLcdAndDisconnectStopsFirst()
    {
        plugCable();
        TFakeDialogs dialogs;
        TMainForm w;
        w.show();
        w.ActionConnect()->trigger();
        QVERIFY(dialogs.Messages.isEmpty());
        QVERIFY(w.DeviceSelector()->Actived());
        QCOMPARE(w.ActionConnect()->text(), QString("Dis&connect"));
        QVERIFY(w.ActionConnect()->isChecked());
        QVERIFY(meter->Streaming());
        auto* record = static_cast<TfrmRecord*>(w.DockForm(DockRecord));
        QVERIFY(record->Running());

        // What the meter shows reaches the LCD.
        meter->SetState(0x3111, 2, false);
        meter->SetInput(12.345);
        meter->Advance(1000);
        auto* lcd = static_cast<TfrmLCD*>(w.DockForm(DockLCD));
        // The meter's function code reaches the LCD as well as its reading.
        QTRY_COMPARE(lcd->MeasureCode(), uint16_t(0x3111));
        QTRY_VERIFY(lcd->DisplayMainText().contains("12.3"));

        // Disconnect: the stop request goes out while the cable is still
        // open, then 500 ms, then the close.
        struct Seen {
            int ms;
            bool streaming, open;
        };
        std::vector<Seen> seen;
        // Each pause is recorded with its length, whether the meter still streams and whether the
        // cable is still open, taken at the moment the pause begins.
        SetPauseHandler([&](int ms) { seen.push_back({ ms, meter->Streaming(), w.DeviceSelector()->Actived() }); });
        w.ActionConnect()->trigger();
        // Cleared at once, since the handler refers to locals of this test.
        SetPauseHandler(nullptr);
        QCOMPARE(seen.size(), size_t(1));
        QCOMPARE(seen[0].ms, 500);
        QVERIFY(!seen[0].streaming);
        // Exactly one pause of 500 ms, taken after the meter stopped streaming and before the
        // cable was closed.
        QVERIFY(seen[0].open);
        QVERIFY(!w.DeviceSelector()->Actived());
        QCOMPARE(w.ActionConnect()->text(), QString("&Connect"));
        QVERIFY(!record->Running());
    }

    void unplugShowsDisconnectedAndReconnectWorks()
    {
        plugCable();
        TFakeDialogs dialogs;
        TRecordedPauses pauses;
        TMainForm w;
        w.ActionConnect()->trigger();
        QVERIFY(w.DeviceSelector()->Actived());
        QVERIFY(bus->Unplug(cable));
        // The unplug is noticed asynchronously, hence the wait.
        QTRY_VERIFY(!w.DeviceSelector()->Actived());
        QTRY_COMPARE(w.ActionConnect()->text(), QString("&Connect"));
        QVERIFY(bus->Plug(cable));
        w.ActionConnect()->trigger();
        QVERIFY(w.DeviceSelector()->Actived());
        QVERIFY(dialogs.Messages.isEmpty());
    }

    void pulledCableIsOfferedThenReconnectedByTheBar()
    {
        plugCable();
        TFakeDialogs dialogs;
        TRecordedPauses pauses;
        QTemporaryDir dir;
        TMainForm w(nullptr, dir.filePath("Config.ini"));
        // With a new settings file, automatic reconnection is off.
        QVERIFY(!w.ReconnectWatch()->AutoReconnect());
        w.ActionConnect()->trigger();
        QVERIFY(bus->Unplug(cable));
        QTRY_COMPARE(w.ActionConnect()->text(), QString("&Connect"));
        QVERIFY(w.ReconnectBar()->MessageLabel()->text().contains("pulled out"));
        // The reconnect button stays hidden while the cable is out.
        QVERIFY(w.ReconnectBar()->ReconnectButton()->isHidden());
        QVERIFY(bus->Plug(cable));
        QTRY_VERIFY(!w.ReconnectBar()->ReconnectButton()->isHidden());
        // Plugging in only shows the button; the connection waits for the click.
        QVERIFY(!w.DeviceSelector()->Actived()); // offered, not done
        QTest::mouseClick(w.ReconnectBar()->ReconnectButton(), Qt::LeftButton);
        QVERIFY(w.DeviceSelector()->Actived());
        QCOMPARE(w.ActionConnect()->text(), QString("Dis&connect"));
        QVERIFY(meter->Streaming());
        QVERIFY(w.ReconnectBar()->ReconnectButton()->isHidden());
        QVERIFY(dialogs.Messages.isEmpty());
        // That the readings go on is said only once one has come.
        QVERIFY2(!w.ReconnectBar()->MessageLabel()->text().contains("go on"),
            qPrintable(w.ReconnectBar()->MessageLabel()->text()));
        meter->Advance(TSimMeter::ReadingPeriodMs);
        // The readings are said to go on once one reading period has passed and a reading came.
        QTRY_VERIFY(w.ReconnectBar()->MessageLabel()->text().contains("go on"));

        // After the user's own disconnect nothing is offered.
        w.ActionConnect()->trigger();
        QVERIFY(!w.DeviceSelector()->Actived());
        // A disconnect by the user leaves the watch idle, so nothing is offered.
        QCOMPARE(w.ReconnectWatch()->State(), TReconnectWatch::TState::Idle);
    }

    void autoReconnectResumesTheSameTable()
    {
        plugCable();
        TFakeDialogs dialogs;
        TRecordedPauses pauses;
        QTemporaryDir dir;
        const QString ini = dir.filePath("Config.ini");
        {
            // Switched on in the options and kept in the settings file.
            TMainForm first(nullptr, ini);
            dialogs.OnExec = [](QDialog* d) {
                auto* o = static_cast<TfrmOptions*>(d);
                // QVERIFY returns from the function it is in, which must return void; the outer
                // lambda returns int, so the check runs in a lambda of its own.
                [&] { QVERIFY(!o->AutoReconnectCheck()->isHidden()); }();
                o->AutoReconnectCheck()->setChecked(true);
                return int(QDialog::Accepted);
            };
            first.ActionOptions()->trigger();
            QVERIFY(first.ReconnectWatch()->AutoReconnect());
        }
        // Written to the file by the time the first form is gone.
        QVERIFY(LoadConnectionOptions(ini).AutoReconnect);
        TMainForm w(nullptr, ini);
        QVERIFY(w.ReconnectWatch()->AutoReconnect());
        auto* record = static_cast<TfrmRecord*>(w.DockForm(DockRecord));
        meter->SetState(0x3111, 2, false);
        meter->SetInput(1.5);
        w.ActionConnect()->trigger();
        meter->Advance(5 * TSimMeter::ReadingPeriodMs);
        QTRY_VERIFY(record->RecordCount() >= 3);

        QVERIFY(bus->Unplug(cable));
        QTRY_VERIFY(!w.DeviceSelector()->Actived());
        // Logging stops while the cable is out.
        QVERIFY(!record->Running());
        const int rows = record->RecordCount();
        QVERIFY(bus->Plug(cable));
        // With automatic reconnection on, plugging in connects without any click.
        QTRY_VERIFY(w.DeviceSelector()->Actived());
        QVERIFY(record->Running());
        QTRY_VERIFY(meter->Streaming());
        meter->Advance(3 * TSimMeter::ReadingPeriodMs);
        // The same function: the rows go on in the same table.
        QTRY_VERIFY(record->RecordCount() > rows);
        QCOMPARE(record->RecordText(0, 0), QString("1"));
        // Column 0 numbers the rows from 1; with 4 rows before the unplug, the first new row, at
        // index 4, shows 5, so the numbering goes on in the same table.
        QCOMPARE(record->RecordText(rows, 0), QString::number(rows + 1));
        QVERIFY(dialogs.Messages.isEmpty());
    }

    void halfFrameOfLastConnectionIsForgotten()
    {
        plugCable();
        TFakeDialogs dialogs;
        TRecordedPauses pauses;
        TMainForm w;
        auto* lcd = static_cast<TfrmLCD*>(w.DockForm(DockLCD));
        w.ActionConnect()->trigger();
        // Streaming off, so only the injected bytes reach the program.
        meter->SetStreaming(false);
        // The cable goes in the middle of a long reply.
        meter->InjectBytes({ 0xAB, 0xCD, 0xFB, 0x08, 0x05, 0x01 });
        // Waits until the meter sent all injected bytes and the commander is inside an unfinished
        // frame.
        QTRY_VERIFY(meter->QueuedBytes() == 0 && w.Commander()->ReceiveInProgress());
        w.ActionConnect()->trigger();
        QVERIFY(!w.DeviceSelector()->Actived());

        meter->SetState(0x3111, 2, false);
        meter->SetInput(12.345);
        // Nothing of the new state is shown before the next connect.
        QVERIFY(!lcd->DisplayMainText().contains("12.3"));
        w.ActionConnect()->trigger();
        QVERIFY(w.DeviceSelector()->Actived());
        // One reading after reconnecting must be shown, so the unfinished frame left from the last
        // connection does not hold up the first one of the new.
        meter->Advance(TSimMeter::ReadingPeriodMs);
        // The first reading of the new connection is shown.
        QTRY_VERIFY(lcd->DisplayMainText().contains("12.3"));
    }

    // The meter's refusal of a command is named in the status bar; what it
    // accepts leaves the bar as it was.
    void refusedCommandIsShownInTheStatusBar()
    {
        plugCable();
        TFakeDialogs dialogs;
        TMainForm w;
        w.ActionConnect()->trigger();
        QVERIFY(w.DeviceSelector()->Actived());
        // Cleared first, so any message seen afterwards comes from the commands below.
        w.statusBar()->clearMessage();
        QVERIFY(w.Commander()->Cmd_ChangeMode(0x3111));
        // Waits for the meter's answer before checking that the bar stayed empty.
        QTRY_VERIFY(!w.Commander()->AckWaiting());
        QCOMPARE(w.statusBar()->currentMessage(), QString());
        QVERIFY(w.Commander()->Cmd_ChangeMode(0x9911)); // no such function
        QTRY_COMPARE(w.statusBar()->currentMessage(), QString("The meter refused the change of mode."));
        QVERIFY(dialogs.Messages.isEmpty());
    }

    void deniedCableNamesTheUdevRule()
    {
        plugCable();
        // The chip refuses to open, so connecting must end in a single explaining message.
        bus->Chip(cable)->SetDenied(true);
        TFakeDialogs dialogs;
        TMainForm w;
        w.ActionConnect()->trigger();
        QVERIFY(!w.DeviceSelector()->Actived());
        QCOMPARE(dialogs.Messages.size(), qsizetype(1));
        QVERIFY(dialogs.Messages[0].contains("permission denied"));
        QVERIFY(dialogs.Messages[0].contains("dist/70-zr417a.rules"));
        QVERIFY(dialogs.Messages[0].contains("\"Access to the USB cable\""));
    }

    // A CH9329 cable that was left at 115200, with the meter streaming: at
    // that rate only garbage arrives.
    std::shared_ptr<TEmulatedCH9329> plugCH9329At115200()
    {
        bus = std::make_shared<TEmulatedHidBus>();
        meter = std::make_shared<TSimMeter>(false);
        auto chip = std::make_shared<TEmulatedCH9329>(meter);
        // A 65-byte feature report: byte 0 stays 0 and the chip's config block is copied from byte
        // 1 on.
        uint8_t r[65] = {};
        const auto block = chip->Config();
        std::copy(block.begin(), block.end(), r + 1);
        // Bytes 6 to 9 of the block set to 00 01 C2 00, read high byte first 0x0001C200 = 115200;
        // the messages below show the same block with 00 00 25 80, 0x2580 = 9600.
        r[1 + 6] = 0x00, r[1 + 7] = 0x01, r[1 + 8] = 0xC2, r[1 + 9] = 0x00;
        // QCOMPARE returns from the function it is in, which must return void; this function
        // returns the chip, so the check runs in a lambda.
        [&] { QCOMPARE(chip->SendFeature(r, sizeof r), 65); }();
        cable = bus->AddCable(chip); // powered up at 115200
        THidBuses::Register(bus);
        // The meter streams from the start, so at the wrong rate only garbage arrives.
        meter->SetStreaming(true);
        return chip;
    }

    void storedRateWrittenOnlyAfterYes()
    {
        auto chip = plugCH9329At115200();
        TFakeDialogs dialogs;
        TRecordedPauses pauses;
        TMainForm w;
        w.SetSilenceTimeout(50);
        // Yes to the question whether to write 9600 baud into the chip.
        dialogs.MessageAnswers = { QMessageBox::Yes };
        w.ActionConnect()->trigger();
        QVERIFY(w.DeviceSelector()->Actived());
        // Asked first: what was read, what would be written, that the cable keeps it.
        QVERIFY(dialogs.Messages.size() >= 1);
        QVERIFY(dialogs.Messages[0].contains("115200 baud"));
        QVERIFY(dialogs.Messages[0].contains("A0 A1 A2 A3 A4 A5 00 01 C2 00"));
        QVERIFY(dialogs.Messages[0].contains("A0 A1 A2 A3 A4 A5 00 00 25 80"));
        QVERIFY(dialogs.Messages[0].contains("keeps this setting"));
        // The cable keeps 9600 stored, though it still runs at 115200 until plugged in again.
        QCOMPARE(chip->StoredBaudRate(), 9600u);
        QCOMPARE(chip->ConfigWrites(), 2); // the one of this test's set-up, and the user's
        // The chip still runs at 115200 until plugged in again: garbage, then the replug hint.
        QTRY_COMPARE(dialogs.Messages.size(), qsizetype(2));
        QVERIFY(dialogs.Messages[1].contains("No data arrives"));
        QVERIFY(dialogs.Messages[1].contains("unplug the cable once"));
    }

    void silentLinkWarnedOnEveryConnectDespiteGarbage()
    {
        auto chip = plugCH9329At115200();
        TFakeDialogs dialogs;
        TRecordedPauses pauses;
        TMainForm w;
        w.SetSilenceTimeout(100);
        for (int connect = 1; connect <= 2; ++connect) {
            // No (the default) to the question: nothing is written.
            w.ActionConnect()->trigger();
            QVERIFY(w.DeviceSelector()->Actived());
            // The question is message 2 * connect - 1: the first on the first connect, the third
            // on the second.
            QCOMPARE(dialogs.Messages.size(), qsizetype(2 * connect - 1));
            QVERIFY(dialogs.Messages.last().contains("Write 9600 baud"));
            meter->Advance(10 * TSimMeter::ReadingPeriodMs);
            // Waits until all garbage was sent and consumed, so the silence counts with nothing
            // left unread.
            QTRY_VERIFY(w.DeviceSelector()->Device()->PendingBytes() == 0 && meter->AvailableBytes() == 0);
            QTRY_COMPARE(dialogs.Messages.size(), qsizetype(2 * connect));
            QVERIFY(dialogs.Messages.last().contains("No data arrives"));
            QVERIFY(dialogs.Messages.last().contains("PC mode"));
            // Nothing was written, so the hint to replug does not apply.
            QVERIFY(!dialogs.Messages.last().contains("unplug the cable once"));
            w.ActionConnect()->trigger();
            QVERIFY(!w.DeviceSelector()->Actived());
        }
        QCOMPARE(chip->ConfigWrites(), 1); // only the set-up's
        // None of the garbage was taken as a frame.
        QCOMPARE(w.Commander()->FramesReceived(), uint64_t(0));
    }

    void workingLinkIsNotWarned()
    {
        plugCable();
        TFakeDialogs dialogs;
        TRecordedPauses pauses;
        TMainForm w;
        w.SetSilenceTimeout(100);
        w.ActionConnect()->trigger();
        meter->Advance(3 * TSimMeter::ReadingPeriodMs);
        // Longer than the silence timeout of 100; readings arrived, so no warning.
        QTest::qWait(300);
        QVERIFY(dialogs.Messages.isEmpty());
    }

    void exitWhileConnectedSendsStopWithoutPause()
    {
        plugCable();
        TFakeDialogs dialogs;
        TRecordedPauses pauses;
        QTemporaryDir dir; // closing saves the layout
        TMainForm w(nullptr, dir.filePath("Config.ini"));
        w.show();
        w.ActionConnect()->trigger();
        QVERIFY(meter->Streaming());
        w.close();
        // Closing sends the stop to the meter while connected.
        QVERIFY(!meter->Streaming());
        // Unlike a disconnect by the user, which pauses 500 ms before the close, the exit pauses
        // not at all.
        QVERIFY(pauses.Pauses.empty());
        QVERIFY(!w.DeviceSelector()->Actived());
    }

    // Exit with rows that are in no file asks Save / Discard / Cancel.
    // Cancel, a save cancelled in its file dialog and a save that fails all
    // keep the window open with its rows; a good save or Discard ends it.
    void exitWithUnsavedRowsAsks()
    {
        plugCable();
        TFakeDialogs dialogs;
        TRecordedPauses pauses;
        QTemporaryDir dir;
        TMainForm w(nullptr, dir.filePath("Config.ini"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* record = static_cast<TfrmRecord*>(w.DockForm(DockRecord));
        // Each call triggers Connect; the first connects, and after a close the window is
        // disconnected, so the later call connects again.
        const auto rowsArrive = [&] {
            const int before = record->RecordCount();
            w.ActionConnect()->trigger();
            QTRY_VERIFY((meter->Advance(TSimMeter::ReadingPeriodMs), record->RecordCount() >= before + 3));
            QVERIFY(record->HasUnsavedRows());
        };
        const QString question = "The record log holds rows that were never saved. Save them before the program ends?";
        rowsArrive();

        dialogs.MessageAnswers = { QMessageBox::Cancel };
        // close gives false while the window stays open.
        QVERIFY(!w.close());
        QCOMPARE(dialogs.Messages, QStringList { question });
        QVERIFY(w.isVisible());
        // Cancel leaves the connection and the logging running.
        QVERIFY(w.DeviceSelector()->Actived()); // still connected, still logging

        dialogs.Messages.clear();
        // No FileAnswers are given, so the file dialog is cancelled.
        dialogs.MessageAnswers = { QMessageBox::Save }; // then the file dialog is cancelled
        QVERIFY(!w.close());
        QCOMPARE(dialogs.FileFilters.size(), 1);

        dialogs.Messages.clear();
        dialogs.MessageAnswers = { QMessageBox::Save, QMessageBox::Ok };
        // A folder that does not exist makes the save fail; Ok answers the failure message.
        dialogs.FileAnswers = { dir.filePath("no such folder/rows.xls") };
        QVERIFY(!w.close());
        QCOMPARE(dialogs.Messages.size(), 2);
        QVERIFY(dialogs.Messages.at(1).startsWith("Failed to save file."));
        QVERIFY(w.isVisible());
        QVERIFY(record->HasUnsavedRows());

        dialogs.Messages.clear();
        dialogs.MessageAnswers = { QMessageBox::Save, QMessageBox::Ok };
        dialogs.FileAnswers = { dir.filePath("rows.xls") };
        // A good save ends the program's window and disconnects.
        QVERIFY(w.close());
        QVERIFY(QFile::exists(dir.filePath("rows.xls")));
        QVERIFY(!w.DeviceSelector()->Actived());

        // Saved rows, nothing new: no question.
        w.show();
        dialogs.Messages.clear();
        // Disconnected, no new rows came, so the rows are all saved and no question is asked.
        QVERIFY(w.close());
        QVERIFY(dialogs.Messages.isEmpty());

        w.show();
        rowsArrive();
        dialogs.Messages.clear();
        dialogs.FileFilters.clear();
        // Discard ends the window without any file dialog.
        dialogs.MessageAnswers = { QMessageBox::Discard };
        QVERIFY(w.close());
        QCOMPARE(dialogs.Messages, QStringList { question });
        QVERIFY(dialogs.FileFilters.isEmpty());
    }
};

// Creates the application and runs each private slot of TestMainForm in order, with cleanup after
// each.
QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
