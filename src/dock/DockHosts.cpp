/*
 * Holds grouped views in two kinds of host window and keeps their captions and tabs in step with
 * the views. The stacking host is a tool-window split site. Its caption joins the titles of its
 * open views in the order they docked. That order lives in FOrder as weak pointers: Docked feeds
 * it and UpdateCaption prunes it. The tabbed host fills itself with a bottom-tabbed QTabWidget,
 * and UpdateTabs hides the tabs of views the manager counts as closed. Both hosts pass a close to
 * the manager's HostClosing, which decides whether the host goes.
 */
#include "dock/DockHosts.h"

#include "common/DockableForm.h"
#include "dock/DockManager.h"

#include <QCloseEvent>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

TConjoinDockHost::TConjoinDockHost(TDockManager* Manager, QWidget* MainWindow)
    : TDockSplitSite(Qt::Horizontal, MainWindow, Qt::Tool)
    , FManager(Manager)
{
    setObjectName("ConjoinDockHost");
    // Closing must not delete the host: it only hides, and HostClosing decides whether it goes.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

QList<TDockableForm*> TConjoinDockHost::Views() const
{
    QList<TDockableForm*> views;
    // A tab host in a pane adds its views in tab order; an item that is neither a view nor a tab
    // host adds nothing.
    for (QWidget* item : Items()) {
        if (auto* v = qobject_cast<TDockableForm*>(item))
            views.append(v);
        else if (auto* tabs = qobject_cast<TTabDockHost*>(item))
            views += tabs->Views();
    }
    return views;
}

void TConjoinDockHost::Docked(TDockableForm* View)
{
    // Removing first keeps each view in the list once, so docking it again moves it to the end.
    FOrder.removeAll(View);
    FOrder.append(View);
}

void TConjoinDockHost::UpdateCaption(const QWidget* Exclude)
{
    // In docking order; views whose docking was not seen (a restored
    // layout) in the order they sit, before the others.
    const QList<TDockableForm*> held = Views();
    // Entries whose view was destroyed, or is no longer held here, drop out before the order is
    // used.
    FOrder.removeIf([&](const QPointer<TDockableForm>& v) { return !v || !held.contains(v.data()); });
    QList<TDockableForm*> ordered;
    // Example: held A, B, C with FOrder C, A gives the order B, C, A.
    for (TDockableForm* v : held)
        if (!FOrder.contains(v))
            ordered.append(v);
    for (const QPointer<TDockableForm>& v : FOrder)
        ordered.append(v.data());
    QString caption;
    for (TDockableForm* v : ordered)
        if (v != Exclude && !FManager->IsClosed(v))
            caption += v->windowTitle() + QLatin1Char(' ');
    setWindowTitle(caption);
}

void TConjoinDockHost::closeEvent(QCloseEvent* e)
{
    // With one view left the host gives way to it; otherwise it only hides.
    e->accept();
    FManager->HostClosing(this);
}

TTabDockHost::TTabDockHost(TDockManager* Manager, QWidget* parent)
    : QWidget(parent)
    , FManager(Manager)
{
    setObjectName("TabDockHost");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FPageControl = new QTabWidget(this);
    FPageControl->setObjectName("PageControl1");
    FPageControl->setDocumentMode(true);
    FPageControl->setTabPosition(QTabWidget::South);
    layout->addWidget(FPageControl);
    // Only a floating host takes the front page's title as its caption; a docked one is not a
    // window.
    connect(FPageControl, &QTabWidget::currentChanged, this, [this] {
        if (isWindow())
            if (QWidget* w = FPageControl->currentWidget())
                setWindowTitle(w->windowTitle());
    });
}

void TTabDockHost::AddView(TDockableForm* View)
{
    // The page is shown and brought to the front; UpdateTabs then hides its tab again if the view
    // counts as closed.
    const int index = FPageControl->addTab(View, View->windowTitle());
    View->show();
    FPageControl->setCurrentIndex(index);
    UpdateTabs();
}

QList<TDockableForm*> TTabDockHost::Views() const
{
    QList<TDockableForm*> views;
    for (int i = 0; i < FPageControl->count(); ++i)
        if (auto* v = qobject_cast<TDockableForm*>(FPageControl->widget(i)))
            views.append(v);
    return views;
}

int TTabDockHost::Count() const { return FPageControl->count(); }

bool TTabDockHost::AnyShown() const
{
    for (TDockableForm* v : Views())
        if (!FManager->IsClosed(v))
            return true;
    return false;
}

void TTabDockHost::UpdateTabs()
{
    for (int i = 0; i < FPageControl->count(); ++i) {
        auto* v = qobject_cast<TDockableForm*>(FPageControl->widget(i));
        if (!v)
            continue;
        // A closed view's tab is only hidden, not removed, so Count still includes it.
        FPageControl->setTabVisible(i, !FManager->IsClosed(v));
        FPageControl->setTabText(i, v->windowTitle());
    }
    // Same caption rule as the currentChanged handler, for when titles change without a tab
    // switch.
    if (isWindow())
        if (QWidget* w = FPageControl->currentWidget())
            setWindowTitle(w->windowTitle());
}

void TTabDockHost::closeEvent(QCloseEvent* e)
{
    e->accept();
    FManager->HostClosing(this);
}
