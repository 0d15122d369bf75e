/*
 * A chart widget painted off-screen in two layers. PaintPicture draws the frame, axes, labels,
 * series lines and marks into FPaintRect; ComposeScreen copies that into FScreen and adds the
 * cursors and read-outs; paintEvent only draws FScreen. Repaint just marks the picture dirty, and
 * EnsurePainted redraws it when dirty or of the wrong size, so mouse and key handlers call
 * EnsurePainted before they use layout positions. A zoom drag draws its rectangle over a saved
 * copy of the picture, while indicator moves recompose only the overlay layer. SavePicture encodes
 * the picture in memory before writing the file.
 */
#include "Waveform.h"

#include "common/Dialogs.h"
#include "fileio/SafeFile.h"
#include "waveform/WaveformFormat.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <cmath>

namespace {

// Lines end one pixel short of their end point, as the layout assumes.
void Line(QPainter& p, int x1, int y1, int x2, int y2)
{
    // A zero-length line draws nothing.
    if (x1 == x2 && y1 == y2)
        return;
    // Horizontal and vertical lines lose their last pixel: (0,5)-(10,5) covers x 0 to 9. When that
    // leaves a single pixel, it is drawn as a point; diagonal lines are drawn unchanged.
    if (y1 == y2)
        x2 += x2 > x1 ? -1 : 1;
    else if (x1 == x2)
        y2 += y2 > y1 ? -1 : 1;
    if (x1 == x2 && y1 == y2)
        p.drawPoint(x1, y1);
    else
        p.drawLine(x1, y1, x2, y2);
}

// Text with its top edge at y, centred on x.
void TextTopCentre(QPainter& p, int x, int y, const QString& s)
{
    // The 4000-pixel box centred on x gives the alignment room for any label.
    p.drawText(QRect(x - 2000, y, 4000, 2000), Qt::AlignHCenter | Qt::AlignTop, s);
}

// Text whose top right corner is (x, y).
void TextTopRight(QPainter& p, int x, int y, const QString& s)
{
    p.drawText(QRect(x - 4000, y, 4000, 2000), Qt::AlignRight | Qt::AlignTop, s);
}

QPen SolidPen(const QColor& c) { return QPen(c, 0, Qt::SolidLine); }

QColor ActiveBorder(const QWidget* w) { return w->palette().color(QPalette::Active, QPalette::Mid); }

} // namespace

TWaveform::TWaveform(QWidget* parent)
    : QWidget(parent)
{
    // paintEvent always paints either the background or the whole picture, so Qt need not clear
    // the widget first. Mouse tracking lets moves without a button move the indicator, and strong
    // focus lets the arrow keys reach keyPressEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(105, 105);
    SetClientSize(105, 105);
    CreatePopupMenu();
}

TWaveform::~TWaveform() = default;

void TWaveform::CreatePopupMenu()
{
    FPopupMenu = new QMenu(this);
    QAction* miSave = FPopupMenu->addAction(tr("&Save"));
    miSave->setObjectName(QStringLiteral("miSave"));
    connect(miSave, &QAction::triggered, this, [this] { (void)SavePicture(); }); // it tells the user how it went
    FSecondCursorAction = FPopupMenu->addAction(tr("Second &Cursor") + QStringLiteral("\tC"));
    FSecondCursorAction->setObjectName(QStringLiteral("miSecondCursor"));
    FSecondCursorAction->setCheckable(true);
    connect(FSecondCursorAction, &QAction::triggered, this, [this] { ToggleSecondCursor(); });
    FFitYAction = FPopupMenu->addAction(tr("Fit Y to data"));
    FFitYAction->setObjectName(QStringLiteral("miFitY"));
    FFitYAction->setCheckable(true);
    FFitYAction->setToolTip(tr("Scale the value axis to the values shown instead of from 0"));
    // Besides applying the choice, the signal lets the owner keep it.
    connect(FFitYAction, &QAction::triggered, this, [this](bool on) {
        SetAxisYFit(on);
        emit AxisYFitChosen(on);
    });
    // The checks are refreshed each time the menu opens, because keys and code change these states
    // too. The second cursor is offered only while the indicator is shown over values.
    connect(FPopupMenu, &QMenu::aboutToShow, this, [this] {
        FFitYAction->setChecked(AxisYFit());
        FSecondCursorAction->setEnabled(IndicatorShow() && HasValues());
        FSecondCursorAction->setChecked(SecondCursorShow());
    });
}

