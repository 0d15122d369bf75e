#include "SimMeter.h"

#include "protocol/Frame.h"
#include "protocol/Protocol.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr int64_t Never = std::numeric_limits<int64_t>::max();
constexpr double Pi = 3.14159265358979323846;
// A host that reads nothing for this long gets no back-log of readings made
// up for it: the meter only keeps measuring from now on.
constexpr int64_t MaxCatchUpMs = 5000;
// Readings are skipped while this many bytes still wait for the wire, so
// the stream never asks more of the link than it can carry.
constexpr uint64_t MaxInFlight = 160;
// Bytes a waiting reader is woken for on a paced link (about 17 ms' worth).
constexpr uint64_t ReleaseQuantum = 16;

uint64_t SplitMix(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

float RoundTo(double v, uint8_t dot)
{
    const double scale = std::pow(10.0, dot);
    return static_cast<float>(std::round(v * scale) / scale);
}

TValueRecord MakeRecord(double v, uint8_t dot, uint8_t ol, const QByteArray& unit)
{
    TValueRecord r;
    r.Value = std::isfinite(v) ? RoundTo(v, dot) : 0.0f;
    r.Vst = static_cast<uint8_t>((dot << 4) | (ol & 0x0F));
    r.Unit = unit.left(8);
    return r;
}

// A value in a range's unit with the overload code the range gives it.
TValueRecord RangeRecord(double base, const TSimFunction& f, const TSimRange& range,
    bool symmetric, const QByteArray& unit)
{
    const double v = base / range.Factor;
    const double lower = symmetric ? -static_cast<double>(range.Max) : SimRangeLower(f, range);
    const uint8_t ol = v > range.Max ? Overload::Positive : v < lower ? Overload::Negative : Overload::Valid;
    return MakeRecord(v, range.Dot, ol, unit);
}

bool IsAcFunction(uint8_t function)
{
    switch (function) {
    case 0x11:
    case 0x21:
    case 0x82:
    case 0x92:
    case 0xA2:
        return true;
    default:
        return false;
    }
}

void PutName(std::vector<uint8_t>& out, const QByteArray& text, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        out.push_back(i < static_cast<size_t>(text.size()) ? static_cast<uint8_t>(text[int(i)]) : 0);
}

} // namespace

TSimMeter::TSimMeter(bool Paced, uint32_t Seed)
    : FPaced(Paced)
    , FSeed(Seed)
    , FStart(Clock::now())
    , FLinkPaced(Paced)
{
    if (FPaced) {
        const QDateTime local = QDateTime::currentDateTime();
        FClockStart = QDateTime(local.date(), local.time(), Qt::UTC);
    } else {
        FClockStart = QDateTime(QDate(2024, 5, 23), QTime(9, 4, 5), Qt::UTC);
    }
    std::lock_guard lk(FLock);
    PreloadLocked();
}

TSimMeter::~TSimMeter()
{
    // Wake a reader that might still wait; its owner stops it before this.
    FWake.notify_all();
}

// ---------------------------------------------------------------- clock

int64_t TSimMeter::ClockMsLocked() const
{
    if (!FPaced)
        return FVirtualMs;
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - FStart).count();
}

int64_t TSimMeter::NowMs() const
{
    std::lock_guard lk(FLock);
    return ClockMsLocked();
}

uint32_t TSimMeter::PackedAtLocked(int64_t ms) const
{
    const QDateTime dt = FClockStart.addMSecs(ms);
    TPackedDateTime p;
    p.Year = std::clamp(dt.date().year(), 2000, 2063);
    p.Month = dt.date().month();
    p.Day = dt.date().day();
    p.Hour = dt.time().hour();
    p.Minute = dt.time().minute();
    p.Second = dt.time().second();
    return p.Encode();
}

uint32_t TSimMeter::PackedNow() const
{
    std::lock_guard lk(FLock);
    return PackedAtLocked(ClockMsLocked());
}

void TSimMeter::SetClockStart(const QDateTime& dt)
{
    std::lock_guard lk(FLock);
    FClockStart = QDateTime(dt.date(), dt.time(), Qt::UTC);
}

void TSimMeter::SetLinkPaced(bool on)
{
    std::lock_guard lk(FLock);
    if (FPaced)
        return; // real time is always paced
    TransmitLocked(FVirtualMs);
    FLinkPaced = on;
    if (!on)
        FReleased = FEnqueued;
    else if (FReleased < FEnqueued) {
        FBusyStartMs = FVirtualMs;
        FBusyBase = FReleased;
    }
    FWake.notify_all();
}

void TSimMeter::Advance(int ms)
{
    if (FPaced || ms <= 0)
        return;
    {
        std::lock_guard lk(FLock);
        FVirtualMs += ms;
        UpdateLocked(FVirtualMs);
    }
    FWake.notify_all();
}

// ---------------------------------------------------------------- link

void TSimMeter::TransmitLocked(int64_t t)
{
    if (!FLinkPaced || FReleased >= FEnqueued || t <= FBusyStartMs)
        return;
    const uint64_t due = FBusyBase + static_cast<uint64_t>((t - FBusyStartMs) * BytesPerSecond / 1000);
    FReleased = std::min(FEnqueued, std::max(FReleased, due));
}

