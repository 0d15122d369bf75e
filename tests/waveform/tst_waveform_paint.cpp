// The chart control's picture: frame, axes, labels, series, zero line,
// indicator and read-out, painted off-screen without a display.
#include "waveform/Waveform.h"
#include "waveform/WaveformFormat.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// The series colour the checks expect. No test sets it, so every pixel count of Lime depends on
// the main series' default colour being exactly (0, 255, 0).
const QColor Lime(0, 255, 0);
// Set as the label colour in Chart. The tests expect the axes, the ticks and the zero line in this
// exact colour, so any pixel of it counts as axis ink.
const QColor LabelBlue(0, 0, 255);

// Fixes size, margins, label colour and an 11-pixel font so every pixel position asserted below is
// repeatable. The using-declaration makes SetIndicatorIndex callable from the tests.
struct Chart : TWaveform {
    using TWaveformModel::SetIndicatorIndex;
    // The default margins 70, 25, 30 and 40 are repeated as literals throughout the tests.
    // Changing a default here breaks those pixel checks.
    Chart(int W, int H, int L = 70, int T = 25, int R = 30, int B = 40)
    {
        resize(W, H);
        SetMargins(L, T, R, B);
        SetLabelColor(LabelBlue);
        QFont f;
        f.setPixelSize(11);
        setFont(f);
    }
    // Reads from PaintRect, the off-screen picture left by the last PaintPicture call, so it
    // reflects only what was painted before the read.
    QRgb At(int x, int y) const { return PaintRect().pixel(x, y); }
};

// An exact RGB match with no tolerance, so any antialiased or blended pixel counts as a different
// colour.
bool Is(QRgb px, const QColor& c) { return px == c.rgb(); }

// Pixels of colour c in a picture, as a set of positions.
QImage Mask(const QImage& img, const QColor& c)
{
    // A one-bit image filled with 0, so only matching pixels read back as 1 through pixelIndex.
    QImage m(img.size(), QImage::Format_Mono);
    m.fill(0);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (Is(img.pixel(x, y), c))
                m.setPixel(x, y, 1);
    return m;
}

// Scans the whole image, frame and margins included, so a stray pixel anywhere changes the count.
int CountColour(const QImage& img, const QColor& c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += Is(img.pixel(x, y), c);
    return n;
}

} // namespace

class TestWaveformPaint : public QObject {
    Q_OBJECT
private slots:
    void emptyChart_data()
    {
        QTest::addColumn<bool>("xLabels");
        QTest::addColumn<bool>("yLabels");
        QTest::newRow("no labels") << false << false;
        QTest::newRow("all labels") << true << true;
    }
    void emptyChart()
    {
        QFETCH(bool, xLabels);
        QFETCH(bool, yLabels);
        // With the default margins the plot spans x 70 to 269 and y 25 to 159.
        Chart c(300, 200);
        c.SetAxisXLabels(xLabels);
        c.SetAxisYLabels(yLabels);
        c.PaintPicture();
        const QImage& img = c.PaintRect();
        // These must equal Chart's defaults and the size passed above.
        const int L = 70, T = 25, R = 30, B = 40, W = 300, H = 200;
        // The one-pixel frame uses the palette's Mid colour, checked at two opposite corners.
        const QColor border = c.palette().color(QPalette::Active, QPalette::Mid);
        QVERIFY(Is(img.pixel(0, 0), border));
        QVERIFY(Is(img.pixel(W - 1, H - 1), border));
        // Vertical axis from H - B + 2 up to one short of T - 3.
        for (int y = T - 2; y <= H - B + 2; ++y)
            QVERIFY2(Is(img.pixel(L - 2, y), LabelBlue), qPrintable(QString::number(y)));
        // The vertical axis is at x 68 and runs from y 23 to 162. The row above it, 22, must stay
        // free of label colour.
        QVERIFY(!Is(img.pixel(L - 2, T - 3), LabelBlue));
        // The horizontal axis lies on row 162, from x 68 up to 269.
        for (int x = L - 2; x < W - R; ++x)
            QVERIFY(Is(img.pixel(x, H - B + 2), LabelBlue));
        // x 270 (W - R) is the first column past the plot, where the axis must already have
        // stopped.
        QVERIFY(!Is(img.pixel(W - R, H - B + 2), LabelBlue));
        // Nothing else but the "0", whose box ends at L - 12.
        const QRect zeroBox(L - 40, H - B - 6, 28, 16);
        // Every pixel inside the frame that is neither white nor label colour must sit in zeroBox,
        // which spans x 30 to 57 and y 154 to 169. Both rows require some of that ink.
        int ink = 0;
        for (int y = 1; y < H - 1; ++y)
            for (int x = 1; x < W - 1; ++x) {
                const QRgb px = img.pixel(x, y);
                if (Is(px, Qt::white) || Is(px, LabelBlue))
                    continue;
                QVERIFY2(zeroBox.contains(x, y), qPrintable(QString("%1,%2").arg(x).arg(y)));
                ++ink;
            }
        QVERIFY(ink > 0);
        // The vertical axis has 162 - 23 + 1 = 140 pixels and the horizontal one 270 - 68 = 202.
        // Their shared corner (68, 162) is counted once, giving 341.
        QCOMPARE(CountColour(img, LabelBlue), (H - B + 2 - (T - 2) + 1) + (W - R - (L - 2)) - 1);
    }

