/*
 * Runs the simulated meter behind one mutex. FromHost feeds command bytes through the splitter
 * into the command table, whose handlers change mode, memory, recording and reading builder;
 * replies go out through the link. ToHost drains released bytes, waiting on FWake. Time is real
 * time since construction, or a virtual clock moved only by Advance. UpdateLocked replays every
 * reading tick, recording sample and recording end due up to now, in time order, before commands,
 * reads and most test changes. Each ...Locked method expects FLock to be held.
 */
#include "SimMeter.h"

#include "protocol/Frame.h"
#include "protocol/Protocol.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Equal to the link's idle marker, so a due time from the link compares directly with tick and
// recording times.
constexpr int64_t Never = std::numeric_limits<int64_t>::max();
static_assert(Never == TSimLink::Never);
// A host that reads nothing for this long gets no back-log of readings made
// up for it: the meter only keeps measuring from now on.
constexpr int64_t MaxCatchUpMs = 5000;
// Readings are skipped while this many bytes still wait for the wire, so
// the stream never asks more of the link than it can carry.
constexpr uint64_t MaxInFlight = 160;

void PutName(std::vector<uint8_t>& out, const QByteArray& text, size_t size)
{
    // Writes exactly size bytes, cutting or zero-padding the text: "ROOM" in an 11-byte field is 4
    // letters and 7 zeros.
    for (size_t i = 0; i < size; ++i)
        out.push_back(i < static_cast<size_t>(text.size()) ? static_cast<uint8_t>(text[int(i)]) : 0);
}

} // namespace

TSimMeter::TSimMeter(bool Paced, uint32_t Seed)
    : FPaced(Paced)
    , FStart(Clock::now())
    , FLink(Paced)
    , FMeasurement(Seed)
{
    // Paced meters use the local date and time labelled UTC, so packed times show the local clock
    // without a zone shift. Unpaced meters start from one set moment, so every unpaced run packs
    // the same times.
    if (FPaced) {
        const QDateTime local = QDateTime::currentDateTime();
        FClockStart = QDateTime(local.date(), local.time(), Qt::UTC);
    } else {
        FClockStart = QDateTime(QDate(2024, 5, 23), QTime(9, 4, 5), Qt::UTC);
    }
    AddCommands();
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
    // Unpaced time is FVirtualMs, moved only by Advance; paced time is real milliseconds since
    // construction.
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
    // Years outside 2000 to 2063 are clamped to the nearer end before packing.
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
    {
        std::lock_guard lk(FLock);
        if (FPaced)
            return; // real time is always paced
        FLink.SetPaced(on, FVirtualMs);
    }
    FWake.notify_all();
}

void TSimMeter::Advance(int ms)
{
    // Real-time meters ignore Advance, and so does a zero or negative step.
    if (FPaced || ms <= 0)
        return;
    {
        std::lock_guard lk(FLock);
        FVirtualMs += ms;
        // Every tick, sample and recording end up to the new time happens here, in order, before
        // readers wake.
        UpdateLocked(FVirtualMs);
    }
    FWake.notify_all();
}

// ---------------------------------------------------------------- link

int64_t TSimMeter::NextOutputDueLocked() const
{
    const int64_t due = FLink.NextReleaseMs();
    // Without streaming, only released bytes can wake a reader; with streaming, the next tick may
    // add a reading.
    return FStreaming ? std::min(due, FNextTickMs) : due;
}

void TSimMeter::FromHost(const uint8_t* Data, size_t Size)
{
    if (!Data || !Size)
        return;
    {
        std::lock_guard lk(FLock);
        const int64_t now = ClockMsLocked();
        // Catching up first makes readings due before the command leave ahead of its replies.
        UpdateLocked(now);
        for (const TSimFrame& f : FSplitter.Feed(Data, Size)) {
            // Every checked frame is logged, even one the table then refuses.
            FCommandLog.push_back(f);
            for (const TSimReply& r : FCommands.Dispatch(f, now))
                FLink.SendFrame(r.Code, r.Payload, now);
        }
    }
    FWake.notify_all();
}

