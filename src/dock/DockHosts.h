#pragma once
// The two host windows made by drops: the stacking host, whose views sit
// side by side or one above the other, and the tabbed host, one view per tab.
#include "dock/DockTree.h"

#include <QPointer>

class QTabWidget;
class TDockManager;
class TDockableForm;

// A floating tool window holding several views in splitter panes. Its
// caption is the captions of its visible views, each followed by a blank.
class TConjoinDockHost : public TDockSplitSite {
    Q_OBJECT
public:
    TConjoinDockHost(TDockManager* Manager, QWidget* MainWindow);

    // Rebuilds the caption, leaving out Exclude (a view that is closing).
    void UpdateCaption(const QWidget* Exclude = nullptr);
    // The views held, in the order they sit (depth first).
    QList<TDockableForm*> Views() const;
    // View has just docked here: it comes last in the caption.
    void Docked(TDockableForm* View);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    TDockManager* FManager;
    QList<QPointer<TDockableForm>> FOrder; // docking order
};

// A window filled by a tab control, one view per tab; it floats or takes a
// place in an area or a stacking host.
class TTabDockHost : public QWidget {
    Q_OBJECT
public:
    explicit TTabDockHost(TDockManager* Manager, QWidget* parent = nullptr);

    QTabWidget* PageControl1() const { return FPageControl; }
    void AddView(TDockableForm* View);
    QList<TDockableForm*> Views() const;
    int Count() const;
    // Tabs of closed views disappear; captions follow the views'.
    void UpdateTabs();
    // Whether a view of the host is open (not closed by the user).
    bool AnyShown() const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    TDockManager* FManager;
    QTabWidget* FPageControl;
};
