/*
 * Builds the text lines that a stream writes: CSV, TSV or compact JSON. There is one line per
 * record row, and each cell is taken from the record store's text with '.' as the decimal point.
 * The writers share IsoTime for the row's time, with the zone passed in by the caller. The limit
 * column is added only after SetLimitColumn(true). MakeRowFormat picks the writer by its exact
 * lowercase name.
 */
#include "RowFormat.h"

#include "fileio/CsvField.h"
#include "log/RecordCsv.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstdlib>

QByteArray IsoTime(double Ole, const QByteArray& Zone)
{
    TOleFields f;
    // When the time cannot be split, the result is empty and the zone is dropped as well.
    if (!SplitOle(Ole, f))
        return {};
    char buf[40];
    // This gives 23 characters (date, 'T', time and three digits of milliseconds); the zone
    // follows.
    const int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", f.Year, f.Month, f.Day, f.Hour,
        f.Minute, f.Second, f.Msec);
    return QByteArray(buf, n) + Zone;
}

QByteArray IsoZone(const QDateTime& Moment)
{
    // Only a UTC time spec gives "Z"; local time at offset zero is written as "+00:00".
    if (Moment.timeSpec() == Qt::UTC)
        return "Z";
    const int offset = Moment.offsetFromUtc();
    // The sign is taken before the absolute value, so -12600 s becomes 210 minutes, written as
    // "-03:30".
    const int minutes = std::abs(offset) / 60;
    char buf[8];
    const int n = std::snprintf(buf, sizeof buf, "%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return QByteArray(buf, n);
}

namespace {

// The record log's columns, but the cells as a script reads them: no
// apostrophe before "-OL" or a mode text, the time with its zone.
class TCsvFormat : public TRowFormat {
public:
    QByteArray Header() const override { return CsvHeaderLine(FLimitColumn); }
    QByteArray Line(const TRecordStore& Store, const TRecordRow& Row, const QByteArray& Zone,
        const QString& Limit) const override
    {
        QByteArray out;
        // Each cell except the time goes through AppendCsvField; the time goes in as is, and the
        // line ends with CRLF.
        for (int f = 0; f < RecordFieldCount; ++f) {
            if (f)
                out.append(',');
            if (f == fTime)
                out.append(IsoTime(Row.Time, Zone));
            else
                AppendCsvField(out, Store.FieldText(Row, f, QLatin1Char('.')).toUtf8());
        }
        if (FLimitColumn)
            out.append(',').append(Limit.toLatin1());
        return out.append("\r\n");
    }
};

// Tabs and line breaks cannot stand inside a field: they become spaces.
QByteArray TsvField(QString s)
{
    for (QChar& c : s)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return s.toUtf8();
}

class TTsvFormat : public TRowFormat {
public:
    QByteArray Header() const override
    {
        QByteArray h;
        for (int f = 0; f < RecordFieldCount; ++f)
            h.append(f ? "\t" : "").append(RecordFieldLabel(f).toLatin1());
        if (FLimitColumn)
            h.append("\tLimit");
        return h.append('\n');
    }
    QByteArray Line(const TRecordStore& Store, const TRecordRow& Row, const QByteArray& Zone,
        const QString& Limit) const override
    {
        QByteArray out;
        for (int f = 0; f < RecordFieldCount; ++f) {
            if (f)
                out.append('\t');
            // Only the time skips TsvField, because its text has no tabs or line breaks.
            out.append(f == fTime ? IsoTime(Row.Time, Zone) : TsvField(Store.FieldText(Row, f, QLatin1Char('.'))));
        }
        if (FLimitColumn)
            out.append('\t').append(Limit.toLatin1());
        return out.append('\n');
    }
};

class TJsonFormat : public TRowFormat {
public:
    QByteArray Header() const override { return {}; }
    QByteArray Line(const TRecordStore& Store, const TRecordRow& Row, const QByteArray& Zone,
        const QString& Limit) const override
    {
        // The keys are indexed by field number, so their order must match the record field
        // numbering.
        static const char* const keys[RecordFieldCount] = { "no", "time", "function", "mode", "other", "rangeMin",
            "rangeMax", "main", "mainUnit", "aux1", "aux1Unit", "aux2", "aux2Unit", "aux3", "aux3Unit" };
        QJsonObject o;
        o.insert(QLatin1String(keys[fNo]), Row.No);
        o.insert(QLatin1String(keys[fTime]), QString::fromLatin1(IsoTime(Row.Time, Zone)));
        // The mode fields take Row.Mode in order, starting from fModePrimary.
        for (int f = fModePrimary; f <= fModeOther; ++f)
            o.insert(QLatin1String(keys[f]), Store.Text(Row.Mode[f - fModePrimary]));
        o.insert(QLatin1String(keys[fRangeMin]), Row.RangeMin);
        o.insert(QLatin1String(keys[fRangeMax]), Row.RangeMax);
        // The value fields come in value/unit pairs, so the loop steps by 2 and keys[f + 1] is the
        // unit key.
        for (int f = fMainValue; f < RecordFieldCount; f += 2) {
            const int slot = RecordValueSlot(f);
            // An empty slot leaves its three keys out altogether, rather than writing null.
            if (Row.Kind[slot] == TValueKind::Empty)
                continue;
            // A value is a number, rounded as the meter shows it, or null;
            // its status says "ok" or what the meter showed instead ("OL").
            const QString text = Store.ValueText(Row, slot, QLatin1Char('.'));
            bool ok = false;
            // Text such as "OL" does not parse, so the value becomes null and its status holds
            // "OL".
            const double v = text.toDouble(&ok);
            const QString key = QLatin1String(keys[f]);
            o.insert(key, ok ? QJsonValue(v) : QJsonValue(QJsonValue::Null));
            o.insert(key + QLatin1String("Status"), ok ? QStringLiteral("ok") : text);
            o.insert(QLatin1String(keys[f + 1]), Store.Text(Row.Unit[slot]));
        }
        if (FLimitColumn)
            o.insert(QLatin1String("limit"), Limit.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(Limit));
        return QJsonDocument(o).toJson(QJsonDocument::Compact).append('\n');
    }
};

} // namespace

std::unique_ptr<TRowFormat> MakeRowFormat(const QString& Name)
{
    if (Name == QLatin1String("csv"))
        return std::make_unique<TCsvFormat>();
    if (Name == QLatin1String("tsv"))
        return std::make_unique<TTsvFormat>();
    if (Name == QLatin1String("json"))
        return std::make_unique<TJsonFormat>();
    // The match is case-sensitive, so "CSV" returns null.
    return nullptr;
}
