/*
 * Renders numbers through printf-style patterns and day-count date-times through letter-token
 * patterns, both as QString. FormatFloat walks the pattern, rebuilds each conversion as a bounded
 * C format, runs it through CFormat and swaps the C library's decimal point for the requested
 * separator. FixedDecimals parses patterns the same way to report how many fraction digits they
 * yield. FormatDateTime splits a day count since 1899-12-30 into QDate and QTime and expands runs
 * of letters. The overloads without separators take them from the system QLocale.
 */
#include "WaveformFormat.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>

namespace WaveformFormat {

namespace {

// The first punctuation character of a locale pattern, else the fallback.
// The C locale's short date ("d MMM yyyy") has none and keeps '/'.
QChar SeparatorOf(const QString& pattern, QChar fallback)
{
    // For "dd.MM.yyyy" this returns '.'; a quote starts quoted literal text, so it is never taken
    // as the separator.
    for (const QChar c : pattern)
        if (!c.isLetterOrNumber() && !c.isSpace() && c != u'\'')
            return c;
    return fallback;
}

// snprintf into a std::string of whatever length the result needs.
template <typename T> std::string CFormat(const std::string& pattern, T value)
{
    // snprintf returns the full length it needed, not counting the NUL. For example "%64.40f" of
    // 1e300 needs about 340 characters, so the second call writes into a string of exactly that
    // size.
    char buf[128];
    const int n = std::snprintf(buf, sizeof buf, pattern.c_str(), value);
    if (n < 0)
        return {};
    if (size_t(n) < sizeof buf)
        return std::string(buf, size_t(n));
    std::string out(size_t(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), pattern.c_str(), value);
    out.resize(size_t(n));
    return out;
}

long long ClampToInteger(double v)
{
    if (std::isnan(v))
        return 0;
    // The clamp keeps the cast defined, because a double beyond the long long range is undefined
    // to convert; 9e18 is just under the type's maximum. Infinities clamp and NaN gives 0.
    constexpr double lim = 9.0e18;
    if (v >= lim)
        return static_cast<long long>(lim);
    if (v <= -lim)
        return static_cast<long long>(-lim);
    // The cast truncates, so -2.7 gives -2 and 255.9 gives 255.
    return static_cast<long long>(v); // toward zero
}

} // namespace

QChar SystemDecimalSeparator()
{
    const QString p = QLocale::system().decimalPoint();
    // An empty decimal point from the locale falls back to '.'.
    return p.isEmpty() ? QChar(u'.') : p.at(0);
}

QChar SystemDateSeparator()
{
    return SeparatorOf(QLocale::system().dateFormat(QLocale::ShortFormat), u'/');
}

QChar SystemTimeSeparator()
{
    return SeparatorOf(QLocale::system().timeFormat(QLocale::ShortFormat), u':');
}

QString FormatFloat(const QString& Format, double Value, QChar Decimal)
{
    // The C library writes the decimal point of the process locale.
    const char* lc = std::localeconv() ? std::localeconv()->decimal_point : nullptr;
    // CFormat writes this character, so it is the one replaced below. With Decimal ',', "%.2f" of
    // 3.14159 gives "3.14" and then "3,14".
    const char cPoint = (lc && lc[0]) ? lc[0] : '.';

    QString out;
    const int n = int(Format.size());
    int i = 0;
    while (i < n) {
        const QChar c = Format.at(i);
        if (c != u'%') {
            out += c;
            ++i;
            continue;
        }
        const int start = i++;
        // "%%" yields a single '%' and never reaches CFormat.
        if (i < n && Format.at(i) == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        std::string pattern = "%";
        while (i < n && QStringView(u"-+ #0").contains(Format.at(i)))
            pattern += char(Format.at(i++).unicode());
        // Width and precision are capped so no format can ask for megabytes.
        int width = 0;
        while (i < n && Format.at(i).isDigit())
            width = std::min(width * 10 + Format.at(i++).digitValue(), 999);
        if (width > 0)
            pattern += std::to_string(std::min(width, 64));
        if (i < n && Format.at(i) == u'.') {
            ++i;
            int prec = 0;
            while (i < n && Format.at(i).isDigit())
                prec = std::min(prec * 10 + Format.at(i++).digitValue(), 999);
            // A '.' with no digits becomes ".0", so "%.f" prints no fraction.
            pattern += "." + std::to_string(std::min(prec, 40));
        }
        while (i < n && QStringView(u"hlLqjzt").contains(Format.at(i)))
            ++i; // length modifiers mean nothing for our one double
        // "V=%5.2" ends inside a conversion, so "%5.2" is appended literally.
        if (i >= n) {
            out += Format.mid(start); // unfinished conversion: as it stands
            break;
        }
        // A non-ASCII conversion character maps to '\0' and falls to the default branch.
        const char conv = Format.at(i).unicode() < 128 ? char(Format.at(i).unicode()) : '\0';
        ++i;
        switch (conv) {
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G': {
            QString num = QString::fromStdString(CFormat(pattern + conv, Value));
            num.replace(QChar(uchar(cPoint)), Decimal);
            out += num;
            break;
        }
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X': {
            // Flags meant for floats ('#') are harmless for integers.
            const std::string s = CFormat(pattern + "ll" + (conv == 'i' ? 'd' : conv), ClampToInteger(Value));
            out += QString::fromStdString(s);
            break;
        }
        default:
            // An unknown conversion such as "%s" is copied unchanged, flags and width included.
            out += Format.mid(start, i - start);
            break;
        }
    }
    return out;
}

