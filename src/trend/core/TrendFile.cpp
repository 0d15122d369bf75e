/*
 * Builds and checks the bytes of a recording's files, keeping no state between calls. For the
 * record-data file, StoredDescription puts a little-endian 32-bit length before the reply bytes,
 * and BuildRecordData joins the magic, that stored description and the store's serialized slots
 * into one raw block, then deflates it with zlib. ParseRecordData reverses this: it inflates under
 * a size bound, then checks each length against the exact inflated size before decoding the
 * description. The text export and the CSV both turn day-count date-times into calendar fields
 * through Split; the text export is encoded as UTF-16LE, while the CSV is built directly as bytes.
 */
#include "TrendFile.h"

#include "fileio/CsvField.h"
#include "protocol/Frame.h"

#include <QDate>
#include <QStringEncoder>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace TrendFile {

namespace {

// Little-endian, lowest byte first: 0x00000102 appends 02 01 00 00.
void AppendU32(QByteArray& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char(v >> (8 * i)));
}

// Inflates a whole zlib stream; refuses garbage, a cut stream and anything
// that would grow past the bound.
std::optional<QByteArray> Inflate(const QByteArray& in, TLoadError& err)
{
    // Zero-initialising the stream leaves zalloc, zfree and opaque null, so zlib uses its default
    // allocator.
    z_stream zs {};
    if (inflateInit(&zs) != Z_OK) {
        err = TLoadError::NotZlib;
        return std::nullopt;
    }
    QByteArray out;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    zs.avail_in = static_cast<uInt>(in.size());
    // Output is drained in 16 KiB chunks; the loop goes on only while inflate returns Z_OK and
    // stops on the stream's end or on any error code.
    char buf[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        rc = inflate(&zs, Z_NO_FLUSH);
        const qsizetype got = qsizetype(sizeof buf - zs.avail_out);
        // The bound is checked before each chunk is appended, so the result never grows past
        // MaxInflatedSize, however far the stream would expand.
        if (out.size() + got > MaxInflatedSize) {
            inflateEnd(&zs);
            err = TLoadError::TooLarge;
            return std::nullopt;
        }
        out.append(buf, got);
        if (rc == Z_BUF_ERROR && zs.avail_in == 0)
            break; // input ran out before the end of the stream
    }
    inflateEnd(&zs);
    // Anything but a clean end (a cut stream, corrupt data, a dictionary request) is reported as
    // NotZlib; input bytes left after the stream's end are ignored.
    if (rc != Z_STREAM_END) {
        err = TLoadError::NotZlib;
        return std::nullopt;
    }
    return out;
}

void AppendLine(QString& text, const QString& line)
{
    text += line;
    text += QLatin1String("\r\n");
}

struct TFields {
    int Year, Month, Day, Hour, Minute, Second;
};

// Example: 1.75 gives 151200000 ms, so 1 day and 64800000 ms, which is 1899-12-31 18:00:00. For
// -0.25, the remainder -21600000 is moved up by a day to 64800000 with days -1, which is
// 1899-12-29 18:00:00.
std::optional<TFields> Split(double DateTime)
{
    if (!std::isfinite(DateTime))
        return std::nullopt;
    // To the nearest millisecond, then the second it falls in.
    const double ms = std::round(DateTime * 86400000.0);
    // 1e15 ms is about 31,700 years; the bound keeps the int64 conversion and the day count well
    // in range.
    if (std::fabs(ms) > 1e15)
        return std::nullopt;
    const int64_t total = int64_t(ms);
    int64_t days = total / 86400000;
    int64_t rest = total % 86400000;
    if (rest < 0) {
        rest += 86400000;
        --days;
    }
    // addDays beyond QDate's range gives an invalid date, which is refused here.
    const QDate d = QDate(1899, 12, 30).addDays(days);
    if (!d.isValid())
        return std::nullopt;
    // The remainder is below 86400000, so the hour is 0 to 23.
    const int secs = int(rest / 1000);
    return TFields { d.year(), d.month(), d.day(), secs / 3600, secs / 60 % 60, secs % 60 };
}

} // namespace

