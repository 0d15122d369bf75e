#pragma once
// The program's docking layer: the views' title strips, the drag with its
// preview, the drop rules (areas, stacking hosts, tabbed hosts, floating),
// the host rules when views leave or close, the view switches, and the
// layout as plain data to save and restore.
#include "dock/DockLayout.h"
#include "dock/DockingRect.h"

#include <QHash>
#include <QMargins>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <vector>

class QWidget;
class QWindow;
class TConjoinDockHost;
class TDockArea;
class TDockSplitSite;
class TDockTitleStrip;
class TDockableForm;
class TMainDockSite;
class TTabDockHost;
class TTransparentForm;

// What lies under the pointer during a drag.
struct TDropTarget {
    TDockableForm* View = nullptr; // a view and the side of it
    TDockArea* Area = nullptr; // or an area, docking into it
    TDockSide Side = TDockSide::None;
    QRect Preview; // screen coordinates
};

class TDockManager : public QObject {
    Q_OBJECT
public:
    TDockManager(QWidget* MainWindow, TMainDockSite* Site);
    ~TDockManager() override;

    // Puts View under the layer's care as DockForms[Index]: it gets its
    // title strip; where it sits is the layout's business.
    void AddView(int Index, TDockableForm* View);
    TDockableForm* View(int Index) const;
    int ViewCount() const { return int(FViews.size()); }
    TMainDockSite* Site() const { return FSite; }

    // Where a view is.
    bool IsClosed(const TDockableForm* View) const;
    // Shown on the screen as far as the layer decides (an open view in a
    // shown place; a tab behind another is not).
    bool IsShowing(const TDockableForm* View) const;
    TTabDockHost* TabHostOf(const QWidget* View) const;
    TConjoinDockHost* ConjoinHostOf(const TDockableForm* View) const;
    TDockArea* AreaOf(const TDockableForm* View) const;
    bool IsFloating(const TDockableForm* View) const;
    TTransparentForm* Preview() const { return FPreview; }

    // The view switch: shows View in its place, opening its host or area.
    void ShowView(TDockableForm* View);
    // Floats View alone at the client rectangle Geometry (screen coordinates).
    void FloatView(TDockableForm* View, const QRect& Geometry);
    // Floats View where it is on the screen, at the size it had when last floating.
    void FloatClient(TDockableForm* View);
    // Floats a docked view where it last floated.
    void Undock(TDockableForm* View);
    // Docks View into an area, after what it holds.
    void DockInto(TDockableForm* View, TDockArea* Area);
    // View dropped onto Target on Side.
    void Drop(TDockableForm* View, TDockableForm* Target, TDockSide Side);

    // The docking drag, driven by a view's title strip.
    void BeginDrag(TDockableForm* View, QPoint PressGlobal);
    // Floating: Ctrl held, nothing docks; the view floats where it is let go.
    void DragTo(QPoint Global, bool Floating = false);
    void EndDrag(QPoint Global, bool Floating = false);
    void CancelDrag();
    bool Dragging() const { return FDrag != nullptr; }
    TDropTarget TargetAt(QPoint Global) const;

    // The arrangement as data, and back.
    TDockLayout Layout() const;
    void ApplyLayout(const TDockLayout& Layout);
    // Left: LCD above the record log; centre: the setting panel above the
    // chart; saved readings and recordings floating, hidden.
    static TDockLayout DefaultLayout();

    // A host window is being closed by the user.
    void HostClosing(QWidget* Host);

signals:
    // A view moved, opened or closed.
    void LayoutChanged();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct TSource {
        QPointer<TTabDockHost> Tabs;
        QPointer<TDockSplitSite> Site;
        QHash<QWidget*, QRect> Before; // where the host's other parts were on the screen
    };
    void Shelve(QWidget* Item);
    // The window manager's frame around a floating window's client area.
    QMargins FrameMargins(const QWidget* Window) const;
    // Moves (and shrinks if need be) a floating window, frame and all, onto
    // the screen that shows most of it.
    void KeepOnScreen(QWidget* Window);
    void KeepOnScreen(QWidget* Window, const QRect& Client);
    void PlaceOnShow(QWidget* Window);
    // Shows the floating windows that waited for the main window.
    void ShowPending();
    // How long after it first shows a window is fitted again on each move.
    static constexpr int SettleTime = 1000;
    void Settle(QWindow* Handle, QEvent* Event);
    TSource Detach(QWidget* Item);
    void Tidy(const TSource& Source);
    void MakeFloating(QWidget* Window, const QRect& Geometry, bool Show);
    QRect FloatRect(TDockableForm* View, QPoint Global) const;
    // How far a view dropped on Side of Target reaches into it: half of it,
    // or more where the view's minimum asks, or less where the target's does.
    static int DropExtent(const TDockableForm* View, const QWidget* Target, TDockSide Side);
    // Gives View, just docked beside Place, the extent the preview showed.
    void GiveExtent(QWidget* View, QWidget* Place, int Extent);
    QRect ClientRectOnScreen(const QWidget* w) const;
    QWidget* PlaceOf(TDockableForm* View) const;
    QList<TDockableForm*> ViewsIn(const QWidget* Container) const;
    int OpenViewsIn(const QWidget* Container, const TDockableForm* Except = nullptr) const;
    QList<QWidget*> FloatingWindows() const;
    void Raise(QWidget* Window);
    void ViewShown(TDockableForm* View);
    void ViewClosed(TDockableForm* View);
    void OpenArea(TDockArea* Area);
    void UpdateHosts();
    TDockNode NodeOf(QWidget* Item) const;
    QWidget* Build(const TDockNode& Node);
    void Changed();

    QWidget* FMain;
    TMainDockSite* FSite;
    std::vector<TDockableForm*> FViews;
    std::vector<TDockTitleStrip*> FStrips;
    std::vector<bool> FClosed;
    std::vector<QSize> FFloatSize; // size when last floating
    std::vector<QPoint> FFloatPos; // client area's corner on the screen when last floating
    std::vector<bool> FFloated; // floated at least once: its undocked position is known
    QList<QPointer<QWidget>> FZOrder; // floating windows, the front one first
    QList<QPointer<QWidget>> FPendingShow; // floating windows to show with the main window
    // Native windows the window manager is still placing, and their windows.
    struct TSettling {
        QPointer<QWidget> Window;
        bool Exposed = false;
        quint64 Round = 0; // which showing the timer that ends it belongs to
    };
    QHash<QObject*, TSettling> FSettling;
    quint64 FSettleRound = 0;
    QWidget* FShelf = nullptr; // hidden parent of what is between two places
    TTransparentForm* FPreview = nullptr;
    TDockableForm* FDrag = nullptr;
    QPoint FDragOffset; // press point inside the dragged view
    int FRearranging = 0;
};
