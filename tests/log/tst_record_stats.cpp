// The record log's statistics against a direct two-pass computation.
#include "log/RecordStats.h"
#include "log/RecordStatsStrip.h"

#include <QLabel>
#include <QPushButton>

#include <QtTest>

#include <cmath>

namespace {

// "1.5 V", "OL V", "----- V", "Lead Error": a main value and a unit.
void AddRow(TRecordStore& s, const QString& cell, double time)
{
    const QStringList parts = cell.split(' ');
    TRecordRow r;
    r.Time = time;
    // No counts from one in the order rows are added, so the first row is 1, then 2, 3 and so on.
    r.No = s.Count() + 1;
    // Only column 0, the main value, is filled. The decimal point passed is '.', so every test
    // cell must use a dot, even in the strip test that displays commas.
    s.SetValueText(r, 0, parts.value(0), QLatin1Char('.'));
    // A cell with no space, such as "Lead", yields an empty unit through the size check rather
    // than a missing second part.
    r.Unit[0] = s.Intern(parts.size() > 1 ? parts.value(1) : QString());
    s.Append(r);
}

// Holds the expected results: value fields in long double, and the times of the first rows that
// reach the minimum and the maximum.
struct Direct {
    int n = 0;
    long double mean = 0, sd = 0, min = 0, max = 0;
    double minTime = 0, maxTime = 0;
};

// Two passes in long double over the numbers, each in base units / scale.
Direct Compute(const QList<QPair<double, double>>& values, double scale)
{
    Direct d;
    d.n = int(values.size());
    // With no numbers every field stays zero, and the check returns after the counts and the unit,
    // before any value comparison.
    if (d.n == 0)
        return d;
    long double sum = 0;
    for (const auto& [v, t] : values)
        sum += v;
    // The mean comes first, and the second pass sums squared deviations from it, so a large common
    // offset cancels before squaring instead of inside a sum of squares.
    d.mean = sum / d.n;
    long double ss = 0;
    for (const auto& [v, t] : values)
        ss += (v - d.mean) * (v - d.mean);
    // Sample deviation, divided by n-1, and 0 for a single value. For 1, 3 and 5: mean 3, ss =
    // 4+0+4 = 8, 8/2 = 4, sqrt = 2.
    d.sd = d.n > 1 ? std::sqrt(ss / (d.n - 1)) : 0;
    d.min = d.max = values[0].first;
    d.minTime = d.maxTime = values[0].second;
    for (const auto& [v, t] : values) {
        // The strict < and > keep the earlier time when a later row ties the current minimum or
        // maximum.
        if (v < d.min) {
            d.min = v;
            d.minTime = t;
        }
        if (v > d.max) {
            d.max = v;
            d.maxTime = t;
        }
    }
    // Scaling comes only after the search and only for display. With scale 1e-3, 0.9 V becomes 900
    // mV, and scaling the deviation the same way is exact because it is linear.
    d.mean /= scale;
    d.sd /= scale;
    d.min /= scale;
    d.max /= scale;
    return d;
}

bool Near(double a, long double b, long double tol)
{
    // Relative tolerance against |b|, with a tiny floor so b = 0 still has a bound; the
    // exact-equality test also passes equal values. For b = 2 and tol 1e-12, the allowed gap is
    // 2e-12.
    return std::fabs(double(a - b)) <= double(tol * std::max<long double>(std::fabs(b), 1e-300L)) || a == double(b);
}

} // namespace

