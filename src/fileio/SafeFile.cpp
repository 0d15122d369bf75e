/*
 * Writes files so that a failure leaves the old contents in place. TSafeFile sends bytes
 * unbuffered through a QSaveFile temporary file, or straight into a FIFO or device. Commit renames
 * the temporary file over the target and syncs the folder, and the destructor cancels an
 * uncommitted save. SaveFile and SaveFileInChunks wrap Open, Write or Pending plus
 * WritePendingIfFull, then Commit. SaveFile can fall back to RewriteFileInPlace when the folder
 * has no room for a temporary file. TLineFile puts its first line into a mkstemp file renamed over
 * the target, then appends later lines to that same descriptor, cutting a failed line back to
 * FSize.
 */
#include "fileio/SafeFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// strerror's text, read in the local 8-bit encoding.
QString SystemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

QString ReasonOf(const QFileDevice& f)
{
    const QString s = f.errorString();
    // Qt can leave errorString empty; callers always get some text.
    return s.isEmpty() ? QCoreApplication::translate("TSafeFile", "Unknown error") : s;
}

// Writes every byte or says why not. A short write sets no error in Qt,
// so errno, cleared before each call, names the reason.
bool WriteAll(QFileDevice& f, const char* data, qsizetype size, QString& reason)
{
    while (size > 0) {
        errno = 0;
        const qint64 n = f.write(data, size);
        // A write of zero bytes also counts as failure, so the loop cannot spin forever on a
        // device that takes nothing.
        if (n <= 0) {
            const int err = errno;
            reason = err ? SystemReason(err) : ReasonOf(f);
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Returns false so callers can write "return SetError(...)"; a null error pointer only drops the
// text.
bool SetError(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// What stands at a path (through symbolic links), or nothing.
enum class TTargetKind { None, Regular, Stream, Other };

TTargetKind KindOf(const QString& path)
{
    struct stat st;
    // stat follows links, so a link to a FIFO counts as Stream; any stat failure, missing file or
    // otherwise, gives None.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return TTargetKind::None;
    if (S_ISREG(st.st_mode))
        return TTargetKind::Regular;
    if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))
        return TTargetKind::Stream;
    return TTargetKind::Other;
}

// After a rename: the folder's entry on the disk too. File systems that
// cannot sync a folder say EINVAL; there is nothing more to do there.
bool SyncFolderOf(const QString& path, QString& reason)
{
    // canonicalFilePath resolves links, so the folder synced is the one that really holds the
    // renamed file.
    const QString folder = QFileInfo(QFileInfo(path).canonicalFilePath()).absolutePath();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        reason = SystemReason(errno);
        return false;
    }
    // errno is read before close, which may change it.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    if (!ok)
        reason = SystemReason(errno);
    ::close(fd);
    return ok;
}

} // namespace

bool RewriteFileInPlace(const QString& path, QByteArrayView contents, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return SetError(error, ReasonOf(f));
    // The old bytes are kept so they can be written back if the new ones fail.
    const QByteArray old = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return SetError(error, ReasonOf(f));
    QString reason;
    // Nothing is truncated yet: with 100 old bytes and 60 new, bytes 0 to 59 are overwritten, and
    // only after that does resize drop the other 40.
    bool ok = f.seek(0) && WriteAll(f, contents.data(), contents.size(), reason);
    if (ok && !f.resize(contents.size())) {
        ok = false;
        reason = ReasonOf(f);
    }
    if (ok && ::fsync(f.handle()) != 0) {
        ok = false;
        reason = SystemReason(errno);
    }
    if (ok)
        return true;
    QString ignored;
    // Best effort, its own errors ignored. If 150 new bytes over 100 old failed at byte 120, the
    // old 100 go back and resize removes the extra 20.
    if (f.seek(0) && WriteAll(f, old.constData(), old.size(), ignored))
        (void)f.resize(old.size());
    // reason stays empty when only seek failed, so the file's own error text is used.
    return SetError(error, reason.isEmpty() ? ReasonOf(f) : reason);
}

TSafeFile::TSafeFile(const QString& path)
    : FFile(path)
    , FDirect(path)
{
}

// A TSafeFile dropped without Commit discards its temporary file.
TSafeFile::~TSafeFile() { Cancel(); }

// FFailed makes every later write return false without touching the file.
bool TSafeFile::Fail(const QString& reason)
{
    FError = reason;
    FFailed = true;
    Cancel();
    return false;
}

