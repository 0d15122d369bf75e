/*
 * Writes and reads the tab-separated record file. Writing mirrors the CSV path: RecordFileHeader
 * plus one AppendRecordLine per row goes to SaveFileInChunks after a UTF-8 byte-order mark. Absent
 * values are written as NULL and numbers use the caller's decimal point dp. Reading goes through
 * ReadRecordStream, which picks the encoding from the byte-order mark, converts each piece read to
 * UTF-8 with TToUtf8 and splits lines. It checks the first line with IsRecordHeader and hands each
 * later non-blank line to TRecordLineParser, which fills a TRecordRow and interns its texts into
 * the store. ParseRecordFile and ReadRecordFile only wrap bytes or a file as a device for it.
 */
#include "RecordFile.h"

#include "fileio/SafeFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// The token for any absent value; reading also treats an empty item the same way.
const QByteArray Null = QByteArrayLiteral("NULL");

void AppendInt(QByteArray& out, int32_t v)
{
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    // res.ptr marks the end of the digits; 16 bytes hold any int32_t with its sign.
    out.append(buf, res.ptr - buf);
}

// Writes exactly two digits and keeps only the last two of larger values: 7 gives "07", 123 gives
// "23".
void AppendTwo(char*& p, int v)
{
    *p++ = static_cast<char>('0' + v / 10 % 10);
    *p++ = static_cast<char>('0' + v % 10);
}

// An empty text becomes NULL, which Intern reads back as id 0.
void AppendText(QByteArray& out, const QByteArray& utf8) { out.append(utf8.isEmpty() ? Null : utf8); }

// Same as the CSV form, except that empty slots give NULL and dp is the decimal separator.
void AppendValue(QByteArray& out, const TRecordStore& store, const TRecordRow& r, int slot, char dp)
{
    switch (r.Kind[slot]) {
    case TValueKind::Empty:
        out.append(Null);
        return;
    case TValueKind::SignedNumber: {
        const QByteArray s = FormatFixed(r.Value[slot], r.Dot[slot], dp);
        if (!s.startsWith('-')) // "-0.0" keeps its own sign
            out.append('+');
        out.append(s);
        return;
    }
    case TValueKind::Number:
        out.append(FormatFixed(r.Value[slot], r.Dot[slot], dp));
        return;
    case TValueKind::Text:
        AppendText(out, store.Utf8(static_cast<uint32_t>(r.Value[slot])));
        return;
    }
}

// An empty item counts as NULL too, so both "" and "NULL" mark a missing value.
bool IsNull(const char* b, const char* e) { return e == b || (e - b == 4 && std::memcmp(b, "NULL", 4) == 0); }

bool ParseInt(const char* b, const char* e, int32_t& v)
{
    const auto res = std::from_chars(b, e, v);
    // The whole item must be consumed: "12x" fails, where from_chars alone would stop after 12.
    return res.ec == std::errc() && res.ptr == e;
}

// The item is copied into a local buffer so dp can be turned into the '.' that from_chars expects.
// Items of 64 bytes or more are refused. With dp ',' the item "1,5" parses as 1.5, which must then
// pass OleDateValid.
bool ParseDays(const char* b, const char* e, char dp, double& v)
{
    char buf[64];
    const auto len = e - b;
    if (len <= 0 || len >= static_cast<long>(sizeof buf))
        return false;
    std::memcpy(buf, b, static_cast<size_t>(len));
    for (long i = 0; i < len; ++i) {
        if (buf[i] == dp)
            buf[i] = '.';
    }
    const auto res = std::from_chars(buf, buf + len, v);
    return res.ec == std::errc() && res.ptr == buf + len && OleDateValid(v);
}

} // namespace

QString RecordFileName(const QString& chosen)
{
    // suffix() is the text after the last dot, compared in lower case: "log.TXT" is kept, while
    // "log.csv" becomes "log.csv.xls".
    const QString suffix = QFileInfo(chosen).suffix().toLower();
    if (suffix == QLatin1String("xml") || suffix == QLatin1String("xls") || suffix == QLatin1String("txt"))
        return chosen;
    return chosen + QStringLiteral(".xls");
}

QByteArray RecordFileHeader()
{
    QByteArray h;
    // Every label, the last one included, is followed by a tab, and the sixteenth column is
    // labelled "Reserved(Ignore)". AppendRecordLine puts the day count in that column.
    for (int f = 0; f < RecordFieldCount; ++f) {
        h.append(RecordFieldLabel(f).toLatin1());
        h.append('\t');
    }
    h.append("Reserved(Ignore)\r\n");
    return h;
}

