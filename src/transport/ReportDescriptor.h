#pragma once
// Reads the feature report length out of a HID report descriptor, the way
// the Windows HID library reports it in its capabilities.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// Largest feature report in bytes (per report ID) plus one for the report-ID
// byte, 0 when the descriptor declares no feature report. None when the
// descriptor is truncated or malformed.
std::optional<uint16_t> FeatureReportByteLength(const uint8_t* Descriptor, size_t Size);

// One report a descriptor declares: its kind ('I' input, 'O' output, 'F'
// feature), report ID (0: none) and size in bytes without the ID byte.
struct THidReportSize {
    char Kind = 'I';
    uint32_t ID = 0;
    uint32_t Bytes = 0;
    bool operator==(const THidReportSize&) const = default;
};
// Every report, in order of kind and ID. None when the descriptor is
// truncated or malformed.
std::optional<std::vector<THidReportSize>> ReportSizes(const uint8_t* Descriptor, size_t Size);
