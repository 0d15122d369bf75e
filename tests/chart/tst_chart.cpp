// The live chart view: points from the record log, its settings, the
// indicator read-out and the switches of the main window.
#include "display/ChartView.h"
#include "waveform/Waveform.h"
#include "waveform/WaveformFormat.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// Every point the tests send is unmarked. The x values are stepped by whole units or by 1/86400,
// which is one second when x counts days, as the datetime axis read-out in indicatorReadsTheLogRow
// relies on.
void Send(TfrmChart& c, double x, float y) { c.AddPoint(x, y, PointMark::None); }

// A record log of n rows whose value texts name the row.
struct Rows : TRecordRowSource {
    // Number of rows the log reports. Zero gives a log in which every row lookup fails.
    int Count = 0;
    int RecordCount() const override { return Count; }
    bool MainValueOfRow(int Row, QString& MainValue, QString& MainUnit) const override
    {
        // Any row outside 0..Count-1, including every row when Count is 0, fails and leaves both
        // outputs untouched. That is what keeps the chart's read-outs at their previous text.
        if (Row < 0 || Row >= Count)
            return false;
        // Rows are zero-based but their texts are one-based: row 0 gives "v1" and "u1". The tests
        // use this to tell which row the chart asked for.
        MainValue = QString("v%1").arg(Row + 1);
        MainUnit = QString("u%1").arg(Row + 1);
        return true;
    }
};

constexpr double kT0 = 45000.75; // 2023-03-15 18:00:00

} // namespace

class TestChart : public QObject {
    Q_OBJECT
private slots:
    // Checks the state of a chart that has received no points: read-outs at "0", a read-only time
    // box, and the waveform's margins, zoom, indicator and datetime axis switched on.
    void creation()
    {
        TfrmChart c;
        QCOMPARE(c.windowTitle(), QString("Chart"));
        QCOMPARE(c.SampleIndexBox()->text(), QString("0"));
        QCOMPARE(c.XValueBox()->text(), QString("0"));
        QCOMPARE(c.YValueBox()->text(), QString("0"));
        QVERIFY(c.XValueBox()->isReadOnly());
        QCOMPARE(c.XValueBox()->toolTip(), QString("Time"));
        TWaveform* w = c.Chart();
        QCOMPARE(w->MarginLeft(), 70);
        QCOMPARE(w->MarginBottom(), 40);
        QVERIFY(w->AllowZoom() && w->IndicatorShow() && w->AxisXIsDatetime());
        QVERIFY(!w->ShowZeroLine());
        QCOMPARE(w->AxisXLabelIntervalMin(), 60.0);
        QCOMPARE(w->font().pixelSize(), 11);
        QCOMPARE(w->MainSeries()->Color(), c.palette().color(QPalette::Link));
    }

    void pointsAppend()
    {
        TfrmChart c;
        Send(c, kT0, 1.25f);
        Send(c, kT0 + 1.0 / 86400, -3.5f);
        QCOMPARE(c.Cnt(), 2);
        // The x values are stored exactly as sent, with no rounding to whole seconds.
        QCOMPARE(c.Chart()->BackXValues(), (TArrOfDouble { kT0, kT0 + 1.0 / 86400 }));
        QCOMPARE(c.Chart()->MainSeries()->YValues(), (TArrOfDouble { 1.25, -3.5 }));
    }

    void newPointEndsZoom()
    {
        TfrmChart c;
        for (int i = 0; i < 10; ++i)
            Send(c, kT0 + i, float(i));
        c.Chart()->ZoomTo(2, 5);
        QVERIFY(c.Chart()->Zoomed());
        Send(c, kT0 + 10, 10.0f);
        // A point that arrives while zoomed returns the view to the full series, and the new point
        // is appended after the ten already there.
        QVERIFY(!c.Chart()->Zoomed());
        QCOMPARE(c.Chart()->MainSeries()->Count(), 11);
        QCOMPARE(c.Chart()->MainSeries()->YValues().back(), 10.0);
    }