// A 40-byte reply gives 44 bytes: the length field, then the reply as received.
QByteArray StoredDescription(const uint8_t* Data, uint32_t Size)
{
    QByteArray out;
    AppendU32(out, Size);
    if (Data && Size)
        out.append(reinterpret_cast<const char*>(Data), qsizetype(Size));
    return out;
}

// The raw block is the 7 magic bytes (the array's terminator is left out), the stored description,
// then the count and the 10·c slot bytes. compressBound gives compress2's worst case, so a single
// call always has room; a zlib failure yields an empty array.
QByteArray BuildRecordData(const QByteArray& StoredDesc, const TTrendSampleStore& Store)
{
    QByteArray raw;
    raw.append(Magic, MagicSize);
    raw.append(StoredDesc);
    raw.append(Store.Serialize(GroupSize));
    uLongf size = compressBound(uLong(raw.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.constData()),
            uLong(raw.size()), Z_DEFAULT_COMPRESSION)
        != Z_OK)
        return {};
    out.truncate(qsizetype(size));
    return out;
}

// Every length is read only after the bytes holding it are known to exist. The sums use 64 bits,
// so an L near 2^32 cannot wrap. Example: L = 40 and c = 250 require an inflated size of exactly 7
// + 4 + 40 + 4 + 2500 = 2555.
std::optional<TRecordData> ParseRecordData(const QByteArray& File, TLoadError* Error)
{
    TLoadError err = TLoadError::None;
    // The error is written out only when the caller passed a place for it.
    auto fail = [&](TLoadError e) -> std::optional<TRecordData> {
        if (Error)
            *Error = e;
        return std::nullopt;
    };
    const auto raw = Inflate(File, err);
    if (!raw)
        return fail(err);
    const auto* p = reinterpret_cast<const uint8_t*>(raw->constData());
    const uint64_t size = uint64_t(raw->size());
    if (size < MagicSize || std::memcmp(p, Magic, MagicSize) != 0)
        return fail(TLoadError::BadMagic);
    if (size < MagicSize + 4)
        return fail(TLoadError::BadLayout);
    const uint64_t L = GetU32(p + MagicSize);
    if (size < MagicSize + 4 + L + 4)
        return fail(TLoadError::BadLayout);
    const uint64_t c = GetU32(p + MagicSize + 4 + L);
    if (size != MagicSize + 4 + L + 4 + uint64_t(TrendLayout::SlotSize) * c)
        return fail(TLoadError::BadLayout);
    const uint8_t* desc = p + MagicSize + 4;
    const auto d = TTrendDescription::Decode(desc, uint32_t(L));
    // The description must decode, and c may not exceed the samples it announces; either failure
    // counts as a layout error.
    if (!d || c > d->Samples)
        return fail(TLoadError::BadLayout);
    TRecordData r;
    r.Description = QByteArray(reinterpret_cast<const char*>(desc), qsizetype(L));
    r.SlotCount = uint32_t(c);
    // The exact-size check above guarantees that this tail is exactly 10·c bytes.
    r.Slots = raw->mid(qsizetype(MagicSize + 4 + L + 4));
    if (Error)
        *Error = TLoadError::None;
    return r;
}

// An unusable date-time (not finite, out of range) gives an empty string.
QString DateTimeText(double DateTime, QChar TimeSep)
{
    const auto f = Split(DateTime);
    if (!f)
        return {};
    return QString::asprintf("%04d-%02d-%02d %02d", f->Year, f->Month, f->Day, f->Hour) + TimeSep
        + QString::asprintf("%02d", f->Minute) + TimeSep + QString::asprintf("%02d", f->Second);
}

