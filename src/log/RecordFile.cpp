#include "RecordFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <charconv>
#include <cstring>

namespace {

const QByteArray Null = QByteArrayLiteral("NULL");

void AppendInt(QByteArray& out, int32_t v)
{
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr - buf);
}

void AppendTwo(char*& p, int v)
{
    *p++ = static_cast<char>('0' + v / 10 % 10);
    *p++ = static_cast<char>('0' + v % 10);
}

void AppendText(QByteArray& out, const QByteArray& utf8) { out.append(utf8.isEmpty() ? Null : utf8); }

void AppendValue(QByteArray& out, const TRecordStore& store, const TRecordRow& r, int slot, char dp)
{
    switch (r.Kind[slot]) {
    case TValueKind::Empty:
        out.append(Null);
        return;
    case TValueKind::SignedNumber:
        if (r.Value[slot] >= 0)
            out.append('+');
        [[fallthrough]];
    case TValueKind::Number:
        out.append(FormatFixed(r.Value[slot], r.Dot[slot], dp));
        return;
    case TValueKind::Text:
        AppendText(out, store.Utf8(static_cast<uint32_t>(r.Value[slot])));
        return;
    }
}

bool IsNull(const char* b, const char* e) { return e == b || (e - b == 4 && std::memcmp(b, "NULL", 4) == 0); }

bool ParseInt(const char* b, const char* e, int32_t& v)
{
    const auto res = std::from_chars(b, e, v);
    return res.ec == std::errc() && res.ptr == e;
}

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
    const QString suffix = QFileInfo(chosen).suffix().toLower();
    if (suffix == QLatin1String("xml") || suffix == QLatin1String("xls") || suffix == QLatin1String("txt"))
        return chosen;
    return chosen + QStringLiteral(".xls");
}

QByteArray RecordFileHeader()
{
    QByteArray h;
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
    if (SplitOle(r.Time, f)) {
        char buf[32];
        char* p = buf;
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
    const auto res = std::to_chars(buf, buf + sizeof buf, r.Time, std::chars_format::general, 15);
    for (char* p = buf; p < res.ptr; ++p) {
        if (*p == '.')
            *p = dp;
    }
    out.append(buf, res.ptr - buf);
    out.append("\r\n");
}

bool WriteRecordFile(const TRecordStore& store, const QString& fileName, char dp)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk;
    chunk.reserve(1 << 20);
    chunk.append("\xEF\xBB\xBF");
    chunk.append(RecordFileHeader());
    for (int i = 0; i < store.Count(); ++i) {
        AppendRecordLine(chunk, store, store.Row(i), dp);
        if (chunk.size() >= (1 << 20) - 1024) {
            if (file.write(chunk) != chunk.size())
                return false;
            chunk.clear();
        }
    }
    if (file.write(chunk) != chunk.size())
        return false;
    return file.commit();
}

QByteArray RecordFileTextAsUtf8(const QByteArray& raw)
{
    if (raw.startsWith("\xEF\xBB\xBF"))
        return raw.mid(3);
    if (raw.startsWith("\xFF\xFE") || raw.startsWith("\xFE\xFF")) {
        QStringDecoder dec(raw.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        const QString text = dec(raw.mid(2));
        return text.toUtf8();
    }
    bool ascii = true;
    for (const char c : raw) {
        if (static_cast<uint8_t>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return raw;
    QStringDecoder dec("windows-1252");
    if (dec.isValid())
        return QString(dec(raw)).toUtf8();
    // Without a Windows-1252 codec the bytes 0x80-0x9F are the only ones
    // that differ from Latin-1; they carry nothing the meter sends.
    return QString::fromLatin1(raw).toUtf8();
}

bool ParseRecordFile(const QByteArray& raw, TRecordStore& store, char dp,
    const std::function<void(const TRecordRow&)>& onRow)
{
    const QByteArray text = RecordFileTextAsUtf8(raw);
    const char* p = text.constData();
    const char* const end = p + text.size();
    bool header = true;
    QHash<QByteArray, uint32_t> ids; // raw item -> interned text, for speed
    auto intern = [&](const char* b, const char* e) -> uint32_t {
        if (IsNull(b, e))
            return 0;
        const QByteArray key = QByteArray::fromRawData(b, e - b);
        const auto it = ids.constFind(key);
        if (it != ids.constEnd())
            return it.value();
        const uint32_t id = store.Intern(QString::fromUtf8(b, e - b));
        ids.insert(QByteArray(b, e - b), id);
        return id;
    };

    while (p < end) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* lineEnd = nl ? nl : end;
        const char* next = nl ? nl + 1 : end;
        if (lineEnd > p && lineEnd[-1] == '\r')
            --lineEnd;
        if (header) {
            header = false;
            p = next;
            continue;
        }
        if (lineEnd == p) { // a blank line holds no row
            p = next;
            continue;
        }
        const char* item[17];
        const char* itemEnd[17];
        int n = 0;
        const char* q = p;
        while (true) {
            const char* tab = static_cast<const char*>(std::memchr(q, '\t', static_cast<size_t>(lineEnd - q)));
            const char* e = tab ? tab : lineEnd;
            if (n == 17)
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

        TRecordRow r;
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
        if (!ParseDays(item[15], itemEnd[15], dp, r.Time))
            return false;
        for (int m = 0; m < 3; ++m)
            r.Mode[m] = intern(item[fModePrimary + m], itemEnd[fModePrimary + m]);
        for (int s = 0; s < 4; ++s) {
            const int vf = fMainValue + 2 * s;
            if (IsNull(item[vf], itemEnd[vf]))
                r.Kind[s] = TValueKind::Empty;
            else
                store.SetValueUtf8(r, s, QByteArray::fromRawData(item[vf], itemEnd[vf] - item[vf]), dp);
            r.Unit[s] = intern(item[vf + 1], itemEnd[vf + 1]);
        }
        onRow(r);
        p = next;
    }
    return true;
}

bool ReadRecordFile(const QString& fileName, TRecordStore& store, char dp,
    const std::function<void(const TRecordRow&)>& onRow)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return ParseRecordFile(file.readAll(), store, dp, onRow);
}
