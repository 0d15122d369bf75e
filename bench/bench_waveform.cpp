// The chart control's painting against a plain polyline through every value,
// at the size the views give it.
#include "waveform/Waveform.h"

#include <QPainter>
#include <QPolygon>
#include <QRandomGenerator>

#include "BenchSize.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 697; // the chart view's client, less its read-out strip
constexpr int kHeight = 448;

struct Data {
    TArrOfDouble X, Y;
};

Data RandomWalk(size_t n)
{
    QRandomGenerator rnd(417);
    Data d;
    d.X.resize(n);
    d.Y.resize(n);
    double w = 0;
    for (size_t i = 0; i < n; ++i) {
        d.X[i] = 45000.0 + double(i) / 86400.0; // one value a second
        d.Y[i] = (w += rnd.generateDouble() * 2 - 1);
    }
    return d;
}

// The settings of the live chart and the recording view.
void ViewSettings(TWaveform& w)
{
    w.resize(kWidth, kHeight);
    w.SetMargins(70, 25, 30, 40);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    w.setFont(f);
    w.SetAxisYAuto(true);
    w.SetAxisXLabels(true);
    w.SetAxisXLabelIntervalMin(60);
    w.SetAxisXIsDatetime(true);
    w.SetAxisYLabels(true);
    w.SetAxisYLabelIntervalMin(15);
    w.SetAllowZoom(true);
    w.SetIndicatorShow(true);
    w.SetShowZeroLine(false);
}

void BM_WaveformPaint(benchmark::State& state)
{
    const Data d = RandomWalk(size_t(state.range(0)));
    TWaveform w;
    ViewSettings(w);
    w.MainSeries()->AddXYValues(d.X, d.Y);
    w.PaintPicture();
    for (auto _ : state) {
        w.PaintPicture();
        benchmark::DoNotOptimize(w.PaintRect().constBits());
    }
}
BENCHMARK(BM_WaveformPaint)->Arg(BenchSize(10000, 1000))->Arg(BenchSize(1000000, 2000))->Unit(benchmark::kMillisecond);

// The same values as one QPainter polyline with a vertex per value (points
// computed beforehand, so only the drawing is timed).
void BM_PolylinePaint(benchmark::State& state)
{
    const Data d = RandomWalk(size_t(state.range(0)));
    TWaveform w;
    ViewSettings(w);
    w.MainSeries()->AddXYValues(d.X, d.Y);
    w.PaintPicture();
    QPolygon poly;
    poly.reserve(int(d.Y.size()));
    for (const QPoint& p : w.MainSeries()->Points())
        poly << w.ToClient(p);
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        img.fill(Qt::white);
        QPainter p(&img);
        p.setPen(QPen(QColor(0, 102, 204), 0));
        p.drawPolyline(poly);
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_PolylinePaint)->Arg(BenchSize(10000, 1000))->Arg(BenchSize(1000000, 2000))->Unit(benchmark::kMillisecond);

// A live chart holding many values gets one more and repaints.
void BM_WaveformAppend(benchmark::State& state)
{
    const Data d = RandomWalk(size_t(state.range(0)));
    TWaveform w;
    ViewSettings(w);
    w.MainSeries()->AddXYValues(d.X, d.Y);
    w.PaintPicture();
    double x = d.X.back(), y = d.Y.back();
    for (auto _ : state) {
        x += 1.0 / 86400.0;
        y += 0.25;
        w.MainSeries()->AddXYValue(x, y);
        w.PaintPicture();
        benchmark::DoNotOptimize(w.PaintRect().constBits());
    }
}
BENCHMARK(BM_WaveformAppend)->Arg(BenchSize(1000000, 1000))->Unit(benchmark::kMillisecond);

} // namespace
