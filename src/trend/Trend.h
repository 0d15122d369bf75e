#pragma once
// The recording view: lists the recordings on the meter by number,
// downloads one (description, then sample blocks through the worker),
// shows the description, plots the samples, reads single samples out under
// the chart's indicator, deletes recordings, and saves and loads recording
// files. The data and the download itself live in TTrendDownload.
#include "control/ViewLinks.h"
#include "common/DockableForm.h"
#include "trend/core/TrendDownload.h"

#include <QString>

#include <cstdint>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TWaveform;

class TfrmTrend : public TDockableForm, public TTrendViewLink, private TTrendDownloadEvents {
    Q_OBJECT
public:
    explicit TfrmTrend(QWidget* parent = nullptr);
    ~TfrmTrend() override;

    // Reply 4 runs HandleDescription, reply 5 HandleSamples.
    void Receive(const uint8_t* Data, uint32_t Size) override;

    uint16_t Count() const { return FCount; }
    void SetCount(uint16_t Value) override;
    uint16_t CurrIndex() const override { return FDownload.CurrIndex(); }
    void SetCurrIndex(uint16_t Value) override;
    uint32_t SampleCount() const { return FDownload.SampleCount(); }
    void SetSampleCount(uint32_t Value) { FDownload.SetSampleCount(Value); }
    uint32_t SampleReadIndex() const { return FDownload.SampleReadIndex(); }
    // Each description starts its download at sample 1, so the panel's
    // reset before it is not passed on: moving the cursor of the download
    // held would ask again for samples it has, and make its last request,
    // long answered, look still open, so that the next download would drop
    // its own first block in place of that answer.
    void SetSampleReadIndex(uint32_t) override { }
    bool IsLoadMode() const { return FDownload.IsLoadMode(); }
    static uint8_t GetYear(uint32_t Packed) { return ::GetYear(Packed); }
    static uint8_t GetMonth(uint32_t Packed) { return ::GetMonth(Packed); }
    static uint8_t GetDay(uint32_t Packed) { return ::GetDay(Packed); }
    static uint8_t GetHour(uint32_t Packed) { return ::GetHour(Packed); }
    static uint8_t GetMinute(uint32_t Packed) { return ::GetMinute(Packed); }
    static uint8_t GetSecond(uint32_t Packed) { return ::GetSecond(Packed); }
    static QString ConvertUnitText(const QByteArray& Unit) { return ::ConvertUnitText(Unit); }
    uint8_t MaxDot() const { return FMaxDot; }
    TTrendDownload& Download() { return FDownload; }

    bool IsViewVisible() const override { return isVisible(); }
    void ShowView() override { show(); }
    void HideView() override { hide(); }
    uint32_t CloseCount() const override { return FCloseCount; }

    void PlotPoints();
    void SetDownloading(bool On);
    void SetLoadMode(bool On);

    // The toolbar buttons.
    void btnSaveClick();
    void btnOpenClick();
    void btnRefreshClick();
    void btnDeleteClick();
    void btnCloseLoadModeClick();
    void btnViewPrevClick();
    void btnViewNextClick();
    void btnStopClick();

    // Loads a record-data file as the Load button does after its dialog.
    // False when refused (the message has been shown).
    bool LoadFile(const QString& FileName);
    // Writes the export for the name's extension; false on failure.
    [[nodiscard]] bool SaveFile(const QString& FileName, bool Csv = false);

    // Ends the download worker, before the device it writes to closes.
    void DeviceClosing();

    // The controls, as tests and the user's description name them.
    QPushButton* SaveButton() const { return btnSave; }
    QPushButton* OpenButton() const { return btnOpen; }
    QPushButton* RefreshButton() const { return btnRefresh; }
    QPushButton* DeleteButton() const { return btnDelete; }
    QPushButton* CloseLoadModeButton() const { return btnCloseLoadMode; }
    QPushButton* PrevButton() const { return btnViewPrev; }
    QPushButton* NextButton() const { return btnViewNext; }
    QPushButton* StopButton() const { return btnStop; }
    QPushButton* PrintButton() const { return btnPrint; }
    QLineEdit* RecordCountBox() const { return edtRecordCount; }
    QLineEdit* IndexBox() const { return edtIndex; }
    QLineEdit* NameBox() const { return edtName; }
    QLineEdit* StartTimeBox() const { return edtStartTime; }
    QLineEdit* SamplesBox() const { return edtSamples; }
    QLineEdit* MaxBox() const { return edtMax; }
    QLabel* MaxUnitLabel() const { return lblMaxUnit; }
    QProgressBar* DownloadProgress() const { return ggDownload; }
    QLineEdit* SampleIndexBox() const { return edtSamplesIndex; }
    QLineEdit* XValueBox() const { return edtXVal; }
    QLineEdit* YValueBox() const { return edtYVal2; }
    TWaveform* Chart() const { return wfTrend; }
    // Waits a second after the last change of the index box before downloading.
    TClockTimer* IntervalTimer() const { return tmrInterval; }
    static constexpr int DescWaitMs = 5000;
    TClockTimer& RepeatTimer() { return FDownload.RepeatTimer(); }
    QWidget* TopToolbar() const { return FTopToolbar; }
    QWidget* LowerToolbar() const { return FLowerToolbar; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // TTrendDownloadEvents
    void DescriptionArrived(const TTrendDescription& d) override;
    void BlockArriving() override;
    void Progress(uint32_t Value) override;
    void Completed() override;
    void GaveUp() override;

    void CreateControls();
    void ShowIndex(uint16_t Value);
    void tmrIntervalTimer();
    void ChartIndicatorValue(uint32_t Index, bool& Handled);
    void IdleChart();
    void ClearReadOut();
    // Delete acts on the recording shown, and only while the meter's
    // numbering is the one it was shown under.
    bool CanDelete() const;
    void SyncDeleteButton();
    void AskDescription();

    TTrendDownload FDownload;
    uint16_t FCount = 0;
    uint8_t FMaxDot = 0;
    QWidget* FTopToolbar = nullptr;
    QWidget* FLowerToolbar = nullptr;

    QPushButton *btnSave, *btnOpen, *btnRefresh, *btnDelete, *btnCloseLoadMode, *btnViewPrev, *btnViewNext;
    QLineEdit *edtRecordCount, *edtIndex;
    QLineEdit *edtName, *edtStartTime, *edtIntervalMin, *edtIntervalSec;
    QLineEdit *edtDurationDay, *edtDurationHour, *edtDurationMin, *edtDurationSec;
    QLineEdit *edtSamples, *edtMax, *edtAve, *edtMin;
    QLabel *lblMaxUnit, *lblAveUnit, *lblMinUnit;
    QProgressBar* ggDownload;
    QLabel* lblNote;
    QPushButton *btnStop, *btnPrint;
    QLineEdit *edtSamplesIndex, *edtXVal, *edtYVal2;
    TWaveform* wfTrend;
    TClockTimer* tmrInterval;
    // Description requests not yet answered; replies carry no index, so
    // only the answer to the last one is taken. Given up after a while.
    int FDescAsked = 0;
    // The number the last of them asked for.
    uint16_t FDescIndex = 0;
    // Answers still owed to requests made before the view closed or the
    // link went: dropped.
    int FDescStale = 0;
    // An answer was dropped, as owed from before or as the answer to a
    // request replaced since, during the current wait.
    bool FDescPassedOver = false;
    TClockTimer* tmrDescWait;
    // A recording was deleted: what is shown is not on the meter any more
    // until the next description is taken.
    bool FDeletePending = false;
    uint32_t FCloseCount = 0;
};
