/*
 * Keeps a docking place as a tree of splitters: the site holds one root splitter in a margin-free
 * layout, leaves are the docked parts, and nested splitters hold parts laid across their parent's
 * direction. InsertBeside splits a part's room to add a neighbour, ReplaceItem swaps one part for
 * another at the same size, and DetachItem removes a part and folds splitters left with one child
 * back into their parent, so the tree stays shallow.
 */
#include "dock/DockTree.h"

#include <QSplitter>
#include <QVBoxLayout>

TDockSplitSite::TDockSplitSite(Qt::Orientation Orientation, QWidget* parent, Qt::WindowFlags f)
    : QWidget(parent, f)
    , FOrientation(Orientation)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Every site starts with an empty root, so Root() is never null afterwards.
    SetRoot(nullptr);
}

QSplitter* NewDockSplitter(Qt::Orientation o, QWidget* parent)
{
    auto* s = new QSplitter(o, parent);
    s->setChildrenCollapsible(false);
    s->setHandleWidth(5);
    return s;
}

void TDockSplitSite::SetRoot(QSplitter* root)
{
    // Passing the current root again does nothing; passing null always makes a fresh empty root.
    if (FRoot == root && root)
        return;
    if (FRoot) {
        layout()->removeWidget(FRoot);
        // Deleting the splitter also deletes any parts still inside it, so they must be taken out
        // first.
        delete FRoot;
    }
    FRoot = root ? root : NewDockSplitter(FOrientation);
    FRoot->setParent(this);
    layout()->addWidget(FRoot);
    FRoot->show();
}

namespace {
void CollectItems(const QSplitter* s, QList<QWidget*>& out)
{
    // Depth first: a nested splitter's items appear in the list where that splitter sits.
    for (int i = 0; i < s->count(); ++i) {
        QWidget* w = s->widget(i);
        if (auto* inner = qobject_cast<QSplitter*>(w))
            CollectItems(inner, out);
        else
            out.append(w);
    }
}
}

QList<QWidget*> TDockSplitSite::Items() const
{
    QList<QWidget*> items;
    CollectItems(FRoot, items);
    return items;
}

void TDockSplitSite::Append(QWidget* Item)
{
    FRoot->addWidget(Item);
    Item->show();
}

QSplitter* ParentSplitter(const QWidget* Item) { return Item ? qobject_cast<QSplitter*>(Item->parentWidget()) : nullptr; }

TDockSplitSite* SplitSiteOf(const QWidget* Item)
{
    // The first splitter whose parent is a split site gives the place; a part not held by a
    // splitter ends the loop at once with null.
    for (QSplitter* s = ParentSplitter(Item); s; s = ParentSplitter(s))
        if (auto* site = qobject_cast<TDockSplitSite*>(s->parentWidget()))
            return site;
    return nullptr;
}

void InsertBeside(QWidget* Place, QWidget* Item, TDockSide Side)
{
    QSplitter* s = ParentSplitter(Place);
    if (!s)
        return;
    const bool across = Side == TDockSide::Left || Side == TDockSide::Right;
    const bool along = Side == TDockSide::Top || Side == TDockSide::Bottom;
    // Left and Right want a horizontal splitter, Top and Bottom a vertical one; Fill and None keep
    // the splitter's direction and, not being before, put Item after Place.
    const Qt::Orientation wanted = across ? Qt::Horizontal : along ? Qt::Vertical : s->orientation();
    const bool before = Side == TDockSide::Left || Side == TDockSide::Top;
    const int index = s->indexOf(Place);
    QList<int> sizes = s->sizes();
    const int room = index < sizes.size() ? sizes[index] : 0;

    // A splitter holding only Place can simply turn to the wanted direction.
    if (s->orientation() == wanted || s->count() == 1) {
        s->setOrientation(wanted);
        s->insertWidget(before ? index : index + 1, Item);
        Item->show();
        if (room > 0) {
            // Place keeps the larger half: room 301 gives Place 151 and Item 150.
            sizes[index] = room - room / 2;
            sizes.insert(before ? index : index + 1, room / 2);
            s->setSizes(sizes);
        } else if (s->count() == 2) {
            s->setSizes({ 1000, 1000 }); // not laid out yet: halves, scaled to the window
        }
        return;
    }
    // Across the splitter's direction: Place and Item share Place's cell.
    QSplitter* inner = NewDockSplitter(wanted);
    // Otherwise a new splitter in the wanted direction takes Place's index and holds Place and
    // Item together.
    s->insertWidget(index, inner);
    inner->addWidget(Place);
    inner->insertWidget(before ? 0 : 1, Item);
    Place->show();
    Item->show();
    inner->show();
    // Reapplying the old sizes gives the inner splitter exactly the cell Place had.
    if (room > 0)
        s->setSizes(sizes);
    inner->setSizes({ 1000, 1000 }); // halves, scaled to the cell

}

void ReplaceItem(QWidget* Old, QWidget* Item)
{
    QSplitter* s = ParentSplitter(Old);
    if (!s)
        return;
    const int index = s->indexOf(Old);
    const QList<int> sizes = s->sizes();
    // Old is hidden and unparented before Item takes its index; the saved sizes then give Item
    // Old's size.
    Old->hide();
    Old->setParent(nullptr);
    s->insertWidget(index, Item);
    Item->show();
    s->setSizes(sizes);
}

void DetachItem(QWidget* Item)
{
    QSplitter* s = ParentSplitter(Item);
    Item->hide();
    Item->setParent(nullptr);
    // Fold splitters left with one part (or none) into their parent; the
    // root of a place stays.
    while (s && !qobject_cast<TDockSplitSite*>(s->parentWidget())) {
        QSplitter* parent = ParentSplitter(s);
        // Stops at a splitter that still has two or more parts, or one whose parent is not a
        // splitter.
        if (!parent || s->count() > 1)
            break;
        // An empty splitter is simply removed; one with a single part hands it to the parent at
        // its own index, keeping that part's hidden state and the parent's sizes.
        if (s->count() == 1) {
            QWidget* only = s->widget(0);
            const bool shown = !only->isHidden();
            const int index = parent->indexOf(s);
            const QList<int> sizes = parent->sizes();
            parent->insertWidget(index, only);
            only->setVisible(shown);
            parent->setSizes(sizes);
        }
        s->hide();
        s->setParent(nullptr);
        // The loop then climbs a level, as the parent may now hold a single part itself.
        s->deleteLater();
        s = parent;
    }
}
