/*
 * Keeps the data and layout of a waveform chart. Each series holds its full data (the FBack
 * arrays) and a visible copy (FYValues), with FYValueIndexs giving each visible value's index in
 * the full data; zooming narrows the visible copy to one contiguous run. Recalculate fixes the
 * scales, then the pixel polylines, gap and overload marks of every series, then the label
 * spacing, so points and labels are always built from the steps CalcScales just set. The chart
 * also turns a mouse drag into a zoom and key presses into cursor moves. It reports the values at
 * the two cursors as a text read-out.
 */
#include "WaveformModel.h"

#include "waveform/WaveformFormat.h"

#include <QStringList>
#include <Qt>

#include <algorithm>
#include <cmath>
#include <limits>

int WaveformTrunc(double v)
{
    if (std::isnan(v))
        return 0;
    // Far beyond any picture, yet small enough for QPainter arithmetic.
    constexpr double lim = 1.0e6;
    if (v >= lim)
        return int(lim);
    if (v <= -lim)
        return -int(lim);
    return int(v); // toward zero
}

// ---------------------------------------------------------------- series

namespace {
// Counts both NaN and infinite values. A nonzero count makes CalcPoints leave its single-line fast
// path.
size_t CountNonFinite(const TArrOfDouble& v)
{
    return size_t(std::count_if(v.begin(), v.end(), [](double y) { return !std::isfinite(y); }));
}
} // namespace

// Chart may be null. Every method checks FSeriesParent before touching the chart.
TWaveformSeries::TWaveformSeries(TWaveformModel* Chart)
    : FSeriesParent(Chart)
{
}

// Repaints only when the format really changes and the series belongs to a chart.
void TWaveformSeries::SetAxisYFormat(const QString& f)
{
    if (f == FAxisYFormat)
        return;
    FAxisYFormat = f;
    if (FSeriesParent)
        FSeriesParent->Repaint();
}

// Repaints only if the chart's FRepaintOnAdd is set, so a burst of XY adds can defer drawing.
void TWaveformSeries::AddXYValue(double XValue, double YValue) { Append(XValue, YValue, false); }

// Unlike AddXYValue, this always repaints a live chart.
void TWaveformSeries::AddYValue(double YValue) { Append(std::nullopt, YValue, true); }

// Without an X value the value's own index serves as X.
void TWaveformSeries::Append(std::optional<double> XValue, double YValue, bool AlwaysRepaint)
{
    TWaveformModel* chart = FSeriesParent;
    // FInitFlag lives on the chart, so only the first append by any series after a chart Clear
    // wipes that series' old values.
    if (chart && !chart->FInitFlag) {
        chart->FInitFlag = true;
        Clear();
    }
    // A series without a chart counts as live. When the chart is not live, the value reaches only
    // the full data, and CatchUp copies it into view later.
    const bool live = !chart || chart->Live();
    if (live) {
        FYValues.push_back(YValue);
        FYValueIndexs.push_back(int32_t(FYValues.size() - 1));
    }
    FBackYValues.push_back(YValue);
    // The default X is the value's position in the full data, so the third value added gets X 2.
    FBackXValues.push_back(XValue.value_or(double(FBackYValues.size() - 1)));
    if (!std::isfinite(YValue))
        ++FNonFinite;
    // Marks stay empty until MarkLast first sets one. From then on they must stay as long as the
    // full data, so every new value gets an unmarked slot.
    if (!FBackMarks.empty())
        FBackMarks.push_back(PointMark::None);
    // Repaints only when the value also reached the visible data.
    if (chart && live && (AlwaysRepaint || chart->FRepaintOnAdd))
        chart->Repaint();
}

// The bulk adds clear the series themselves, so they count as the first add
// after a chart Clear; otherwise the next single add would wipe them out.
void TWaveformSeries::AddYValues(const TArrOfDouble& Values)
{
    if (FSeriesParent)
        FSeriesParent->FInitFlag = true;
    Clear();
    FYValues = Values;
    FBackYValues = Values;
    // The new values replace the old ones, so the non-finite count is taken afresh rather than
    // added to.
    FNonFinite = CountNonFinite(Values);
    FBackXValues.resize(Values.size());
    FYValueIndexs.resize(Values.size());
    // X values become the indices 0..n-1, and the visible values equal the full data.
    for (size_t i = 0; i < Values.size(); ++i) {
        FBackXValues[i] = double(i);
        FYValueIndexs[i] = int32_t(i);
    }
    if (FSeriesParent)
        FSeriesParent->Repaint();
}

void TWaveformSeries::AddXYValues(const TArrOfDouble& XValues, const TArrOfDouble& YValues)
{
    if (FSeriesParent)
        FSeriesParent->FInitFlag = true;
    Clear();
    // Arrays of unequal length are cut to the shorter one: 5 X values and 3 Y values keep 3 pairs.
    const size_t n = std::min(XValues.size(), YValues.size());
    FYValues.assign(YValues.begin(), YValues.begin() + ptrdiff_t(n));
    FBackYValues = FYValues;
    FNonFinite = CountNonFinite(FYValues);
    FBackXValues.assign(XValues.begin(), XValues.begin() + ptrdiff_t(n));
    FYValueIndexs.resize(n);
    for (size_t i = 0; i < n; ++i)
        FYValueIndexs[i] = int32_t(i);
    if (FSeriesParent)
        FSeriesParent->Repaint();
}

