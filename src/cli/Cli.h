#pragma once
// zr417a-cli as a function: arguments in, lines out, an exit status back.
// main() hands it the process's streams; tests hand it buffers.
#include <QIODevice>
#include <QStringList>

struct TCliIo {
    QIODevice* Out = nullptr; // standard output
    QIODevice* Err = nullptr; // standard error: one line per failure
    bool ErrIsTerminal = false; // progress lines go there only then
    // Catch SIGINT/SIGTERM to end a stream cleanly.
    bool CatchSignals = false;
    // Spacing after a mode or range change, as the setting panel waits.
    int CommandSpacingMs = 100;
};

// Args without the program's name.
int RunCli(const QStringList& Args, const TCliIo& Io);
