#pragma once
// The chart control's data and arithmetic, free of any widget: series with
// their full and visible values, the Y range, the pixel steps and points,
// the label layout and the zoom/indicator bookkeeping. TWaveform (the
// widget) paints and handles input on top of this; tests drive it alone.
#include <QColor>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <limits>
#include <vector>

using TArrOfDouble = std::vector<double>;
using TArrOfInteger = std::vector<int32_t>;
// Index: visible index under the indicator; Handled = true suppresses the
// control's own read-out text.
using TIndicatorEvent = std::function<void(uint32_t Index, bool& Handled)>;

class TWaveformModel;

// The two cursors' read-out: the indicator (cursor 1) and the second cursor
// (cursor 2), each with its full-data X and Y, and the differences from the
// earlier of the two to the later one.
struct TCursorPair {
    bool HasFirst = false;
    bool HasSecond = false;
    double X1 = 0, Y1 = 0; // cursor 1
    double X2 = 0, Y2 = 0; // cursor 2
    // Only with both cursors: later minus earlier. DT is in seconds on a
    // date-time axis, else in X units.
    double DT = 0;
    double DY = 0;
    bool HasSlope = false; // DT is not 0
    double Slope = 0; // DY / DT
};

// The vertical run of a pixel column holding more than two values, in plot
// coordinates (Y up).
struct TColumnRun {
    int X;
    int YLow;
    int YHigh;
};

// What a value is besides a number, as bits: an overload reading, drawn as a
// mark at the plot's top or bottom edge and left out of the line and of the
// value range; or the first value after a gap in the readings (a lost link,
// a silent meter), where the line breaks at a gap mark.
namespace PointMark {
constexpr uint8_t None = 0;
constexpr uint8_t Overload = 1; // OL
constexpr uint8_t NegOverload = 2; // -OL
constexpr uint8_t AfterGap = 4;
constexpr uint8_t AnyOverload = Overload | NegOverload;
} // namespace PointMark

// A mark as drawn: X in plot coordinates; Kind is one PointMark bit. A gap
// mark stands midway between the values on either side of the gap.
struct TDrawMark {
    int X;
    uint8_t Kind;
    bool operator==(const TDrawMark&) const = default;
};

// Truncation toward zero into pixel range. Values far outside any picture
// (and NaN, which maps to 0) are clamped so the conversion is always defined.
int WaveformTrunc(double v);

class TWaveformSeries {
public:
    explicit TWaveformSeries(TWaveformModel* Chart = nullptr);

    void AddXYValue(double XValue, double YValue);
    void AddYValue(double YValue);
    void AddYValues(const TArrOfDouble& Values);
    // Pairs without a partner (arrays of different length) are dropped, so
    // every stored Y value keeps an X value.
    void AddXYValues(const TArrOfDouble& XValues, const TArrOfDouble& YValues);
    void Clear();
    // Adds PointMark bits to the last value added.
    void MarkLast(uint8_t Marks);
    // The marks of full-data value i, and of visible value i.
    uint8_t BackMark(size_t i) const { return i < FBackMarks.size() ? FBackMarks[i] : PointMark::None; }
    uint8_t Mark(int i) const { return FBackMarks.empty() ? PointMark::None : BackMark(size_t(FYValueIndexs[size_t(i)])); }

    QColor Color() const { return FColor; }
    void SetColor(const QColor& c) { FColor = c; }
    QString AxisYFormat() const { return FAxisYFormat; }
    void SetAxisYFormat(const QString& f);

    const TArrOfDouble& YValues() const { return FYValues; }
    const TArrOfDouble& BackYValues() const { return FBackYValues; }
    const TArrOfDouble& BackXValues() const { return FBackXValues; }
    const TArrOfInteger& YValueIndexs() const { return FYValueIndexs; }
    int Count() const { return int(FYValues.size()); } // visible values

