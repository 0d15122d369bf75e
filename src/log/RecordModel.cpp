/*
 * A table model over a TRecordStore, plus a header view that draws two-level titles and a delegate
 * for cells cut by the view's edge. Append puts rows in the store at once, but views learn of them
 * in batches. FShown counts the rows already announced, and a zero-delay timer runs Flush to
 * announce the rest, so many appends in one event-loop pass make one insertion. FBeyond counts
 * rows whose Limit is set; together with FLimitsSet it decides whether the extra Limit column
 * exists. Column titles read "Group|Title": TRecordHeaderView splits them and paints the group
 * across neighbouring sections, and both it and TRecordCellDelegate use Fitted to elide text to
 * what is visible.
 */
#include "RecordModel.h"

#include "RecordLimits.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QTimer>

#include <algorithm>

TRecordModel::TRecordModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void TRecordModel::Append(const TRecordRow& r)
{
    FStore.Append(r);
    // The post-increment test calls UpdateLimitColumn only for the first beyond-limit row; later
    // ones are just counted.
    if (r.Limit != 0 && FBeyond++ == 0)
        UpdateLimitColumn();
    // At most one flush is queued at a time; Flush clears the flag.
    if (!FFlushPending) {
        FFlushPending = true;
        QTimer::singleShot(0, this, [this] { Flush(); });
    }
}

void TRecordModel::Flush()
{
    FFlushPending = false;
    const int count = FStore.Count();
    // There is nothing to announce when a reset or removal has already brought FShown up to the
    // store's count.
    if (count <= FShown)
        return;
    // The new rows are announced as one range, from FShown to the last row.
    beginInsertRows({}, FShown, count - 1);
    FShown = count;
    endInsertRows();
}

void TRecordModel::Clear()
{
    beginResetModel();
    FStore.Clear();
    FShown = 0;
    FBeyond = 0;
    endResetModel();
    // This runs after the reset, so the Limit column can go once no rows are left beyond and no
    // limits are set.
    UpdateLimitColumn();
}

void TRecordModel::RemoveFirst(int n)
{
    n = std::clamp(n, 0, FStore.Count());
    if (n == 0)
        return;
    beginResetModel();
    FStore.RemoveFirst(n);
    // The reset makes every remaining row known to views, including rows not yet flushed, so
    // FShown becomes the full count and FBeyond is recounted from the rows left.
    FShown = FStore.Count();
    FBeyond = 0;
    for (int i = 0; i < FStore.Count(); ++i)
        FBeyond += FStore.Row(i).Limit != 0;
    endResetModel();
    UpdateLimitColumn();
}

void TRecordModel::RemoveRow(int row)
{
    if (row < 0 || row >= FStore.Count())
        return;
    if (FStore.Row(row).Limit != 0)
        --FBeyond;
    // A row not yet announced is removed from the store without signals, since views never saw it.
    if (row < FShown) {
        beginRemoveRows({}, row, row);
        FStore.RemoveRow(row);
        --FShown;
        endRemoveRows();
    } else {
        FStore.RemoveRow(row);
    }
    UpdateLimitColumn();
}

void TRecordModel::RowChanged(int row)
{
    // Only announced rows are signalled, and only the field columns, not the Limit column.
    if (row >= 0 && row < FShown)
        emit dataChanged(index(row, 0), index(row, RecordFieldCount - 1));
}

QString TRecordModel::TimeText(double days) const
{
    const QDateTime dt = DateTimeFromOle(days);
    if (!dt.isValid())
        return {};
    // An empty FTimeFormat uses the locale's short format; otherwise the string is passed to
    // QDateTime::toString.
    return FTimeFormat.isEmpty() ? QLocale().toString(dt, QLocale::ShortFormat) : dt.toString(FTimeFormat);
}