// The precision 14 - magnitude keeps 15 significant digits. For 123.456, magnitude 2 gives 12
// decimals, "123.456000000000", which is trimmed to "123.456". The clamp at 340 leaves room for
// the smallest doubles, whose magnitude is near -324.
QString GeneralText(double Value, const QLocale& Locale)
{
    // Up to 15 significant digits in fixed notation, never an exponent:
    // 0.0001 read as a float is 0.0000999999974737875, not 9.99...e-05.
    QString s;
    // Zero, infinities and NaN go through 'g', which gives "0", "inf" and "nan".
    if (!std::isfinite(Value) || Value == 0) {
        s = QString::number(Value, 'g', 15);
    } else {
        const int magnitude = int(std::floor(std::log10(std::fabs(Value))));
        s = QString::number(Value, 'f', std::clamp(14 - magnitude, 0, 340));
        // Zeros are trimmed only after a decimal point, so "1200" keeps its zeros. From magnitude
        // 14 on, the precision is 0 and no point is written.
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
        }
    }
    // The decimal point is swapped last, so the trimming above always looks for ".";
    // QString::number writes no group separators.
    const QString dp = Locale.decimalPoint();
    if (dp != QLatin1String("."))
        s.replace(QLatin1Char('.'), dp);
    return s;
}

// The header lines come first, then one tab-separated row per plotted point, numbered from 1. Rows
// stop at the shorter of X and Y.
QByteArray BuildTextExport(const TTrendDescriptionText& Desc, const std::vector<double>& X,
    const std::vector<double>& Y, const QLocale& Locale, QChar TimeSep)
{
    QString text;
    AppendLine(text, QStringLiteral("Description: "));
    AppendLine(text, QStringLiteral("Name: ") + WithoutControls(Desc.Name));
    AppendLine(text, QStringLiteral("Start: ") + Desc.StartTime);
    AppendLine(text, QStringLiteral("Interval: ") + Desc.IntervalMin + QStringLiteral("min ") + Desc.IntervalSec
            + QStringLiteral("sec"));
    AppendLine(text, QStringLiteral("Duration: ") + Desc.DurationDay + QStringLiteral("day ") + Desc.DurationHour
            + QStringLiteral("hrs ") + Desc.DurationMin + QStringLiteral("min ") + Desc.DurationSec
            + QStringLiteral("sec "));
    AppendLine(text, QStringLiteral("Samples: ") + Desc.Samples);
    AppendLine(text, QStringLiteral("Maximum: ") + Desc.Max);
    AppendLine(text, QStringLiteral("Average: ") + Desc.Ave);
    AppendLine(text, QStringLiteral("Minimum: ") + Desc.Min);
    AppendLine(text, QString());
    AppendLine(text, QString());
    AppendLine(text, QStringLiteral("Points: "));
    AppendLine(text, QStringLiteral("No.\tTime\tValue\t"));
    const size_t n = std::min(X.size(), Y.size());
    for (size_t i = 0; i < n; ++i)
        AppendLine(text, QString::number(i + 1) + QLatin1Char('\t') + DateTimeText(X[i], TimeSep) + QLatin1Char('\t')
                + GeneralText(Y[i], Locale));
    // WriteBom makes the bytes start with the UTF-16LE byte-order mark.
    QStringEncoder enc(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return enc(text);
}

// The column index is the store index plus 1. The low nibble of Status marks an overload (1 above,
// 2 below), which leaves Value empty. The high nibble gives the number of decimals: Status 0x30
// with Value 1.5 writes "1.500". Time is filled only when PackedToDateTime yields a date-time.
QByteArray BuildCsv(const TTrendDescription& Desc, const TTrendSampleStore& Store)
{
    QByteArray out("Index,Time,Value,Status,Unit\r\n");
    const QByteArray unit = ConvertUnitText(Desc.Unit).toUtf8();
    Store.ForEachRecord([&](uint32_t index, const TTrendRecord& r) {
        out.append(QByteArray::number(index + 1));
        out.append(',');
        if (const auto t = PackedToDateTime(r.Time)) {
            const auto f = Split(*t);
            out.append(QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d", f->Year, f->Month, f->Day, f->Hour,
                f->Minute, f->Second)
                    .toLatin1());
        }
        out.append(',');
        const uint8_t ol = r.Status & 0x0F;
        if (ol != 1 && ol != 2)
            out.append(QByteArray::number(double(r.Value), 'f', r.Status >> 4));
        out.append(',');
        out.append(ol == 1 ? "OL" : ol == 2 ? "-OL" : "");
        out.append(',');
        AppendCsvField(out, unit);
        out.append("\r\n");
    });
    return out;
}

} // namespace TrendFile