int64_t TSimMeter::NextOutputDueLocked() const
{
    int64_t due = Never;
    if (FLinkPaced && FReleased < FEnqueued) {
        // Wake the reader for a handful of bytes at a time, as a bridge
        // hands them over in reports, not for every byte.
        const uint64_t k = std::min(FEnqueued, FReleased + ReleaseQuantum) - FBusyBase;
        due = FBusyStartMs + static_cast<int64_t>((k * 1000 + BytesPerSecond - 1) / BytesPerSecond);
    }
    if (FStreaming)
        due = std::min(due, FNextTickMs);
    return due;
}

void TSimMeter::EnqueueLocked(const std::vector<uint8_t>& bytes, int64_t t)
{
    if (bytes.empty() || FOut.size() + bytes.size() > MaxQueuedBytes)
        return; // nobody reads: drop as an overrun FIFO would
    TransmitLocked(t);
    if (FLinkPaced && FReleased == FEnqueued) {
        // The link was idle: a new busy spell starts with these bytes.
        FBusyStartMs = t;
        FBusyBase = FReleased;
    }
    FOut.insert(FOut.end(), bytes.begin(), bytes.end());
    FEnqueued += bytes.size();
    if (!FLinkPaced)
        FReleased = FEnqueued;
    FWake.notify_all();
}

void TSimMeter::SendFrameLocked(uint8_t code, const std::vector<uint8_t>& payload, int64_t t)
{
    std::vector<uint8_t> frame = BuildFrame(code, payload);
    const auto fault = std::find_if(FFaults.begin(), FFaults.end(),
        [code](const TFault& f) { return f.Code < 0 || f.Code == code; });
    if (fault != FFaults.end()) {
        const TFault f = *fault;
        FFaults.erase(fault);
        switch (f.Kind) {
        case TFaultKind::Drop:
            return;
        case TFaultKind::Corrupt:
            frame.back() ^= 0x5A;
            break;
        case TFaultKind::Cut:
            frame.resize(std::min(frame.size(), f.Keep ? f.Keep : frame.size() / 2));
            break;
        }
    }
    EnqueueLocked(frame, t);
}

void TSimMeter::FromHost(const uint8_t* Data, size_t Size)
{
    if (!Data || !Size)
        return;
    {
        std::lock_guard lk(FLock);
        const int64_t now = ClockMsLocked();
        UpdateLocked(now);
        for (const TSimFrame& f : FSplitter.Feed(Data, Size)) {
            FCommandLog.push_back(f);
            HandleFrameLocked(f, now);
        }
    }
    FWake.notify_all();
}

size_t TSimMeter::ToHost(uint8_t* Buffer, size_t Max, int TimeoutMs)
{
    if (!Buffer || !Max)
        return 0;
    std::unique_lock lk(FLock);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(0, TimeoutMs));
    for (;;) {
        UpdateLocked(ClockMsLocked());
        const size_t n = std::min(Max, AvailableLocked());
        if (n) {
            std::copy_n(FOut.begin(), n, Buffer);
            FOut.erase(FOut.begin(), FOut.begin() + static_cast<std::ptrdiff_t>(n));
            FRead += n;
            return n;
        }
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            return 0;
        Clock::time_point wake = deadline;
        if (FPaced) {
            const int64_t due = NextOutputDueLocked();
            if (due != Never)
                wake = std::min(wake, FStart + std::chrono::milliseconds(due));
        }
        ++FWaitingReaders;
        FWake.wait_until(lk, wake);
        --FWaitingReaders;
    }
}

size_t TSimMeter::Waiting() const
{
    std::lock_guard lk(FLock);
    return AvailableLocked();
}

void TSimMeter::SetBaudRate(uint32_t Baud)
{
    std::lock_guard lk(FLock);
    FBaud = Baud;
}

void TSimMeter::Purge()
{
    std::lock_guard lk(FLock);
    FOut.clear();
    FRead = FReleased = FEnqueued;
    FSplitter.Reset();
}

// ---------------------------------------------------------------- time passing

void TSimMeter::UpdateLocked(int64_t now)
{
    if (FPaced && now - FNextTickMs > MaxCatchUpMs) {
        const int64_t skip = (now - MaxCatchUpMs - FNextTickMs) / ReadingPeriodMs;
        FNextTickMs += skip * ReadingPeriodMs;
    }
    for (;;) {
        const int64_t sampleAt = FRec.Active ? FRec.NextSampleMs : Never;
        const int64_t endAt = FRec.Active ? FRec.EndMs : Never;
        const int64_t t = std::min({ FNextTickMs, sampleAt, endAt });
        if (t > now)
            break;
        TransmitLocked(t);
        if (t == sampleAt)
            TakeSampleLocked(t);
        else if (t == endAt)
            FinishRecordingLocked(t);
        else {
            TickLocked(t);
            FNextTickMs += ReadingPeriodMs;
        }
    }
    TransmitLocked(now);
}

void TSimMeter::TickLocked(int64_t t)
{
    FLast = BuildReadingLocked(t);
    if (FStreaming && FEnqueued - FReleased <= MaxInFlight)
        SendFrameLocked(Reply::Reading, EncodeReadingPayload(FLast), t);
}

void TSimMeter::TakeSampleLocked(int64_t t)
{
    const TMeasured m = MeasureLocked(FMode, t);
    FRec.Rec.Samples.push_back({ m.Reading.Main.Value, m.Reading.Main.Vst, PackedAtLocked(t) });
    FRec.NextSampleMs += int64_t(FRec.Rec.Interval) * 1000;
    if (FRec.Rec.Samples.size() >= MaxSamples)
        FinishRecordingLocked(t); // memory full
}

