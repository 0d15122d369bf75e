/*
 * Runs the saved-readings view's own download over the command-line link and turns each reading
 * into a formatted row. Run joins the session's saved-reading replies to the download, sizes one
 * page to hold every reading, starts it, and waits until the download finishes or the cable is
 * lost. Take builds a row for each reading as it arrives and appends its line. DeleteAllSaved
 * deletes only when the meter's count still equals the number written, and asks for the count
 * again afterwards.
 */
#include "CliSaved.h"

#include "CliStatus.h"

TSavedFetch::TSavedFetch(TCliLink& Link, const TRowFormat& Format, QIODevice* Progress)
    : FLink(Link)
    , FFormat(Format)
    , FProgress(Progress)
    , FDownload(&Link.Commander())
{
    connect(&FDownload, &TSaveDownload::SavedReading, this, &TSavedFetch::Take);
    // FComplete stays empty until Finished fires, and that ends the wait in Run.
    connect(&FDownload, &TSaveDownload::Finished, this, [this](bool complete) { FComplete = complete; });
}

TSavedFetch::~TSavedFetch()
{
    FDownload.Abandon();
}

int TSavedFetch::Run(uint16_t Count, QString& Error)
{
    FCount = Count;
    // With zero readings nothing is asked for, and the run succeeds with no lines.
    if (Count == 0)
        return CliStatus::Ok;
    // The connection is kept so that it is undone when the run ends, on every outcome.
    const QMetaObject::Connection replies
        = connect(&FLink.Session(), &TMeterSession::SavedReadingArrived, &FDownload, &TSaveDownload::Take);
    // All of them on one page: the meter is asked for one index after the
    // other, as the view asks for the indexes of a page.
    FDownload.SetSaveCount(Count);
    FDownload.SetPagePoints(Count);
    FDownload.LayoutTick();
    TCliLink::WaitFor([&] { return FComplete.has_value() || FLink.Gone(); }, -1);
    // The download is told of the loss before the reply connection is removed.
    if (FLink.Gone())
        FDownload.LinkLost();
    disconnect(replies);
    if (FProgressShown)
        FProgress->write("\n");
    if (FComplete == true)
        return CliStatus::Ok;
    // The count comes from the rows the builder has built, not from the indexes that were asked
    // for.
    const QString got = QStringLiteral("%1 of %2 readings").arg(FBuilder.Count()).arg(Count);
    if (FLink.Gone()) {
        Error = QStringLiteral("the cable was unplugged after %1").arg(got);
        return CliStatus::Unplugged;
    }
    Error = QStringLiteral("the meter stopped sending its stored readings after %1").arg(got);
    return CliStatus::Failure;
}

void TSavedFetch::Take(uint16_t Index, const TReading& Reading)
{
    TRecordRow row;
    FBuilder.BuildSaved(Reading, Index, row);
    FLines.append(FFormat.Line(FStore, row));
    if (FProgress) {
        FProgress->write(QStringLiteral("\rsaved readings: %1 of %2").arg(FBuilder.Count()).arg(FCount).toUtf8());
        FProgressShown = true;
    }
}

int DeleteAllSaved(TCliLink& Link, uint16_t Written, const TAskTiming& Timing, QString& Error,
    const std::function<bool()>& MaySend)
{
    uint16_t count = 0;
    if (const int s = AskSaveCount(Link, Timing, count, Error); s != CliStatus::Ok)
        return s;
    // For example, if 120 readings were written and the meter now stores 121, nothing is deleted
    // and the result is Failure.
    if (count != Written) {
        // Readings stored meanwhile would go unwritten.
        Error = QStringLiteral("the meter stores %1 readings now, not the %2 written; nothing was deleted").arg(count).arg(Written);
        return CliStatus::Failure;
    }
    if (MaySend && !MaySend())
        return CliStatus::Failure; // the caller says why
    TAckListener ack(Link.Session());
    const int s = AskMeter(
        Link, [&] { return Link.Commander().Cmd_DeleteAllSave(); }, [&] { return ack.Acked; }, Timing,
        QStringLiteral("acknowledge deleting its stored readings"), Error);
    if (s != CliStatus::Ok)
        return s;
    if (const int c = AskSaveCount(Link, Timing, count, Error); c != CliStatus::Ok)
        return c;
    // A non-zero count after an acknowledged delete is reported as a failure.
    if (count != 0) {
        Error = QStringLiteral("the meter still stores %1 readings after deleting them").arg(count);
        return CliStatus::Failure;
    }
    return CliStatus::Ok;
}
