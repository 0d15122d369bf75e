/*
 * Tests the bar's geometry function ComputeBarGeometry against a 212-pixel area, then the
 * TCProgressBar widget that is built on it. Table-driven cases check label values, label pixels
 * and the origin for several scales. Other cases check the tick marks, the filled rectangle, and
 * scales with no usable divisions. The widget cases check how SetPosition limits or ignores
 * values, when RepaintRequests grows, the errors SetMin and SetMax raise, and the pixels a real
 * grab paints.
 */
#include "display/ProgressBar.h"

#include <QImage>
#include <QtTest>

class TestProgressBar : public QObject {
    Q_OBJECT
private slots:
    void labelsAndOrigin_data();
    void labelsAndOrigin();
    void ticks();
    void barRect_data();
    void barRect();
    void degenerateScaleIsEmpty_data();
    void degenerateScaleIsEmpty();
    void positionIsLimitedWhenSet();
    void nonFinitePositionIsIgnored_data();
    void nonFinitePositionIsIgnored();
    void rangeErrorKeepsBounds();
    void paintsBarInItsColour();
};

// The LCD's placement: 242 pixels wide, margins 15, so the area is 15..227.
static QRect LcdArea() { return QRect(15, 0, 212, 26); }

void TestProgressBar::labelsAndOrigin_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("portions");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QList<int>>("xs");
    QTest::addColumn<int>("originPixel");

    // A value v sits at 15 + (v + 6) * 212 / 12 rounded to the nearest pixel, so -4 gives 50.33,
    // which becomes 50, and -2 gives 85.67, which becomes 86.
    QTest::newRow("lcd -6..6 / 6") << -6 << 6 << 6 << QList<int> { -6, -4, -2, 0, 2, 4, 6 }
                                   << QList<int> { 15, 50, 86, 121, 156, 192, 227 } << 121;
    // Origin at 40/1040 of 212 from the left edge: 15 + 8.15.
    QTest::newRow("celsius -40..1000 / 1") << -40 << 1000 << 1 << QList<int> { -40, 1000 }
                                           << QList<int> { 15, 227 } << 23;
    // The origin is the minimum here, so the bar starts at the left edge, 15. The thirds fall at
    // 85.67 and 156.33.
    QTest::newRow("diode 0..3 / 3") << 0 << 3 << 3 << QList<int> { 0, 1, 2, 3 }
                                    << QList<int> { 15, 86, 156, 227 } << 15;
    // Labels are truncated toward zero, not rounded.
    QTest::newRow("truncated labels -20..20 / 3") << -20 << 20 << 3 << QList<int> { -20, -6, 6, 20 }
                                                  << QList<int> { 15, 86, 156, 227 } << 121;
}

void TestProgressBar::labelsAndOrigin()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, portions);
    QFETCH(QList<int>, values);
    QFETCH(QList<int>, xs);
    QFETCH(int, originPixel);

    // The position is 0 because labels and origin do not depend on it.
    const TBarGeometry g = ComputeBarGeometry(LcdArea(), min, max, portions, 0);
    QVERIFY(g.HasScale);
    QList<int> gotValues, gotXs;
    for (const auto& l : g.Labels) {
        gotValues << l.Value;
        gotXs << l.X;
        // Every label's bottom is 11 whatever the scale.
        QCOMPARE(l.Bottom, 11);
    }
    QCOMPARE(gotValues, values);
    QCOMPARE(gotXs, xs);
    // The origin is fractional (23.15 for the celsius row), and BarPixel turns it into the pixel
    // column that is compared.
    QCOMPARE(BarPixel(g.Origin), originPixel);
}