void TSimMeter::FinishRecordingLocked(int64_t t)
{
    if (!FRec.Active)
        return;
    FRec.Rec.Duration = static_cast<uint32_t>(
        std::min<int64_t>(FRec.Rec.PlannedSeconds, std::max<int64_t>(0, (t - FRec.StartMs) / 1000)));
    FRecordings.push_back(std::move(FRec.Rec));
    FRec = TRunningRecording();
    FMode.RangeLocked = FMaxMin.Active;
}

// ---------------------------------------------------------------- measuring

double TSimMeter::Noise(int64_t t, int channel) const
{
    const uint64_t h = SplitMix(SplitMix(FSeed ^ (uint64_t(uint32_t(channel)) << 40)) ^ uint64_t(t));
    return (static_cast<double>(h >> 11) / static_cast<double>(1ull << 53)) * 2.0 - 1.0;
}

// Channel 0: the main input; 1: the second quantity (frequency of an AC
// signal, or the T2 probe); 2: peak ripple.
double TSimMeter::InputLocked(const TSimFunction& f, int64_t t, int channel) const
{
    // A fixed input is exact on every channel, so tests can predict values.
    if (FInput) {
        if (f.IsTemperature)
            return channel == 1 ? *FInput - 2.5 : *FInput;
        return channel == 1 ? 50.0 : channel == 2 ? 1.0 : *FInput;
    }
    const double phase = f.Function * 0.37 + channel * 1.3;
    const double slow = std::sin(2 * Pi * static_cast<double>(t) / 20000.0 + phase);
    const double noise = Noise(t, f.Function * 8 + channel);
    if (f.IsTemperature)
        return f.Nominal + (channel == 1 ? 0.2 * slow - 2.5 : 0.3 * slow) + 0.02 * noise;
    if (channel == 1)
        return 50.0 + 0.02 * slow + 0.005 * noise;
    if (channel == 2)
        return 1.0 + 0.002 * noise;
    return f.Nominal * (1.0 + 0.004 * slow + 0.0004 * noise);
}