size_t TSimMeter::ToHost(uint8_t* Buffer, size_t Max, int TimeoutMs)
{
    if (!Buffer || !Max)
        return 0;
    std::unique_lock lk(FLock);
    // A negative timeout counts as 0, so the call polls once and returns.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(0, TimeoutMs));
    for (;;) {
        UpdateLocked(ClockMsLocked());
        if (const size_t n = FLink.Take(Buffer, Max))
            return n;
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            return 0;
        Clock::time_point wake = deadline;
        // Only paced time needs a timed wake. Unpaced time moves only through calls that notify
        // FWake.
        if (FPaced) {
            const int64_t due = NextOutputDueLocked();
            if (due != Never)
                wake = std::min(wake, FStart + std::chrono::milliseconds(due));
        }
        // Counted so that Snapshot can tell whether a reader is blocked.
        ++FWaitingReaders;
        FWake.wait_until(lk, wake);
        --FWaitingReaders;
    }
}

size_t TSimMeter::Waiting() const
{
    std::lock_guard lk(FLock);
    return FLink.Available();
}

void TSimMeter::SetBaudRate(uint32_t Baud)
{
    std::lock_guard lk(FLock);
    FBaud = Baud;
}

void TSimMeter::Purge()
{
    std::lock_guard lk(FLock);
    FLink.Purge();
    // Partial command bytes held by the splitter are dropped along with the unread output.
    FSplitter.Reset();
}

// ---------------------------------------------------------------- time passing

void TSimMeter::UpdateLocked(int64_t now)
{
    // After a long pause only about MaxCatchUpMs of ticks are replayed. With FNextTickMs 0 and now
    // 60000, skip is 55000 / ReadingPeriodMs whole periods, leaving FNextTickMs less than one
    // period before 55000.
    if (FPaced && now - FNextTickMs > MaxCatchUpMs) {
        const int64_t skip = (now - MaxCatchUpMs - FNextTickMs) / ReadingPeriodMs;
        FNextTickMs += skip * ReadingPeriodMs;
    }
    for (;;) {
        const int64_t sampleAt = FRec.Active ? FRec.NextSampleMs : Never;
        const int64_t endAt = FRec.Active ? FRec.EndMs : Never;
        // Takes the earliest event. On a tie the sample goes first, then the end, then the tick,
        // so a sample due at the end time still lands in the recording.
        const int64_t t = std::min({ FNextTickMs, sampleAt, endAt });
        if (t > now)
            break;
        // The link releases its bytes up to t before anything new is queued, so a new busy spell
        // starts at the right moment.
        FLink.Transmit(t);
        if (t == sampleAt)
            TakeSampleLocked(t);
        else if (t == endAt)
            FinishRecordingLocked(t);
        else {
            TickLocked(t);
            // The tick time moves on only after a tick; samples and ends leave it for a later
            // pass.
            FNextTickMs += ReadingPeriodMs;
        }
    }
    FLink.Transmit(now);
}

void TSimMeter::TickLocked(int64_t t)
{
    FLast = BuildReadingLocked(t);
    // FLast is refreshed on every tick for Save and Hold. It is sent only while streaming and
    // while at most 160 bytes still wait for the wire; a skipped reading is never sent later.
    if (FStreaming && FLink.InFlight() <= MaxInFlight) {
        FLink.SendFrame(Reply::Reading, EncodeReadingPayload(FLast), t);
        FWake.notify_all();
    }
}

TReading TSimMeter::BuildReadingLocked(int64_t t)
{
    const TSimMeasured m = FMeasurement.Measure(FMode, t);
    if (FMode.Auto && !FMode.RangeLocked)
        FMode.Range = m.Range;
    std::optional<TSimRecordingProgress> progress;
    if (FRec.Active)
        progress = TSimRecordingProgress { FRec.StartMs, FRec.EndMs,
            static_cast<uint32_t>(FRec.Rec.Samples.size()), FRec.Rec.StartTime };
    return FBuilder.Build(m.Reading, t, progress);
}

void TSimMeter::TakeSampleLocked(int64_t t)
{
    const TSimMeasured m = FMeasurement.Measure(FMode, t);
    FRec.Rec.Samples.push_back({ m.Reading.Main.Value, m.Reading.Main.Vst, PackedAtLocked(t) });
    // The next sample is due Interval seconds after this one's scheduled time.
    FRec.NextSampleMs += int64_t(FRec.Rec.Interval) * 1000;
    // Reaching MaxSamples ends the recording at this sample's time.
    if (FRec.Rec.Samples.size() >= MaxSamples)
        FinishRecordingLocked(t); // memory full
}

