/*
 * Decodes the meter's recording replies and turns them into the texts that the recording view and
 * its exports show. The six getters split a packed time into its fields, and PackedToDateTime
 * builds the chart's day count from them, refusing impossible dates. TTrendRecord and
 * TTrendDescription read fixed byte offsets of a sample record and of a description reply.
 * TTrendDescriptionText::From then formats each description field through NameText,
 * ConvertUnitText, the two start-time texts and SummaryValueText, which relies on FixedText.
 */
#include "TrendData.h"

#include "protocol/Frame.h"

#include <QDate>
#include <QTime>

#include <cstring>

// Bit fields from the low end: year takes 6 bits, month 4, day 5, hour 5 from bit 15, and minute
// and second 6 each from bits 20 and 26.
uint8_t GetYear(uint32_t packed) { return static_cast<uint8_t>(packed & 0x3F); }
uint8_t GetMonth(uint32_t packed) { return static_cast<uint8_t>((packed >> 6) & 0x0F); }
uint8_t GetDay(uint32_t packed) { return static_cast<uint8_t>((packed >> 10) & 0x1F); }
uint8_t GetHour(uint32_t packed) { return static_cast<uint8_t>((packed >> 15) & 0x1F); }
uint8_t GetMinute(uint32_t packed) { return static_cast<uint8_t>((packed >> 20) & 0x3F); }
uint8_t GetSecond(uint32_t packed) { return static_cast<uint8_t>((packed >> 26) & 0x3F); }

std::optional<double> PackedToDateTime(uint32_t packed)
{
    // A stored year of 0 is taken as 2000, so the years run from 2000 to 2063.
    const int y = 2000 + GetYear(packed);
    const int mo = GetMonth(packed), d = GetDay(packed);
    const int h = GetHour(packed), mi = GetMinute(packed), s = GetSecond(packed);
    if (!QDate::isValid(y, mo, d) || !QTime::isValid(h, mi, s))
        return std::nullopt;
    // Days since 1899-12-30 plus the time as a fraction of a day, so 2000-01-01 12:00:00 gives
    // 36526 + 0.5 = 36526.5.
    static const qint64 base = QDate(1899, 12, 30).toJulianDay();
    return double(QDate(y, mo, d).toJulianDay() - base) + (h * 3600 + mi * 60 + s) / 86400.0;
}

TTrendRecord TTrendRecord::Decode(const uint8_t* p)
{
    // Bytes 0-3 hold the value, byte 4 the status and bytes 5-8 the packed time.
    return { GetF32(p), p[4], GetU32(p + 5) };
}

std::optional<TTrendPoint> TTrendRecord::Point() const
{
    const auto t = PackedToDateTime(Time);
    if (!t)
        return std::nullopt;
    // A status of 0x21 becomes Dot 2 and OL 1.
    return TTrendPoint { Value, static_cast<uint8_t>(Status >> 4), static_cast<uint8_t>(Status & 0x0F), *t };
}

namespace {
// Reads up to max bytes and cuts at the first zero; a field with no zero keeps all max bytes, so a
// full 11-byte name needs no terminator.
QByteArray ZeroEnded(const uint8_t* p, size_t max)
{
    const void* z = std::memchr(p, 0, max);
    const size_t n = z ? size_t(static_cast<const uint8_t*>(z) - p) : max;
    return QByteArray(reinterpret_cast<const char*>(p), qsizetype(n));
}
} // namespace

std::optional<TTrendDescription> TTrendDescription::Decode(const uint8_t* Data, uint32_t Size)
{
    // The last field read ends at byte 48, so DescFieldsSize is the least size that holds every
    // offset below; any further bytes are not read here.
    if (!Data || Size < TrendLayout::DescFieldsSize || Data[0] != TrendLayout::DescCode)
        return std::nullopt;
    TTrendDescription d;
    d.Name = ZeroEnded(Data + 1, 11);
    d.Unit = ZeroEnded(Data + 12, 8);
    d.Interval = GetU16(Data + 20);
    d.Duration = GetU32(Data + 22);
    d.Samples = GetU32(Data + 26);
    d.Max = GetF32(Data + 30);
    d.MaxStatus = Data[34];
    d.Ave = GetF32(Data + 35);
    d.AveStatus = Data[39];
    d.Min = GetF32(Data + 40);
    d.MinStatus = Data[44];
    d.StartTime = GetU32(Data + 45);
    return d;
}

