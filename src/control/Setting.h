#pragma once
// The setting panel: the remote control of the meter. It shows the tab of
// the function chosen on the meter's own switch and sends sub-mode, range,
// REL, Max/Min, Hold, save and recording commands. The LCD view keeps it in
// step with the meter; the engine hands it the two count replies.
#include "display/LCDListener.h"
#include "protocol/Receiver.h"
#include "common/DockableForm.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class TfrmLCD;
class TSaveViewLink;
class TTrendViewLink;

class TfrmSetting : public TDockableForm, public TLCDListener, public TPanelReceiver {
    Q_OBJECT
public:
    // Number of sheets: one per function and the "Max Min" sheet.
    static constexpr int SheetCount = 21;
    static constexpr int MaxMinSheet = 20;
    // Group boxes of a function sheet, found by these tags.
    enum TGroupTag { gtPrimary = 1, gtSecondary = 2, gtRange = 3, gtRel = 4 };
    // Interval of the idle-time evaluation of the enabling rules.
    static constexpr int UpdateInterval = 200;

    explicit TfrmSetting(QWidget* parent = nullptr);
    ~TfrmSetting() override;

    // The LCD view whose flags and scale the panel reads; not owned.
    void SetLCD(TfrmLCD* lcd) { FLCD = lcd; }
    // The live record log's comparator flag (none installed: off).
    void SetRecordComp(std::function<bool()> comp) { FRecordComp = std::move(comp); }
    // Whether a meter is connected: its controls are enabled only then.
    void SetConnected(bool v);
    bool Connected() const { return FConnected; }
    // The views opened on a non-zero count; not owned.
    void SetSaveView(TSaveViewLink* v) { FSaveView = v; }
    void SetTrendView(TTrendViewLink* v) { FTrendView = v; }

    // --- following the meter (TLCDListener) ---
    // Compares with the state of the reading before and follows what changed.
    void FollowMeter(const TMeterState& Now) override;
    // The steps of following, each also usable on its own.
    void ChangeMeasureCode(uint16_t MeasureCode);
    void ChangeRange(uint8_t ARange, bool AAuto);
    void SetRel(bool v);
    bool HasRelEdit() const { return GetCurrRelObj() != nullptr; }
    void SetRelValue(const QString& v);
    void SetMaxMin(bool v) { FMaxMin = v; }
    void ShowMaxMinSheet();

    bool Rel() const { return FRel; }
    bool MaxMin() const { return FMaxMin; }
    const QString& RelValue() const { return FRelValue; }

    // --- the engine's side (TPanelReceiver) ---
    void SaveCount(uint16_t Count) override { WMSaveCount(Count); }
    void TrendCount(uint16_t Count) override { WMTrendCount(Count); }
    void WMSaveCount(uint16_t Count);
    void WMTrendCount(uint16_t Count);

    // --- state ---
    uint16_t MeasureCode() const { return FMeasureCode; }
    uint16_t OriMeasureCode() const { return FOriMeasureCode; }
    uint8_t MenuCode() const { return FMenuCode; }
    uint8_t FXCode() const { return FFXCode; }
    uint8_t Range() const { return FRange; }
    uint8_t OriRange() const { return FOriRange; }
    bool Auto() const { return FAuto; }
    bool OriAuto() const { return FOriAuto; }
    uint16_t SaveCountValue() const { return FSaveCount; }
    uint16_t TrendCountValue() const { return FTrendCount; }

    // tag of the active sheet + FMenuCode * 16 + FFXCode
    uint16_t ComposeMeasureCode() const;

    // --- the sheets and their controls ---
    QTabWidget* PageControl() const { return pcSheets; }
    QWidget* Sheet(int index) const { return FSheets[index]; }
    int SheetTag(int index) const;
    bool SheetVisible(int index) const;
    QWidget* ActiveSheet() const;
    int ActiveSheetIndex() const { return FActive; }
    // Group box of a sheet by its tag, or null (a search, for tests).
    static QGroupBox* FindGroup(QWidget* sheet, int tag);
    // Radio button of a group by its tag, or null (a search, for tests).
    static QRadioButton* FindRadio(QGroupBox* group, int tag);
    QRadioButton* PrimaryButton(int sheet, int tag) const;
    QRadioButton* SecondaryButton(int sheet, int tag) const;
    QPushButton* UpdateButton(int sheet) const;
    QComboBox* RangeList(int sheet) const;
    QLineEdit* RelEdit(int sheet) const;
    // The range list / REL edit of the active sheet, or null.
    QComboBox* GetCurrRangeObj() const;
    QLineEdit* GetCurrRelObj() const;
    QTimer* RelTimer() const { return tmrRel; }