TSimMeter::TMeasured TSimMeter::MeasureLocked(const TModeState& m, int64_t t) const
{
    TMeasured out;
    TReading& r = out.Reading;
    r.MeasureCode = m.Code;
    r.Range = m.Range;
    r.Variant = TReadingVariant::Plain;
    if (m.Auto)
        r.Flags |= ReadingFlag::Auto;
    out.Range = m.Range;

    const TSimFunction* f = FindSimFunction(static_cast<uint8_t>(m.Code >> 8));
    if (!f) {
        // A code no function of ours knows (set directly by a test): a
        // reading without a value.
        r.Main = MakeRecord(0, 0, 3, QByteArray());
        return out;
    }
    TSimModeKind kind = TSimModeKind::Plain;
    if (const auto k = SimModeOf(m.Code))
        kind = *k;
    else {
        const unsigned primary = (m.Code >> 4) & 0x0F;
        if (primary >= 1 && primary <= f->Primaries.size())
            kind = f->Primaries[primary - 1];
    }

    const double x = InputLocked(*f, t, 0);
    const bool ac = IsAcFunction(f->Function);

    // Quantities in base units; temperatures in the display's degrees.
    auto toDisplayDeg = [f](double c) { return f->Fahrenheit ? c * 9.0 / 5.0 + 32.0 : c; };
    double q = x;
    double peakMax = 0, peakMin = 0;
    double t1 = 0, t2 = 0;
    switch (kind) {
    case TSimModeKind::LowPass:
        q = x * 0.997;
        break;
    case TSimModeKind::AcDc:
        q = x * 1.015;
        break;
    case TSimModeKind::Peak: {
        const double ripple = InputLocked(*f, t, 2);
        if (ac) {
            peakMax = x * std::sqrt(2.0) * ripple;
            peakMin = -x * std::sqrt(2.0) * (2.0 - ripple);
        } else {
            peakMax = x + std::abs(x) * 0.01 * ripple;
            peakMin = x - std::abs(x) * 0.01 * (2.0 - ripple);
        }
        q = std::max(std::abs(peakMax), std::abs(peakMin));
        break;
    }
    case TSimModeKind::T1T2:
    case TSimModeKind::T2T1:
    case TSimModeKind::T1MinusT2:
    case TSimModeKind::T2MinusT1:
        t1 = toDisplayDeg(x);
        t2 = toDisplayDeg(InputLocked(*f, t, 1));
        q = std::max(std::abs(t1), std::abs(t2));
        break;
    default:
        break;
    }

    // Range: the first that holds the value when Auto, else the one chosen.
    const int count = static_cast<int>(f->Ranges.size());
    int index = std::clamp<int>(m.Range, 1, count);
    if (m.Auto && !m.RangeLocked && !f->IsTemperature) {
        index = count;
        for (int i = 1; i <= count; ++i) {
            if (std::abs(q) / f->Ranges[i - 1].Factor <= f->Ranges[i - 1].Max) {
                index = i;
                break;
            }
        }
    }
    if (m.Auto && !m.RangeLocked)
        out.Range = static_cast<uint8_t>(index);
    r.Range = out.Range;
    const TSimRange& range = f->Ranges[index - 1];
    const QByteArray unit(range.Unit);
    out.Factor = range.Factor;

    uint16_t flags = ReadingFlag::Bar;
    TValueRecord bar;
    switch (kind) {
    case TSimModeKind::Plain:
    case TSimModeKind::LowPass:
        r.Main = RangeRecord(q, *f, range, false, unit);
        out.MainBase = q;
        bar = r.Main;
        break;
    case TSimModeKind::AcDc:
        r.Main = RangeRecord(q, *f, range, false, unit + "ac+dc");
        out.MainBase = q;
        bar = RangeRecord(q, *f, range, false, unit);
        break;
    case TSimModeKind::Hz:
        r.Main = RangeRecord(q, *f, range, false, unit);
        r.Aux1 = MakeRecord(InputLocked(*f, t, 1), 2, Overload::Valid, "Hz");
        flags |= ReadingFlag::Aux1;
        out.MainBase = q;
        bar = r.Main;
        break;
    case TSimModeKind::Peak:
        r.Main = RangeRecord(peakMax, *f, range, true, unit);
        r.Aux2 = RangeRecord(peakMin, *f, range, true, unit);
        flags |= ReadingFlag::Peak | ReadingFlag::Aux2;
        out.MainBase = peakMax;
        bar = r.Main;
        break;
    case TSimModeKind::DBV:
    case TSimModeKind::DBm: {
        const TValueRecord volts = RangeRecord(q, *f, range, false, unit);
        const double v = std::max(std::abs(q), 1e-6);
        const double db = kind == TSimModeKind::DBV ? 20.0 * std::log10(v)
                                                    : 10.0 * std::log10(v * v / 600.0 / 0.001);
        r.Main = MakeRecord(db, 2, volts.OL(), kind == TSimModeKind::DBV ? "dBV" : "dBm");
        r.Aux1 = volts;
        flags |= ReadingFlag::Aux1;
        out.MainBase = r.Main.Value;
        out.Factor = 1;
        bar = volts;
        break;
    }
    case TSimModeKind::T1T2:
    case TSimModeKind::T2T1:
    case TSimModeKind::T1MinusT2:
    case TSimModeKind::T2MinusT1: {
        const TValueRecord r1 = RangeRecord(t1, *f, range, false, unit);
        const TValueRecord r2 = RangeRecord(t2, *f, range, false, unit);
        if (kind == TSimModeKind::T1T2 || kind == TSimModeKind::T2T1) {
            const bool first = kind == TSimModeKind::T1T2;
            r.Main = first ? r1 : r2;
            r.Aux2 = first ? r2 : r1;
            out.MainBase = first ? t1 : t2;
            flags |= ReadingFlag::Aux2;
        } else {
            const double diff = kind == TSimModeKind::T1MinusT2 ? t1 - t2 : t2 - t1;
            r.Main = RangeRecord(diff, *f, range, true, unit);
            if (r1.OL() || r2.OL())
                r.Main.Vst = static_cast<uint8_t>((r.Main.Vst & 0xF0) | 3); // no difference without both probes
            r.Aux2 = r1;
            r.Aux3 = r2;
            out.MainBase = diff;
            flags |= ReadingFlag::Aux2 | ReadingFlag::Aux3;
        }
        bar = r.Main;
        break;
    }
    }

    if (SimCodeIsRel(m.Code)) {
        // REL: the difference to the reference, with the reference and the
        // measurement itself as second and third values.
        const TValueRecord measured = r.Main;
        const double ref = m.RelRefBase / out.Factor;
        const double rel = out.MainBase / out.Factor - ref;
        r.Main = MakeRecord(rel, measured.Dot(), measured.OL(), measured.Unit);
        r.Aux2 = MakeRecord(ref, measured.Dot(), Overload::Valid, measured.Unit);
        r.Aux3 = measured;
        flags = static_cast<uint16_t>((flags & ~(ReadingFlag::Aux1 | ReadingFlag::Aux2 | ReadingFlag::Aux3))
            | ReadingFlag::Rel | ReadingFlag::Aux2 | ReadingFlag::Aux3);
        bar = r.Main;
        bar.Unit = QByteArray(range.Unit);
    }

    if (f->IsVoltage && std::abs(q) >= 30.0)
        flags |= ReadingFlag::Hv;
    r.Flags |= flags;
    // The bar stays inside the scale: an overload pins it to the end.
    if (bar.OL() == Overload::Positive)
        r.BarValue = range.Max;
    else if (bar.OL() == Overload::Negative)
        r.BarValue = static_cast<float>(SimRangeLower(*f, range));
    else
        r.BarValue = bar.Value;
    r.BarUnit = bar.Unit.left(8);
    return out;
}

