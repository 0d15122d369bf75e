#include "FdOutput.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

TFdOutput::TFdOutput(int Fd, QObject* parent)
    : QIODevice(parent)
    , FFd(Fd)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool TFdOutput::Failed(int err)
{
    FErrno = err;
    setErrorString(QString::fromLocal8Bit(std::strerror(err)));
    return false;
}

qint64 TFdOutput::writeData(const char* Data, qint64 Size)
{
    qint64 done = 0;
    while (done < Size) {
        const ssize_t n = ::write(FFd, Data + done, size_t(Size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            Failed(n < 0 ? errno : EIO);
            return -1; // a part written before is of no use to a reader
        }
        done += n;
    }
    return done;
}

bool TFdOutput::ReaderGone() const
{
    if (FErrno == EPIPE)
        return true;
    // A pipe whose reader closed reports POLLERR, a socket POLLHUP, even
    // when nothing is asked for.
    pollfd p { FFd, 0, 0 };
    return ::poll(&p, 1, 0) == 1 && (p.revents & (POLLERR | POLLHUP));
}

bool TFdOutput::Sync()
{
    struct stat st;
    if (::fstat(FFd, &st) != 0)
        return Failed(errno);
    if (!S_ISREG(st.st_mode))
        return true;
    if (::fsync(FFd) != 0)
        return Failed(errno);
    return true;
}
