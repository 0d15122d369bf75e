#pragma once
// Reading a whole file that must not be larger than a bound, also where the
// size is not known beforehand: a pipe, a FIFO, a device that never ends
// (/dev/zero). At most one byte past the bound is read.
#include <QByteArray>
#include <QIODevice>
#include <QString>

enum class TBoundedRead { Ok, TooLarge, Failed };

// Reads In to its end into Out. TooLarge once more than MaxBytes came;
// Failed with the device's reason in Error.
TBoundedRead ReadAtMost(QIODevice& In, qint64 MaxBytes, QByteArray& Out, QString* Error = nullptr);
