// The chart control's arithmetic, without a window.
#include "waveform/WaveformFormat.h"
#include "waveform/WaveformModel.h"

#include <QtTest>

#include <cmath>

namespace {

// A model with a plot of the given size and no margins, counting repaints.
struct Model : TWaveformModel {
    // Zeroed at the end of the constructor, so counts cover only calls made after setup.
    int Repaints = 0;
    // The client is the plot plus the margins: Model(681, 151, 70, 25, 30, 40) gives 781 by 216.
    Model(int plotW = 100, int plotH = 100, int L = 0, int T = 0, int R = 0, int B = 0)
    {
        SetMargins(L, T, R, B);
        SetClientSize(plotW + L + R, plotH + T + B);
        Repaints = 0;
    }
    void Add(std::initializer_list<double> ys)
    {
        // X is ten times the number of values already held in BackYValues, giving X 0, 10, 20,
        // ...; the count keeps growing while zoomed.
        for (double y : ys)
            MainSeries()->AddXYValue(double(MainSeries()->BackYValues().size()) * 10, y);
    }
    // Counts repaint requests in place of painting.
    void Repaint() override { ++Repaints; }
    using TWaveformModel::SetIndicatorIndex;
};

// Ten values 0, 1.5, 3, ... one second apart on a date-time axis, the
// indicator shown.
struct CursorModel : Model {
    static constexpr double T0 = 46000.25; // 06:00:00
    CursorModel()
    {
        SetAxisXIsDatetime(true);
        SetIndicatorShow(true);
        // i / 86400 is i seconds on an axis counted in days.
        for (int i = 0; i < 10; ++i)
            MainSeries()->AddXYValue(T0 + i / 86400.0, 1.5 * i);
    }
};

// Puts the system decimal separator into an expected string, so the texts compare equal under any
// locale.
QString Dec(QString s) { return s.replace('.', WaveformFormat::SystemDecimalSeparator()); }

} // namespace

class TestWaveformModel : public QObject {
    Q_OBJECT
private slots:
    void defaultsAfterCreation()
    {
        TWaveformModel m;
        // Without margins or a client size set, the client is 105 by 105.
        QCOMPARE(m.ClientWidth(), 105);
        QCOMPARE(m.ClientHeight(), 105);
        QVERIFY(m.AxisYAuto());
        QCOMPARE(m.AxisYMin(), 0.0);
        QCOMPARE(m.AxisYMax(), 0.0);
        QVERIFY(!m.AxisXLabels());
        QCOMPARE(m.AxisXLabelIntervalMin(), 30.0);
        QVERIFY(!m.AxisXIsDatetime());
        QCOMPARE(m.AxisXFormat(), QString("%.0f"));
        QCOMPARE(m.AxisXDateFormat(), QString("yyyy/mm/dd"));
        QCOMPARE(m.AxisXTimeFormat(), QString("hh:mm:ss"));
        QVERIFY(!m.AxisYLabels());
        QCOMPARE(m.AxisYLabelIntervalMin(), 15.0);
        QCOMPARE(m.AxisYFormat(), QString("%.2f"));
        QCOMPARE(m.IndicatorColor(), QColor(Qt::red));
        QVERIFY(!m.AllowZoom());
        QVERIFY(!m.IndicatorShow());
        QVERIFY(m.ShowZeroLine());
        QCOMPARE(m.LabelColor(), QColor(Qt::black));
        QVERIFY(m.RepaintOnAdd());
        QCOMPARE(m.SeriesCount(), 1);
        QCOMPARE(m.MainSeries(), m.Series(0));
        QCOMPARE(m.MainSeries()->Color(), QColor(0, 255, 0));
        QCOMPARE(m.MainSeries()->AxisYFormat(), QString("%.2f"));
        QCOMPARE(m.IndicatorIndex(), -1);
        QVERIFY(!m.Zooming());
        QVERIFY(!m.Zoomed());
        QVERIFY(!m.InitFlag());
        // The X label count and spacing hold their starting values until a Recalculate.
        QCOMPARE(m.AxisXLabelsNum(), 5);
        QCOMPARE(m.AxisXLabelsInterval(), 30.0);
    }

    void settersRepaintOnlyOnChange()
    {
        Model m;
        m.SetAxisXLabels(true);
        // Setting the same value again must not repaint, so the count stays 1.
        m.SetAxisXLabels(true);
        QCOMPARE(m.Repaints, 1);
        // Neither this nor the chart's Y format repaints; only the series' format change below
        // does, and only once for the two equal calls.
        m.SetAllowZoom(true); // stores only
        m.SetAxisYFormat("%.3f");
        QCOMPARE(m.Repaints, 1);
        m.MainSeries()->SetAxisYFormat("%.1f");
        m.MainSeries()->SetAxisYFormat("%.1f");
        QCOMPARE(m.Repaints, 2);
    }

    void indicatorOffForgetsIndex()
    {
        struct M : Model {
            void Set(int i) { SetIndicatorIndex(i); }
        } m;
        m.SetIndicatorShow(true);
        m.Add({ 1, 2, 3 });
        m.Set(2);
        // Hiding the indicator resets its index to -1.
        m.SetIndicatorShow(false);
        QCOMPARE(m.IndicatorIndex(), -1);
    }

    void emptyChart()
    {
        Model m;
        m.Recalculate();
        // With no values the X step is 0 and the Y range falls back to -1..1.
        QCOMPARE(m.XStep(), 0.0);
        QCOMPARE(m.AxisYMin(), -1.0);
        QCOMPARE(m.AxisYMax(), 1.0);
        QVERIFY(m.MainSeries()->Points().empty());
        QVERIFY(m.MainSeries()->DrawPoints().empty());
    }

