#pragma once
// The record log's table: 15 fields a row, kept compact so that a day-long
// log of a million rows stays small. Numbers stay numbers, repeated texts
// (mode names, units, "OL") are interned once, and texts are formatted only
// when somebody asks for them.
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

enum TRecordField : int {
    fNo,
    fTime,
    fModePrimary,
    fModeSecondary,
    fModeOther,
    fRangeMin,
    fRangeMax,
    fMainValue,
    fMainUnit,
    fAux1Value,
    fAux1Unit,
    fAux2Value,
    fAux2Unit,
    fAux3Value,
    fAux3Unit,
    RecordFieldCount
};

// Display labels: the header items of the record files.
QString RecordFieldLabel(int field);
// The value slot (0 main, 1..3 aux) of a value field, or -1.
int RecordValueSlot(int field);
// The unit slot (0 main, 1..3 aux) of a unit field, or -1.
int RecordUnitSlot(int field);

// How a value cell is held.
enum class TValueKind : uint8_t {
    Empty,
    Number, // Value written with Dot decimals
    SignedNumber, // the same with a "+" in front when Value >= 0
    Text, // Value holds the id of an interned text
};

struct TRecordRow {
    double Time = 0; // local date-time as days since 1899-12-30
    double Value[4] = {}; // main, aux1..aux3
    int32_t No = 0;
    int32_t RangeMin = 0, RangeMax = 0;
    uint32_t Mode[3] = {}; // interned: primary, secondary, other
    uint32_t Unit[4] = {}; // interned: main, aux1..aux3
    TValueKind Kind[4] = {};
    uint8_t Dot[4] = {};
    uint8_t Nulls = 0; // NullNo | NullRangeMin | NullRangeMax: loaded as "NULL"
    uint8_t Limit = 0; // where the main value stood against the limits when logged (TLimitState)

    static constexpr uint8_t NullNo = 1, NullRangeMin = 2, NullRangeMax = 4;
};

// Days since 1899-12-30 <-> local date-time. The day count is the one the
// record files and the chart use.
double OleFromDateTime(const QDateTime& dt);
QDateTime DateTimeFromOle(double days); // invalid outside years 100..9999
bool OleDateValid(double days);
struct TOleFields {
    int Year, Month, Day, Hour, Minute, Second, Msec;
};
bool SplitOle(double days, TOleFields& f);

// "%.<d>f" with the given decimal point; what the meter's display shows.
QByteArray FormatFixed(double v, int decimals, char decimalPoint = '.');

class TRecordStore {
public:
    TRecordStore();
    TRecordStore(TRecordStore&&) = default;
    TRecordStore& operator=(TRecordStore&&) = default;

    int Count() const { return FCount; }
    const TRecordRow& Row(int i) const { return FBlocks[i >> BlockShift][i & BlockMask]; }
    TRecordRow& Row(int i) { return FBlocks[i >> BlockShift][i & BlockMask]; }
    void Append(const TRecordRow& r);
    void RemoveRow(int i);
    // Removes the first n rows; the others move up. Time in proportion to
    // the rows that stay.
    void RemoveFirst(int n);
    void Clear();
    // A copy of the rows and texts, to be read on another thread while
    // this one goes on.
    TRecordStore Copy() const;

    // Interned texts; id 0 is the empty text.
    uint32_t Intern(const QString& s);
    const QString& Text(uint32_t id) const { return FTexts[id < FTexts.size() ? id : 0]; }
    const QByteArray& Utf8(uint32_t id) const { return FUtf8[id < FUtf8.size() ? id : 0]; }
    uint32_t TextCount() const { return static_cast<uint32_t>(FTexts.size()); }

    // A value cell from its text: a number written the canonical way with
    // decimalPoint is kept as a number, anything else as interned text.
    void SetValueText(TRecordRow& r, int slot, const QString& text, QChar decimalPoint);
    void SetValueUtf8(TRecordRow& r, int slot, const QByteArray& text, char decimalPoint);

    QString ValueText(const TRecordRow& r, int slot, QChar decimalPoint) const;
    // Field text as stored (numbers in decimal, time not included: empty).
    QString FieldText(const TRecordRow& r, int field, QChar decimalPoint) const;

    // Bytes held by the rows and the interned texts.
    size_t MemoryBytes() const;

private:
    static constexpr int BlockShift = 12;
    static constexpr int BlockSize = 1 << BlockShift;
    static constexpr int BlockMask = BlockSize - 1;

    uint32_t InternUtf8(const QByteArray& utf8);

    // Fixed-size blocks: appending never moves the rows already stored.
    std::vector<std::unique_ptr<TRecordRow[]>> FBlocks;
    int FCount = 0;
    std::vector<QString> FTexts;
    std::vector<QByteArray> FUtf8;
    QHash<QString, uint32_t> FIndex;
};
