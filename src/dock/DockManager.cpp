#include "dock/DockManager.h"

#include "common/DockableForm.h"
#include "dock/DockHosts.h"
#include "dock/DockSite.h"
#include "dock/DockTitleStrip.h"
#include "dock/TransparentForm.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QLayout>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

// Our own rearranging hides and shows views; those are no user's doing.
struct TGuard {
    int& n;
    explicit TGuard(int& n)
        : n(n)
    {
        ++n;
    }
    ~TGuard() { --n; }
};

// How close to the window's left or bottom edge the pointer must come to
// dock into an area that takes no room.
constexpr int kAreaBand = 12;

QRect GlobalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

QList<QRect> ScreenRects()
{
    QList<QRect> rects;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        rects.append(primary->availableGeometry());
    for (QScreen* s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen())
            rects.append(s->availableGeometry());
    return rects;
}

} // namespace

TDockManager::TDockManager(QWidget* MainWindow, TMainDockSite* Site)
    : QObject(MainWindow)
    , FMain(MainWindow)
    , FSite(Site)
{
    FMain->installEventFilter(this);
    FShelf = new QWidget(FMain);
    FShelf->setObjectName("DockShelf");
    FShelf->hide();
}

TDockManager::~TDockManager() = default;

void TDockManager::AddView(int Index, TDockableForm* View)
{
    if (Index < 0)
        return;
    if (Index >= ViewCount()) {
        FViews.resize(Index + 1, nullptr);
        FStrips.resize(Index + 1, nullptr);
        FClosed.resize(Index + 1, false);
        FFloatSize.resize(Index + 1);
        FFloatPos.resize(Index + 1);
        FFloated.resize(Index + 1, false);
    }
    FViews[Index] = View;
    auto* strip = new TDockTitleStrip(this, View);
    FStrips[Index] = strip;
    const int h = TDockTitleStrip::StripHeight(View);
    View->setContentsMargins(0, h, 0, 0);
    strip->setGeometry(0, 0, View->width(), h);
    strip->raise();
    strip->show();
    FClosed[Index] = View->isHidden();
    FFloatSize[Index] = View->size();
    View->installEventFilter(this);
}

TDockableForm* TDockManager::View(int Index) const { return Index >= 0 && Index < ViewCount() ? FViews[Index] : nullptr; }

bool TDockManager::IsClosed(const TDockableForm* View) const
{
    const auto it = std::find(FViews.begin(), FViews.end(), View);
    return it == FViews.end() ? View->isHidden() : bool(FClosed[it - FViews.begin()]);
}

bool TDockManager::IsShowing(const TDockableForm* View) const
{
    if (IsClosed(View))
        return false;
    const QWidget* w = View->window();
    if (w != FMain && (w->isHidden() || !w->parentWidget()))
        return false;
    return View->isVisibleTo(const_cast<QWidget*>(w)) || View == w;
}

TTabDockHost* TDockManager::TabHostOf(const QWidget* View) const
{
    // A tab's page sits in the tab control's stack, below the host.
    for (QWidget* w = View->parentWidget(); w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<TTabDockHost*>(w))
            return tabs;
        if (qobject_cast<QSplitter*>(w) || w->isWindow())
            return nullptr;
    }
    return nullptr;
}

QWidget* TDockManager::PlaceOf(TDockableForm* View) const
{
    if (TTabDockHost* tabs = TabHostOf(View))
        return tabs;
    return View;
}

TConjoinDockHost* TDockManager::ConjoinHostOf(const TDockableForm* View) const
{
    return qobject_cast<TConjoinDockHost*>(SplitSiteOf(PlaceOf(const_cast<TDockableForm*>(View))));
}

TDockArea* TDockManager::AreaOf(const TDockableForm* View) const
{
    return qobject_cast<TDockArea*>(SplitSiteOf(PlaceOf(const_cast<TDockableForm*>(View))));
}

bool TDockManager::IsFloating(const TDockableForm* View) const { return View->isWindow(); }

QList<TDockableForm*> TDockManager::ViewsIn(const QWidget* Container) const
{
    QList<TDockableForm*> views;
    for (TDockableForm* v : FViews)
        if (v && Container->isAncestorOf(v))
            views.append(v);
    return views;
}

int TDockManager::OpenViewsIn(const QWidget* Container, const TDockableForm* Except) const
{
    int n = 0;
    for (TDockableForm* v : ViewsIn(Container))
        if (v != Except && !IsClosed(v))
            ++n;
    return n;
}

QList<QWidget*> TDockManager::FloatingWindows() const
{
    QList<QWidget*> windows;
    for (const QPointer<QWidget>& w : FZOrder)
        if (w && w->parentWidget() == FMain && !windows.contains(w.data()))
            windows.append(w.data());
    for (TDockableForm* v : FViews) {
        if (!v)
            continue;
        QWidget* w = v->window();
        if (w != FMain && w->parentWidget() == FMain && !windows.contains(w))
            windows.append(w);
    }
    return windows;
}