    void sameFormatTwiceChangesNothing()
    {
        TfrmChart c;
        TWaveform* w = c.Chart();
        c.SetYLabelFormat("%.3f");
        QCOMPARE(w->AxisYFormat(), QString("%.3f"));
        QCOMPARE(w->MainSeries()->AxisYFormat(), QString("%.3f"));
        // Someone else changes the series format; the same text again from
        // the log must not reach the waveform.
        w->MainSeries()->SetAxisYFormat("%.1f");
        w->SetAxisYFormat("%.1f");
        // The chart compares the new text with the last text it was given, not with the waveform's
        // current format. Repeating "%.3f" is therefore ignored even though the waveform now shows
        // "%.1f". A different text, "%.4f", is passed on.
        c.SetYLabelFormat("%.3f");
        QCOMPARE(w->MainSeries()->AxisYFormat(), QString("%.1f"));
        QCOMPARE(w->AxisYFormat(), QString("%.1f"));
        c.SetYLabelFormat("%.4f");
        QCOMPARE(w->MainSeries()->AxisYFormat(), QString("%.4f"));
    }

    void unitAndRange()
    {
        TfrmChart c;
        c.SetAUnit("mV");
        QCOMPARE(c.UnitLabel()->text(), QString("mV"));
        c.SetRangeMin(-6);
        c.SetRangeMax(6);
        QCOMPARE(c.RangeMin(), -6);
        QCOMPARE(c.RangeMax(), 6);
    }

    void indicatorReadsTheLogRow_data()
    {
        QTest::addColumn<bool>("zoomed");
        QTest::addColumn<int>("row");
        QTest::newRow("full view, point 2") << false << 3;
        QTest::newRow("zoomed on 4..7, first visible") << true << 5;
    }
    // From no indicator, the first Right press lands on index 0, so three presses reach index 2.
    // The sample box shows it one-based as 3, and log row 2 gives "v3". When zoomed on 4..7, one
    // press lands on the first visible index 4, shown as 5.
    void indicatorReadsTheLogRow()
    {
        QFETCH(bool, zoomed);
        QFETCH(int, row);
        Rows rows;
        rows.Count = 10;
        TfrmChart c;
        c.SetRowSource(&rows);
        for (int i = 0; i < 10; ++i)
            Send(c, kT0 + i / 86400.0, float(i));
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        TWaveform* w = c.Chart();
        if (zoomed)
            w->ZoomTo(4, 7);
        w->EnsurePainted();
        w->setFocus();
        const int presses = zoomed ? 1 : 3; // Right from none goes to 0
        for (int i = 0; i < presses; ++i)
            QTest::keyClick(w, Qt::Key_Right);
        QCOMPARE(c.SampleIndexBox()->text(), QString::number(row));
        QCOMPARE(c.YValueBox()->text(), QString("v%1").arg(row));
        QCOMPARE(c.UnitLabel()->text(), QString("u%1").arg(row));
        // Point index row-1 was sent at kT0 + (row-1) seconds. The time box shows that x as a date
        // and a time joined by a space.
        const double x = kT0 + (row - 1) / 86400.0;
        QCOMPARE(c.XValueBox()->text(),
            WaveformFormat::FormatDateTime("yyyy/mm/dd", x) + " " + WaveformFormat::FormatDateTime("hh:mm:ss", x));
        QVERIFY(c.XValueBox()->text().startsWith("2023"));
        // The view handles the read-out: the control draws no text of its own.
        QVERIFY(w->ScreenPicture().pixel(70 + 390, 2) != QColor(Qt::yellow).rgb());
    }

    // End moves the indicator to the last of the five points (index 4). Every row lookup fails on
    // the empty log, so all three read-outs keep their initial "0".
    void emptyLogLeavesReadOuts()
    {
        Rows rows; // no rows
        TfrmChart c;
        c.SetRowSource(&rows);
        for (int i = 0; i < 5; ++i)
            Send(c, kT0 + i, float(i));
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        c.Chart()->setFocus();
        QTest::keyClick(c.Chart(), Qt::Key_End);
        QCOMPARE(c.Chart()->IndicatorIndex(), 4);
        QCOMPARE(c.SampleIndexBox()->text(), QString("0"));
        QCOMPARE(c.XValueBox()->text(), QString("0"));
        QCOMPARE(c.YValueBox()->text(), QString("0"));
    }

    void refilledLogMatchesPoints()
    {
        Rows rows;
        rows.Count = 3;
        TfrmChart c;
        c.SetRowSource(&rows);
        for (int i = 0; i < 3; ++i)
            Send(c, kT0 + i, 1.0f);
        // Clearing restarts the point indices at zero. After two new points and End, the indicator
        // is on index 1, which matches log row 1: the sample box shows "2" and the value box "v2".
        c.ChartControl(1, 0); // the log empties itself and the chart
        rows.Count = 2;
        Send(c, kT0 + 5, 2.0f);
        Send(c, kT0 + 6, 3.0f);
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        c.Chart()->setFocus();
        QTest::keyClick(c.Chart(), Qt::Key_End);
        QCOMPARE(c.SampleIndexBox()->text(), QString("2"));
        QCOMPARE(c.YValueBox()->text(), QString("v2"));
    }

