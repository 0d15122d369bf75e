#include "ValueText.h"

#include <charconv>
#include <cmath>

QByteArray FormatValueBytes(double value, int decimals, char decimalPoint)
{
    // std::to_chars with a precision is exactly what printf("%.*f") gives,
    // whatever the process locale, and it cannot overflow its buffer.
    // A value that is no number has no sign either ("-nan" says nothing more).
    if (std::isnan(value))
        return QByteArray("nan");
    char buf[400];
    if (decimals < 0)
        decimals = 0;
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (res.ec != std::errc())
        return QByteArray("-----");
    QByteArray out(buf, static_cast<qsizetype>(res.ptr - buf));
    if (decimalPoint != '.') {
        const qsizetype p = out.indexOf('.');
        if (p >= 0)
            out[p] = decimalPoint;
    }
    return out;
}

QString FormatValueText(double value, int decimals, QChar decimalPoint)
{
    QString s = QString::fromLatin1(FormatValueBytes(value, decimals, '.'));
    if (decimalPoint != QLatin1Char('.'))
        s.replace(QLatin1Char('.'), decimalPoint);
    return s;
}

QString SignedValueText(double value, int decimals, QChar decimalPoint)
{
    const QString s = FormatValueText(value, decimals, decimalPoint);
    return s.startsWith(QLatin1Char('-')) || std::isnan(value) ? s : QLatin1Char('+') + s;
}
