#pragma once
// Number and date-time texts of the chart labels and read-outs.
//
// Number formats are printf-style with one floating-point argument ("%.2f");
// date and time formats use the classic pattern letters (yyyy, yy, mm, dd,
// hh, nn, ss, zzz, am/pm) where "/" and ":" stand for the locale's date and
// time separators. Both are parsed here rather than handed to the C library,
// so a malformed format can never read a missing argument.
#include <QChar>
#include <QString>

namespace WaveformFormat {

// The separators of QLocale::system().
QChar SystemDecimalSeparator();
QChar SystemDateSeparator();
QChar SystemTimeSeparator();

// Applies a printf format to one double; the decimal point becomes Decimal.
// Conversions f F e E g G format the value, d i u x X its integer part; "%%"
// is a percent sign; any other conversion is copied as it stands.
QString FormatFloat(const QString& Format, double Value, QChar Decimal);
QString FormatFloat(const QString& Format, double Value); // system separator

// Decimals a number format always shows: the precision of an f conversion
// (6 when it gives none), 0 for an integer conversion, -1 when the format
// shows no fixed number of decimals (e, g or no conversion at all).
int FixedDecimals(const QString& Format);

// OLE Automation date (days since 1899-12-30, fraction = time of day) to
// text. Values outside years 1..9999 or not finite give an empty text.
QString FormatDateTime(const QString& Pattern, double DateTime, QChar DateSep, QChar TimeSep);
QString FormatDateTime(const QString& Pattern, double DateTime); // system separators

} // namespace WaveformFormat
