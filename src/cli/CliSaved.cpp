#include "CliSaved.h"

#include "CliStatus.h"

TSavedFetch::TSavedFetch(TCliLink& Link, const TRowFormat& Format, QIODevice* Progress)
    : FLink(Link)
    , FFormat(Format)
    , FProgress(Progress)
    , FDownload(&Link.Commander())
{
    connect(&FDownload, &TSaveDownload::SavedReading, this, &TSavedFetch::Take);
    connect(&FDownload, &TSaveDownload::Finished, this, [this](bool complete) { FComplete = complete; });
}

TSavedFetch::~TSavedFetch()
{
    FDownload.Abandon();
    TDockForms& forms = FLink.Commander().DockForms();
    if (forms[DockSave] == this)
        forms[DockSave] = nullptr;
}

int TSavedFetch::Run(uint16_t Count, QString& Error)
{
    FCount = Count;
    if (Count == 0)
        return CliStatus::Ok;
    FLink.Commander().DockForms()[DockSave] = this;
    // All of them on one page: the meter is asked for one index after the
    // other, as the view asks for the indexes of a page.
    FDownload.SetSaveCount(Count);
    FDownload.SetPagePoints(Count);
    FDownload.LayoutTick();
    TCliLink::WaitFor([&] { return FComplete.has_value() || FLink.Gone(); }, -1);
    if (FLink.Gone())
        FDownload.LinkLost();
    FLink.Commander().DockForms()[DockSave] = nullptr;
    if (FProgressShown)
        FProgress->write("\n");
    if (FComplete == true)
        return CliStatus::Ok;
    const QString got = QStringLiteral("%1 of %2 readings").arg(FBuilder.Count()).arg(Count);
    if (FLink.Gone()) {
        Error = QStringLiteral("the cable was unplugged after %1").arg(got);
        return CliStatus::Unplugged;
    }
    Error = QStringLiteral("the meter stopped sending its stored readings after %1").arg(got);
    return CliStatus::Failure;
}

void TSavedFetch::Receive(const uint8_t* Data, uint32_t Size) { FDownload.Receive(Data, Size); }

void TSavedFetch::Take(uint16_t Index, const uint8_t* Data, uint32_t Size)
{
    const std::optional<TReading> r = DecodeSavedReading(Data, Size);
    if (!r)
        return; // the download hands over only readings that decode
    TRecordRow row;
    FBuilder.BuildSaved(*r, Index, row);
    FLines.append(FFormat.Line(FStore, row));
    if (FProgress) {
        FProgress->write(QStringLiteral("\rsaved readings: %1 of %2").arg(FBuilder.Count()).arg(FCount).toUtf8());
        FProgressShown = true;
    }
}

int DeleteAllSaved(TCliLink& Link, uint16_t Written, const TAskTiming& Timing, QString& Error)
{
    uint16_t count = 0;
    if (const int s = AskSaveCount(Link, Timing, count, Error); s != CliStatus::Ok)
        return s;
    if (count != Written) {
        // Readings stored meanwhile would go unwritten.
        Error = QStringLiteral("the meter stores %1 readings now, not the %2 written; nothing was deleted").arg(count).arg(Written);
        return CliStatus::Failure;
    }
    TCommander& engine = Link.Commander();
    bool acked = false;
    engine.SetOnNotify([&](TCommanderNotify n, int32_t) {
        if (n == mnACK)
            acked = true;
    });
    const int s = AskMeter(
        Link, [&] { return engine.Cmd_DeleteAllSave(); }, [&] { return acked; }, Timing,
        QStringLiteral("acknowledge deleting its stored readings"), Error);
    engine.SetOnNotify([](TCommanderNotify, int32_t) { });
    if (s != CliStatus::Ok)
        return s;
    if (const int c = AskSaveCount(Link, Timing, count, Error); c != CliStatus::Ok)
        return c;
    if (count != 0) {
        Error = QStringLiteral("the meter still stores %1 readings after deleting them").arg(count);
        return CliStatus::Failure;
    }
    return CliStatus::Ok;
}
