#pragma once
// The virtual meter display. Every live reading comes here first; its
// fields go through the property setters, whose side effects drive the
// display and keep the setting panel in step with the meter.
#include "common/DockableForm.h"
#include "log/RecordLimits.h"

#include <QColor>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

class QFrame;
class QLabel;
class QLineEdit;
class QTimer;
class TCProgressBar;
class TLCDListener;
class TLCDSign;
struct TReading;

class TfrmLCD : public TDockableForm {
    Q_OBJECT
public:
    // The display's design size; it is drawn scaled to the view.
    static constexpr int DesignWidth = 363;
    static constexpr int DesignHeight = 250;

    explicit TfrmLCD(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // Where the scaled display lies in the view.
    QRect DisplayRect() const;

    // Every text a value display may have to show, widest numbers included.
    enum class DisplayRole { Main, Aux };
    static QStringList DisplayTexts(DisplayRole role);

    // One live reading: Data at the reply code, Size the frame's length
    // field. A reading shorter than its flags require is ignored.
    void Receive(const uint8_t* Data, uint32_t Size) override;

    // The setting panel; not owned, may be null.
    void SetListener(TLCDListener* l) { FListener = l; }
    TLCDListener* Listener() const { return FListener; }

    // Text of the third auxiliary display (the panel falls back to it for REL).
    QString DisplayAux3Text() const;
    QString DisplayMainText() const;

    uint16_t Flag() const { return FFlag; }

    // Limits of the main reading, per quantity: a reading beyond one is
    // shown in the warning colour, and each change of where the reading
    // stands is signalled.
    void SetLimits(const TLimitSet& Limits);
    TLimitState LimitState() const { return FLimitState; }
    static QColor WarningColor() { return QColor(0xC8, 0x1E, 0x00); }

    // Stale: what the display shows is no longer the meter's present
    // reading (the link closed, or SilenceMs without a reading). It is
    // greyed with a "no data" mark until the next reading.
    static constexpr int SilenceMs = 3000;
    bool Stale() const { return FStale; }
    void SetStale(bool v);
    QTimer* SilenceTimer() const { return FSilence; }

    bool Aux1() const { return FAux1; }
    bool Aux2() const { return FAux2; }
    bool Aux3() const { return FAux3; }
    void SetAux1(bool v);
    void SetAux2(bool v);
    void SetAux3(bool v);
    bool Bar() const { return FBar; }
    void SetBar(bool v);
    bool Rel() const { return FRel; }
    void SetRel(bool v);
    bool MaxMin() const { return FMaxMin; }
    void SetMaxMin(bool v);
    bool Peak() const { return FPeak; }
    void SetPeak(bool v);
    bool Hold() const { return FHold; }
    void SetHold(bool v);
    bool Auto() const { return FAuto; }
    void SetAuto(bool v);
    bool Hv() const { return FHv; }
    void SetHv(bool v);
    bool Cap_Dc() const { return FCap_Dc; }
    void SetCap_Dc(bool v) { FCap_Dc = v; }
    bool LEAD_X() const { return FLEAD_X; }
    void SetLEAD_X(bool v) { FLEAD_X = v; }
    bool COMP() const { return FCOMP; }
    void SetCOMP(bool v);
    bool Record_() const { return FRecord_; }
    void SetRecord_(bool v);

    uint16_t MeasureCode() const { return FMeasureCode; }
    void SetMeasureCode(uint16_t v);
    uint8_t Range() const { return FRange; }
    void SetRange(uint8_t v);
    int RangeMin() const { return FRangeMin; }
    void SetRangeMin(int v);
    int RangeMax() const { return FRangeMax; }
    void SetRangeMax(int v);

    float MainValue() const { return FMainValue; }
    void SetMainValue(float v) { FMainValue = v; }
    uint8_t MainVst() const { return FMainVst; }
    void SetMainVst(uint8_t v) { FMainVst = v; }
    uint8_t MainOL() const { return FMainOL; }
    void SetMainOL(uint8_t v) { FMainOL = v; }
    QByteArray MainUnit() const { return FMainUnit; }
    void SetMainUnit(const QByteArray& v);

    float Aux1Value() const { return FAux1Value; }
    void SetAux1Value(float v) { FAux1Value = v; }
    float Aux2Value() const { return FAux2Value; }
    void SetAux2Value(float v) { FAux2Value = v; }
    float Aux3Value() const { return FAux3Value; }
    void SetAux3Value(float v) { FAux3Value = v; }
    uint8_t Aux1Vst() const { return FAux1Vst; }
    void SetAux1Vst(uint8_t v) { FAux1Vst = v; }
    uint8_t Aux2Vst() const { return FAux2Vst; }
    void SetAux2Vst(uint8_t v) { FAux2Vst = v; }
    uint8_t Aux3Vst() const { return FAux3Vst; }
    void SetAux3Vst(uint8_t v) { FAux3Vst = v; }
    uint8_t Aux1OL() const { return FAux1OL; }
    void SetAux1OL(uint8_t v) { FAux1OL = v; }
    uint8_t Aux2OL() const { return FAux2OL; }
    void SetAux2OL(uint8_t v) { FAux2OL = v; }
    uint8_t Aux3OL() const { return FAux3OL; }
    void SetAux3OL(uint8_t v) { FAux3OL = v; }
    QByteArray Aux1Unit() const { return FAux1Unit; }
    void SetAux1Unit(const QByteArray& v);
    QByteArray Aux2Unit() const { return FAux2Unit; }
    void SetAux2Unit(const QByteArray& v);
    QByteArray Aux3Unit() const { return FAux3Unit; }
    void SetAux3Unit(const QByteArray& v);

    float BarValue() const { return FBarValue; }
    void SetBarValue(float v);
    QByteArray BarUnit() const { return FBarUnit; }
    void SetBarUnit(const QByteArray& v);

    uint32_t MaxMinAux1Time() const { return FMaxMinAux1Time; }
    void SetMaxMinAux1Time(uint32_t v);
    uint32_t MaxMinAux2Time() const { return FMaxMinAux2Time; }
    void SetMaxMinAux2Time(uint32_t v);
    uint32_t MaxMinAux3Time() const { return FMaxMinAux3Time; }
    void SetMaxMinAux3Time(uint32_t v);
    QByteArray MaxMinUnit() const { return FMaxMinUnit; }
    void SetMaxMinUnit(const QByteArray& v);

    uint8_t COMPMode() const { return FCOMPMode; }
    uint8_t COMPResult() const { return FCOMPResult; }
    uint32_t RecordElapse() const { return FRecordElapse; }
    uint32_t RecordRemainning() const { return FRecordRemainning; }
    uint32_t RecordSamples() const { return FRecordSamples; }
    uint32_t RecordStartTime() const { return FRecordStartTime; }

    TCProgressBar* BarGraph() const { return lcdBar; }

    // Text helpers shared with the tests.
    // '~' to the ohm sign and 0xB0 to the degree sign (first of each only).
    static QString ConvertUnit(const QByteArray& unit);
    // "%.<dot>f" with the locale's decimal separator, no grouping.
    static QString FormatValue(float value, int dot);
    // Max/Min time "hh:mm:ss"; hours are not cut to 8 bits.
    static QString FormatMaxMinTime(uint32_t seconds);
    // Recording duration, hours unbounded, each part at least two digits.
    static QString FormatDuration(uint32_t seconds);
    // "yyyy/mm/dd hh:mm:ss" of a packed date-time.
    static QString FormatPackedTime(uint32_t packed);

signals:
    // State: where the main reading now stands; Text: the reading as shown,
    // with its unit.
    void LimitStateChanged(TLimitState State, const QString& Text);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void BuildControls();
    void ApplyValues(const TReading& r);
    void LookupScale();
    void ShowUnit(const QByteArray& unit, QLabel* unitLabel, QLabel* acdcLabel);
    QString MainText(bool compStyle) const;
    QString AuxText(uint8_t ol, float value, uint8_t dot) const;
    void RenderPlain();
    void RenderComp();
    void RenderRecord();
    void RenderIndicators();
    void RenderCompLabels();
    void UpdateLimitState(const TReading& r);

    bool FAux1 = false, FAux2 = false, FAux3 = false;
    uint16_t FFlag = 0;
    float FMainValue = 0;
    bool FBar = false, FRel = false, FMaxMin = false, FPeak = false, FHold = false,
         FAuto = false, FHv = false, FCap_Dc = false, FLEAD_X = false;
    uint16_t FMeasureCode = 0;
    uint8_t FRange = 0;
    uint8_t FMainVst = 0, FMainOL = 0;
    QByteArray FMainUnit;
    uint8_t FMainDot = 0, FAux1Dot = 0, FAux2Dot = 0, FAux3Dot = 0;
    uint8_t FAux1Vst = 0;
    float FAux1Value = 0;
    QByteArray FAux1Unit;
    uint8_t FAux1OL = 0;
    uint8_t FAux2Vst = 0, FAux3Vst = 0;
    float FAux2Value = 0, FAux3Value = 0;
    QByteArray FAux2Unit, FAux3Unit;
    uint8_t FAux2OL = 0, FAux3OL = 0;
    QByteArray FBarUnit;
    float FBarValue = 0;
    int FRangeMin = 0, FRangeMax = 0;
    uint32_t FMaxMinAux2Time = 0, FMaxMinAux3Time = 0, FMaxMinAux1Time = 0;
    QByteArray FMaxMinUnit;
    bool FCOMP = false, FRecord_ = false;
    uint8_t FCOMPMode = 0, FCOMPResult = 0, FCOMPDot = 0;
    float FCOMPValue1 = 0, FCOMPValue2 = 0;
    uint32_t FRecordElapse = 0, FRecordRemainning = 0, FRecordSamples = 0, FRecordStartTime = 0;

    TLCDListener* FListener = nullptr;
    TLimitSet FLimits;
    TLimitState FLimitState = TLimitState::Within;
    bool FStale = false;
    QTimer* FSilence = nullptr;

    QFrame* pnlFace = nullptr;
    TLCDSign* lcdHv = nullptr;
    QLabel* lcdRel = nullptr;
    QLabel* lcdHold = nullptr;
    QLabel* lcdAuto = nullptr;
    QLineEdit* lcdDisplayMain = nullptr;
    QLabel* lcdLowPass = nullptr;
    QLabel* lcdPeakMax = nullptr;
    TLCDSign* lcdBeep = nullptr;
    TLCDSign* lcdDiode = nullptr;
    QLabel* lcdMainUnit = nullptr;
    QLabel* lcdMainUnit2 = nullptr;
    QLabel* lcdMainDesc = nullptr;
    TCProgressBar* lcdBar = nullptr;
    QLabel* lcdBarUnit = nullptr;
    QLineEdit* lcdDisplayAux1 = nullptr;
    QLabel* lcdAux1Unit = nullptr;
    QLabel* lcdAux1Unit2 = nullptr;
    QLabel* lcdMaximum = nullptr;
    QLabel* lcdMaxMinTime1 = nullptr;
    QLineEdit* lcdDisplayAux2 = nullptr;
    QLabel* lcdAux2Unit = nullptr;
    QLabel* lcdAux2Unit2 = nullptr;
    QLabel* lcdAux2Desc = nullptr;
    QLabel* lcdAverage = nullptr;
    QLabel* lcdMaxMinTime2 = nullptr;
    QLabel* lcdPeakMin = nullptr;
    QLineEdit* lcdDisplayAux3 = nullptr;
    QLabel* lcdAux3Unit = nullptr;
    QLabel* lcdAux3Unit2 = nullptr;
    QLabel* lcdAux3Desc = nullptr;
    QLabel* lcdMinimum = nullptr;
    QLabel* lcdMaxMinTime3 = nullptr;
    QFrame* pnlComp = nullptr;
    QLabel* lblCompModeVal = nullptr;
    QLabel* lblCompLowCaption = nullptr;
    QLabel* lblCompVal2 = nullptr;
    QLabel* lblCompHighCaption = nullptr;
    QLabel* lblCompVal1 = nullptr;
    QLabel* lblCompResult = nullptr;
    QFrame* pnlRecord = nullptr;
    QLabel* lblElapse = nullptr;
    QLabel* lblRemainning = nullptr;
    QLabel* lblSamples = nullptr;
    QLabel* lblStarttime = nullptr;
};

// The signs the program draws itself: high voltage, beeper, diode.
class TLCDSign : public QWidget {
    Q_OBJECT
public:
    enum class TKind { HighVoltage, Beeper, Diode };
    TLCDSign(TKind kind, QWidget* parent);
    TKind Kind() const { return FKind; }

signals:
    // State: where the main reading now stands; Text: the reading as shown,
    // with its unit.
    void LimitStateChanged(TLimitState State, const QString& Text);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TKind FKind;
};