void TDockManager::Raise(QWidget* Window)
{
    FZOrder.removeAll(Window);
    FZOrder.removeAll(nullptr);
    FZOrder.prepend(Window);
    // Never above a dialog the user has to answer first.
    if (Window->isVisible() && !QApplication::activeModalWidget())
        Window->raise();
}

QRect TDockManager::ClientRectOnScreen(const QWidget* w) const { return w->isWindow() ? w->geometry() : GlobalRect(w); }

void TDockManager::MakeFloating(QWidget* Window, const QRect& Geometry, bool Show)
{
    // Tool windows of the main window: the window manager keeps them above
    // it, and the program's own dialogs above them (a window that stays on
    // top would hide the dialogs' buttons). They show only once the main
    // window does, so they never map before it.
    const Qt::WindowFlags flags = Qt::Tool;
    if (Window->parentWidget() != FMain || (Window->windowFlags() & (Qt::WindowType_Mask | Qt::WindowStaysOnTopHint)) != flags)
        Window->setParent(FMain, flags);
    if (Geometry.isValid()) {
        Window->setGeometry(Geometry);
        // Placed: not centred on the main window when it shows.
        const auto it = std::find(FViews.begin(), FViews.end(), Window);
        if (it != FViews.end())
            FFloated[it - FViews.begin()] = true;
    }
    Window->installEventFilter(this);
    if (auto* tabs = qobject_cast<TTabDockHost*>(Window))
        tabs->UpdateTabs();
    if (Show) {
        if (FMain->isVisible())
            Window->show();
        else
            FPendingShow.append(Window);
        // Views that were windows of their own a moment ago move into place
        // once the new window is laid out; paint it all again then.
        QTimer::singleShot(0, Window, [Window] { Window->update(); });
    }
    Raise(Window);
}

QMargins TDockManager::FrameMargins(const QWidget* Window) const
{
    // Known once the window manager framed the window; until then its
    // frame is taken to be the main window's.
    for (const QWidget* w : { Window, static_cast<const QWidget*>(FMain) })
        if (const QWindow* h = w->windowHandle(); h && w->isVisible() && !h->frameMargins().isNull())
            return h->frameMargins();
    return {};
}

void TDockManager::KeepOnScreen(QWidget* Window) { KeepOnScreen(Window, Window->geometry()); }

void TDockManager::KeepOnScreen(QWidget* Window, const QRect& Client)
{
    const QMargins m = FrameMargins(Window);
    const QRect frame = Client.marginsAdded(m);
    const QRect fitted = BringOntoScreens(frame, ScreenRects());
    if (fitted != frame)
        Window->setGeometry(fitted.marginsRemoved(m));
}

void TDockManager::PlaceOnShow(QWidget* Window)
{
    // A view that never floated on the screen opens centred on the main window.
    auto* view = qobject_cast<TDockableForm*>(Window);
    const auto it = std::find(FViews.begin(), FViews.end(), view);
    if (view && it != FViews.end() && !FFloated[it - FViews.begin()] && FMain->isVisible()) {
        QRect r(QPoint(), Window->size());
        r.moveCenter(FMain->geometry().center());
        Window->setGeometry(r);
    }
    KeepOnScreen(Window);
    // Until the window manager frames the window its frame is a guess, and
    // the window manager still places it: it may put the frame, not the
    // client area, where the window asked to be, and says so only after the
    // window shows. Fit it again on what it hears until then.
    if (QWindow* h = Window->windowHandle(); h && !FSettling.contains(h)) {
        FSettling.insert(h, { Window, false, ++FSettleRound });
        h->installEventFilter(this);
        connect(h, &QObject::destroyed, this, [this, h] { FSettling.remove(h); });
    }
}

void TDockManager::Settle(QWindow* Handle, QEvent* Event)
{
    const auto it = FSettling.find(Handle);
    if (it == FSettling.end())
        return;
    const auto stop = [this, Handle] {
        FSettling.remove(Handle);
        Handle->removeEventFilter(this);
        disconnect(Handle, &QObject::destroyed, this, nullptr);
    };
    if (Event->type() == QEvent::Expose && !it->Exposed) {
        if (!Handle->isExposed())
            return;
        it->Exposed = true;
        QTimer::singleShot(SettleTime, Handle, [this, Handle, stop, round = it->Round] {
            if (const auto it = FSettling.constFind(Handle); it != FSettling.cend() && it->Round == round)
                stop();
        });
    } else if (Event->type() == QEvent::Hide || (Event->type() == QEvent::Expose && !Handle->isExposed())) {
        // Hidden again: placed anew when it shows next.
        stop();
        return;
    } else if (!it->Exposed || (Event->type() != QEvent::Move && Event->type() != QEvent::Resize)) {
        return;
    }
    // Where the native window is: a window that was a child a moment ago may
    // not have heard of its own move yet.
    const QPointer<QWidget> w = it->Window;
    if (w && w->windowHandle() == Handle && w->isVisible())
        KeepOnScreen(w, Handle->geometry());
}