void AppendRecordLine(QByteArray& out, const TRecordStore& store, const TRecordRow& r, char dp)
{
    if (r.Nulls & TRecordRow::NullNo)
        out.append(Null);
    else
        AppendInt(out, r.No);
    out.append('\t');
    TOleFields f;
    // The readable time is year-month-day_hour:minute:second, with no fraction of a second.
    // Reading ignores it and takes the time from the last item.
    if (SplitOle(r.Time, f)) {
        char buf[32];
        char* p = buf;
        // The year may use at most 8 characters. The 15 characters after it still fit in the
        // 32-byte buffer.
        const auto n = std::to_chars(p, buf + 8, f.Year);
        p = n.ptr;
        *p++ = '-';
        AppendTwo(p, f.Month);
        *p++ = '-';
        AppendTwo(p, f.Day);
        *p++ = '_';
        AppendTwo(p, f.Hour);
        *p++ = ':';
        AppendTwo(p, f.Minute);
        *p++ = ':';
        AppendTwo(p, f.Second);
        out.append(buf, p - buf);
    } else {
        out.append(Null);
    }
    for (int m = 0; m < 3; ++m) {
        out.append('\t');
        AppendText(out, store.Utf8(r.Mode[m]));
    }
    out.append('\t');
    if (r.Nulls & TRecordRow::NullRangeMin)
        out.append(Null);
    else
        AppendInt(out, r.RangeMin);
    out.append('\t');
    if (r.Nulls & TRecordRow::NullRangeMax)
        out.append(Null);
    else
        AppendInt(out, r.RangeMax);
    for (int s = 0; s < 4; ++s) {
        out.append('\t');
        AppendValue(out, store, r, s, dp);
        out.append('\t');
        AppendText(out, store.Utf8(r.Unit[s]));
    }
    out.append('\t');
    char buf[40];
    // The day count is written with 15 significant digits in general format. Its '.' is then
    // swapped for dp, and ParseDays swaps it back when reading.
    const auto res = std::to_chars(buf, buf + sizeof buf, r.Time, std::chars_format::general, 15);
    for (char* p = buf; p < res.ptr; ++p) {
        if (*p == '.')
            *p = dp;
    }
    out.append(buf, res.ptr - buf);
    out.append("\r\n");
}

bool WriteRecordFile(const TRecordStore& store, const QString& fileName, char dp, QString* error)
{
    return SaveFileInChunks(
        fileName, "\xEF\xBB\xBF" + RecordFileHeader(), store.Count(),
        [&](QByteArray& out, qsizetype i) { AppendRecordLine(out, store, store.Row(int(i)), dp); }, error);
}

namespace {

// A record line is well under a kilobyte; a "line" far longer than this
// means the file is not a record file, and is refused before it is held.
constexpr qsizetype MaxLineLength = 64 * 1024;
// Upper bound on one read. Each read asks for what bytesAvailable reports, kept between 4096 and
// this.
constexpr qint64 ReadChunk = 256 * 1024;

// Ansi stands for Windows-1252, the encoding taken when the file has no byte-order mark.
enum class TEncoding { Utf8, Utf16LE, Utf16BE, Ansi };

// Turns the file's bytes into UTF-8 piece by piece; a UTF-16 code unit or
// pair cut by a piece boundary is completed by the next piece.
class TToUtf8 {
public:
    // Utf8 needs no decoder. For the other encodings the decoder keeps its state between Append
    // calls.
    explicit TToUtf8(TEncoding e)
        : FEncoding(e)
    {
        if (e == TEncoding::Utf16LE || e == TEncoding::Utf16BE)
            FDecoder = QStringDecoder(e == TEncoding::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        else if (e == TEncoding::Ansi)
            FDecoder = QStringDecoder("windows-1252");
    }
    void Append(QByteArray& out, QByteArrayView in)
    {
        // Pure ASCII reads the same in Windows-1252 and UTF-8, so it is copied unchanged and the
        // decoder is skipped.
        if (FEncoding == TEncoding::Utf8 || (FEncoding == TEncoding::Ansi && IsAscii(in))) {
            out.append(in.data(), in.size());
        } else if (FEncoding == TEncoding::Ansi && !FDecoder.isValid()) {
            // Without a Windows-1252 codec the bytes 0x80-0x9F are the only
            // ones that differ from Latin-1; they carry nothing the meter sends.
            out.append(QString::fromLatin1(in).toUtf8());
        } else {
            // QStringDecoder holds back the bytes of a code unit or surrogate pair cut at the end
            // of in, and joins them with the next piece.
            out.append(QString(FDecoder.decode(in)).toUtf8());
        }
    }

private:
    static bool IsAscii(QByteArrayView in)
    {
        for (const char c : in)
            if (static_cast<uint8_t>(c) >= 0x80)
                return false;
        return true;
    }
    TEncoding FEncoding;
    QStringDecoder FDecoder;
};

// The first labels of the header line tell a record file from anything else.
bool IsRecordHeader(QByteArrayView line)
{
    // Only the first two labels and their tabs are compared, ignoring case, so the rest of the
    // header line may differ.
    const QByteArray head = QByteArray(RecordFieldLabel(fNo).toLatin1() + '\t' + RecordFieldLabel(fTime).toLatin1() + '\t');
    return line.size() >= head.size() && QByteArrayView(line.data(), head.size()).compare(head, Qt::CaseInsensitive) == 0;
}

class TRecordLineParser {
public:
    TRecordLineParser(TRecordStore& store, char dp)
        : FStore(store)
        , FDp(dp)
    {
    }

