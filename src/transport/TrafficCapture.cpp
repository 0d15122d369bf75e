#include "TrafficCapture.h"

bool TTrafficCapture::Open(const QString& path, QString* error)
{
    std::lock_guard lock(FLock);
    FFailure.clear();
    if (!FFile.Open(path) || !FFile.Append(QByteArray(Header) + '\n')) {
        if (error)
            *error = FFile.ErrorString();
        FFile.Close();
        return false;
    }
    FClock.start();
    return true;
}

bool TTrafficCapture::IsOpen() const
{
    std::lock_guard lock(FLock);
    return FFile.IsOpen();
}

QString TTrafficCapture::Failure() const
{
    std::lock_guard lock(FLock);
    return FFailure;
}

void TTrafficCapture::Connected()
{
    std::lock_guard lock(FLock);
    FClock.restart();
}

QByteArray TTrafficCapture::FormatLine(double seconds, char direction, const uint8_t* Data, uint32_t Size)
{
    QByteArray line = QByteArray::number(seconds, 'f', 3);
    line += ' ';
    line += direction;
    static const char hex[] = "0123456789ABCDEF";
    for (uint32_t i = 0; i < Size; ++i) {
        line += ' ';
        line += hex[Data[i] >> 4];
        line += hex[Data[i] & 0x0F];
    }
    return line;
}

void TTrafficCapture::Write(char direction, const uint8_t* Data, uint32_t Size)
{
    QString failure;
    {
        std::lock_guard lock(FLock);
        if (!FFile.IsOpen() || Size == 0)
            return;
        QByteArray line = FormatLine(FClock.nsecsElapsed() / 1e9, direction, Data, Size);
        line += '\n';
        if (FFile.Append(line))
            return;
        failure = FFailure = FFile.ErrorString();
    }
    emit Stopped(failure);
}
