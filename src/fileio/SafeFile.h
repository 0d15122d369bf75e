#pragma once
// Files written so that a failure never costs the user what was there.
//
// Qt's buffered QSaveFile can drop the last failed write inside commit()
// without reporting it and rename a cut-short file over the old one (seen
// with a full disk and with a file size limit). Everything here writes
// unbuffered, checks every call and reports the system's own reason
// ("No space left on device", "File too large", ...).
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <functional>

// Replaces a file as a whole: the new bytes go to a temporary file beside
// it, and only a complete, synced file is renamed over the old one; then the
// folder is synced, so a save reported done survives a power cut. Any
// failure, or destruction without Commit(), leaves the old file whole.
//
// A target that is a FIFO or a device (a pipe to another program,
// /dev/stdout) is written into as it is, never replaced; any other target
// that exists and is no regular file (a folder, a socket) is refused.
class TSafeFile {
public:
    // Pending bytes are written out once about this many have gathered.
    static constexpr qsizetype ChunkSize = 1 << 20;

    explicit TSafeFile(const QString& path);
    ~TSafeFile();
    TSafeFile(const TSafeFile&) = delete;
    TSafeFile& operator=(const TSafeFile&) = delete;

    [[nodiscard]] bool Open();
    // Bytes to be written; append to them, then call WritePendingIfFull.
    QByteArray& Pending() { return FPending; }
    [[nodiscard]] bool WritePendingIfFull();
    // Writes the pending bytes, then these.
    [[nodiscard]] bool Write(QByteArrayView bytes);
    // Writes the rest, syncs and renames over the target.
    [[nodiscard]] bool Commit();
    void Cancel();

    QString FileName() const { return FFile.fileName(); }
    // Why the last operation failed, in the system's words.
    QString ErrorString() const { return FError; }

private:
    bool WriteNow(const char* data, qsizetype size);
    bool Fail(const QString& reason);
    QFileDevice& Target() { return FIntoTarget ? static_cast<QFileDevice&>(FDirect) : FFile; }

    QSaveFile FFile;
    QFile FDirect; // the FIFO or device written into
    bool FIntoTarget = false;
    QByteArray FPending;
    QString FError;
    bool FFailed = false;
};

// The whole contents in one go. With inPlaceFallback, a writable file in a
// folder where no temporary file can be made (a read-only program folder)
// is rewritten in place instead, and put back as it was when that fails.
[[nodiscard]] bool SaveFile(const QString& path, QByteArrayView contents, QString* error = nullptr,
    bool inPlaceFallback = false);

// The in-place rewrite SaveFile falls back to: the file is never cut shorter
// than its old bytes before the new ones are all in, and on a failure the old
// bytes are put back into the space they held.
[[nodiscard]] bool RewriteFileInPlace(const QString& path, QByteArrayView contents, QString* error = nullptr);

// head, then appendItem(out, i) for i in [0, count), written in chunks of
// about TSafeFile::ChunkSize so that large tables need not be held twice.
[[nodiscard]] bool SaveFileInChunks(const QString& path, QByteArrayView head, qsizetype count,
    const std::function<void(QByteArray& out, qsizetype index)>& appendItem, QString* error = nullptr);

// A file that grows one line at a time, each line written and flushed as one
// piece: a crash, a full disk or a size limit leaves every complete line and
// no part of the line that failed. After a failure the file is closed.
//
// Nothing is created or emptied before the first line: it goes into a new
// file beside the old one, which then takes the old one's place (with its
// permissions, owner and group), so a run that writes nothing, or fails on
// its first line, leaves the old file as it was. A FIFO or device is written
// into as it is.
class TLineFile {
public:
    // Asked, again and again, while a FIFO has no reader yet: waits a little
    // and says whether to go on waiting. None: wait in open() as long as it takes.
    using TWaitForReader = std::function<bool()>;

    // Names the file and checks it can be made there.
    [[nodiscard]] bool Open(const QString& path, const TWaitForReader& WaitForReader = {});
    // One line, with its line end.
    [[nodiscard]] bool Append(QByteArrayView line);
    void Close();
    // Named and not failed: lines are taken (the file may not exist yet).
    bool IsOpen() const { return FNamed; }
    QString FileName() const { return FPath; }
    QString ErrorString() const { return FError; }

private:
    bool Fail(const QString& reason);
    bool OpenStream();
    bool CreateWithFirstLine(QByteArrayView line);

    QFile FFile;
    QString FPath;
    TWaitForReader FWaitForReader;
    bool FNamed = false;
    qint64 FSize = 0; // bytes of complete lines
    QString FError;
};