void TWaveformSeries::MarkLast(uint8_t Marks)
{
    if (FBackYValues.empty() || Marks == PointMark::None)
        return;
    // Grows the marks to the full data's length, filling new slots with None, then ORs the new
    // marks onto the last value.
    FBackMarks.resize(FBackYValues.size(), PointMark::None);
    FBackMarks.back() |= Marks;
    // An overload already folded into the range has to leave it again
    // (marked at once, as the live chart does, it never went in).
    if ((Marks & PointMark::AnyOverload) && FMinMaxCount >= FYValues.size())
        VisibleChanged();
    if (FSeriesParent && FSeriesParent->Live())
        FSeriesParent->Repaint();
}

// Drops all data, draw output and steps. The next CalcScales sets the steps again.
void TWaveformSeries::Clear()
{
    FNonFinite = 0;
    FBackMarks.clear();
    FDrawLines.clear();
    FDrawMarks.clear();
    FBackYValues.clear();
    FYValues.clear();
    FBackXValues.clear();
    FYValueIndexs.clear();
    FDrawPoints.clear();
    FDrawRuns.clear();
    FXStep = 0;
    FYStep = 0;
    VisibleChanged();
}

// Start and End are inclusive visible indices. Because FYValueIndexs keeps its full-data indices,
// the first kept entry afterwards tells where the zoomed run begins.
void TWaveformSeries::KeepVisible(int Start, int End)
{
    // A series shorter than the main one keeps what it has of the range.
    const int n = Count();
    // With Count() 100, Start 10 and End 150, End becomes 99 and the values 10..99 remain.
    End = std::min(End, n - 1);
    if (Start < 0 || Start > End) {
        FYValues.clear();
        FYValueIndexs.clear();
    } else {
        // The tail is erased first so that Start still names the same element when the head is
        // erased.
        FYValues.erase(FYValues.begin() + End + 1, FYValues.end());
        FYValues.erase(FYValues.begin(), FYValues.begin() + Start);
        FYValueIndexs.erase(FYValueIndexs.begin() + End + 1, FYValueIndexs.end());
        FYValueIndexs.erase(FYValueIndexs.begin(), FYValueIndexs.begin() + Start);
    }
    VisibleChanged();
}

void TWaveformSeries::ShowAll()
{
    // Restores the visible values to the full data, with identity indices.
    FYValues = FBackYValues;
    FYValueIndexs.resize(FYValues.size());
    for (size_t i = 0; i < FYValueIndexs.size(); ++i)
        FYValueIndexs[i] = int32_t(i);
    VisibleChanged();
}

// Assumes the visible values are a prefix of the full data. It holds only while unzoomed, which is
// why CancelDrag calls this only then.
void TWaveformSeries::CatchUp()
{
    // Values added during a drag went to the full data only; bring them in.
    for (size_t i = FYValues.size(); i < FBackYValues.size(); ++i) {
        FYValues.push_back(FBackYValues[i]);
        FYValueIndexs.push_back(int32_t(i));
    }
}

void TWaveformSeries::CalcMinMax()
{
    // The range is built incrementally: FMinMaxCount visible values are already folded in. A count
    // larger than the visible size means the values shrank, so the scan restarts from nothing.
    if (FMinMaxCount == 0 || FMinMaxCount > FYValues.size()) {
        FAxisYMin = 0;
        FAxisYMax = 0;
        FDataMin = std::numeric_limits<double>::infinity();
        FDataMax = -std::numeric_limits<double>::infinity();
        FMinMaxCount = 0;
    }
    double lo = FDataMin;
    double hi = FDataMax;
    const double* v = FYValues.data();
    const bool marked = !FBackMarks.empty();
    for (size_t i = FMinMaxCount, n = FYValues.size(); i < n; ++i) {
        const double y = v[i];
        // Non-finite and overload-marked values never widen the range, because they lie off any
        // sensible scale.
        if (!std::isfinite(y) || (marked && (Mark(int(i)) & PointMark::AnyOverload)))
            continue;
        if (y > hi)
            hi = y;
        if (y < lo)
            lo = y;
    }
    FDataMin = lo;
    FDataMax = hi;
    // The axis' range always reaches to 0.
    FAxisYMin = std::min(lo, 0.0);
    FAxisYMax = std::max(hi, 0.0);
    FMinMaxCount = FYValues.size();
}

// Fills FDrawPoints with polylines whose starting offsets go into FDrawLines, FDrawRuns with each
// column's vertical extent, and FDrawMarks with gap and overload marks. All of them depend on the
// steps set by CalcScales.
void TWaveformSeries::CalcPoints()
{
    FDrawPoints.clear();
    FDrawRuns.clear();
    FDrawLines.clear();
    FDrawMarks.clear();
    const size_t n = FYValues.size();
    if (n == 0)
        return;
    // Reserves capacity up front so that typical polylines grow without repeated reallocation.
    if (FDrawPoints.capacity() < 4096)
        FDrawPoints.reserve(4096);
    // With no marks and only finite values, everything is one line.
    if (FBackMarks.empty() && FNonFinite == 0) {
        CalcLine(0, n);
        return;
    }
    // Overloads and gaps end the line; the values between them make lines
    // of their own. A value that is no number was not measured: a gap, as
    // where the link was lost. An infinite one lies beyond any scale: a
    // mark at the edge, as an overload.
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        uint8_t m = Mark(int(i));
        // A NaN closes the line before it, places a gap mark at its own X, and starts the next
        // line after it. For 1, 2, NaN, 4 this gives lines over indices [0,2) and [3,4).
        if (const double y = FYValues[i]; !std::isfinite(y)) {
            if (std::isnan(y)) {
                CalcLine(start, i);
                AddDrawMark(PointX(int(i)), PointMark::AfterGap);
                start = i + 1;
                continue;
            }
            // An infinite value is treated as an overload of its sign.
            m |= y > 0 ? PointMark::Overload : PointMark::NegOverload;
        }
        // A value marked AfterGap begins a new line itself. The gap mark sits midway between it
        // and the value before.
        if ((m & PointMark::AfterGap) && i > 0) {
            CalcLine(start, i);
            AddDrawMark((PointX(int(i - 1)) + PointX(int(i))) / 2, PointMark::AfterGap);
            start = i;
        }
        if (m & PointMark::AnyOverload) {
            CalcLine(start, i);
            // An overload value is left out of every line. When both overload kinds are set, the
            // positive one is drawn.
            AddDrawMark(PointX(int(i)), (m & PointMark::Overload) ? PointMark::Overload : PointMark::NegOverload);
            start = i + 1;
        }
    }
    CalcLine(start, n);
}