void TWaveform::ToggleSecondCursor()
{
    // The layout must be current before the cursor's position is drawn.
    EnsurePainted();
    SetSecondCursorShow(!SecondCursorShow());
    ShowSavedWithIndicator();
}

void TWaveform::SetBackgroundColor(const QColor& c)
{
    if (c == FBackground)
        return;
    FBackground = c;
    Repaint();
}

void TWaveform::SetFontColor(const QColor& c)
{
    if (c == FFontColor)
        return;
    FFontColor = c;
    Repaint();
}

void TWaveform::Repaint()
{
    // Only marks the picture; the drawing waits for paintEvent or for a handler's EnsurePainted,
    // so several changes in a row cost one paint.
    FDirty = true;
    update();
}

void TWaveform::EnsurePainted()
{
    if (FDirty || FPaintRect.size() != size())
        PaintPicture();
}

void TWaveform::PaintPicture()
{
    // The X label width is handed over before Recalculate runs, and it is 0 when no labels are
    // drawn.
    FDirty = false;
    SetClientSize(width(), height());
    // Neighbouring X labels keep a gap of a few pixels between their texts.
    const int labelWidth = XLabelTextWidth();
    SetAxisXLabelWidth(labelWidth > 0 ? labelWidth + XLabelGap : 0);
    Recalculate();
    const int W = ClientWidth(), H = ClientHeight();
    FScreen = QImage(); // so the saved picture is painted in place, unshared
    // A widget with no area gets no picture, but Painted is still emitted.
    if (W <= 0 || H <= 0) {
        FPaintRect = QImage();
        emit Painted();
        return;
    }
    // The image is reallocated only when the size changes; the fill below clears an old picture.
    if (FPaintRect.size() != QSize(W, H))
        FPaintRect = QImage(W, H, QImage::Format_RGB32);
    FPaintRect.fill(FBackground);
    {
        QPainter p(&FPaintRect);
        p.setFont(font());
        p.setPen(SolidPen(ActiveBorder(this)));
        p.setBrush(FBackground);
        p.drawPolygon(QPolygon({ QPoint(0, 0), QPoint(W - 1, 0), QPoint(W - 1, H - 1), QPoint(0, H - 1) }));
        p.setBrush(Qt::NoBrush);
        if (PlotValid()) {
            if (HasValues()) {
                if (AxisXLabels())
                    DrawXLabels(p);
                if (AxisYLabels())
                    DrawYLabels(p);
                for (int i = 0; i < SeriesCount(); ++i)
                    if (Series(i)->Count() > 0)
                        DrawSeriesLine(p, *Series(i));
                if (ShowZeroLine())
                    DrawZeroLine(p);
            } else {
                DrawEmptyAxes(p);
            }
        }
    }
    // ComposeScreen adds the cursors; the indicator read-out is then redrawn for the new picture.
    ComposeScreen();
    const int idx = IndicatorIndex();
    if (idx != -1 && IndicatorShow() && idx < MainSeries()->Count())
        ShowIndicatorValue(false);
    emit Painted();
}

void TWaveform::DrawEmptyAxes(QPainter& p)
{
    const int L = MarginLeft(), T = MarginTop(), R = MarginRight(), B = MarginBottom();
    const int W = ClientWidth(), H = ClientHeight();
    p.setPen(SolidPen(LabelColor()));
    Line(p, L - 2, H - B + 2, L - 2, T - 3);
    Line(p, L - 2, H - B + 2, W - R, H - B + 2);
    p.setPen(FFontColor);
    TextTopRight(p, L - 12, H - B - 6, QStringLiteral("0"));
}

void TWaveform::DrawXLabels(QPainter& p)
{
    const int L = MarginLeft(), R = MarginRight(), B = MarginBottom();
    const int W = ClientWidth(), H = ClientHeight();
    const int y0 = H - B + 2;
    p.setPen(SolidPen(LabelColor()));
    Line(p, L - 2, y0, W - R, y0);
    // A negative data index means the tick has no sample under it: the tick is drawn without text.
    // The label's lines are stacked 12 pixels apart below the tick.
    const TArrOfDouble& xs = MainSeries()->BackXValues();
    for (int i = 0; i < AxisXLabelsNum(); ++i) {
        const int x = XLabelPos(i);
        p.setPen(SolidPen(LabelColor()));
        Line(p, x, y0, x, y0 + 5);
        const int k = XLabelDataIndex(i);
        if (k < 0)
            continue;
        const QStringList lines = XLabelLines(xs[size_t(k)]);
        p.setPen(FFontColor);
        for (int l = 0; l < lines.size(); ++l)
            TextTopCentre(p, x, y0 + 7 + 12 * l, lines[l]);
    }
}

