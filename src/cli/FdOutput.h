#pragma once
// Standard output (or any descriptor) written straight through the file
// descriptor: no stdio buffer holds bytes back, so a write that fails fails
// at once, with the system's reason, and the caller sees it.
#include <QIODevice>

class TFdOutput : public QIODevice {
public:
    // The descriptor stays open when this goes; main() closes standard
    // output itself and checks that too.
    explicit TFdOutput(int Fd, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    int Fd() const { return FFd; }
    // errno of the last failed write or sync, 0 when none failed.
    int LastErrno() const { return FErrno; }
    // The reader of a pipe or socket went away (| head ended): writing
    // failed with EPIPE, or the descriptor reports the hang-up already.
    bool ReaderGone() const;
    // What was written is durable: a regular file is synced to its disk;
    // a pipe, terminal or device has nothing to sync.
    [[nodiscard]] bool Sync();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* Data, qint64 Size) override;

private:
    bool Failed(int err);

    int FFd;
    int FErrno = 0;
};
