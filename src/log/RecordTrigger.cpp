/*
 * ConditionMet tests a row's main value by building a TLimits with just one bound and comparing
 * CheckRowLimit's verdict. TLogTrigger moves from Waiting to Logging to Stopped as Admit sees
 * rows; Rearm returns it to the start. Admit checks the start condition before the stop condition.
 */
#include "RecordTrigger.h"

#include "RecordLimits.h"

bool ConditionMet(const TLogCondition& Condition, const TRecordStore& Store, const TRecordRow& Row)
{
    TLimits l;
    switch (Condition.When) {
    case TLogWhen::Always:
        // An unset condition is never met, so an unset stop never ends logging.
        return false;
    case TLogWhen::Above:
        l.High = Condition.At;
        return CheckRowLimit(l, Store, Row) == TLimitState::High;
    case TLogWhen::Below:
        l.Low = Condition.At;
        return CheckRowLimit(l, Store, Row) == TLimitState::Low;
    }
    return false;
}

void TLogTrigger::SetConditions(const TLogCondition& Start, const TLogCondition& Stop)
{
    if (Start == FStart && Stop == FStop)
        return;
    FStart = Start;
    FStop = Stop;
    Rearm();
}

void TLogTrigger::Rearm() { FState = FStart.Set() ? TState::Waiting : TState::Logging; }

bool TLogTrigger::Admit(const TRecordStore& Store, const TRecordRow& Row, TEvent* Event)
{
    TEvent ev = TEvent::None;
    if (FState == TState::Waiting && ConditionMet(FStart, Store, Row)) {
        FState = TState::Logging;
        ev = TEvent::Started;
    }
    const bool logged = FState == TState::Logging;
    // The start check runs first, so one row can both start and stop a run; it is then logged and
    // reports Stopped.
    if (logged && ConditionMet(FStop, Store, Row)) {
        FState = TState::Stopped;
        ev = TEvent::Stopped;
    }
    if (Event)
        *Event = ev;
    return logged;
}