TReading TSimMeter::BuildReadingLocked(int64_t t)
{
    const TMeasured m = MeasureLocked(FMode, t);
    if (FMode.Auto && !FMode.RangeLocked)
        FMode.Range = m.Range;
    TReading r = m.Reading;
    r.Flags |= FExtraFlags;

    if (FMaxMin.Active) {
        const TValueRecord& v = r.Main;
        if (v.OL() == Overload::Positive)
            FMaxMin.MaxOL = true;
        else if (v.OL() == Overload::Negative)
            FMaxMin.MinOL = true;
        else if (v.OL() == Overload::Valid) {
            const uint32_t at = static_cast<uint32_t>((t - FMaxMin.StartMs) / 1000);
            if (FMaxMin.Count == 0 || v.Value > FMaxMin.Max) {
                FMaxMin.Max = v.Value;
                FMaxMin.MaxAt = at;
            }
            if (FMaxMin.Count == 0 || v.Value < FMaxMin.Min) {
                FMaxMin.Min = v.Value;
                FMaxMin.MinAt = at;
            }
            FMaxMin.Sum += v.Value;
            ++FMaxMin.Count;
        }
    }

    if (FHold)
        r.Flags |= ReadingFlag::Hold;
    if (FRec.Active)
        r.Flags |= ReadingFlag::Record_;
    if (FCompare)
        r.Flags |= ReadingFlag::COMP;

    const uint8_t dot = r.Main.Dot();
    if (FMaxMin.Active) {
        r.Flags |= ReadingFlag::MaxMin | ReadingFlag::Aux1 | ReadingFlag::Aux2 | ReadingFlag::Aux3;
        r.Flags &= static_cast<uint16_t>(~ReadingFlag::Bar);
        r.Variant = TReadingVariant::MaxMin;
        const bool any = FMaxMin.Count > 0;
        const uint8_t none = any ? Overload::Valid : 3;
        r.Aux1 = MakeRecord(FMaxMin.Max, dot, FMaxMin.MaxOL ? Overload::Positive : none, r.Main.Unit);
        r.Aux2 = MakeRecord(any ? FMaxMin.Sum / FMaxMin.Count : 0, dot, none, r.Main.Unit);
        r.Aux3 = MakeRecord(FMaxMin.Min, dot, FMaxMin.MinOL ? Overload::Negative : none, r.Main.Unit);
        r.MaxMinAux1Time = FMaxMin.MaxAt;
        r.MaxMinAux2Time = static_cast<uint32_t>(std::max<int64_t>(0, t - FMaxMin.StartMs) / 1000);
        r.MaxMinAux3Time = FMaxMin.MinAt;
        r.MaxMinUnit = r.Main.Unit;
    } else if (FCompare) {
        r.Flags &= static_cast<uint16_t>(~(ReadingFlag::Aux1 | ReadingFlag::Aux2 | ReadingFlag::Aux3));
        r.Variant = TReadingVariant::Comp;
        r.COMPMode = FCompare->Mode & 0x0F;
        r.COMPDot = dot;
        r.COMPValue1 = FCompare->Value1;
        r.COMPValue2 = FCompare->Value2;
        const float v = r.Main.Value;
        bool pass = false;
        switch (r.COMPMode) {
        case 0: pass = v >= FCompare->Value2 && v <= FCompare->Value1; break;
        case 1: pass = v < FCompare->Value2 || v > FCompare->Value1; break;
        case 2: pass = v < FCompare->Value1; break;
        case 3: pass = v > FCompare->Value1; break;
        default: break;
        }
        r.COMPResult = r.Main.OL() != Overload::Valid || r.COMPMode > 3 ? 2 : (pass ? 0 : 1);
    } else if (FRec.Active) {
        r.Flags &= static_cast<uint16_t>(
            ~(ReadingFlag::Aux1 | ReadingFlag::Aux2 | ReadingFlag::Aux3 | ReadingFlag::Bar));
        r.Variant = TReadingVariant::Record;
        r.RecordElapse = static_cast<uint32_t>(std::max<int64_t>(0, t - FRec.StartMs) / 1000);
        const int64_t left = std::max<int64_t>(0, (FRec.EndMs - t + 999) / 1000);
        r.RecordRemainning = static_cast<uint32_t>(std::min<int64_t>(left, UINT32_MAX));
        r.RecordSamples = static_cast<uint32_t>(FRec.Rec.Samples.size());
        r.RecordStartTime = FRec.Rec.StartTime;
    }

    if (FHold) {
        // The display is frozen: the values stay, the state around them not.
        if (!FHeld || FHeld->Variant != r.Variant)
            FHeld = r;
        const TReading& h = *FHeld;
        const uint16_t valueFlags = ReadingFlag::Aux1 | ReadingFlag::Aux2 | ReadingFlag::Aux3 | ReadingFlag::Bar;
        r.Flags = static_cast<uint16_t>((r.Flags & ~valueFlags) | (h.Flags & valueFlags));
        r.Main = h.Main;
        r.Aux1 = h.Aux1;
        r.Aux2 = h.Aux2;
        r.Aux3 = h.Aux3;
        r.BarValue = h.BarValue;
        r.BarUnit = h.BarUnit;
        r.COMPResult = h.COMPResult;
        r.MaxMinAux1Time = h.MaxMinAux1Time;
        r.MaxMinAux2Time = h.MaxMinAux2Time;
        r.MaxMinAux3Time = h.MaxMinAux3Time;
        r.MaxMinUnit = h.MaxMinUnit;
    }
    return r;
}

// ---------------------------------------------------------------- commands

void TSimMeter::AckLocked(uint8_t code, bool accepted, int64_t now)
{
    SendFrameLocked(Reply::Ack, { code, static_cast<uint8_t>(accepted ? 0 : 1) }, now);
}

void TSimMeter::SendCountLocked(uint8_t sub, size_t count, int64_t now)
{
    std::vector<uint8_t> p { sub };
    PutU16(p, static_cast<uint16_t>(std::min<size_t>(count, 0xFFFF)));
    SendFrameLocked(Reply::Count, p, now);
}

