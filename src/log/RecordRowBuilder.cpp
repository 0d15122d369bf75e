/*
 * Turns meter readings into rows of the record table, with every text interned in the store so
 * that rows hold ids. Settle carries function names and scale bounds from reading to reading. Fill
 * resets the row and copies them in, then FillValues writes the value slots, their units and the
 * "Other" text by the reading's variant. Build runs both steps for live readings and numbers the
 * rows; BuildSaved runs them for stored readings, which take their stored index and time.
 */
#include "RecordRowBuilder.h"

#include "protocol/MeasureCode.h"

#include <QDate>
#include <QTime>

// Any code but the two overload values gives "-----".
QString RecordOverloadText(uint8_t ol)
{
    switch (ol) {
    case Overload::Positive:
        return QStringLiteral("OL");
    case Overload::Negative:
        return QStringLiteral("-OL");
    default:
        return QStringLiteral("-----");
    }
}

void TRecordRowBuilder::PutValue(TRecordRow& row, int slot, float value, uint8_t vst)
{
    // The low nibble of the state is the overload code and the high nibble the decimal position
    // kept in Dot: 0x30 is a valid value with Dot 3.
    const uint8_t ol = vst & 0x0F;
    if (ol == Overload::Valid) {
        row.Kind[slot] = TValueKind::Number;
        row.Value[slot] = value;
        row.Dot[slot] = static_cast<uint8_t>(vst >> 4);
    } else {
        row.Kind[slot] = TValueKind::Text;
        // For a value that is no number, Value holds the interned text's id and Kind Text tells
        // readers so.
        row.Value[slot] = FStore.Intern(RecordOverloadText(ol));
    }
}

void TRecordRowBuilder::PutUnit(TRecordRow& row, int slot, const QByteArray& unit)
{
    row.Unit[slot] = FStore.Intern(UnitDisplayText(unit));
}

bool TRecordRowBuilder::Build(const TReading& r, double Time, TRecordRow& row)
{
    // A lead error carries no main value at all; nor does it settle names
    // or bounds.
    if (r.Has(ReadingFlag::LEAD_X))
        return false;
    Settle(r);
    if (!Fill(r, true, row))
        return false;
    // Only rows actually built are numbered; a false return leaves the count as it was.
    row.No = ++FCount;
    row.Time = Time;
    return true;
}

void TRecordRowBuilder::BuildSaved(const TReading& r, uint16_t Index, TRecordRow& row)
{
    Settle(r);
    // With Live false no value stops the row, so the result is not needed; a lead error then
    // overwrites slot 0's text.
    Fill(r, false, row);
    if (r.Has(ReadingFlag::LEAD_X))
        FStore.SetValueText(row, 0, QStringLiteral("Lead Error"), QLatin1Char('.'));
    row.Time = SavedTime(r);
    // The row takes the stored index as its number, yet the count still grows by one, so Count
    // stays the number of rows built.
    row.No = Index;
    ++FCount;
}

double TRecordRowBuilder::SavedTime(const TReading& r)
{
    const TPackedDateTime t = TPackedDateTime::Decode(r.SaveTime);
    const QDate d(t.Year, t.Month, t.Day);
    const QTime tm(t.Hour, t.Minute, t.Second);
    // The meter's clock may hold a date that does not exist; such a row
    // still comes, dated at the start of the day count.
    return d.isValid() && tm.isValid() ? OleFromDateTime(QDateTime(d, tm)) : 0.0;
}

void TRecordRowBuilder::Settle(const TReading& r)
{
    NameMeasureCode(r.MeasureCode, FPriMode, FSecMode);
    // The lookup starts from the current bounds and they are copied back only on success, so an
    // unlisted range keeps the previous ones.
    TRangeScale scale { FRangeMin, FRangeMax, FPortions };
    if (LookupRangeScale(r.MeasureCode, r.Range, scale)) {
        FRangeMin = scale.RangeMin;
        FRangeMax = scale.RangeMax;
        FPortions = scale.Portions;
    }
}