    QAction* actSave() const { return FActSave; }
    QAction* actSaveView() const { return FActSaveView; }
    QAction* actSaveDeleteAll() const { return FActSaveDeleteAll; }
    QAction* actRecordStart() const { return FActRecordStart; }
    QAction* actRecordStop() const { return FActRecordStop; }
    QAction* actRecordView() const { return FActRecordView; }
    QAction* actRecordDeleteAll() const { return FActRecordDeleteAll; }
    QAction* actMaxMin() const { return FActMaxMin; }
    QAction* actHold() const { return FActHold; }
    QToolButton* btnSave() const { return FBtnSave; }
    QToolButton* btnRecord() const { return FBtnRecord; }
    QAction* actMaxMinRestart() const { return FActRestart; }
    QAction* actMaxMinSave() const { return FActMaxMinSave; }
    QAction* actMaxMinExit() const { return FActExit; }

public slots:
    // What each control does; public so the panel can be driven directly.
    void SelectPrimaryMode(int tag);
    void SelectSecondaryMode(int tag);
    void btnUpdateClick();
    // The user picked item index of the active sheet's range list.
    void RangeSelected(int index);
    void tmrRelTimer();
    void SaveExecute();
    void SaveViewExecute();
    void SaveDeleteAllExecute();
    void RecordStartExecute();
    void RecordStopExecute();
    void RecordViewExecute();
    void RecordDeleteAllExecute();
    void MaxMinExecute();
    void HoldExecute();
    void MaxMinRestartExecute();
    void MaxMinExitExecute();
    // The enabling rules; run on a short timer, when a menu opens and on demand.
    void UpdateActions();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildSheets();
    QWidget* BuildFunctionSheet(int index);
    QWidget* BuildMaxMinSheet();
    void BuildToolBar();
    void SetActiveSheet(int index);
    // The active sheet's range list shows the meter's range.
    void ShowRange();
    void PrimaryClicked(int sheet, int tag);
    void RelabelSecondary(int sheet, int primaryTag);
    void CheckPrimary(QRadioButton* b);
    void CheckSecondary(QRadioButton* b);
    void RelTextChanged();
    bool LcdMaxMin() const;
    bool AskDeleteAll(const QString& text);
    // A command of a button or menu item; nothing without a link.
    void SendCommand(bool (TCommander::*Command)());
    void SendMaxMin(uint8_t Code);

    uint16_t FMeasureCode = 0;
    uint16_t FOriMeasureCode = 0;
    uint8_t FMenuCode = 0;
    uint8_t FFXCode = 0;
    uint8_t FRange = 0;
    uint8_t FOriRange = 0;
    bool FAuto = true;
    bool FOriAuto = true;
    QString FRelValue;
    bool FRel = false;
    bool FMaxMin = false;
    // The meter as the last reading showed it; none before the first.
    std::optional<TMeterState> FMeterState;
    uint16_t FSaveCount = 0;
    uint16_t FTrendCount = 0;
    // "View" of the save / record menu asked for a count not yet answered:
    // that count opens the view; other counts only update an open one.
    bool FSaveViewAsked = false;
    bool FTrendViewAsked = false;
    uint32_t FSaveViewClosed = 0, FTrendViewClosed = 0; // CloseCount when asked
    bool FConnected = false;

    // The controls of a function sheet, kept as they are built.
    struct TSheetControls {
        QGroupBox* Groups[gtRel + 1] = {}; // by tag
        QRadioButton* Primary[16] = {}; // by the sub-mode's nibble
        QRadioButton* Secondary[4] = {}; // by tag 1 to 3
        QPushButton* Update = nullptr;
        QComboBox* Range = nullptr;
        QLineEdit* Rel = nullptr;
    };
    std::vector<TSheetControls> FControls; // one per sheet; the Max Min sheet has none

    TfrmLCD* FLCD = nullptr;
    std::function<bool()> FRecordComp;
    TSaveViewLink* FSaveView = nullptr;
    TTrendViewLink* FTrendView = nullptr;

    QTabWidget* pcSheets = nullptr;
    std::vector<QWidget*> FSheets;
    int FActive = 0;
    QTimer* tmrRel = nullptr;
    QTimer* tmrUpdate = nullptr;

    QToolBar* FToolBar = nullptr;
    QToolButton* FBtnSave = nullptr;
    QToolButton* FBtnRecord = nullptr;
    QMenu* FSaveMenu = nullptr;
    QMenu* FRecordMenu = nullptr;
    QAction* FActSave = nullptr;
    QAction* FActSaveView = nullptr;
    QAction* FActSaveDeleteAll = nullptr;
    QAction* FActRecordStart = nullptr;
    QAction* FActRecordStop = nullptr;
    QAction* FActRecordView = nullptr;
    QAction* FActRecordDeleteAll = nullptr;
    QAction* FActMaxMin = nullptr;
    QAction* FActHold = nullptr;
    QAction* FActRestart = nullptr;
    QAction* FActMaxMinSave = nullptr;
    QAction* FActExit = nullptr;
};
