#pragma once
// --simulate[=cp2110|ch9329|both]: lists emulated meter cables beside the
// machine's own HID devices, each with a simulated meter at its far end.
#include <QString>

#include <memory>

class TEmulatedHidBus;

// Registers the emulated bus with one cable per chip asked for (an empty or
// unknown mode means cp2110). Installs once; later calls change nothing.
void InstallSimulatedCables(const QString& mode);
// The bus installed, or null; lets a caller unplug and replug the cables.
std::shared_ptr<TEmulatedHidBus> SimulatedCables();