// Reports the fraction digits of the first real conversion: its precision for f/F (default 6), 0
// for integer conversions, and -1 for anything else, for an unfinished conversion or when there is
// none. "%8.3f V" gives 3; "%g" gives -1.
int FixedDecimals(const QString& Format)
{
    const int n = int(Format.size());
    for (int i = 0; i < n; ++i) {
        if (Format.at(i) != u'%')
            continue;
        // ++i steps past '%'. On "%%" the continue and the loop's own ++i step past the second
        // '%'.
        if (++i < n && Format.at(i) == u'%')
            continue;
        while (i < n && QStringView(u"-+ #0").contains(Format.at(i)))
            ++i;
        while (i < n && Format.at(i).isDigit())
            ++i;
        int prec = -1;
        if (i < n && Format.at(i) == u'.') {
            prec = 0;
            while (++i < n && Format.at(i).isDigit())
                prec = std::min(prec * 10 + Format.at(i).digitValue(), 40);
        }
        while (i < n && QStringView(u"hlLqjzt").contains(Format.at(i)))
            ++i;
        if (i >= n)
            return -1;
        switch (Format.at(i).unicode()) {
        case u'f':
        case u'F':
            return prec < 0 ? 6 : prec;
        case u'd':
        case u'i':
        case u'u':
        case u'x':
        case u'X':
            return 0;
        default:
            return -1;
        }
    }
    return -1;
}

QString FormatFloat(const QString& Format, double Value)
{
    return FormatFloat(Format, Value, SystemDecimalSeparator());
}

