/*
 * Blocks the calling thread for ms milliseconds, unless a handler set through SetPauseHandler
 * receives the call instead.
 */
#include "Pause.h"

#include <QThread>

namespace {
std::function<void(int)>& handler()
{
    static std::function<void(int)> h;
    return h;
}
}

void Pause(int ms)
{
    if (handler())
        handler()(ms);
    else if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

void SetPauseHandler(std::function<void(int ms)> h) { handler() = std::move(h); }