// Marks arrive in order of X, so only the trailing marks at this same X need checking before the
// loop stops.
void TWaveformSeries::AddDrawMark(int X, uint8_t Kind)
{
    // One per kind and column: a long overload is a row of marks, not a pile.
    for (auto it = FDrawMarks.rbegin(); it != FDrawMarks.rend() && it->X == X; ++it)
        if (it->Kind == Kind)
            return;
    FDrawMarks.push_back({ X, Kind });
}

// Takes the half-open range [From, To). An empty range adds no line at all.
void TWaveformSeries::CalcLine(size_t From, size_t To)
{
    if (From >= To)
        return;
    const size_t n = To;
    FDrawLines.push_back(FDrawPoints.size());
    const size_t lineStart = FDrawPoints.size();
    const double* v = FYValues.data();
    // Drops a point equal to the one just pushed, but only within this line, so each new line
    // always gets its first point.
    auto push = [this, lineStart](int x, int y) {
        if (FDrawPoints.size() == lineStart || FDrawPoints.back() != QPoint(x, y))
            FDrawPoints.emplace_back(x, y);
    };
    size_t i = From;
    while (i < n) {
        const int x = PointX(int(i));
        // End of this pixel column: first index whose X exceeds x. The
        // estimate is corrected both ways against the exact rounding.
        size_t j = n;
        if (FXStep > 0) {
            // With FXStep 0.25 and x 3, the estimate is ceil(3.5 / 0.25) = 14. The two loops then
            // move j until PointX(j-1) <= x < PointX(j). With FXStep 0 the whole rest of the range
            // is one column.
            const double est = std::ceil((double(x) + 0.5) / FXStep);
            j = est >= double(n) ? n : std::max(i + 1, size_t(est));
            while (j > i + 1 && PointX(int(j - 1)) > x)
                --j;
            while (j < n && PointX(int(j)) <= x)
                ++j;
        }
        // A column with one or two values draws them as they are.
        if (j - i <= 2) {
            for (size_t k = i; k < j; ++k)
                push(x, PointY(v[k]));
        } else {
            // The in-between values only widen the column's vertical run.
            // NaN compares false and is skipped here; PointY maps it to 0.
            double lo = std::numeric_limits<double>::infinity();
            double hi = -lo;
            bool nan = false;
            for (size_t k = i; k < j; ++k) {
                const double y = v[k];
                lo = y < lo ? y : lo;
                hi = y > hi ? y : hi;
                nan |= (y != y);
            }
            int ylo = 0, yhi = 0;
            if (lo <= hi) {
                ylo = PointY(lo);
                yhi = PointY(hi);
                if (nan) {
                    ylo = std::min(ylo, 0);
                    yhi = std::max(yhi, 0);
                }
            }
            // A denser column shrinks to four points: first, lowest, highest and last. The line
            // therefore enters and leaves at real values while showing the column's full extent.
            push(x, PointY(v[i]));
            push(x, ylo);
            push(x, yhi);
            push(x, PointY(v[j - 1]));
            // A run is recorded only when the column spans more than one pixel row.
            if (ylo != yhi)
                FDrawRuns.push_back({ x, ylo, yhi });
        }
        i = j;
    }
}

// Gives one point per visible value, without the per-column reduction that CalcPoints applies.
std::vector<QPoint> TWaveformSeries::Points() const
{
    std::vector<QPoint> pts(FYValues.size());
    for (size_t i = 0; i < pts.size(); ++i)
        pts[i] = Point(int(i));
    return pts;
}

// ----------------------------------------------------------------- chart

TWaveformModel::TWaveformModel()
{
    // The chart always starts with one owned main series. FMainSeries is a non-owning pointer into
    // FSeries.
    auto main = std::make_unique<TWaveformSeries>(this);
    main->SetColor(QColor(0, 255, 0)); // lime
    FMainSeries = main.get();
    FSeries.push_back(std::move(main));
}

TWaveformModel::~TWaveformModel() = default;

// Unlike SetMargins, this does not repaint.
void TWaveformModel::SetClientSize(int Width, int Height)
{
    FClientWidth = Width;
    FClientHeight = Height;
}

void TWaveformModel::SetMargins(int Left, int Top, int Right, int Bottom)
{
    FMarginLeft = Left;
    FMarginTop = Top;
    FMarginRight = Right;
    FMarginBottom = Bottom;
    Repaint();
}

// Each generated setter repaints only when the value changes.
#define WAVEFORM_SETTER(Name, Field, Type)                                                         \
    void TWaveformModel::Set##Name(Type v)                                                         \
    {                                                                                              \
        if (Field == v)                                                                            \
            return;                                                                                \
        Field = v;                                                                                 \
        Repaint();                                                                                 \
    }
