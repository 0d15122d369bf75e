#pragma once
// Where a view dropped onto another view goes: the side of the target it
// takes and the rectangle the drag preview shows meanwhile.
#include <QPoint>
#include <QRect>
#include <QSize>

enum class TDockSide { None, Left, Top, Right, Bottom, Fill };

struct TDockingRect {
    TDockSide Side = TDockSide::None;
    QRect Preview; // in the target's client coordinates; empty for None
    bool operator==(const TDockingRect&) const = default;
};

// Client: the target's client size; Point: the pointer in its client
// coordinates. Fifths of the width and height make the zones: the outer
// left and right columns, the top and bottom bands between them, and the
// centre. Every division rounds toward zero, as the zones must meet exactly.
TDockingRect ComputeDockingRect(QSize Client, QPoint Point);