QString TRecordModel::ColumnTitle(int column)
{
    // "Group|Title": the header view draws the group over its columns.
    static const char* const titles[RecordFieldCount] = { QT_TR_NOOP("NO."), QT_TR_NOOP("Time"),
        QT_TR_NOOP("Mode|Pri"), QT_TR_NOOP("Mode|Sec"), QT_TR_NOOP("Mode|Other"), QT_TR_NOOP("Range|Min"),
        QT_TR_NOOP("Range|Max"), QT_TR_NOOP("MeasureValue|Main"), QT_TR_NOOP("MeasureValue|Unit"),
        QT_TR_NOOP("MeasureValue|Aux1"), QT_TR_NOOP("MeasureValue|Unit"), QT_TR_NOOP("MeasureValue|Aux2"),
        QT_TR_NOOP("MeasureValue|Unit"), QT_TR_NOOP("MeasureValue|Aux3"), QT_TR_NOOP("MeasureValue|Unit") };
    // QT_TR_NOOP only marks the titles for translation; tr translates them at call time. Columns
    // out of range get an empty title.
    return (column >= 0 && column < RecordFieldCount) ? tr(titles[column]) : QString();
}

int TRecordModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FShown; }

int TRecordModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : RecordFieldCount + (FLimitColumn ? 1 : 0);
}

void TRecordModel::SetLimitsSet(bool on)
{
    FLimitsSet = on;
    UpdateLimitColumn();
}

void TRecordModel::UpdateLimitColumn()
{
    // The column shows while limits are set or any row is beyond one, so rows marked earlier keep
    // their column after the limits are cleared.
    const bool on = FLimitsSet || FBeyond > 0;
    if (on == FLimitColumn)
        return;
    if (on) {
        beginInsertColumns({}, LimitColumn, LimitColumn);
        FLimitColumn = true;
        endInsertColumns();
    } else {
        beginRemoveColumns({}, LimitColumn, LimitColumn);
        FLimitColumn = false;
        endRemoveColumns();
    }
}

QVariant TRecordModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= FStore.Count() || index.column() >= columnCount())
        return {};
    if (index.column() == LimitColumn) {
        const auto state = TLimitState(FStore.Row(index.row()).Limit);
        // The files keep "HIGH" and "LOW"; the table speaks the user's language.
        if (role == Qt::DisplayRole) {
            switch (state) {
            case TLimitState::High:
                return tr("HIGH");
            case TLimitState::Low:
                return tr("LOW");
            case TLimitState::Within:
                break;
            }
            return QString();
        }
        if (role == Qt::ForegroundRole && state != TLimitState::Within)
            return QColor(0xC8, 0x1E, 0x00); // the LCD's warning colour
        if (role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignCenter);
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        // Columns that RecordValueSlot maps to a value slot are right-aligned, so the numbers line
        // up.
        if (RecordValueSlot(index.column()) >= 0)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    const TRecordRow& r = FStore.Row(index.row());
    if (index.column() == fTime)
        return TimeText(r.Time);
    // All other fields come from the store, with numbers using FDecimalPoint.
    return FStore.FieldText(r, index.column(), FDecimalPoint);
}

QVariant TRecordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section == LimitColumn ? tr("Limit") : ColumnTitle(section);
    // The vertical header numbers rows from 1.
    return section + 1;
}

Qt::ItemFlags TRecordModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::NoItemFlags;
}

TRecordHeaderView::TRecordHeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setDefaultAlignment(Qt::AlignCenter);
}

QSize TRecordHeaderView::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    // Room for two text lines with 6 pixels each: the group title above the column's own title.
    s.setHeight(2 * (fontMetrics().height() + 6));
    return s;
}

QStringList TRecordHeaderView::Parts(int logicalIndex) const
{
    if (!model())
        return {};
    return model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString().split(QLatin1Char('|'));
}

QSize TRecordHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    const QStringList parts = Parts(logicalIndex);
    // The width is measured from the last part only, so a group title spread over several sections
    // widens none of them.
    const QString own = parts.value(parts.size() - 1);
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 2);
    return { fontMetrics().horizontalAdvance(own) + margin, sizeHint().height() };
}

