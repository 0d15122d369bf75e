/*
 * Applies the set request to the meter in a fixed order: mode, range, relative value, max/min,
 * hold. A range argument is parsed against a measure function. That function comes from the
 * requested mode, or else from the first reading the meter streams within 3 s. Each command waits
 * for the session's acknowledgement, its timeout or the loss of the cable before the next goes
 * out. Only mode and range are followed by a pause of SpacingMs.
 */
#include "CliSet.h"

#include "CliAsk.h"
#include "CliStatus.h"
#include "ModeName.h"

#include "protocol/MeasureCode.h"
#include "protocol/Reading.h"

namespace {

constexpr int ReadingWaitMs = 3000;

} // namespace

int RunSet(TCliLink& Link, const TSetRequest& Request, QString& Error, int SpacingMs)
{
    TCommander& engine = Link.Commander();
    bool lost = false;
    // The destructor removes the Lost handler on every return path, so the lambda never outlives
    // the local flag it sets.
    struct TConnection {
        QMetaObject::Connection C;
        ~TConnection() { QObject::disconnect(C); }
    } onLost { QObject::connect(&Link, &TCliLink::Lost, &Link, [&] { lost = true; }) };

    // A range is checked against the function it will apply to.
    std::optional<uint8_t> range;
    if (!Request.Range.isEmpty()) {
        uint8_t function = 0;
        if (Request.Mode) {
            function = MeasureFunction(*Request.Mode);
        } else {
            // Only the first reading counts; later ones that arrive before the stream stops are
            // ignored.
            std::optional<TReading> first;
            const QMetaObject::Connection taken = QObject::connect(&Link.Session(), &TMeterSession::ReadingArrived,
                &Link, [&](const TReading& r) {
                    if (!first)
                        first = r;
                });
            // A request not sent ends as no reading, which is reported below.
            if (engine.Cmd_GetData(false))
                TCliLink::WaitFor([&] { return first.has_value() || lost; }, ReadingWaitMs);
            (void)engine.Cmd_GetData(true); // only stops the stream again
            QObject::disconnect(taken);
            if (lost) {
                Error = QStringLiteral("the cable was unplugged");
                return CliStatus::Unplugged;
            }
            if (!first) {
                Error = QStringLiteral("no reading came from the meter; is it switched on?");
                return CliStatus::Failure;
            }
            function = MeasureFunction(first->MeasureCode);
        }
        // ParseRangeArgument fills Error itself when the text does not fit the function, and a bad
        // range is a usage error.
        range = ParseRangeArgument(Request.Range, function, Error);
        if (!range)
            return CliStatus::Usage;
    }

    // One command at a time: each is acknowledged before the next goes.
    TAckListener ack(Link.Session());
    const auto send = [&](const char* what, const std::function<bool()>& command, int spacing) {
        // The listener is reset before sending, so an acknowledgement of an earlier command cannot
        // end this wait.
        ack.Reset();
        if (!command()) {
            Error = QStringLiteral("cannot write %1 to the cable").arg(QLatin1String(what));
            return false;
        }
        // This wait has no time limit of its own and relies on the listener's TimedOut.
        TCliLink::WaitFor([&] { return ack.Acked || ack.TimedOut || lost; }, -1);
        if (lost) {
            Error = QStringLiteral("the cable was unplugged");
            return false;
        }
        if (!ack.Acked) {
            Error = QStringLiteral("the meter did not acknowledge %1").arg(QLatin1String(what));
            return false;
        }
        // The pause runs the event loop on a condition that is never true, so events are still
        // handled for spacing ms.
        if (spacing > 0)
            TCliLink::WaitFor([] { return false; }, spacing);
        return true;
    };
    // A lost cable gives the unplugged status no matter which command was going out.
    const auto failed = [&] { return lost ? CliStatus::Unplugged : CliStatus::Failure; };
    if (Request.Mode && !send("--mode", [&] { return engine.Cmd_ChangeMode(*Request.Mode); }, SpacingMs))
        return failed();
    if (range && !send("--range", [&] { return engine.Cmd_ChangeRange(*range, *range == 0); }, SpacingMs))
        return failed();
    if (Request.Rel && !send("--rel", [&] { return engine.Cmd_SetRelValue(*Request.Rel); }, 0))
        return failed();
    if (Request.MaxMin && !send("--maxmin", [&] { return engine.Cmd_SetMaxMin(*Request.MaxMin ? 1 : 0); }, 0))
        return failed();
    if (Request.Hold && !send("--hold", [&] { return engine.Cmd_Hold(); }, 0))
        return failed();
    return CliStatus::Ok;
}