    TWaveformModel* SeriesParent() const { return FSeriesParent; }
    double XStep() const { return FXStep; }
    double YStep() const { return FYStep; }
    double AxisYMin() const { return FAxisYMin; }
    double AxisYMax() const { return FAxisYMax; }

    // Smallest and largest visible value, both counted from 0. Non-finite
    // values (a garbled reading) and overloads are left out so the range
    // stays drawable and shows the values that were measured.
    // Appends are folded in incrementally; anything else rescans.
    void CalcMinMax();
    // Builds what is drawn: per pixel column the first, lowest, highest and
    // last point of the values falling in it, plus the column's vertical run
    // where it holds more than two values. It lights the pixels of a
    // polyline through every point, at a cost of 4 vertices per column
    // instead of one per value. (The run is filled as well because a
    // polyline's joins may skip a turning pixel that the full path lights.)
    void CalcPoints();

    // The pixel point of visible value i relative to the plot origin (Y up).
    int PointX(int i) const { return WaveformTrunc(double(i) * FXStep + 0.5); }
    int PointY(double v) const { return WaveformTrunc((v - FYBase) * FYStep + 0.5); }
    QPoint Point(int i) const { return { PointX(i), PointY(FYValues[size_t(i)]) }; }
    // Every visible value's point (for readers that want them all).
    std::vector<QPoint> Points() const;
    // The reduced polyline of CalcPoints, in plot coordinates. Overloads
    // and gaps break it into lines of their own: line k runs from point
    // DrawLines()[k] to the next line's start (or the end).
    const std::vector<QPoint>& DrawPoints() const { return FDrawPoints; }
    const std::vector<size_t>& DrawLines() const { return FDrawLines; }
    const std::vector<TColumnRun>& DrawRuns() const { return FDrawRuns; }
    // The overload and gap marks, one per kind and pixel column, in order of X.
    const std::vector<TDrawMark>& DrawMarks() const { return FDrawMarks; }

private:
    void Append(std::optional<double> XValue, double YValue, bool AlwaysRepaint);
    friend class TWaveformModel;
    void VisibleChanged() { FMinMaxCount = 0; }
    void KeepVisible(int Start, int End);
    void ShowAll();
    void CatchUp();
    // CalcPoints for the visible values From..To-1, as a line of its own.
    void CalcLine(size_t From, size_t To);
    void AddDrawMark(int X, uint8_t Kind);

    TWaveformModel* FSeriesParent = nullptr;
    double FXStep = 0;
    double FYStep = 0;
    double FYBase = 0; // the value at the origin: 0, or the fitted range's bottom
    TArrOfDouble FBackYValues;
    TArrOfDouble FYValues;
    TArrOfDouble FBackXValues;
    TArrOfInteger FYValueIndexs;
    // PointMark bits per full-data value; empty while no value has any.
    std::vector<uint8_t> FBackMarks;
    // Full-data values that are no finite number (drawn as gaps or marks).
    size_t FNonFinite = 0;
    double FAxisYMin = 0;
    double FAxisYMax = 0;
    QString FAxisYFormat = QStringLiteral("%.2f");
    QColor FColor;
    size_t FMinMaxCount = 0; // visible values already folded into the range
    // The visible values' own extremes (+inf/-inf while there are none).
    double FDataMin = std::numeric_limits<double>::infinity();
    double FDataMax = -std::numeric_limits<double>::infinity();
    std::vector<QPoint> FDrawPoints;
    std::vector<TColumnRun> FDrawRuns;
    std::vector<size_t> FDrawLines;
    std::vector<TDrawMark> FDrawMarks;
};

class TWaveformModel {
public:
    TWaveformModel();
    virtual ~TWaveformModel();
    TWaveformModel(const TWaveformModel&) = delete;
    TWaveformModel& operator=(const TWaveformModel&) = delete;

