// Feeds arbitrary bytes to the record file reader. Byte 0 picks the decimal
// point. Whatever it accepts is written again, read again and written once
// more: the last two writings must be the same bytes.
#include "log/RecordFile.h"

#include <cstdlib>

namespace {

QByteArray Write(const std::vector<TRecordRow>& rows, const TRecordStore& store, char dp)
{
    // As the program writes it: UTF-8 with a byte-order mark.
    QByteArray out = "\xEF\xBB\xBF" + RecordFileHeader();
    for (const TRecordRow& r : rows)
        AppendRecordLine(out, store, r, dp);
    return out;
}

std::vector<TRecordRow> Read(const QByteArray& bytes, TRecordStore& store, char dp, bool& ok)
{
    std::vector<TRecordRow> rows;
    ok = ParseRecordFile(bytes, store, dp, [&](const TRecordRow& r) { rows.push_back(r); });
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size < 1)
        return 0;
    const char dp = (Data[0] & 1) ? ',' : '.';
    const QByteArray input(reinterpret_cast<const char*>(Data + 1), qsizetype(Size - 1));
    TRecordStore store;
    bool ok = false;
    const std::vector<TRecordRow> rows1 = Read(input, store, dp, ok);
    if (rows1.empty())
        return 0;
    const QByteArray s1 = Write(rows1, store, dp);
    const std::vector<TRecordRow> rows2 = Read(s1, store, dp, ok);
    if (!ok || rows2.size() != rows1.size())
        std::abort();
    const QByteArray s2 = Write(rows2, store, dp);
    const std::vector<TRecordRow> rows3 = Read(s2, store, dp, ok);
    if (!ok || Write(rows3, store, dp) != s2)
        std::abort();
    return 0;
}
