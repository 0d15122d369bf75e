#pragma once
// Where `stream` writes its lines: standard output, or the file of -o. The
// file is created only with the first line, once the meter has answered,
// so a run that never reaches the meter leaves an old file as it was.
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include "fileio/SafeFile.h"

class TLineOutput {
public:
    virtual ~TLineOutput() = default;
    // One or more whole lines. On false, Status() and Message() tell why.
    [[nodiscard]] virtual bool Append(const QByteArray& Lines) = 0;
    // The reader went away (| head ended): the run ends quietly.
    virtual bool ReaderGone() const { return false; }
    // The exit status and message of the failed Append: a failure naming
    // the reason, or the quiet end of a closed pipe (no message).
    int Status() const { return FStatus; }
    QString Message() const { return FMessage; }

protected:
    bool Fail(int status, const QString& message);

private:
    int FStatus = 0;
    QString FMessage;
};

// Standard output (or the device the tests hand over).
class TDeviceLines : public TLineOutput {
public:
    explicit TDeviceLines(QIODevice& Out)
        : FOut(Out)
    {
    }
    bool Append(const QByteArray& Lines) override;
    bool ReaderGone() const override;

private:
    QIODevice& FOut;
};

// -o FILE through the line writer: a line that cannot be written whole (a
// full disk, a size limit) is taken back and the file ends with the last
// complete line.
class TFileLines : public TLineOutput {
public:
    explicit TFileLines(const QString& Path)
        : FPath(Path)
    {
    }
    bool Append(const QByteArray& Lines) override;
    // Opens the file before the first line: for a FIFO, whose reader must be
    // there before the meter is asked for readings. WaitForReader waits a
    // little while nobody reads yet, and says whether to wait on.
    bool OpenNow(const TLineFile::TWaitForReader& WaitForReader);

private:
    QString FPath;
    TLineFile FFile;
    bool FOpened = false;
};

// The status of an output that failed: 141 (as a program killed by SIGPIPE)
// when the reader of the pipe went away, else 1.
int OutputFailureStatus(const QIODevice& Out);