    // Client size and margins (L, T, R, B).
    void SetClientSize(int Width, int Height);
    int ClientWidth() const { return FClientWidth; }
    int ClientHeight() const { return FClientHeight; }
    void SetMargins(int Left, int Top, int Right, int Bottom);
    int MarginLeft() const { return FMarginLeft; }
    int MarginTop() const { return FMarginTop; }
    int MarginRight() const { return FMarginRight; }
    int MarginBottom() const { return FMarginBottom; }
    int PlotWidth() const { return FClientWidth - FMarginLeft - FMarginRight; }
    int PlotHeight() const { return FClientHeight - FMarginTop - FMarginBottom; }
    // A client smaller than its margins has no plot: only the frame is drawn.
    bool PlotValid() const { return PlotWidth() > 0 && PlotHeight() > 0; }

    // Published properties.
    bool AxisYAuto() const { return FAxisYAuto; }
    void SetAxisYAuto(bool v);
    // With AxisYAuto: the range hugs the visible values with a margin
    // instead of reaching to 0, so a small wiggle far from 0 shows.
    bool AxisYFit() const { return FAxisYFit; }
    void SetAxisYFit(bool v);
    // Margin above and below the values in fit mode, as a share of their span.
    static constexpr double FitMargin = 0.1;
    double AxisYMin() const { return FAxisYMin; }
    void SetAxisYMin(double v) { FAxisYMin = v; }
    double AxisYMax() const { return FAxisYMax; }
    void SetAxisYMax(double v) { FAxisYMax = v; }
    bool AxisXLabels() const { return FAxisXLabels; }
    void SetAxisXLabels(bool v);
    double AxisXLabelIntervalMin() const { return FAxisXLabelIntervalMin; }
    void SetAxisXLabelIntervalMin(double v);
    // Width of the widest X label text in pixels; labels stay at least that
    // far apart (the painting measures it).
    double AxisXLabelWidth() const { return FAxisXLabelWidth; }
    void SetAxisXLabelWidth(double v) { FAxisXLabelWidth = v; }
    bool AxisXIsDatetime() const { return FAxisXIsDatetime; }
    void SetAxisXIsDatetime(bool v);
    QString AxisXFormat() const { return FAxisXFormat; }
    void SetAxisXFormat(const QString& v);
    QString AxisXDateFormat() const { return FAxisXDateFormat; }
    void SetAxisXDateFormat(const QString& v);
    QString AxisXTimeFormat() const { return FAxisXTimeFormat; }
    void SetAxisXTimeFormat(const QString& v);
    bool AxisYLabels() const { return FAxisYLabels; }
    void SetAxisYLabels(bool v);
    double AxisYLabelIntervalMin() const { return FAxisYLabelIntervalMin; }
    void SetAxisYLabelIntervalMin(double v);
    QString AxisYFormat() const { return FAxisYFormat; }
    void SetAxisYFormat(const QString& v) { FAxisYFormat = v; }
    // The unit of the Y values ("V"), shown after them in the cursor
    // read-out; empty when unknown.
    QString AxisYUnit() const { return FAxisYUnit; }
    void SetAxisYUnit(const QString& v) { FAxisYUnit = v; }
    QColor IndicatorColor() const { return FIndicatorColor; }
    void SetIndicatorColor(const QColor& c) { FIndicatorColor = c; }
    bool AllowZoom() const { return FAllowZoom; }
    void SetAllowZoom(bool v) { FAllowZoom = v; }
    bool IndicatorShow() const { return FIndicatorShow; }
    void SetIndicatorShow(bool v);
    bool ShowZeroLine() const { return FShowBaseLine; }
    void SetShowZeroLine(bool v);
    QColor LabelColor() const { return FLabelColor; }
    void SetLabelColor(const QColor& c);
    const TIndicatorEvent& OnIndicatorValue() const { return FOnIndicator; }
    void SetOnIndicatorValue(TIndicatorEvent e) { FOnIndicator = std::move(e); }
    bool RepaintOnAdd() const { return FRepaintOnAdd; }
    void SetRepaintOnAdd(bool v) { FRepaintOnAdd = v; }

