/*
 * Streams readings to the output until one stop condition fires: the time limit, the sample count,
 * a reading beyond a limit with stop-on-limit, silence past the timeout, the reader of the output
 * gone, a failed write, or a lost cable. Each condition calls Finish, and only the first call sets
 * the status. Run waits for that status, stops every timer and closes the link. With an interval,
 * readings are only kept and the latest is written on each tick, stamped with the tick's time.
 * Without one, each reading is written as it arrives.
 */
#include "CliStream.h"

#include "CliStatus.h"

#include <QDateTime>

TStreamRun::TStreamRun(TCliLink& Link, TLineOutput& Out, const TRowFormat& Format, TStreamSettings Settings)
    : FLink(Link)
    , FOut(Out)
    , FFormat(Format)
    , FSettings(Settings)
{
    FTick.setInterval(FSettings.IntervalMs);
    connect(&FTick, &QTimer::timeout, this, [this] { Tick(); });
    FDeadline.setSingleShot(true);
    connect(&FDeadline, &QTimer::timeout, this, [this] { Finish(CliStatus::Ok); });
    // The output reader is checked every 200 ms, independently of whether readings arrive.
    FHangup.setInterval(200);
    connect(&FHangup, &QTimer::timeout, this, [this] {
        if (FOut.ReaderGone())
            Finish(CliStatus::BrokenPipe);
    });
    FSilence.setSingleShot(true);
    // Each reading restarts this single-shot timer, so it fires only after TimeoutMs with no
    // reading.
    connect(&FSilence, &QTimer::timeout, this, [this] { Finish(CliStatus::Failure, SilenceMessage(FLink, FSettings.TimeoutMs)); });
}

QString SilenceMessage(const TCliLink& Link, int TimeoutMs)
{
    // The seconds are shown with a fraction, so a TimeoutMs of 2500 reads "2.5 s".
    QString text = QStringLiteral("no reading from the meter for %1 s: is it switched on, in PC mode and on the cable? "
                                  "(a cable whose USB chip runs at another rate than the meter's 9600 baud delivers "
                                  "nothing readable either)")
                       .arg(TimeoutMs / 1000.0);
    // The hint about the cable's rate is added only when the CH9329's stored setting held another
    // rate.
    if (const auto& other = Link.OtherRate()) {
        text += Link.StoredSettingWritten()
            ? QStringLiteral("; 9600 baud has just been stored in the cable's CH9329, which takes it only when "
                             "plugged in again: unplug the cable once, plug it back in and run this again")
            : QStringLiteral("; the cable's CH9329 is set to %1 baud: --store-cable-rate writes 9600 baud into its "
                             "stored setting (the cable keeps it; plug it in again afterwards)")
                  .arg(other->FromBaud);
    }
    return text;
}

int TStreamRun::Run(QString& Error)
{
    connect(&FLink.Session(), &TMeterSession::ReadingArrived, this, &TStreamRun::OnReading);
    connect(&FLink, &TCliLink::Lost, this, [this] { Finish(CliStatus::Unplugged, QStringLiteral("the cable was unplugged")); });
    // When the start fails, no timer is started and the link stays open for the caller.
    if (!FLink.Commander().Cmd_GetData(false)) {
        Error = QStringLiteral("cannot write to the cable");
        return CliStatus::Failure;
    }
    if (FSettings.IntervalMs > 0)
        FTick.start();
    if (FSettings.TimeMs > 0)
        FDeadline.start(static_cast<int>(FSettings.TimeMs));
    if (FSettings.TimeoutMs > 0)
        FSilence.start(FSettings.TimeoutMs);
    FHangup.start();
    // The wait ends only through Finish, which every stop condition reaches.
    TCliLink::WaitFor([this] { return FStatus.has_value(); }, -1);
    FTick.stop();
    FDeadline.stop();
    FHangup.stop();
    FSilence.stop();
    // Stop the meter's stream before the cable is let go; an unplugged cable
    // has nothing left to stop.
    FLink.Close(*FStatus != CliStatus::Unplugged);
    Error = FError;
    return *FStatus;
}

void TStreamRun::Finish(int Status, const QString& Error)
{
    // The first condition wins. For example, a deadline that fires just after the cable was lost
    // leaves the unplugged status.
    if (FStatus)
        return;
    FStatus = Status;
    FError = Error;
}

void TStreamRun::OnReading(const TReading& r, const QDateTime& Arrived)
{
    if (FStatus)
        return;
    if (FSettings.TimeoutMs > 0)
        FSilence.start(FSettings.TimeoutMs);
    // Older unwritten readings are replaced, and a tick with no new reading writes nothing.
    if (FSettings.IntervalMs > 0)
        FLatest = r;
    else
        Write(r, Arrived);
}

void TStreamRun::Tick()
{
    if (FLatest && !FStatus) {
        const TReading r = *FLatest;
        // The reading is cleared before it is written, so the same reading is never written on two
        // ticks.
        FLatest.reset();
        Write(r, QDateTime::currentDateTime());
    }
}

void TStreamRun::Write(const TReading& r, const QDateTime& At)
{
    // The same instant is shown in UTC or in local time, as Utc asks, and IsoZone below names its
    // offset.
    const QDateTime now = FSettings.Utc ? At.toUTC() : At.toLocalTime();
    TRecordRow row;
    // A reading the builder rejects is skipped; it writes nothing and does not count toward
    // Samples.
    if (!FBuilder.Build(r, OleFromDateTime(now), row))
        return;
    // The header goes with the first row: nothing is written before the
    // meter has answered.
    QByteArray lines = FBuilder.Count() == 1 ? FFormat.Header() : QByteArray();
    const TLimitState limit = CheckRowLimit(FSettings.Limits, FStore, row);
    lines += FFormat.Line(FStore, row, IsoZone(now), LimitText(limit));
    if (!FOut.Append(lines)) {
        Finish(FOut.Status(), FOut.Message());
        return;
    }
    // The row beyond the limit is written first, so the log shows why.
    if (FSettings.StopOnLimit && limit != TLimitState::Within) {
        Finish(CliStatus::BeyondLimit);
        return;
    }
    // For example, with Samples 10 the run ends right after the tenth row is written.
    if (FSettings.Samples > 0 && FBuilder.Count() >= FSettings.Samples)
        Finish(CliStatus::Ok);
}
