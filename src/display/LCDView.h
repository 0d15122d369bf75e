#pragma once
// The virtual meter display. Every live reading comes here first; its
// fields go through the property setters, whose side effects drive the
// display and keep the setting panel in step with the meter.
#include "common/DockableForm.h"
#include "display/LCDListener.h"
#include "log/RecordLimits.h"
#include "protocol/Reading.h"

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
class TLCDSign;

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
    // One live reading as the meter session decoded it.
    void ShowReading(const TReading& r);

    // The setting panel; not owned, may be null.
    void SetListener(TLCDListener* l) { FListener = l; }
    TLCDListener* Listener() const { return FListener; }

    // Text of the third auxiliary display (the panel falls back to it for REL).
    QString DisplayAux3Text() const;
    QString DisplayMainText() const;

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

    // The reading shown: everything the display draws comes from it.
    const TReading& Reading() const { return FReading; }
    bool Has(uint16_t Flag) const { return FReading.Has(Flag); }
    bool Aux1() const { return Has(ReadingFlag::Aux1); }
    bool Aux2() const { return Has(ReadingFlag::Aux2); }
    bool Aux3() const { return Has(ReadingFlag::Aux3); }
    bool Bar() const { return Has(ReadingFlag::Bar); }
    bool Rel() const { return Has(ReadingFlag::Rel); }
    bool MaxMin() const { return Has(ReadingFlag::MaxMin); }
    bool Peak() const { return Has(ReadingFlag::Peak); }
    bool Hold() const { return Has(ReadingFlag::Hold); }
    bool Auto() const { return Has(ReadingFlag::Auto); }
    bool Record_() const { return Has(ReadingFlag::Record_); }
    uint16_t MeasureCode() const { return FReading.MeasureCode; }
    uint8_t Range() const { return FReading.Range; }
    // The scale of the function and range shown (kept while the table
    // knows neither).
    int RangeMin() const { return FRangeMin; }
    int RangeMax() const { return FRangeMax; }
    // Where the bar stands: the last bar value, held to the scale.
    float BarValue() const { return FBarValue; }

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
    void LookupScale();
    // What the setting panel follows, after this reading; ShownBefore: the
    // main display's text before the reading was drawn.
    TMeterState MeterState(bool RelCameOn, const QString& ShownBefore) const;
    void ShowUnit(const QByteArray& unit, QLabel* unitLabel, QLabel* acdcLabel);
    QString MainText(bool compStyle) const;
    QString AuxText(const TValueRecord& v) const;
    void Render();
    void RenderFlags();
    void RenderUnits();
    void RenderPlain();
    void RenderComp();
    void RenderRecord();
    void RenderIndicators();
    void RenderCompLabels();
    void UpdateLimitState(const TReading& r);

    // What the display shows before the first reading: three auxiliary
    // values and automatic range.
    TReading FReading;
    int FRangeMin = 0, FRangeMax = 0;
    float FBarValue = 0;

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
