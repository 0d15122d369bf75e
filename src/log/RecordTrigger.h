#pragma once
// Logging that starts and stops on a condition, as data loggers do: the log
// waits until the main reading goes above (or below) one threshold, logs
// from that row on, and stops at the row that goes above (or below)
// another. Thresholds are in the reading's base unit (V, A, Ω ...), as the
// limits are; OL lies above any threshold and -OL below any.
#include "RecordStore.h"

#include <cstdint>

enum class TLogWhen : uint8_t { Always, Above, Below };

struct TLogCondition {
    TLogWhen When = TLogWhen::Always;
    double At = 0; // in the reading's base unit
    bool Set() const { return When != TLogWhen::Always; }
    bool operator==(const TLogCondition&) const = default;
};

// Whether a row's main value meets a condition; a row without a value
// ("-----") meets none that is set.
bool ConditionMet(const TLogCondition& Condition, const TRecordStore& Store, const TRecordRow& Row);

class TLogTrigger {
public:
    enum class TState : uint8_t {
        Logging, // every row is logged (no start condition, or it was met)
        Waiting, // for the start condition
        Stopped, // the stop condition was met; waits for Rearm
    };
    enum class TEvent : uint8_t { None, Started, Stopped };

    const TLogCondition& Start() const { return FStart; }
    const TLogCondition& Stop() const { return FStop; }
    // New conditions arm the trigger again; the same ones leave it as it is.
    void SetConditions(const TLogCondition& Start, const TLogCondition& Stop);
    // Waits for the start condition again (or logs at once without one).
    void Rearm();
    TState State() const { return FState; }

    // Whether this row is logged. The row that meets the start condition is
    // the first logged, the one that meets the stop condition the last.
    bool Admit(const TRecordStore& Store, const TRecordRow& Row, TEvent* Event = nullptr);

private:
    TLogCondition FStart, FStop;
    TState FState = TState::Logging;
};