    // Series. The chart owns them; the main series comes first.
    TWaveformSeries* AddSeries(std::unique_ptr<TWaveformSeries> ASeries);
    int SeriesCount() const { return int(FSeries.size()); }
    TWaveformSeries* Series(int Index) const;
    void SetSeries(int Index, std::unique_ptr<TWaveformSeries> ASeries);
    TWaveformSeries* MainSeries() const { return FMainSeries; }
    // Null, the current one and series the chart does not hold are ignored.
    void SetMainSeries(TWaveformSeries* s);

    void Clear();
    void ExitZoom();
    void AxisYSetMinMax(double AMin, double AMax);
    bool Zoomed() const { return FZoomed; }
    void SetZoomed(bool v) { FZoomed = v; }
    bool Zooming() const { return FZooming; }
    bool InitFlag() const { return FInitFlag; }
    int IndicatorIndex() const { return FIndicatorIndex; }
    const TArrOfDouble& BackXValues() const { return FMainSeries->BackXValues(); }
    const TArrOfInteger& YValueIndexs() const { return FMainSeries->YValueIndexs(); }

    // Scales, points, label layout.
    void CalcScales();
    void FitRange();
    void Recalculate();
    double XStep() const { return FXStep; }
    double YStep() const { return FYStep; }
    double AxisXMin() const { return FAxisXMin; }
    double AxisXMax() const { return FAxisXMax; }
    // Client pixel of X position 0 and value 0.
    QPoint PlotOrigin() const;
    // The value that stands at the origin's height: 0, but the bottom of the
    // range when it is fitted to the data (so pixels stay small numbers).
    double YBase() const { return FYBase; }
    // Maps a point of FPoints (plot coordinates, Y up) to the client.
    QPoint ToClient(QPoint p) const { const QPoint o = PlotOrigin(); return { o.x() + p.x(), o.y() - p.y() }; }

    double AxisXLabelsInterval() const { return FAxisXLabelsInterval; }
    int AxisXLabelsNum() const { return FAxisXLabelsNum; }
    int64_t AxisXLabelStep() const { return FAxisXLabelStep; } // points between labels
    double AxisYLabelsInterval() const { return FAxisYLabelsInterval; }
    double AxisYLabelStep() const { return FAxisYLabelStep; } // units between labels
    int AxisYLabelsNumUp() const { return FAxisYLabelsNumUp; }
    int AxisYLabelsNumDown() const { return FAxisYLabelsNumDown; }
    // Fit mode: labels stand at FirstLabel + k * step, k < AxisYLabelsNumUp.
    double AxisYFirstLabel() const { return FAxisYFirstLabel; }
    // Client x of X label i, and the full-data index whose X value it shows
    // (-1 when that index lies outside the data).
    int XLabelPos(int i) const;
    int XLabelDataIndex(int i) const;

    // Interaction arithmetic.
    int IndexAtX(int X) const;
    bool FindZoomRange(int StartX, int EndX);
    int ZoomStartIdx() const { return FZoomStartIdx; }
    int ZoomEndIdx() const { return FZoomEndIdx; }
    // Keeps visible values Start..End of every series (indexes into the
    // visible values); sets the zoomed state.
    void ZoomTo(int Start, int End);
    // The indicator index a navigation key leads to (Qt::Key), or the
    // present index for keys that do not move it.
    int IndexForKey(int Key) const;