WAVEFORM_SETTER(AxisYAuto, FAxisYAuto, bool)
WAVEFORM_SETTER(AxisYFit, FAxisYFit, bool)
WAVEFORM_SETTER(AxisXLabels, FAxisXLabels, bool)
WAVEFORM_SETTER(AxisXLabelIntervalMin, FAxisXLabelIntervalMin, double)
WAVEFORM_SETTER(AxisXIsDatetime, FAxisXIsDatetime, bool)
WAVEFORM_SETTER(AxisXFormat, FAxisXFormat, const QString&)
WAVEFORM_SETTER(AxisXDateFormat, FAxisXDateFormat, const QString&)
WAVEFORM_SETTER(AxisXTimeFormat, FAxisXTimeFormat, const QString&)
WAVEFORM_SETTER(AxisYLabels, FAxisYLabels, bool)
WAVEFORM_SETTER(AxisYLabelIntervalMin, FAxisYLabelIntervalMin, double)
WAVEFORM_SETTER(ShowZeroLine, FShowBaseLine, bool)
WAVEFORM_SETTER(LabelColor, FLabelColor, const QColor&)
#undef WAVEFORM_SETTER

void TWaveformModel::SetIndicatorShow(bool v)
{
    // Hiding the indicator also drops both cursors. It repaints only if one of them was set.
    if (FIndicatorShow == v)
        return;
    FIndicatorShow = v;
    if (!v && (FIndicatorIndex != -1 || FSecondCursorIndex != -1)) {
        FIndicatorIndex = -1;
        FSecondCursorIndex = -1;
        Repaint(); // the lines on screen go with them
    }
}

// The chart takes ownership. The returned pointer stays valid while the series remains in FSeries.
// A null series is ignored.
TWaveformSeries* TWaveformModel::AddSeries(std::unique_ptr<TWaveformSeries> ASeries)
{
    if (!ASeries)
        return nullptr;
    ASeries->FSeriesParent = this;
    FSeries.push_back(std::move(ASeries));
    return FSeries.back().get();
}

TWaveformSeries* TWaveformModel::Series(int Index) const
{
    if (Index < 0 || Index >= SeriesCount())
        return nullptr;
    return FSeries[size_t(Index)].get();
}

// The old series at Index is destroyed. If it was the main series, the main pointer moves to the
// replacement. Out-of-range indices and null are ignored.
void TWaveformModel::SetSeries(int Index, std::unique_ptr<TWaveformSeries> ASeries)
{
    if (Index < 0 || Index >= SeriesCount() || !ASeries)
        return;
    ASeries->FSeriesParent = this;
    if (FSeries[size_t(Index)].get() == FMainSeries)
        FMainSeries = ASeries.get();
    FSeries[size_t(Index)] = std::move(ASeries);
}

// Accepts only a series the chart already owns. Any other pointer leaves the main series
// unchanged.
void TWaveformModel::SetMainSeries(TWaveformSeries* s)
{
    if (!s || s == FMainSeries)
        return;
    for (const auto& owned : FSeries)
        if (owned.get() == s) {
            FMainSeries = s;
            return;
        }
}

void TWaveformModel::Clear()
{
    for (const auto& s : FSeries)
        s->Clear();
    FIndicatorIndex = -1;
    FSecondCursorIndex = -1;
    // Resetting FInitFlag makes the next append clear its series again, which drops anything set
    // between this call and that append.
    FInitFlag = false;
    FZooming = false;
    FZoomed = false;
    Repaint();
}

void TWaveformModel::ExitZoom()
{
    for (const auto& s : FSeries)
        s->ShowAll();
    FZoomed = false;
    FIndicatorIndex = -1;
    FZooming = false;
    Repaint();
}

// A manual range. CalcScales overwrites it whenever FAxisYAuto is set.
void TWaveformModel::AxisYSetMinMax(double AMin, double AMax)
{
    FAxisYMin = AMin;
    FAxisYMax = AMax;
    Repaint();
}

// Gives a tight range around the finite, non-overload values of all series. With a FitMargin of
// 0.05, data 2..12 would become 1.5..12.5.
void TWaveformModel::FitRange()
{
    // The visible values' own extremes.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (const auto& s : FSeries) {
        s->CalcMinMax();
        lo = std::min(lo, s->FDataMin);
        hi = std::max(hi, s->FDataMax);
    }
    if (!(lo <= hi)) {
        FAxisYMin = FAxisYMax = 0; // no values: the usual -1 ... 1
        return;
    }
    double margin = (hi - lo) * FitMargin;
    // A single value 5 gives 4.95..5.05, and a single 0 gives -1..1.
    if (!(margin > 0)) // one value: a band around it
        margin = lo != 0 ? std::fabs(lo) * 0.01 : 1.0;
    FAxisYMin = lo - margin;
    FAxisYMax = hi + margin;
}

