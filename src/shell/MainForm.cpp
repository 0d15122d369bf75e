#include "MainForm.h"

#include "common/Dialogs.h"
#include "common/DockableForm.h"
#include "shell/Options.h"
#include "common/Pause.h"
#include "shell/LimitAlarm.h"
#include "shell/LimitsDialog.h"
#include "shell/Settings.h"
#include "shell/UserManual.h"
#include "display/ChartView.h"
#include "display/LCDView.h"
#include "log/Record.h"
#include "control/Setting.h"
#include "shell/LayoutSettings.h"
#include "dock/DockLayout.h"
#include "dock/DockManager.h"
#include "dock/DockSite.h"
#include "shell/ReconnectBar.h"
#include "log/Save.h"
#include "trend/Trend.h"
#include "waveform/Waveform.h"
#include "protocol/Commander.h"
#include "protocol/MeterSession.h"
#include "protocol/Protocol.h"
#include "transport/DeviceSelector.h"
#include "transport/FormDeviceSelect.h"
#include "transport/ReconnectWatch.h"
#include "transport/TrafficCapture.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <QToolBar>
#include <QUrl>

namespace {
const char* const NoDeviceText
    = QT_TRANSLATE_NOOP("TMainForm", "No device found.  Please ensure that you have proper USB connection.");
const char* const PermissionText
    = QT_TRANSLATE_NOOP("TMainForm", "The meter's USB cable is plugged in, but this user may not open it (permission denied).\n\n"
      "Install the udev rule dist/70-zr417a.rules as the README's section \"Access to the USB cable\" "
      "describes, then unplug the cable and plug it in again.");
const char* const LinkSilentText
    = QT_TRANSLATE_NOOP("TMainForm", "No data arrives from the meter.\n\nPlease check that the meter is switched on, "
      "that it is in PC mode and that the cable is plugged into it. A cable whose USB chip runs at another rate "
      "than the meter's 9600 baud delivers nothing readable either.");
const char* const ReplugText
    = QT_TRANSLATE_NOOP("TMainForm", "The cable's USB chip has just been set to 9600 baud; it takes the new setting "
      "only when it is plugged in again. Please unplug the cable once, plug it back in and connect again.");
const char* const StoredSettingText
    = QT_TRANSLATE_NOOP("TMainForm", "The USB chip of this cable (CH9329, %1) is set to %2 baud; the meter talks at "
      "9600 baud, so no reading would arrive.\n\nThe chip's stored setting as read:\n%3\n\nWhat would be "
      "written (only the rate changed):\n%4\n\nThe cable keeps this setting, also for other programs, and takes "
      "it only when it is plugged in again. The layout of this block is not confirmed by the chip's public "
      "documents.\n\nWrite 9600 baud into the cable's stored setting?");

// 16 bytes a line, in hex.
QString HexLines(const QByteArray& bytes)
{
    QStringList lines;
    for (qsizetype i = 0; i < bytes.size(); i += 16)
        lines << QString::fromLatin1(bytes.mid(i, 16).toHex(' ').toUpper());
    return lines.join(QLatin1Char('\n'));
}
}

QString TMainForm::RefusedText(uint8_t code)
{
    static const std::pair<uint8_t, const char*> names[] = {
        { Cmd::ChangeMode, QT_TRANSLATE_NOOP("TMainForm", "the change of mode") },
        { Cmd::ChangeRange, QT_TRANSLATE_NOOP("TMainForm", "the change of range") },
        { Cmd::SetRelValue, QT_TRANSLATE_NOOP("TMainForm", "the REL value") },
        { Cmd::SetMaxMin, QT_TRANSLATE_NOOP("TMainForm", "Max/Min") },
        { Cmd::GetData, QT_TRANSLATE_NOOP("TMainForm", "the request for readings") },
        { Cmd::Save, QT_TRANSLATE_NOOP("TMainForm", "saving the reading") },
        { Cmd::GetSave, QT_TRANSLATE_NOOP("TMainForm", "the request for a saved reading") },
        { Cmd::DeleteSave, QT_TRANSLATE_NOOP("TMainForm", "deleting saved readings") },
        { Cmd::StartTrend, QT_TRANSLATE_NOOP("TMainForm", "starting a recording") },
        { Cmd::StopTrend, QT_TRANSLATE_NOOP("TMainForm", "stopping the recording") },
        { Cmd::GetTrendDesc, QT_TRANSLATE_NOOP("TMainForm", "the request for a recording") },
        { Cmd::GetTrendSample, QT_TRANSLATE_NOOP("TMainForm", "the request for recorded samples") },
        { Cmd::DeleteTrend, QT_TRANSLATE_NOOP("TMainForm", "deleting recordings") },
        { Cmd::Hold, QT_TRANSLATE_NOOP("TMainForm", "Hold") },
    };
    for (const auto& [c, name] : names)
        if (c == code)
            return tr("The meter refused %1.").arg(tr(name));
    return tr("The meter refused command %1.").arg(code);
}