void TRecordHeaderView::paintSection(QPainter* painter, const QRect& rect, int section) const
{
    if (!rect.isValid())
        return;
    const QStringList parts = Parts(section);
    // A title cut by the header's edge is centred over what shows of its
    // cell; one that does not fit there is shortened with "…".
    const QRect shown = viewport()->rect();
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    auto paintCell = [&](const QRect& whole, const QRect& clip, const QString& text) {
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        // cell is the part of whole inside the viewport's width, and the text is centred in it.
        // Elision drops the start of the text instead of its end when the cell's left edge is
        // hidden.
        const QRect cell = whole.intersected(QRect(shown.left(), whole.top(), shown.width(), whole.height()));
        opt.rect = cell.isEmpty() ? whole : cell;
        opt.section = section;
        // A group title over few columns is shortened the same way.
        opt.text = TRecordCellDelegate::Fitted(text, fontMetrics(), opt.rect.width() - margin,
            !cell.isEmpty() && cell.left() > whole.left());
        opt.textAlignment = Qt::AlignCenter;
        opt.position = QStyleOptionHeader::Middle;
        painter->save();
        // The clip limits each section to its own slice while it draws the wider group cell.
        painter->setClipRect(clip);
        style()->drawControl(QStyle::CE_Header, &opt, painter, this);
        painter->restore();
    };
    // A title without "|" fills the whole section as one cell.
    if (parts.size() < 2) {
        paintCell(rect, rect, parts.value(0));
        return;
    }
    const int half = rect.height() / 2;
    const QRect top(rect.left(), rect.top(), rect.width(), half);
    const QRect bottom(rect.left(), rect.top() + half, rect.width(), rect.height() - half);

    // The group cell spans the visible neighbours with the same group; each
    // section paints its own slice of it, so the text lands centred once.
    int left = rect.left();
    int right = rect.right();
    const int visual = visualIndex(section);
    // Walks left over adjacent sections of the same group, widening by the sizes of the shown
    // ones; hidden sections add nothing but do not end the group.
    for (int v = visual - 1; v >= 0; --v) {
        const int l = logicalIndex(v);
        if (Parts(l).value(0) != parts[0] || Parts(l).size() < 2)
            break;
        if (!isSectionHidden(l))
            left -= sectionSize(l);
    }
    for (int v = visual + 1; v < count(); ++v) {
        const int l = logicalIndex(v);
        if (Parts(l).value(0) != parts[0] || Parts(l).size() < 2)
            break;
        if (!isSectionHidden(l))
            right += sectionSize(l);
    }
    // Each section of a group paints the same wide cell clipped to its own top half. For Range|Min
    // and Range|Max, each 60 pixels wide, both draw one 120-pixel "Range" cell, so its text
    // appears once, centred over both.
    paintCell(QRect(QPoint(left, top.top()), QPoint(right, top.bottom())), top, parts[0]);
    paintCell(bottom, bottom, parts[1]);
}

// ---- cells cut by the grid's edge ----------------------------------------

QString TRecordCellDelegate::Fitted(const QString& Text, const QFontMetrics& Metrics, int Width, bool CutLeft)
{
    // Text that fits comes back unchanged. Otherwise elidedText shortens it with an ellipsis, on
    // the left when CutLeft is set.
    if (Metrics.horizontalAdvance(Text) <= Width)
        return Text;
    return Metrics.elidedText(Text, CutLeft ? Qt::ElideLeft : Qt::ElideRight, std::max(0, Width));
}

void TRecordCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const QRect shown = view ? view->viewport()->rect() : option.rect;
    const QRect cell = option.rect.intersected(QRect(shown.left(), option.rect.top(), shown.width(), option.rect.height()));
    // Cells shown whole, or not shown at all, get the default painting.
    if (cell == option.rect || cell.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The option is narrowed to the visible part, so the text is placed within what shows.
    opt.rect = cell;
    const QStyle* style = view ? view->style() : QApplication::style();
    // The fitting width leaves room for the focus frame margin on both sides.
    const int margin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    opt.text = Fitted(opt.text, opt.fontMetrics, cell.width() - margin, cell.left() > option.rect.left());
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, view);
}
