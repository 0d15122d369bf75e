#pragma once
// The one way a reading's value becomes text, wherever it is shown or
// written: "%.<decimals>f" with printf's rounding (the exact binary value,
// ties to even), the caller's decimal point, a leading minus for negative
// values, no grouping.
#include <QByteArray>
#include <QChar>
#include <QString>

QByteArray FormatValueBytes(double value, int decimals, char decimalPoint = '.');
QString FormatValueText(double value, int decimals, QChar decimalPoint);
// A comparator limit: the value's text with a "+" in front, unless the text
// already carries a sign ("-0.0" stays as it is) or the value is no number
// ("nan").
QString SignedValueText(double value, int decimals, QChar decimalPoint);
