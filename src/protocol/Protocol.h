#pragma once
// Command and reply codes of the meter's framed protocol.
#include <cstdint>

namespace Cmd {
constexpr uint8_t ChangeMode = 1;
constexpr uint8_t ChangeRange = 2;
constexpr uint8_t SetRelValue = 3;
constexpr uint8_t SetMaxMin = 4;
constexpr uint8_t GetData = 5;
constexpr uint8_t Save = 6;
constexpr uint8_t GetSave = 7;
constexpr uint8_t GetSaveCount = 8;
constexpr uint8_t DeleteSave = 9;
constexpr uint8_t StartTrend = 10;
constexpr uint8_t StopTrend = 11;
constexpr uint8_t GetTrendDesc = 12;
constexpr uint8_t GetTrendSample = 13;
constexpr uint8_t GetTrendCount = 14;
constexpr uint8_t DeleteTrend = 15;
constexpr uint8_t Hold = 0x12;
constexpr uint16_t DeleteAllIndex = 0xFFFF;
constexpr uint8_t HoldKey = 0x5A;
} // namespace Cmd

namespace Reply {
constexpr uint8_t Ack = 1;
constexpr uint8_t Reading = 2;
constexpr uint8_t Saved = 3;
constexpr uint8_t TrendDesc = 4;
constexpr uint8_t TrendSample = 5;
constexpr uint8_t Count = 0x72;
// The longest reply the meter can send is a sample block: code, a one-byte
// sample count (at most 255), 9 bytes per sample and the checksum, so its
// Length L is at most 1 + 1 + 255 * 9 + 2 = 2299. Every other reply is far
// shorter. A larger L can only be a damaged length field.
constexpr uint16_t MaxLength = 1 + 1 + 255 * 9 + 2;
} // namespace Reply