    // Each case is wParam 1 (clear), 2 (switch indicator and zoom, lParam 0 on, otherwise off) or
    // 3 (an unused code). The columns give the expected indicator and zoom state and the point
    // count left.
    void chartControl_data()
    {
        QTest::addColumn<int>("wParam");
        QTest::addColumn<int>("lParam");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("points");
        QTest::newRow("1 clears") << 1 << 0 << true << 0;
        QTest::newRow("2 on") << 2 << 0 << true << 3;
        QTest::newRow("2 off") << 2 << 1 << false << 3;
        QTest::newRow("3 nothing") << 3 << 1 << true << 3;
    }
    void chartControl()
    {
        QFETCH(int, wParam);
        QFETCH(int, lParam);
        TfrmChart c;
        for (int i = 0; i < 3; ++i)
            Send(c, kT0 + i, 1.0f);
        // Indicator and zoom start on by default. Switching both off first makes the "2 on" case
        // show a real change.
        if (wParam == 2 && lParam == 0) { // start from off so switching on shows
            c.Chart()->SetIndicatorShow(false);
            c.Chart()->SetAllowZoom(false);
        }
        c.ChartControl(uintptr_t(wParam), intptr_t(lParam));
        QTEST(c.Chart()->IndicatorShow(), "on");
        QTEST(c.Chart()->AllowZoom(), "on");
        QTEST(c.Chart()->MainSeries()->Count(), "points");
    }

    void indicatorAndReadOutsGoWithTheirPoint()
    {
        Rows rows;
        rows.Count = 3;
        TfrmChart c;
        c.resize(697, 484);
        c.SetRowSource(&rows);
        for (int i = 0; i < 3; ++i)
            Send(c, kT0 + i, float(i));
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        c.Chart()->setFocus();
        QTest::keyClick(c.Chart(), Qt::Key_End);
        QCOMPARE(c.SampleIndexBox()->text(), QString("3"));
        // Counts the pixels of the painted screen picture that are exactly red. The indicator line
        // at the last point accounts for more than 100 of them, and none remain once it is hidden.
        auto redPixels = [&] {
            c.Chart()->EnsurePainted();
            const QImage& img = c.Chart()->ScreenPicture();
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    n += img.pixel(x, y) == QColor(Qt::red).rgb();
            return n;
        };
        QVERIFY(redPixels() > 100);

        // Connecting switches the indicator off: its line leaves the screen.
        c.DeviceConnected();
        QCOMPARE(redPixels(), 0);
        c.DeviceDisconnected();

        // Clearing (also what loading a file starts with) empties the read-outs.
        QTest::keyClick(c.Chart(), Qt::Key_Home);
        QCOMPARE(c.YValueBox()->text(), QString("v1"));
        // Clearing leaves the read-outs empty, not at the "0" of a new chart.
        c.ChartControl(1, 0);
        QVERIFY(c.SampleIndexBox()->text().isEmpty() && c.XValueBox()->text().isEmpty() && c.YValueBox()->text().isEmpty());
    }

    void connectAndDisconnect()
    {
        Rows rows;
        rows.Count = 3;
        TfrmChart c;
        c.SetRowSource(&rows);
        c.SetAUnit("V");
        for (int i = 0; i < 3; ++i)
            Send(c, kT0 + i, 1.0f);
        // Connecting turns off the indicator and zoom, drops the unit and empties all three
        // read-outs. Disconnecting turns the indicator and zoom back on; the unit is not checked
        // afterwards.
        c.DeviceConnected();
        QVERIFY(!c.Chart()->IndicatorShow());
        QVERIFY(!c.Chart()->AllowZoom());
        QCOMPARE(c.AUnit(), QString());
        QCOMPARE(c.UnitLabel()->text(), QString());
        QVERIFY(c.SampleIndexBox()->text().isEmpty() && c.XValueBox()->text().isEmpty() && c.YValueBox()->text().isEmpty());
        c.DeviceDisconnected();
        QVERIFY(c.Chart()->IndicatorShow());
        QVERIFY(c.Chart()->AllowZoom());
    }
};

// The chart is a widget, so the test needs a full application object rather than a GUI-less one.
QTEST_MAIN(TestChart)
#include "tst_chart.moc"
