/*
 * Keeps running statistics of the log's main value over a run of rows, starting a new run when the
 * function, the base unit or the REL state changes. Per unit id it caches a base index and a scale
 * factor, and per "Other" id whether it says Rel, so each Add costs constant time. Values are
 * accumulated in base units and divided by the latest unit's factor when read out.
 */
#include "RecordStats.h"

#include <QStringList>

#include <cmath>

double TRunningStats::StdDev() const { return std::sqrt(Variance()); }

void TRecordStats::StartRun(int Index)
{
    // The unit caches stay, as do the latest unit, function and scale; FBase and FFunctionId at -1
    // mean the run's first row cannot split it.
    FRunStart = Index;
    FValues.Clear();
    FOverloads = 0;
    FNonNumeric = 0;
    FBase = -1;
    FFunctionId = -1;
}

void TRecordStats::Clear()
{
    StartRun(0);
    // An emptied store interns its texts afresh: unit ids mean other units.
    FUnits.clear();
    FBases.clear();
    FRelOf.clear();
    FUnit.clear();
    FFunction.clear();
    FRel = false;
    FScale = 1;
    FDecimals = 0;
}

void TRecordStats::Reset(const TRecordStore& Store) { StartRun(Store.Count()); }

const TRecordStats::TUnitInfo& TRecordStats::Info(const TRecordStore& Store, uint32_t UnitId)
{
    // The cache grows to cover the largest id seen so far.
    if (UnitId >= FUnits.size())
        FUnits.resize(size_t(UnitId) + 1);
    TUnitInfo& u = FUnits[UnitId];
    if (!u.Known) {
        u.Known = true;
        const QString text = Store.Text(UnitId).trimmed();
        if (!text.isEmpty()) {
            // Units with the same base share one index, so values in units of one base stay in one
            // run; an empty unit keeps Base -1, which never splits a run.
            const TUnitScale s = SplitUnit(text);
            u.Factor = s.Factor;
            u.Base = -1;
            for (size_t i = 0; i < FBases.size(); ++i)
                if (FBases[i] == s.Base)
                    u.Base = int(i);
            if (u.Base < 0) {
                FBases.push_back(s.Base);
                u.Base = int(FBases.size()) - 1;
            }
        }
    }
    return u;
}

bool TRecordStats::RelOf(const TRecordStore& Store, uint32_t OtherId)
{
    if (OtherId >= FRelOf.size())
        FRelOf.resize(size_t(OtherId) + 1, int8_t(-1));
    int8_t& known = FRelOf[OtherId];
    if (known < 0) {
        // "MaxMin,Rel", "Rel": the flags the log writes, comma-joined.
        const QStringList flags = Store.Text(OtherId).split(QLatin1Char(','));
        // Cached as 1 or 0, so each text is split once.
        known = flags.contains(QLatin1String("Rel")) ? 1 : 0;
    }
    return known == 1;
}

void TRecordStats::Add(const TRecordStore& Store, int Index)
{
    // Rows before the run or beyond the store are ignored.
    if (Index < FRunStart || Index >= Store.Count())
        return;
    const TRecordRow& r = Store.Row(Index);
    const TUnitInfo& u = Info(Store, r.Unit[0]);
    // Another quantity starts another run: figures of °C after °F, of VAC
    // after VDC, or of REL differences after absolute values mean nothing
    // together.
    const bool rel = RelOf(Store, r.Mode[2]);
    const bool otherFunction = FFunctionId >= 0 && FFunctionId != int64_t(r.Mode[0]);
    const bool otherUnit = u.Base >= 0 && FBase >= 0 && u.Base != FBase;
    // Index > FRunStart keeps a run from restarting at its own first row.
    if ((otherFunction || otherUnit || rel != FRel) && Index > FRunStart)
        StartRun(Index);
    FFunctionId = r.Mode[0];
    FFunction = Store.Text(r.Mode[0]);
    FRel = rel;
    // A row without a unit keeps the previous unit and scale.
    if (u.Base >= 0) {
        FBase = u.Base;
        FUnit = Store.Text(r.Unit[0]);
        FScale = u.Factor;
    }
    switch (r.Kind[0]) {
    case TValueKind::Number:
    case TValueKind::SignedNumber:
        if (std::isfinite(r.Value[0])) {
            // Scaled to the base unit, so values in different units of one base add up.
            FValues.Add(r.Value[0] * u.Factor, r.Time);
            FDecimals = r.Dot[0];
            return;
        }
        break;
    case TValueKind::Text: {
        const QString& t = Store.Text(uint32_t(r.Value[0]));
        // Only "OL" and "-OL" count as overloads; "-----" and any other text count as no number.
        if (t == QLatin1String("OL") || t == QLatin1String("-OL")) {
            ++FOverloads;
            return;
        }
        break;
    }
    case TValueKind::Empty:
        break;
    }
    ++FNonNumeric;
}

void TRecordStats::Recompute(const TRecordStore& Store)
{
    // The run start is held within the store's current count. The caches are emptied because ids
    // may stand for other texts after a load.
    const int start = std::min(FRunStart, Store.Count());
    StartRun(start);
    FUnits.clear();
    FBases.clear();
    FRelOf.clear();
    FRel = false;
    for (int i = start; i < Store.Count(); ++i)
        Add(Store, i);
}
