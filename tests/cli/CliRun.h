#pragma once
// zr417a-cli's commands run in-process against simulated meters on emulated
// cables, with the meter's clock moved while the command waits.
#include "cli/Cli.h"
#include "cli/CliStatus.h"

#include "sim/EmulatedCH9329.h"
#include "sim/EmulatedCP2110.h"
#include "sim/EmulatedHidBus.h"
#include "sim/SimMeter.h"

#include <QBuffer>
#include <QTimer>

#include <functional>
#include <memory>

// Meters on emulated cables, listed while the rig lives.
struct TRig {
    std::shared_ptr<TEmulatedHidBus> bus = std::make_shared<TEmulatedHidBus>();
    std::shared_ptr<TSimMeter> meter = std::make_shared<TSimMeter>(false);
    QString path;

    explicit TRig(bool secondCable = false)
    {
        path = bus->AddCable(std::make_shared<TEmulatedCP2110>(meter));
        if (secondCable)
            bus->AddCable(std::make_shared<TEmulatedCH9329>(std::make_shared<TSimMeter>(false)));
        THidBuses::Register(bus);
    }
    ~TRig() { THidBuses::Unregister(bus.get()); }
};

// The locale the commands write numbers and times in.
inline QLocale RunLocale = QLocale::c();
// Where standard output goes instead of a buffer (a pipe, /dev/full).
inline QIODevice* RunOutput = nullptr;

struct TResult {
    int status = -1;
    QByteArray out, err;
};

// Runs the command while the meter's clock moves 100 ms every few real
// milliseconds; Tick runs after each step.
// Terminal: standard error is a terminal (progress lines go there).
inline TResult Run(const QStringList& args, TSimMeter* meter = nullptr, std::function<void()> Tick = {}, bool catchSignals = false,
    bool terminal = false)
{
    QBuffer out, err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    TCliIo io;
    io.Out = RunOutput ? RunOutput : &out;
    io.Err = &err;
    io.CatchSignals = catchSignals;
    io.CommandSpacingMs = 0;
    io.ErrIsTerminal = terminal;
    // Waits for a meter that does not answer are shortened; answers come
    // within a few steps of the clock.
    io.ReplyWaitMs = 500;
    io.BlockRepeatMs = 400;
    io.DiagnoseStreamMs = 300;
    io.Locale = RunLocale;
    QTimer clock;
    clock.setInterval(2);
    QObject::connect(&clock, &QTimer::timeout, [&] {
        if (meter)
            meter->Advance(100);
        if (Tick)
            Tick();
    });
    clock.start();
    TResult r;
    r.status = RunCli(args, io);
    r.out = out.data();
    r.err = err.data();
    return r;
}