QString ConvertUnitText(const QByteArray& Unit)
{
    QString s = QString::fromLatin1(Unit);
    // Only the first '~' is replaced, because indexOf finds a single position; the byte index
    // matches the character index since Latin-1 gives one character per byte.
    const qsizetype ohm = Unit.indexOf('~');
    if (ohm >= 0)
        s[ohm] = QChar(0x03A9);
    // Latin-1 already reads 0xB0 as the degree sign.
    return s;
}

QString FixedText(double Value, int Dot, const QLocale& Locale)
{
    // QString::number always writes '.', so the locale's separator replaces it afterwards: 3.14159
    // with Dot 2 under a comma locale gives 3,14.
    QString s = QString::number(Value, 'f', Dot);
    const QString dp = Locale.decimalPoint();
    if (dp != QLatin1String("."))
        s.replace(QLatin1Char('.'), dp);
    return s;
}

QString SummaryValueText(float Value, uint8_t Status, const QLocale& Locale)
{
    // The low nibble is the overload status and the high nibble the decimals: 0x20 shows two
    // decimals, 0x01 shows OL, and 0x02 or above shows -OL.
    switch (Status & 0x0F) {
    case 0:
        return FixedText(Value, Status >> 4, Locale);
    case 1:
        return QStringLiteral("OL");
    default:
        return QStringLiteral("-OL");
    }
}

QString StartTimeText(uint32_t Packed)
{
    // The year is written with two digits as stored; StartTimeShownText below writes the full
    // year.
    return QString::asprintf("%.2d/%.2d/%.2d %.2d:%.2d:%.2d", GetYear(Packed), GetMonth(Packed), GetDay(Packed),
        GetHour(Packed), GetMinute(Packed), GetSecond(Packed));
}

QString WithoutControls(QString Text)
{
    // Iterating by reference changes the copy in place, so every character below 0x20 and DEL
    // becomes a blank.
    for (QChar& c : Text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    return Text;
}

QString NameText(const QByteArray& Name) { return WithoutControls(QString::fromLatin1(Name)); }

QString StartTimeShownText(uint32_t Packed)
{
    return QString::asprintf("%d/%.2d/%.2d %.2d:%.2d:%.2d", 2000 + GetYear(Packed), GetMonth(Packed), GetDay(Packed),
        GetHour(Packed), GetMinute(Packed), GetSecond(Packed));
}

TTrendDescriptionText TTrendDescriptionText::From(const TTrendDescription& d, const QLocale& Locale)
{
    TTrendDescriptionText t;
    t.Name = NameText(d.Name);
    t.Unit = ConvertUnitText(d.Unit);
    t.StartTime = StartTimeText(d.StartTime);
    t.StartTimeShown = StartTimeShownText(d.StartTime);
    t.IntervalMin = QString::number(d.Interval / 60);
    t.IntervalSec = QString::number(d.Interval % 60);
    // The duration is split by integer division: 90061 s gives 1 day, 1 h, 1 min and 1 s.
    const uint32_t days = d.Duration / 86400;
    const uint32_t hours = (d.Duration - days * 86400) / 3600;
    const uint32_t mins = (d.Duration - days * 86400 - hours * 3600) / 60;
    t.DurationDay = QString::number(days);
    t.DurationHour = QString::number(hours);
    t.DurationMin = QString::number(mins);
    t.DurationSec = QString::number(d.Duration % 60);
    t.Samples = QString::number(d.Samples);
    t.Max = SummaryValueText(d.Max, d.MaxStatus, Locale);
    t.Ave = SummaryValueText(d.Ave, d.AveStatus, Locale);
    t.Min = SummaryValueText(d.Min, d.MinStatus, Locale);
    return t;
}