void TSimMeter::FinishRecordingLocked(int64_t t)
{
    if (!FRec.Active)
        return;
    // Duration is whole seconds since the start, clamped to 0 to PlannedSeconds: started at 0 and
    // stopped at 90500 ms with 600 planned gives 90.
    FRec.Rec.Duration = static_cast<uint32_t>(
        std::min<int64_t>(FRec.Rec.PlannedSeconds, std::max<int64_t>(0, (t - FRec.StartMs) / 1000)));
    FMemory.FinishRecording(std::move(FRec.Rec));
    FRec = TRunningRecording();
    // Once the recording is gone, the range stays locked only while Max/Min is on.
    FMode.RangeLocked = FBuilder.MaxMin();
}

void TSimMeter::ChangeModeLocked(uint16_t code, int64_t now)
{
    const uint8_t oldFunction = static_cast<uint8_t>(FMode.Code >> 8);
    const uint16_t oldCode = FMode.Code;
    // Only a change of function resets to auto range 1; another sub-mode of the same function
    // keeps the range.
    if (static_cast<uint8_t>(code >> 8) != oldFunction) {
        FMode.Auto = true;
        FMode.Range = 1;
    }
    FBuilder.Reset();
    FMode.RangeLocked = FRec.Active;
    // The reference is measured with the low nibble set to 1 (0x3122 measures as 0x3121) and kept
    // in base units, or 0 if overloaded. Sending the REL code already active keeps the old
    // reference.
    if (SimCodeIsRel(code) && code != oldCode) {
        // Entering REL takes the present measurement as the reference.
        TSimMode plain = FMode;
        plain.Code = static_cast<uint16_t>((code & 0xFFF0) | 1);
        const TSimMeasured m = FMeasurement.Measure(plain, now);
        FMode.RelRefBase = m.Reading.Main.OL() == Overload::Valid ? m.Reading.Main.Value * m.Factor : 0.0;
    }
    FMode.Code = code;
}

// ---------------------------------------------------------------- commands

void TSimMeter::AddCommands()
{
    using R = TReplies;
    // The table checks each payload's size before a handler sees it, so handlers read fixed
    // offsets of p. Handlers run with FLock held by FromHost.
    const auto add = [this](uint8_t code, size_t payloadSize, TSimCommandTable::THandler handler) {
        FCommands.Add(code, payloadSize, std::move(handler));
    };
    add(Cmd::ChangeMode, 2, [this](const TPayload& p, int64_t now, R&) { return OnChangeMode(p, now); });
    add(Cmd::ChangeRange, 1, [this](const TPayload& p, int64_t, R&) { return OnChangeRange(p); });
    add(Cmd::SetRelValue, 4, [this](const TPayload& p, int64_t now, R&) { return OnSetRelValue(p, now); });
    add(Cmd::SetMaxMin, 1, [this](const TPayload& p, int64_t now, R&) { return OnSetMaxMin(p, now); });
    add(Cmd::GetData, 1, [this](const TPayload& p, int64_t, R&) { return OnGetData(p); });
    add(Cmd::Save, 0, [this](const TPayload&, int64_t now, R&) { return OnSave(now); });
    add(Cmd::GetSave, 2, [this](const TPayload& p, int64_t, R& r) { return OnGetSave(p, r); });
    add(Cmd::GetSaveCount, 0, [this](const TPayload&, int64_t, R& r) {
        return OnGetCount(Cmd::GetSaveCount, FMemory.SaveCount(), r);
    });
    add(Cmd::DeleteSave, 2, [this](const TPayload& p, int64_t, R&) { return FMemory.DeleteSaved(GetU16(p.data())); });
    add(Cmd::StartTrend, 17, [this](const TPayload& p, int64_t now, R&) { return OnStartTrend(p, now); });
    add(Cmd::StopTrend, 0, [this](const TPayload&, int64_t now, R&) { return OnStopTrend(now); });
    add(Cmd::GetTrendDesc, 2, [this](const TPayload& p, int64_t, R& r) { return OnGetTrendDesc(p, r); });
    add(Cmd::GetTrendSample, 6, [this](const TPayload& p, int64_t, R& r) { return OnGetTrendSample(p, r); });
    add(Cmd::GetTrendCount, 0, [this](const TPayload&, int64_t, R& r) {
        return OnGetCount(Cmd::GetTrendCount, FMemory.RecordingCount(), r);
    });
    add(Cmd::DeleteTrend, 2, [this](const TPayload& p, int64_t, R&) { return FMemory.DeleteRecording(GetU16(p.data())); });
    add(Cmd::Hold, 1, [this](const TPayload& p, int64_t, R&) { return OnHold(p); });
}