QStringList TWaveform::XLabelLines(double v) const
{
    // Without a date-time axis there is one line. With one there are two, date then time; when the
    // date format is empty, both defaults are used and the time format is ignored.
    if (!AxisXIsDatetime())
        return { WaveformFormat::FormatFloat(AxisXFormat().isEmpty() ? QStringLiteral("%.0f") : AxisXFormat(), v) };
    const bool empty = AxisXDateFormat().isEmpty();
    return { WaveformFormat::FormatDateTime(empty ? QStringLiteral("yyyy/dd/mm") : AxisXDateFormat(), v),
        WaveformFormat::FormatDateTime(empty ? QStringLiteral("hh:mm:ss") : AxisXTimeFormat(), v) };
}

int TWaveform::XLabelTextWidth() const
{
    // The widest of the first and last visible value's labels: the formats
    // give texts of one width, whatever lies between.
    if (!AxisXLabels() || !HasValues())
        return 0;
    const TArrOfInteger& idx = MainSeries()->YValueIndexs();
    const TArrOfDouble& xs = MainSeries()->BackXValues();
    const QFontMetrics fm(font());
    int w = 0;
    // Indices outside the X values are skipped, so they add nothing to the width.
    for (const int k : { idx.front(), idx.back() }) {
        if (k < 0 || size_t(k) >= xs.size())
            continue;
        for (const QString& line : XLabelLines(xs[size_t(k)]))
            w = std::max(w, fm.horizontalAdvance(line));
    }
    return w;
}

void TWaveform::DrawYLabels(QPainter& p)
{
    // Plot coordinates (x right, y up from the origin) mapped by hand.
    const QPoint o = PlotOrigin();
    auto cx = [&](int x) { return o.x() + x; };
    auto cy = [&](int y) { return o.y() - y; };
    const double I = AxisYLabelsInterval();
    const double ys = YStep();
    p.setPen(SolidPen(LabelColor()));
    const double base = YBase();
    // The axis runs from the pixel of AxisYMax down to 3 pixels below that of AxisYMin. Each
    // label's text sits with its top 6 pixels above its tick.
    Line(p, cx(-2), cy(WaveformTrunc(ys * (AxisYMax() - base) + 0.5)), cx(-2),
        cy(WaveformTrunc(ys * (AxisYMin() - base) + 0.5) - 3));
    auto label = [&](int y, double value) {
        p.setPen(SolidPen(LabelColor()));
        Line(p, cx(-2), cy(y), cx(-7), cy(y));
        p.setPen(FFontColor);
        TextTopRight(p, cx(-12), cy(y + 6), WaveformFormat::FormatFloat(AxisYFormat(), value));
    };
    if (AxisYAuto() && AxisYFit()) {
        // Multiples of the step inside a range that need not hold 0.
        const double step = AxisYLabelStep();
        for (int k = 0; k < AxisYLabelsNumUp(); ++k) {
            double v = AxisYFirstLabel() + k * step;
            // Example: a first label of -0.2 with step 0.1 gives a v near 1e-17 at k = 2, which is
            // forced to 0.
            if (std::fabs(v) < step * 1e-9)
                v = 0; // no "-0.00"
            label(WaveformTrunc((v - base) * ys + 0.5), v);
        }
        return;
    }
    for (int k = 1; k <= AxisYLabelsNumUp(); ++k)
        label(WaveformTrunc(k * I + 0.5), k * I / ys);
    for (int k = 1; k <= AxisYLabelsNumDown(); ++k)
        label(-WaveformTrunc(k * I + 0.5), -k * I / ys);
    p.setPen(FFontColor);
    TextTopRight(p, cx(-12), cy(6), QStringLiteral("0"));
}

