// Build-time tool: starts the program's main window offscreen against a
// simulated meter, drives it as a user would and saves the pictures the
// user manual shows, so the manual never shows an outdated window.
//   zr417a-screenshots OUTDIR
// A new picture is one more line in the table of shots in main().
#include "control/Setting.h"
#include "log/Record.h"
#include "log/Save.h"
#include "trend/Trend.h"
#include "waveform/Waveform.h"
#include "protocol/Receiver.h"
#include "common/Dialogs.h"
#include "common/DockableForm.h"
#include "shell/MainForm.h"
#include "common/Pause.h"
#include "sim/EmulatedCH9329.h"
#include "sim/EmulatedCP2110.h"
#include "sim/EmulatedHidBus.h"
#include "sim/SimMeter.h"
#include "transport/FormDeviceSelect.h"
#include "transport/HIDGlobal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPixmap>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {
QString g_outDir;
bool g_failed = false;
QStringList g_taken;

void fail(const QString& what)
{
    std::fprintf(stderr, "zr417a-screenshots: %s\n", qPrintable(what));
    g_failed = true;
}

// Lets queued work (layouts, repaints, the read thread's hand-overs) run.
void settle(int ms = 50)
{
    const QDeadlineTimer until(ms);
    while (!until.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

void save(QWidget* w, const QString& name)
{
    if (!w) {
        fail(name + ": no window to take");
        return;
    }
    settle();
    const QString file = QDir(g_outDir).filePath(name + ".png");
    if (!w->grab().save(file, "PNG"))
        fail("cannot write " + file);
    else
        g_taken << name + ".png";
}

// Answers the program's dialogs: takes a picture of the next one shown
// when asked to, picks the CP2110 cable in the chooser, discards the rows
// at the end, cancels the rest.
class TShotDialogs : public TDialogs {
public:
    QString NextDialogShot;

    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString&,
        const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) override
    {
        // Closing asks about the logged rows: the pictures' rows need no file.
        if (buttons & QMessageBox::Discard)
            return QMessageBox::Discard;
        fail("unexpected message: " + text);
        return defaultButton;
    }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&, QString*) override { return {}; }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&, QString*) override { return {}; }
    int Exec(QDialog* d) override
    {
        if (auto* chooser = qobject_cast<TFormDeviceSelect*>(d)) {
            chooser->cbbModel()->setCurrentIndex(int(DMCP2110));
            chooser->cbbModelChange();
        }
        if (!NextDialogShot.isEmpty()) {
            if (qobject_cast<QPrintPreviewDialog*>(d))
                d->resize(900, 640); // a whole page and the tool bar
            d->show();
            settle(300); // a print preview draws its pages after it shows
            save(d, NextDialogShot);
            d->hide();
            NextDialogShot.clear();
        }
        if (auto* chooser = qobject_cast<TFormDeviceSelect*>(d)) {
            chooser->btnOKClick();
            return chooser->result();
        }
        return QDialog::Rejected;
    }
};
}