void TWaveformModel::CalcScales()
{
    // There are three modes: auto with fit (tight range), auto alone (the union of the series'
    // ranges, always holding 0), and manual (the range is left as set).
    if (FAxisYAuto && FAxisYFit) {
        FitRange();
    } else if (FAxisYAuto) {
        for (const auto& s : FSeries)
            s->CalcMinMax();
        FAxisYMin = 0;
        FAxisYMax = 0;
        for (const auto& s : FSeries) {
            if (s->FAxisYMax > FAxisYMax)
                FAxisYMax = s->FAxisYMax;
            if (s->FAxisYMin < FAxisYMin)
                FAxisYMin = s->FAxisYMin;
        }
    }
    // A flat range is opened up: 0..0 becomes -1..1, and 5..5 becomes -5..5.
    if (FAxisYMax == FAxisYMin) {
        if (FAxisYMax == 0) {
            FAxisYMin = -1;
            FAxisYMax = 1;
        } else {
            const double m = std::max(std::fabs(FAxisYMax), std::fabs(FAxisYMin));
            FAxisYMin = -m;
            FAxisYMax = m;
        }
    }
    FXStep = 0;
    FYStep = 0;
    // FYStep is pixels per value unit. A reversed manual range makes it negative, and CalcLabels
    // then makes no labels.
    FYStep = double(PlotHeight()) / (FAxisYMax - FAxisYMin);
    // In fit mode the bottom of the range is the base; otherwise values are measured from 0.
    FYBase = FAxisYAuto && FAxisYFit ? FAxisYMin : 0.0;
    FAxisXMin = 0;
    FAxisXMax = FMainSeries ? double(FMainSeries->Count()) : 0.0;
    // FXStep is pixels per visible index. It stays 0 when the main series has no values.
    if (FAxisXMax - FAxisXMin != 0)
        FXStep = double(PlotWidth()) / (FAxisXMax - FAxisXMin);
    // Each series receives the steps its PointX and PointY work from.
    for (const auto& s : FSeries) {
        s->FXStep = FXStep;
        s->FYStep = FYStep;
        s->FYBase = FYBase;
    }
}

void TWaveformModel::Recalculate()
{
    // The scales must come first, because CalcPoints uses the steps they hand to the series, and
    // labels last.
    CalcScales();
    for (const auto& s : FSeries)
        s->CalcPoints();
    CalcLabels();
}

// Gives the pixel of the base value below the top margin. For a -1..1 range on a 200-pixel plot,
// FYStep is 100 and the origin lies 100 pixels below the top margin.
QPoint TWaveformModel::PlotOrigin() const
{
    return { FMarginLeft + WaveformTrunc(FAxisXMin + 0.5),
        FMarginTop + WaveformTrunc(std::fabs(FAxisYMax - FYBase) * FYStep + 0.5) };
}

void TWaveformModel::CalcLabels()
{
    // Only a drawable plot with values has labels; the search below needs
    // positive steps to end.
    if (!PlotValid() || !FMainSeries || FMainSeries->Count() == 0 || !(FXStep > 0) || !(FYStep > 0))
        return;

    auto clampCount = [](double v, int limit) { return std::clamp(WaveformTrunc(v), 0, limit); };

    // X: the first step of the table, then multiples of 50, whose pixel
    // distance reaches the minimum.
    {
        static constexpr int table[] = { 1, 2, 3, 5, 10, 20, 30, 40 };
        // Labels never come closer than their own text is wide.
        const double minX = std::max(FAxisXLabelIntervalMin, FAxisXLabelWidth);
        // Takes the first table step whose pixel distance reaches minX. With FXStep 4 and minX 30,
        // that is 10, because 5 gives only 20 pixels.
        double a = 0;
        for (int c : table)
            if (c * FXStep >= minX) {
                a = c;
                break;
            }
        // Steps too small for the table fall back to multiples of 50. With FXStep 0.1 and minX 30,
        // k is ceil(30 / 5) = 6, so a is 300. The loop corrects any rounding short of minX, and
        // the cap keeps k finite.
        if (a == 0) {
            double k = std::max(1.0, std::ceil(minX / (50.0 * FXStep)));
            if (!std::isfinite(k) || k > 1.0e15)
                k = 1.0e15;
            while (50.0 * k * FXStep < minX && k < 1.0e15)
                k += 1;
            a = 50.0 * k;
        }
        FAxisXLabelStep = int64_t(a);
        FAxisXLabelsInterval = a * FXStep;
        // The label count is the plot width divided by the interval, rounded and held to
        // 0..width+1.
        FAxisXLabelsNum = clampCount(double(PlotWidth()) / FAxisXLabelsInterval + 0.5, PlotWidth() + 1);
    }
    // Y: likewise in value units.
    {
        static constexpr double table[]
            = { 0.00001, 0.0001, 0.001, 0.01, 0.1, 0.2, 0.3, 0.5, 0.8, 1, 2, 3, 5, 10, 20, 30, 40 };
        // No step finer than the label format can tell apart.
        const int decimals = WaveformFormat::FixedDecimals(FAxisYFormat);
        // A "%.1f" format allows nothing finer than 0.1, so the steps below it are skipped. The
        // factor just under 1 lets 0.1 itself pass despite pow rounding. Formats without fixed
        // decimals set no limit.
        const double finest = decimals < 0 ? 0.0 : std::pow(10.0, -decimals) * (1 - 1e-9);
        double m = 0;
        for (double c : table)
            if (c >= finest && FYStep * c >= FAxisYLabelIntervalMin) {
                m = c;
                break;
            }
        if (m == 0) {
            double k = std::max(1.0, std::ceil(FAxisYLabelIntervalMin / (50.0 * FYStep)));
            if (!std::isfinite(k) || k > 1.0e300)
                k = 1.0e300;
            // One correction is enough here, because k already comes from a ceiling.
            if (FYStep * 50.0 * k < FAxisYLabelIntervalMin)
                k += 1;
            m = 50.0 * k;
        }
        FAxisYLabelStep = m;
        const double I = FYStep * m;
        FAxisYLabelsInterval = I;
        const int limit = PlotHeight() + 1;
        if (FAxisYAuto && FAxisYFit) {
            // The range need not hold 0: labels at the multiples of the step
            // that lie inside it.
            FAxisYFirstLabel = std::ceil(FAxisYMin / m - 1e-9) * m;
            // For the range 2.3..7.9 with step 2, the first label is 4, and floor((7.9 - 4) / 2 +
            // 1 + 1e-6) = 2 labels (4 and 6) fit.
            FAxisYLabelsNumUp = FAxisYFirstLabel <= FAxisYMax
                ? clampCount((FAxisYMax - FAxisYFirstLabel) / m + 1 + 1e-6, limit)
                : 0;
            FAxisYLabelsNumDown = 0;
        } else if (FAxisYMax > 0 && FAxisYMin < 0) {
            // The labels above and below 0 are counted separately. For a maximum of 10 and step 2,
            // five labels go up.
            FAxisYLabelsNumUp = clampCount(FAxisYMax * FYStep / I, limit);
            FAxisYLabelsNumDown = clampCount(std::fabs(FAxisYMin) * FYStep / I, limit);
        } else if (FAxisYMax > 0) {
            FAxisYLabelsNumUp = clampCount((FAxisYMax - FAxisYMin) * FYStep / I, limit);
            FAxisYLabelsNumDown = 0;
        } else {
            FAxisYLabelsNumUp = 0;
            FAxisYLabelsNumDown = clampCount(std::fabs(FAxisYMin - FAxisYMax) * FYStep / I, limit);
        }
    }
}