    // With a single value there is nothing to join, so no series pixels appear, yet one X label is
    // still placed at the plot's left edge (x 70) and tied to data index 0.
    void oneValue()
    {
        Chart c(300, 200);
        c.SetAxisXLabels(true);
        c.SetAxisXLabelIntervalMin(60);
        c.MainSeries()->AddXYValue(7, 3);
        c.PaintPicture();
        QCOMPARE(CountColour(c.PaintRect(), Lime), 0); // a start point only
        QCOMPARE(c.AxisXLabelsNum(), 1);
        QCOMPARE(c.XLabelPos(0), 70);
        QCOMPARE(c.XLabelDataIndex(0), 0);
    }

    // An overload is a triangle at the top (OL) or bottom (-OL) edge, in
    // the overload colour, and the line does not run to it; a gap is a
    // dashed grey line across the plot.
    void overloadAndGapMarks()
    {
        Chart c(300, 200); // plot 200 x 135 from (70, 25)
        c.SetAxisXLabels(false);
        c.SetAxisYLabels(false);
        c.SetShowZeroLine(false);
        // Uses the current count of Y values as X, so the points get X 0, 1, 2 and so on. MarkLast
        // tags the point just added.
        const auto add = [&](double y, uint8_t mark) {
            c.MainSeries()->AddXYValue(double(c.MainSeries()->BackYValues().size()), y);
            c.MainSeries()->MarkLast(mark);
        };
        // Climbs to a positive overload, restarts after a gap and then falls to a negative
        // overload.
        add(1, PointMark::None), add(2, PointMark::None), add(60, PointMark::Overload);
        add(2, PointMark::AfterGap), add(1, PointMark::None), add(-60, PointMark::NegOverload);
        c.PaintPicture();
        const QImage& img = c.PaintRect();
        // The top eight rows of the plot, y 25 to 32. The bottom strip covers y 152 to 159 of the
        // 135-row plot.
        const QImage top = img.copy(70, 25, 200, 8);
        const QImage bottom = img.copy(70, 25 + 135 - 8, 200, 8);
        QVERIFY(CountColour(top, TWaveform::OverloadColor) > 10);
        QVERIFY(CountColour(bottom, TWaveform::OverloadColor) > 10);
        // No line runs to the overload's place.
        const int olX = 70 + c.MainSeries()->DrawMarks()[0].X;
        // A seven-pixel-wide strip centred on the overload, over the full plot height.
        QCOMPARE(CountColour(img.copy(olX - 3, 25, 7, 135), Lime), 0);
        const int gapX = 70 + c.MainSeries()->DrawMarks()[1].X;
        QCOMPARE(c.MainSeries()->DrawMarks()[1].Kind, PointMark::AfterGap);
        // A dashed line lights only part of its column, so more than a third of the 135 rows (over
        // 45) is required.
        int grey = 0;
        for (int y = 25; y < 25 + 135; ++y)
            grey += Is(img.pixel(gapX, y), QColor(128, 128, 128));
        QVERIFY(grey > 135 / 3);
    }

