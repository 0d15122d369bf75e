/*
 * Sets up the simulated cables once per process. It builds one emulated HID bus holding a CP2110
 * cable, a CH9329 cable or both, each wrapping its own paced simulated meter. The bus is
 * registered with THidBuses, and SimulatedCables returns it afterwards, or null before
 * installation.
 */
#include "SimSetup.h"

#include "EmulatedCH9329.h"
#include "EmulatedCP2110.h"
#include "EmulatedHidBus.h"
#include "SimMeter.h"

#include <QDebug>

namespace {
std::shared_ptr<TEmulatedHidBus> g_bus;
}

void InstallSimulatedCables(const QString& mode)
{
    // A second call is ignored, even with another mode.
    if (g_bus)
        return;
    const QString m = mode.trimmed().toLower();
    const bool known = m.isEmpty() || m == QLatin1String("cp2110") || m == QLatin1String("ch9329") || m == QLatin1String("both");
    if (!known)
        qWarning().noquote() << "Unknown --simulate mode" << mode << "- using cp2110";
    // An empty or unknown mode falls back to a CP2110 cable alone.
    const bool cp = !known || m.isEmpty() || m == QLatin1String("cp2110") || m == QLatin1String("both");
    const bool ch = m == QLatin1String("ch9329") || m == QLatin1String("both");

    g_bus = std::make_shared<TEmulatedHidBus>();
    if (cp)
        g_bus->AddCable(std::make_shared<TEmulatedCP2110>(std::make_shared<TSimMeter>(true)));
    if (ch)
        g_bus->AddCable(std::make_shared<TEmulatedCH9329>(std::make_shared<TSimMeter>(true)));
    THidBuses::Register(g_bus);
}

std::shared_ptr<TEmulatedHidBus> SimulatedCables() { return g_bus; }