void TWaveform::DrawZeroLine(QPainter& p)
{
    if (AxisYMin() > 0 || AxisYMax() < 0)
        return; // a fitted range without 0
    const QPoint o = PlotOrigin();
    // Zero lies at -YBase·YStep pixels above the origin.
    const int y = o.y() - WaveformTrunc(-YBase() * YStep() + 0.5);
    p.setPen(QPen(LabelColor(), 0, Qt::DotLine));
    Line(p, o.x() - 2, y, o.x() + PlotWidth(), y);
}

void TWaveform::DrawSeriesLine(QPainter& p, const TWaveformSeries& s)
{
    // DrawLines holds where each run of connected points starts in DrawPoints; a run ends where
    // the next begins, and the last run ends at the end. The points are relative to the origin,
    // with y up, so y is subtracted.
    const std::vector<QPoint>& pts = s.DrawPoints();
    const std::vector<size_t>& lines = s.DrawLines();
    const QPoint o = PlotOrigin();
    p.setPen(SolidPen(s.Color()));
    for (size_t k = 0; k < lines.size(); ++k) {
        const size_t from = lines[k];
        const size_t to = k + 1 < lines.size() ? lines[k + 1] : pts.size();
        if (to - from == 1) {
            // A value alone between overloads or gaps is a dot, unless it is
            // the series' only point (a lone start point draws nothing).
            if (lines.size() > 1)
                p.fillRect(QRect(o.x() + pts[from].x() - 1, o.y() - pts[from].y() - 1, 3, 3), s.Color());
            continue;
        }
        QPolygon poly(int(to - from));
        for (size_t i = from; i < to; ++i)
            poly[int(i - from)] = QPoint(o.x() + pts[i].x(), o.y() - pts[i].y());
        p.drawPolyline(poly);
    }
    // Each column run is a one-pixel-wide bar from YLow to YHigh.
    for (const TColumnRun& r : s.DrawRuns())
        p.fillRect(QRect(o.x() + r.X, o.y() - r.YHigh, 1, r.YHigh - r.YLow + 1), s.Color());
    DrawMarks(p, s);
}

void TWaveform::DrawMarks(QPainter& p, const TWaveformSeries& s)
{
    if (s.DrawMarks().empty())
        return;
    const QPoint o = PlotOrigin();
    const int top = o.y() - PlotHeight();
    const int bottom = o.y();
    // save and restore keep the antialiasing, pen and brush changes from reaching the caller's
    // painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const TDrawMark& m : s.DrawMarks()) {
        const int x = o.x() + m.X;
        if (m.Kind == PointMark::AfterGap) {
            // A break in the readings: a dashed line across the plot.
            p.setPen(QPen(QColor(128, 128, 128), 0, Qt::DashLine));
            Line(p, x, top, x, bottom);
            continue;
        }
        // An overload: a triangle at the edge it went beyond, pointing out.
        const bool up = m.Kind == PointMark::Overload;
        const int edge = up ? top + 1 : bottom - 1;
        const int d = up ? 6 : -6;
        p.setPen(Qt::NoPen);
        p.setBrush(OverloadColor);
        p.drawPolygon(QPolygon({ QPoint(x, edge), QPoint(x - 4, edge + d), QPoint(x + 4, edge + d) }));
    }
    p.restore();
}

void TWaveform::DrawIndicator(QImage& DC, int X, int, bool Hide)
{
    // The Y argument is not used; nothing is drawn when hidden or without an image.
    if (Hide || DC.isNull())
        return;
    QPainter p(&DC);
    p.setPen(SolidPen(IndicatorColor()));
    Line(p, X, MarginTop(), X, ClientHeight() - MarginBottom());
}

