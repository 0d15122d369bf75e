#pragma once
// Recording replies decoded: the description (reply 4) and the records of a
// sample block (reply 5), the packed time of a sample, and the texts the
// recording view shows for them. Plain QtCore so the command-line tool can
// share it.
#include <QByteArray>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

namespace TrendLayout {
constexpr uint8_t DescCode = 4;
constexpr uint8_t SampleCode = 5;
constexpr uint32_t DescFieldsSize = 49; // code byte through the start time
constexpr uint32_t RecordSize = 9; // value, status byte, packed time
constexpr uint32_t SlotSize = 10; // a record and one filler byte in the store
constexpr uint32_t BlockHeadSize = 2; // code byte and the count n
} // namespace TrendLayout

// Fields of the packed date-time word (as stored: year - 2000).
uint8_t GetYear(uint32_t packed);
uint8_t GetMonth(uint32_t packed);
uint8_t GetDay(uint32_t packed);
uint8_t GetHour(uint32_t packed);
uint8_t GetMinute(uint32_t packed);
uint8_t GetSecond(uint32_t packed);
// The packed time as days since 1899-12-30; nothing when it is no valid
// date and time (month 13, 30 February, hour 24 ...).
std::optional<double> PackedToDateTime(uint32_t packed);

// One decoded sample.
struct TTrendPoint {
    float Value = 0;
    uint8_t Dot = 0; // decimals shown (high nibble of the status byte)
    uint8_t OL = 0; // overload status (low nibble)
    double Time = 0; // days since 1899-12-30
};

// One 9-byte sample record as the meter sends it.
struct TTrendRecord {
    float Value = 0;
    uint8_t Status = 0;
    uint32_t Time = 0; // packed
    static TTrendRecord Decode(const uint8_t* p); // 9 bytes
    // The point of this record; nothing when its time is not valid.
    std::optional<TTrendPoint> Point() const;
};

struct TTrendDescription {
    QByteArray Name; // up to the first zero byte
    QByteArray Unit; // raw, up to the first zero byte
    uint16_t Interval = 0; // seconds
    uint32_t Duration = 0; // seconds
    uint32_t Samples = 0;
    float Max = 0, Ave = 0, Min = 0;
    uint8_t MaxStatus = 0, AveStatus = 0, MinStatus = 0;
    uint32_t StartTime = 0; // packed
    // Data at the reply code byte, Size bytes. Refused (nothing) when the
    // reply is shorter than its fields or is no description.
    static std::optional<TTrendDescription> Decode(const uint8_t* Data, uint32_t Size);
};

// The unit as shown: the first '~' becomes the ohm sign, the first byte 0xB0
// the degree sign; other bytes are single-byte characters.
QString ConvertUnitText(const QByteArray& Unit);
// A recording's name as single-byte text, every control character (a TAB
// or line break would split a line or a column) shown as a blank.
QString NameText(const QByteArray& Name);
QString WithoutControls(QString Text);
// A summary value: its decimals in the locale's notation, "OL" for status 1,
// "-OL" for any other overload status.
QString SummaryValueText(float Value, uint8_t Status, const QLocale& Locale);
// "%.<Dot>f" of a value with the locale's decimal separator.
QString FixedText(double Value, int Dot, const QLocale& Locale);
// "yy/mm/dd hh:mm:ss" of the stored fields, e.g. 17/05/23 09:04:05.
QString StartTimeText(uint32_t Packed);
// The same moment as the chart's time axis writes it: "yyyy/mm/dd hh:mm:ss".
QString StartTimeShownText(uint32_t Packed);

// The description as the view's boxes show it.
struct TTrendDescriptionText {
    QString Name, Unit, StartTime;
    QString StartTimeShown; // StartTime for the screen; files keep StartTime
    QString IntervalMin, IntervalSec;
    QString DurationDay, DurationHour, DurationMin, DurationSec;
    QString Samples, Max, Ave, Min;
    static TTrendDescriptionText From(const TTrendDescription& d, const QLocale& Locale);
};