class TestRecordStats : public QObject {
    Q_OBJECT
private slots:
    void againstDirectComputation_data()
    {
        QTest::addColumn<QStringList>("rows");
        // These numbers are only the numbers of the final run, in base units, and they are paired
        // with rows from the end of the table.
        QTest::addColumn<QList<double>>("numbers"); // the rows' numbers in base units
        QTest::addColumn<QString>("unit"); // the unit in use
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("overloads");
        QTest::addColumn<int>("nonNumeric");
        using L = QList<double>;
        QTest::newRow("one row") << QStringList { "1.500 V" } << L { 1.5 } << "V" << 1.0 << 0 << 0;
        // OL and -OL count as overloads, "-----" and "Lead" as non-numeric, and only 1.0, 2.25 and
        // 0.5 enter the mean.
        QTest::newRow("overloads and texts apart")
            << QStringList { "1.000 V", "OL V", "2.250 V", "-OL V", "----- V", "Lead", "0.500 V" }
            << L { 1.0, 2.25, 0.5 } << "V" << 1.0 << 2 << 2;
        // No number at all, so d.n is 0 and only the counts and the unit are compared.
        QTest::newRow("only overloads") << QStringList { "OL V", "-OL V" } << L {} << "V" << 1.0 << 2 << 0;
        // A large offset with small spread: naive sums of squares cancel.
        QTest::newRow("large offset")
            << QStringList { "1000000001 V", "1000000002 V", "1000000003 V", "1000000002 V" }
            << L { 1000000001, 1000000002, 1000000003, 1000000002 } << "V" << 1.0 << 0 << 0;
        QTest::newRow("very different sizes")
            << QStringList { "0.000000001 V", "1000000.0 V", "3.5 V", "-250000.125 V" }
            << L { 1e-9, 1e6, 3.5, -250000.125 } << "V" << 1.0 << 0 << 0;
        // mV and V rows share one run, and values are expected in the latest unit: a scale of 1e-3
        // turns 0.9505 V into 950.5 mV.
        QTest::newRow("ranges of one unit, shown in the latest")
            << QStringList { "900.0 mV", "1.200 V", "OL V", "950.5 mV" }
            << L { 0.9, 1.2, 0.9505 } << "mV" << 1e-3 << 1 << 0;
        // The °C rows start a new run, so 1.0, 2.0 and the OL before them count neither as numbers
        // nor as overloads.
        QTest::newRow("another quantity starts a new run")
            << QStringList { "1.0 V", "2.0 V", "OL V", "25.5 \u00B0C", "26.0 \u00B0C" }
            << L { 25.5, 26.0 } << "\u00B0C" << 1.0 << 0 << 0;
        // 9.99 kΩ and 1.01 MΩ become 9990 and 1010000 Ω, and the MΩ scale of 1e6 applies because
        // it is the last unit.
        QTest::newRow("kilo-ohms and mega-ohms")
            << QStringList { "9.99 k\u03A9", "1.01 M\u03A9" } << L { 9990, 1010000 } << "M\u03A9" << 1e6 << 0 << 0;
    }
    void againstDirectComputation()
    {
        QFETCH(QStringList, rows);
        QFETCH(QList<double>, numbers);
        QFETCH(QString, unit);
        QFETCH(double, scale);
        TRecordStore store;
        TRecordStats stats;
        QList<QPair<double, double>> expected;
        int k = 0;
        for (int i = 0; i < rows.size(); ++i) {
            // Times step one second apart as fractions of a day, i / 86400, so each row's time is
            // distinct.
            AddRow(store, rows[i], 46000 + i / 86400.0);
            // Each row is folded in right after it is added, which exercises the incremental path.
            stats.Add(store, i);
        }
        // The numbers of the run are the last ones given.
        for (int i = int(rows.size()) - 1; i >= 0 && k < numbers.size(); --i) {
            const TRecordRow& r = store.Row(i);
            // Overloads and texts are skipped here, so they take no number.
            if (r.Kind[0] == TValueKind::Number)
                expected.prepend({ numbers[numbers.size() - 1 - k++], r.Time });
        }
        const Direct d = Compute(expected, scale);
        const auto check = [&](const TRecordStats& s) {
            QCOMPARE(s.Count(), int64_t(d.n));
            QTEST(int(s.Overloads()), "overloads");
            QTEST(int(s.NonNumeric()), "nonNumeric");
            QCOMPARE(s.Unit(), unit);
            if (d.n == 0)
                return;
            // On failure, the actual value is printed with 17 significant digits. The deviation
            // gets a looser relative tolerance of 1e-9.
            QVERIFY2(Near(s.Mean(), d.mean, 1e-12L), qPrintable(QString::number(s.Mean(), 'g', 17)));
            QVERIFY2(Near(s.StdDev(), d.sd, 1e-9L), qPrintable(QString::number(s.StdDev(), 'g', 17)));
            QVERIFY(Near(s.Min(), d.min, 1e-15L));
            QVERIFY(Near(s.Max(), d.max, 1e-15L));
            QVERIFY(Near(s.Span(), d.max - d.min, 1e-12L));
            // Times are compared exactly because both sides copy them from the same rows.
            QCOMPARE(s.MinTime(), d.minTime);
            QCOMPARE(s.MaxTime(), d.maxTime);
        };
        check(stats);
        // Recomputed in one go (after a load) gives the same.
        TRecordStats again;
        // A fresh object built from the store alone must match the incremental one.
        again.Recompute(store);
        check(again);
    }