void TWaveform::ShowIndicatorValue(bool EraseOnly)
{
    const int idx = IndicatorIndex();
    if (idx < 0 || !HasValues() || idx >= MainSeries()->Count())
        return;
    // A handler can take over the read-out by setting handled.
    if (FOnIndicator) {
        bool handled = false;
        FOnIndicator(uint32_t(idx), handled);
        if (handled)
            return;
    }
    if (SecondCursorShow())
        return; // the pair read-out names cursor 1 already
    QString values;
    for (int i = 0; i < SeriesCount(); ++i) {
        const TWaveformSeries* s = Series(i);
        if (s->Count() == 0)
            continue;
        const QString fmt = s->AxisYFormat().isEmpty() ? QStringLiteral("%.2f") : s->AxisYFormat();
        const double v = idx < s->Count() ? s->YValues()[size_t(idx)] : 0.0;
        // Each value gets a leading comma and a trailing space, and the first comma is then
        // removed: two series at "%.2f" give "1.50 ,2.00 ". A series shorter than the index shows
        // 0.
        values += WaveformFormat::FormatFloat(QLatin1Char(',') + fmt + QLatin1Char(' '), v);
    }
    values.remove(0, 1);
    QString date, time;
    // The display index is mapped through YValueIndexs to its X value; an index outside the X
    // values reads as 0.
    const int j = MainSeries()->YValueIndexs()[size_t(idx)];
    const double v = (j >= 0 && size_t(j) < BackXValues().size()) ? BackXValues()[size_t(j)] : 0.0;
    if (AxisXIsDatetime()) {
        const bool empty = AxisXDateFormat().isEmpty();
        date = WaveformFormat::FormatDateTime(empty ? QStringLiteral("yy/mm/dd") : AxisXDateFormat(), v);
        time = WaveformFormat::FormatDateTime(empty ? QStringLiteral("hh:mm:ss") : AxisXTimeFormat(), v);
    } else {
        date = WaveformFormat::FormatFloat(AxisXFormat().isEmpty() ? QStringLiteral("%.0f") : AxisXFormat(), v);
    }
    const QString text = tr("Cursor(%1 %2)  %3").arg(date, time, values);
    // Without a screen image, the text is built but not drawn.
    if (FScreen.isNull())
        return;
    QPainter p(&FScreen);
    p.setFont(font());
    const QFontMetrics fm(font());
    // The yellow box begins 390 pixels right of the left margin and is 100 pixels wider than the
    // text. EraseOnly paints the box without the text.
    const int x0 = MarginLeft() + 390;
    const int w = fm.horizontalAdvance(text), h = fm.height();
    p.fillRect(QRect(QPoint(x0, 2), QPoint(x0 + w + 100 - 1, h + 3 - 1)), Qt::yellow);
    if (!EraseOnly) {
        p.setPen(FFontColor);
        p.drawText(QRect(x0, 3, w + 100, h), Qt::AlignLeft | Qt::AlignTop, text);
    }
    // Inside paintEvent the screen is drawn right afterwards, so no update is asked for.
    if (!FInPaintEvent)
        update();
}

void TWaveform::paintEvent(QPaintEvent*)
{
    // The flag stays set across EnsurePainted, so ComposeScreen and ShowIndicatorValue do not call
    // update while painting.
    FInPaintEvent = true;
    EnsurePainted();
    FInPaintEvent = false;
    QPainter p(this);
    if (FScreen.isNull())
        p.fillRect(rect(), FBackground);
    else
        p.drawImage(0, 0, FScreen);
}

void TWaveform::resizeEvent(QResizeEvent* e)
{
    // The indicator is cleared on every resize, before the new size is given.
    SetIndicatorIndex(-1);
    SetClientSize(width(), height());
    QWidget::resizeEvent(e);
    Repaint();
}

void TWaveform::ComposeScreen()
{
    // QImage shares data on assignment: painting onto FScreen detaches it, so FPaintRect stays
    // free of cursors and can be composed again.
    FScreen = FPaintRect;
    if (!FScreen.isNull() && IndicatorShow() && HasValues()) {
        // The second cursor is drawn first, so the indicator lies over it where the two meet.
        const int second = SecondCursorVisibleIndex();
        if (second != -1) {
            QPainter p(&FScreen);
            p.setPen(SolidPen(FSecondCursorColor));
            const int x = MainSeries()->PointX(second) + MarginLeft();
            Line(p, x, MarginTop(), x, ClientHeight() - MarginBottom());
        }
        const int idx = IndicatorIndex();
        if (idx != -1 && idx < MainSeries()->Count())
            DrawIndicator(FScreen, MainSeries()->PointX(idx) + MarginLeft(), 0, false);
        if (SecondCursorShow())
            DrawCursorPairText(FScreen);
    }
    if (!FInPaintEvent)
        update();
}

