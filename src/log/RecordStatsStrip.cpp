#include "RecordStatsStrip.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

QLabel* Caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLabel* Figure(const char* name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

TRecordStatsStrip::TRecordStatsStrip(const TRecordStore& Store, QWidget* parent)
    : QFrame(parent)
    , FStore(Store)
{
    setObjectName(QStringLiteral("StatsStrip"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 3, 6, 3);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);

    lblQuantity = Figure("lblStatsQuantity", this);
    lblQuantity->setToolTip(tr("The run covers one function, unit and REL state; a change starts a new run"));
    lblCount = Figure("lblStatsCount", this);
    lblOverloads = Figure("lblStatsOverloads", this);
    lblNonNumeric = Figure("lblStatsNonNumeric", this);
    lblMin = Figure("lblStatsMin", this);
    lblMinTime = Figure("lblStatsMinTime", this);
    lblMax = Figure("lblStatsMax", this);
    lblMaxTime = Figure("lblStatsMaxTime", this);
    lblMean = Figure("lblStatsMean", this);
    lblStdDev = Figure("lblStatsStdDev", this);
    lblSpan = Figure("lblStatsSpan", this);
    lblOverloads->setToolTip(tr("OL and -OL rows, left out of the figures"));
    lblNonNumeric->setToolTip(tr("Rows without a number, left out of the figures"));
    lblStdDev->setToolTip(tr("Sample standard deviation"));

    // Two columns of figures, so that they fit the narrow left area.
    const auto put = [&](int row, int col, const QString& caption, QLabel* figure) {
        grid->addWidget(Caption(caption, this), row, col * 2);
        grid->addWidget(figure, row, col * 2 + 1);
    };
    grid->addWidget(Caption(tr("Of:"), this), 0, 0);
    grid->addWidget(lblQuantity, 0, 1, 1, 3);
    put(1, 0, tr("Count:"), lblCount);
    put(1, 1, tr("Span:"), lblSpan);
    put(2, 0, tr("Min:"), lblMin);
    put(2, 1, tr("at"), lblMinTime);
    put(3, 0, tr("Max:"), lblMax);
    put(3, 1, tr("at"), lblMaxTime);
    put(4, 0, tr("Mean:"), lblMean);
    put(4, 1, tr("Std dev:"), lblStdDev);
    put(5, 0, tr("OL:"), lblOverloads);
    put(5, 1, tr("Other:"), lblNonNumeric);
    btnStatsReset = new QPushButton(tr("Reset"), this);
    btnStatsReset->setObjectName(QStringLiteral("btnStatsReset"));
    btnStatsReset->setToolTip(tr("Start new statistics from the next row; the table stays"));
    grid->addWidget(btnStatsReset, 0, 4, 2, 1, Qt::AlignTop);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    connect(btnStatsReset, &QPushButton::clicked, this, &TRecordStatsStrip::Reset);

    FRefresh.setSingleShot(true);
    FRefresh.setInterval(RefreshMs);
    connect(&FRefresh, &QTimer::timeout, this, &TRecordStatsStrip::Refresh);
    Refresh();
}

void TRecordStatsStrip::TableCleared()
{
    FStats.Clear();
    Refresh();
}

void TRecordStatsStrip::Recompute()
{
    FStats.Recompute(FStore);
    Refresh();
}

void TRecordStatsStrip::Reset()
{
    FStats.Reset(FStore);
    Refresh();
}

QString TRecordStatsStrip::Number(double v, int decimals) const
{
    QString t = QString::fromLatin1(FormatFixed(v, std::clamp(decimals, 0, 12), '.'));
    if (FDecimalPoint != QLatin1Char('.'))
        t.replace(QLatin1Char('.'), FDecimalPoint);
    const QString unit = FStats.Unit();
    return unit.isEmpty() ? t : t + QLatin1Char(' ') + unit;
}

QString TRecordStatsStrip::Time(double t) const
{
    const QDateTime dt = DateTimeFromOle(t);
    return dt.isValid() ? dt.toString(QStringLiteral("hh:mm:ss")) : QString();
}

// "VDC, V" or "VDC REL, V": what the figures are of.
QString TRecordStatsStrip::Quantity() const
{
    QString q = FStats.Function();
    if (FStats.Rel())
        q += (q.isEmpty() ? QString() : QStringLiteral(" ")) + tr("REL");
    const QString unit = FStats.Unit();
    if (!unit.isEmpty())
        q += (q.isEmpty() ? QString() : QStringLiteral(", ")) + unit;
    return q.isEmpty() ? QStringLiteral("\u2013") : q;
}

void TRecordStatsStrip::Refresh()
{
    FRefresh.stop();
    const TRecordStats& s = FStats;
    lblQuantity->setText(Quantity());
    lblCount->setText(QString::number(s.Count()));
    lblOverloads->setText(QString::number(s.Overloads()));
    lblNonNumeric->setText(QString::number(s.NonNumeric()));
    const QString none = QStringLiteral("\u2013");
    if (s.Count() == 0) {
        for (QLabel* l : { lblMin, lblMinTime, lblMax, lblMaxTime, lblMean, lblStdDev, lblSpan }) {
            l->setText(none);
            l->setToolTip(QString());
        }
        return;
    }
    const int d = s.Decimals();
    lblMin->setText(Number(s.Min(), d));
    lblMax->setText(Number(s.Max(), d));
    lblSpan->setText(Number(s.Span(), d));
    // One more place than the readings: an average is finer than each.
    lblMean->setText(Number(s.Mean(), d + 1));
    lblStdDev->setText(Number(s.StdDev(), d + 1));
    lblMinTime->setText(Time(s.MinTime()));
    lblMaxTime->setText(Time(s.MaxTime()));
    const QString full = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");
    lblMinTime->setToolTip(DateTimeFromOle(s.MinTime()).toString(full));
    lblMaxTime->setToolTip(DateTimeFromOle(s.MaxTime()).toString(full));
}