    void resetStartsANewRunWithoutTheTable()
    {
        TRecordStore store;
        TRecordStats stats;
        for (const char* v : { "5.0 V", "7.0 V", "OL V" })
            AddRow(store, v, 1), stats.Add(store, store.Count() - 1);
        // Reset clears the counts and moves RunStart to 3, the index of the next row, while the
        // three rows stay in the store.
        stats.Reset(store);
        QCOMPARE(stats.Count(), int64_t(0));
        QCOMPARE(stats.Overloads(), int64_t(0));
        QCOMPARE(stats.RunStart(), 3);
        for (const char* v : { "1.0 V", "3.0 V" })
            AddRow(store, v, 2), stats.Add(store, store.Count() - 1);
        QCOMPARE(stats.Count(), int64_t(2));
        // Only the rows after the reset count: (1 + 3) / 2 = 2.
        QCOMPARE(stats.Mean(), 2.0);
        QCOMPARE(store.Count(), 5);
        // A load appends rows; the run still starts after the reset.
        AddRow(store, "5.0 V", 3);
        // Recompute keeps RunStart, so it sees only 1, 3 and 5: mean 3, deviation 2, and maximum 5
        // at time 3.
        stats.Recompute(store);
        QCOMPARE(stats.Count(), int64_t(3));
        QCOMPARE(stats.Mean(), 3.0);
        QCOMPARE(stats.StdDev(), 2.0);
        QCOMPARE(stats.Max(), 5.0);
        QCOMPARE(stats.MaxTime(), 3.0);
        // Emptying the table starts over at its first row.
        store.Clear();
        // Clearing both the store and the stats brings RunStart back to 0.
        stats.Clear();
        QCOMPARE(stats.RunStart(), 0);
        QCOMPARE(stats.Count(), int64_t(0));
    }