TMainForm::TMainForm(QWidget* parent, const QString& SettingFile)
    : QMainWindow(parent)
{
    setWindowTitle(tr("ZR417A V1.05"));
    setMinimumSize(MinimumFor(screen() ? screen()->availableGeometry() : QRect(), {}));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    FCommander = std::make_unique<TCommander>();
    FDeviceSelector = new TDeviceSelector(this);
    FDeviceSelector->SetChooser(&TFormDeviceSelect::Choose);
    FCommander->SetOnSend([this](const uint8_t* data, uint32_t size) {
        const bool written = FDeviceSelector->Write(data, int32_t(size));
        if (written && FCapture)
            FCapture->ToMeter(data, size);
        return written;
    });
    FSession = std::make_unique<TMeterSession>(*FCommander);
    // Time-outs of the acknowledgement wait are not shown to the user; a
    // command the meter refused is named in the status bar.
    connect(FSession.get(), &TMeterSession::Refused, this,
        [this](uint8_t code) { statusBar()->showMessage(RefusedText(code)); });
    const TDeviceEvents* events = FDeviceSelector->Events();
    connect(events, &TDeviceEvents::OnOpened, this, [this] { DeviceOpened(); });
    connect(events, &TDeviceEvents::OnClosed, this, [this] { DeviceClosed(); });
    FDeviceSelector->Settings().ConfirmStoredSetting = [this](const TStoredSettingChange& c) { return AskStoredSetting(c); };
    connect(events, &TDeviceEvents::StoredSettingWritten, this, [this](const TStoredSettingChange& c) {
        if (FCapture)
            FCapture->Note(StoredSettingNote(c));
    });
    FSilenceTimer = new QTimer(this);
    FSilenceTimer->setSingleShot(true);
    connect(FSilenceTimer, &QTimer::timeout, this, [this] { LinkSilent(); });
    connect(events, &TDeviceEvents::OnReadyRead, this, [this](const uint8_t* data, int32_t size) {
        if (size <= 0)
            return;
        if (FCapture)
            FCapture->FromMeter(data, uint32_t(size));
        FCommander->Receive(data, uint32_t(size));
    });

    FReconnectWatch = new TReconnectWatch(FDeviceSelector, this);
    FReconnectBar = new TReconnectBar(FReconnectWatch, this);
    statusBar()->addWidget(FReconnectBar, 1);

    CreateActions();
    CreateLayout();
    CreateViews();
    FSetting = SettingFile.isEmpty() ? DefaultSettingFile() : SettingFile;
    LoadSettings();
    KeepChartOptions();
    FLimitAlarm = new TLimitAlarm(this);
    connect(static_cast<TfrmLCD*>(FViews[DockLCD]), &TfrmLCD::LimitStateChanged, FLimitAlarm,
        &TLimitAlarm::LimitStateChanged);
    ApplyLimitOptions(LoadLimitOptions(FSetting));
    for (int i = 0; i < DockCount; ++i)
        FDock->AddView(i, FViews[i]);
    LoadLayout();
    UpdateActions();
}

TMainForm::~TMainForm()
{
    // The open device reports its closing to the views: close it while they
    // still exist. The views hold the engine; they go before it does.
    FTrend->DeviceClosing();
    FDeviceSelector->Close();
    // The docking layer watches the views; it stops before they go.
    delete FDock;
    FDock = nullptr;
    for (auto*& v : FViews) {
        delete v;
        v = nullptr;
    }
}

QAction* TMainForm::ViewAction(int tag) const
{
    return tag >= 0 && tag < int(FViewActions.size()) ? FViewActions[tag] : nullptr;
}

