/*
 * Shows the figures of a TRecordStats for the rows of the present run in a framed grid of labels,
 * and folds that grid between two columns and one as the strip's width changes. Rows reach the
 * statistics through RowAdded, Recompute, Reset and TableCleared, and each of these ends in
 * Refresh, which rewrites every label. A single-shot timer limits how often a stream of rows costs
 * a Refresh, and FStale records that rows came while it ran. Both resizeEvent and Refresh compare
 * the width with TwoColumnWidth to pick the layout, because new text can change the widths.
 */
#include "RecordStatsStrip.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

// Right-aligned so that each caption sits flush against the figure to its right.
QLabel* Caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The text is selectable, so a figure can be copied from the strip.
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

    // Two columns of figures, so that they fit the narrow left area; one
    // column where even that is too wide (a view stacked beside another).
    // The figures are in the unit that "Of:" names.
    FGrid = grid;
    // The order is the layout: Arrange and TwoColumnWidth split the list at size/2, so with these
    // ten pairs Count to OL form the first column and Span to Other the second. Each row pairs
    // across, so Min's time lands beside Min and Max's time beside Max.
    FPairs = {
        { Caption(tr("Count:"), this), lblCount },
        { Caption(tr("Min:"), this), lblMin },
        { Caption(tr("Max:"), this), lblMax },
        { Caption(tr("Mean:"), this), lblMean },
        { Caption(tr("OL:"), this), lblOverloads },
        { Caption(tr("Span:"), this), lblSpan },
        { Caption(tr("at"), this), lblMinTime },
        { Caption(tr("at"), this), lblMaxTime },
        { Caption(tr("Std dev:"), this), lblStdDev },
        { Caption(tr("Other:"), this), lblNonNumeric },
    };
    FQuantityCaption = Caption(tr("Of:"), this);
    btnStatsReset = new QPushButton(tr("Reset"), this);
    btnStatsReset->setObjectName(QStringLiteral("btnStatsReset"));
    btnStatsReset->setToolTip(tr("Start new statistics from the next row; the table stays"));
    // FArranged is still false here, so this first call always builds the grid.
    Arrange(true);
    connect(btnStatsReset, &QPushButton::clicked, this, &TRecordStatsStrip::Reset);

    FRefresh.setSingleShot(true);
    FRefresh.setInterval(RefreshMs);
    // A timeout repaints only if rows came while the timer ran; std::exchange also clears the flag
    // so that one batch is shown once.
    connect(&FRefresh, &QTimer::timeout, this, [this] {
        if (std::exchange(FStale, false))
            Refresh();
    });
    // Fills the labels with dashes before any row has come.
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
    // Decimals are clamped to 0..12 and formatted with '.', then the configured point is swapped
    // in. For example, 1.5 with 2 decimals and ',' gives "1,50".
    QString t = QString::fromLatin1(FormatFixed(v, std::clamp(decimals, 0, 12), '.'));
    if (FDecimalPoint != QLatin1Char('.'))
        t.replace(QLatin1Char('.'), FDecimalPoint);
    return t;
}

int TRecordStatsStrip::TwoColumnWidth() const
{
    // As the grid would need it: the widest caption and figure of each
    // column, the quantity across the figures, the Reset button.
    const auto widest = [](auto first, auto last, bool figure) {
        int w = 0;
        for (auto it = first; it != last; ++it)
            w = std::max(w, (figure ? it->second : it->first)->sizeHint().width());
        return w;
    };
    // Ten pairs give half = 5, so mid is where the second column starts.
    const int half = int(FPairs.size()) / 2;
    const auto mid = FPairs.begin() + half;
    const int gap = std::max(0, FGrid->horizontalSpacing());
    // The "Of:" caption shares column 0 with the first column's captions.
    const int cap0 = std::max(widest(FPairs.begin(), mid, false), FQuantityCaption->sizeHint().width());
    const int fig0 = widest(FPairs.begin(), mid, true);
    const int cap1 = widest(mid, FPairs.end(), false);
    const int fig1 = widest(mid, FPairs.end(), true);
    // The quantity label spans the figure, caption and figure columns 1 to 3, so whichever of the
    // two is wider sets that span.
    const int across = std::max(fig0 + gap + cap1 + gap + fig1, lblQuantity->sizeHint().width());
    const QMargins m = FGrid->contentsMargins();
    // The frame is drawn on both sides, hence twice its width.
    return m.left() + cap0 + gap + across + gap + btnStatsReset->sizeHint().width() + m.right()
        + 2 * frameWidth();
}