int main(int argc, char** argv)
{
    // Runs during the build, where there may be no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("zr417a.frames.debug=false"));
    QApplication::setApplicationName("ZR417A");
    if (QCoreApplication::arguments().size() != 2) {
        std::fprintf(stderr, "usage: zr417a-screenshots OUTDIR\n");
        return 2;
    }
    g_outDir = QCoreApplication::arguments().at(1);
    if (!QDir().mkpath(g_outDir)) {
        fail("cannot create " + g_outDir);
        return 1;
    }

    // Only the simulated cables, never a meter that happens to be plugged in.
    THidBuses::SetSystemBusEnabled(false);
    auto bus = std::make_shared<TEmulatedHidBus>();
    auto meter = std::make_shared<TSimMeter>(false); // virtual clock: same pictures every build
    bus->AddCable(std::make_shared<TEmulatedCP2110>(meter));
    bus->AddCable(std::make_shared<TEmulatedCH9329>(std::make_shared<TSimMeter>(false)));
    THidBuses::Register(bus);

    TShotDialogs dialogs;
    TDialogs::SetInstance(&dialogs);
    SetPauseHandler([](int) { }); // the pauses between commands only matter to a real meter
    QTemporaryDir settings; // never the user's Config.ini
    int result = 0;
    {
        TMainForm w(nullptr, settings.filePath("Config.ini"));
        w.resize(1280, 800);
        w.show();
        settle();
        const auto view = [&w](int index) { return static_cast<QWidget*>(w.DockForm(index)); };
        auto* record = static_cast<TfrmRecord*>(w.DockForm(DockRecord));
        auto* setting = static_cast<TfrmSetting*>(w.DockForm(DockSetting));

        // Streams readings until the log holds Rows of them; Input (in
        // volts, by reading number) shapes the signal.
        const auto stream = [&](int rows, std::function<double(int)> input = {}) {
            const QDeadlineTimer until(20000);
            for (int i = 0; record->RecordCount() < rows && !until.hasExpired(); ++i) {
                if (input)
                    meter->SetInput(input(i));
                meter->Advance(TSimMeter::ReadingPeriodMs);
                settle(5);
            }
            if (record->RecordCount() < rows)
                fail(QStringLiteral("the log holds %1 readings, not %2").arg(record->RecordCount()).arg(rows));
            settle();
        };

        // Runs the meter's clock until Done() holds: the views' timers run
        // on the real clock, the meter's replies on its own.
        const auto until = [&](const QString& what, std::function<bool()> done) {
            const QDeadlineTimer deadline(20000);
            while (!done() && !deadline.hasExpired()) {
                meter->Advance(100);
                settle(5);
            }
            if (!done())
                fail(what + " did not come");
            settle(400); // the grids fit their columns a moment after the rows come
        };
        auto* saved = static_cast<TfrmSave*>(w.DockForm(DockSave));
        auto* trend = static_cast<TfrmTrend*>(w.DockForm(DockTrend));

        const struct {
            const char* Name;
            std::function<QWidget*()> Take; // prepares the scene; returns what to take, or null for a dialog
        } shots[] = {
            { "chooser", [&]() -> QWidget* { dialogs.NextDialogShot = "chooser"; w.ActionConnectExecute(); return nullptr; } },
            { "main-window", [&]() -> QWidget* { meter->SetState(0x3111, 2, true);
                  stream(120, [](int i) { return 4.0 + 1.2 * std::sin(i / 9.0) + 0.3 * std::sin(i / 2.3); });
                  return &w; } },
            { "lcd", [&] { return view(DockLCD); } },
            { "record", [&] { return view(DockRecord); } },
            { "chart", [&] { return view(DockChart); } },
            { "setting", [&] { return view(DockSetting); } },
            { "lcd-ac", [&]() -> QWidget* { meter->SetState(0x1121, 3, true); meter->SetInput(std::nullopt); stream(record->RecordCount() + 10); return view(DockLCD); } },
            { "record-setting", [&]() -> QWidget* { dialogs.NextDialogShot = "record-setting"; setting->RecordStartExecute(); return nullptr; } },
            { "options", [&]() -> QWidget* { dialogs.NextDialogShot = "options"; w.ActionOptionsExecute(); return nullptr; } },
            { "print-preview", [&]() -> QWidget* { dialogs.NextDialogShot = "print-preview"; record->PrintClick(); return nullptr; } },
            { "view-save", [&]() -> QWidget* { setting->SaveViewExecute();
                  until("the saved readings", [&] { return saved->isVisible() && saved->RecordCount() == int(meter->SaveCount())
                                                      && !saved->Download().Downloading(); });
                  return saved; } },
            { "view-record", [&]() -> QWidget* { saved->close(); setting->RecordViewExecute();
                  until("the first recording", [&] { return trend->isVisible() && trend->TopToolbar()->isEnabled()
                                                       && trend->SampleCount() > 0
                                                       && trend->Chart()->MainSeries()->BackYValues().size() == trend->SampleCount(); });
                  return trend; } },
        };
        for (const auto& shot : shots) {
            QFile::remove(QDir(g_outDir).filePath(QString(shot.Name) + ".png"));
            QWidget* target = shot.Take();
            if (target)
                save(target, shot.Name);
            else if (!QFileInfo::exists(QDir(g_outDir).filePath(QString(shot.Name) + ".png")))
                fail(QStringLiteral("%1: no dialog came up").arg(shot.Name));
        }
        w.close();
    }
    // Written last, so a build that stopped half-way takes the pictures again.
    QFile index(QDir(g_outDir).filePath("index.txt"));
    if (!g_failed && index.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        for (const QString& name : std::as_const(g_taken))
            index.write(name.toUtf8() + '\n');
        if (!index.flush())
            fail("cannot write " + index.fileName());
    }
    THidBuses::Unregister(bus.get());
    TDialogs::SetInstance(nullptr);
    result = g_failed ? 1 : 0;
    return result;
}