void TSimMeter::ChangeModeLocked(uint16_t code, int64_t now)
{
    const uint8_t oldFunction = static_cast<uint8_t>(FMode.Code >> 8);
    const uint16_t oldCode = FMode.Code;
    if (static_cast<uint8_t>(code >> 8) != oldFunction) {
        FMode.Auto = true;
        FMode.Range = 1;
    }
    FMaxMin = TMaxMinStats();
    FMode.RangeLocked = FRec.Active;
    FHold = false;
    FHeld.reset();
    if (SimCodeIsRel(code) && code != oldCode) {
        // Entering REL takes the present measurement as the reference.
        TModeState plain = FMode;
        plain.Code = static_cast<uint16_t>((code & 0xFFF0) | 1);
        const TMeasured m = MeasureLocked(plain, now);
        FMode.RelRefBase = m.Reading.Main.OL() == Overload::Valid ? m.Reading.Main.Value * m.Factor : 0.0;
    }
    FMode.Code = code;
}

void TSimMeter::HandleFrameLocked(const TSimFrame& f, int64_t now)
{
    const std::vector<uint8_t>& p = f.Payload;
    const size_t n = p.size();
    std::vector<std::pair<uint8_t, std::vector<uint8_t>>> replies;
    bool ok = false;

    auto index16 = [&p]() { return GetU16(p.data()); };

    switch (f.Code) {
    case Cmd::ChangeMode:
        if (n == 2 && !FRec.Active && IsValidSimCode(index16())) {
            ChangeModeLocked(index16(), now);
            ok = true;
        }
        break;
    case Cmd::ChangeRange: {
        const TSimFunction* fn = FindSimFunction(static_cast<uint8_t>(FMode.Code >> 8));
        if (n == 1 && fn && !FRec.Active && !FMaxMin.Active && p[0] <= fn->Ranges.size()) {
            FMode.Auto = p[0] == 0;
            if (p[0])
                FMode.Range = p[0];
            ok = true;
        }
        break;
    }
    case Cmd::SetRelValue: {
        if (n != 4)
            break;
        const float v = GetF32(p.data());
        if (!std::isfinite(v) || !SimPrimaryOffersRel(FMode.Code))
            break;
        if (!SimCodeIsRel(FMode.Code) && FRec.Active)
            break;
        const TMeasured m = MeasureLocked(FMode, now);
        FMode.RelRefBase = static_cast<double>(v) * m.Factor;
        FMode.Code = static_cast<uint16_t>((FMode.Code & 0xFFF0) | 2);
        ok = true;
        break;
    }
    case Cmd::SetMaxMin:
        if (n == 1 && p[0] <= 1 && !FRec.Active) {
            FMaxMin = TMaxMinStats();
            if (p[0] == 1) {
                FMaxMin.Active = true;
                FMaxMin.StartMs = now;
            }
            FMode.RangeLocked = FMaxMin.Active || FRec.Active;
            FHeld.reset();
            ok = true;
        }
        break;
    case Cmd::GetData:
        if (n == 1 && p[0] <= 1) {
            FStreaming = p[0] == 1;
            ok = true;
        }
        break;
    case Cmd::Save:
        if (n == 0 && FSaved.size() < MaxSaved) {
            FSaved.push_back({ PackedAtLocked(now), FLast });
            ok = true;
        }
        break;
    case Cmd::GetSave:
        if (n == 2 && index16() >= 1 && index16() <= FSaved.size()) {
            TReading r = FSaved[index16() - 1].Reading;
            r.HasSaveTime = true;
            r.SaveTime = FSaved[index16() - 1].Time;
            replies.push_back({ Reply::Saved, EncodeSavedReadingPayload(r) });
            ok = true;
        }
        break;
    case Cmd::GetSaveCount:
        if (n == 0) {
            std::vector<uint8_t> c { Cmd::GetSaveCount };
            PutU16(c, static_cast<uint16_t>(FSaved.size()));
            replies.push_back({ Reply::Count, c });
            ok = true;
        }
        break;
    case Cmd::DeleteSave:
        if (n == 2 && index16() == Cmd::DeleteAllIndex) {
            FSaved.clear();
            ok = true;
        } else if (n == 2 && index16() >= 1 && index16() <= FSaved.size()) {
            FSaved.erase(FSaved.begin() + (index16() - 1));
            ok = true;
        }
        break;
    case Cmd::StartTrend: {
        if (n != 17 || FRec.Active || FMaxMin.Active || FRecordings.size() >= MaxRecordings)
            break;
        const uint16_t interval = GetU16(&p[11]);
        const uint32_t minutes = GetU32(&p[13]);
        if (interval == 0 || minutes == 0)
            break;
        QByteArray name;
        for (size_t i = 0; i < 10 && p[i]; ++i)
            name.append(static_cast<char>(p[i]));
        // The unit and decimals stay those of the range in use now.
        const TMeasured m = MeasureLocked(FMode, now);
        if (FMode.Auto)
            FMode.Range = m.Range;
        FMode.RangeLocked = true;
        FRec = TRunningRecording();
        FRec.Active = true;
        FRec.Rec.Name = name;
        FRec.Rec.Unit = m.Reading.Main.Unit;
        FRec.Rec.Dot = m.Reading.Main.Dot();
        FRec.Rec.Interval = interval;
        FRec.Rec.PlannedSeconds = static_cast<uint32_t>(std::min<uint64_t>(uint64_t(minutes) * 60, UINT32_MAX));
        FRec.Rec.StartTime = PackedAtLocked(now);
        FRec.StartMs = now;
        FRec.EndMs = now + int64_t(FRec.Rec.PlannedSeconds) * 1000;
        FRec.NextSampleMs = now;
        ok = true;
        break;
    }
    case Cmd::StopTrend:
        if (n == 0 && FRec.Active) {
            FinishRecordingLocked(now);
            ok = true;
        }
        break;
    case Cmd::GetTrendDesc:
        if (n == 2 && index16() >= 1 && index16() <= FRecordings.size()) {
            const TSimRecording& rec = FRecordings[index16() - 1];
            std::vector<uint8_t> d;
            PutName(d, rec.Name, 11);
            PutName(d, rec.Unit, 8);
            PutU16(d, rec.Interval);
            PutU32(d, rec.Duration);
            PutU32(d, static_cast<uint32_t>(rec.Samples.size()));
            // Summary over the valid samples; an overload anywhere shows
            // at the end of the scale it ran off.
            float mx = 0, mn = 0;
            double sum = 0;
            size_t valid = 0;
            bool olHigh = false, olLow = false;
            for (const TSimSample& s : rec.Samples) {
                const uint8_t ol = s.Vst & 0x0F;
                if (ol == Overload::Positive)
                    olHigh = true;
                else if (ol == Overload::Negative)
                    olLow = true;
                else if (ol == Overload::Valid) {
                    mx = valid ? std::max(mx, s.Value) : s.Value;
                    mn = valid ? std::min(mn, s.Value) : s.Value;
                    sum += s.Value;
                    ++valid;
                }
            }
            const uint8_t dotBits = static_cast<uint8_t>(rec.Dot << 4);
            const uint8_t none = valid ? Overload::Valid : 3;
            PutF32(d, mx);
            d.push_back(dotBits | (olHigh ? Overload::Positive : none));
            PutF32(d, valid ? RoundTo(sum / valid, rec.Dot) : 0.0f);
            d.push_back(dotBits | none);
            PutF32(d, mn);
            d.push_back(dotBits | (olLow ? Overload::Negative : none));
            PutU32(d, rec.StartTime);
            replies.push_back({ Reply::TrendDesc, d });
            ok = true;
        }
        break;
    case Cmd::GetTrendSample: {
        if (n != 6)
            break;
        const uint16_t recIndex = GetU16(&p[0]);
        const uint32_t first = GetU32(&p[2]);
        if (recIndex < 1 || recIndex > FRecordings.size())
            break;
        const std::vector<TSimSample>& samples = FRecordings[recIndex - 1].Samples;
        if (first < 1 || first > samples.size())
            break;
        const size_t count = std::min<size_t>(SamplesPerBlock, samples.size() - (first - 1));
        std::vector<uint8_t> b { static_cast<uint8_t>(count) };
        for (size_t i = 0; i < count; ++i) {
            const TSimSample& s = samples[first - 1 + i];
            PutF32(b, s.Value);
            b.push_back(s.Vst);
            PutU32(b, s.Time);
        }
        replies.push_back({ Reply::TrendSample, b });
        ok = true;
        break;
    }
    case Cmd::GetTrendCount:
        if (n == 0) {
            std::vector<uint8_t> c { Cmd::GetTrendCount };
            PutU16(c, static_cast<uint16_t>(FRecordings.size()));
            replies.push_back({ Reply::Count, c });
            ok = true;
        }
        break;
    case Cmd::DeleteTrend:
        if (n == 2 && index16() == Cmd::DeleteAllIndex) {
            FRecordings.clear();
            ok = true;
        } else if (n == 2 && index16() >= 1 && index16() <= FRecordings.size()) {
            FRecordings.erase(FRecordings.begin() + (index16() - 1));
            ok = true;
        }
        break;
    case Cmd::Hold:
        if (n == 1 && p[0] == Cmd::HoldKey) {
            FHold = !FHold;
            FHeld.reset();
            if (FHold)
                FHeld = FLast;
            ok = true;
        }
        break;
    default:
        break;
    }

    AckLocked(f.Code, ok, now);
    for (const auto& [code, payload] : replies)
        SendFrameLocked(code, payload, now);
}

