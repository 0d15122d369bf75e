/*
 * Keeps one recording's slots in a flat byte vector alongside the list of group sizes, so any
 * record is found by walking the sizes. Append lays out each group as its records followed by its
 * filler bytes. LastRecord, ForEachRecord and Serialize step over whole groups at SlotSize per
 * sample and index records within a group at RecordSize. Reset gives the room, and Append never
 * takes more than Free().
 */
#include "TrendSampleStore.h"

#include <algorithm>
#include <cstring>

using namespace TrendLayout;

// shrink_to_fit also releases the capacity a large earlier recording left behind.
void TTrendSampleStore::Reset(uint32_t Room)
{
    FRoom = Room;
    FCount = 0;
    FData.clear();
    FData.shrink_to_fit();
    FGroups.clear();
}

// Example: with room 300 and 250 stored, a block of 100 takes 50 and adds 500 bytes (450 of
// records, then 50 of filler, the first 50 of the block's fillers). A full store or n = 0 adds no
// group at all, so no group is ever empty.
uint32_t TTrendSampleStore::Append(const uint8_t* Records, uint32_t n, const uint8_t* Filler)
{
    const uint32_t take = std::min(n, Free());
    if (take == 0 || !Records)
        return 0;
    const size_t at = FData.size();
    FData.resize(at + size_t(take) * SlotSize);
    std::memcpy(FData.data() + at, Records, size_t(take) * RecordSize);
    uint8_t* fill = FData.data() + at + size_t(take) * RecordSize;
    if (Filler)
        std::memcpy(fill, Filler, take);
    else
        std::memset(fill, 0, take);
    FGroups.push_back(take);
    FCount += take;
    return take;
}

// groupAt is where the last group begins; its records come before its fillers, so record g - 1
// lies at (g - 1)·RecordSize.
TTrendRecord TTrendSampleStore::LastRecord() const
{
    // The last group's last record.
    const uint32_t g = FGroups.back();
    const size_t groupAt = FData.size() - size_t(g) * SlotSize;
    return TTrendRecord::Decode(FData.data() + groupAt + size_t(g - 1) * RecordSize);
}

void TTrendSampleStore::ForEachRecord(const std::function<void(uint32_t, const TTrendRecord&)>& fn) const
{
    const uint8_t* p = FData.data();
    uint32_t index = 0;
    for (const uint32_t g : FGroups) {
        for (uint32_t k = 0; k < g; ++k)
            fn(index++, TTrendRecord::Decode(p + size_t(k) * RecordSize));
        p += size_t(g) * SlotSize;
    }
}

// A store is already grouped when every group equals GroupSize, except the last, which may be
// smaller. Groups 250, 250, 37 are copied byte for byte; groups 100, 250 are regrouped into 250
// and 100.
QByteArray TTrendSampleStore::Serialize(uint32_t GroupSize) const
{
    QByteArray out;
    out.reserve(qsizetype(4 + FData.size()));
    for (int i = 0; i < 4; ++i)
        out.append(char(FCount >> (8 * i)));
    bool grouped = GroupSize > 0;
    for (size_t i = 0; grouped && i < FGroups.size(); ++i)
        grouped = FGroups[i] == GroupSize || (i + 1 == FGroups.size() && FGroups[i] < GroupSize);
    if (grouped || GroupSize == 0) {
        out.append(reinterpret_cast<const char*>(FData.data()), qsizetype(FData.size()));
        return out;
    }
    // Walk the records in order and lay them out again.
    std::vector<const uint8_t*> records;
    records.reserve(FCount);
    const uint8_t* p = FData.data();
    for (const uint32_t g : FGroups) {
        for (uint32_t k = 0; k < g; ++k)
            records.push_back(p + size_t(k) * RecordSize);
        p += size_t(g) * SlotSize;
    }
    for (size_t first = 0; first < records.size(); first += GroupSize) {
        const size_t g = std::min<size_t>(GroupSize, records.size() - first);
        for (size_t k = 0; k < g; ++k)
            out.append(reinterpret_cast<const char*>(records[first + k]), RecordSize);
        // Regrouping writes zero fillers, so the fillers received with the samples are not kept.
        out.append(qsizetype(g), '\0');
    }
    return out;
}