void TWaveform::DrawCursorPairText(QImage& DC)
{
    // An empty text draws no box.
    const QString text = CursorPairText();
    if (text.isEmpty())
        return;
    QPainter p(&DC);
    p.setFont(font());
    const QFontMetrics fm(font());
    // In the top margin, above the plot's left edge.
    const int x0 = MarginLeft();
    const int w = fm.horizontalAdvance(text), h = fm.height();
    p.fillRect(QRect(x0, 2, w + 8, h + 1), Qt::yellow);
    p.setPen(FFontColor);
    p.drawText(QRect(x0 + 4, 3, w + 4, h), Qt::AlignLeft | Qt::AlignTop, text);
}

void TWaveform::ShowSavedWithIndicator()
{
    ComposeScreen();
    const int idx = IndicatorIndex();
    if (idx != -1 && idx < MainSeries()->Count())
        ShowIndicatorValue(false);
}

void TWaveform::mousePressEvent(QMouseEvent* e)
{
    EnsurePainted();
    if (!HasValues())
        return;
    QPoint pos = e->position().toPoint();
    // The clean picture is kept so each move can redraw the rectangle over it; the position
    // reported is then ZoomStartPt instead of the raw one.
    if (AllowZoom() && !Zooming()) {
        BeginDrag(pos);
        FZoomSelectRect = FPaintRect.copy(0, 0, ClientWidth(), ClientHeight());
        pos = ZoomStartPt();
    }
    emit MouseDown(e->button(), pos);
}

