#pragma once
// Reads the feature report length out of a HID report descriptor, the way
// the Windows HID library reports it in its capabilities.
#include <cstddef>
#include <cstdint>
#include <optional>

// Largest feature report in bytes (per report ID) plus one for the report-ID
// byte, 0 when the descriptor declares no feature report. None when the
// descriptor is truncated or malformed.
std::optional<uint16_t> FeatureReportByteLength(const uint8_t* Descriptor, size_t Size);