void TestProgressBar::ticks()
{
    const TBarGeometry g = ComputeBarGeometry(LcdArea(), -6, 6, 6, 0);
    // Ticks hang from y 18. Long ones reach up to 13 and short ones to 15, which is the black run
    // checked in paintsBarInItsColour.
    QCOMPARE(g.YPos, 18);
    // Each division has 11 ticks, tenths 0 to 10 inclusive, so 6 divisions give 66 entries.
    QCOMPARE(int(g.Ticks.size()), 6 * 11);
    // Per division: long ticks at 0, 5 and 10 tenths, short ones between.
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j <= 10; ++j)
            QCOMPARE(g.Ticks[size_t(i * 11 + j)].Top, (j % 5 == 0) ? 13 : 15);
    // Index 5 is the middle tick of the first division: 15 + 5 * 212 / 60, which is 32.67, where
    // 60 is 6 divisions times 10 tenths.
    QCOMPARE(g.Ticks[5].X, BarPixel(15 + 5 * 212.0 / 60));
    // The last tick lands exactly on the right edge of the area.
    QCOMPARE(g.Ticks.back().X, 227);
}

void TestProgressBar::barRect_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<QRect>("rect");
    // One unit is 212/12 pixels; the bar runs from y 21 to the bottom.
    QTest::newRow("positive") << 3.0 << QRect(121, 21, 174 - 121, 5);
    // A negative position starts the rectangle at the value's pixel, 121 - 53 = 68, and ends it at
    // the origin.
    QTest::newRow("negative fills from value to origin") << -3.0 << QRect(68, 21, 121 - 68, 5);
    // No fill at all is a null QRect, not a zero-width one at the origin.
    QTest::newRow("zero is empty") << 0.0 << QRect();
    // Full scale reaches the right edge, 227.
    QTest::newRow("full scale") << 6.0 << QRect(121, 21, 227 - 121, 5);
}

void TestProgressBar::barRect()
{
    QFETCH(double, position);
    QFETCH(QRect, rect);
    const TBarGeometry g = ComputeBarGeometry(LcdArea(), -6, 6, 6, position);
    QCOMPARE(g.BarRect, rect);
}

void TestProgressBar::degenerateScaleIsEmpty_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("portions");
    QTest::newRow("max equals min") << 0 << 0 << 6;
    QTest::newRow("no portions") << -6 << 6 << 0;
    QTest::newRow("negative portions") << -6 << 6 << -2;
}

void TestProgressBar::degenerateScaleIsEmpty()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, portions);
    // A nonzero position, so the empty bar comes from the scale and not from the value.
    const TBarGeometry g = ComputeBarGeometry(LcdArea(), min, max, portions, 3);
    QVERIFY(!g.HasScale);
    QVERIFY(g.Ticks.empty());
    QVERIFY(g.Labels.empty());
    QVERIFY(g.BarRect.isEmpty());

    // The same bad scale goes through the widget's setters and paint path.
    TCProgressBar bar;
    bar.resize(242, 26);
    bar.SetRange(min, max);
    bar.SetPortions(portions);
    bar.SetPosition(3);
    QVERIFY(!bar.grab().isNull()); // paints without dividing by zero
}

void TestProgressBar::positionIsLimitedWhenSet()
{
    TCProgressBar bar;
    bar.SetRange(-6, 6);
    // Before any SetPosition the position is 0.
    QCOMPARE(bar.Position(), 0.0);

    const int before = bar.RepaintRequests();
    // 7 is above the maximum, so 6 is stored and one repaint is requested.
    bar.SetPosition(7);
    QCOMPARE(bar.Position(), 6.0);
    QCOMPARE(bar.RepaintRequests(), before + 1);
    // 7 differs from the stored 6: stored (and limited) and repainted again.
    bar.SetPosition(7);
    QCOMPARE(bar.Position(), 6.0);
    QCOMPARE(bar.RepaintRequests(), before + 2);
    // The same stored value asks for nothing.
    bar.SetPosition(6);
    QCOMPARE(bar.RepaintRequests(), before + 2);

    // Below the minimum, the position is limited to -6.
    bar.SetPosition(-9);
    QCOMPARE(bar.Position(), -6.0);

    // Narrowing the bounds later does not limit the position again.
    bar.SetRange(-3, 3);
    QCOMPARE(bar.Position(), -6.0);
}