// ---------------------------------------------------------------- pre-stored data

void TSimMeter::PreloadLocked()
{
    // A few saved readings an hour before power-up.
    const uint16_t savedCodes[] = { 0x3111, 0x5111, 0x1121 };
    int64_t t = -3600 * 1000;
    for (const uint16_t code : savedCodes) {
        TModeState m;
        m.Code = code;
        const TMeasured r = MeasureLocked(m, t);
        FSaved.push_back({ PackedAtLocked(t), r.Reading });
        t += 97 * 1000;
    }

    // Two finished recordings from the day before: a battery discharge on VDC
    // (two sample blocks) and a room temperature over two hours.
    struct TPreset {
        const char* Name;
        uint16_t Code;
        uint16_t Interval;
        uint32_t Seconds;
        int64_t StartMs;
    };
    const TPreset presets[] = {
        { "BATTERY", 0x3111, 2, 600, -24 * 3600 * 1000LL },
        { "ROOM", 0x4211, 60, 7200, -20 * 3600 * 1000LL },
    };
    for (const TPreset& p : presets) {
        TModeState m;
        m.Code = p.Code;
        const TMeasured first = MeasureLocked(m, p.StartMs);
        m.Range = first.Range;
        m.RangeLocked = true;
        TSimRecording rec;
        rec.Name = p.Name;
        rec.Unit = first.Reading.Main.Unit;
        rec.Dot = first.Reading.Main.Dot();
        rec.Interval = p.Interval;
        rec.PlannedSeconds = p.Seconds;
        rec.Duration = p.Seconds;
        rec.StartTime = PackedAtLocked(p.StartMs);
        for (int64_t s = 0; s <= int64_t(p.Seconds); s += p.Interval) {
            const int64_t at = p.StartMs + s * 1000;
            const TMeasured r = MeasureLocked(m, at);
            rec.Samples.push_back({ r.Reading.Main.Value, r.Reading.Main.Vst, PackedAtLocked(at) });
        }
        FRecordings.push_back(std::move(rec));
    }
}

