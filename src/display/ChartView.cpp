#include "ChartView.h"

#include "waveform/Waveform.h"
#include "waveform/WaveformFormat.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtEndian>

#include <cstring>

namespace {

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

TfrmChart::TfrmChart(QWidget* parent)
    : TDockableForm(parent)
{
    setWindowTitle(QStringLiteral("Chart"));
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
    edtSamplesIndex = ReadOut(strip, QStringLiteral("edtSamplesIndex"), QStringLiteral("Value"));
    edtXVal = ReadOut(strip, QStringLiteral("edtXVal"), QStringLiteral("Time"));
    edtXVal->setFixedWidth(162);
    edtYVal2 = ReadOut(strip, QStringLiteral("edtYVal2"), QStringLiteral("Value"));
    row->addWidget(new QLabel(QStringLiteral("Index:"), strip));
    row->addWidget(edtSamplesIndex);
    row->addWidget(new QLabel(QStringLiteral("Time:"), strip));
    row->addWidget(edtXVal);
    row->addWidget(new QLabel(QStringLiteral("Value:"), strip));
    row->addWidget(edtYVal2);
    row->addStretch(1);
    lblUnit = new QLabel(strip);
    lblUnit->setObjectName(QStringLiteral("lblUnit"));
    row->addWidget(lblUnit);
    outer->addWidget(strip);

    wfTrend0 = new TWaveform(this);
    wfTrend0->setObjectName(QStringLiteral("wfTrend0"));
    wfTrend0->SetMargins(70, 25, 30, 40);
    wfTrend0->SetBackgroundColor(Qt::white);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    wfTrend0->setFont(f);
    wfTrend0->SetFontColor(Qt::black);
    wfTrend0->SetAxisYAuto(true);
    wfTrend0->SetAxisYMin(-1);
    wfTrend0->SetAxisYMax(1);
    wfTrend0->SetAxisXLabels(true);
    wfTrend0->SetAxisXLabelIntervalMin(60);
    wfTrend0->SetAxisXIsDatetime(true);
    wfTrend0->SetAxisXFormat(QStringLiteral("%.0f"));
    wfTrend0->SetAxisXDateFormat(QStringLiteral("yyyy/mm/dd"));
    wfTrend0->SetAxisXTimeFormat(QStringLiteral("hh:mm:ss"));
    wfTrend0->SetAxisYLabels(true);
    wfTrend0->SetAxisYLabelIntervalMin(15);
    wfTrend0->SetAxisYFormat(QStringLiteral("%.2f"));
    wfTrend0->SetIndicatorColor(Qt::red);
    wfTrend0->SetAllowZoom(true);
    wfTrend0->SetIndicatorShow(true);
    wfTrend0->SetShowZeroLine(false);
    wfTrend0->SetLabelColor(Qt::black);
    wfTrend0->SetRepaintOnAdd(true);
    wfTrend0->SetOnIndicatorValue([this](uint32_t Index, bool& Handled) { IndicatorValue(Index, Handled); });
    wfTrend0->MainSeries()->SetColor(palette().color(QPalette::Link)); // hot-light
    outer->addWidget(wfTrend0, 1);
}

void TfrmChart::Receive(const uint8_t* Data, uint32_t Size)
{
    if (!Data || Size < 12)
        return;
    if (wfTrend0->Zoomed())
        wfTrend0->ExitZoom(); // a new point always lands in the full view
    const double x = qFromLittleEndian<double>(Data);
    const float y = qFromLittleEndian<float>(Data + 8);
    ++FCnt;
    wfTrend0->MainSeries()->AddXYValue(x, double(y));
}

void TfrmChart::SetYLableFormat(const QString& Format)
{
    if (Format == FXLableFormat)
        return;
    FXLableFormat = Format;
    wfTrend0->SetAxisYFormat(Format);
    wfTrend0->MainSeries()->SetAxisYFormat(Format);
}

void TfrmChart::SetAUnit(const QString& Unit)
{
    FAUnit = Unit;
    lblUnit->setText(Unit);
}

void TfrmChart::ChartControl(uintptr_t wParam, intptr_t lParam)
{
    if (wParam == 1) {
        wfTrend0->Clear();
    } else if (wParam == 2) {
        const bool on = lParam != 1;
        wfTrend0->SetIndicatorShow(on);
        wfTrend0->SetAllowZoom(on);
    }
}

void TfrmChart::DeviceConnected()
{
    wfTrend0->SetIndicatorShow(false);
    wfTrend0->SetAllowZoom(false);
    SetAUnit(QString());
    edtSamplesIndex->clear();
    edtXVal->clear();
    edtYVal2->clear();
}

void TfrmChart::DeviceDisconnected()
{
    wfTrend0->SetIndicatorShow(true);
    wfTrend0->SetAllowZoom(true);
}

void TfrmChart::IndicatorValue(uint32_t Index, bool& Handled)
{
    Handled = true; // the strip is the read-out; the control draws none
    if (!FRowSource || FRowSource->RecordCount() <= 0)
        return;
    const TArrOfInteger& idx = wfTrend0->YValueIndexs();
    if (Index >= idx.size())
        return;
    const int j = idx[Index];
    const TArrOfDouble& xs = wfTrend0->BackXValues();
    if (j < 0 || size_t(j) >= xs.size())
        return;
    const double x = xs[size_t(j)];
    edtXVal->setText(WaveformFormat::FormatDateTime(wfTrend0->AxisXDateFormat(), x) + QLatin1Char(' ')
        + WaveformFormat::FormatDateTime(wfTrend0->AxisXTimeFormat(), x));
    QString value, unit;
    if (!FRowSource->MainValueOfRow(j, value, unit))
        return; // no such row: the rest of the read-out stays as it was
    edtYVal2->setText(value);
    lblUnit->setText(unit);
    edtSamplesIndex->setText(QString::number(j + 1));
}
