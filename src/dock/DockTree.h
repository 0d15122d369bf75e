#pragma once
// A docking place whose parts sit side by side or one above the other:
// nested splitters whose leaves are views and tabbed hosts. The main
// window's areas and the stacking host are such places.
#include "dock/DockingRect.h"

#include <QList>
#include <QWidget>

class QSplitter;

class TDockSplitSite : public QWidget {
    Q_OBJECT
public:
    // Orientation: how the first two parts docked without a side are placed.
    explicit TDockSplitSite(Qt::Orientation Orientation, QWidget* parent = nullptr, Qt::WindowFlags f = {});

    QSplitter* Root() const { return FRoot; }
    // Replaces the tree (the old root is deleted; its leaves must be gone).
    void SetRoot(QSplitter* root);
    // The views and tabbed hosts held, in docking order (depth first).
    QList<QWidget*> Items() const;
    int ItemCount() const { return int(Items().size()); }
    // Adds Item after every other part.
    void Append(QWidget* Item);

private:
    Qt::Orientation FOrientation;
    QSplitter* FRoot = nullptr;
};

// A splitter for a docking place: parts keep a size, none can be squeezed away.
QSplitter* NewDockSplitter(Qt::Orientation o, QWidget* parent = nullptr);

// The splitter that holds Item, or nothing.
QSplitter* ParentSplitter(const QWidget* Item);
// The place Item is docked in, or nothing when it floats or is a tab.
TDockSplitSite* SplitSiteOf(const QWidget* Item);

// Docks Item on Side of Place (which sits in a split site), sharing Place's
// room half and half. Fill and None put it after Place.
void InsertBeside(QWidget* Place, QWidget* Item, TDockSide Side);
// Puts Item where Old was, with Old's size; Old is left without a parent.
void ReplaceItem(QWidget* Old, QWidget* Item);
// Takes Item out of its splitter (leaving it without a parent) and folds
// splitters that are left with a single part into their parent.
void DetachItem(QWidget* Item);
