/*
 * Stores record rows in fixed blocks of 4096 rows, reached by shifting and masking the row index,
 * and interns texts into parallel QString and UTF-8 vectors with a hash for lookup. A value cell
 * is kept as a number only when FormatFixed writes it back as the very same text, so ValueText
 * reproduces what was stored; any other cell becomes interned text. Clear and the constructor make
 * id 0 the empty text, which Text and Utf8 fall back to for out-of-range ids. The free functions
 * convert between the fractional day count and QDateTime.
 */
#include "RecordStore.h"

#include "protocol/ValueText.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Julian day of 1899-12-30, day 0 of the day count.
constexpr qint64 OleEpochJulian = 2415019;
constexpr qint64 MsecPerDay = 86400000;
// Years 100 to 9999, as far as the day count is defined.
constexpr double OleMin = -657434.0;
constexpr double OleMax = 2958466.0;

} // namespace

QString RecordFieldLabel(int field)
{
    // The entries follow the order of TRecordField; any field outside 0..RecordFieldCount-1 gives
    // an empty string.
    static const char* const labels[RecordFieldCount] = { "NO.", "Time", "Mode_Primary",
        "Mode_Secondary", "Mode_Other", "RangeMin", "RangeMax", "MainValue", "MainUnit",
        "Aux1Value", "Aux1Unit", "Aux2Value", "Aux2Unit", "Aux3Value", "Aux3Unit" };
    return (field >= 0 && field < RecordFieldCount) ? QString::fromLatin1(labels[field]) : QString();
}

// The slot indexes the Value, Kind and Dot arrays of a row.
int RecordValueSlot(int field)
{
    switch (field) {
    case fMainValue:
        return 0;
    case fAux1Value:
        return 1;
    case fAux2Value:
        return 2;
    case fAux3Value:
        return 3;
    default:
        return -1;
    }
}

int RecordUnitSlot(int field)
{
    switch (field) {
    case fMainUnit:
        return 0;
    case fAux1Unit:
        return 1;
    case fAux2Unit:
        return 2;
    case fAux3Unit:
        return 3;
    default:
        return -1;
    }
}

// The lower bound is inclusive and the upper bound exclusive; NaN and infinities fail the isfinite
// check.
bool OleDateValid(double days) { return std::isfinite(days) && days >= OleMin && days < OleMax; }

double OleFromDateTime(const QDateTime& dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    // Whole days come from the Julian day difference, plus the time as a fraction of a day; for
    // example, 1899-12-31 12:00 gives 1 + 0.5 = 1.5.
    return static_cast<double>(d.toJulianDay() - OleEpochJulian)
        + static_cast<double>(t.msecsSinceStartOfDay()) / static_cast<double>(MsecPerDay);
}

bool SplitOle(double days, TOleFields& f)
{
    if (!OleDateValid(days))
        return false;
    // Whole milliseconds from the epoch: rounding here keeps 12:00:00.000
    // from showing as 11:59:59 after the round trip through a double.
    const qint64 total = std::llround(days * static_cast<double>(MsecPerDay));
    // Integer division truncates toward zero, so a time before the epoch leaves a negative
    // remainder. For example, days = -0.25 gives total -21600000, then ms 64800000 on day -1,
    // which is 1899-12-29 18:00.
    qint64 day = total / MsecPerDay;
    qint64 ms = total % MsecPerDay;
    if (ms < 0) {
        ms += MsecPerDay;
        --day;
    }
    const QDate d = QDate::fromJulianDay(day + OleEpochJulian);
    d.getDate(&f.Year, &f.Month, &f.Day);
    // The whole hours of the day, in 0..23, because ms now lies in 0..MsecPerDay-1.
    f.Hour = static_cast<int>(ms / 3600000);
    f.Minute = static_cast<int>(ms / 60000 % 60);
    f.Second = static_cast<int>(ms / 1000 % 60);
    f.Msec = static_cast<int>(ms % 1000);
    return true;
}

QDateTime DateTimeFromOle(double days)
{
    TOleFields f;
    if (!SplitOle(days, f))
        return {};
    return QDateTime(QDate(f.Year, f.Month, f.Day), QTime(f.Hour, f.Minute, f.Second, f.Msec));
}

QByteArray FormatFixed(double v, int decimals, char decimalPoint)
{
    return FormatValueBytes(v, decimals, decimalPoint);
}