    void yRange_data()
    {
        QTest::addColumn<bool>("autoY");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("setMin");
        QTest::addColumn<double>("setMax");
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        // The automatic range always takes in 0: 5..10 becomes 0..10 and -3..-1 becomes -3..0; all
        // zeros become -1..1.
        QTest::newRow("all 2.5") << true << QList<double> { 2.5, 2.5, 2.5 } << 0.0 << 0.0 << 0.0 << 2.5;
        QTest::newRow("all 0") << true << QList<double> { 0, 0 } << 0.0 << 0.0 << -1.0 << 1.0;
        QTest::newRow("5..10") << true << QList<double> { 5, 7, 10, 6 } << 0.0 << 0.0 << 0.0 << 10.0;
        QTest::newRow("-3..-1") << true << QList<double> { -1, -3, -2 } << 0.0 << 0.0 << -3.0 << 0.0;
        QTest::newRow("both signs") << true << QList<double> { -4, 9 } << 0.0 << 0.0 << -4.0 << 9.0;
        // NaN and both infinities are left out of the range.
        QTest::newRow("garbled values left out")
            << true << QList<double> { qQNaN(), 3, qInf(), -qInf(), -2 } << 0.0 << 0.0 << -2.0 << 3.0;
        // A fixed range with equal ends becomes -4..4; 0 and 0 become -1..1.
        QTest::newRow("fixed -4,-4") << false << QList<double> { 100 } << -4.0 << -4.0 << -4.0 << 4.0;
        QTest::newRow("fixed 0,0") << false << QList<double> { 100 } << 0.0 << 0.0 << -1.0 << 1.0;
        QTest::newRow("fixed 2..8") << false << QList<double> { 100 } << 2.0 << 8.0 << 2.0 << 8.0;
    }
    void yRange()
    {
        QFETCH(bool, autoY);
        QFETCH(QList<double>, values);
        QFETCH(double, setMin);
        QFETCH(double, setMax);
        Model m(100, 200);
        m.SetAxisYAuto(autoY);
        m.AxisYSetMinMax(setMin, setMax);
        for (double v : values)
            m.MainSeries()->AddYValue(v);
        m.Recalculate();
        QTEST(m.AxisYMin(), "lo");
        QTEST(m.AxisYMax(), "hi");
        // Pixels per unit: the 5..10 row has range 0..10 over 200 pixels, a step of 20.
        QCOMPARE(m.YStep(), 200.0 / (m.AxisYMax() - m.AxisYMin()));
        // One X step per value across the 100-pixel width, e.g. 100 / 3 for three values.
        QCOMPARE(m.XStep(), 100.0 / values.size());
        QCOMPARE(m.MainSeries()->YStep(), m.YStep());
    }