// A window that is only unparented keeps its native window, and carries it
// along when it docks again: a child with a window of its own that nothing
// maps, painted by nobody, placed wrongly. A window given a parent widget
// drops its native window; the shelf is that parent while it waits.
void TDockManager::Shelve(QWidget* Item)
{
    Item->hide();
    Item->setParent(FShelf);
    FZOrder.removeAll(Item);
}

TDockManager::TSource TDockManager::Detach(QWidget* Item)
{
    TSource src;
    src.Tabs = TabHostOf(Item);
    src.Site = SplitSiteOf(src.Tabs ? static_cast<QWidget*>(src.Tabs.data()) : Item);
    // The splitter closes the gap at once; a part that is to float stays
    // where it was seen.
    if (src.Tabs)
        for (TDockableForm* v : src.Tabs->Views())
            src.Before.insert(v, GlobalRect(v));
    if (src.Site)
        for (QWidget* w : src.Site->Items())
            src.Before.insert(w, GlobalRect(w));
    if (!src.Tabs && src.Site)
        DetachItem(Item);
    else
        Shelve(Item);
    FZOrder.removeAll(Item);
    return src;
}

// The host rules once an item has left: a host left with one part gives way
// to it where it was, an empty host goes, an area left without an open view
// closes.
void TDockManager::Tidy(const TSource& Source)
{
    QPointer<TDockSplitSite> site = Source.Site;
    if (TTabDockHost* tabs = Source.Tabs) {
        const int n = tabs->Count();
        if (n <= 1) {
            TDockableForm* rest = n == 1 ? tabs->Views().value(0) : nullptr;
            if (tabs->isWindow()) {
                const bool shown = !tabs->isHidden();
                if (rest) {
                    const QRect r(Source.Before.value(rest, GlobalRect(rest)).topLeft(),
                        FFloatSize[std::find(FViews.begin(), FViews.end(), rest) - FViews.begin()]);
                    Shelve(rest);
                    MakeFloating(rest, r, shown && !IsClosed(rest));
                }
                tabs->hide();
                FZOrder.removeAll(tabs);
            } else if (rest) {
                ReplaceItem(tabs, rest);
                rest->setVisible(!IsClosed(rest));
            } else {
                DetachItem(tabs);
            }
            tabs->setParent(nullptr);
            tabs->deleteLater();
        } else {
            tabs->UpdateTabs();
            tabs->setVisible(tabs->AnyShown() && (!tabs->isWindow() || !tabs->isHidden()));
        }
    }
    if (auto* host = qobject_cast<TConjoinDockHost*>(site.data())) {
        const QList<QWidget*> items = host->Items();
        if (items.size() <= 1) {
            if (!items.isEmpty()) {
                QWidget* rest = items.first();
                auto* view = qobject_cast<TDockableForm*>(rest);
                QRect r = Source.Before.value(rest, GlobalRect(rest));
                if (view)
                    r.setSize(FFloatSize[std::find(FViews.begin(), FViews.end(), view) - FViews.begin()]);
                const bool shown = !host->isHidden() && OpenViewsIn(rest) + (view && !IsClosed(view) ? 1 : 0) > 0;
                DetachItem(rest);
                MakeFloating(rest, r, shown);
            }
            host->hide();
            FZOrder.removeAll(host);
            host->setParent(nullptr);
            host->deleteLater();
        } else {
            host->UpdateCaption();
            if (OpenViewsIn(host) == 0)
                host->hide();
        }
    } else if (auto* area = qobject_cast<TDockArea*>(site.data())) {
        if (OpenViewsIn(area) == 0)
            FSite->ShowDockPanel(area, false, nullptr, 0);
    }
}

void TDockManager::OpenArea(TDockArea* Area)
{
    // An area the resize rule widened while empty has no splitter yet: it
    // opens too, or it could not be resized.
    const bool closed = (Area == FSite->LeftDockPanel() && (FSite->LeftWidth() == 0 || FSite->VSplitter()->isHidden()))
        || (Area == FSite->BottomDockPanel() && (FSite->BottomHeight() == 0 || FSite->HSplitter()->isHidden()));
    if (closed)
        FSite->ShowDockPanel(Area, true, nullptr, 0);
}

void TDockManager::UpdateHosts()
{
    for (TDockableForm* v : FViews) {
        if (!v)
            continue;
        if (TTabDockHost* tabs = TabHostOf(v))
            tabs->UpdateTabs();
        if (TConjoinDockHost* host = ConjoinHostOf(v))
            host->UpdateCaption();
    }
}

void TDockManager::Changed() { emit LayoutChanged(); }

void TDockManager::ViewShown(TDockableForm* View)
{
    const auto index = std::find(FViews.begin(), FViews.end(), View) - FViews.begin();
    FClosed[index] = false;
    TGuard guard(FRearranging);
    if (TTabDockHost* tabs = TabHostOf(View)) {
        tabs->UpdateTabs();
        tabs->PageControl1()->setCurrentWidget(View);
        if (tabs->isHidden())
            tabs->isWindow() ? MakeFloating(tabs, {}, true) : tabs->show();
    }
    if (TConjoinDockHost* host = ConjoinHostOf(View)) {
        host->UpdateCaption();
        if (host->isHidden())
            MakeFloating(host, {}, true);
    } else if (TDockArea* area = AreaOf(View)) {
        OpenArea(area);
    }
    Changed();
}