QString FormatDateTime(const QString& Pattern, double DateTime, QChar DateSep, QChar TimeSep)
{
    // Years 1..9999 in day counts from 1899-12-30.
    if (!std::isfinite(DateTime) || DateTime < -693593.0 || DateTime >= 2958466.0)
        return {};
    constexpr long long msPerDay = 86400000LL;
    // Splitting the absolute value keeps the time of day positive. For -1.25: total is 108000000
    // ms, giving day -1 (1899-12-29) at 06:00. Rounding can carry: 0.9999999999 becomes day 1 at
    // 00:00, never 24:00.
    const long long total = std::llround(std::fabs(DateTime) * double(msPerDay));
    long long days = total / msPerDay;
    if (DateTime < 0)
        days = -days;
    const int msOfDay = int(total % msPerDay);
    const QDate date = QDate(1899, 12, 30).addDays(days);
    if (!date.isValid())
        return {};
    const QTime time = QTime::fromMSecsSinceStartOfDay(msOfDay);

    const QString lower = Pattern.toLower();
    // The 12-hour choice holds for the whole pattern, including 'h' tokens placed before the
    // marker.
    const bool twelveHour = lower.contains(QLatin1String("am/pm")) || lower.contains(QLatin1String("a/p"))
        || lower.contains(QLatin1String("ampm"));
    const QLocale loc = QLocale::system();
    auto pad = [](int v, int w) { return QString::number(v).rightJustified(w, u'0'); };

    QString out;
    const int n = int(Pattern.size());
    int i = 0;
    // Non-letters do not reset last, so in "hh:mm" the 'm' run still follows H and means minutes.
    QChar last; // last letter token; "m" after "h" means minutes
    while (i < n) {
        const QChar starter = Pattern.at(i);
        QChar token = starter.toUpper();
        int count = 1;
        // A run joins repeated letters case-insensitively; non-letters always count as 1.
        while (i + count < n && Pattern.at(i + count).toUpper() == token && token.isLetter())
            ++count;
        if (token.isLetter()) {
            if (token == u'M' && last == u'H')
                token = u'N';
            last = token;
        }
        auto hour = [&]() {
            int h = time.hour();
            if (twelveHour) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            return h;
        };
        switch (token.unicode()) {
        case u'Y':
            // "y" and "yy" both give two digits (2024 → "24"); three or more give four.
            out += count <= 2 ? pad(date.year() % 100, 2) : pad(date.year(), 4);
            break;
        case u'M':
            if (count == 1)
                out += QString::number(date.month());
            else if (count == 2)
                out += pad(date.month(), 2);
            else
                out += loc.monthName(date.month(), count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case u'D':
            if (count == 1)
                out += QString::number(date.day());
            else if (count == 2)
                out += pad(date.day(), 2);
            else
                out += loc.dayName(date.dayOfWeek(), count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case u'H':
            out += count == 1 ? QString::number(hour()) : pad(hour(), 2);
            break;
        case u'N':
            out += count == 1 ? QString::number(time.minute()) : pad(time.minute(), 2);
            break;
        case u'S':
            out += count == 1 ? QString::number(time.second()) : pad(time.second(), 2);
            break;
        case u'Z':
            // "z" and "zz" print unpadded milliseconds; "zzz" pads to 3.
            out += count < 3 ? QString::number(time.msec()) : pad(time.msec(), 3);
            break;
        // These branches advance i themselves and continue, skipping the final i += count.
        case u'A': {
            // am/pm and a/p keep the case written in the pattern.
            const QString rest = Pattern.mid(i);
            if (rest.startsWith(QLatin1String("am/pm"), Qt::CaseInsensitive)) {
                // The marker's own spelling is reused: "AM/PM" at 13:00 gives "PM", and "am/pm"
                // gives "pm".
                const QString s = time.hour() < 12 ? rest.left(2) : rest.mid(3, 2);
                out += s;
                i += 5;
                continue;
            }
            if (rest.startsWith(QLatin1String("a/p"), Qt::CaseInsensitive)) {
                out += time.hour() < 12 ? rest.at(0) : rest.at(2);
                i += 3;
                continue;
            }
            if (rest.startsWith(QLatin1String("ampm"), Qt::CaseInsensitive)) {
                out += time.hour() < 12 ? loc.amText() : loc.pmText();
                i += 4;
                continue;
            }
            // An 'a' that starts no marker is copied one character at a time.
            out += starter;
            i += 1;
            continue;
        }
        case u'/':
            out += DateSep;
            i += 1;
            continue;
        case u':':
            out += TimeSep;
            i += 1;
            continue;
        case u'\'':
        case u'"': {
            // Quoted text is copied without its quotes; an unclosed quote copies the rest of the
            // pattern.
            const qsizetype close = Pattern.indexOf(starter, i + 1);
            if (close < 0) {
                out += Pattern.mid(i + 1);
                i = n;
            } else {
                out += Pattern.mid(i + 1, close - i - 1);
                i = int(close) + 1;
            }
            continue;
        }
        default:
            // Unknown letters are copied as a whole run; other characters are copied one at a
            // time.
            out += Pattern.mid(i, token.isLetter() ? count : 1);
            i += token.isLetter() ? count : 1;
            continue;
        }
        // Date and time tokens consume their whole run, so "yyyy" is read once.
        i += count;
    }
    return out;
}

QString FormatDateTime(const QString& Pattern, double DateTime)
{
    return FormatDateTime(Pattern, DateTime, SystemDateSeparator(), SystemTimeSeparator());
}

} // namespace WaveformFormat