    void stripShowsTheRunAndResets()
    {
        TRecordStore store;
        TRecordStatsStrip strip(store);
        // The comma changes only the display, so 0.750 V is shown as "0,750".
        strip.SetDecimalPoint(QLatin1Char(','));
        QCOMPARE(strip.lblCount->text(), QString("0"));
        // An en dash stands for a mean not yet defined.
        QCOMPARE(strip.lblMean->text(), QString("\u2013"));
        const double t0 = OleFromDateTime(QDateTime(QDate(2026, 1, 2), QTime(10, 0, 0)));
        for (const char* v : { "1.250 V", "OL V", "0.750 V", "1.000 V", "----- V" }) {
            // Each row lands one second after t0, so 0.750, the third row, is stamped 10:00:02.
            AddRow(store, v, t0 + store.Count() / 86400.0);
            strip.RowAdded(store.Count() - 1);
        }
        // Folded in at once; the first row shows at once, the rows right
        // after it when the labels' rest ends.
        QCOMPARE(strip.Stats().Count(), int64_t(3));
        // The stats count is current at once, but the labels may lag, so QTRY_COMPARE polls until
        // they catch up.
        QTRY_COMPARE(strip.lblCount->text(), QString("3"));
        QCOMPARE(strip.lblOverloads->text(), QString("1"));
        QCOMPARE(strip.lblNonNumeric->text(), QString("1"));
        QCOMPARE(strip.lblMin->text(), QString("0,750"));
        QCOMPARE(strip.lblMinTime->text(), QString("10:00:02"));
        QCOMPARE(strip.lblMax->text(), QString("1,250"));
        QCOMPARE(strip.lblMaxTime->text(), QString("10:00:00"));
        // Mean (1.25 + 0.75 + 1.0) / 3 = 1. Deviations are ±0.25 and 0, so ss = 0.125, 0.125/2 =
        // 0.0625, and sqrt = 0.25.
        QCOMPARE(strip.lblMean->text(), QString("1,0000"));
        QCOMPARE(strip.lblStdDev->text(), QString("0,2500"));
        QCOMPARE(strip.lblSpan->text(), QString("0,500"));

        // The reset button zeroes the run but leaves all five table rows.
        QTest::mouseClick(strip.btnStatsReset, Qt::LeftButton);
        QCOMPARE(strip.lblCount->text(), QString("0"));
        QCOMPARE(strip.lblOverloads->text(), QString("0"));
        QCOMPARE(store.Count(), 5); // the table stays
        AddRow(store, "2.000 V", t0 + 1);
        strip.RowAdded(store.Count() - 1);
        // Refresh updates the labels without waiting for the rest to end.
        strip.Refresh();
        QCOMPARE(strip.lblMean->text(), QString("2,0000"));
        QCOMPARE(strip.lblStdDev->text(), QString("0,0000"));
        // Clearing the table resets the strip's count as well.
        strip.TableCleared();
        QCOMPARE(strip.lblCount->text(), QString("0"));
    }

    // Rows at the meter's pace (a few a second) show in the strip as they
    // come, beside the grid: never a count behind it.
    void stripFollowsEveryRowAtTheMetersPace()
    {
        TRecordStore store;
        TRecordStatsStrip strip(store);
        for (int i = 1; i <= 4; ++i) {
            AddRow(store, "1.000 V", 46000 + i / 86400.0);
            strip.RowAdded(store.Count() - 1);
            // At this pace each new row is shown at once, with no wait, so the label never lags
            // the grid.
            QCOMPARE(strip.lblCount->text(), QString::number(i));
            QTest::qWait(TRecordStatsStrip::RefreshMs + 60); // the next reading, 300 ms later
        }
        // A burst (a loaded file, a fast replay): shown whole once it ends.
        for (int i = 0; i < 50; ++i) {
            AddRow(store, "2.000 V", 46001 + i / 86400.0);
            strip.RowAdded(store.Count() - 1);
        }
        // Fifty rows in a burst may be shown late, but QTRY waits until the label reaches 4 + 50 =
        // 54.
        QTRY_COMPARE(strip.lblCount->text(), QString::number(54));
    }

