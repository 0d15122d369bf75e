/*
 * Adds a Debug menu to the main window whose two actions pull an emulated cable off the given bus
 * and plug it back in. A shared list, captured by every handler, stacks the pulled paths, so
 * plugging back restores the latest one first. Each time the menu is about to open, the actions
 * are enabled only when there is a cable to pull or one to restore.
 */
#include "SimCableMenu.h"

#include "shell/MainForm.h"
#include "sim/EmulatedHidBus.h"
#include "transport/DeviceSelector.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

void AddSimCableMenu(TMainForm& Window, const std::shared_ptr<TEmulatedHidBus>& Bus)
{
    QMenu* menu = Window.menuBar()->addMenu(QObject::tr("De&bug"));
    menu->setObjectName(QStringLiteral("mnuDebug"));
    QAction* pull = menu->addAction(QObject::tr("&Pull the Cable Out"));
    pull->setObjectName(QStringLiteral("miPullCable"));
    QAction* plug = menu->addAction(QObject::tr("P&lug the Cable Back In"));
    plug->setObjectName(QStringLiteral("miPlugCable"));
    // Cables pulled out here, the latest last.
    auto pulled = std::make_shared<QStringList>();

    // The cable in use; without a connection the first one plugged in.
    const auto toPull = [&Window, Bus] {
        const QString inUse = Window.DeviceSelector()->ActiveDevice().OpenPath;
        // A connected cable that is not on the emulated bus is never pulled; the first emulated
        // cable present is taken instead.
        if (!inUse.isEmpty() && Bus->OwnsPath(inUse))
            return inUse;
        const auto present = Bus->Enumerate();
        return present.empty() ? QString() : present.front().Path;
    };
    QObject::connect(menu, &QMenu::aboutToShow, menu, [=] {
        pull->setEnabled(!toPull().isEmpty());
        plug->setEnabled(!pulled->isEmpty());
    });
    QObject::connect(pull, &QAction::triggered, menu, [=] {
        const QString path = toPull();
        // The path is stacked only when the bus accepted the unplug, so Plug is never handed a
        // path the bus did not take.
        if (!path.isEmpty() && Bus->Unplug(path))
            pulled->append(path);
    });
    QObject::connect(plug, &QAction::triggered, menu, [=] {
        if (!pulled->isEmpty())
            Bus->Plug(pulled->takeLast());
    });
}