void TDockManager::ViewClosed(TDockableForm* View)
{
    const auto index = std::find(FViews.begin(), FViews.end(), View) - FViews.begin();
    FClosed[index] = true;
    TGuard guard(FRearranging);
    if (TTabDockHost* tabs = TabHostOf(View)) {
        tabs->UpdateTabs();
        if (!tabs->AnyShown())
            tabs->hide();
    }
    if (TConjoinDockHost* host = ConjoinHostOf(View)) {
        host->UpdateCaption(View);
        if (OpenViewsIn(host) == 0)
            host->hide();
    } else if (TDockArea* area = AreaOf(View)) {
        // The closing view still counts as shown, as it does for the area.
        FSite->ShowDockPanel(area, false, nullptr, OpenViewsIn(area) + 1);
    }
    Changed();
}

bool TDockManager::eventFilter(QObject* o, QEvent* e)
{
    if (o->isWindowType()) {
        if (o == FMain->windowHandle()) {
            if (e->type() == QEvent::Expose && FMain->windowHandle()->isExposed())
                ShowPending();
            return false;
        }
        Settle(static_cast<QWindow*>(o), e);
        return false;
    }
    if (e->type() == QEvent::Show && o != FMain) {
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow() && w->parentWidget() == FMain)
            PlaceOnShow(w);
    }
    if (o == FMain) {
        // Floating windows wait until the window manager has put the main
        // window on the screen: one mapped before it would not be taken as
        // the main window's own, and would fall behind it at the first click.
        if (e->type() == QEvent::Show) {
            if (QWindow* h = FMain->windowHandle()) {
                h->removeEventFilter(this);
                h->installEventFilter(this);
                if (h->isExposed())
                    ShowPending();
            } else {
                ShowPending();
            }
        }
        return false;
    }
    if (e->type() == QEvent::WindowActivate) {
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow() && w != FMain)
            Raise(w);
    }
    auto* view = qobject_cast<TDockableForm*>(o);
    const auto it = std::find(FViews.begin(), FViews.end(), view);
    if (!view || it == FViews.end())
        return false;
    TDockTitleStrip* strip = FStrips[it - FViews.begin()];
    switch (e->type()) {
    case QEvent::Resize:
        strip->setGeometry(0, 0, view->width(), TDockTitleStrip::StripHeight(view));
        strip->raise();
        if (view->isWindow() && view->isVisible())
            FFloatSize[it - FViews.begin()] = view->size();
        break;
    case QEvent::Move:
        if (view->isWindow() && view->isVisible()) {
            FFloated[it - FViews.begin()] = true;
            FFloatPos[it - FViews.begin()] = view->geometry().topLeft();
        }
        break;
    case QEvent::WindowTitleChange:
        strip->update();
        UpdateHosts();
        break;
    case QEvent::ShowToParent:
        if (!FRearranging)
            ViewShown(view);
        break;
    case QEvent::HideToParent:
        if (!FRearranging) {
            // A tab going behind another is no closing. The tab bar has
            // moved to the new tab already while the page stack still
            // hides the old one, so the bar tells which tab is in front.
            TTabDockHost* tabs = TabHostOf(view);
            if (!tabs || tabs->PageControl1()->tabBar()->currentIndex() == tabs->PageControl1()->indexOf(view))
                ViewClosed(view);
        }
        break;
    default:
        break;
    }
    return false;
}

void TDockManager::ShowPending()
{
    const auto pending = FPendingShow;
    FPendingShow.clear();
    for (const QPointer<QWidget>& w : pending)
        if (w && w->parentWidget() == FMain)
            w->show();
}

void TDockManager::ShowView(TDockableForm* View)
{
    View->show();
    ViewShown(View);
    QWidget* w = View->window();
    if (w != FMain) {
        if (w->isHidden())
            MakeFloating(w, {}, true);
        Raise(w);
    }
}

void TDockManager::FloatView(TDockableForm* View, const QRect& Geometry)
{
    const auto index = std::find(FViews.begin(), FViews.end(), View) - FViews.begin();
    {
        TGuard guard(FRearranging);
        FClosed[index] = false;
        FFloated[index] = true; // placed here, not centred on the main window
        if (View->isWindow()) {
            View->setGeometry(Geometry);
            KeepOnScreen(View);
            Raise(View);
        } else {
            const TSource src = Detach(View);
            MakeFloating(View, Geometry, true);
            Tidy(src);
        }
        FFloatSize[index] = View->size();
        FFloatPos[index] = View->geometry().topLeft();
    }
    Changed();
}

void TDockManager::FloatClient(TDockableForm* View)
{
    const auto index = std::find(FViews.begin(), FViews.end(), View) - FViews.begin();
    FloatView(View, QRect(View->mapToGlobal(QPoint(0, 0)), FFloatSize[index]));
}

