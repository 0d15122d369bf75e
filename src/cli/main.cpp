#include "cli/Cli.h"
#include "cli/CliStatus.h"
#include "cli/FdOutput.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zr417a-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZR417A_VERSION));
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("zr417a.frames.debug=false"));
    // A reader that goes away (| head) makes a write fail with EPIPE, which
    // stops the meter's stream and ends the command quietly with 141, as if
    // the signal had ended it. A file size limit (ulimit -f) makes a write
    // fail with EFBIG, reported like a full disk, instead of killing the
    // program with half a line written.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);

    // Straight through the descriptors: every write is checked when made.
    TFdOutput out(STDOUT_FILENO), err(STDERR_FILENO);
    TCliIo io;
    io.Out = &out;
    io.Err = &err;
    io.ErrIsTerminal = ::isatty(STDERR_FILENO) == 1;
    io.CatchSignals = true;
    int status = RunCli(QCoreApplication::arguments().mid(1), io);
    // Some file systems report a failed write only when the file is closed.
    if (::close(STDOUT_FILENO) != 0 && errno != EBADF && status == CliStatus::Ok) {
        err.write(QByteArray("zr417a-cli: cannot write to standard output: ") + std::strerror(errno) + '\n');
        status = CliStatus::Failure;
    }
    return status;
}