    // "Fit Y to data": the range hugs the values with a tenth of their span
    // above and below; labels stand at the step's multiples inside it.
    void fitYToData_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<double>("firstLabel");
        QTest::addColumn<int>("labels");
        // A span of 0.04 widened by 0.004 at each end gives 4.846..4.894; both signs: a span of 2
        // gives -1.2..1.2.
        QTest::newRow("4.85..4.89 V") << QList<double> { 4.85, 4.87, 4.89, 4.86 } << 4.846 << 4.894 << 4.85 << 5;
        QTest::newRow("one value") << QList<double> { 2.5, 2.5 } << 2.475 << 2.525 << 2.48 << 5;
        QTest::newRow("both signs") << QList<double> { -1, 1 } << -1.2 << 1.2 << -1.2 << 13;
        QTest::newRow("garbled left out") << QList<double> { qQNaN(), 230, qInf(), 231 } << 229.9 << 231.1 << 229.9 << 13;
        QTest::newRow("all 0") << QList<double> { 0, 0 } << -1.0 << 1.0 << -1.0 << 11;
    }
    void fitYToData()
    {
        QFETCH(QList<double>, values);
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(double, firstLabel);
        Model m(100, 200);
        m.SetAxisYFit(true);
        for (double v : values)
            m.MainSeries()->AddYValue(v);
        m.Recalculate();
        // Doubles need a tolerance; on failure the range is printed to 12 digits.
        QVERIFY2(std::fabs(m.AxisYMin() - lo) < 1e-9 && std::fabs(m.AxisYMax() - hi) < 1e-9,
            qPrintable(QString("%1 .. %2").arg(m.AxisYMin(), 0, 'g', 12).arg(m.AxisYMax(), 0, 'g', 12)));
        QVERIFY(std::fabs(m.AxisYFirstLabel() - firstLabel) < 1e-9);
        QTEST(m.AxisYLabelsNumUp(), "labels");
        // In fit mode every label is counted upward from the first label.
        QCOMPARE(m.AxisYLabelsNumDown(), 0);
        // Every finite value lies inside the plot, however far from 0.
        const std::vector<QPoint> pts = m.MainSeries()->Points();
        // Plot y from 0 at the range's bottom to 200 at its top.
        for (qsizetype i = 0; i < values.size(); ++i)
            if (std::isfinite(values[i]))
                QVERIFY2(pts[size_t(i)].y() >= 0 && pts[size_t(i)].y() <= 200, qPrintable(QString::number(pts[size_t(i)].y())));
        // Off again: the range reaches to 0 as before.
        m.SetAxisYFit(false);
        m.Recalculate();
        QVERIFY(m.AxisYMin() <= 0 && m.AxisYMax() >= 0);
    }

    // A steady reading far from 0: one digit of wiggle fills the plot.
    void fitYShowsTheWiggleOfASteadyReading()
    {
        Model m(100, 200);
        m.SetAxisYFormat(QStringLiteral("%.4f"));
        m.SetAxisYFit(true);
        for (double v : { 4.8860, 4.8861, 4.8860, 4.8859 })
            m.MainSeries()->AddYValue(v);
        m.Recalculate();
        const std::vector<QPoint> pts = m.MainSeries()->Points();
        // Larger values have larger y: index 1 is 4.8861 and index 3 is 4.8859.
        QVERIFY(pts[1].y() - pts[3].y() > 100); // 0.0002 V spans most of 200 pixels
        m.SetAxisYFit(false);
        m.Recalculate();
        // The range 0..4.8861 gives a step of about 40.93; 4.8859 maps to 199.99, and adding 0.5
        // truncates to 200, the same as 4.8861.
        QCOMPARE(m.MainSeries()->Points()[1].y(), m.MainSeries()->Points()[3].y()); // flat at the top
    }

    void pointsTruncateTowardZero()
    {
        // Plot 300 x 100 over -10..10: YStep 5, XStep 100.
        Model m(300, 100);
        // Four values over 300 pixels put them 75 apart; y is the value times 5 plus 0.5,
        // truncated toward zero: 10 gives 50.5, so 50, and 0.3 gives 2.0, so 2.
        m.Add({ 10, -0.74, -10, 0.3 });
        m.SetAxisYAuto(false);
        m.AxisYSetMinMax(-10, 10);
        m.Recalculate();
        const std::vector<QPoint> pts = m.MainSeries()->Points();
        QCOMPARE(pts.size(), size_t(4));
        QCOMPARE(pts[0], QPoint(0, 50));
        QCOMPARE(pts[1], QPoint(75, -3)); // -3.7 + 0.5 = -3.2 -> -3
        QCOMPARE(pts[2], QPoint(150, -49)); // -50 + 0.5 -> -49
        QCOMPARE(pts[3], QPoint(225, 2));
    }

    void yLabelsOneToHundred()
    {
        Model m(300, 300);
        for (int v = 1; v <= 100; ++v)
            m.MainSeries()->AddYValue(v);
        m.Recalculate();
        // The range 0..100 over 300 pixels gives 3 per unit; a label step of 5 is 15 pixels, the
        // minimum spacing, so 100 / 5 gives 20 labels up.
        QCOMPARE(m.YStep(), 3.0);
        QCOMPARE(m.AxisYLabelStep(), 5.0);
        QCOMPARE(m.AxisYLabelsInterval(), 15.0);
        QCOMPARE(m.AxisYLabelsNumUp(), 20);
        QCOMPARE(m.AxisYLabelsNumDown(), 0);
    }

    void yLabelSteps_data()
    {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("up");
        QTest::addColumn<int>("down");
        QTest::addColumn<QString>("format");
        // Plot 200 high, minimum spacing 15.
        QTest::newRow("both signs") << -1.0 << 1.0 << 0.2 << 5 << 5 << "%.2f";
        QTest::newRow("negative only") << -1000.0 << 0.0 << 100.0 << 0 << 10 << "%.2f";
        // 1e6 / 75000 is 13.3, so 13 labels.
        QTest::newRow("past the table") << 0.0 << 1.0e6 << 75000.0 << 13 << 0 << "%.2f"; // 50k * 2e-4 >= 15
        // 0..1e-4 gives 2e6 per unit: 1e-5 is 20 pixels, 10 labels.
        QTest::newRow("tiny") << 0.0 << 1.0e-4 << 0.00001 << 10 << 0 << "%.5f";
        // No step finer than the format shows: 0.00001 would read "0.00" ten times.
        QTest::newRow("tiny, two decimals") << 0.0 << 1.0e-4 << 0.01 << 0 << 0 << "%.2f";
        // 0..2 gives 100 per unit: a step of 1 is 100 pixels, 2 labels.
        QTest::newRow("whole numbers") << 0.0 << 2.0 << 1.0 << 2 << 0 << "%.0f";
    }
    void yLabelSteps()
    {
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(QString, format);
        Model m(100, 200);
        m.SetAxisYFormat(format);
        m.Add({ lo, hi });
        m.Recalculate();
        QTEST(m.AxisYLabelStep(), "step");
        QTEST(m.AxisYLabelsNumUp(), "up");
        QTEST(m.AxisYLabelsNumDown(), "down");
    }

    void xLabelsThousandPoints()
    {
        Model m(681, 100);
        m.SetAxisXLabelIntervalMin(60);
        for (int i = 0; i < 1000; ++i)
            m.MainSeries()->AddXYValue(1000.0 + i, i % 7);
        m.Recalculate();
        // 681 pixels over 1000 points.
        QCOMPARE(m.XStep(), 0.681);
        // A step of 100 points gives 68.1 pixels, at least the minimum of 60; 1000 / 100 gives 10
        // labels at indices 0, 100, ... 900.
        QCOMPARE(m.AxisXLabelStep(), int64_t(100));
        QVERIFY(qFuzzyCompare(m.AxisXLabelsInterval(), 68.1));
        QCOMPARE(m.AxisXLabelsNum(), 10);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(m.XLabelDataIndex(i), 100 * i);
        QCOMPARE(m.XLabelPos(1), 68); // Trunc(68.1 + 0 + 0.5)
        QCOMPARE(m.XLabelPos(9), 613); // Trunc(612.9 + 0.5)
    }

    void xLabelSteps_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("count");
        // Plot 600 wide, minimum spacing 60.
        QTest::newRow("one point") << 1 << 1 << 1;
        QTest::newRow("ten points") << 10 << 1 << 10;
        QTest::newRow("30 points") << 30 << 3 << 10;
        QTest::newRow("400 points") << 400 << 40 << 10;
        QTest::newRow("100000 points") << 100000 << 10000 << 10;
    }
    void xLabelSteps()
    {
        QFETCH(int, points);
        Model m(600, 100);
        m.SetAxisXLabelIntervalMin(60);
        m.MainSeries()->AddYValues(TArrOfDouble(size_t(points), 1.0));
        m.Recalculate();
        QTEST(int(m.AxisXLabelStep()), "step");
        QTEST(m.AxisXLabelsNum(), "count");
        for (int i = 0; i < m.AxisXLabelsNum(); ++i)
            QVERIFY(m.XLabelDataIndex(i) >= 0 && m.XLabelDataIndex(i) < points);
    }

    void mappingOfTheViews()
    {
        Model m(681, 151, 70, 25, 30, 40); // client 781 x 216
        QCOMPARE(m.ClientWidth(), 781);
        QCOMPARE(m.ClientHeight(), 216);
        m.Add({ 0, 10 });
        m.Recalculate();
        // 151 pixels over the range 0..10.
        QCOMPARE(m.YStep(), 15.1);
        // Bottom-left of the plot in client pixels: x is the left margin, y is 216 - 40.
        QCOMPARE(m.PlotOrigin(), QPoint(70, 176));
        // The top value maps to y 176 - 151 = 25, the top margin.
        QCOMPARE(m.ToClient(m.MainSeries()->Point(1)).y(), 25);
        QCOMPARE(m.ToClient(m.MainSeries()->Point(0)), QPoint(70, 176));
    }

    void zoomThenAddThenExit()
    {
        Model m;
        m.Add({ 1, 2, 3, 4, 5 });
        m.Recalculate();
        // Bounds are inclusive: indices 1 to 3 hold the values 2, 3 and 4.
        m.ZoomTo(1, 3);
        QVERIFY(m.Zoomed());
        QCOMPARE(m.MainSeries()->YValues(), (TArrOfDouble { 2, 3, 4 }));
        QCOMPARE(m.YValueIndexs(), (TArrOfInteger { 1, 2, 3 }));
        m.Repaints = 0;
        m.Add({ 6, 7 });
        // Values added while zoomed go to the full data only: the view keeps 3 values and nothing
        // repaints.
        QCOMPARE(m.Repaints, 0); // zoomed: full data only
        QCOMPARE(m.MainSeries()->Count(), 3);
        m.ExitZoom();
        QCOMPARE(m.MainSeries()->YValues(), (TArrOfDouble { 1, 2, 3, 4, 5, 6, 7 }));
        QCOMPARE(m.YValueIndexs(), (TArrOfInteger { 0, 1, 2, 3, 4, 5, 6 }));
        QCOMPARE(m.BackXValues().size(), size_t(7));
    }

    void zoomNarrowsFurther()
    {
        Model m;
        m.Add({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 });
        m.ZoomTo(2, 8);
        // Indices are taken within the current view: view 2..8, and its entries 1..3 are full-data
        // 3..5.
        m.ZoomTo(1, 3);
        QCOMPARE(m.YValueIndexs(), (TArrOfInteger { 3, 4, 5 }));
        QCOMPARE(m.MainSeries()->YValues(), (TArrOfDouble { 3, 4, 5 }));
    }

    void rangeFollowsZoomAndAppends()
    {
        // The range is kept up to date incrementally; a zoom must rescan.
        Model m;
        m.Add({ 1, 50, 2, 3 });
        m.Recalculate();
        QCOMPARE(m.AxisYMax(), 50.0);
        // Zooming to the values 2 and 3 drops the maximum from 50 to 3.
        m.ZoomTo(2, 3);
        m.Recalculate();
        QCOMPARE(m.AxisYMax(), 3.0);
        m.ExitZoom();
        // After leaving the zoom, the appended -8 lowers the minimum while 50 is still the
        // maximum.
        m.Add({ -8 });
        m.Recalculate();
        QCOMPARE(m.AxisYMax(), 50.0);
        QCOMPARE(m.AxisYMin(), -8.0);
        m.Clear();
        m.Add({ 4 });
        m.Recalculate();
        // After Clear, the range is rebuilt from the new value alone and still takes in 0.
        QCOMPARE(m.AxisYMin(), 0.0);
        QCOMPARE(m.AxisYMax(), 4.0);
    }

    // OL and -OL are marks at the plot's edges, not values at the range's
    // end; a gap breaks the line at a mark between its two sides. Marks
    // follow the values through a zoom and go with a Clear.
    void overloadsAndGapsBreakTheLine()
    {
        Model m; // 100 x 100, ten values 10 px apart
        // Adds one value, then marks it.
        const auto add = [&](double y, uint8_t mark = PointMark::None) {
            m.Add({ y });
            m.MainSeries()->MarkLast(mark);
        };
        add(1), add(2), add(60, PointMark::Overload), add(3), add(4);
        add(5, PointMark::AfterGap), add(6), add(7), add(-60, PointMark::NegOverload), add(8);
        m.Recalculate();
        const TWaveformSeries& s = *m.MainSeries();
        QCOMPARE(m.AxisYMin(), 0.0);
        QCOMPARE(m.AxisYMax(), 8.0);
        // Runs of drawn points start at 0 (1, 2), 2 (3, 4), 4 (5, 6, 7) and 7 (8); the two
        // overloads are not drawn, leaving 8 of 10 points.
        QCOMPARE(s.DrawLines(), (std::vector<size_t> { 0, 2, 4, 7 }));
        QCOMPARE(s.DrawPoints().size(), size_t(8));
        // The third drawn point is value 3 at its own X of 30; the skipped overload does not shift
        // it.
        QCOMPARE(s.DrawPoints()[2], QPoint(30, s.PointY(3)));
        // Overloads sit at their own X (20, 80); the gap mark at 45 is midway between 40 and 50.
        QCOMPARE(s.DrawMarks(), (std::vector<TDrawMark> { { 20, PointMark::Overload }, { 45, PointMark::AfterGap },
                                    { 80, PointMark::NegOverload } }));
        m.SetAxisYFit(true);
        m.Recalculate();
        // The ±60 overloads stay out of the fitted range too.
        QVERIFY(m.AxisYMin() > 0 && m.AxisYMin() < 1);
        QVERIFY(m.AxisYMax() > 8 && m.AxisYMax() < 9);
        m.SetAxisYFit(false);

        // Four values over 100 pixels are 25 apart: the overload sits at 0, and the gap mark
        // midway between 50 and 75 truncates to 62.
        m.ZoomTo(2, 5); // OL, 3, 4, gap, 5: 25 px apart
        m.Recalculate();
        QCOMPARE(s.DrawLines(), (std::vector<size_t> { 0, 2 }));
        QCOMPARE(s.DrawMarks(), (std::vector<TDrawMark> { { 0, PointMark::Overload }, { 62, PointMark::AfterGap } }));
        m.ExitZoom();

        // Marked after the range took it in, an overload leaves it again.
        add(70);
        m.Recalculate();
        QCOMPARE(m.AxisYMax(), 70.0);
        m.MainSeries()->MarkLast(PointMark::Overload);
        m.Recalculate();
        QCOMPARE(m.AxisYMax(), 8.0);

        // Only overloads: nothing to draw but their marks, the usual range.
        m.Clear();
        add(60, PointMark::Overload), add(60, PointMark::Overload);
        m.Recalculate();
        QVERIFY(s.DrawPoints().empty());
        QCOMPARE(s.DrawMarks().size(), size_t(2));
        QCOMPARE(m.AxisYMax(), 1.0);
        m.Clear();
        // Clear also drops the marks: the new values carry none.
        add(1), add(2);
        m.Recalculate();
        QCOMPARE(s.DrawLines(), (std::vector<size_t> { 0 }));
        QVERIFY(s.DrawMarks().empty());
        QCOMPARE(s.Mark(0), PointMark::None);
    }

    // A value that is no number is a gap, not a point at 0; an infinite one
    // is a mark at the edge, not a line through the labels. Added one by
    // one or in bulk.
    void nonFiniteValuesAreGapsAndEdgeMarks_data()
    {
        QTest::addColumn<bool>("bulk");
        QTest::newRow("one by one") << false;
        QTest::newRow("in bulk") << true;
    }
    void nonFiniteValuesAreGapsAndEdgeMarks()
    {
        QFETCH(bool, bulk);
        Model m; // 100 x 100, values 10 px apart
        const TArrOfDouble ys { 1, 2, qQNaN(), 3, 4, qInf(), 5, -qInf(), 6, 7 };
        if (bulk)
            m.MainSeries()->AddYValues(ys);
        else
            for (double y : ys)
                m.Add({ y });
        m.Recalculate();
        const TWaveformSeries& s = *m.MainSeries();
        // NaN at index 2, +inf at 5 and -inf at 7 each start a new run: drawn points 1, 2 | 3, 4 |
        // 5 | 6, 7.
        QCOMPARE(s.DrawLines(), (std::vector<size_t> { 0, 2, 4, 5 }));
        for (const QPoint& p : s.DrawPoints())
            QVERIFY2(p.y() != 0 || p.x() == 0, qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
        // The NaN's gap mark sits at its own X of 20; the infinities are edge marks at 50 and 70.
        QCOMPARE(s.DrawMarks(), (std::vector<TDrawMark> { { 20, PointMark::AfterGap }, { 50, PointMark::Overload },
                                    { 70, PointMark::NegOverload } }));
        QCOMPARE(m.AxisYMax(), 7.0);
        m.Clear();
        m.Add({ 1, 2 });
        m.Recalculate();
        QCOMPARE(s.DrawLines(), (std::vector<size_t> { 0 }));
        QVERIFY(s.DrawMarks().empty());
    }

    void secondSeriesShorterThanZoom()
    {
        Model m;
        TWaveformSeries* s2 = m.AddSeries(std::make_unique<TWaveformSeries>());
        QCOMPARE(s2->SeriesParent(), &m);
        m.Add({ 0, 1, 2, 3, 4, 5 });
        s2->AddYValues({ 7, 8, 9 });
        m.ZoomTo(2, 5);
        // The second series has only indices 0..2, so the view 2..5 leaves it just 9.
        QCOMPARE(s2->YValues(), (TArrOfDouble { 9 }));
        // The view becomes full-data 3..4, past the second series' three values.
        m.ZoomTo(1, 2); // beyond what it has
        QCOMPARE(s2->Count(), 0);
        m.ExitZoom();
        QCOMPARE(s2->Count(), 3);
    }

    void clearAndInitFlag()
    {
        Model m;
        m.SetIndicatorShow(true);
        m.Add({ 1, 2 });
        // The first add sets the flag, and Clear resets it.
        QVERIFY(m.InitFlag());
        m.Clear();
        QVERIFY(!m.InitFlag());
        QCOMPARE(m.MainSeries()->Count(), 0);
        m.Add({ 5 });
        QCOMPARE(m.MainSeries()->BackYValues(), (TArrOfDouble { 5 }));
        // After Clear, X restarts at 0 because Model::Add counts the held values.
        QCOMPARE(m.MainSeries()->BackXValues(), (TArrOfDouble { 0 }));
    }

    void bulkAdds()
    {
        Model m;
        m.MainSeries()->AddYValues({ 3, 4, 5 });
        // Y-only bulk adds use the index as X.
        QCOMPARE(m.BackXValues(), (TArrOfDouble { 0, 1, 2 }));
        QCOMPARE(m.YValueIndexs(), (TArrOfInteger { 0, 1, 2 }));
        m.MainSeries()->AddXYValues({ 10, 20, 30 }, { 1, 2 }); // unpaired X dropped
        // A bulk add replaces the held data, and X values without a Y are dropped.
        QCOMPARE(m.BackXValues(), (TArrOfDouble { 10, 20 }));
        QCOMPARE(m.MainSeries()->YValues(), (TArrOfDouble { 1, 2 }));
        m.MainSeries()->AddYValue(9); // appends: a bulk add counts as the first add
        QCOMPARE(m.BackXValues(), (TArrOfDouble { 10, 20, 2 }));
    }

    void repaintOnAdd()
    {
        Model m;
        m.SetRepaintOnAdd(false);
        m.Repaints = 0;
        // Honors RepaintOnAdd false, unlike AddYValue below.
        m.MainSeries()->AddXYValue(0, 1);
        QCOMPARE(m.Repaints, 0);
        m.MainSeries()->AddYValue(2); // repaints whatever RepaintOnAdd says
        QCOMPARE(m.Repaints, 1);
    }

    void mainSeriesWrite()
    {
        Model m;
        TWaveformSeries* first = m.MainSeries();
        // Null, and a series the chart does not hold, are ignored; only an added series can become
        // the main one.
        m.SetMainSeries(nullptr);
        QCOMPARE(m.MainSeries(), first);
        TWaveformSeries foreign;
        m.SetMainSeries(&foreign);
        QCOMPARE(m.MainSeries(), first);
        TWaveformSeries* s2 = m.AddSeries(std::make_unique<TWaveformSeries>());
        m.SetMainSeries(s2);
        QCOMPARE(m.MainSeries(), s2);
    }

    void indexAtX_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("index");
        // Plot 20 wide from L = 50: points at plot X 0 and 10.
        QTest::newRow("left of plot") << 10 << 0;
        QTest::newRow("on first") << 50 << 0;
        QTest::newRow("tie goes to the first") << 55 << 0;
        QTest::newRow("nearer second") << 56 << 1;
        QTest::newRow("on second") << 60 << 1;
        // Past the last point but inside the plot (50..70) gives -1; right of the plot gives the
        // last point.
        QTest::newRow("past last point") << 65 << -1;
        QTest::newRow("right of plot") << 71 << 1;
    }
    void indexAtX()
    {
        QFETCH(int, x);
        Model m(20, 100, 50, 0, 30, 0);
        m.Add({ 1, 2 });
        m.Recalculate();
        QTEST(m.IndexAtX(x), "index");
    }

    void indexAtXManyPerPixel()
    {
        // Walk order: the first of several points on one pixel wins.
        Model m(10, 10);
        // 100 points over 10 pixels put ten points on each pixel; IndexAtX must return the first
        // of them.
        m.MainSeries()->AddYValues(TArrOfDouble(100, 1.0));
        m.Recalculate();
        for (int x = 0; x <= 9; ++x) {
            const int i = m.IndexAtX(x);
            QCOMPARE(m.MainSeries()->PointX(i), x);
            QVERIFY(i == 0 || m.MainSeries()->PointX(i - 1) < x);
        }
    }

    void findZoomRange_data()
    {
        QTest::addColumn<int>("sx");
        QTest::addColumn<int>("ex");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        // Points at plot X 0, 10, ... 100; L = 70.
        QTest::newRow("example") << 100 << 160 << true << 3 << 9;
        QTest::newRow("end between points") << 100 << 165 << true << 3 << 9;
        QTest::newRow("runs to the last") << 100 << 400 << true << 3 << 10;
        QTest::newRow("one point") << 95 << 105 << true << 3 << 3;
        QTest::newRow("start on the last") << 170 << 175 << true << 10 << 10;
        // Plot x 101 lies past the last point at 100: nothing is found, and both indices are -1.
        QTest::newRow("start past the points") << 171 << 200 << false << -1 << -1;
    }
    void findZoomRange()
    {
        QFETCH(int, sx);
        QFETCH(int, ex);
        Model m(110, 100, 70, 0, 30, 0);
        m.Add({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 });
        m.Recalculate();
        QCOMPARE(m.MainSeries()->PointX(3), 30);
        QTEST(m.FindZoomRange(sx, ex), "found");
        QTEST(m.ZoomStartIdx(), "start");
        QTEST(m.ZoomEndIdx(), "end");
    }

    void keys_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("PgUp at 3") << 20 << 3 << int(Qt::Key_PageUp) << 0;
        QTest::newRow("PgDn near end") << 20 << 15 << int(Qt::Key_PageDown) << 19;
        // A page is 10 points and clamps at the ends; Right from -1 goes to 0, and Up returns the
        // current index.
        QTest::newRow("PgDn") << 20 << 2 << int(Qt::Key_PageDown) << 12;
        QTest::newRow("Home") << 20 << 7 << int(Qt::Key_Home) << 0;
        QTest::newRow("End") << 20 << 7 << int(Qt::Key_End) << 19;
        QTest::newRow("Left at 0") << 20 << 0 << int(Qt::Key_Left) << 0;
        QTest::newRow("Right from none") << 20 << -1 << int(Qt::Key_Right) << 0;
        QTest::newRow("Up ignored") << 20 << 5 << int(Qt::Key_Up) << 5;
        QTest::newRow("empty Right") << 0 << -1 << int(Qt::Key_Right) << -1;
        QTest::newRow("empty End") << 0 << -1 << int(Qt::Key_End) << -1;
    }
    void keys()
    {
        QFETCH(int, points);
        QFETCH(int, from);
        QFETCH(int, key);
        struct M : Model {
            void Set(int i) { SetIndicatorIndex(i); }
        } m;
        m.MainSeries()->AddYValues(TArrOfDouble(size_t(points), 1.0));
        m.Set(from);
        QTEST(m.IndexForKey(key), "to");
    }

    void dragEnds()
    {
        // Client 210 by 120; the plot runs from y 10 to 110.
        Model m(110, 100, 70, 10, 30, 10);
        m.Add({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 });
        m.Recalculate();
        m.BeginDrag({ 100, 50 });
        QVERIFY(m.Zooming());
        // Spans points 3 to 9, so the view holds 7 values.
        QCOMPARE(m.EndDrag({ 160, 120 }), TWaveformModel::TDragEnd::Zoomed);
        QCOMPARE(m.ZoomEndPt(), QPoint(160, 110)); // clamped to H - B
        QCOMPARE(m.MainSeries()->Count(), 7);
        QVERIFY(!m.Zooming());

        m.BeginDrag({ 40, 0 });
        // The drawn rectangle starts clamped to the plot's top-left, while the selection start
        // keeps the raw press point.
        QCOMPARE(m.ZoomStartPt(), QPoint(70, 10)); // clamped to L, T
        QCOMPARE(m.ZoomSelectStartPt(), QPoint(40, 0));
        // A small drag down and right restores the screen and keeps the zoom.
        QCOMPARE(m.EndDrag({ 60, 5 }), TWaveformModel::TDragEnd::Restore);
        QVERIFY(m.Zoomed());

        m.BeginDrag({ 170, 90 });
        // A drag up and left leaves the zoom, bringing back all 11 values.
        QCOMPARE(m.EndDrag({ 150, 70 }), TWaveformModel::TDragEnd::LeftZoom);
        QVERIFY(!m.Zoomed());
        QCOMPARE(m.MainSeries()->Count(), 11);
    }

    void valuesAddedDuringADragAreNotLost()
    {
        Model m(110, 100, 70, 10, 30, 10);
        m.Add({ 1, 2, 3 });
        m.Recalculate();
        m.BeginDrag({ 100, 50 });
        m.Add({ 4, 5 });
        // Values added during a drag are held back while it lasts.
        QCOMPARE(m.MainSeries()->Count(), 3);
        m.EndDrag({ 100, 50 }); // a click
        // Even a drag that ends as a click brings in the held values, with indices continuing.
        QCOMPARE(m.MainSeries()->YValues(), (TArrOfDouble { 1, 2, 3, 4, 5 }));
        QCOMPARE(m.YValueIndexs(), (TArrOfInteger { 0, 1, 2, 3, 4 }));
        m.Add({ 6 });
        QCOMPARE(m.YValueIndexs().back(), 5);
    }

    void noPlotAreaEndsQuickly()
    {
        // Client smaller than the margins: no label search, nothing to draw.
        Model m(-20, -5, 70, 25, 30, 40);
        m.SetAxisXLabelIntervalMin(60);
        m.Add({ 1, 2, 3 });
        m.Recalculate();
        QVERIFY(!m.PlotValid());
        // With no plot area the label search is skipped, so the count keeps its start value.
        QCOMPARE(m.AxisXLabelsNum(), 5); // untouched
        Model z(0, 0);
        z.SetAxisYLabelIntervalMin(0);
        z.Add({ 1, 2 });
        z.Recalculate();
        QVERIFY(!z.PlotValid());
    }

    void zeroSpacingKeepsLabelCountBounded()
    {
        Model m(100, 100);
        m.SetAxisXLabelIntervalMin(0);
        m.SetAxisYLabelIntervalMin(0);
        m.MainSeries()->AddYValues(TArrOfDouble(100000, 1e-3));
        m.Recalculate();
        // Even with zero minimum spacing and 100000 points, the label counts stay at 101 or fewer.
        QVERIFY(m.AxisXLabelsNum() <= 101);
        QVERIFY(m.AxisYLabelsNumUp() <= 101);
    }

    void cursorPair_data()
    {
        QTest::addColumn<int>("indicator"); // visible index, -1 none
        QTest::addColumn<int>("second"); // full-data index
        QTest::addColumn<bool>("both");
        QTest::addColumn<double>("dt");
        QTest::addColumn<double>("dy");
        QTest::addColumn<bool>("hasSlope");
        // The X values are one second apart: indices 2 and 7 give 5 s, and a Y difference of 1.5
        // per index gives 7.5 and a slope of 1.5; the order of the cursors does not change the
        // sign.
        QTest::newRow("second after the indicator") << 2 << 7 << true << 5.0 << 7.5 << true;
        QTest::newRow("second before: later minus earlier") << 7 << 2 << true << 5.0 << 7.5 << true;
        // On the same point the difference is 0 and no slope is given.
        QTest::newRow("same point") << 4 << 4 << true << 0.0 << 0.0 << false;
        // With no indicator only the second cursor's values are present.
        QTest::newRow("second alone") << -1 << 3 << false << 0.0 << 0.0 << false;
    }
    void cursorPair()
    {
        QFETCH(int, indicator);
        QFETCH(int, second);
        QFETCH(double, dt);
        CursorModel m;
        // Without a zoom, visible and full-data indices agree.
        m.SetIndicatorIndex(indicator);
        m.SetSecondCursorIndex(second);
        const TCursorPair c = m.CursorPair();
        QCOMPARE(c.HasFirst, indicator >= 0);
        QVERIFY(c.HasSecond);
        QCOMPARE(c.X2, CursorModel::T0 + second / 86400.0);
        QCOMPARE(c.Y2, 1.5 * second);
        QTEST(c.HasFirst && c.HasSecond, "both");
        QVERIFY(qAbs(c.DT - dt) < 1e-6);
        QTEST(c.DY, "dy");
        QTEST(c.HasSlope, "hasSlope");
        if (c.HasSlope)
            QVERIFY(qAbs(c.Slope - 1.5) < 1e-6);
    }

    void cursorPairOnNumericAxis()
    {
        Model m;
        m.SetIndicatorShow(true);
        // Model::Add puts X at 0, 10, 20 and 30.
        m.Add({ 1, 2, 4, 8 }); // X 0, 10, 20, 30
        m.SetIndicatorIndex(3);
        m.SetSecondCursorIndex(1);
        const TCursorPair c = m.CursorPair();
        // Indicator at X 30, Y 8 and second cursor at X 10, Y 2: 20 and 6, a slope of 0.3.
        QCOMPARE(c.DT, 20.0); // X units, not seconds
        QCOMPARE(c.DY, 6.0);
        QCOMPARE(c.Slope, 0.3);
        // X uses the default "%.0f" and Y the chart's default "%.2f".
        QCOMPARE(m.CursorPairText(), Dec("C1 30  8.00  \u2502  C2 10  2.00  \u2502  \u0394t 20  \u2502  \u0394Y 6.00  \u2502  \u0394Y/\u0394t 0.3"));
    }

    void cursorPairText()
    {
        CursorModel m;
        // The chart's Y format, as the view sets it, not the series' own.
        m.SetAxisYFormat("%.3f");
        m.MainSeries()->SetAxisYFormat("%.1f");
        QVERIFY(m.CursorPairText().isEmpty()); // second cursor off
        m.SetIndicatorIndex(1);
        m.SetSecondCursorIndex(9);
        // Indices 1 and 9: 8 s apart, Y 1.5 and 13.5, so 12.000 and a slope of 1.5/s.
        QCOMPARE(m.CursorPairText(),
            Dec("C1 06:00:01  1.500  \u2502  C2 06:00:09  13.500  \u2502  \u0394t 8 s  \u2502  \u0394Y 12.000  \u2502  \u0394Y/\u0394t 1.5/s"));
        // Cursors on different days show the dates; long spans also as h:mm:ss.
        m.MainSeries()->AddXYValue(CursorModel::T0 + 1 + 3725.0 / 86400, -0.5);
        m.SetSecondCursorIndex(10);
        const QString t = m.CursorPairText();
        QVERIFY2(t.startsWith(Dec("C1 2025/12/09 06:00:01  1.500  \u2502  C2 2025/12/10 07:02:05  -0.500")), qPrintable(t));
        // From index 1 (the start plus 1 s): 86400 + 3725 - 1 = 90124 s, which is 25:02:04.
        QVERIFY2(t.contains("\u0394t 90124 s (25:02:04)"), qPrintable(t));
        m.SetIndicatorIndex(-1);
        // With no indicator only the C2 part remains.
        QCOMPARE(m.CursorPairText(), Dec("C2 07:02:05  -0.500"));

        // With the unit the view knows.
        m.SetAxisYUnit("V");
        m.SetIndicatorIndex(1);
        m.SetSecondCursorIndex(9);
        QCOMPARE(m.CursorPairText(),
            Dec("C1 06:00:01  1.500 V  \u2502  C2 06:00:09  13.500 V  \u2502  \u0394t 8 s  \u2502  \u0394Y 12.000 V  \u2502  \u0394Y/\u0394t 1.5 V/s"));
    }

    void secondCursorPlacementAndLife()
    {
        CursorModel m;
        m.SetSecondCursorShow(true); // no indicator: the middle of the view
        // With no indicator, the middle of 10 values is 5.
        QCOMPARE(m.SecondCursorIndex(), 5);
        m.SetSecondCursorShow(false);
        m.SetIndicatorIndex(3);
        m.SetSecondCursorShow(true); // at the indicator
        QCOMPARE(m.SecondCursorIndex(), 3);
        m.SetSecondCursorIndex(40);
        // Indices past the end are clamped to the last, 9.
        QCOMPARE(m.SecondCursorIndex(), 9); // clamped to the data

        // It keeps its value through zooms; drawn only while visible.
        m.ZoomTo(5, 9);
        QCOMPARE(m.SecondCursorIndex(), 9);
        QCOMPARE(m.SecondCursorVisibleIndex(), 4);
        // Keys move it within the view 5..9: Left 9 to 8, Home and PageUp to the view's first (5),
        // and Down leaves it.
        QCOMPARE(m.SecondCursorIndexForKey(Qt::Key_Left), 8);
        QCOMPARE(m.SecondCursorIndexForKey(Qt::Key_Home), 5);
        QCOMPARE(m.SecondCursorIndexForKey(Qt::Key_PageUp), 5);
        QCOMPARE(m.SecondCursorIndexForKey(Qt::Key_Down), 9);
        m.SetSecondCursorIndex(2);
        // Outside the view it has no visible index but still counts in the pair.
        QCOMPARE(m.SecondCursorVisibleIndex(), -1);
        QVERIFY(m.CursorPair().HasSecond);
        // Right from outside the view goes to the view's first point.
        QCOMPARE(m.SecondCursorIndexForKey(Qt::Key_Right), 5); // back into view
        m.ExitZoom();
        QCOMPARE(m.SecondCursorVisibleIndex(), 2);

        // Gone with the data and with the indicator; not without either.
        m.Clear();
        QVERIFY(!m.SecondCursorShow());
        m.SetSecondCursorShow(true);
        // With no values it cannot be shown.
        QVERIFY(!m.SecondCursorShow()); // no values
        CursorModel n;
        n.SetSecondCursorIndex(4);
        n.SetIndicatorShow(false);
        // Hiding the indicator hides the cursor, and it cannot be shown again while hidden.
        QVERIFY(!n.SecondCursorShow());
        n.SetSecondCursorShow(true);
        QVERIFY(!n.SecondCursorShow());
    }

    void formatFloat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("comma");
        // The comma is the decimal separator given to FormatFloat; the text around a conversion is
        // kept, and %% prints one percent sign.
        QTest::newRow("%.2f") << "%.2f" << 3.14159 << "3,14";
        QTest::newRow("%.0f") << "%.0f" << 2.5 << "2";
        QTest::newRow("%.3f neg") << "%.3f" << -0.0005 << "-0,001";
        QTest::newRow("pattern") << ",%.2f " << 1.0 << ",1,00 ";
        QTest::newRow("percent") << "%.1f%%" << 50.0 << "50,0%";
        QTest::newRow("width") << "%8.2f" << 1.5 << "    1,50";
        // %d prints the value truncated: 42.9 gives 42.
        QTest::newRow("integer") << "%d" << 42.9 << "42";
        QTest::newRow("exponent") << "%.1e" << 1500.0 << "1,5e+03";
        // A conversion it does not handle, or an unfinished one, is left as written.
        QTest::newRow("foreign conversion") << "%s!" << 1.0 << "%s!";
        QTest::newRow("unfinished") << "x%.2" << 1.0 << "x%.2";
        // Precision is capped at 40 digits.
        QTest::newRow("huge precision capped") << "%.999f" << 1.0 << QString("1,") + QString(40, '0');
    }
    void formatFloat()
    {
        QFETCH(QString, format);
        QFETCH(double, value);
        QTEST(WaveformFormat::FormatFloat(format, value, QChar(',')), "comma");
    }

    void formatDateTime_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // 45000.75 = 2023-03-15 18:00:00
        QTest::newRow("date") << "yyyy/mm/dd" << 45000.75 << "2023-03-15";
        QTest::newRow("time") << "hh:mm:ss" << 45000.75 << "18.00.00";
        QTest::newRow("short year") << "yy/m/d" << 45000.75 << "23-3-15";
        // nn is minutes; m after h also reads as minutes.
        QTest::newRow("minutes after hours") << "hh:nn" << 45000.5 + 1.0 / 1440 * 7 << "12.07";
        QTest::newRow("am/pm") << "h:mm am/pm" << 45000.75 << "6.00 pm";
        QTest::newRow("quoted") << "'at' hh" << 45000.75 << "at 18";
        QTest::newRow("zzz") << "ss.zzz" << 45000.0 + 1.5 / 86400 << "01.500";
        QTest::newRow("epoch") << "yyyy/mm/dd hh:mm:ss" << 0.0 << "1899-12-30 00.00.00";
        // NaN and values out of range give an empty string.
        QTest::newRow("nan") << "yyyy" << qQNaN() << "";
        QTest::newRow("too far") << "yyyy" << 1.0e12 << "";
    }
    void formatDateTime()
    {
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QTEST(WaveformFormat::FormatDateTime(pattern, value, QChar('-'), QChar('.')), "text");
    }
};

// Only the model is tested, so no window or GUI application is needed.
QTEST_GUILESS_MAIN(TestWaveformModel)
#include "tst_waveform_model.moc"