bool TSafeFile::Open()
{
    // All state is reset, so a failed object can be opened again.
    FFailed = false;
    FError.clear();
    FPending.clear();
    // A FIFO or device gets FDirect and FIntoTarget, which makes Target() write into it directly.
    switch (KindOf(FFile.fileName())) {
    case TTargetKind::Stream:
        FIntoTarget = true;
        if (!FDirect.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return Fail(ReasonOf(FDirect));
        return true;
    case TTargetKind::Other:
        return Fail(QCoreApplication::translate("TSafeFile", "It is not a regular file"));
    case TTargetKind::None:
    case TTargetKind::Regular:
        break;
    }
    FIntoTarget = false;
    if (!FFile.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Fail(ReasonOf(FFile));
    // The new file takes the old one's owner and group, not the writer's
    // (root saving a user's file); a user may at least keep the group.
    // QSaveFile keeps the permissions.
    struct stat st;
    // Only when the old file's owner or group differs from the writer's. When a full chown is
    // refused, the group alone is tried, and a failure there still leaves Open succeeding.
    if (::stat(QFile::encodeName(FFile.fileName()).constData(), &st) == 0 && (st.st_uid != ::geteuid() || st.st_gid != ::getegid())
        && ::fchown(FFile.handle(), st.st_uid, st.st_gid) != 0)
        [[maybe_unused]] const int kept = ::fchown(FFile.handle(), uid_t(-1), st.st_gid);
    return true;
}

bool TSafeFile::WriteNow(const char* data, qsizetype size)
{
    if (FFailed)
        return false;
    if (!Target().isOpen())
        return Fail(QCoreApplication::translate("TSafeFile", "The file is not open"));
    QString reason;
    if (!WriteAll(Target(), data, size, reason))
        return Fail(reason);
    return true;
}

bool TSafeFile::WritePendingIfFull()
{
    // Below ChunkSize nothing is written; the result only reports an earlier failure.
    if (FPending.size() < ChunkSize)
        return !FFailed;
    // The whole pending buffer goes at once: 1,048,600 bytes pending are written as one piece, not
    // cut at 1,048,576.
    const bool ok = WriteNow(FPending.constData(), FPending.size());
    FPending.clear();
    return ok;
}

bool TSafeFile::Write(QByteArrayView bytes)
{
    // Pending bytes go first so the order of the bytes is kept.
    if (!FPending.isEmpty()) {
        const bool ok = WriteNow(FPending.constData(), FPending.size());
        FPending.clear();
        if (!ok)
            return false;
    }
    return WriteNow(bytes.data(), bytes.size());
}

bool TSafeFile::Commit()
{
    // An empty Write only flushes what is pending.
    if (!Write({}))
        return false;
    // A FIFO or device has nothing to rename; closing it is all.
    if (FIntoTarget) {
        FDirect.close();
        return true;
    }
    if (!FFile.commit())
        return Fail(ReasonOf(FFile));
    QString reason;
    // Syncing the folder makes the rename itself last across a power cut.
    if (!SyncFolderOf(FFile.fileName(), reason))
        return Fail(reason);
    return true;
}

void TSafeFile::Cancel()
{
    FDirect.close();
    if (FFile.isOpen()) {
        FFile.cancelWriting();
        (void)FFile.commit(); // after cancelWriting this only removes the temporary file
    }
    FPending.clear();
}

bool SaveFile(const QString& path, QByteArrayView contents, QString* error, bool inPlaceFallback)
{
    TSafeFile f(path);
    if (!f.Open()) {
        const QFileInfo info(path);
        // Only an existing, writable file in a folder that is not writable, the case where no
        // temporary file can be made beside it.
        if (inPlaceFallback && info.isFile() && info.isWritable() && !QFileInfo(info.absolutePath()).isWritable())
            return RewriteFileInPlace(path, contents, error);
        return SetError(error, f.ErrorString());
    }
    if (!f.Write(contents) || !f.Commit())
        return SetError(error, f.ErrorString());
    return true;
}

bool SaveFileInChunks(const QString& path, QByteArrayView head, qsizetype count,
    const std::function<void(QByteArray& out, qsizetype index)>& appendItem, QString* error)
{
    TSafeFile f(path);
    if (!f.Open())
        return SetError(error, f.ErrorString());
    // The extra 4096 bytes let the item that crosses ChunkSize usually fit without a reallocation.
    f.Pending().reserve(TSafeFile::ChunkSize + 4096);
    f.Pending().append(head.data(), head.size());
    for (qsizetype i = 0; i < count; ++i) {
        // Items gather until the buffer reaches ChunkSize; the last partial chunk is written by
        // Commit.
        appendItem(f.Pending(), i);
        if (!f.WritePendingIfFull())
            return SetError(error, f.ErrorString());
    }
    if (!f.Commit())
        return SetError(error, f.ErrorString());
    return true;
}

bool TLineFile::Fail(const QString& reason)
{
    FError = reason;
    // With FNamed false, Append returns false and IsOpen reports the failure.
    FNamed = false;
    if (FFile.isOpen())
        FFile.close();
    return false;
}

bool TLineFile::Open(const QString& path, const TWaitForReader& WaitForReader)
{
    Close();
    FError.clear();
    FSize = 0;
    FPath = path;
    FWaitForReader = WaitForReader;
    FNamed = true;
    // A FIFO or device is opened now; a regular or missing file waits for its first line.
    switch (KindOf(path)) {
    case TTargetKind::Stream:
        return OpenStream();
    case TTargetKind::Other:
        return Fail(QCoreApplication::translate("TSafeFile", "It is not a regular file"));
    case TTargetKind::Regular:
    case TTargetKind::None:
        break;
    }
    // Said now rather than with the first line: a folder that is missing or
    // closed to us.
    const QString folder = QFileInfo(path).absolutePath();
    // The first line needs a temporary file in this folder, so the folder must be writable and
    // searchable.
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return Fail(SystemReason(errno));
    return true;
}

bool TLineFile::OpenStream()
{
    const QByteArray name = QFile::encodeName(FPath);
    int fd = -1;
    if (!FWaitForReader) {
        fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    } else {
        // Without a reader a FIFO's open() waits, deaf to everything but a
        // signal that ends the program: ask without waiting, and let the
        // caller wait between the tries, where it hears Ctrl-C.
        while ((fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0 && errno == ENXIO)
            if (!FWaitForReader())
                return Fail(QCoreApplication::translate("TSafeFile", "No program read from it"));
        // Blocking again, so later writes wait instead of failing with EAGAIN.
        if (fd >= 0)
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    if (fd < 0)
        return Fail(SystemReason(errno));
    FFile.setFileName(FPath);
    if (!FFile.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Fail(ReasonOf(FFile));
    }
    return true;
}

bool TLineFile::CreateWithFirstLine(QByteArrayView line)
{
    const QFileInfo info(FPath);
    // A hidden name in the same folder keeps the rename within one file system; mkstemp replaces
    // the XXXXXX.
    QByteArray temp = QFile::encodeName(info.absolutePath() + QLatin1String("/.") + info.fileName() + QLatin1String(".XXXXXX"));
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return Fail(SystemReason(errno));
    QFile f;
    QString reason;
    // DontCloseHandle keeps fd open after f.close(), so FFile can take it over once the rename is
    // done.
    bool ok = f.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle)
        && WriteAll(f, line.data(), line.size(), reason);
    if (ok && reason.isEmpty()) {
        // The old file's permissions, owner and group; a new file's as the
        // umask leaves them.
        struct stat st;
        if (::stat(QFile::encodeName(FPath).constData(), &st) == 0) {
            // Permission bits only, masked with 07777.
            ok = ::fchmod(fd, st.st_mode & 07777) == 0;
            if (ok && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) && ::fchown(fd, st.st_uid, st.st_gid) != 0)
                [[maybe_unused]] const int kept = ::fchown(fd, uid_t(-1), st.st_gid); // a user may keep the group, if not the owner
        } else {
            // umask cannot be read without being set, so it is set and put straight back.
            const mode_t mask = ::umask(0);
            ::umask(mask);
            // mkstemp creates the file as 0600; with umask 022 it becomes 0644.
            ok = ::fchmod(fd, 0666 & ~mask) == 0;
        }
        if (!ok)
            reason = SystemReason(errno);
    }
    // The target is replaced in one step by a file that already holds the first line.
    if (ok && ::rename(temp.constData(), QFile::encodeName(FPath).constData()) != 0) {
        ok = false;
        reason = SystemReason(errno);
    }
    f.close();
    // On failure the temporary file is removed and the target stays as it was.
    if (!ok) {
        ::unlink(temp.constData());
        ::close(fd);
        return Fail(reason.isEmpty() ? ReasonOf(f) : reason);
    }
    FFile.setFileName(FPath);
    // The same descriptor now names the renamed file, so later appends go to FPath.
    if (!FFile.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Fail(ReasonOf(FFile));
    }
    FSize = line.size();
    return true;
}

bool TLineFile::Append(QByteArrayView line)
{
    if (!FNamed)
        return false;
    if (!FFile.isOpen())
        return CreateWithFirstLine(line);
    QString reason;
    if (!WriteAll(FFile, line.data(), line.size(), reason)) {
        // Take back the part of the line that made it, so the file ends
        // with the last complete line.
        (void)FFile.resize(FSize);
        return Fail(reason);
    }
    // FSize grows only by whole lines: 120 bytes plus a 30-byte line gives 150.
    FSize += line.size();
    return true;
}

void TLineFile::Close()
{
    if (FFile.isOpen())
        FFile.close();
    FNamed = false;
}