TRecordStore::TRecordStore() { Clear(); }

void TRecordStore::Append(const TRecordRow& r)
{
    // A new block is added exactly when FCount reaches the next block boundary; for example,
    // FCount 4096 gives 4096 >> 12 = 1, which is not below one block.
    if ((FCount >> BlockShift) >= static_cast<int>(FBlocks.size()))
        FBlocks.push_back(std::make_unique<TRecordRow[]>(BlockSize));
    Row(FCount) = r;
    ++FCount;
}

void TRecordStore::RemoveRow(int i)
{
    if (i < 0 || i >= FCount)
        return;
    // The rows after i move down one by one, so the cost grows with the rows that follow; the
    // blocks stay allocated.
    for (int k = i; k + 1 < FCount; ++k)
        Row(k) = Row(k + 1);
    --FCount;
}

void TRecordStore::RemoveFirst(int n)
{
    n = std::clamp(n, 0, FCount);
    if (n == 0)
        return;
    for (int k = n; k < FCount; ++k)
        Row(k - n) = Row(k);
    FCount -= n;
    // Blocks left empty are freed; for example, 5000 remaining rows keep (5000 + 4095) >> 12 = 2
    // blocks.
    FBlocks.resize(size_t((FCount + BlockSize - 1) >> BlockShift));
}

TRecordStore TRecordStore::Copy() const
{
    TRecordStore c;
    c.FCount = FCount;
    c.FBlocks.reserve(FBlocks.size());
    // The block count follows FCount rather than FBlocks.size(), and only the filled part of the
    // last block is copied.
    for (int b = 0; b * BlockSize < FCount; ++b) {
        c.FBlocks.push_back(std::make_unique<TRecordRow[]>(BlockSize));
        std::copy_n(FBlocks[size_t(b)].get(), std::min(BlockSize, FCount - b * BlockSize), c.FBlocks.back().get());
    }
    c.FTexts = FTexts;
    c.FUtf8 = FUtf8;
    c.FIndex = FIndex;
    return c;
}

void TRecordStore::Clear()
{
    FBlocks.clear();
    FCount = 0;
    // The texts go too: a day of loads must not leave every text ever seen.
    FTexts.assign(1, QString());
    FUtf8.assign(1, QByteArray());
    FIndex.clear();
    FIndex.insert(QString(), 0);
}

uint32_t TRecordStore::Intern(const QString& s)
{
    // A text seen before returns its existing id, so equal texts share one entry; FTexts, FUtf8
    // and the ids stay index-aligned.
    const auto it = FIndex.constFind(s);
    if (it != FIndex.constEnd())
        return it.value();
    const auto id = static_cast<uint32_t>(FTexts.size());
    FTexts.push_back(s);
    FUtf8.push_back(s.toUtf8());
    FIndex.insert(s, id);
    return id;
}

uint32_t TRecordStore::InternUtf8(const QByteArray& utf8) { return Intern(QString::fromUtf8(utf8)); }

void TRecordStore::SetValueUtf8(TRecordRow& r, int slot, const QByteArray& text, char dp)
{
    // A slot outside 0..3 leaves the row untouched.
    if (slot < 0 || slot > 3)
        return;
    r.Dot[slot] = 0;
    if (text.isEmpty()) {
        r.Kind[slot] = TValueKind::Empty;
        r.Value[slot] = 0;
        return;
    }
    // Numbers as the meter shows them: optional "+", optional "-", digits,
    // and decimals after the decimal point. Kept as numbers only when
    // writing them back gives the very same text.
    const char* b = text.constData();
    const char* e = b + text.size();
    // A leading '+' is dropped before parsing and remembered, so that the cell becomes
    // SignedNumber.
    const bool plus = *b == '+';
    const char* n = plus ? b + 1 : b;
    const qsizetype len = e - n;
    if (len > 0 && len < 64) {
        char buf[64];
        std::memcpy(buf, n, static_cast<size_t>(len));
        int decimals = 0;
        bool ok = true;
        bool seenPoint = false;
        for (qsizetype i = 0; i < len && ok; ++i) {
            const char c = buf[i];
            // Only the first decimal point is turned into '.' for from_chars; a second one fails
            // the digit test, and '-' passes only in first place.
            if (c == dp && !seenPoint) {
                seenPoint = true;
                buf[i] = '.';
            } else if (c >= '0' && c <= '9') {
                if (seenPoint)
                    ++decimals;
            } else if (!(c == '-' && i == 0)) {
                ok = false;
            }
        }
        double v = 0;
        if (ok && decimals <= 15) {
            const auto res = std::from_chars(buf, buf + len, v);
            // Under a '+', a negative value, such as "+-1", is refused and stays text.
            if (res.ec == std::errc() && res.ptr == buf + len && std::isfinite(v)
                && (!plus || !std::signbit(v))) {
                // For example, "1.50" parses to 1.5 with 2 decimals and writes back as "1.50", so
                // it is kept as a number with Dot 2; "01.5" writes back as "1.5", which differs,
                // so it becomes text.
                const QByteArray back = FormatFixed(v, decimals, dp);
                if (back.size() == len && std::memcmp(back.constData(), n, static_cast<size_t>(len)) == 0) {
                    r.Kind[slot] = plus ? TValueKind::SignedNumber : TValueKind::Number;
                    r.Value[slot] = v;
                    r.Dot[slot] = static_cast<uint8_t>(decimals);
                    return;
                }
            }
        }
    }
    r.Kind[slot] = TValueKind::Text;
    // For text, Value holds the interned id, stored as a double.
    r.Value[slot] = InternUtf8(text);
}