    void viewsMapping()
    {
        // 781 x 216 with the views' margins, range 0..10: value 10 at y 25.
        Chart c(781, 216);
        c.MainSeries()->AddXYValue(0, 10);
        c.MainSeries()->AddXYValue(1, 10);
        c.PaintPicture();
        // PlotOrigin is (left margin, H - bottom margin), here (70, 216 - 40).
        QCOMPARE(c.PlotOrigin(), QPoint(70, 176));
        const QImage& img = c.PaintRect();
        // The points at X 0 and 1 span x 70 to 411 inclusive on row 25. Counting exactly 342 Lime
        // pixels rules out any other series ink.
        for (int x = 70; x <= 70 + 341; ++x)
            QVERIFY(Is(img.pixel(x, 25), Lime));
        QCOMPARE(CountColour(img, Lime), 342);
    }

    void labelTicks()
    {
        Chart c(781, 216);
        c.SetAxisXLabels(true);
        c.SetAxisYLabels(true);
        c.SetAxisXLabelIntervalMin(60);
        // The values cycle through -5 to 5, so the range reaches both above and below zero.
        for (int i = 0; i < 1000; ++i)
            c.MainSeries()->AddXYValue(i, i % 11 - 5);
        c.PaintPicture();
        const QImage& img = c.PaintRect();
        // Row 178 is the horizontal axis. X ticks cover rows 178 to 182 and must stop before 183.
        const int y0 = 216 - 40 + 2;
        // Ten labels are expected on the 681-pixel plot with a minimum spacing of 60.
        QCOMPARE(c.AxisXLabelsNum(), 10);
        for (int i = 0; i < c.AxisXLabelsNum(); ++i) {
            const int x = c.XLabelPos(i);
            for (int y = y0; y < y0 + 5; ++y)
                QVERIFY(Is(img.pixel(x, y), LabelBlue));
            QVERIFY(!Is(img.pixel(x, y0 + 5), LabelBlue));
        }
        // Y ticks from plot x -2 to one short of -7, at k * I pixels.
        const QPoint o = c.PlotOrigin();
        QVERIFY(c.AxisYLabelsNumUp() > 0 && c.AxisYLabelsNumDown() > 0);
        for (int k = 1; k <= c.AxisYLabelsNumUp(); ++k) {
            // The tick offset is rounded to the nearest pixel. For example, with an interval of
            // 20.3 and k = 2, WaveformTrunc(41.1) = 41, so the tick sits 41 rows above the origin.
            const int y = o.y() - WaveformTrunc(k * c.AxisYLabelsInterval() + 0.5);
            for (int x = o.x() - 6; x <= o.x() - 2; ++x)
                QVERIFY(Is(img.pixel(x, y), LabelBlue));
            QVERIFY(!Is(img.pixel(o.x() - 7, y), LabelBlue));
        }
    }

    void zeroLine()
    {
        Chart c(400, 200);
        // Values from -3 to 5 put zero inside the plot. The test takes PlotOrigin's row as the
        // zero row.
        c.MainSeries()->AddYValues({ -3, 5, -1, 2 });
        c.SetShowZeroLine(false);
        c.PaintPicture();
        const int y = c.PlotOrigin().y();
        // Blue pixels already on that row without the zero line (the axis near x 68) are
        // subtracted below.
        int before = 0;
        for (int x = 0; x < 400; ++x)
            before += Is(c.At(x, y), LabelBlue);
        c.SetShowZeroLine(true);
        c.PaintPicture();
        int dots = 0;
        for (int x = 0; x < 400; ++x)
            dots += Is(c.At(x, y), LabelBlue);
        QVERIFY2(dots - before > 60, qPrintable(QString::number(dots - before))); // dotted across 302 px
        // The dotted line must begin at the axis column (68) or right after it (69).
        QVERIFY(Is(c.At(68, y), LabelBlue) || Is(c.At(69, y), LabelBlue));
        // x 370 (W - R) lies past the plot, so the dots must end before it.
        QVERIFY(!Is(c.At(370, y), LabelBlue));
    }

