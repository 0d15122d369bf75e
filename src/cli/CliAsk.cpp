#include "CliAsk.h"

#include "CliStatus.h"

int AskMeter(TCliLink& Link, const std::function<bool()>& Send, const std::function<bool()>& Answered,
    const TAskTiming& Timing, const QString& What, QString& Error)
{
    for (int t = 0; t < std::max(Timing.Tries, 1) && !Answered() && !Link.Gone(); ++t) {
        if (!Send()) {
            Error = Link.Gone() ? QStringLiteral("the cable was unplugged") : QStringLiteral("cannot write to the cable");
            return Link.Gone() ? CliStatus::Unplugged : CliStatus::Failure;
        }
        TCliLink::WaitFor([&] { return Answered() || Link.Gone(); }, Timing.WaitMs);
    }
    if (Answered())
        return CliStatus::Ok;
    if (Link.Gone()) {
        Error = QStringLiteral("the cable was unplugged");
        return CliStatus::Unplugged;
    }
    Error = QStringLiteral("the meter did not %1; is it switched on?").arg(What);
    return CliStatus::Failure;
}

void StopStreamForDownload(TCliLink& Link, const TAskTiming& Timing)
{
    TCommander& engine = Link.Commander();
    bool answered = false;
    engine.SetOnNotify([&](TCommanderNotify n, int32_t) {
        if (n == mnACK || n == mnTimeouts)
            answered = true;
    });
    if (engine.Cmd_GetData(true))
        TCliLink::WaitFor([&] { return answered || Link.Gone(); }, Timing.WaitMs);
    engine.SetOnNotify([](TCommanderNotify, int32_t) { });
}

TCountListener::TCountListener(TCommander& Engine)
    : FEngine(Engine)
    , FBefore(Engine.DockForms().Panel)
{
    FEngine.DockForms().Panel = this;
}

TCountListener::~TCountListener() { FEngine.DockForms().Panel = FBefore; }

int AskSaveCount(TCliLink& Link, const TAskTiming& Timing, uint16_t& Count, QString& Error)
{
    TCountListener counts(Link.Commander());
    const int status = AskMeter(
        Link, [&] { return Link.Commander().Cmd_GetSaveCount(); }, [&] { return counts.Saved.has_value(); }, Timing,
        QStringLiteral("tell how many readings it stores"), Error);
    if (status == CliStatus::Ok)
        Count = *counts.Saved;
    return status;
}

int AskTrendCount(TCliLink& Link, const TAskTiming& Timing, uint16_t& Count, QString& Error)
{
    TCountListener counts(Link.Commander());
    const int status = AskMeter(
        Link, [&] { return Link.Commander().Cmd_GetTrendCount(); }, [&] { return counts.Trends.has_value(); }, Timing,
        QStringLiteral("tell how many recordings it holds"), Error);
    if (status == CliStatus::Ok)
        Count = *counts.Trends;
    return status;
}
