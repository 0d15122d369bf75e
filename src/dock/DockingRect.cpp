/*
 * Maps a pointer inside a target view to a docking side and preview rectangle by fifths of the
 * client size, testing the zones in a fixed order.
 */
#include "dock/DockingRect.h"

namespace {
// A half-open interval: the left or top edge belongs to it, the right or
// bottom edge does not.
bool Within(int v, int from, int to) { return v >= from && v < to; }

QRect Corners(int x1, int y1, int x2, int y2) { return QRect(QPoint(x1, y1), QSize(x2 - x1, y2 - y1)); }
}

TDockingRect ComputeDockingRect(QSize Client, QPoint Point)
{
    const int w = Client.width();
    const int h = Client.height();
    const int x = Point.x();
    const int y = Point.y();
    // For 100 by 50: w5 20, w54 80, h5 10, h54 40; x 10 is Left for any y, x 50 y 5 is Top, x 50 y
    // 25 is Fill.
    const int w5 = w / 5;
    const int h5 = h / 5;
    const int w54 = w5 * 4;
    const int h54 = h5 * 4;
    // The side columns run the full height, so the corners belong to them.
    if (Within(x, 0, w5) && Within(y, 0, h))
        return { TDockSide::Left, Corners(0, 0, w / 2, h) };
    if (Within(x, w5, w54) && Within(y, 0, h5))
        return { TDockSide::Top, Corners(0, 0, w, h / 2) };
    if (Within(x, w54, w) && Within(y, 0, h))
        return { TDockSide::Right, Corners(w / 2, 0, w, h) };
    if (Within(x, w5, w54) && Within(y, h54, h))
        return { TDockSide::Bottom, Corners(0, h / 2, w, h) };
    if (Within(x, w5, w54) && Within(y, h5, h54))
        return { TDockSide::Fill, Corners(w5, h5, w54, h54) };
    // A point outside the client gives None with an empty preview.
    return {};
}