namespace {
// A tool button's caption: the menu text without its shortcut mark. Qt's
// iconText() drops the "&" and a "...", but keeps the "(C)" that Chinese and
// Japanese menus append for the shortcut.
QString ToolButtonText(const QString& MenuText)
{
    static const QRegularExpression bracketed(
        QStringLiteral("\\s*[(\\x{FF08}]&?[A-Za-z0-9][)\\x{FF09}](?=\\s*(\\.\\.\\.|\\x{2026})?\\s*$)"));
    QString t = MenuText;
    t.remove(bracketed);
    t.remove(QLatin1String("..."));
    t.remove(QChar(0x2026));
    t.replace(QLatin1String("&&"), QString(QChar(0x1)));
    t.remove(QLatin1Char('&'));
    t.replace(QChar(0x1), QLatin1Char('&'));
    return t.trimmed();
}

// The style's icon drawn on an exact 24 x 24 canvas: styles offer some icons
// only at 16 or 32 pixels, which put the captions at different heights.
QIcon ToolIcon(const QStyle* st, QStyle::StandardPixmap sp)
{
    constexpr int side = 24;
    QPixmap pm = st->standardIcon(sp).pixmap(QSize(side, side), 1.0);
    if (pm.width() != side && pm.height() != side)
        pm = pm.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap canvas(side, side);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.drawPixmap((side - pm.width()) / 2, (side - pm.height()) / 2, pm);
    p.end();
    return QIcon(canvas);
}
} // namespace

void TMainForm::CreateActions()
{
    QStyle* st = style();
    FActionExit = new QAction(ToolIcon(st, QStyle::SP_DialogCloseButton), tr("E&xit"), this);
    FActionExit->setShortcut(QKeySequence::Quit);
    FActionExit->setToolTip(tr("Close the program (Ctrl+Q)"));
    connect(FActionExit, &QAction::triggered, this, &QWidget::close);

    FActionConnect = new QAction(ToolIcon(st, QStyle::SP_DriveNetIcon), tr("   &Connect   "), this);
    FActionConnect->setCheckable(true);
    connect(FActionConnect, &QAction::triggered, this, [this] { ActionConnectExecute(); });

    FActionOptions = new QAction(ToolIcon(st, QStyle::SP_FileDialogDetailedView), tr("&Options"), this);
    FActionOptions->setToolTip(tr("How the record log takes readings, when it starts and stops, and the language"));
    connect(FActionOptions, &QAction::triggered, this, [this] { ActionOptionsExecute(); });
    FActionLimits = new QAction(tr("&Limits..."), this);
    FActionLimits->setObjectName(QStringLiteral("ActionLimits"));
    connect(FActionLimits, &QAction::triggered, this, [this] {
        TLimitOptions o;
        if (ExecuteLimits(this, FSetting, o))
            ApplyLimitOptions(o);
    });

    const struct {
        const char* caption;
        int tag;
        QStyle::StandardPixmap icon;
        const char* hint;
    } views[] = {
        { QT_TR_NOOP("&LCD"), DockLCD, QStyle::SP_ComputerIcon, QT_TR_NOOP("Show or hide the meter's display") },
        { QT_TR_NOOP("&Record"), DockRecord, QStyle::SP_FileDialogListView, QT_TR_NOOP("Show or hide the record log of readings") },
        { QT_TR_NOOP("Setting"), DockSetting, QStyle::SP_FileDialogInfoView,
            QT_TR_NOOP("Show or hide the panel that sets the meter's mode, range, REL and Max/Min") },
        { QT_TR_NOOP("Chart"), DockChart, QStyle::SP_FileDialogContentsView, QT_TR_NOOP("Show or hide the live chart") },
    };
    for (const auto& v : views) {
        auto* a = new QAction(ToolIcon(st, v.icon), tr(v.caption), this);
        a->setToolTip(tr(v.hint));
        a->setCheckable(true);
        a->setData(v.tag);
        const int tag = v.tag;
        connect(a, &QAction::triggered, this, [this, tag] { ViewWindowExecute(tag); });
        FViewActions[v.tag] = a;
    }

    FActionHelpUserManual = new QAction(ToolIcon(st, QStyle::SP_DialogHelpButton), tr("User &Manual"), this);
    FActionHelpUserManual->setObjectName(QStringLiteral("ActionHelpUserManual"));
    FActionHelpUserManual->setShortcut(QKeySequence::HelpContents);
    FActionHelpUserManual->setToolTip(tr("Open the user manual (F1)"));
    connect(FActionHelpUserManual, &QAction::triggered, this, [this] { ActionHelpUserManualExecute(); });

    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(FActionOptions);
    file->addAction(FActionLimits);
    file->addAction(FActionExit);
    QMenu* device = menuBar()->addMenu(tr("&Device"));
    device->addAction(FActionConnect);
    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->addAction(FViewActions[DockLCD]);
    view->addAction(FViewActions[DockRecord]);
    view->addAction(FViewActions[DockChart]);
    view->addAction(FViewActions[DockSetting]);
    view->addSeparator();
    FActionResetLayout = view->addAction(tr("Reset La&yout"));
    FActionResetLayout->setObjectName("ActionResetLayout");
    connect(FActionResetLayout, &QAction::triggered, this, [this] { ResetLayout(); });
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(FActionHelpUserManual);

    FToolBar = addToolBar(tr("Tools"));
    FToolBar->setObjectName("CoolBar1");
    FToolBar->setIconSize(QSize(24, 24));
    FToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // One width for every button, wide enough for the longest caption the
    // connect button takes, so nothing moves when it changes.
    const QFontMetrics fm(FToolBar->font());
    int width = 66;
    for (const QString& caption : { tr("Disconnect"), tr("Connect"), tr("Options"), tr("User Manual"), tr("Record"), tr("Setting") })
        width = std::max(width, fm.horizontalAdvance(caption) + 16);
    QList<QWidget*> buttons;
    const auto addButton = [this, &buttons](QAction* a) {
        // Follows the menu text as it changes (Connect, Disconnect).
        const auto follow = [a] {
            const QString caption = ToolButtonText(a->text());
            if (a->iconText() != caption)
                a->setIconText(caption);
        };
        follow();
        connect(a, &QAction::changed, a, follow);
        FToolBar->addAction(a);
        if (QWidget* w = FToolBar->widgetForAction(a)) {
            w->setMinimumHeight(44);
            buttons << w;
        }
    };
    addButton(FActionConnect);
    addButton(FActionOptions);
    addButton(FActionExit);
    FToolBar->addSeparator();
    addButton(FViewActions[DockLCD]);
    addButton(FViewActions[DockRecord]);
    addButton(FViewActions[DockChart]);
    addButton(FViewActions[DockSetting]);
    FToolBar->addSeparator();
    addButton(FActionHelpUserManual);
    // Every caption whole, in languages with longer words too.
    for (const QWidget* w : std::as_const(buttons))
        width = std::max(width, w->sizeHint().width());
    for (QWidget* w : std::as_const(buttons))
        w->setFixedWidth(width);
}