void TDockManager::Undock(TDockableForm* View)
{
    if (IsFloating(View))
        return;
    const auto index = std::find(FViews.begin(), FViews.end(), View) - FViews.begin();
    const QSize size = FFloatSize[index];
    if (!FFloated[index]) {
        FloatView(View, QRect(View->mapToGlobal(QPoint(24, 24)), size));
        return;
    }
    // Where the window manager last showed it: its client area's corner, for
    // the frame is drawn around that anew.
    FloatView(View, QRect(FFloatPos[index], size));
}

void TDockManager::DockInto(TDockableForm* View, TDockArea* Area)
{
    {
        TGuard guard(FRearranging);
        const TSource src = Detach(View);
        Area->Append(View);
        FClosed[std::find(FViews.begin(), FViews.end(), View) - FViews.begin()] = false;
        Tidy(src);
        OpenArea(Area);
    }
    Changed();
}

void TDockManager::Drop(TDockableForm* View, TDockableForm* Target, TDockSide Side)
{
    if (!View || !Target || View == Target)
        return;
    {
        TGuard guard(FRearranging);
        FClosed[std::find(FViews.begin(), FViews.end(), View) - FViews.begin()] = false;
        if (Side == TDockSide::Fill) {
            if (TTabDockHost* joined = TabHostOf(Target)) {
                const TSource src = Detach(View);
                joined->AddView(View);
                Tidy(src);
            } else {
                const bool floating = Target->isWindow();
                const QRect bounds = ClientRectOnScreen(Target);
                const bool shown = !Target->isHidden();
                const TSource src = Detach(View);
                auto* tabs = new TTabDockHost(this);
                if (!floating) {
                    ReplaceItem(Target, tabs);
                } else {
                    Shelve(Target);
                }
                tabs->AddView(Target);
                tabs->AddView(View);
                if (floating)
                    MakeFloating(tabs, bounds, shown);
                Tidy(src);
            }
        } else {
            QWidget* place = PlaceOf(Target);
            const bool floating = place->isWindow();
            const QRect bounds = ClientRectOnScreen(place);
            // Measured as the preview was, before the view leaves its place.
            const int extent = DropExtent(View, Target, Side);
            const TSource src = Detach(View);
            if (!floating) {
                InsertBeside(place, View, Side);
            } else {
                auto* host = new TConjoinDockHost(this, FMain);
                Shelve(place);
                host->Append(place);
                InsertBeside(place, View, Side);
                for (TDockableForm* v : host->Views())
                    if (v != View)
                        host->Docked(v);
                MakeFloating(host, bounds, true);
            }
            Tidy(src);
            GiveExtent(View, place, extent);
        }
        View->show();
        FClosed[std::find(FViews.begin(), FViews.end(), View) - FViews.begin()] = false;
        if (TConjoinDockHost* host = ConjoinHostOf(View))
            host->Docked(View);
        UpdateHosts();
        if (TDockArea* area = AreaOf(View))
            OpenArea(area);
    }
    Changed();
}

int TDockManager::DropExtent(const TDockableForm* View, const QWidget* Target, TDockSide Side)
{
    const bool across = Side == TDockSide::Left || Side == TDockSide::Right;
    const auto extent = [across](QSize s) { return across ? s.width() : s.height(); };
    const auto least = [&](const QWidget* w) {
        return w ? extent(w->minimumSizeHint().expandedTo(w->minimumSize())) : 0;
    };
    const int total = extent(Target->size());
    // Left and top take the half rounded down, right and bottom the rest,
    // as the zones' previews do.
    const int half = Side == TDockSide::Left || Side == TDockSide::Top ? total / 2 : total - total / 2;
    const int room = std::max(0, total - least(Target) - 6); // the target keeps its minimum, and a handle
    return std::max(least(View), std::min(half, room));
}

void TDockManager::GiveExtent(QWidget* View, QWidget* Place, int Extent)
{
    QSplitter* s = ParentSplitter(View);
    if (!s || s != ParentSplitter(Place))
        return;
    // Laid out now, so the sizes are the real ones.
    if (QWidget* w = s->window())
        if (QLayout* l = w->layout())
            l->activate();
    QList<int> sizes = s->sizes();
    const int v = s->indexOf(View);
    const int p = s->indexOf(Place);
    if (v < 0 || p < 0 || sizes.value(v) + sizes.value(p) <= 0)
        return;
    // The view takes the part of the target the preview showed; the target
    // keeps the rest, with whatever room the view left in the same splitter,
    // so the view lands where it was shown.
    const int pair = sizes[v] + sizes[p];
    sizes[v] = std::min(Extent, pair);
    sizes[p] = pair - sizes[v];
    s->setSizes(sizes);
}

QRect TDockManager::FloatRect(TDockableForm* View, QPoint Global) const
{
    const QSize size = FFloatSize[std::find(FViews.begin(), FViews.end(), View) - FViews.begin()];
    // The pointer stays on the strip it holds, also when the view shrinks.
    const QPoint offset(std::clamp(FDragOffset.x(), 0, std::max(0, size.width() - 24)), FDragOffset.y());
    return QRect(Global - offset, size);
}