    // One line without its end; false when it is not a record line.
    bool Parse(const char* p, const char* lineEnd, TRecordRow& r)
    {
        // The item starts and ends point into the line, so nothing is copied.
        const char* item[16];
        const char* itemEnd[16];
        int n = 0;
        const char* q = p;
        while (true) {
            const char* tab = static_cast<const char*>(std::memchr(q, '\t', static_cast<size_t>(lineEnd - q)));
            const char* e = tab ? tab : lineEnd;
            // This check comes before storing, so the arrays never go past their 16 entries. A
            // line with 17 or more items is refused here, and one with fewer than 16 is refused
            // after the loop.
            if (n == 16)
                return false;
            item[n] = q;
            itemEnd[n] = e;
            ++n;
            if (!tab)
                break;
            q = tab + 1;
        }
        if (n != 16)
            return false;

        // The row is reset so that fields a NULL leaves unset keep their defaults, and no flags
        // carry over from the previous line.
        r = TRecordRow();
        auto intField = [&](int i, int32_t& v, uint8_t nullBit) {
            if (IsNull(item[i], itemEnd[i])) {
                r.Nulls |= nullBit;
                return true;
            }
            return ParseInt(item[i], itemEnd[i], v);
        };
        if (!intField(fNo, r.No, TRecordRow::NullNo) || !intField(fRangeMin, r.RangeMin, TRecordRow::NullRangeMin)
            || !intField(fRangeMax, r.RangeMax, TRecordRow::NullRangeMax))
            return false;
        // The time comes from item 15, the day count; the readable time in item fTime is not
        // parsed.
        if (!ParseDays(item[15], itemEnd[15], FDp, r.Time))
            return false;
        for (int m = 0; m < 3; ++m)
            r.Mode[m] = Intern(item[fModePrimary + m], itemEnd[fModePrimary + m]);
        for (int s = 0; s < 4; ++s) {
            // Values and units alternate from fMainValue: slot 2 reads item fMainValue+4 and its
            // unit at fMainValue+5.
            const int vf = fMainValue + 2 * s;
            if (IsNull(item[vf], itemEnd[vf]))
                r.Kind[s] = TValueKind::Empty;
            else
                FStore.SetValueUtf8(r, s, QByteArray::fromRawData(item[vf], itemEnd[vf] - item[vf]), FDp);
            r.Unit[s] = Intern(item[vf + 1], itemEnd[vf + 1]);
        }
        return true;
    }

private:
    uint32_t Intern(const char* b, const char* e)
    {
        if (IsNull(b, e))
            return 0;
        const QByteArray key = QByteArray::fromRawData(b, e - b);
        // FIds maps the raw bytes of an item to the store's id, so a repeated unit such as "V" is
        // converted and interned only once per read.
        const auto it = FIds.constFind(key);
        if (it != FIds.constEnd())
            return it.value();
        const uint32_t id = FStore.Intern(QString::fromUtf8(b, e - b));
        // The stored key is a deep copy, because the lookup key points into the read buffer, which
        // is shifted and refilled as reading goes on.
        FIds.insert(QByteArray(b, e - b), id);
        return id;
    }