void TMainForm::CreateLayout()
{
    FDockSite = new TMainDockSite(this);
    // The areas' sizes are parts of the window's client area, below the menu.
    FDockSite->SetClientSize([this] { return QSize(width(), height() - menuBar()->height()); });
    setCentralWidget(FDockSite);
    FDock = new TDockManager(this, FDockSite);
    connect(FDock, &TDockManager::LayoutChanged, this, [this] { UpdateActions(); });
}

void TMainForm::CreateViews()
{
    const auto make = [this](int index, const QString& caption, TDockableForm* view = nullptr) {
        if (!view)
            view = new TDockableForm;
        view->setWindowTitle(caption);
        view->SetCommander(FCommander.get());
        FViews[index] = view;
        FCommander->DockForms()[index] = view;
        connect(view, &TDockableForm::StatusMessage, this, [this](const QString& text) { statusBar()->showMessage(text); });
        connect(view, &TDockableForm::visibilityChanged, this, [this] { UpdateActions(); });
        return view;
    };
    auto* record = static_cast<TfrmRecord*>(make(DockRecord, tr("Record"), new TfrmRecord));
    auto* lcd = static_cast<TfrmLCD*>(make(DockLCD, tr("LCD"), new TfrmLCD));
    auto* chart = static_cast<TfrmChart*>(make(DockChart, tr("Chart"), new TfrmChart));
    // The log plots every row it logs; the chart reads the rows back.
    record->SetChart(chart);
    chart->SetRowSource(record);
    FRecord = record;
    FChart = chart;
    auto* setting = static_cast<TfrmSetting*>(make(DockSetting, tr("Setting"), new TfrmSetting));
    FSettingPanel = setting;
    // The panel follows the meter through the LCD and takes the count replies.
    setting->SetLCD(lcd);
    lcd->SetListener(setting);
    connect(FSession.get(), &TMeterSession::SaveCountArrived, setting, &TfrmSetting::WMSaveCount);
    connect(FSession.get(), &TMeterSession::TrendCountArrived, setting, &TfrmSetting::WMTrendCount);
    // Each live reading goes to the display first, then to the log.
    connect(FSession.get(), &TMeterSession::ReadingArrived, lcd, &TfrmLCD::ShowReading);
    connect(FSession.get(), &TMeterSession::ReadingArrived, record, &TfrmRecord::TakeReading);
    connect(FSession.get(), &TMeterSession::ReadingArrived, FReconnectBar, [this] { FReconnectBar->ReadingArrived(); });
    setting->SetRecordComp([record] { return record->COMP(); });

    // The saved-readings and recording views start floating and hidden.
    auto* saves = static_cast<TfrmSave*>(make(DockSave, tr("View Save"), new TfrmSave));
    FSave = saves;
    connect(FSession.get(), &TMeterSession::SavedReadingArrived, saves, &TfrmSave::OnSavedReading);
    auto* trends = static_cast<TfrmTrend*>(make(DockTrend, tr("View Record"), new TfrmTrend));
    FTrend = trends;
    for (TDockableForm* v : std::initializer_list<TDockableForm*> { saves, trends }) {
        v->setParent(this, Qt::Tool);
        v->hide();
    }
    setting->SetSaveView(saves);
    setting->SetTrendView(trends);
    // Where each view goes is the layout's business (LoadLayout).
}

