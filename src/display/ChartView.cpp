/*
 * Builds the live chart view: a read-out strip of index, time, value and unit above a waveform
 * control that plots the record log's main value against date-time. The record log pushes points,
 * range, value format and unit through the TChartFeed overrides. When the waveform's indicator
 * moves, the waveform calls IndicatorValue, which looks the point up in the row source and fills
 * the strip. Connecting turns indicator and zoom off and blanks the strip, disconnecting turns
 * them on again, and ChartControl(1) clears the waveform and the read-outs together.
 */
#include "ChartView.h"

#include "common/ValueBox.h"
#include "waveform/Waveform.h"
#include "waveform/WaveformFormat.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Makes one read-only, right-aligned read-out box for the strip, starting at "0", with the given
// object name and tooltip.
QLineEdit* ReadOut(QWidget* parent, const QString& name, const QString& hint)
{
    auto* e = new QLineEdit(QStringLiteral("0"), parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setToolTip(hint);
    return e;
}

} // namespace

// Lays the view out top to bottom: a fixed 36-pixel raised strip, then the waveform, which takes
// all remaining height through its stretch factor of 1.
TfrmChart::TfrmChart(QWidget* parent)
    : TDockableForm(parent)
{
    setWindowTitle(tr("Chart"));
    resize(697, 484);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* strip = new QFrame(this);
    strip->setFixedHeight(36);
    strip->setFrameStyle(QFrame::Panel | QFrame::Raised);
    strip->setLineWidth(1);
    strip->setMidLineWidth(1);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(6, 4, 6, 4);
    edtSamplesIndex = ReadOut(strip, QStringLiteral("edtSamplesIndex"), tr("Value"));
    edtXVal = ReadOut(strip, QStringLiteral("edtXVal"), tr("Time"));
    // Wide enough for a date and a time side by side, which is how IndicatorValue writes them.
    edtXVal->setFixedWidth(162);
    edtYVal2 = ReadOut(strip, QStringLiteral("edtYVal2"), tr("Value"));
    row->addWidget(new QLabel(tr("Index:"), strip));
    row->addWidget(edtSamplesIndex);
    row->addWidget(new QLabel(tr("Time:"), strip));
    row->addWidget(edtXVal);
    row->addWidget(new QLabel(tr("Value:"), strip));
    row->addWidget(edtYVal2);
    row->addStretch(1);
    lblUnit = new QLabel(strip);
    lblUnit->setObjectName(QStringLiteral("lblUnit"));
    row->addWidget(lblUnit);
    outer->addWidget(strip);

    wfChart = new TWaveform(this);
    wfChart->setObjectName(QStringLiteral("wfChart"));
    // Room for a plot between the axes, also where the screen is small:
    // the views above give way first.
    wfChart->setMinimumHeight(150);
    wfChart->SetMargins(70, 25, 30, 40);
    wfChart->SetBackgroundColor(Qt::white);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    wfChart->setFont(f);
    wfChart->SetFontColor(Qt::black);
    wfChart->SetAxisYAuto(true);
    wfChart->SetAxisYMin(-1);
    wfChart->SetAxisYMax(1);
    wfChart->SetAxisXLabels(true);
    wfChart->SetAxisXLabelIntervalMin(60);
    // X values are date-times (days since 1899-12-30, as TChartFeed gives them), so the two
    // formats below label the axis; IndicatorValue reuses the same formats for the read-out.
    wfChart->SetAxisXIsDatetime(true);
    wfChart->SetAxisXFormat(QStringLiteral("%.0f"));
    wfChart->SetAxisXDateFormat(QStringLiteral("yyyy/mm/dd"));
    wfChart->SetAxisXTimeFormat(QStringLiteral("hh:mm:ss"));
    wfChart->SetAxisYLabels(true);
    wfChart->SetAxisYLabelIntervalMin(15);
    wfChart->SetAxisYFormat(QStringLiteral("%.2f"));
    wfChart->SetIndicatorColor(Qt::red);
    wfChart->SetAllowZoom(true);
    wfChart->SetIndicatorShow(true);
    wfChart->SetShowZeroLine(false);
    wfChart->SetLabelColor(Qt::black);
    wfChart->SetRepaintOnAdd(true);
    // The waveform reports the indicator's position here. Handled is always set, so the waveform's
    // own read-out is suppressed.
    wfChart->SetOnIndicatorValue([this](uint32_t Index, bool& Handled) { IndicatorValue(Index, Handled); });
    wfChart->MainSeries()->SetColor(palette().color(QPalette::Link)); // hot-light
    outer->addWidget(wfChart, 1);
}

