/*
 * Turns SIGINT and SIGTERM into a Qt signal through one socket pair, created once and shared by
 * every watcher. The handler writes the signal number as one byte to one end. A notifier on the
 * other end reads that byte in the event loop and emits Signalled.
 */
#include "SignalWatcher.h"

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_fds[2] = { -1, -1 };
struct sigaction g_oldInt, g_oldTerm;

void OnSignal(int sig)
{
    const unsigned char b = static_cast<unsigned char>(sig);
    [[maybe_unused]] const ssize_t n = ::write(g_fds[0], &b, 1);
}
} // namespace

TSignalWatcher::TSignalWatcher(QObject* parent)
    : QObject(parent)
{
    if (g_fds[0] < 0) {
        // If the pair cannot be made, there is no notifier, no handler is installed, and the
        // destructor leaves the handlers alone.
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_fds) != 0)
            return;
        ::fcntl(g_fds[0], F_SETFL, O_NONBLOCK);
    }
    FNotifier = std::make_unique<QSocketNotifier>(g_fds[1], QSocketNotifier::Read);
    connect(FNotifier.get(), &QSocketNotifier::activated, this, [this] {
        unsigned char b = 0;
        if (::read(g_fds[1], &b, 1) == 1)
            emit Signalled(b);
    });
    struct sigaction sa = {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART makes calls that the signal interrupts resume instead of failing with EINTR.
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &sa, &g_oldInt);
    ::sigaction(SIGTERM, &sa, &g_oldTerm);
}

TSignalWatcher::~TSignalWatcher()
{
    if (!FNotifier)
        return;
    ::sigaction(SIGINT, &g_oldInt, nullptr);
    ::sigaction(SIGTERM, &g_oldTerm, nullptr);
}
