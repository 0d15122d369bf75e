/*
 * Lays out a box layout's visible items left to right, starting a new row when the next item would
 * pass the right edge. Flow both places and measures, so the height that heightForWidth reports is
 * the height that setGeometry then fills. Spacer items and empty items are skipped everywhere.
 */
#include "common/WrapLayout.h"

#include <QWidget>

#include <algorithm>

TWrapLayout::TWrapLayout(QWidget* parent)
    : QBoxLayout(QBoxLayout::LeftToRight, parent)
{
}

int TWrapLayout::Flow(const QRect& r, bool Move) const
{
    const QMargins m = contentsMargins();
    const QRect area = r.marginsRemoved(m);
    // A negative spacing counts as no gap.
    const int gap = std::max(0, spacing());
    int x = area.x(), y = area.y(), rowHeight = 0;
    for (int i = 0; i < count(); ++i) {
        QLayoutItem* item = itemAt(i);
        if (item->isEmpty() || item->spacerItem())
            continue;
        const QSize hint = item->sizeHint();
        // Wraps only when the row already holds an item, so an item wider than the area sits alone
        // on its own row. In an area 0..199, x 150 with width 60 reaches 210 and wraps.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + gap;
            rowHeight = 0;
        }
        if (Move)
            item->setGeometry(QRect(QPoint(x, y), QSize(std::min(hint.width(), area.width()), hint.height())));
        x += hint.width() + gap;
        rowHeight = std::max(rowHeight, hint.height());
    }
    // Counts from r's top, so the top margin is included. With no shown items the result is just
    // the top plus bottom margins.
    return y + rowHeight - r.y() + m.bottom();
}

int TWrapLayout::heightForWidth(int width) const { return Flow(QRect(0, 0, width, 0), false); }

QSize TWrapLayout::minimumSize() const
{
    // As narrow as the widest button, as high as one row.
    QSize s;
    for (int i = 0; i < count(); ++i)
        if (QLayoutItem* item = itemAt(i); !item->isEmpty() && !item->spacerItem())
            s = s.expandedTo(item->sizeHint());
    const QMargins m = contentsMargins();
    return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize TWrapLayout::sizeHint() const
{
    // Everything on one row.
    int width = 0, height = 0, shown = 0;
    for (int i = 0; i < count(); ++i) {
        QLayoutItem* item = itemAt(i);
        if (item->isEmpty() || item->spacerItem())
            continue;
        width += item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
        ++shown;
    }
    const QMargins m = contentsMargins();
    return QSize(width + std::max(0, shown - 1) * std::max(0, spacing()) + m.left() + m.right(),
        height + m.top() + m.bottom());
}

void TWrapLayout::setGeometry(const QRect& r)
{
    QLayout::setGeometry(r);
    Flow(r, true);
}