    // Rows "function|other|value unit": a change of function, unit or REL
    // starts a new run, and the strip says from which row; MaxMin or a
    // prefix alone does not.
    void changeOfQuantityStartsANewRun_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("mean");
        QTest::addColumn<QString>("quantity");
        // Switching to VDC starts the run at row 3: count 2 and mean (4 + 5) / 2 = 4.5.
        QTest::newRow("VAC then VDC") << QStringList { "VAC||229.0 V", "VAC||231.0 V", "VDC||4.0 V", "VDC||5.0 V" } << 2
                                      << 4.5 << "VDC, V, from row 3";
        QTest::newRow("absolute then REL") << QStringList { "VDC||4.9 V", "VDC|Rel|0.1 V", "VDC|Rel|-0.1 V" } << 2
                                           << 0.0 << "VDC REL, V, from row 2";
        QTest::newRow("REL off again") << QStringList { "VDC|Rel|0.1 V", "VDC||4.0 V", "VDC||6.0 V" } << 2 << 5.0
                                       << "VDC, V, from row 2";
        // Adding MaxMin beside Rel keeps the same run, so both rows count and no "from row" is
        // shown.
        QTest::newRow("MaxMin with REL stays REL") << QStringList { "VDC|Rel|1.0 V", "VDC|MaxMin,Rel|3.0 V" } << 2
                                                   << 2.0 << "VDC REL, V";
        // A prefix change alone keeps the run: 1.0 V is 1000 mV, and the mean with 500 mV is 750
        // mV.
        QTest::newRow("prefix only") << QStringList { "VDC||1.0 V", "VDC||500.0 mV" } << 2 << 750.0 << "VDC, mV";
        // °C to °F is a different unit, so only the 68.0 row counts.
        QTest::newRow("degrees") << QStringList { "Celsius||20.0 \u00B0C", "Celsius||68.0 \u00B0F" } << 1 << 68.0
                                 << "Celsius, \u00B0F, from row 2";
    }
    void changeOfQuantityStartsANewRun()
    {
        QFETCH(QStringList, rows);
        TRecordStore store;
        TRecordStatsStrip strip(store);
        for (const QString& row : rows) {
            const QStringList f = row.split('|');
            // The time is the row's index: 0, 1, 2 and so on.
            AddRow(store, f[2], store.Count());
            TRecordRow& r = store.Row(store.Count() - 1);
            // Modes are set after AddRow but before RowAdded, so the strip sees them when it folds
            // the row in.
            r.Mode[0] = store.Intern(f[0]);
            // The middle field, such as "Rel" or "MaxMin,Rel", goes into Mode[2].
            r.Mode[2] = store.Intern(f[1]);
            strip.RowAdded(store.Count() - 1);
        }
        QTEST(int(strip.Stats().Count()), "count");
        QFETCH(double, mean);
        QVERIFY(std::fabs(strip.Stats().Mean() - mean) < 1e-9);
        strip.Refresh();
        QTEST(strip.lblQuantity->text(), "quantity");
        // The same from scratch, as after a load.
        TRecordStats again;
        again.Recompute(store);
        QCOMPARE(again.Count(), strip.Stats().Count());
        QCOMPARE(again.Mean(), strip.Stats().Mean());
    }

    void unitPrefixes_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("base");
        QTest::addColumn<double>("factor");
        QTest::newRow("mV") << "mV" << "V" << 1e-3;
        QTest::newRow("uA") << "uA" << "A" << 1e-6;
        QTest::newRow("micro sign") << "\u00B5F" << "F" << 1e-6;
        QTest::newRow("nF") << "nF" << "F" << 1e-9;
        QTest::newRow("kHz") << "kHz" << "Hz" << 1e3;
        QTest::newRow("MOhm") << "M\u03A9" << "\u03A9" << 1e6;
        QTest::newRow("ms") << "ms" << "s" << 1e-3;
        QTest::newRow("V alone") << "V" << "V" << 1.0;
        // A bare "m" is not split into a milli prefix with an empty base.
        QTest::newRow("m alone") << "m" << "m" << 1.0;
        // "dBm" stays whole even though it ends in a letter that could be read as a prefix or
        // base.
        QTest::newRow("dBm is no prefix") << "dBm" << "dBm" << 1.0;
        QTest::newRow("percent") << "%" << "%" << 1.0;
    }
    void unitPrefixes()
    {
        QFETCH(QString, unit);
        const TUnitScale s = SplitUnit(unit);
        QTEST(s.Base, "base");
        QTEST(s.Factor, "factor");
    }
};

// QTEST_MAIN is used instead of the GUI-less form because the strip tests build widgets and click
// buttons.
QTEST_MAIN(TestRecordStats)
#include "tst_record_stats.moc"
