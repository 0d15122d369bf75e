#pragma once
// zr417a-cli as a function: arguments in, lines out, an exit status back.
// main() hands it the process's streams; tests hand it buffers.
#include <QIODevice>
#include <QLocale>
#include <QStringList>

struct TCliIo {
    QIODevice* Out = nullptr; // standard output
    QIODevice* Err = nullptr; // standard error: one line per failure
    bool ErrIsTerminal = false; // progress lines go there only then
    // Catch SIGINT/SIGTERM to end a stream cleanly.
    bool CatchSignals = false;
    // Spacing after a mode or range change, as the setting panel waits.
    int CommandSpacingMs = 100;
    // How long a question to the meter waits for its answer (asked three
    // times in all), and how long the download worker waits for a sample
    // block before asking again.
    int ReplyWaitMs = 2000;
    int BlockRepeatMs = 8000;
    // How long diagnose logs the meter's stream.
    int DiagnoseStreamMs = 5000;
    // Numbers and times of the recording's text export.
    QLocale Locale = QLocale::system();
};

// Args without the program's name.
int RunCli(const QStringList& Args, const TCliIo& Io);