void TDockManager::BeginDrag(TDockableForm* View, QPoint PressGlobal)
{
    FDrag = View;
    FDragOffset = PressGlobal - View->mapToGlobal(QPoint(0, 0));
    if (!FPreview)
        FPreview = new TTransparentForm(FMain);
    DragTo(PressGlobal);
}

void TDockManager::DragTo(QPoint Global, bool Floating)
{
    if (!FDrag)
        return;
    const TDropTarget t = Floating ? TDropTarget {} : TargetAt(Global);
    FPreview->ShowAt(t.View || t.Area ? t.Preview : FloatRect(FDrag, Global));
}

void TDockManager::EndDrag(QPoint Global, bool Floating)
{
    if (!FDrag)
        return;
    const TDropTarget t = Floating ? TDropTarget {} : TargetAt(Global);
    const QRect floatRect = FloatRect(FDrag, Global);
    TDockableForm* view = FDrag;
    FDrag = nullptr;
    FPreview->Erase();
    if (t.View)
        Drop(view, t.View, t.Side);
    else if (t.Area)
        DockInto(view, t.Area);
    else
        FloatView(view, floatRect);
}

void TDockManager::CancelDrag()
{
    FDrag = nullptr;
    if (FPreview)
        FPreview->Erase();
}

TDropTarget TDockManager::TargetAt(QPoint Global) const
{
    const auto viewAt = [&](const QWidget* window) -> TDockableForm* {
        for (TDockableForm* v : FViews) {
            if (!v || v == FDrag || v->window() != window || IsClosed(v) || !v->isVisible())
                continue;
            if (GlobalRect(v).contains(Global))
                return v;
        }
        return nullptr;
    };
    const auto viewTarget = [&](TDockableForm* v) {
        const TDockingRect d = ComputeDockingRect(v->size(), v->mapFromGlobal(Global));
        TDropTarget t;
        if (d.Side != TDockSide::None) {
            t.View = v;
            t.Side = d.Side;
            t.Preview = d.Preview.translated(v->mapToGlobal(QPoint(0, 0)));
            // The half a side drop takes, unless a view's minimum asks for
            // other: the preview shows what the drop will give.
            if (d.Side != TDockSide::Fill) {
                const int extent = DropExtent(FDrag, v, d.Side);
                const QRect r = GlobalRect(v);
                switch (d.Side) {
                case TDockSide::Left: t.Preview = QRect(r.left(), r.top(), extent, r.height()); break;
                case TDockSide::Right: t.Preview = QRect(r.right() + 1 - extent, r.top(), extent, r.height()); break;
                case TDockSide::Top: t.Preview = QRect(r.left(), r.top(), r.width(), extent); break;
                case TDockSide::Bottom: t.Preview = QRect(r.left(), r.bottom() + 1 - extent, r.width(), extent); break;
                default: break;
                }
            }
        }
        return t;
    };

    // Floating windows lie above the main window, the front one first.
    for (QWidget* w : FloatingWindows()) {
        if (w == FDrag || !w->isVisible() || !w->frameGeometry().contains(Global))
            continue;
        if (TDockableForm* v = viewAt(w))
            return viewTarget(v);
        return {};
    }
    if (!FMain->isVisible())
        return {};
    const QRect site = GlobalRect(FSite);
    if (!site.contains(Global))
        return {};
    const QSize client = FSite->ClientSize();
    // What a closed left area opens to: a quarter of the window.
    const QRect leftThird(site.topLeft(), QSize(client.width() / 4, FSite->LeftDockPanel()->height()));
    const QRect bottomThird(QPoint(site.left(), site.bottom() + 1 - client.height() / 3), site.bottomRight());
    TDropTarget t;
    if (FSite->LeftWidth() == 0 && Global.x() < site.left() + kAreaBand) {
        t.Area = FSite->LeftDockPanel();
        t.Preview = leftThird;
        return t;
    }
    if (FSite->BottomHeight() == 0 && Global.y() > site.bottom() - kAreaBand) {
        t.Area = FSite->BottomDockPanel();
        t.Preview = bottomThird;
        return t;
    }
    if (TDockableForm* v = viewAt(FMain))
        return viewTarget(v);
    for (TDockArea* area : FSite->Areas()) {
        if (area->width() <= 0 || area->height() <= 0 || !GlobalRect(area).contains(Global) || OpenViewsIn(area) > 0)
            continue;
        t.Area = area;
        t.Preview = area == FSite->LeftDockPanel() ? leftThird
            : area == FSite->BottomDockPanel()     ? bottomThird
                                                   : GlobalRect(area);
        return t;
    }
    return {};
}

