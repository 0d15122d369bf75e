#pragma once
// The commands the simulated meter understands: each code with the payload
// size it takes and its handler. Every command frame is answered with an
// acknowledgement (its code, status 0 accepted, 1 refused); an accepted one
// may be followed by replies. A code nobody added, or a payload of another
// size, is refused without reaching a handler.
#include "SimFrameSplitter.h"

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

struct TSimReply {
    uint8_t Code = 0;
    std::vector<uint8_t> Payload;
};

class TSimCommandTable {
public:
    using TPayload = std::vector<uint8_t>;
    // Sees only payloads of the size added with it; true accepts the
    // command, and then Replies follow the acknowledgement.
    using THandler = std::function<bool(const TPayload& Payload, int64_t Now, std::vector<TSimReply>& Replies)>;

    // A second handler for a code replaces the first.
    void Add(uint8_t Code, size_t PayloadSize, THandler Handler);
    bool Knows(uint8_t Code) const { return static_cast<bool>(FEntries[Code].Handler); }

    // The frames that answer a command, in the order they are sent.
    std::vector<TSimReply> Dispatch(const TSimFrame& Command, int64_t Now) const;

private:
    struct TEntry {
        size_t PayloadSize = 0;
        THandler Handler;
    };
    std::array<TEntry, 256> FEntries;
};