// ---------------------------------------------------------------- test access

void TSimMeter::DropNextReply(int Code)
{
    std::lock_guard lk(FLock);
    FFaults.push_back({ TFaultKind::Drop, Code, 0 });
}

void TSimMeter::CorruptNextChecksum(int Code)
{
    std::lock_guard lk(FLock);
    FFaults.push_back({ TFaultKind::Corrupt, Code, 0 });
}

void TSimMeter::CutNextFrame(int Code, size_t KeepBytes)
{
    std::lock_guard lk(FLock);
    FFaults.push_back({ TFaultKind::Cut, Code, KeepBytes });
}

void TSimMeter::InjectFrame(uint8_t Code, const std::vector<uint8_t>& Payload)
{
    std::lock_guard lk(FLock);
    const int64_t now = ClockMsLocked();
    UpdateLocked(now);
    EnqueueLocked(BuildFrame(Code, Payload), now);
}

void TSimMeter::InjectBytes(const std::vector<uint8_t>& Bytes)
{
    std::lock_guard lk(FLock);
    const int64_t now = ClockMsLocked();
    UpdateLocked(now);
    EnqueueLocked(Bytes, now);
}

void TSimMeter::SetState(uint16_t Code, uint8_t Range, bool AutoRange)
{
    std::lock_guard lk(FLock);
    UpdateLocked(ClockMsLocked());
    ChangeModeLocked(Code, ClockMsLocked());
    FMode.Range = Range;
    FMode.Auto = AutoRange;
}

void TSimMeter::SetExtraFlags(uint16_t Flags)
{
    std::lock_guard lk(FLock);
    UpdateLocked(ClockMsLocked());
    FExtraFlags = Flags;
}

void TSimMeter::SetCompare(std::optional<TSimCompare> Compare)
{
    std::lock_guard lk(FLock);
    UpdateLocked(ClockMsLocked());
    FCompare = Compare;
}

void TSimMeter::SetInput(std::optional<double> BaseValue)
{
    std::lock_guard lk(FLock);
    UpdateLocked(ClockMsLocked());
    FInput = BaseValue;
}

void TSimMeter::AddRecording(TSimRecording Rec)
{
    std::lock_guard lk(FLock);
    if (FRecordings.size() < MaxRecordings)
        FRecordings.push_back(std::move(Rec));
}

void TSimMeter::SetStreaming(bool on)
{
    std::lock_guard lk(FLock);
    UpdateLocked(ClockMsLocked());
    FStreaming = on;
    FWake.notify_all();
}

TSimMeter::TSnapshot TSimMeter::Snapshot() const
{
    std::lock_guard lk(FLock);
    TSnapshot s;
    s.Streaming = FStreaming;
    s.MeasureCode = FMode.Code;
    s.Range = FMode.Range;
    s.Auto = FMode.Auto;
    s.Rel = SimCodeIsRel(FMode.Code);
    s.RelValue = static_cast<float>(FMode.RelRefBase / MeasureLocked(FMode, ClockMsLocked()).Factor);
    s.Hold = FHold;
    s.MaxMin = FMaxMin.Active;
    s.Recording = FRec.Active;
    s.SaveCount = FSaved.size();
    s.RecordingCount = FRecordings.size();
    s.BadCommandFrames = FSplitter.BadFrames();
    s.Baud = FBaud;
    s.AvailableBytes = AvailableLocked();
    s.QueuedBytes = FOut.size();
    s.ReaderWaiting = FWaitingReaders > 0;
    return s;
}

std::optional<TSimRecording> TSimMeter::RecordingAt(size_t Index1) const
{
    std::lock_guard lk(FLock);
    if (Index1 < 1 || Index1 > FRecordings.size())
        return std::nullopt;
    return FRecordings[Index1 - 1];
}

std::optional<TReading> TSimMeter::SavedAt(size_t Index1) const
{
    std::lock_guard lk(FLock);
    if (Index1 < 1 || Index1 > FSaved.size())
        return std::nullopt;
    TReading r = FSaved[Index1 - 1].Reading;
    r.HasSaveTime = true;
    r.SaveTime = FSaved[Index1 - 1].Time;
    return r;
}

std::vector<TSimFrame> TSimMeter::CommandLog() const
{
    std::lock_guard lk(FLock);
    return FCommandLog;
}

void TSimMeter::ClearCommandLog()
{
    std::lock_guard lk(FLock);
    FCommandLog.clear();
}

TReading TSimMeter::LastReading() const
{
    std::lock_guard lk(FLock);
    return FLast;
}