void TMainForm::SetCapture(TTrafficCapture* Capture)
{
    if (FCapture)
        disconnect(FCapture, nullptr, this, nullptr);
    FCapture = Capture;
    if (!FCapture)
        return;
    // Queued: the failing write may be the read thread's or the download worker's.
    connect(FCapture, &TTrafficCapture::Stopped, this, [this](const QString& reason) {
        TDialogs::Warning(this, tr("The traffic capture stopped: %1").arg(reason));
    }, Qt::QueuedConnection);
}

QString TMainForm::DefaultSettingFile() { return DefaultSettingsPath(); }

void TMainForm::LoadSettings()
{
    ApplyRecordOptions(::LoadSettings(FSetting));
    FReconnectWatch->SetAutoReconnect(LoadConnectionOptions(FSetting).AutoReconnect);
}

void TMainForm::ApplyLimitOptions(const TLimitOptions& o)
{
    static_cast<TfrmLCD*>(FViews[DockLCD])->SetLimits(o.Limits);
    FRecord->SetLimits(o.Limits);
    FLimitAlarm->SetOptions(o);
}

// Each chart's "Fit Y to data" comes back as it was left.
void TMainForm::KeepChartOptions()
{
    const TChartOptions o = LoadChartOptions(FSetting);
    FChart->Chart()->SetAxisYFit(o.LiveFitY);
    FTrend->Chart()->SetAxisYFit(o.RecordingFitY);
    const auto save = [this] {
        TChartOptions now;
        now.LiveFitY = FChart->Chart()->AxisYFit();
        now.RecordingFitY = FTrend->Chart()->AxisYFit();
        QString error;
        if (!SaveChartOptions(FSetting, now, &error))
            statusBar()->showMessage(tr("The chart setting was not kept: %1").arg(error), 10000);
    };
    connect(FChart->Chart(), &TWaveform::AxisYFitChosen, this, save);
    connect(FTrend->Chart(), &TWaveform::AxisYFitChosen, this, save);
}

bool TMainForm::SaveSettings(QString* error) { return ::SaveSettings(FSetting, RecordOptions(), error); }

void TMainForm::ApplyRecordOptions(const TRecordOptions& o)
{
    FRecord->SetRecord_IsInfinite(o.Record_IsInfinite);
    FRecord->SetRecord_Points(o.Record_Points);
    FRecord->SetRate(o.Rate);
    FRecord->SetIsSkipRepeat(o.IsSkipRepeat);
    FRecord->SetLogConditions(o.Start, o.Stop);
}

TRecordOptions TMainForm::RecordOptions() const
{
    TRecordOptions o;
    o.Record_IsInfinite = FRecord->Record_IsInfinite();
    o.Record_Points = FRecord->Record_Points();
    o.Rate = FRecord->Rate();
    o.IsSkipRepeat = FRecord->IsSkipRepeat();
    o.Start = FRecord->Trigger().Start();
    o.Stop = FRecord->Trigger().Stop();
    return o;
}

