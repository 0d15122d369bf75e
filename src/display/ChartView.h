#pragma once
// The live chart: the record log's main value against time, with a read-out
// strip for the point under the waveform's indicator.
#include "display/ChartFeed.h"
#include "display/ChartRowSource.h"
#include "common/DockableForm.h"

#include <QString>

#include <cstdint>

class QLabel;
class QLineEdit;
class TWaveform;

class TfrmChart : public TDockableForm, public TChartFeed {
    Q_OBJECT
public:
    static constexpr int WM_CHARTCONTROL = 1127; // WM_USER + 103

    explicit TfrmChart(QWidget* parent = nullptr);

    // The record log's points and settings. The chart takes no frames from
    // the protocol engine.
    void AddPoint(double Time, float Value, uint8_t Marks) override;
    void ClearPoints() override { ChartControl(1, 0); }
    void SetRange(int RangeMin, int RangeMax) override;

    QString YLabelFormat() const { return FYLabelFormat; }
    void SetYLabelFormat(const QString& Format) override;
    QString AUnit() const { return FAUnit; }
    void SetAUnit(const QString& Unit) override;
    int RangeMin() const { return FRangeMin; }
    void SetRangeMin(int v) { FRangeMin = v; }
    int RangeMax() const { return FRangeMax; }
    void SetRangeMax(int v) { FRangeMax = v; }
    int Cnt() const { return FCnt; }

    // The record log's rows, for the indicator read-out (not owned; may be null).
    void SetRowSource(const TRecordRowSource* Source) { FRowSource = Source; }

    // WM_CHARTCONTROL: 1 clears the waveform; 2 switches indicator and zoom
    // on, or off when lParam is 1; anything else does nothing.
    void ChartControl(uintptr_t wParam, intptr_t lParam);

    // The main window on connecting: indicator and zoom off, no unit, empty
    // read-outs. On disconnecting: indicator and zoom on again.
    void DeviceConnected();
    void DeviceDisconnected();

    TWaveform* Chart() const { return wfChart; }
    // The read-out strip: index, time and value of the point under the indicator.
    QLineEdit* SampleIndexBox() const { return edtSamplesIndex; }
    QLineEdit* XValueBox() const { return edtXVal; }
    QLineEdit* YValueBox() const { return edtYVal2; }
    QLabel* UnitLabel() const { return lblUnit; }

private:
    void ClearReadOuts();
    void IndicatorValue(uint32_t Index, bool& Handled);

    QString FYLabelFormat;
    int FRangeMin = 0;
    int FRangeMax = 0;
    QString FAUnit;
    int FCnt = 0;
    const TRecordRowSource* FRowSource = nullptr;

    TWaveform* wfChart = nullptr;
    QLineEdit* edtSamplesIndex = nullptr;
    QLineEdit* edtXVal = nullptr;
    QLineEdit* edtYVal2 = nullptr;
    QLabel* lblUnit = nullptr;
};