int TWaveformModel::XLabelPos(int i) const
{
    // Label i lies i intervals right of the left margin, rounded to a pixel.
    return WaveformTrunc(i * FAxisXLabelsInterval + FMarginLeft + 0.5);
}

int TWaveformModel::XLabelDataIndex(int i) const
{
    if (!FMainSeries || FMainSeries->Count() == 0)
        return -1;
    // Gives the full-data index under label i. In a view zoomed to start at full index 200 with
    // step 10, label 3 gives 230. It returns -1 past the full data.
    const double idx = double(FMainSeries->YValueIndexs()[0]) + double(FAxisXLabelStep) * i;
    if (idx < 0 || idx >= double(FMainSeries->BackXValues().size()))
        return -1;
    return int(idx);
}

int TWaveformModel::IndexAtX(int X) const
{
    const int n = FMainSeries ? FMainSeries->Count() : 0;
    // Points left of the plot give 0, and points right of it give the last index, which is -1 for
    // an empty series.
    if (X < FMarginLeft)
        return 0;
    if (X > FClientWidth - FMarginRight)
        return n - 1;
    const int x = X - FMarginLeft;
    // Point X never decreases with the index: search for the first point at
    // or beyond x instead of walking them all.
    int lo = 0, hi = n;
    // A binary search for the first point at or right of x. It relies on point X never decreasing
    // with the index.
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (FMainSeries->PointX(mid) < x)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo >= n)
        return -1;
    const int px = FMainSeries->PointX(lo);
    if (px == x || lo == 0)
        return lo;
    const int before = FMainSeries->PointX(lo - 1);
    // Picks the nearer neighbour. With points at 10 and 14 and x 12, the tie goes to the earlier
    // index.
    return (x - before) <= (px - x) ? lo - 1 : lo; // the earlier one on a tie
}

// StartX and EndX are widget pixels. The start is the first point at or right of StartX. The end
// is the last point at or left of EndX, or the final point when none lies past EndX. Start and end
// can coincide, which EndDrag treats as a single point.
bool TWaveformModel::FindZoomRange(int StartX, int EndX)
{
    FZoomStartIdx = -1;
    FZoomEndIdx = -1;
    const int n = FMainSeries ? FMainSeries->Count() : 0;
    for (int i = 0; i < n; ++i) {
        const int p = FMainSeries->PointX(i) + FMarginLeft;
        if (FZoomStartIdx < 0) {
            if (p >= StartX)
                FZoomStartIdx = i;
        } else if (FZoomEndIdx < 0) {
            if (p == EndX)
                FZoomEndIdx = i;
            else if (p > EndX)
                FZoomEndIdx = i - 1;
        }
        if (i == n - 1 && FZoomStartIdx >= 0 && FZoomEndIdx < 0)
            FZoomEndIdx = i;
        if (FZoomStartIdx >= 0 && FZoomEndIdx >= 0)
            return true;
    }
    return false;
}

void TWaveformModel::ZoomTo(int Start, int End)
{
    // Start and End are visible indices of the main series, applied to every non-empty series.
    for (const auto& s : FSeries)
        if (s->Count() > 0)
            s->KeepVisible(Start, End);
    FZoomed = true;
    FIndicatorIndex = -1;
    FZooming = false;
    Repaint();
}

// Gives the indicator's new index without setting it. Unknown keys return the current index
// unchanged.
int TWaveformModel::IndexForKey(int Key) const
{
    int i = FIndicatorIndex;
    switch (Key) {
    case Qt::Key_PageUp:
        i -= 10;
        break;
    case Qt::Key_PageDown:
        i += 10;
        break;
    case Qt::Key_End:
        i = FMainSeries ? FMainSeries->Count() - 1 : -1;
        break;
    case Qt::Key_Home:
        i = 0;
        break;
    case Qt::Key_Left:
        i -= 1;
        break;
    case Qt::Key_Right:
        i += 1;
        break;
    default:
        return FIndicatorIndex;
    }
    const int n = FMainSeries ? FMainSeries->Count() : 0;
    // From index 3, PageUp gives -7, which is held at 0. From -1, Right gives 0.
    if (i < 0)
        i = 0;
    if (i > n - 1)
        i = n - 1; // -1 when there are no points
    return i;
}