// FCnt counts the points added through this method; ChartControl does not reset it.
void TfrmChart::AddPoint(double Time, float Value, uint8_t Marks)
{
    if (wfChart->Zoomed())
        wfChart->ExitZoom(); // a new point always lands in the full view
    ++FCnt;
    wfChart->MainSeries()->AddXYValue(Time, double(Value));
    // A mark other than PointMark::None goes on the point just added, so an overload or gap flag
    // stays with its own sample.
    if (Marks != PointMark::None)
        wfChart->MainSeries()->MarkLast(Marks);
}

// Only stores the bounds for RangeMin/RangeMax; nothing here passes them to the waveform.
void TfrmChart::SetRange(int RangeMin, int RangeMax)
{
    FRangeMin = RangeMin;
    FRangeMax = RangeMax;
}

void TfrmChart::SetYLabelFormat(const QString& Format)
{
    // An unchanged format leaves the waveform untouched; a new one goes to both the axis labels
    // and the main series.
    if (Format == FYLabelFormat)
        return;
    FYLabelFormat = Format;
    wfChart->SetAxisYFormat(Format);
    wfChart->MainSeries()->SetAxisYFormat(Format);
}

// An empty Unit blanks the strip's label and the axis unit together; DeviceConnected relies on
// this.
void TfrmChart::SetAUnit(const QString& Unit)
{
    FAUnit = Unit;
    lblUnit->setText(Unit);
    wfChart->SetAxisYUnit(Unit);
}

void TfrmChart::ChartControl(uintptr_t wParam, intptr_t lParam)
{
    if (wParam == 1) {
        wfChart->Clear();
        // The read-outs described a point that is gone.
        ClearReadOuts();
    } else if (wParam == 2) {
        // Any lParam other than 1 switches on, so both ChartControl(2, 0) and ChartControl(2, 5)
        // enable the indicator and zoom.
        const bool on = lParam != 1;
        wfChart->SetIndicatorShow(on);
        wfChart->SetAllowZoom(on);
    }
}

void TfrmChart::DeviceConnected()
{
    wfChart->SetIndicatorShow(false);
    wfChart->SetAllowZoom(false);
    SetAUnit(QString());
    ClearReadOuts();
}

void TfrmChart::ClearReadOuts()
{
    edtSamplesIndex->clear();
    edtXVal->clear();
    edtYVal2->clear();
}

void TfrmChart::DeviceDisconnected()
{
    wfChart->SetIndicatorShow(true);
    wfChart->SetAllowZoom(true);
}

// Index is a position in YValueIndexs. The entry j found there indexes BackXValues and is also the
// record log's row, because rows and points correspond one to one. Example: an Index whose entry
// is 41 shows x value 41's time, row 41's value and unit, and index 42.
void TfrmChart::IndicatorValue(uint32_t Index, bool& Handled)
{
    Handled = true; // the strip is the read-out; the control draws none
    // With no row source or an empty log, the strip is left as it was, and each bounds check below
    // returns the same way.
    if (!FRowSource || FRowSource->RecordCount() <= 0)
        return;
    const TArrOfInteger& idx = wfChart->YValueIndexs();
    if (Index >= idx.size())
        return;
    const int j = idx[Index];
    const TArrOfDouble& xs = wfChart->BackXValues();
    if (j < 0 || size_t(j) >= xs.size())
        return;
    const double x = xs[size_t(j)];
    // Date and time are formatted separately with the axis's own two formats and joined by a
    // single space.
    edtXVal->setText(WaveformFormat::FormatDateTime(wfChart->AxisXDateFormat(), x) + QLatin1Char(' ')
        + WaveformFormat::FormatDateTime(wfChart->AxisXTimeFormat(), x));
    QString value, unit;
    if (!FRowSource->MainValueOfRow(j, value, unit))
        return; // no such row: the rest of the read-out stays as it was
    ValueBox::SetText(edtYVal2, value);
    lblUnit->setText(unit);
    // Shown 1-based: row 0 reads as index 1.
    edtSamplesIndex->setText(QString::number(j + 1));
}