void TDockManager::HostClosing(QWidget* Host)
{
    {
        TGuard guard(FRearranging);
        int count = 0;
        QWidget* rest = nullptr;
        if (auto* host = qobject_cast<TConjoinDockHost*>(Host)) {
            count = host->ItemCount();
            rest = count == 1 ? host->Items().first() : nullptr;
        } else if (auto* tabs = qobject_cast<TTabDockHost*>(Host)) {
            count = tabs->Count();
            rest = count == 1 ? tabs->Views().first() : nullptr;
        }
        if (rest) {
            // The host goes; its one view floats where it was.
            TSource src;
            if (auto* tabs = qobject_cast<TTabDockHost*>(Host))
                src.Tabs = tabs;
            else
                src.Site = qobject_cast<TDockSplitSite*>(Host);
            QRect r = GlobalRect(rest);
            if (auto* view = qobject_cast<TDockableForm*>(rest))
                r.setSize(FFloatSize[std::find(FViews.begin(), FViews.end(), view) - FViews.begin()]);
            if (src.Site)
                DetachItem(rest);
            else
                Shelve(rest);
            MakeFloating(rest, r, true);
            Host->hide();
            FZOrder.removeAll(Host);
            Host->setParent(nullptr);
            Host->deleteLater();
        }
    }
    Changed();
}

TDockNode TDockManager::NodeOf(QWidget* Item) const
{
    if (auto* s = qobject_cast<QSplitter*>(Item)) {
        QList<TDockNode> children;
        for (int i = 0; i < s->count(); ++i)
            children.append(NodeOf(s->widget(i)));
        QList<int> sizes = s->sizes();
        if (std::all_of(sizes.begin(), sizes.end(), [](int v) { return v == 0; }))
            sizes.clear();
        return TDockNode::Split(s->orientation(), children, sizes);
    }
    if (auto* host = qobject_cast<TConjoinDockHost*>(Item))
        return NodeOf(host->Root());
    if (auto* tabs = qobject_cast<TTabDockHost*>(Item)) {
        QList<TDockNode> views;
        for (TDockableForm* v : tabs->Views())
            views.append(TDockNode::Leaf(int(std::find(FViews.begin(), FViews.end(), v) - FViews.begin())));
        return TDockNode::Tabs(views, std::max(0, tabs->PageControl1()->currentIndex()));
    }
    return TDockNode::Leaf(int(std::find(FViews.begin(), FViews.end(), Item) - FViews.begin()));
}

TDockLayout TDockManager::Layout() const
{
    TDockLayout l;
    const auto area = [&](TDockArea* a) -> std::optional<TDockNode> {
        if (a->Items().isEmpty())
            return std::nullopt;
        return NodeOf(a->Root());
    };
    l.Left = area(FSite->LeftDockPanel());
    l.Central = area(FSite->Panel1());
    l.Bottom = area(FSite->BottomDockPanel());
    l.LeftWidth = FSite->LeftWidth() > 0 ? FSite->LeftWidth() : FSite->StandingLeftWidth();
    l.BottomHeight = FSite->BottomHeight();
    for (QWidget* w : FloatingWindows()) {
        const bool pending = std::any_of(FPendingShow.begin(), FPendingShow.end(), [w](const QPointer<QWidget>& p) { return p == w; });
        // A view that never floated on the screen has no place yet: the
        // window manager picks one when it first shows.
        auto* view = qobject_cast<TDockableForm*>(w);
        const bool placed = !view || FFloated[std::find(FViews.begin(), FViews.end(), view) - FViews.begin()];
        l.Floats.append({ NodeOf(w), placed ? w->geometry() : QRect(), !w->isHidden() || pending });
    }
    for (int i = 0; i < ViewCount(); ++i)
        if (FViews[i] && FClosed[i])
            l.Hidden.append(i);
    return l;
}

QWidget* TDockManager::Build(const TDockNode& Node)
{
    switch (Node.Kind) {
    case TDockNode::TKind::View:
        return View(Node.View);
    case TDockNode::TKind::Tabs: {
        auto* tabs = new TTabDockHost(this);
        for (const TDockNode& c : Node.Children)
            if (TDockableForm* v = View(c.View))
                tabs->AddView(v);
        tabs->PageControl1()->setCurrentIndex(Node.Current);
        return tabs;
    }
    case TDockNode::TKind::Split: {
        QSplitter* s = NewDockSplitter(Node.Orientation);
        const bool sized = Node.Sizes.size() == Node.Children.size();
        for (const TDockNode& c : Node.Children)
            if (QWidget* w = Build(c)) {
                // Unsized parts start at their natural size, as at the first start.
                if (!sized)
                    w->resize(w->sizeHint().expandedTo(w->minimumSizeHint()));
                s->addWidget(w);
                w->show();
            }
        if (Node.Sizes.size() == s->count() && std::any_of(Node.Sizes.begin(), Node.Sizes.end(), [](int v) { return v > 0; }))
            s->setSizes(Node.Sizes);
        else if (s->count() > 0)
            s->setStretchFactor(s->count() - 1, 1); // the last part fills
        return s;
    }
    }
    return nullptr;
}