void TWaveformModel::BeginDrag(QPoint Pressed)
{
    FZooming = true;
    FZoomSelectStartPt = Pressed;
    // The zoom corner is held inside the plot's top-left edge. The raw press point is kept
    // separately.
    FZoomStartPt = { std::max(Pressed.x(), FMarginLeft), std::max(Pressed.y(), FMarginTop) };
}

TWaveformModel::TDragEnd TWaveformModel::EndDrag(QPoint Released)
{
    // The end corner is held inside the plot's bottom-right edge.
    FZoomEndPt = { std::min(Released.x(), FClientWidth - FMarginRight),
        std::min(Released.y(), FClientHeight - FMarginBottom) };
    TDragEnd result = TDragEnd::Restore;
    // Dragging down and right zooms. Dragging up and left by at least 20 pixels each way leaves
    // the zoom. Any other drag only restores the view.
    if (FZoomEndPt.x() > FZoomStartPt.x() && FZoomEndPt.y() > FZoomStartPt.y()) {
        if (!FindZoomRange(FZoomStartPt.x(), FZoomEndPt.x()))
            result = TDragEnd::NoRange;
        else if (FZoomEndIdx - FZoomStartIdx >= 1) {
            ZoomTo(FZoomStartIdx, FZoomEndIdx);
            result = TDragEnd::Zoomed;
        } else
            result = TDragEnd::SinglePoint;
    } else if (FZoomStartPt.x() - FZoomEndPt.x() >= 20 && FZoomStartPt.y() - FZoomEndPt.y() >= 20) {
        FZoomed = false;
        ExitZoom();
        result = TDragEnd::LeftZoom;
    }
    // Runs after every outcome, so values added during the drag come into an unzoomed view.
    CancelDrag();
    return result;
}

void TWaveformModel::CancelDrag()
{
    FZooming = false;
    // Values added while the drag was running only reached the full data;
    // unless the chart is zoomed they belong in view now.
    if (!FZoomed) {
        // CatchUp needs the visible values to be a prefix of the full data, which holds only while
        // unzoomed. It repaints only if something came in.
        bool added = false;
        for (const auto& s : FSeries) {
            const size_t before = s->FYValues.size();
            s->CatchUp();
            added |= s->FYValues.size() != before;
        }
        if (added)
            Repaint();
    }
}

// ---------------------------------------------------------------- cursors

void TWaveformModel::SetSecondCursorShow(bool v)
{
    // Showing places the second cursor at the indicator's full-data index, or mid-view when there
    // is no indicator. It needs the indicator shown and some values.
    if (!v) {
        FSecondCursorIndex = -1;
        return;
    }
    if (SecondCursorShow() || !FIndicatorShow || !FMainSeries || FMainSeries->Count() == 0)
        return;
    const TArrOfInteger& idx = FMainSeries->YValueIndexs();
    const int n = FMainSeries->Count();
    const int visible = (FIndicatorIndex >= 0 && FIndicatorIndex < n) ? FIndicatorIndex : n / 2;
    SetSecondCursorIndex(idx[size_t(visible)]);
}

void TWaveformModel::SetSecondCursorIndex(int FullIndex)
{
    if (!FIndicatorShow || !FMainSeries || FMainSeries->BackYValues().empty())
        return;
    const int last = int(FMainSeries->BackYValues().size()) - 1;
    // Takes a full-data index, held to the full data's bounds.
    FSecondCursorIndex = std::clamp(FullIndex, 0, last);
}

int TWaveformModel::SecondCursorVisibleIndex() const
{
    if (FSecondCursorIndex < 0 || !FMainSeries || FMainSeries->Count() == 0)
        return -1;
    // The visible values are one run of the full data.
    const int v = FSecondCursorIndex - FMainSeries->YValueIndexs().front();
    // Returns -1 when the cursor lies outside a zoomed view.
    return v >= 0 && v < FMainSeries->Count() ? v : -1;
}

int TWaveformModel::SecondCursorIndexForKey(int Key) const
{
    if (FSecondCursorIndex < 0 || !FMainSeries || FMainSeries->Count() == 0)
        return FSecondCursorIndex;
    const int first = FMainSeries->YValueIndexs().front();
    const int n = FMainSeries->Count();
    // Moves in visible terms, then converts back. With a view starting at full index 100 with 50
    // values, a cursor at 300 pressed Left becomes 199, held at 49, giving full index 149. Any
    // move key thus pulls a cursor outside the view back into it.
    int v = FSecondCursorIndex - first; // may lie outside a zoomed view
    switch (Key) {
    case Qt::Key_PageUp: v -= 10; break;
    case Qt::Key_PageDown: v += 10; break;
    case Qt::Key_End: v = n - 1; break;
    case Qt::Key_Home: v = 0; break;
    case Qt::Key_Left: v -= 1; break;
    case Qt::Key_Right: v += 1; break;
    default: return FSecondCursorIndex;
    }
    return first + std::clamp(v, 0, n - 1);
}

