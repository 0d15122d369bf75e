#include "cli/Cli.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>

#include <csignal>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zr417a-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZR417A_VERSION));
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("zr417a.frames.debug=false"));
    // A reader that goes away (| head) makes a write fail, which ends the
    // command cleanly, instead of killing the program with the meter streaming.
    std::signal(SIGPIPE, SIG_IGN);

    QFile out, err;
    if (!out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered)
        || !err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        std::fputs("zr417a-cli: cannot use the standard streams\n", stderr);
        return 1;
    }
    TCliIo io;
    io.Out = &out;
    io.Err = &err;
    io.ErrIsTerminal = ::isatty(STDERR_FILENO) == 1;
    io.CatchSignals = true;
    return RunCli(QCoreApplication::arguments().mid(1), io);
}