    void savedPictureWithoutIndicator_data()
    {
        QTest::addColumn<bool>("handled");
        // handled = true means the callback reports the read-out as taken care of, so the control
        // should draw none of its own.
        QTest::newRow("view reads out") << true;
        QTest::newRow("own read-out") << false;
    }
    void savedPictureWithoutIndicator()
    {
        QFETCH(bool, handled);
        Chart c(697, 300);
        c.SetIndicatorShow(true);
        int events = 0;
        // Called once per PaintPicture with the indicator's index. Writing h decides whether the
        // control draws its own read-out.
        c.SetOnIndicatorValue([&](uint32_t i, bool& h) {
            QCOMPARE(i, 4u);
            ++events;
            h = handled;
        });
        for (int i = 0; i < 10; ++i)
            c.MainSeries()->AddXYValue(i, i * 0.5);
        c.SetIndicatorIndex(4);
        c.PaintPicture();
        QCOMPARE(events, 1);
        // The saved picture must lack the indicator and the read-out. Only ScreenPicture may carry
        // them, so the loop checks every differing pixel.
        const QImage& saved = c.PaintRect();
        const QImage& screen = c.ScreenPicture();
        // PointX is in plot coordinates, so the left margin is added.
        const int ix = 70 + c.MainSeries()->PointX(4);
        // The read-out box spans x 460 to 696 and y 2 to 21.
        const QRect readout(70 + 390, 2, 697 - 460, 20);
        int indicatorPx = 0, readoutPx = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 697; ++x) {
                if (saved.pixel(x, y) == screen.pixel(x, y))
                    continue;
                // The indicator may only differ in its own column, within plot rows 25 to 259, and
                // must be red there.
                if (x == ix && y >= 25 && y < 300 - 40) {
                    QVERIFY(Is(screen.pixel(x, y), Qt::red));
                    ++indicatorPx;
                } else {
                    QVERIFY2(!handled && readout.contains(x, y), qPrintable(QString("%1,%2").arg(x).arg(y)));
                    ++readoutPx;
                }
            }
        // More than 200 of the 235 plot rows must show the indicator.
        QVERIFY(indicatorPx > 200);
        QCOMPARE(readoutPx > 0, !handled);
        // The control's own read-out has a yellow background at its top-left corner.
        if (!handled)
            QVERIFY(Is(screen.pixel(70 + 390, 2), Qt::yellow));
    }

    // The per-column drawing lights exactly what a polyline through every
    // point lights: each lit pixel lies on that polyline or is a data point,
    // and no pixel of the polyline is missing.
    void reducedLineMatchesFullPolyline_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<quint32>("seed");
        // Seed 7 runs only at 697 x 448, so there are 4 x 8 rows with seed 417 plus 8 more with
        // seed 7.
        const QList<QSize> sizes { { 697, 448 }, { 300, 120 }, { 1500, 600 }, { 120, 90 } };
        const struct {
            const char* kind;
            int count;
        } data[] = { { "walk", 200000 }, { "noise", 200000 }, { "spikes", 50000 }, { "noise", 900 },
            { "walk", 300 }, { "nan", 5000 }, { "steps", 20000 }, { "walk", 3 } };
        for (const QSize& sz : sizes)
            for (const auto& d : data)
                for (quint32 seed : { 417u, 7u })
                    if (seed == 417u || sz == QSize(697, 448))
                        QTest::addRow("%s %d, %dx%d, seed %u", d.kind, d.count, sz.width(), sz.height(), seed)
                        << QString(d.kind) << d.count << sz << seed;
    }
    void reducedLineMatchesFullPolyline()
    {
        QFETCH(QString, kind);
        QFETCH(int, count);
        QFETCH(QSize, size);
        QFETCH(quint32, seed);
        // A fixed seed makes each row's data, and thus every pixel, repeatable.
        QRandomGenerator rnd(seed);
        TArrOfDouble v(static_cast<size_t>(count));
        double w = 0;
        for (int i = 0; i < count; ++i) {
            // u lies in [-1, 1). "walk" sums it; "spikes" is ±100 about once in 200 and ±0.01
            // otherwise; "nan" is NaN about once in 100; "steps" switches between -1 and 3 every
            // 1000 samples; anything else is ±5 noise.
            const double u = rnd.generateDouble() * 2 - 1;
            if (kind == "walk")
                v[size_t(i)] = (w += u);
            else if (kind == "spikes")
                v[size_t(i)] = rnd.bounded(200) == 0 ? u * 100 : u * 0.01;
            else if (kind == "nan")
                v[size_t(i)] = rnd.bounded(100) == 0 ? qQNaN() : u * 5;
            else if (kind == "steps")
                v[size_t(i)] = (i / 1000) % 2 ? 3 : -1;
            else
                v[size_t(i)] = u * 5;
        }
        const int W = size.width(), H = size.height();
        Chart c(W, H);
        c.SetShowZeroLine(false);
        c.MainSeries()->AddYValues(v);
        c.PaintPicture();

        // The reference is painted with a plain QPainter, so the control's column reduction is
        // compared against full drawing.
        QImage ref(W, H, QImage::Format_RGB32);
        ref.fill(Qt::white);
        QImage dots(W, H, QImage::Format_Mono);
        dots.fill(0);
        {
            QPainter p(&ref);
            // Width 0 gives a cosmetic one-pixel pen, so the reference lights thin lines like the
            // control.
            p.setPen(QPen(Lime, 0));
            // A value that is no number breaks the line: it was not measured.
            QPolygon poly;
            const std::vector<QPoint> points = c.MainSeries()->Points();
            // The loop runs one step past the end so the final run is flushed. It relies on
            // Points() having one entry per value of v.
            for (size_t i = 0; i <= points.size(); ++i) {
                if (i == points.size() || std::isnan(v[i])) {
                    if (poly.size() > 1)
                        p.drawPolyline(poly);
                    else if (poly.size() == 1 && c.MainSeries()->DrawLines().size() > 1)
                        p.fillRect(QRect(poly[0] - QPoint(1, 1), QSize(3, 3)), Lime); // a value alone is a dot
                    poly.clear();
                    continue;
                }
                const QPoint q = c.ToClient(points[i]);
                poly << q;
                // Only in-bounds points are marked, because setPixel outside the image does
                // nothing useful.
                if (q.x() >= 0 && q.y() >= 0 && q.x() < W && q.y() < H)
                    dots.setPixel(q, 1);
            }
        }
        const QImage drawn = Mask(c.PaintRect(), Lime), full = Mask(ref, Lime);
        // A gap's mark is drawn across the line: its column is not compared.
        QSet<int> gapColumns;
        for (const TDrawMark& m : c.MainSeries()->DrawMarks())
            if (m.Kind == PointMark::AfterGap)
                gapColumns.insert(c.ToClient(QPoint(m.X, 0)).x());
        int lit = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                if (gapColumns.contains(x))
                    continue;
                // Here a is the control's pixel and b the reference's. An extra pixel is allowed
                // only on a data point's own pixel.
                const bool a = drawn.pixelIndex(x, y), b = full.pixelIndex(x, y);
                lit += b;
                // The message is built only for a failing pixel: QVERIFY2
                // would format it for each of up to 900,000 pixels.
                if (a && !b && !dots.pixelIndex(x, y))
                    QFAIL(qPrintable(QString("stray pixel at %1,%2").arg(x).arg(y)));
                if (!a && b)
                    QFAIL(qPrintable(QString("missing pixel at %1,%2").arg(x).arg(y)));
            }
        // With four or more values the reference must light over 20 pixels, so two empty pictures
        // cannot pass.
        QVERIFY(count < 4 || lit > 20);
        // At most four vertices a column, and a column may end one line and start the next.
        QVERIFY(c.MainSeries()->DrawPoints().size()
            <= size_t(4 * std::max(1, c.PlotWidth())) + 4 * c.MainSeries()->DrawLines().size());
    }

    // However densely the points lie, X labels never run into each other.
    void xLabelsNeverOverlap_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("width");
        // Seven densities at 781 pixels plus one narrow case, from 2 points to 20000.
        for (int n : { 2, 12, 40, 113, 300, 1000, 20000 })
            QTest::addRow("%d points, 781 px", n) << n << 781;
        QTest::newRow("113 points, 400 px") << 113 << 400;
    }
    void xLabelsNeverOverlap()
    {
        QFETCH(int, count);
        QFETCH(int, width);
        Chart c(width, 300);
        c.SetAxisXLabels(true);
        c.SetAxisXLabelIntervalMin(60);
        // Datetime labels may span several lines. XLabelLines gives them, and the widest line sets
        // the label's width.
        c.SetAxisXIsDatetime(true);
        TArrOfDouble xs, ys;
        for (int i = 0; i < count; ++i) {
            xs.push_back(46368.5 + i / 86400.0); // 2026/12/12, one a second
            ys.push_back(i % 7);
        }
        c.MainSeries()->AddXYValues(xs, ys);
        c.PaintPicture();
        QVERIFY(c.AxisXLabelsNum() >= 1);
        QVERIFY(c.AxisXLabelsInterval() >= 60);
        const QFontMetrics fm(c.font());
        int prevRight = INT_MIN;
        for (int i = 0; i < c.AxisXLabelsNum(); ++i) {
            const int k = c.XLabelDataIndex(i);
            // A negative index means the label is tied to no data point, so it is skipped.
            if (k < 0)
                continue;
            int w = 0;
            for (const QString& line : c.XLabelLines(xs[size_t(k)]))
                w = std::max(w, fm.horizontalAdvance(line));
            // Labels are centred on XLabelPos. The left edge must be strictly greater than the
            // previous right edge, so touching labels fail too.
            const int left = c.XLabelPos(i) - w / 2;
            QVERIFY2(left > prevRight, qPrintable(QString("label %1 starts at %2, the one before ends at %3").arg(i).arg(left).arg(prevRight)));
            prevRight = left + w;
        }
    }

    // "%.0f" cannot show a step of 0.2: the Y labels stay whole and distinct.
    void yLabelStepFitsTheFormat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("top");
        // The finest step the format can still show distinctly.
        QTest::addColumn<double>("finest");
        QTest::newRow("%.0f, 0..2") << "%.0f" << 2.0 << 1.0;
        QTest::newRow("%.0f, 0..9") << "%.0f" << 9.0 << 1.0;
        QTest::newRow("%.1f, 0..0.5") << "%.1f" << 0.5 << 0.1;
        QTest::newRow("%.3f, 0..0.02") << "%.3f" << 0.02 << 0.001;
        QTest::newRow("%g, 0..0.002") << "%g" << 0.002 << 0.00001;
    }
    void yLabelStepFitsTheFormat()
    {
        QFETCH(QString, format);
        QFETCH(double, top);
        QFETCH(double, finest);
        Chart c(697, 448);
        c.SetAxisYLabels(true);
        c.SetAxisYFormat(format);
        // Three values fix the range from 0 to top.
        c.MainSeries()->AddYValues({ 0, top / 2, top });
        c.PaintPicture();
        // The relative tolerance of 1e-9 absorbs floating-point error in the computed step.
        QVERIFY(c.AxisYLabelStep() >= finest * (1 - 1e-9));
        QStringList texts { "0" };
        for (int k = 1; k <= c.AxisYLabelsNumUp(); ++k)
            texts << WaveformFormat::FormatFloat(format, k * c.AxisYLabelsInterval() / c.YStep());
        // removeDuplicates returns the number removed, so 0 means every label text is distinct.
        QCOMPARE(texts.removeDuplicates(), 0);
    }

    void noPlotAreaDrawsFrameOnly_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        // The margins take 100 pixels across and 65 down, so 90 wide or 65 tall leaves no plot
        // area.
        QTest::newRow("narrow") << 90 << 300;
        QTest::newRow("flat") << 300 << 65;
        QTest::newRow("tiny") << 3 << 3;
    }
    void noPlotAreaDrawsFrameOnly()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        Chart c(w, h);
        c.SetAxisXLabels(true);
        c.SetAxisYLabels(true);
        c.SetAxisXLabelIntervalMin(60);
        c.SetIndicatorShow(true);
        c.MainSeries()->AddYValues({ 1, 2, 3 });
        c.SetIndicatorIndex(1);
        // Labels, indicator and data are all enabled to exercise every drawing path with no room
        // to draw.
        c.PaintPicture(); // must return
        for (int y = 1; y < h - 1; ++y)
            for (int x = 1; x < w - 1; ++x)
                QVERIFY(Is(c.At(x, y), Qt::white));
    }

    void paintedAfterEachPainting()
    {
        Chart c(200, 200);
        int n = 0;
        // Counts each painting through the Painted signal.
        QObject::connect(&c, &TWaveform::Painted, [&] { ++n; });
        c.PaintPicture();
        // Nothing changed since PaintPicture, so no second Painted may follow.
        c.EnsurePainted(); // nothing pending
        QCOMPARE(n, 1);
        c.MainSeries()->AddXYValue(0, 1);
        // Adding a value makes a painting pending, so EnsurePainted paints and emits once more.
        c.EnsurePainted();
        QCOMPARE(n, 2);
    }
};

// A test class declared in a .cpp needs its moc output included here for Q_OBJECT.
QTEST_MAIN(TestWaveformPaint)
#include "tst_waveform_paint.moc"
