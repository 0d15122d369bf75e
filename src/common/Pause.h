#pragma once
// The short blocking pauses that space commands to the meter (100, 300 and
// 500 ms). All go through here so tests can record them instead of sleeping.
#include <functional>

void Pause(int ms);
// Replaces the pause (null restores the real one). Tests record the calls.
void SetPauseHandler(std::function<void(int ms)> handler);
