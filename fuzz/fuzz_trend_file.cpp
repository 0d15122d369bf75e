// Feeds arbitrary bytes to the record-data loader and, when a file is
// taken, runs it through the view's load path and writes it again. The
// first byte picks the road: odd takes the rest as the file itself (zlib
// and all), even deflates the rest first so the checks behind the zlib
// layer get the mutations. Any read past a buffer, crash, hang or a file
// that does not write back to the same content is a finding.
#include "trend/core/TrendDownload.h"
#include "trend/core/TrendFile.h"

#include <QCoreApplication>

#include <zlib.h>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size == 0)
        return 0;
    QByteArray file;
    if (Data[0] & 1) {
        file = QByteArray(reinterpret_cast<const char*>(Data + 1), qsizetype(Size - 1));
    } else {
        uLongf n = compressBound(uLong(Size - 1));
        file.resize(qsizetype(n));
        if (compress2(reinterpret_cast<Bytef*>(file.data()), &n, Data + 1, uLong(Size - 1), Z_BEST_SPEED) != Z_OK)
            return 0;
        file.truncate(qsizetype(n));
    }
    const auto rd = TrendFile::ParseRecordData(file);
    if (!rd)
        return 0;
    TTrendDownload dl;
    dl.FeedRecordData(*rd);
    if (dl.SampleData().Count() != rd->SlotCount)
        std::abort();
    const auto again = TrendFile::ParseRecordData(TrendFile::BuildRecordData(dl.DescData(), dl.SampleData()));
    if (!again || again->Description != rd->Description || again->SlotCount != rd->SlotCount
        || again->Slots != rd->Slots)
        std::abort();
    const auto text = TTrendDescriptionText::From(*dl.Description(), QLocale::c());
    std::vector<double> x, y;
    for (const TTrendPoint& p : dl.Points()) {
        x.push_back(p.Time);
        y.push_back(p.Value);
    }
    TrendFile::BuildTextExport(text, x, y, QLocale::c(), QLatin1Char(':'));
    TrendFile::BuildCsv(*dl.Description(), dl.SampleData());
    return 0;
}