void TestProgressBar::nonFinitePositionIsIgnored_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("NaN") << qQNaN();
    QTest::newRow("+inf") << qInf();
    QTest::newRow("-inf") << -qInf();
}

void TestProgressBar::nonFinitePositionIsIgnored()
{
    QFETCH(double, value);
    TCProgressBar bar;
    bar.resize(242, 26);
    // Margins of 15 on a 242-wide widget give the same draw area as LcdArea.
    bar.SetMargins(15, 15);
    bar.SetRange(-6, 6);
    bar.SetPosition(3);
    // Geometry() exposes the geometry the widget would paint with, which is used here to show
    // nothing changed.
    const QRect before = bar.Geometry().BarRect;
    bar.SetPosition(value);
    QCOMPARE(bar.Position(), 3.0);
    QCOMPARE(bar.Geometry().BarRect, before);
    // Even a value that got past the setter never reaches pixel arithmetic.
    QVERIFY(ComputeBarGeometry(LcdArea(), -6, 6, 6, value).BarRect.isEmpty());
}

void TestProgressBar::rangeErrorKeepsBounds()
{
    TCProgressBar bar;
    // Defaults before any setter: range 0..100 in 10 portions.
    QCOMPARE(bar.Min(), 0);
    QCOMPARE(bar.Max(), 100);
    QCOMPARE(bar.Portions(), 10);
    bar.SetRange(-6, 6);
    const int before = bar.RepaintRequests();

    try {
        // 10 is above the current maximum 6, so SetMin throws EInvalidOperation with a fixed
        // message.
        bar.SetMin(10);
        QFAIL("no error raised");
    } catch (const EInvalidOperation& e) {
        QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("TCProgressBar property out of range"));
    }
    // -7 is below the minimum -6, so SetMax throws as well.
    QVERIFY_THROWS_EXCEPTION(EInvalidOperation, bar.SetMax(-7));
    // Both failed setters leave the bounds and the repaint count untouched.
    QCOMPARE(bar.Min(), -6);
    QCOMPARE(bar.Max(), 6);
    QCOMPARE(bar.RepaintRequests(), before);

    bar.SetRange(-6, 6); // unchanged: no repaint
    QCOMPARE(bar.RepaintRequests(), before);
    // A maximum equal to the minimum is accepted, unlike one below it.
    bar.SetMax(-6); // equal bounds are allowed
    QCOMPARE(bar.Max(), -6);
}

void TestProgressBar::paintsBarInItsColour()
{
    TCProgressBar bar;
    bar.resize(242, 26);
    bar.SetMargins(15, 15);
    bar.SetRange(-6, 6);
    bar.SetPortions(6);
    bar.SetColor(QColor(0, 0, 255));
    bar.SetPosition(-3);
    // The draw rectangle is the widget minus both margins: x 15, width 212, full height 26.
    QCOMPARE(bar.DrawRect(), LcdArea());

    const QImage img = bar.grab().toImage();
    const QRgb blue = qRgb(0, 0, 255);
    // The -3 bar is QRect(68, 21, 53, 5), so its filled columns run from 68 to 120 and its rows
    // from 21 to 25.
    QCOMPARE(img.pixel(68, 23), blue); // left end of the bar
    // Column 120 is the rectangle's right edge (68 + 53 - 1), and row 25 is its bottom.
    QCOMPARE(img.pixel(120, 25), blue); // last column before the origin
    QVERIFY(img.pixel(121, 23) != blue); // the origin column is not filled
    QVERIFY(img.pixel(67, 23) != blue);
    // Row 20 is one pixel above the bar's top at 21.
    QVERIFY(img.pixel(100, 20) != blue); // above the bar's top
    // A long tick at the origin: black from y 13 to 18.
    QCOMPARE(img.pixel(121, 15), qRgb(0, 0, 0));
}

QTEST_MAIN(TestProgressBar)
#include "tst_ProgressBar.moc"
