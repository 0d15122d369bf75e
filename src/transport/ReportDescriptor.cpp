/*
 * Walks a HID report descriptor item by item, tracking the global Report Size, Report Count and
 * Report ID, with Push and Pop. Each Input, Output or Feature main item adds size times count bits
 * to a total kept per kind and report ID. Totals are rounded up to bytes and returned in kind
 * order Input, Output, Feature, each in ascending ID. A truncated item or a Pop with nothing
 * pushed makes the whole result null.
 */
#include "ReportDescriptor.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {
struct TGlobals {
    uint32_t ReportSize = 0;
    uint32_t ReportCount = 0;
    uint32_t ReportID = 0;
};
}

std::optional<std::vector<THidReportSize>> ReportSizes(const uint8_t* Descriptor, size_t Size)
{
    // Null with size 0 is an empty descriptor and gives an empty list.
    if (!Descriptor && Size)
        return std::nullopt;
    TGlobals g;
    std::vector<TGlobals> stack;
    std::map<std::pair<char, uint32_t>, uint64_t> bits; // per kind and report ID
    size_t i = 0;
    while (i < Size) {
        const uint8_t prefix = Descriptor[i];
        // A long item is skipped whole: three header bytes plus its data bytes.
        if (prefix == 0xFE) { // long item: size byte, tag byte, data
            if (i + 2 >= Size)
                return std::nullopt;
            const size_t len = Descriptor[i + 1];
            if (i + 3 + len > Size)
                return std::nullopt;
            i += 3 + len;
            continue;
        }
        // Size code 3 means four data bytes. Prefix 0x95, for example, has code 1 (one byte), type
        // 1 (global) and tag 9 (Report Count).
        const size_t len = (prefix & 3) == 3 ? 4 : (prefix & 3);
        if (i + 1 + len > Size)
            return std::nullopt;
        uint32_t value = 0;
        for (size_t k = 0; k < len; ++k)
            value |= uint32_t(Descriptor[i + 1 + k]) << (8 * k);
        const uint8_t type = (prefix >> 2) & 3;
        const uint8_t tag = prefix >> 4;
        if (type == 0 && (tag == 0x8 || tag == 0x9 || tag == 0xB)) { // Input, Output, Feature
            const char kind = tag == 0x8 ? 'I' : tag == 0x9 ? 'O' : 'F';
            // For example, Report Size 8 and Count 63 under ID 1 in a Feature item add 504 bits to
            // ('F', 1).
            bits[{ kind, g.ReportID }] += uint64_t(g.ReportSize) * g.ReportCount;
        } else if (type == 1) {
            switch (tag) {
            case 0x7: g.ReportSize = value; break;
            case 0x8: g.ReportID = value; break;
            case 0x9: g.ReportCount = value; break;
            case 0xA: stack.push_back(g); break;
            case 0xB:
                if (stack.empty())
                    return std::nullopt;
                g = stack.back();
                stack.pop_back();
                break;
            default: break;
            }
        }
        i += 1 + len;
    }
    std::vector<THidReportSize> result;
    for (const char kind : { 'I', 'O', 'F' })
        for (const auto& [key, b] : bits)
            if (key.first == kind)
                result.push_back({ kind, key.second, uint32_t(std::min<uint64_t>((b + 7) / 8, 0xFFFFFFFF)) });
    return result;
}

std::optional<uint16_t> FeatureReportByteLength(const uint8_t* Descriptor, size_t Size)
{
    const auto reports = ReportSizes(Descriptor, Size);
    if (!reports)
        return std::nullopt;
    uint64_t longest = 0;
    for (const THidReportSize& r : *reports)
        if (r.Kind == 'F')
            longest = std::max<uint64_t>(longest, r.Bytes);
    // No feature report gives 0, not the 1 the ID byte would add.
    if (longest == 0)
        return uint16_t(0);
    // Adds the report-ID byte: a longest feature report of 63 bytes gives 64, capped at 0xFFFF.
    return uint16_t(std::min<uint64_t>(longest + 1, 0xFFFF));
}
