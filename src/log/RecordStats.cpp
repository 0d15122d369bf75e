#include "RecordStats.h"

#include <cmath>

double TRunningStats::StdDev() const { return std::sqrt(Variance()); }

TUnitScale SplitUnit(const QString& Unit)
{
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

void TRecordStats::StartRun(int Index)
{
    FRunStart = Index;
    FValues.Clear();
    FOverloads = 0;
    FNonNumeric = 0;
    FBase = -1;
}

void TRecordStats::Clear()
{
    StartRun(0);
    // An emptied store interns its texts afresh: unit ids mean other units.
    FUnits.clear();
    FBases.clear();
    FUnit.clear();
    FScale = 1;
    FDecimals = 0;
}

void TRecordStats::Reset(const TRecordStore& Store) { StartRun(Store.Count()); }

const TRecordStats::TUnitInfo& TRecordStats::Info(const TRecordStore& Store, uint32_t UnitId)
{
    if (UnitId >= FUnits.size())
        FUnits.resize(size_t(UnitId) + 1);
    TUnitInfo& u = FUnits[UnitId];
    if (!u.Known) {
        u.Known = true;
        const QString text = Store.Text(UnitId).trimmed();
        if (!text.isEmpty()) {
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

void TRecordStats::Add(const TRecordStore& Store, int Index)
{
    if (Index < FRunStart || Index >= Store.Count())
        return;
    const TRecordRow& r = Store.Row(Index);
    const TUnitInfo& u = Info(Store, r.Unit[0]);
    // Another quantity (°C after °F, say) starts another run: figures in
    // two units would mean nothing together.
    if (u.Base >= 0) {
        if (FBase >= 0 && u.Base != FBase)
            StartRun(Index);
        FBase = u.Base;
        FUnit = Store.Text(r.Unit[0]);
        FScale = u.Factor;
    }
    switch (r.Kind[0]) {
    case TValueKind::Number:
    case TValueKind::SignedNumber:
        if (std::isfinite(r.Value[0])) {
            FValues.Add(r.Value[0] * u.Factor, r.Time);
            FDecimals = r.Dot[0];
            return;
        }
        break;
    case TValueKind::Text: {
        const QString& t = Store.Text(uint32_t(r.Value[0]));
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
    const int start = std::min(FRunStart, Store.Count());
    StartRun(start);
    FUnits.clear();
    FBases.clear();
    for (int i = start; i < Store.Count(); ++i)
        Add(Store, i);
}
