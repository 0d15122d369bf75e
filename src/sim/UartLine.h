#pragma once
// What a UART receiver makes of 8N1 characters sent at another rate: the
// receiver starts a character at each falling edge of the line and samples
// eight data bits and the stop bit with its own clock, so a wrong rate gives
// other bytes (garbage), not silence. The characters are taken as sent back
// to back, the line idle before the first and after the last.
#include <cstddef>
#include <cstdint>
#include <vector>

// The bytes the receiver delivers, characters with a framing error included
// (a UART hands them over all the same). Equal rates give the bytes as sent.
std::vector<uint8_t> UartReceive(const uint8_t* Data, size_t Size, uint32_t SentBaud, uint32_t ReceiverBaud);
