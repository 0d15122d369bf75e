#include "fileio/SafeFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

QString ReasonOf(const QFileDevice& f)
{
    const QString s = f.errorString();
    return s.isEmpty() ? QCoreApplication::translate("TSafeFile", "Unknown error") : s;
}

// Writes every byte or says why not. A short write sets no error in Qt,
// so errno, cleared before each call, names the reason.
bool WriteAll(QFileDevice& f, const char* data, qsizetype size, QString& reason)
{
    while (size > 0) {
        errno = 0;
        const qint64 n = f.write(data, size);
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
    const QString folder = QFileInfo(QFileInfo(path).canonicalFilePath()).absolutePath();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        reason = SystemReason(errno);
        return false;
    }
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
    const QByteArray old = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return SetError(error, ReasonOf(f));
    QString reason;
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
    if (f.seek(0) && WriteAll(f, old.constData(), old.size(), ignored))
        (void)f.resize(old.size());
    return SetError(error, reason.isEmpty() ? ReasonOf(f) : reason);
}

TSafeFile::TSafeFile(const QString& path)
    : FFile(path)
    , FDirect(path)
{
}

TSafeFile::~TSafeFile() { Cancel(); }

bool TSafeFile::Fail(const QString& reason)
{
    FError = reason;
    FFailed = true;
    Cancel();
    return false;
}

bool TSafeFile::Open()
{
    FFailed = false;
    FError.clear();
    FPending.clear();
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
    if (FPending.size() < ChunkSize)
        return !FFailed;
    const bool ok = WriteNow(FPending.constData(), FPending.size());
    FPending.clear();
    return ok;
}

bool TSafeFile::Write(QByteArrayView bytes)
{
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
    if (!Write({}))
        return false;
    if (FIntoTarget) {
        FDirect.close();
        return true;
    }
    if (!FFile.commit())
        return Fail(ReasonOf(FFile));
    QString reason;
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
    f.Pending().reserve(TSafeFile::ChunkSize + 4096);
    f.Pending().append(head.data(), head.size());
    for (qsizetype i = 0; i < count; ++i) {
        appendItem(f.Pending(), i);
        if (!f.WritePendingIfFull())
            return SetError(error, f.ErrorString());
    }
    if (!f.Commit())
        return SetError(error, f.ErrorString());
    return true;
}

bool TLineFile::Open(const QString& path)
{
    Close();
    FError.clear();
    FSize = 0;
    FFile.setFileName(path);
    if (!FFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        FError = ReasonOf(FFile);
        return false;
    }
    return true;
}

bool TLineFile::Append(QByteArrayView line)
{
    if (!FFile.isOpen())
        return false;
    QString reason;
    if (!WriteAll(FFile, line.data(), line.size(), reason)) {
        FError = reason;
        // Take back the part of the line that made it, so the file ends
        // with the last complete line.
        (void)FFile.resize(FSize);
        FFile.close();
        return false;
    }
    FSize += line.size();
    return true;
}

void TLineFile::Close()
{
    if (FFile.isOpen())
        FFile.close();
}
