/*
 * Builds CSV text from record rows and writes it out. CsvHeaderLine gives the label row and
 * AppendCsvLine turns one row into a comma-separated line. WriteCsvFile hands the header, with a
 * UTF-8 byte-order mark, to SaveFileInChunks along with a callback that appends row i.
 * TRecordCsvLog writes the same header once in Open and then one line per Append. Empty or null
 * fields stay blank, and texts pass through the formula guard before CSV escaping. The optional
 * Limit column must be chosen the same for the header and for every line, or the columns no longer
 * line up.
 */
#include "RecordCsv.h"

#include "RecordLimits.h"

#include "fileio/CsvField.h"

#include <cstdio>

namespace {

// Text that a spreadsheet would take for a formula ("=...", "+...", "@...",
// "-" before anything but a digit) gets a leading apostrophe.
bool RunsAsFormula(const QByteArray& v)
{
    if (v.isEmpty())
        return false;
    const char c = v.at(0);
    if (c == '=' || c == '+' || c == '@')
        return true;
    // A minus sign followed by a digit is a negative number and is left alone: "-5" passes, while
    // "-" alone or "-OL" gets the apostrophe.
    return c == '-' && !(v.size() > 1 && v.at(1) >= '0' && v.at(1) <= '9');
}

void AppendField(QByteArray& out, const QByteArray& text)
{
    // The apostrophe goes in before AppendCsvField escapes the text, so "=1" is written as the
    // field '=1.
    AppendCsvField(out, RunsAsFormula(text) ? '\'' + text : text);
}

void AppendValue(QByteArray& out, const TRecordStore& store, const TRecordRow& r, int slot)
{
    // Empty slots write nothing, so the field stays blank between its two commas. SignedNumber
    // gets an explicit '+' only when the formatted text does not already begin with '-'.
    switch (r.Kind[slot]) {
    case TValueKind::Empty:
        return;
    case TValueKind::SignedNumber: {
        const QByteArray s = FormatFixed(r.Value[slot], r.Dot[slot], '.');
        if (!s.startsWith('-')) // "-0.0" keeps its own sign
            out.append('+');
        out.append(s);
        return;
    }
    case TValueKind::Number:
        out.append(FormatFixed(r.Value[slot], r.Dot[slot], '.'));
        return;
    case TValueKind::Text:
        // For Text, the Value slot holds an interned text id, which is cast back to look the text
        // up in the store.
        AppendField(out, store.Utf8(static_cast<uint32_t>(r.Value[slot])));
        return;
    }
}

} // namespace

QByteArray CsvHeaderLine(bool limitColumn)
{
    QByteArray h;
    // Labels are joined by commas with no trailing comma, so the header has as many fields as each
    // line from AppendCsvLine.
    for (int f = 0; f < RecordFieldCount; ++f) {
        if (f)
            h.append(',');
        h.append(RecordFieldLabel(f).toLatin1());
    }
    if (limitColumn)
        h.append(",Limit");
    h.append("\r\n");
    return h;
}

void AppendCsvLine(QByteArray& out, const TRecordStore& store, const TRecordRow& r, bool limitColumn)
{
    // A set null flag leaves its field empty instead of writing a number.
    if (!(r.Nulls & TRecordRow::NullNo))
        out.append(QByteArray::number(r.No));
    out.append(',');
    TOleFields f;
    // A time SplitOle cannot split leaves the field empty. Otherwise it is written as a four-digit
    // year, two-digit month and day, 'T', two-digit hour, minute and second, and three-digit
    // milliseconds.
    if (SplitOle(r.Time, f)) {
        char buf[40];
        const int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", f.Year, f.Month, f.Day,
            f.Hour, f.Minute, f.Second, f.Msec);
        out.append(buf, n);
    }
    for (int m = 0; m < 3; ++m) {
        out.append(',');
        AppendField(out, store.Utf8(r.Mode[m]));
    }
    out.append(',');
    if (!(r.Nulls & TRecordRow::NullRangeMin))
        out.append(QByteArray::number(r.RangeMin));
    out.append(',');
    if (!(r.Nulls & TRecordRow::NullRangeMax))
        out.append(QByteArray::number(r.RangeMax));
    // Four value slots, each followed by its unit: main first, then the three auxiliary values.
    for (int s = 0; s < 4; ++s) {
        out.append(',');
        AppendValue(out, store, r, s);
        out.append(',');
        AppendField(out, store.Utf8(r.Unit[s]));
    }
    if (limitColumn)
        out.append(',').append(LimitText(TLimitState(r.Limit)).toLatin1());
    out.append("\r\n");
}

bool WriteCsvFile(const TRecordStore& store, const QString& fileName, QString* error, bool limitColumn)
{
    // The mark is put in front of the header once, so the file starts with it. Rows are then
    // produced one by one through the callback by index.
    return SaveFileInChunks(
        fileName, "\xEF\xBB\xBF" + CsvHeaderLine(limitColumn), store.Count(),
        [&](QByteArray& out, qsizetype i) { AppendCsvLine(out, store, store.Row(int(i)), limitColumn); }, error);
}

bool TRecordCsvLog::Open(const QString& fileName, QString* error, bool limitColumn)
{
    FLimitColumn = limitColumn;
    // FLimitColumn is set before the header is written, so every later Append matches the header's
    // shape. On failure the error text is read before Close, and the file is closed so IsOpen
    // reports false.
    if (FFile.Open(fileName) && FFile.Append("\xEF\xBB\xBF" + CsvHeaderLine(limitColumn)))
        return true;
    if (error)
        *error = FFile.ErrorString();
    FFile.Close();
    return false;
}

bool TRecordCsvLog::Append(const TRecordStore& store, const TRecordRow& row)
{
    // FLine is cleared rather than recreated, so its buffer is reused from row to row.
    FLine.clear();
    AppendCsvLine(FLine, store, row, FLimitColumn);
    return FFile.Append(FLine);
}