    TRecordStore& FStore;
    const char FDp;
    QHash<QByteArray, uint32_t> FIds; // raw item -> interned text, for speed
};

} // namespace

bool ReadRecordStream(QIODevice& in, TRecordStore& store, char dp,
    const std::function<void(const TRecordRow&)>& onRow)
{
    // The byte-order mark, if any, tells the encoding; none means the
    // Windows-1252 of files written without one.
    QByteArray raw = in.read(3);
    TEncoding encoding = TEncoding::Ansi;
    if (raw.startsWith("\xEF\xBB\xBF")) {
        encoding = TEncoding::Utf8;
        raw.remove(0, 3);
    } else if (raw.startsWith("\xFF\xFE") || raw.startsWith("\xFE\xFF")) {
        encoding = raw.startsWith("\xFF\xFE") ? TEncoding::Utf16LE : TEncoding::Utf16BE;
        raw.remove(0, 2);
    }
    TToUtf8 toUtf8(encoding);
    TRecordLineParser parser(store, dp);
    QByteArray text;
    toUtf8.Append(text, raw);
    bool header = true;
    bool atEnd = false;
    qsizetype pos = 0; // start of the first line not yet taken
    TRecordRow row;
    while (true) {
        // A line ends at CR LF, LF or a lone CR; a CR at the end of what has
        // been read waits for the next piece to tell which.
        const char* const d = text.constData();
        qsizetype nl = pos;
        while (nl < text.size() && d[nl] != '\n' && d[nl] != '\r')
            ++nl;
        qsizetype next = nl + 1;
        // After a CR with a following byte, the line ends at that CR or at the CR LF pair. A CR
        // that is the last byte read so far pushes nl to the end so more is read first, unless the
        // input is exhausted, where it simply ends the line.
        if (nl < text.size() && d[nl] == '\r') {
            if (nl + 1 < text.size())
                next += d[nl + 1] == '\n' ? 1 : 0;
            else if (!atEnd)
                nl = text.size();
        }
        if (nl >= text.size()) {
            // A partial line longer than MaxLineLength fails at once, so a file without line ends
            // is never held whole.
            if (text.size() - pos > MaxLineLength)
                return false;
            if (atEnd) {
                // At the end with nothing left, success needs the header to have been seen, so an
                // empty input returns false.
                if (pos == text.size())
                    return !header; // no header line at all: not a record file
                // A last line without a line end gets one, so the next pass takes it like any
                // other line.
                text.append('\n'); // the last line had no line end
                continue;
            }
            // Lines already taken are dropped before reading on, so the buffer holds only the
            // unfinished line plus one new piece.
            text.remove(0, pos);
            pos = 0;
            // read(n) makes room for n bytes: ask no more than is there.
            const QByteArray piece = in.read(std::clamp<qint64>(in.bytesAvailable(), 4096, ReadChunk));
            if (piece.isEmpty()) {
                // An empty read while the device is not at its end means the read failed.
                if (!in.atEnd())
                    return false; // a read error, not the end
                atEnd = true;
            } else {
                toUtf8.Append(text, piece);
            }
            continue;
        }
        const char* p = text.constData() + pos;
        const char* lineEnd = text.constData() + nl;
        // pos moves past the line end before the checks, so each continue starts on the next line.
        pos = next;
        if (header) {
            if (!IsRecordHeader(QByteArrayView(p, lineEnd - p)))
                return false;
            header = false;
            continue;
        }
        if (lineEnd == p) // a blank line holds no row
            continue;
        if (!parser.Parse(p, lineEnd, row))
            return false;
        // row is reused for every line and overwritten by the next one, so onRow has to copy
        // whatever it keeps.
        onRow(row);
    }
}

bool ParseRecordFile(const QByteArray& raw, TRecordStore& store, char dp,
    const std::function<void(const TRecordRow&)>& onRow)
{
    QBuffer buffer;
    buffer.setData(raw);
    // Bytes in memory are read through a buffer device, so they take the same path as a file.
    buffer.open(QIODevice::ReadOnly);
    return ReadRecordStream(buffer, store, dp, onRow);
}

bool ReadRecordFile(const QString& fileName, TRecordStore& store, char dp,
    const std::function<void(const TRecordRow&)>& onRow)
{
    QFile file(fileName);
    // A file that cannot be opened returns false, just as a bad file does.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return ReadRecordStream(file, store, dp, onRow);
}