TCursorPair TWaveformModel::CursorPair() const
{
    TCursorPair c;
    if (!FMainSeries)
        return c;
    const TArrOfDouble& xs = FMainSeries->BackXValues();
    const TArrOfDouble& ys = FMainSeries->BackYValues();
    const auto valid = [&](int j) { return j >= 0 && size_t(j) < xs.size() && size_t(j) < ys.size(); };
    int j1 = -1;
    if (FIndicatorShow && FIndicatorIndex >= 0 && FIndicatorIndex < FMainSeries->Count())
        j1 = FMainSeries->YValueIndexs()[size_t(FIndicatorIndex)];
    const int j2 = FSecondCursorIndex;
    if (valid(j1)) {
        c.HasFirst = true;
        c.X1 = xs[size_t(j1)];
        c.Y1 = ys[size_t(j1)];
    }
    if (valid(j2)) {
        c.HasSecond = true;
        c.X2 = xs[size_t(j2)];
        c.Y2 = ys[size_t(j2)];
    }
    if (c.HasFirst && c.HasSecond) {
        // The deltas always run from the earlier index to the later one, whichever cursor that is.
        const bool firstEarlier = j1 <= j2;
        const double dx = firstEarlier ? c.X2 - c.X1 : c.X1 - c.X2;
        c.DY = firstEarlier ? c.Y2 - c.Y1 : c.Y1 - c.Y2;
        // Datetime X values are days. A gap of 1/1440 day gives a DT of 60 seconds.
        c.DT = FAxisXIsDatetime ? dx * 86400.0 : dx;
        // The slope is left out when DT is zero or not finite.
        c.HasSlope = c.DT != 0 && std::isfinite(c.DT);
        c.Slope = c.HasSlope ? c.DY / c.DT : 0;
    }
    return c;
}

namespace {

// Seconds without trailing zeros ("10", "0.5"); from a minute on also as
// h:mm:ss.
QString Seconds(double s)
{
    // 90.5 formats as "90.500", is trimmed to "90.5", and gets " (0:01:31)" because the whole
    // seconds round to 91.
    QString t = WaveformFormat::FormatFloat(QStringLiteral("%.3f"), s);
    const QChar dot = WaveformFormat::SystemDecimalSeparator();
    // Trims zeros only after a decimal separator, so "10.000" becomes "10" while "100" stays
    // whole.
    if (t.contains(dot)) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(dot))
            t.chop(1);
    }
    t += QStringLiteral(" s");
    const double a = std::fabs(s);
    // The h:mm:ss form is shown only from a minute up to 1e9 seconds.
    if (a >= 60 && a < 1e9) {
        const qint64 whole = qint64(a + 0.5);
        t += QStringLiteral(" (%1%2:%3:%4)")
                 .arg(s < 0 ? QStringLiteral("-") : QString())
                 .arg(whole / 3600)
                 .arg((whole / 60) % 60, 2, 10, QLatin1Char('0'))
                 .arg(whole % 60, 2, 10, QLatin1Char('0'));
    }
    return t;
}

} // namespace

QString TWaveformModel::CursorPairText() const
{
    // Returns an empty text unless the second cursor is shown and lies within the data.
    if (!SecondCursorShow() || !FMainSeries)
        return {};
    const TCursorPair c = CursorPair();
    if (!c.HasSecond)
        return {};
    // The decimals of the Y axis, which the view sets for what it shows.
    QString yFmt = FAxisYFormat;
    if (yFmt.isEmpty())
        yFmt = QStringLiteral("%.2f");
    const QString unit = FAxisYUnit.isEmpty() ? QString() : QLatin1Char(' ') + FAxisYUnit;
    const auto yText = [&](double y) { return WaveformFormat::FormatFloat(yFmt, y) + unit; };
    const bool dateEmpty = FAxisXDateFormat.isEmpty();
    // An empty date format switches both the date and the time formats to their defaults.
    // Otherwise FAxisXTimeFormat is used as it stands, even when empty.
    const QString dateFmt = dateEmpty ? QStringLiteral("yy/mm/dd") : FAxisXDateFormat;
    const QString timeFmt = dateEmpty ? QStringLiteral("hh:mm:ss") : FAxisXTimeFormat;
    // The date only where the two cursors lie on different days.
    const bool showDate = FAxisXIsDatetime && c.HasFirst && std::floor(c.X1) != std::floor(c.X2);
    const auto when = [&](double x) {
        if (!FAxisXIsDatetime)
            return WaveformFormat::FormatFloat(FAxisXFormat.isEmpty() ? QStringLiteral("%.0f") : FAxisXFormat, x);
        const QString time = WaveformFormat::FormatDateTime(timeFmt, x);
        return showDate ? WaveformFormat::FormatDateTime(dateFmt, x) + QLatin1Char(' ') + time : time;
    };
    const auto point = [&](const char* name, double x, double y) {
        return QStringLiteral("%1 %2  %3").arg(QLatin1String(name), when(x), yText(y));
    };
    QStringList parts;
    if (c.HasFirst)
        parts << point("C1", c.X1, c.Y1);
    parts << point("C2", c.X2, c.Y2);
    if (c.HasFirst) {
        const QString dt = FAxisXIsDatetime
            ? Seconds(c.DT)
            : WaveformFormat::FormatFloat(FAxisXFormat.isEmpty() ? QStringLiteral("%.0f") : FAxisXFormat, c.DT);
        parts << QStringLiteral("\u0394t %1").arg(dt);
        parts << QStringLiteral("\u0394Y %1").arg(yText(c.DY));
        const QString per = FAxisXIsDatetime ? unit + QStringLiteral("/s") : unit;
        parts << QStringLiteral("\u0394Y/\u0394t %1")
                     .arg(c.HasSlope ? WaveformFormat::FormatFloat(QStringLiteral("%.4g"), c.Slope) + per
                                     : QStringLiteral("-"));
    }
    // The parts are cursor 1 (if set), cursor 2, Δt, ΔY and slope, joined by a spaced vertical
    // bar.
    return parts.join(QStringLiteral("  \u2502  "));
}
