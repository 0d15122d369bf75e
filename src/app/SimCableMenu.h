#pragma once
// With --simulate: a "Debug" menu that pulls the emulated cable out and plugs
// it back in, as a user would with a real one.
#include <memory>

class TEmulatedHidBus;
class TMainForm;

void AddSimCableMenu(TMainForm& Window, const std::shared_ptr<TEmulatedHidBus>& Bus);
