#include "TrafficCapture.h"

bool TTrafficCapture::Open(const QString& path, QString* error)
{
    FFile.setFileName(path);
    if (!FFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        if (error)
            *error = FFile.errorString();
        return false;
    }
    FFile.write(Header);
    FFile.write("\n");
    FFile.flush();
    FClock.start();
    return true;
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
    std::lock_guard lock(FLock);
    if (!FFile.isOpen() || Size == 0)
        return;
    QByteArray line = FormatLine(FClock.nsecsElapsed() / 1e9, direction, Data, Size);
    line += '\n';
    FFile.write(line);
    FFile.flush();
}
