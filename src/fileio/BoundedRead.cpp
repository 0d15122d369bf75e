/*
 * Reads the device in 64 KiB chunks into Out until the end, giving up once Out holds more than
 * MaxBytes.
 */
#include "fileio/BoundedRead.h"

#include <algorithm>

TBoundedRead ReadAtMost(QIODevice& In, qint64 MaxBytes, QByteArray& Out, QString* Error)
{
    constexpr qint64 Chunk = 1 << 16;
    Out.clear();
    for (;;) {
        // Chunks are capped at MaxBytes + 1 minus what is held: with MaxBytes 10 at most 11 bytes
        // are ever requested.
        const qint64 room = MaxBytes + 1 - Out.size();
        const qsizetype at = Out.size();
        Out.resize(at + std::min(Chunk, room));
        const qint64 n = In.read(Out.data() + at, Out.size() - at);
        if (n < 0) {
            Out.clear();
            if (Error)
                *Error = In.errorString();
            return TBoundedRead::Failed;
        }
        // Out is cut back to the bytes that actually came.
        Out.resize(at + n);
        if (Out.size() > MaxBytes) {
            Out.clear();
            return TBoundedRead::TooLarge;
        }
        if (n == 0) // the end: a blocking read returns nothing only there
            return TBoundedRead::Ok;
    }
}