    // The second cursor, a reference line set beside the indicator. It is
    // kept as a full-data index so it stays on its value through zooms; it
    // is drawn only while that value is visible. It exists only while the
    // indicator is shown and the chart holds values.
    bool SecondCursorShow() const { return FSecondCursorIndex >= 0; }
    // On: placed at the indicator, or in the middle of the view without one.
    void SetSecondCursorShow(bool v);
    int SecondCursorIndex() const { return FSecondCursorIndex; } // full data, -1 off
    // Places the second cursor on a full-data index (clamped), switching it on.
    void SetSecondCursorIndex(int FullIndex);
    // Its visible index, -1 when off or outside the visible values.
    int SecondCursorVisibleIndex() const;
    // The full-data index a navigation key moves the second cursor to; it
    // moves within the visible values like the indicator.
    int SecondCursorIndexForKey(int Key) const;
    TCursorPair CursorPair() const;
    // "C1 ... C2 ... Δt ... ΔY ... ΔY/Δt ..." in the chart's formats; empty
    // when the second cursor is off.
    QString CursorPairText() const;

    // Zoom drag state, driven by the widget's mouse handling.
    enum class TDragEnd { Zoomed, SinglePoint, NoRange, LeftZoom, Restore };
    void BeginDrag(QPoint Pressed);
    TDragEnd EndDrag(QPoint Released);
    // Ends a drag without acting on it (zooming was switched off meanwhile).
    void CancelDrag();
    QPoint ZoomSelectStartPt() const { return FZoomSelectStartPt; }
    QPoint ZoomStartPt() const { return FZoomStartPt; }
    QPoint ZoomEndPt() const { return FZoomEndPt; }

protected:
    // Asks for a new painting. The widget coalesces these.
    virtual void Repaint() { }
    void SetIndicatorIndex(int i) { FIndicatorIndex = i; }

    TIndicatorEvent FOnIndicator;

private:
    friend class TWaveformSeries;
    void CalcLabels();
    bool Live() const { return !FZoomed && !FZooming; }

    int FClientWidth = 105;
    int FClientHeight = 105;
    int FMarginLeft = 0;
    int FMarginTop = 0;
    int FMarginRight = 0;
    int FMarginBottom = 0;

    int FZoomStartIdx = -1;
    int FZoomEndIdx = -1;
    double FXStep = 0;
    double FYStep = 0;
    double FYBase = 0; // the value at the origin's height
    bool FAxisYAuto = true;
    bool FAxisYFit = false;
    double FAxisYFirstLabel = 0;
    double FAxisYMin = 0;
    double FAxisYMax = 0;
    QPoint FZoomSelectStartPt;
    QColor FIndicatorColor = Qt::red;
    int FIndicatorIndex = -1;
    int FSecondCursorIndex = -1;
    bool FZooming = false;
    bool FZoomed = false;
    QPoint FZoomStartPt;
    QPoint FZoomEndPt;
    bool FAllowZoom = false;
    bool FIndicatorShow = false;
    double FAxisXMin = 0;
    double FAxisXMax = 0;
    bool FAxisXLabels = false;
    double FAxisXLabelsInterval = 30;
    int FAxisXLabelsNum = 5;
    int64_t FAxisXLabelStep = 1;
    double FAxisXLabelIntervalMin = 30;
    double FAxisXLabelWidth = 0;
    std::vector<std::unique_ptr<TWaveformSeries>> FSeries;
    TWaveformSeries* FMainSeries = nullptr;
    bool FAxisYLabels = false;
    double FAxisYLabelIntervalMin = 15;
    double FAxisYLabelsInterval = 0;
    double FAxisYLabelStep = 0;
    int FAxisYLabelsNumUp = 0;
    int FAxisYLabelsNumDown = 0;
    bool FAxisXIsDatetime = false;
    QString FAxisXDateFormat = QStringLiteral("yyyy/mm/dd");
    QString FAxisXTimeFormat = QStringLiteral("hh:mm:ss");
    QString FAxisXFormat = QStringLiteral("%.0f");
    QString FAxisYFormat = QStringLiteral("%.2f");
    QString FAxisYUnit;
    bool FShowBaseLine = true;
    QColor FLabelColor = Qt::black;
    bool FInitFlag = false;
    bool FRepaintOnAdd = true;
};
