#include "UartLine.h"

namespace {
// The line's level during bit Bit of the sent stream: start bit 0, eight
// data bits least significant first, stop bit 1, idle 1 after the end.
int Level(const uint8_t* Data, size_t Size, uint64_t Bit)
{
    const uint64_t character = Bit / 10;
    if (character >= Size)
        return 1;
    const unsigned inCharacter = unsigned(Bit % 10);
    if (inCharacter == 0)
        return 0;
    if (inCharacter == 9)
        return 1;
    return (Data[character] >> (inCharacter - 1)) & 1;
}
}

std::vector<uint8_t> UartReceive(const uint8_t* Data, size_t Size, uint32_t SentBaud, uint32_t ReceiverBaud)
{
    std::vector<uint8_t> out;
    if (!Data || Size == 0 || SentBaud == 0 || ReceiverBaud == 0)
        return out;
    if (SentBaud == ReceiverBaud)
        return std::vector<uint8_t>(Data, Data + Size);
    // Time in units of 1 / (2 * SentBaud * ReceiverBaud) s: a sent bit lasts
    // 2 * ReceiverBaud units, half a received bit SentBaud units.
    const uint64_t sentBit = 2ull * ReceiverBaud;
    const uint64_t halfReceived = SentBaud;
    const uint64_t endBit = uint64_t(Size) * 10;
    const auto levelAt = [&](uint64_t t) { return Level(Data, Size, t / sentBit); };
    uint64_t bit = 0; // the sent bit from which a falling edge is looked for
    bool lineWasHigh = true; // idle before the first character
    while (bit < endBit) {
        // The next falling edge: the line changes only at sent bit boundaries.
        uint64_t edge = bit;
        for (; edge < endBit; ++edge) {
            const int level = Level(Data, Size, edge);
            if (level == 0 && lineWasHigh)
                break;
            lineWasHigh = level == 1;
        }
        if (edge >= endBit)
            break;
        const uint64_t start = edge * sentBit;
        // A start bit that is gone again by its middle was a glitch.
        if (levelAt(start + halfReceived) != 0) {
            bit = (start + halfReceived) / sentBit;
            lineWasHigh = true;
            if (bit == edge)
                ++bit;
            continue;
        }
        uint8_t value = 0;
        for (int k = 0; k < 8; ++k)
            value = uint8_t(value | (levelAt(start + uint64_t(2 * k + 3) * halfReceived) << k));
        out.push_back(value);
        // After the stop bit's sample the receiver waits for the line to go
        // high and fall again.
        const uint64_t stop = start + 19 * halfReceived;
        bit = stop / sentBit;
        lineWasHigh = levelAt(stop) == 1;
        if (bit <= edge)
            bit = edge + 1;
    }
    return out;
}