bool TSimMeter::OnChangeMode(const TPayload& p, int64_t now)
{
    const uint16_t code = GetU16(p.data());
    if (FRec.Active || !IsValidSimCode(code))
        return false;
    ChangeModeLocked(code, now);
    return true;
}

bool TSimMeter::OnChangeRange(const TPayload& p)
{
    const TSimFunction* fn = FindSimFunction(static_cast<uint8_t>(FMode.Code >> 8));
    // 0 selects auto range; 1 up to the function's range count selects a fixed range. The change
    // is refused while recording or in Max/Min.
    if (!fn || FRec.Active || FBuilder.MaxMin() || p[0] > fn->Ranges.size())
        return false;
    FMode.Auto = p[0] == 0;
    if (p[0])
        FMode.Range = p[0];
    return true;
}

bool TSimMeter::OnSetRelValue(const TPayload& p, int64_t now)
{
    // The value is in the present range's unit and becomes base units through its Factor: 1.5 with
    // Factor 0.001 stores 0.0015. The low nibble then becomes 2, as 0x3111 becomes 0x3112.
    const float v = GetF32(p.data());
    if (!std::isfinite(v) || !SimPrimaryOffersRel(FMode.Code))
        return false;
    // While recording, only an already active REL may have its value changed.
    if (!SimCodeIsRel(FMode.Code) && FRec.Active)
        return false;
    const TSimMeasured m = FMeasurement.Measure(FMode, now);
    FMode.RelRefBase = static_cast<double>(v) * m.Factor;
    FMode.Code = static_cast<uint16_t>((FMode.Code & 0xFFF0) | 2);
    return true;
}

bool TSimMeter::OnSetMaxMin(const TPayload& p, int64_t now)
{
    if (p[0] > 1 || FRec.Active)
        return false;
    FBuilder.SetMaxMin(p[0] == 1, now);
    FMode.RangeLocked = FBuilder.MaxMin() || FRec.Active;
    return true;
}

bool TSimMeter::OnGetData(const TPayload& p)
{
    if (p[0] > 1)
        return false;
    FStreaming = p[0] == 1;
    return true;
}

bool TSimMeter::OnSave(int64_t now)
{
    // Stores the reading of the last tick, not a fresh measurement; this fails once 1000 readings
    // are stored.
    return FMemory.Save(PackedAtLocked(now), FLast);
}

bool TSimMeter::OnGetSave(const TPayload& p, TReplies& replies) const
{
    const std::optional<TReading> r = FMemory.SavedAt(GetU16(p.data()));
    if (!r)
        return false;
    replies.push_back({ Reply::Saved, EncodeSavedReadingPayload(*r) });
    return true;
}

bool TSimMeter::OnGetCount(uint8_t command, size_t count, TReplies& replies) const
{
    std::vector<uint8_t> c { command };
    PutU16(c, static_cast<uint16_t>(count));
    replies.push_back({ Reply::Count, c });
    return true;
}