void TMainForm::ActionConnectExecute()
{
    if (FDeviceSelector->Actived()) {
        FReconnectWatch->Forget(); // the user's disconnect is not waited out
        // Stops the meter's stream; the link closes next whether or not it went.
        (void)FCommander->Cmd_GetData(true);
        Pause(500);
        // The download worker writes to the cable too: it ends first.
        FTrend->DeviceClosing();
        FDeviceSelector->Close();
    } else if (!FDeviceSelector->Open()) {
        const bool denied = FDeviceSelector->LastFailure() == TOpenFailure::PermissionDenied;
        TDialogs::Information(this, tr(denied ? PermissionText : NoDeviceText));
    }
    UpdateActions();
}

void TMainForm::DeviceOpened()
{
    if (FCapture)
        FCapture->Connected();
    // A frame cut off by the last disconnect must not swallow the first
    // bytes of this connection, nor what the cable held from before be
    // taken for new readings.
    FCommander->NewConnection();
    FFramesAtConnect = FCommander->FramesReceived();
    FSilenceTimer->start(FSilenceTimeout);
    // A download view that is open holds the live stream stopped, also
    // across a reconnect; closing it starts the stream.
    const bool held = (FViews[DockSave] && FViews[DockSave]->isVisible())
        || (FViews[DockTrend] && FViews[DockTrend]->isVisible());
    if (!FCommander->Cmd_GetData(held))
        statusBar()->showMessage(tr("The meter could not be asked for its readings."));
    FSave->SetConnected(true);
    FChart->DeviceConnected();
    FRecord->SetRunning(true);
    FSettingPanel->SetConnected(true);
    UpdateActions();
}

// Also reached when the cable is pulled out.
void TMainForm::DeviceClosed()
{
    FSilenceTimer->stop();
    static_cast<TfrmLCD*>(FViews[DockLCD])->SetStale(true); // what it shows is the past now
    FTrend->DeviceClosing();
    FChart->DeviceDisconnected();
    FRecord->SetRunning(false);
    FSettingPanel->SetConnected(false);
    FSave->SetConnected(false);
    UpdateActions();
}

void TMainForm::LinkSilent()
{
    if (!FDeviceSelector->Actived() || FCommander->FramesReceived() != FFramesAtConnect)
        return;
    QString text = tr(LinkSilentText);
    if (const TDevice* d = FDeviceSelector->Device(); d && d->StoredSettingWritten())
        text += QStringLiteral("\n\n") + tr(ReplugText);
    TDialogs::Information(this, text);
}

bool TMainForm::AskStoredSetting(const TStoredSettingChange& Change)
{
    return TDialogs::Question(this,
        tr(StoredSettingText).arg(HidIds(Change.Device)).arg(Change.FromBaud).arg(HexLines(Change.Read), HexLines(Change.Write)));
}

void TMainForm::ViewWindowExecute(int tag)
{
    TDockableForm* view = FViews[tag];
    if (!view)
        return;
    if (FDock->IsShowing(view)) {
        view->hide();
        FViewActions[tag]->setChecked(false);
        return;
    }
    // Back in its place: its host or area opens with it.
    FDock->ShowView(view);
    UpdateActions();
}

void TMainForm::ShowDockPanel(TDockArea* APanel, bool MakeVisible, TDockableForm* Client)
{
    int visible = 0;
    for (TDockableForm* v : FViews)
        if (v && APanel->isAncestorOf(v) && !FDock->IsClosed(v))
            ++visible;
    FDockSite->ShowDockPanel(APanel, MakeVisible, Client, visible);
}

void TMainForm::LoadLayout()
{
    const std::optional<TDockLayout> stored = ::LoadLayout(FSetting, DockCount);
    FDock->ApplyLayout(stored ? *stored : TDockManager::DefaultLayout());
}

bool TMainForm::SaveLayout(QString* error) { return ::SaveLayout(FSetting, FDock->Layout(), error); }

void TMainForm::ResetLayout() { FDock->ApplyLayout(TDockManager::DefaultLayout()); }

void TMainForm::ActionOptionsExecute()
{
    // The file is read again; on Cancel what was read stays in effect.
    TRecordOptions o;
    TConnectionOptions c;
    c.AutoReconnect = FReconnectWatch->AutoReconnect();
    ExecuteOptions(this, FSetting, o, &c);
    ApplyRecordOptions(o);
    FReconnectWatch->SetAutoReconnect(c.AutoReconnect);
}

