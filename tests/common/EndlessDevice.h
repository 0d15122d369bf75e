#pragma once
// A file of any length made up as it is read: start once, then repeat over
// and over. Taken counts the bytes read, to show how much a reader holds.
#include <QIODevice>

class TEndlessDevice : public QIODevice {
public:
    TEndlessDevice(QByteArray start, QByteArray repeat)
        : FStart(std::move(start))
        , FRepeat(std::move(repeat))
    {
        open(QIODevice::ReadOnly);
    }
    qint64 Taken = 0;

protected:
    qint64 readData(char* data, qint64 max) override
    {
        for (qint64 i = 0; i < max; ++i, ++Taken)
            data[i] = Taken < FStart.size() ? FStart[Taken] : FRepeat[(Taken - FStart.size()) % FRepeat.size()];
        return max;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray FStart, FRepeat;
};