bool TSimMeter::OnStartTrend(const TPayload& p, int64_t now)
{
    if (FRec.Active || FBuilder.MaxMin() || FMemory.RecordingsFull())
        return false;
    // The payload holds a name in bytes 0 to 10, read up to 10 characters or the first zero. The
    // interval in seconds is at 11 and the length in minutes at 13, 17 bytes in all.
    const uint16_t interval = GetU16(&p[11]);
    const uint32_t minutes = GetU32(&p[13]);
    if (interval == 0 || minutes == 0)
        return false;
    QByteArray name;
    for (size_t i = 0; i < 10 && p[i]; ++i)
        name.append(static_cast<char>(p[i]));
    // The unit and decimals stay those of the range in use now.
    const TSimMeasured m = FMeasurement.Measure(FMode, now);
    if (FMode.Auto)
        FMode.Range = m.Range;
    FMode.RangeLocked = true;
    FRec = TRunningRecording();
    FRec.Active = true;
    FRec.Rec.Name = name;
    FRec.Rec.Unit = m.Reading.Main.Unit;
    FRec.Rec.Dot = m.Reading.Main.Dot();
    FRec.Rec.Interval = interval;
    // Minutes become seconds, capped at what 32 bits hold.
    FRec.Rec.PlannedSeconds = static_cast<uint32_t>(std::min<uint64_t>(uint64_t(minutes) * 60, UINT32_MAX));
    FRec.Rec.StartTime = PackedAtLocked(now);
    FRec.StartMs = now;
    FRec.EndMs = now + int64_t(FRec.Rec.PlannedSeconds) * 1000;
    // The first sample falls at the start. With interval 2 and 10 minutes, samples at 0, 2, up to
    // 600 s give 301, the last one taken just before the end at the same moment.
    FRec.NextSampleMs = now;
    return true;
}

bool TSimMeter::OnStopTrend(int64_t now)
{
    if (!FRec.Active)
        return false;
    FinishRecordingLocked(now);
    return true;
}

bool TSimMeter::OnGetTrendDesc(const TPayload& p, TReplies& replies) const
{
    const TSimRecording* rec = FMemory.RecordingAt(GetU16(p.data()));
    if (!rec)
        return false;
    std::vector<uint8_t> d;
    // The description is 48 bytes: name 11, unit 8, interval 2, duration 4, sample count 4, three
    // 5-byte value/status pairs and start time 4.
    PutName(d, rec->Name, 11);
    PutName(d, rec->Unit, 8);
    PutU16(d, rec->Interval);
    PutU32(d, rec->Duration);
    PutU32(d, static_cast<uint32_t>(rec->Samples.size()));
    const TSimRecordingSummary s = SummarizeSimRecording(*rec);
    PutF32(d, s.Max);
    d.push_back(s.MaxVst);
    PutF32(d, s.Average);
    d.push_back(s.AverageVst);
    PutF32(d, s.Min);
    d.push_back(s.MinVst);
    PutU32(d, rec->StartTime);
    replies.push_back({ Reply::TrendDesc, d });
    return true;
}

bool TSimMeter::OnGetTrendSample(const TPayload& p, TReplies& replies) const
{
    // The recording number is a u16 at offset 0 and the first sample a u32 at 2, both 1-based.
    const std::optional<std::vector<TSimSample>> block = FMemory.SampleBlock(GetU16(&p[0]), GetU32(&p[2]));
    if (!block)
        return false;
    // A count byte of at most 250 comes first, then 9 bytes per sample.
    std::vector<uint8_t> b { static_cast<uint8_t>(block->size()) };
    for (const TSimSample& s : *block) {
        PutF32(b, s.Value);
        b.push_back(s.Vst);
        PutU32(b, s.Time);
    }
    replies.push_back({ Reply::TrendSample, b });
    return true;
}

bool TSimMeter::OnHold(const TPayload& p)
{
    // Only the hold key code is accepted; it toggles hold on the last reading.
    if (p[0] != Cmd::HoldKey)
        return false;
    FBuilder.ToggleHold(FLast);
    return true;
}

// ---------------------------------------------------------------- pre-stored data

void TSimMeter::PreloadLocked()
{
    // A few saved readings an hour before power-up.
    const uint16_t savedCodes[] = { 0x3111, 0x5111, 0x1121 };
    // Stores three readings on the default auto range, an hour before power-up and 97 s apart.
    int64_t t = -3600 * 1000;
    for (const uint16_t code : savedCodes) {
        TSimMode m;
        m.Code = code;
        const TSimMeasured r = FMeasurement.Measure(m, t);
        FMemory.Save(PackedAtLocked(t), r.Reading);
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
        TSimMode m;
        m.Code = p.Code;
        // The first measurement sets range, unit and decimals; the range is then locked as in a
        // live recording.
        const TSimMeasured first = FMeasurement.Measure(m, p.StartMs);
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
        // Both ends are included: 600 s at 2 s gives 301 samples (blocks of 250 and 51), and 7200
        // s at 60 s gives 121.
        for (int64_t s = 0; s <= int64_t(p.Seconds); s += p.Interval) {
            const int64_t at = p.StartMs + s * 1000;
            const TSimMeasured r = FMeasurement.Measure(m, at);
            rec.Samples.push_back({ r.Reading.Main.Value, r.Reading.Main.Vst, PackedAtLocked(at) });
        }
        FMemory.AddRecording(std::move(rec));
    }
}

