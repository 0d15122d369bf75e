#pragma once
// `set`: the setting panel's commands, each sent once it is checked and
// acknowledged by the meter before the next goes.
#include "CliLink.h"

#include <QString>

#include <cstdint>
#include <optional>

struct TSetRequest {
    std::optional<uint16_t> Mode;
    QString Range; // as typed; checked once the function is known
    std::optional<float> Rel;
    std::optional<bool> MaxMin;
    bool Hold = false;
};

// Returns the exit status; Error holds the message on failure.
int RunSet(TCliLink& Link, const TSetRequest& Request, QString& Error, int SpacingMs = 100);
