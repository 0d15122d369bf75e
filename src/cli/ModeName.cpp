/*
 * Turns the mode argument into a measure code in one of two ways. A number (hexadecimal after
 * "0x", otherwise decimal) is checked against the tables by function, primary nibble and
 * secondary. A FUNCTION[:MODE[:SECONDARY]] text is matched by name, ignoring case. Every refusal
 * puts the valid choices into Error. The range argument is checked against the function's count of
 * selectable ranges.
 */
#include "ModeName.h"

#include "protocol/MeasureCode.h"

#include <QStringList>

namespace {

QString PrimaryName(const TPrimaryMode& m)
{
    // The log name is used when it is non-empty; otherwise the caption is used.
    return QString::fromLatin1(*m.LogName ? m.LogName : m.Caption);
}

// Secondary sub-mode 2 is REL, except on Beeper ("Open") and Diode ("Alarm").
QStringList SecondaryNames(uint8_t function)
{
    if (function == 0x52)
        return { QStringLiteral("Short"), QStringLiteral("Open") };
    if (function == 0x61)
        return { QStringLiteral("Normal"), QStringLiteral("Alarm") };
    // Index 0 names secondary 1 and index 1 names secondary 2; the parsers depend on this order.
    return { QStringLiteral("plain"), QStringLiteral("REL") };
}

QString FunctionList()
{
    QStringList names;
    for (const TMeasureFunction& f : MeasureFunctions())
        names << QString::fromLatin1(f.Name);
    return names.join(QLatin1String(", "));
}

QString PrimaryList(const TMeasureFunction& f)
{
    QStringList names;
    for (const TPrimaryMode& m : f.Modes)
        names << PrimaryName(m);
    return names.join(QLatin1String(", "));
}

QString SecondaryList(const TMeasureFunction& f, const TPrimaryMode& m)
{
    const QStringList names = SecondaryNames(f.Function);
    // Without RelAllowed only the first name, secondary 1, is valid.
    return m.RelAllowed ? names.join(QLatin1String(", ")) : names.first();
}

const TPrimaryMode* FindPrimary(const TMeasureFunction& f, uint8_t nibble)
{
    for (const TPrimaryMode& m : f.Modes)
        if (m.Nibble == nibble)
            return &m;
    return nullptr;
}

} // namespace

