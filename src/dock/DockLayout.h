#pragma once
// The arrangement of the views as plain data: which view sits where in the
// main window's areas, in stacking and tabbed hosts or floating, how big
// each part is and what is shown. Kept in the [Layout] section of the
// settings file; written and read here without any window.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QRect>

#include <optional>

struct TDockNode {
    enum class TKind { View, Split, Tabs };
    TKind Kind = TKind::View;
    int View = -1; // View: the view's index in DockForms
    Qt::Orientation Orientation = Qt::Vertical; // Split: Vertical puts one above the other
    QList<int> Sizes; // Split: pixels along the orientation per child; empty lets them share
    QList<TDockNode> Children; // Split: any nodes; Tabs: views only
    int Current = 0; // Tabs: the tab in front
    bool operator==(const TDockNode&) const = default;

    static TDockNode Leaf(int view);
    static TDockNode Split(Qt::Orientation o, QList<TDockNode> children, QList<int> sizes = {});
    static TDockNode Tabs(QList<TDockNode> views, int current = 0);
};

// A window of its own: one view, a stacking host (a Split) or a tabbed host.
struct TDockFloat {
    TDockNode Root;
    QRect Geometry; // screen rectangle of the window's client area; invalid: never placed
    bool Visible = true;
    bool operator==(const TDockFloat&) const = default;
};

struct TDockLayout {
    // The three areas of the main window; each a Split, or nothing when empty.
    std::optional<TDockNode> Left, Central, Bottom;
    int LeftWidth = 400; // width the left area takes when shown
    int BottomHeight = 0; // height of the bottom area when shown; 0 takes a third
    QList<TDockFloat> Floats;
    QList<int> Hidden; // views the user closed, in ascending order
    bool operator==(const TDockLayout&) const = default;
};

using TIniKeys = QList<QPair<QByteArray, QByteArray>>;

// The layout as the keys of its section, and back. Reading refuses (nothing)
// anything but a complete, well-formed layout that places each of the
// ViewCount views exactly once.
TIniKeys WriteLayout(const TDockLayout& Layout);
std::optional<TDockLayout> ReadLayout(const TIniKeys& Keys, int ViewCount);

// One node as text: a view index; "H(...)" or "V(...)" with children
// separated by commas, each optionally followed by ":size"; "T1(0,3)" for
// tabs with the second in front.
QByteArray NodeText(const TDockNode& Node);
std::optional<TDockNode> ParseNode(const QByteArray& Text);

// The keys of one section of an INI text (the first value of each key), and
// the text with that section replaced by Keys (appended when it was not
// there); every other line stays as it was.
TIniKeys ReadIniSection(const QByteArray& Text, const QByteArray& Section);
QByteArray ReplaceIniSection(const QByteArray& Text, const QByteArray& Section, const TIniKeys& Keys);

// A window rectangle (frame included) moved, and shrunk if need be, to lie
// wholly on the screen that shows most of it (the first of Screens when none does).
QRect BringOntoScreens(const QRect& Window, const QList<QRect>& Screens);

// Several windows brought onto the screens together: a window wholly on a
// screen stays where it is; one that had to move goes, on its screen, to the
// spot nearest where it landed that is covered least by the windows placed
// before it, so windows from a larger screen do not end up on one heap.
QList<QRect> SpreadOntoScreens(const QList<QRect>& Windows, const QList<QRect>& Screens);