void TWaveform::mouseMoveEvent(QMouseEvent* e)
{
    EnsurePainted();
    if (!HasValues())
        return;
    const QPoint pos = e->position().toPoint();
    bool moved = false;
    // moved is true only for a change to a valid index. Hovering takes focus, so the keys act on
    // this chart.
    if (IndicatorShow()) {
        const int i = IndexAtX(pos.x());
        moved = i != -1 && i != IndicatorIndex();
        if (moved)
            SetIndicatorIndex(i);
        if (!hasFocus())
            setFocus(Qt::MouseFocusReason);
    }
    if (AllowZoom() && Zooming()) {
        // Each move starts again from the saved copy, so earlier rectangles vanish. From (10,10)
        // to (40,30), the rectangle covers x 10 to 39 and y 10 to 29.
        FScreen = FZoomSelectRect;
        if (!FScreen.isNull()) {
            QPainter p(&FScreen);
            p.setPen(QPen(ActiveBorder(this), 0, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            // The rectangle covers its left/top edge up to one short of the
            // right/bottom, like the lines.
            const QPoint a = ZoomSelectStartPt();
            const int x1 = std::min(a.x(), pos.x()), x2 = std::max(a.x(), pos.x());
            const int y1 = std::min(a.y(), pos.y()), y2 = std::max(a.y(), pos.y());
            if (x2 > x1 && y2 > y1)
                p.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
        }
        update();
    } else if (IndicatorShow() && moved) {
        ComposeScreen();
    }
    if (IndicatorShow() && moved)
        ShowIndicatorValue(false);
    emit MouseMove(pos);
}

void TWaveform::mouseReleaseEvent(QMouseEvent* e)
{
    QPoint pos = e->position().toPoint();
    // A click (no drag) with Shift sets the second cursor there.
    bool click = true;
    if (HasValues()) {
        if (Zooming() && !AllowZoom()) {
            // Zooming was switched off during the drag: just end it.
            CancelDrag();
            FZoomSelectRect = QImage();
            ShowSavedWithIndicator();
        } else if (Zooming()) {
            const TDragEnd end = EndDrag(pos);
            // A drag counts as a click only when it ends in Restore without leaving its start
            // point.
            click = end == TDragEnd::Restore && pos == ZoomSelectStartPt();
            switch (end) {
            case TDragEnd::Zoomed:
            case TDragEnd::LeftZoom:
                break; // repainted
            case TDragEnd::SinglePoint:
            case TDragEnd::NoRange:
                // Erase the rectangle. (Without a range there is nothing to
                // zoom either; the rectangle must not stay on screen.)
                FScreen = FZoomSelectRect;
                update();
                break;
            case TDragEnd::Restore:
                ShowSavedWithIndicator();
                break;
            }
            pos = ZoomEndPt();
            FZoomSelectRect = QImage();
        }
        emit MouseUp(e->button(), pos);
        // A Shift-left click places the second cursor at the data index of the sample under the
        // pointer.
        if (click && e->button() == Qt::LeftButton && (e->modifiers() & Qt::ShiftModifier) && IndicatorShow()) {
            const int i = IndexAtX(e->position().toPoint().x());
            if (i != -1) {
                SetSecondCursorIndex(YValueIndexs()[size_t(i)]);
                ShowSavedWithIndicator();
            }
        }
    }
    // Clicked is sent only for a left release inside the widget.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        emit Clicked();
        setFocus(Qt::MouseFocusReason);
    }
    if (e->button() == Qt::RightButton && FPopupMenu)
        FPopupMenu->popup(e->globalPosition().toPoint());
}

void TWaveform::contextMenuEvent(QContextMenuEvent* e)
{
    // Mouse menus open on the right button's release (above), after the
    // press and release have been handled; the menu key opens it here.
    if (e->reason() != QContextMenuEvent::Mouse && FPopupMenu)
        FPopupMenu->popup(e->globalPos());
    e->accept();
}

bool TWaveform::event(QEvent* e)
{
    // Left and Right move the indicator; claim them before shortcuts or
    // focus navigation can.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool arrow = k->key() == Qt::Key_Left || k->key() == Qt::Key_Right;
        // The keypad flag is ignored, and Shift+arrow is claimed for the second cursor. C is
        // claimed only while the indicator is shown, so a shortcut can still use it otherwise.
        const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
        if ((arrow && (m == Qt::NoModifier || m == Qt::ShiftModifier))
            || (k->key() == Qt::Key_C && m == Qt::NoModifier && IndicatorShow())) {
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

void TWaveform::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    // KeyDown is sent for every key before it is handled.
    emit KeyDown(key);
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_C && mods == Qt::NoModifier) {
        e->accept();
        if (IndicatorShow())
            ToggleSecondCursor();
        return;
    }
    const bool nav = key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End
        || key == Qt::Key_Home || key == Qt::Key_Left || key == Qt::Key_Right;
    if (!nav) {
        QWidget::keyPressEvent(e);
        return;
    }
    // Navigation keys are accepted even with the indicator hidden, so they never move the focus
    // elsewhere.
    e->accept();
    if (!IndicatorShow())
        return;
    EnsurePainted();
    if (mods == Qt::ShiftModifier && SecondCursorShow()) {
        // Shift moves the second cursor.
        const int j = SecondCursorIndexForKey(key);
        // An unchanged index causes no redraw.
        if (j == SecondCursorIndex())
            return;
        SetSecondCursorIndex(j);
        ShowSavedWithIndicator();
        return;
    }
    const int i = IndexForKey(key);
    if (i == IndicatorIndex())
        return;
    SetIndicatorIndex(i);
    // Clearing the indicator leaves the screen as it is.
    if (i == -1)
        return;
    ShowSavedWithIndicator();
}

bool TWaveform::SavePicture()
{
    const QString name = TDialogs::AskSaveFileName(this,
        tr("Bitmaps (*.bmp);;PNG Image File (*.png);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"),
        [](const QString& chosen) { return TDialogs::WithDefaultSuffix(chosen, QStringLiteral("bmp")); });
    if (name.isEmpty())
        return false;
    // The picture is written in the format its extension names.
    const QString ext = QFileInfo(name).suffix().toLower();
    const char* format = nullptr;
    if (ext == QLatin1String("bmp"))
        format = "BMP";
    else if (ext == QLatin1String("png"))
        format = "PNG";
    else if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        format = "JPG";
    if (!format) {
        TDialogs::Warning(this, tr("A picture cannot be saved as \"%1\": choose a name ending in .bmp, .png, .jpg or .jpeg.")
                                    .arg(QFileInfo(name).fileName()));
        return false;
    }
    // A fresh paint ensures the saved picture matches the current size and state.
    PaintPicture();
    QImage picture(ClientWidth(), ClientHeight(), QImage::Format_RGB32);
    picture.fill(FBackground);
    if (!FScreen.isNull()) {
        QPainter p(&picture);
        p.drawImage(0, 0, FScreen);
    }
    // Encoded in memory first, so a failed write leaves an old picture whole.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QString error;
    if (!picture.save(&encoded, format) || !SaveFile(name, encoded.data(), &error)) {
        TDialogs::Warning(this,
            tr("Cannot create file \"%1\".").arg(name) + (error.isEmpty() ? QString() : QStringLiteral("\n") + error));
        return false;
    }
    return true;
}