bool TRecordRowBuilder::Fill(const TReading& r, bool live, TRecordRow& row)
{
    // The reset leaves every slot the variant does not fill at the defaults of TRecordRow.
    row = TRecordRow {};
    row.Mode[0] = FStore.Intern(FPriMode);
    row.Mode[1] = FStore.Intern(FSecMode);
    row.RangeMin = FRangeMin;
    row.RangeMax = FRangeMax;
    return FillValues(r, live, row);
}

bool TRecordRowBuilder::FillValues(const TReading& r, bool live, TRecordRow& row)
{
    // Live readings without a reading in a value are not logged.
    const auto noReading = [live](const TValueRecord& v) { return live && !HoldsReading(v); };
    if (noReading(r.Main))
        return false;

    QString other;
    // "MaxMin", "Rel" or "MaxMin,Rel"; a Comp reading replaces it.
    if (r.Has(ReadingFlag::MaxMin))
        other = QStringLiteral("MaxMin");
    if (r.Has(ReadingFlag::Rel))
        other += other.isEmpty() ? QStringLiteral("Rel") : QStringLiteral(",Rel");

    switch (r.Variant) {
    case TReadingVariant::Plain: {
        // Main is always written; an auxiliary slot only when its flag is set.
        const TValueRecord* recs[4] = { &r.Main, &r.Aux1, &r.Aux2, &r.Aux3 };
        const bool present[4] = { true, r.Has(ReadingFlag::Aux1), r.Has(ReadingFlag::Aux2), r.Has(ReadingFlag::Aux3) };
        for (int s = 0; s < 4; ++s) {
            if (!present[s])
                continue;
            if (noReading(*recs[s]))
                return false;
            PutValue(row, s, recs[s]->Value, recs[s]->Vst);
            PutUnit(row, s, recs[s]->Unit);
        }
        break;
    }
    case TReadingVariant::MaxMin: {
        const TValueRecord* recs[4] = { &r.Main, &r.Aux1, &r.Aux2, &r.Aux3 };
        // All four slots are written, and all share the one unit MaxMinUnit.
        for (int s = 0; s < 4; ++s) {
            if (noReading(*recs[s]))
                return false;
            PutValue(row, s, recs[s]->Value, recs[s]->Vst);
            PutUnit(row, s, r.MaxMinUnit);
        }
        break;
    }
    case TReadingVariant::Comp: {
        // Slot 1 gets the mode's name and slot 3 COMPValue1; Inner and Outer also put COMPValue2
        // in slot 2. COMPMode 0x21 gives mode 1, "Outer", with both values; a COMPResult of 0
        // reads "Pass".
        PutValue(row, 0, r.Main.Value, r.Main.Vst);
        PutUnit(row, 0, r.Main.Unit);
        other = QStringLiteral("Comp %1").arg(r.COMPResult == 0 ? QStringLiteral("Pass") : QStringLiteral("Fail"));
        static const char* const modes[4] = { "Inner", "Outer", "<Value", ">Value" };
        const int mode = r.COMPMode & 0x0F;
        if (mode < 4) {
            row.Kind[1] = TValueKind::Text;
            row.Value[1] = FStore.Intern(QString::fromLatin1(modes[mode]));
        }
        row.Kind[3] = TValueKind::SignedNumber;
        row.Value[3] = r.COMPValue1;
        row.Dot[3] = r.COMPDot;
        if (mode == 0 || mode == 1) {
            row.Kind[2] = TValueKind::SignedNumber;
            row.Value[2] = r.COMPValue2;
            row.Dot[2] = r.COMPDot;
        }
        break;
    }
    case TReadingVariant::Record:
        // Only the main value and its unit.
        PutValue(row, 0, r.Main.Value, r.Main.Vst);
        PutUnit(row, 0, r.Main.Unit);
        break;
    }
    // Written last, so whatever text the variant left (possibly empty) is interned.
    row.Mode[2] = FStore.Intern(other);
    return true;
}
