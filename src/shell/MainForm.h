#pragma once
// The application's one top-level window: creates the protocol engine and
// the six views, wires the engine to the device selector, and offers
// connect/disconnect, the view switches, the options and the manual.
#include "protocol/Receiver.h"
#include "shell/Settings.h"

#include <QDeadlineTimer>
#include <QMainWindow>
#include <QString>

#include <array>
#include <memory>

class QAction;
class QToolBar;
class TDockArea;
class TDockManager;
class TMainDockSite;
class TCommander;
class TMeterSession;
class TDeviceSelector;
class TDockableForm;
class TTrafficCapture;
class TfrmChart;
class TfrmRecord;
class TReconnectWatch;
class TReconnectBar;
class TfrmSave;
class TLimitAlarm;
class TfrmTrend;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // SettingFile: Config.ini to use; empty picks the usual place.
    explicit TMainForm(QWidget* parent = nullptr, const QString& SettingFile = {});
    ~TMainForm() override;

    TCommander* Commander() const { return FCommander.get(); }
    TMeterSession* Session() const { return FSession.get(); }
    TDeviceSelector* DeviceSelector() const { return FDeviceSelector; }
    // Notices the cable in use coming back after an unplug.
    TReconnectWatch* ReconnectWatch() const { return FReconnectWatch; }
    TReconnectBar* ReconnectBar() const { return FReconnectBar; }
    TDockableForm* DockForm(int index) const { return FViews[index]; }
    const QString& SettingFile() const { return FSetting; }

    QAction* ActionConnect() const { return FActionConnect; }
    QAction* ActionOptions() const { return FActionOptions; }
    QAction* ActionLimits() const { return FActionLimits; }
    TLimitAlarm* LimitAlarm() const { return FLimitAlarm; }
    QAction* ViewAction(int tag) const;
    QAction* ActionResetLayout() const { return FActionResetLayout; }

    // The docking layer and the window's areas (left, central, bottom).
    TDockManager* Dock() const { return FDock; }
    TMainDockSite* DockSite() const { return FDockSite; }
    // Opens or closes the left or bottom area, showing Client when opening.
    void ShowDockPanel(TDockArea* APanel, bool MakeVisible, TDockableForm* Client);

    // The user's connect/disconnect command.
    void ActionConnectExecute();
    void ViewWindowExecute(int tag);
    void ActionOptionsExecute();
    void ActionHelpUserManualExecute();

    // Writes the cable's traffic to Capture (not owned) while connected.
    // A capture that stops on a write error is reported in a message box.
    void SetCapture(TTrafficCapture* Capture);

    void LoadSettings();
    [[nodiscard]] bool SaveSettings(QString* error = nullptr);
    // The record log's four options as they stand.
    TRecordOptions RecordOptions() const;

    // The arrangement of the views, kept in the settings file's [Layout]
    // section: loaded at start-up (a missing or damaged one gives the
    // start-up arrangement) and saved when the window closes.
    void LoadLayout();
    [[nodiscard]] bool SaveLayout(QString* error = nullptr);
    // Back to the start-up arrangement.
    void ResetLayout();

    // The settings file path used; the options mend the read-only folder case.
    static QString DefaultSettingFile();

    // How long a connection may stay without a single good frame from the
    // meter before the user is told what to check.
    int SilenceTimeout() const { return FSilenceTimeout; }
    void SetSilenceTimeout(int Ms) { FSilenceTimeout = Ms; }

    // The smallest size the window takes: 1000 x 730, or what its screen
    // has room for, frame included, when that is less.
    // Frame: the window manager's frame, null while it is not known.
    static QSize MinimumFor(const QRect& Available, const QMargins& Frame);
    // Until the window manager has framed the window: a frame no smaller
    // than most window managers draw.
    static constexpr QMargins GuessedFrame { 8, 32, 8, 8 };

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

    // The status bar's text for a command the meter refused.
    static QString RefusedText(uint8_t code);

private:
    // Keeps the window's minimum within its screen, and the window on it.
    void FitToScreen();

    void CreateActions();
    void CreateViews();
    void CreateLayout();
    void DeviceOpened();
    void DeviceClosed();
    void LinkSilent();
    bool AskStoredSetting(const struct TStoredSettingChange& Change);
    void UpdateActions();
    void ApplyRecordOptions(const TRecordOptions& o);
    void KeepChartOptions();
    void ApplyLimitOptions(const TLimitOptions& o);

    std::unique_ptr<TCommander> FCommander;
    // After the engine: it goes first and lets go of the engine.
    std::unique_ptr<TMeterSession> FSession;
    TLimitAlarm* FLimitAlarm = nullptr;
    QAction* FActionLimits = nullptr;
    TDeviceSelector* FDeviceSelector = nullptr;
    TReconnectWatch* FReconnectWatch = nullptr;
    TReconnectBar* FReconnectBar = nullptr;
    QString FSetting;
    std::array<TDockableForm*, DockCount> FViews {};

    TTrafficCapture* FCapture = nullptr;
    class QTimer* FSilenceTimer = nullptr;
    int FSilenceTimeout = 5000;
    uint64_t FFramesAtConnect = 0;
    TfrmRecord* FRecord = nullptr;
    TfrmChart* FChart = nullptr;
    class TfrmSetting* FSettingPanel = nullptr;
    TfrmSave* FSave = nullptr;
    TfrmTrend* FTrend = nullptr;
    TMainDockSite* FDockSite = nullptr;
    TDockManager* FDock = nullptr;
    QToolBar* FToolBar = nullptr;

    QAction* FActionConnect = nullptr;
    QAction* FActionOptions = nullptr;
    QAction* FActionExit = nullptr;
    QAction* FActionHelpUserManual = nullptr;
    QAction* FActionResetLayout = nullptr;
    std::array<QAction*, 4> FViewActions {};
    bool FScreenWatched = false;
    QDeadlineTimer FSettleUntil { 0 }; // until then the window is fitted on every move
};
