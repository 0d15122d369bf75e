#pragma once
// The sample store of one recording: room for the number of samples its
// description announced, filled block by block. Each block of n samples
// takes 10·n bytes: its n 9-byte records as received, then n filler bytes,
// so the store keeps the grouping in which the samples came.
//
// Memory grows with what arrives, not with the announced room: a garbled
// description announcing four billion samples costs nothing until they come.
#include "TrendData.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <vector>

class TTrendSampleStore {
public:
    // Empties the store and gives it room for Room samples.
    void Reset(uint32_t Room);

    uint32_t Count() const { return FCount; } // c, slots filled
    uint32_t Room() const { return FRoom; }
    uint32_t Free() const { return FRoom - FCount; }
    bool Empty() const { return FCount == 0; }
    // Sizes of the groups in arrival order.
    const std::vector<uint32_t>& Groups() const { return FGroups; }

    // Appends the first min(n, Free()) of the n records at Records (9 bytes
    // each); Filler gives their n filler bytes (null: zeros). Returns how
    // many were taken; never writes past the room.
    uint32_t Append(const uint8_t* Records, uint32_t n, const uint8_t* Filler = nullptr);

    // The last record stored (Count() > 0).
    TTrendRecord LastRecord() const;
    // Every record in order.
    void ForEachRecord(const std::function<void(uint32_t Index, const TTrendRecord&)>& fn) const;

    // The store as written to a file: c, then the 10·c bytes of the slots,
    // in groups of GroupSize (the last holds the rest). A store already
    // grouped so is written byte for byte, fillers included; otherwise the
    // records are regrouped with zero fillers.
    QByteArray Serialize(uint32_t GroupSize) const;

private:
    uint32_t FRoom = 0;
    uint32_t FCount = 0;
    std::vector<uint8_t> FData; // 10·c bytes
    std::vector<uint32_t> FGroups;
};
