// Feeds arbitrary text to the settings reader and writer. What is read lies
// in the dialog's ranges; writing options into any text and reading it back
// gives those options, and writing them again changes nothing.
#include "shell/Settings.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size < 4)
        return 0;
    const TRecordOptions read =
        ParseSettings(QByteArray(reinterpret_cast<const char*>(Data + 4), qsizetype(Size - 4)));
    if (read.Record_Points < 0 || read.Record_Points > MaxRecordPoints || read.Rate < 0 || read.Rate > MaxRate)
        std::abort();

    TRecordOptions o;
    o.Record_IsInfinite = Data[0] & 1;
    o.IsSkipRepeat = Data[0] & 2;
    o.Record_Points = (Data[1] | Data[2] << 8 | (Data[0] >> 2) << 16) % (MaxRecordPoints + 1);
    o.Rate = Data[3] * 15 % (MaxRate + 1);
    const QByteArray text(reinterpret_cast<const char*>(Data + 4), qsizetype(Size - 4));
    const QByteArray written = UpdateSettings(text, o);
    if (!(ParseSettings(written) == o))
        std::abort();
    if (UpdateSettings(written, o) != written)
        std::abort();
    return 0;
}
