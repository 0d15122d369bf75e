#pragma once
// Measure codes from what a user types: FUNCTION[:MODE[:SECONDARY]] in the
// names of the measure-code tables, or a code (0x3121); refused with the
// valid names when the meter has no such mode.
#include <QString>

#include <cstdint>
#include <optional>

std::optional<uint16_t> ParseModeArgument(const QString& Text, QString& Error);
// The range argument for a function: 0 for "auto", else 1..n; refused when
// the function's range cannot be chosen or n is out of its ranges.
std::optional<uint8_t> ParseRangeArgument(const QString& Text, uint8_t Function, QString& Error);