void TDockManager::ApplyLayout(const TDockLayout& Layout)
{
    {
        TGuard guard(FRearranging);
        FDrag = nullptr;
        const QList<QWidget*> windows = FloatingWindows();
        for (TDockableForm* v : FViews)
            if (v)
                Shelve(v);
        for (QWidget* w : windows)
            if (!qobject_cast<TDockableForm*>(w)) {
                w->hide();
                w->setParent(nullptr);
                w->deleteLater();
            }
        FZOrder.clear();
        FPendingShow.clear();
        for (int i = 0; i < ViewCount(); ++i)
            FClosed[i] = Layout.Hidden.contains(i);

        const std::pair<TDockArea*, const std::optional<TDockNode>*> areas[] = {
            { FSite->LeftDockPanel(), &Layout.Left },
            { FSite->Panel1(), &Layout.Central },
            { FSite->BottomDockPanel(), &Layout.Bottom },
        };
        for (const auto& [area, node] : areas) {
            QWidget* built = *node ? Build(**node) : nullptr;
            area->SetRoot(qobject_cast<QSplitter*>(built));
        }
        // Where the floating windows go: each wholly on a screen, and those
        // that had to move kept apart.
        const QMargins frame = FrameMargins(FMain);
        QList<QRect> frames;
        for (const TDockFloat& f : Layout.Floats)
            if (f.Geometry.isValid())
                frames.append(f.Geometry.marginsAdded(frame));
        const QList<QRect> fitted = SpreadOntoScreens(frames, ScreenRects());
        qsizetype next = 0;
        for (const TDockFloat& f : Layout.Floats) {
            const QRect g = f.Geometry.isValid() ? fitted.value(next++).marginsRemoved(frame) : QRect();
            QWidget* w = Build(f.Root);
            if (!w)
                continue;
            if (auto* s = qobject_cast<QSplitter*>(w)) {
                auto* host = new TConjoinDockHost(this, FMain);
                host->SetRoot(s);
                w = host;
            }
            MakeFloating(w, g, false);
            if (auto* v = qobject_cast<TDockableForm*>(w)) {
                const auto index = std::find(FViews.begin(), FViews.end(), v) - FViews.begin();
                FFloated[index] = f.Geometry.isValid();
                if (f.Geometry.isValid()) {
                    FFloatSize[index] = g.size();
                    FFloatPos[index] = g.topLeft();
                }
            }
            FPendingShow.removeAll(w);
            if (f.Visible && OpenViewsIn(w) + (qobject_cast<TDockableForm*>(w) && !IsClosed(static_cast<TDockableForm*>(w)) ? 1 : 0) > 0)
                MakeFloating(w, {}, true);
        }
        // Views the layout left out float, closed, rather than vanish.
        for (int i = 0; i < ViewCount(); ++i)
            if (FViews[i] && FViews[i]->parentWidget() == FShelf) {
                FClosed[i] = true;
                MakeFloating(FViews[i], {}, false);
            }
        for (int i = 0; i < ViewCount(); ++i) {
            TDockableForm* v = FViews[i];
            if (!v)
                continue;
            if (TabHostOf(v)) {
                if (FClosed[i])
                    v->hide();
                continue;
            }
            if (!v->isWindow())
                v->setVisible(!FClosed[i]);
        }
        for (TDockableForm* v : FViews) {
            TTabDockHost* tabs = v ? TabHostOf(v) : nullptr;
            if (!tabs)
                continue;
            tabs->UpdateTabs();
            QTabWidget* pages = tabs->PageControl1();
            if (auto* current = qobject_cast<TDockableForm*>(pages->currentWidget()); current && IsClosed(current))
                for (int i = 0; i < pages->count(); ++i)
                    if (pages->isTabVisible(i))
                        pages->setCurrentIndex(i);
            if (!tabs->isWindow())
                tabs->setVisible(tabs->AnyShown());
        }
        UpdateHosts();

        FSite->SetStandingLeftWidth(Layout.LeftWidth > 0 ? Layout.LeftWidth : TMainDockSite::DefaultLeftWidth);
        const QSize client = FSite->ClientSize();
        const int left = OpenViewsIn(FSite->LeftDockPanel()) > 0 ? FSite->StandingLeftWidth() : 0;
        const int bottom = OpenViewsIn(FSite->BottomDockPanel()) > 0
            ? (Layout.BottomHeight > 0 ? Layout.BottomHeight : client.height() / 3)
            : 0;
        FSite->SetAreaSizes(left, bottom);
    }
    Changed();
}

TDockLayout TDockManager::DefaultLayout()
{
    TDockLayout l;
    l.Left = TDockNode::Split(Qt::Vertical, { TDockNode::Leaf(0), TDockNode::Leaf(1) });
    l.Central = TDockNode::Split(Qt::Vertical, { TDockNode::Leaf(2), TDockNode::Leaf(3) });
    l.LeftWidth = TMainDockSite::DefaultLeftWidth;
    l.Floats = { { TDockNode::Leaf(4), QRect(), false }, { TDockNode::Leaf(5), QRect(), false } };
    l.Hidden = { 4, 5 };
    return l;
}
