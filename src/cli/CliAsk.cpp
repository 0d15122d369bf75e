/*
 * Implements the request-and-retry loop for questions to the meter, and the two count questions
 * built on it. Each question first creates a listener whose constructor connects to the session's
 * signals, and whose destructor disconnects them when the question returns. It then passes
 * AskMeter a send callback and an answered predicate that only looks at the listener's fields. The
 * listener is in place before the first request, so a reply that arrives during any wait is seen.
 */
#include "CliAsk.h"

#include "CliStatus.h"

int AskMeter(TCliLink& Link, const std::function<bool()>& Send, const std::function<bool()>& Answered,
    const TAskTiming& Timing, const QString& What, QString& Error)
{
    // There is at least one try even when Tries is zero or negative. The loop stops early once an
    // answer arrives or the cable is gone, so a late reply to an earlier request also ends it.
    for (int t = 0; t < std::max(Timing.Tries, 1) && !Answered() && !Link.Gone(); ++t) {
        if (!Send()) {
            Error = Link.Gone() ? QStringLiteral("the cable was unplugged") : QStringLiteral("cannot write to the cable");
            return Link.Gone() ? CliStatus::Unplugged : CliStatus::Failure;
        }
        // The wait ends early as soon as the answer arrives or the cable is unplugged.
        TCliLink::WaitFor([&] { return Answered() || Link.Gone(); }, Timing.WaitMs);
    }
    // This is checked after the loop, so an answer that came during the last wait still counts as
    // success.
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
    // The listener exists before the command is sent, so an acknowledgement that arrives at once
    // is not missed. Whether the wait succeeded is deliberately not looked at.
    TAckListener ack(Link.Session());
    if (Link.Commander().Cmd_GetData(true))
        TCliLink::WaitFor([&] { return ack.Acked || ack.TimedOut || Link.Gone(); }, Timing.WaitMs);
}

TCountListener::TCountListener(TMeterSession& Session)
    : FSaved(QObject::connect(&Session, &TMeterSession::SaveCountArrived, [this](uint16_t n) { Saved = n; }))
    , FTrends(QObject::connect(&Session, &TMeterSession::TrendCountArrived, [this](uint16_t n) { Trends = n; }))
{
}

TCountListener::~TCountListener()
{
    // The lambdas capture this, so the connections must end here; otherwise a later count signal
    // would write into a destroyed object.
    QObject::disconnect(FSaved);
    QObject::disconnect(FTrends);
}

TAckListener::TAckListener(TMeterSession& Session)
    : FAck(QObject::connect(&Session, &TMeterSession::Acknowledged, [this] { Acked = true; }))
    , FTimeout(QObject::connect(&Session, &TMeterSession::AckTimedOut, [this] { TimedOut = true; }))
{
}

TAckListener::~TAckListener()
{
    QObject::disconnect(FAck);
    QObject::disconnect(FTimeout);
}

int AskSaveCount(TCliLink& Link, const TAskTiming& Timing, uint16_t& Count, QString& Error)
{
    TCountListener counts(Link.Session());
    const int status = AskMeter(
        Link, [&] { return Link.Commander().Cmd_GetSaveCount(); }, [&] { return counts.Saved.has_value(); }, Timing,
        QStringLiteral("tell how many readings it stores"), Error);
    // On any failure Count is left as the caller had it.
    if (status == CliStatus::Ok)
        Count = *counts.Saved;
    return status;
}

int AskTrendCount(TCliLink& Link, const TAskTiming& Timing, uint16_t& Count, QString& Error)
{
    TCountListener counts(Link.Session());
    const int status = AskMeter(
        Link, [&] { return Link.Commander().Cmd_GetTrendCount(); }, [&] { return counts.Trends.has_value(); }, Timing,
        QStringLiteral("tell how many recordings it holds"), Error);
    if (status == CliStatus::Ok)
        Count = *counts.Trends;
    return status;
}