void TMainForm::ActionHelpUserManualExecute()
{
    // Opened with the desktop's PDF viewer. Where there is no manual, or no
    // viewer takes it, the user is told where it belongs or where it is.
    const QString manual = FindUserManual(QCoreApplication::applicationDirPath());
    if (manual.isEmpty()) {
        TDialogs::Information(this,
            tr("The user manual \"%1\" was not found. It belongs beside the program, or in share/zr417a "
               "of its installation (/usr/share/zr417a for the package).")
                .arg(QLatin1String(UserManualFileName)));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(manual)))
        TDialogs::Information(this, tr("No PDF viewer opened the user manual. It is %1").arg(QDir::toNativeSeparators(manual)));
}

void TMainForm::UpdateActions()
{
    const bool connected = FDeviceSelector && FDeviceSelector->Actived();
    FActionConnect->setChecked(connected);
    FActionConnect->setText(connected ? tr("Dis&connect") : tr("&Connect"));
    FActionConnect->setToolTip(connected ? tr("Stop the readings and let go of the meter's cable")
                                         : tr("Connect to the meter's USB cable and show its readings"));
    for (int tag = 0; tag < int(FViewActions.size()); ++tag)
        if (FViews[tag])
            FViewActions[tag]->setChecked(FDock && FDock->IsShowing(FViews[tag]));
}

QSize TMainForm::MinimumFor(const QRect& Available, const QMargins& Frame)
{
    const QSize design(1000, 730);
    if (!Available.isValid())
        return design;
    const QMargins frame = Frame.isNull() ? GuessedFrame : Frame;
    return design.boundedTo(Available.size().shrunkBy(frame)).expandedTo(QSize(200, 150));
}

void TMainForm::FitToScreen()
{
    const QScreen* s = screen();
    if (!s)
        return;
    const QRect available = s->availableGeometry();
    // Qt learns the frame some time after the window manager drew it.
    const QMargins known = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QMargins frame = known.isNull() ? GuessedFrame : known;
    setMinimumSize(MinimumFor(available, known));
    if (isMaximized() || isFullScreen() || !isVisible())
        return;
    // A window larger than its screen, or partly off it, is brought wholly
    // onto it, frame and all.
    const QRect r = BringOntoScreens(geometry().marginsAdded(frame), { available }).marginsRemoved(frame);
    if (r != geometry())
        setGeometry(r);
}

void TMainForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (QWindow* h = windowHandle(); h && !FScreenWatched) {
        FScreenWatched = true;
        connect(h, &QWindow::screenChanged, this, [this] { FitToScreen(); });
        // The frame is known once the window manager has put it on.
        connect(h, &QWindow::visibleChanged, this, [this] { QTimer::singleShot(0, this, [this] { FitToScreen(); }); });
    }
    // The window manager frames and places the window after it shows, and
    // tells its frame only then: fitted again on what it hears for a while.
    FSettleUntil = QDeadlineTimer(1000);
    FitToScreen();
    QTimer::singleShot(0, this, [this] { FitToScreen(); });
}

void TMainForm::moveEvent(QMoveEvent* e)
{
    QMainWindow::moveEvent(e);
    if (!FSettleUntil.hasExpired())
        QTimer::singleShot(0, this, [this] { FitToScreen(); });
}

void TMainForm::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    if (!FSettleUntil.hasExpired())
        QTimer::singleShot(0, this, [this] { FitToScreen(); });
    if (FDockSite)
        FDockSite->MainResized();
}

void TMainForm::closeEvent(QCloseEvent* e)
{
    // Rows the meter gave that are in no file would be lost with the window.
    if (FRecord->HasUnsavedRows()) {
        const QMessageBox::StandardButton a = TDialogs::Instance().Message(this, QMessageBox::Question,
            windowTitle(), tr("The record log holds rows that were never saved. Save them before the program ends?"),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        // A save that is cancelled or fails keeps the program open, rows and all.
        if (a == QMessageBox::Cancel || (a == QMessageBox::Save && !FRecord->SaveRowsToFile())) {
            e->ignore();
            return;
        }
    }
    // The arrangement is kept for the next start; a settings file that
    // cannot be written costs only that.
    (void)SaveLayout();
    // Stops the meter's stream; the window closes whether or not it went.
    (void)FCommander->Cmd_GetData(true);
    FTrend->DeviceClosing();
    FDeviceSelector->Close();
    QMainWindow::closeEvent(e);
}
