/*
 * Checks a row's main reading against high and low limits given in base units. SplitUnit takes a
 * one-letter SI prefix off a unit and gives its factor, and QuantityBase also drops a trailing ac,
 * dc or ac+dc coupling. TLimitSet::For uses that base to find the listed quantity whose limits
 * apply. CheckLimit scales a value by the prefix factor before comparing, CheckOverload handles OL
 * and -OL, and CheckRowLimit chooses between them by the kind of the row's first slot.
 */
#include "RecordLimits.h"

#include <cmath>

TUnitScale SplitUnit(const QString& Unit)
{
    // A one-character unit is never split: "m" stays "m", while "mV" gives "V" with 0.001. Any
    // longer unit that starts with a listed letter is split, so "ms" gives "s" with 0.001.
    if (Unit.size() >= 2) {
        double f = 0;
        switch (Unit.at(0).unicode()) {
        case 'p': f = 1e-12; break;
        case 'n': f = 1e-9; break;
        case 'u':
        case 0x00B5: // micro sign
        case 0x03BC: f = 1e-6; break; // Greek mu
        case 'm': f = 1e-3; break;
        case 'k': f = 1e3; break;
        case 'M': f = 1e6; break;
        case 'G': f = 1e9; break;
        default: break;
        }
        if (f != 0)
            return { Unit.mid(1), f };
    }
    return { Unit, 1 };
}

TLimitState CheckLimit(const TLimits& Limits, double Value, const QString& Unit)
{
    // NaN and infinities never count as beyond a limit.
    if (!std::isfinite(Value))
        return TLimitState::Within;
    // For example, 500 with "mV" becomes 0.5 and exceeds a high limit of 0.4. High is checked
    // first, so a value that is both above High and below Low counts as High.
    const double v = Value * SplitUnit(Unit.trimmed()).Factor;
    if (Limits.High && v > *Limits.High)
        return TLimitState::High;
    if (Limits.Low && v < *Limits.Low)
        return TLimitState::Low;
    return TLimitState::Within;
}

TLimitState CheckOverload(const TLimits& Limits, bool Negative)
{
    // OL counts as High only when there is a high limit, and -OL as Low only when there is a low
    // limit; otherwise either is within.
    if (!Negative && Limits.High)
        return TLimitState::High;
    if (Negative && Limits.Low)
        return TLimitState::Low;
    return TLimitState::Within;
}

TLimitState CheckRowLimit(const TLimits& Limits, const TRecordStore& Store, const TRecordRow& Row)
{
    if (!Limits.Any())
        return TLimitState::Within;
    // Only slot 0, the main value, is checked.
    switch (Row.Kind[0]) {
    case TValueKind::Number:
    case TValueKind::SignedNumber:
        return CheckLimit(Limits, Row.Value[0], Store.Text(Row.Unit[0]));
    case TValueKind::Text: {
        const QString& t = Store.Text(uint32_t(Row.Value[0]));
        // Overloads are stored as the texts "OL" and "-OL"; any other text is within.
        if (t == QLatin1String("OL"))
            return CheckOverload(Limits, false);
        if (t == QLatin1String("-OL"))
            return CheckOverload(Limits, true);
        return TLimitState::Within;
    }
    case TValueKind::Empty:
        break;
    }
    return TLimitState::Within;
}

QString LimitText(TLimitState State)
{
    switch (State) {
    case TLimitState::High: return QStringLiteral("HIGH");
    case TLimitState::Low: return QStringLiteral("LOW");
    case TLimitState::Within: break;
    }
    // Within gives an empty string, which leaves the limit column blank.
    return {};
}

const std::vector<TQuantity>& LimitQuantities()
{
    // Built once on first use. For compares a unit's base with Base, so entries such as "Ω" and
    // "°C" must match exactly what QuantityBase gives for meter units.
    static const std::vector<TQuantity> q {
        { "V", QStringLiteral("V") },
        { "A", QStringLiteral("A") },
        { "Ohm", QStringLiteral("\u03A9") },
        { "DegC", QStringLiteral("\u00B0C") },
        { "DegF", QStringLiteral("\u00B0F") },
        { "Hz", QStringLiteral("Hz") },
        { "Farad", QStringLiteral("F") },
        { "Siemens", QStringLiteral("S") },
        { "Second", QStringLiteral("s") },
        { "Percent", QStringLiteral("%") },
    };
    return q;
}

QString QuantityBase(const QString& Unit)
{
    // The coupling the meter appends ("Vac+dc", "mVac", "Adc") names how it
    // measured, not what: a limit in V holds for every kind of volts.
    QString u = Unit.trimmed();
    // "ac+dc" must be tried before "dc", since it also ends in "dc"; with "dc" first, "Vac+dc"
    // would leave "Vac+". The size check leaves a bare "ac" or "dc" unchanged.
    for (const char* coupling : { "ac+dc", "ac", "dc" }) {
        const QLatin1String c(coupling);
        if (u.size() > c.size() && u.endsWith(c, Qt::CaseInsensitive)) {
            u.chop(c.size());
            break;
        }
    }
    // For example, "mVac" loses "ac", then "m" is split off, giving "V".
    return SplitUnit(u.trimmed()).Base;
}

TLimits TLimitSet::For(const QString& Unit) const
{
    // An empty set returns at once, without working out the base.
    if (FByKey.isEmpty())
        return {};
    const QString base = QuantityBase(Unit);
    for (const TQuantity& q : LimitQuantities())
        if (q.Base == base)
            return FByKey.value(QLatin1String(q.Key));
    return {};
}

void TLimitSet::Set(const QString& Key, const TLimits& Limits)
{
    // Limits with neither bound are removed rather than stored, so Any() is true exactly when some
    // stored limits have a bound.
    if (Limits.Any())
        FByKey.insert(Key, Limits);
    else
        FByKey.remove(Key);
}

bool TLimitSet::Any() const { return !FByKey.isEmpty(); }