std::optional<uint16_t> ParseModeArgument(const QString& Text, QString& Error)
{
    const QString text = Text.trimmed();
    bool isCode = false;
    // "0x3121" and "12577" give the same code; text with no digits, such as "0x", fails and falls
    // through to the name parser.
    const uint code = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toUInt(&isCode, 16)
                                                                                : text.toUInt(&isCode, 10);
    if (isCode) {
        // Values above 0xFFFF are refused before the cast, so that 0x13121 cannot wrap to 0x3121.
        const TMeasureFunction* f = code <= 0xFFFF ? FindMeasureFunction(MeasureFunction(uint16_t(code))) : nullptr;
        if (!f) {
            Error = QStringLiteral("the meter has no measure code %1 (functions: %2)").arg(text, FunctionList());
            return std::nullopt;
        }
        const TPrimaryMode* m = FindPrimary(*f, MeasurePrimary(uint16_t(code)));
        if (!m) {
            Error = QStringLiteral("%1 has no sub-mode %2 (%3: %4)")
                        .arg(QLatin1String(f->Name))
                        .arg(MeasurePrimary(uint16_t(code)))
                        .arg(QLatin1String(f->Name), PrimaryList(*f));
            return std::nullopt;
        }
        const uint8_t secondary = MeasureSecondary(uint16_t(code));
        // Secondary 1 is always accepted, 2 only with RelAllowed, and any other value is refused.
        if (secondary != 1 && !(secondary == 2 && m->RelAllowed)) {
            Error = QStringLiteral("%1:%2 has no secondary mode %3 (valid: %4)")
                        .arg(QLatin1String(f->Name), PrimaryName(*m))
                        .arg(secondary)
                        .arg(SecondaryList(*f, *m));
            return std::nullopt;
        }
        // A valid code is returned as typed, without being composed again.
        return uint16_t(code);
    }

    const QStringList parts = text.split(QLatin1Char(':'));
    // "F", "F:M" and "F:M:S" are accepted; a fourth part is refused.
    if (parts.size() > 3) {
        Error = QStringLiteral("a mode is FUNCTION[:MODE[:SECONDARY]], not \"%1\"").arg(text);
        return std::nullopt;
    }
    const TMeasureFunction* f = nullptr;
    // The loop does not stop at the first match, so if names repeat, the last matching function
    // wins.
    for (const TMeasureFunction& candidate : MeasureFunctions())
        if (parts[0].compare(QLatin1String(candidate.Name), Qt::CaseInsensitive) == 0)
            f = &candidate;
    if (!f) {
        Error = QStringLiteral("unknown function \"%1\" (functions: %2)").arg(parts[0], FunctionList());
        return std::nullopt;
    }
    // When MODE is missing or empty ("F::S"), the function's first mode is used.
    const TPrimaryMode* m = &f->Modes.front();
    if (parts.size() > 1 && !parts[1].isEmpty()) {
        m = nullptr;
        for (const TPrimaryMode& candidate : f->Modes) {
            // Either the log name or the caption selects the mode.
            if (parts[1].compare(PrimaryName(candidate), Qt::CaseInsensitive) == 0
                || parts[1].compare(QLatin1String(candidate.Caption), Qt::CaseInsensitive) == 0)
                m = &candidate;
        }
        if (!m) {
            Error = QStringLiteral("%1 has no mode \"%2\" (%1: %3)").arg(QLatin1String(f->Name), parts[1], PrimaryList(*f));
            return std::nullopt;
        }
    }
    uint8_t secondary = 1;
    if (parts.size() > 2) {
        const QStringList names = SecondaryNames(f->Function);
        qsizetype i = -1;
        for (qsizetype k = 0; k < names.size(); ++k)
            if (parts[2].compare(names[k], Qt::CaseInsensitive) == 0)
                i = k;
        // Index 1 is the second secondary name, which is allowed only where RelAllowed is set.
        if (i < 0 || (i == 1 && !m->RelAllowed)) {
            Error = QStringLiteral("%1:%2 has no secondary mode \"%3\" (valid: %4)")
                        .arg(QLatin1String(f->Name), PrimaryName(*m), parts[2], SecondaryList(*f, *m));
            return std::nullopt;
        }
        // Index 0 becomes secondary 1 and index 1 becomes secondary 2, matching the numeric form.
        secondary = static_cast<uint8_t>(i + 1);
    }
    return ComposeCode(f->Function, m->Nibble, secondary);
}

std::optional<uint8_t> ParseRangeArgument(const QString& Text, uint8_t Function, QString& Error)
{
    const QString name = FunctionName(Function);
    const int count = SelectableRangeCount(Function);
    // A count of zero means the function has no range to choose, so even "auto" is refused.
    if (count == 0) {
        Error = QStringLiteral("the range of %1 cannot be chosen").arg(name.isEmpty() ? QStringLiteral("this function") : name);
        return std::nullopt;
    }
    // "auto" maps to 0, which is why the numbered ranges start at 1.
    if (Text.trimmed().compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0)
        return uint8_t(0);
    bool ok = false;
    const int n = Text.trimmed().toInt(&ok);
    // With a count of 4, "1" to "4" pass, while "0", "5" and "x" are refused.
    if (!ok || n < 1 || n > count) {
        Error = QStringLiteral("%1 has ranges 1 to %2 and auto, not \"%3\"").arg(name).arg(count).arg(Text);
        return std::nullopt;
    }
    return uint8_t(n);
}
