#pragma once
// The record table as a Qt item model, and the grid header that draws the
// two-level titles ("Mode" over "Pri", "Sec", "Other" and so on).
#include "RecordStore.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>

class TRecordModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TRecordModel(QObject* parent = nullptr);

    TRecordStore& Store() { return FStore; }
    const TRecordStore& Store() const { return FStore; }

    // Rows go to the store at once; views learn of them on the next turn
    // of the event loop, in one notification, so that appending a row never
    // costs work in proportion to the table.
    void Append(const TRecordRow& r);
    void Clear();
    void RemoveRow(int row);
    // Removes the first n rows; the others keep their numbers. Views start over.
    void RemoveFirst(int n);
    void RowChanged(int row);
    // Tells the views about rows appended since the last notification.
    void Flush();

    // Decimal point of the value texts (the user's locale).
    void SetDecimalPoint(QChar dp) { FDecimalPoint = dp; }
    QChar DecimalPoint() const { return FDecimalPoint; }
    // Time column pattern (QDateTime::toString); empty: the locale's default.
    void SetTimeFormat(const QString& fmt) { FTimeFormat = fmt; }
    const QString& TimeFormat() const { return FTimeFormat; }
    QString TimeText(double days) const;

    // Grid title of a column, "Group|Title" for the two-level ones.
    static QString ColumnTitle(int column);
    // The column after the fields: where each row's main value stood
    // against the limits. Shown while limits are set, and while any row
    // stood beyond one (limits taken away do not hide what was logged).
    static constexpr int LimitColumn = RecordFieldCount;
    void SetLimitsSet(bool on);
    bool HasLimitColumn() const { return FLimitColumn; }
    int RowsBeyondLimits() const { return FBeyond; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    TRecordStore FStore;
    int FShown = 0; // rows the views know of
    bool FFlushPending = false;
    QChar FDecimalPoint = QLatin1Char('.');
    bool FLimitColumn = false;
    bool FLimitsSet = false;
    int FBeyond = 0; // rows whose Limit is not Within
    void UpdateLimitColumn();
    QString FTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
};

// Horizontal header painting titles "Group|Title" in two rows: the group
// once over all its adjacent columns, a title without "|" over both rows.
// Draws the grid's cells. A cell that the grid's edge cuts shows what fits
// in its visible part, with "…" where the cut is, so a partly shown value
// never looks whole ("4.88" of 4.8860).
class TRecordCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Text as shown in Width pixels: whole when it fits, else cut at the
    // right ("4.8…") or, for a cell cut at its left, at the left ("…860").
    static QString Fitted(const QString& Text, const QFontMetrics& Metrics, int Width, bool CutLeft);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class TRecordHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit TRecordHeaderView(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    // A two-level column is as wide as its own title, not its group's.
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QStringList Parts(int logicalIndex) const;
};
