#pragma once
// The record log's statistics strip: the figures of TRecordStats over the
// rows of the present run, and "Reset" to start a new run. Rows are folded
// in as they come; the labels follow at most every RefreshMs, so a fast
// stream costs no text layout per row. The figures are in the unit the
// strip names with the quantity.
#include "RecordStats.h"

#include <QFrame>
#include <QTimer>

#include <utility>
#include <vector>

class QLabel;
class QPushButton;

class TRecordStatsStrip : public QFrame {
    Q_OBJECT
public:
    static constexpr int RefreshMs = 250;

    explicit TRecordStatsStrip(const TRecordStore& Store, QWidget* parent = nullptr);

    const TRecordStats& Stats() const { return FStats; }
    void SetDecimalPoint(QChar dp) { FDecimalPoint = dp; }

    // Row Index of the store was appended.
    void RowAdded(int Index)
    {
        FStats.Add(FStore, Index);
        // A row that comes after a quiet spell shows at once, beside the
        // grid's; rows that come faster are shown together when the spell
        // after the last showing ends.
        if (FRefresh.isActive()) {
            FStale = true;
            return;
        }
        Refresh();
        FRefresh.start();
    }
    // The table was emptied.
    void TableCleared();
    // Rows were loaded (or changed): everything again from the run's start.
    void Recompute();
    // "Reset": a new run from the next row on.
    void Reset();
    // The labels now.
    void Refresh();

    QLabel* lblQuantity = nullptr;
    QLabel* lblCount = nullptr;
    QLabel* lblOverloads = nullptr;
    QLabel* lblNonNumeric = nullptr;
    QLabel* lblMin = nullptr;
    QLabel* lblMinTime = nullptr;
    QLabel* lblMax = nullptr;
    QLabel* lblMaxTime = nullptr;
    QLabel* lblMean = nullptr;
    QLabel* lblStdDev = nullptr;
    QLabel* lblSpan = nullptr;
    QPushButton* btnStatsReset = nullptr;

    // Two columns of figures when the strip is wide enough, else one.
    bool TwoColumns() const { return FTwoColumns; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    int TwoColumnWidth() const;
    void Arrange(bool TwoColumns);

    QString Number(double v, int decimals) const;
    QString Time(double t) const;
    QString Quantity() const;

    const TRecordStore& FStore;
    TRecordStats FStats;
    QChar FDecimalPoint = QLatin1Char('.');
    QTimer FRefresh;
    bool FStale = false; // rows came while the labels rested
    class QGridLayout* FGrid = nullptr;
    QLabel* FQuantityCaption = nullptr;
    // Caption and figure, the first column's pairs first.
    std::vector<std::pair<QLabel*, QLabel*>> FPairs;
    bool FTwoColumns = true;
    bool FArranged = false;
};
