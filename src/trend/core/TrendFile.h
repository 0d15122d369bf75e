#pragma once
// The recording's files: the record-data file (one zlib stream holding
// "ZR417RD", the stored description reply and the sample store), the text
// export (UTF-16LE with a byte-order mark, CR LF lines, tab columns) and a
// CSV of the samples. Only the bytes are built and checked here; writing
// them safely is the caller's business.
#include "TrendData.h"
#include "TrendSampleStore.h"

#include <QByteArray>
#include <QChar>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace TrendFile {

inline constexpr char Magic[] = "ZR417RD"; // 7 bytes, no terminator in the file
inline constexpr uint32_t MagicSize = 7;
// Slots are written, and read back, in groups of this many samples.
inline constexpr uint32_t GroupSize = 250;
// Inflated record-data files larger than this are refused (about 6.7
// million samples), so no small file can inflate into all of memory.
inline constexpr qsizetype MaxInflatedSize = 64 * 1024 * 1024;
// Deflate never makes data much larger, so a valid file is never much
// larger than the inflated bound: larger ones are not read to their end.
inline constexpr qsizetype MaxFileSize = MaxInflatedSize + MaxInflatedSize / 64;

// The stored description: its 32-bit length L and the L reply bytes.
QByteArray StoredDescription(const uint8_t* Data, uint32_t Size);

// The record-data file's bytes (compressed at zlib's default level).
// StoredDesc is the description as the view keeps it (length + bytes).
QByteArray BuildRecordData(const QByteArray& StoredDesc, const TTrendSampleStore& Store);

enum class TLoadError { None, NotZlib, TooLarge, BadMagic, BadLayout };

struct TRecordData {
    QByteArray Description; // the L reply bytes
    uint32_t SlotCount = 0; // c
    QByteArray Slots; // 10·c bytes
};

// Inflates and checks a record-data file: the magic, L and c against the
// inflated size (which must be exactly 15 + L + 10·c), the description
// (a reply of code 4 no shorter than its fields) and c against the number
// of samples it announces.
std::optional<TRecordData> ParseRecordData(const QByteArray& File, TLoadError* Error = nullptr);

// The text export. X and Y are the plotted samples (days since 1899-12-30
// and values); numbers use Locale's decimal separator, times TimeSep.
QByteArray BuildTextExport(const TTrendDescriptionText& Desc, const std::vector<double>& X,
    const std::vector<double>& Y, const QLocale& Locale, QChar TimeSep);

// RFC 4180 CSV, UTF-8: index, ISO 8601 local time (empty when the sample's
// time is invalid), value with "." (empty for an overload), status "OL",
// "-OL" or empty, unit. One line per stored sample.
QByteArray BuildCsv(const TTrendDescription& Desc, const TTrendSampleStore& Store);

// "yyyy-mm-dd hh:mm:ss" of a date-time with TimeSep for ':'.
QString DateTimeText(double DateTime, QChar TimeSep);
// A value with up to 15 significant digits in fixed notation (no exponent).
QString GeneralText(double Value, const QLocale& Locale);

} // namespace TrendFile