void TRecordStore::SetValueText(TRecordRow& r, int slot, const QString& text, QChar decimalPoint)
{
    // A decimal point outside ASCII is replaced by '.'.
    const char dp = decimalPoint.unicode() < 0x80 ? static_cast<char>(decimalPoint.unicode()) : '.';
    SetValueUtf8(r, slot, text.toUtf8(), dp);
}

QString TRecordStore::ValueText(const TRecordRow& r, int slot, QChar decimalPoint) const
{
    if (slot < 0 || slot > 3)
        return {};
    const char dp = decimalPoint.unicode() < 0x80 ? static_cast<char>(decimalPoint.unicode()) : '.';
    switch (r.Kind[slot]) {
    case TValueKind::Empty:
        return {};
    case TValueKind::Number:
        return QString::fromLatin1(FormatFixed(r.Value[slot], r.Dot[slot], dp));
    case TValueKind::SignedNumber: {
        QByteArray s = FormatFixed(r.Value[slot], r.Dot[slot], dp);
        if (!s.startsWith('-')) // "-0.0" keeps its own sign
            s.prepend('+');
        return QString::fromLatin1(s);
    }
    case TValueKind::Text:
        // The id was stored as a double by SetValueUtf8 and is turned back into an integer here.
        return Text(static_cast<uint32_t>(r.Value[slot]));
    }
    return {};
}

QString TRecordStore::FieldText(const TRecordRow& r, int field, QChar decimalPoint) const
{
    switch (field) {
    case fNo:
        // A NULL loaded from a file is flagged in Nulls and shows as empty rather than 0.
        return (r.Nulls & TRecordRow::NullNo) ? QString() : QString::number(r.No);
    case fTime:
        return {};
    case fModePrimary:
    case fModeSecondary:
    case fModeOther:
        // The three mode fields are consecutive, so field - fModePrimary gives index 0..2.
        return Text(r.Mode[field - fModePrimary]);
    case fRangeMin:
        return (r.Nulls & TRecordRow::NullRangeMin) ? QString() : QString::number(r.RangeMin);
    case fRangeMax:
        return (r.Nulls & TRecordRow::NullRangeMax) ? QString() : QString::number(r.RangeMax);
    default:
        break;
    }
    if (const int v = RecordValueSlot(field); v >= 0)
        return ValueText(r, v, decimalPoint);
    if (const int u = RecordUnitSlot(field); u >= 0)
        return Text(r.Unit[u]);
    return {};
}

size_t TRecordStore::MemoryBytes() const
{
    // The byte count counts every allocated block in full, including the unused rows of the last
    // block; texts add two bytes per QChar of capacity, their UTF-8 capacity and a fixed 32 bytes
    // each.
    size_t bytes = FBlocks.capacity() * sizeof(FBlocks[0]) + FBlocks.size() * BlockSize * sizeof(TRecordRow);
    for (size_t i = 0; i < FTexts.size(); ++i)
        bytes += sizeof(QString) + sizeof(QByteArray) + static_cast<size_t>(FTexts[i].capacity()) * 2
            + static_cast<size_t>(FUtf8[i].capacity()) + 32; // hash node
    return bytes;
}