// ---------------------------------------------------------------- test access

void TSimMeter::DropNextReply(int Code)
{
    std::lock_guard lk(FLock);
    // Faults act inside SendFrame, so they reach replies and streamed readings but never
    // InjectBytes.
    FLink.AddFault(TSimLink::TFault::Drop, Code);
}

void TSimMeter::CorruptNextChecksum(int Code)
{
    std::lock_guard lk(FLock);
    FLink.AddFault(TSimLink::TFault::Corrupt, Code);
}

void TSimMeter::CutNextFrame(int Code, size_t KeepBytes)
{
    std::lock_guard lk(FLock);
    FLink.AddFault(TSimLink::TFault::Cut, Code, KeepBytes);
}

void TSimMeter::InjectFrame(uint8_t Code, const std::vector<uint8_t>& Payload)
{
    InjectBytes(BuildFrame(Code, Payload));
}

void TSimMeter::InjectBytes(const std::vector<uint8_t>& Bytes)
{
    {
        std::lock_guard lk(FLock);
        const int64_t now = ClockMsLocked();
        UpdateLocked(now);
        // Raw bytes bypass SendFrame and every pending fault, but still follow the link's pacing
        // and size limit.
        FLink.Enqueue(Bytes, now);
    }
    FWake.notify_all();
}

void TSimMeter::SetState(uint16_t Code, uint8_t Range, bool AutoRange)
{
    std::lock_guard lk(FLock);
    UpdateLocked(ClockMsLocked());
    // The mode goes through ChangeModeLocked; range and auto are then set as given, without
    // checking them against the function's ranges.
    ChangeModeLocked(Code, ClockMsLocked());
    FMode.Range = Range;
    FMode.Auto = AutoRange;
}

void TSimMeter::SetExtraFlags(uint16_t Flags)
{
    std::lock_guard lk(FLock);
    UpdateLocked(ClockMsLocked());
    FBuilder.SetExtraFlags(Flags);
}

void TSimMeter::SetCompare(std::optional<TSimCompare> Compare)
{
    std::lock_guard lk(FLock);
    UpdateLocked(ClockMsLocked());
    FBuilder.SetCompare(Compare);
}

void TSimMeter::SetInput(std::optional<double> BaseValue)
{
    std::lock_guard lk(FLock);
    UpdateLocked(ClockMsLocked());
    FMeasurement.SetInput(BaseValue);
}

void TSimMeter::AddRecording(TSimRecording Rec)
{
    std::lock_guard lk(FLock);
    FMemory.AddRecording(std::move(Rec));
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
    // The REL value is given in the present range's unit, so it takes a measurement now to learn
    // the Factor.
    s.RelValue = static_cast<float>(FMode.RelRefBase / FMeasurement.Measure(FMode, ClockMsLocked()).Factor);
    s.Hold = FBuilder.Hold();
    s.MaxMin = FBuilder.MaxMin();
    s.Recording = FRec.Active;
    s.SaveCount = FMemory.SaveCount();
    s.RecordingCount = FMemory.RecordingCount();
    s.BadCommandFrames = FSplitter.BadFrames();
    s.Baud = FBaud;
    s.AvailableBytes = FLink.Available();
    s.QueuedBytes = FLink.Queued();
    s.ReaderWaiting = FWaitingReaders > 0;
    return s;
}

std::optional<TSimRecording> TSimMeter::RecordingAt(size_t Index1) const
{
    std::lock_guard lk(FLock);
    if (const TSimRecording* r = FMemory.RecordingAt(Index1))
        return *r;
    return std::nullopt;
}

std::optional<TReading> TSimMeter::SavedAt(size_t Index1) const
{
    std::lock_guard lk(FLock);
    return FMemory.SavedAt(Index1);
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