void TRecordStatsStrip::Arrange(bool TwoColumns)
{
    // Returns early when nothing changes, so a Refresh per batch of rows does not rebuild the grid
    // each time.
    if (FArranged && TwoColumns == FTwoColumns)
        return;
    FArranged = true;
    FTwoColumns = TwoColumns;
    QGridLayout* grid = FGrid;
    // Deleting the item taken from the layout releases its layout slot; the widgets stay children
    // of the strip and are added back below.
    while (grid->count() > 0)
        delete grid->takeAt(0);
    // The two layouts stretch different columns, so every stretch is reset first; column 4 is the
    // widest index used.
    for (int c = 0; c < 5; ++c)
        grid->setColumnStretch(c, 0);
    const int half = int(FPairs.size()) / 2;
    if (TwoColumns) {
        grid->addWidget(FQuantityCaption, 0, 0);
        grid->addWidget(lblQuantity, 0, 1, 1, 3);
        for (int i = 0; i < int(FPairs.size()); ++i) {
            // For example, i = 7 gives row 1 + 2 = 3 and col 1, so the pair goes into grid columns
            // 2 and 3.
            const int row = 1 + i % half, col = i / half;
            grid->addWidget(FPairs[size_t(i)].first, row, col * 2);
            grid->addWidget(FPairs[size_t(i)].second, row, col * 2 + 1);
        }
        // The Reset button sits at the right and spans the quantity row and the first row of
        // figures.
        grid->addWidget(btnStatsReset, 0, 4, 2, 1, Qt::AlignTop);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(3, 1);
    } else {
        // Reset first, then one caption and figure per row, in the order
        // they read across two columns (Min, its time, Max, its time ...).
        // The quantity goes below its caption, across both columns.
        grid->addWidget(btnStatsReset, 0, 0, 1, 2, Qt::AlignLeft);
        grid->addWidget(FQuantityCaption, 1, 0);
        grid->addWidget(lblQuantity, 2, 0, 1, 2, Qt::AlignLeft);
        for (int i = 0; i < int(FPairs.size()); ++i) {
            // Interleaves the two halves: i = 0, 1, 2, 3 picks pairs 0, 5, 1 and 6, that is Count,
            // Span, Min and its time.
            const auto& [caption, figure] = FPairs[size_t((i % 2) * half + i / 2)];
            grid->addWidget(caption, 3 + i, 0);
            grid->addWidget(figure, 3 + i, 1);
        }
        grid->setColumnStretch(1, 1);
    }
    updateGeometry();
}

QSize TRecordStatsStrip::minimumSizeHint() const
{
    // As narrow as one column allows: the strip folds into it.
    QSize s = QFrame::minimumSizeHint();
    // While showing two columns, the strip reports the narrower one-column width, so the
    // surrounding layout may shrink it far enough for resizeEvent to fold it.
    if (FTwoColumns) {
        int one = 0;
        for (const auto& [caption, figure] : FPairs)
            one = std::max(one, caption->sizeHint().width() + std::max(0, FGrid->horizontalSpacing())
                    + figure->sizeHint().width());
        const QMargins m = FGrid->contentsMargins();
        one = std::max({ one, btnStatsReset->sizeHint().width(), lblQuantity->sizeHint().width() });
        // Never wider than Qt's own minimum for the present grid.
        s.setWidth(std::min(s.width(), m.left() + one + m.right() + 2 * frameWidth()));
    }
    return s;
}

void TRecordStatsStrip::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    // Every resize picks the layout anew; Arrange ignores a choice that is already in place.
    Arrange(width() >= TwoColumnWidth());
}

QString TRecordStatsStrip::Time(double t) const
{
    const QDateTime dt = DateTimeFromOle(t);
    // A time outside the valid day range shows as empty text.
    return dt.isValid() ? dt.toString(QStringLiteral("hh:mm:ss")) : QString();
}

// "VDC, V" or "VDC REL, V": what the figures are of.
QString TRecordStatsStrip::Quantity() const
{
    // For example, Function "VDC", Rel on and Unit "V" give "VDC REL, V"; with RunStart 10 this
    // becomes "VDC REL, V, from row 11", because RunStart counts from zero.
    QString q = FStats.Function();
    if (FStats.Rel())
        q += (q.isEmpty() ? QString() : QStringLiteral(" ")) + tr("REL");
    const QString unit = FStats.Unit();
    if (!unit.isEmpty())
        q += (q.isEmpty() ? QString() : QStringLiteral(", ")) + unit;
    // An en dash stands in when neither function nor unit is known.
    if (q.isEmpty())
        q = QStringLiteral("\u2013");
    // A run that starts below the table's first row (Reset, or another
    // quantity such as AC+DC after DC, which the table keeps) says where, so
    // its count is not taken for the table's.
    if (FStats.RunStart() > 0)
        q += QStringLiteral(", ") + tr("from row %1").arg(FStats.RunStart() + 1);
    return q;
}

void TRecordStatsStrip::Refresh()
{
    // The labels are current after this, so a pending timeout does not repaint them again.
    FStale = false;
    const TRecordStats& s = FStats;
    lblQuantity->setText(Quantity());
    lblCount->setText(QString::number(s.Count()));
    lblOverloads->setText(QString::number(s.Overloads()));
    lblNonNumeric->setText(QString::number(s.NonNumeric()));
    const QString none = QStringLiteral("\u2013");
    // With no counted rows, every figure becomes a dash; the tooltips are cleared so that no
    // earlier run's times linger.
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
    // The tooltips carry the full date and milliseconds that the short hh:mm:ss text leaves out.
    const QString full = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");
    lblMinTime->setToolTip(DateTimeFromOle(s.MinTime()).toString(full));
    lblMaxTime->setToolTip(DateTimeFromOle(s.MaxTime()).toString(full));
    // New text can change the widths that TwoColumnWidth measures; a hidden strip is not
    // rearranged here.
    if (isVisible())
        Arrange(width() >= TwoColumnWidth());
}
