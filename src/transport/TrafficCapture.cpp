/*
 * Records cable traffic as timestamped text lines under one mutex. Write (through FromMeter and
 * ToMeter), Note and Report build a line against FClock and hand it to Append, which puts the
 * header in front of the first line to reach the file. A failed append stores the file's error in
 * FFailure and emits Stopped once the lock is released. SetReportLevel installs Report as a global
 * HID tap, which the destructor removes.
 */
#include "TrafficCapture.h"

#include "HidPort.h"

TTrafficCapture::~TTrafficCapture()
{
    // The tap's lambda captures this; removing it keeps later reports from calling into a
    // destroyed capture.
    if (FReportLevel)
        THidBuses::SetReportTap({});
}

bool TTrafficCapture::Open(const QString& path, QString* error)
{
    std::lock_guard lock(FLock);
    FFailure.clear();
    // The file is made with the first line of traffic, header and all: a
    // cable that never works leaves an old capture as it was.
    if (!FFile.Open(path)) {
        if (error)
            *error = FFile.ErrorString();
        FFile.Close();
        return false;
    }
    // Cleared only by a successful Append, so the header goes out with the first line actually
    // written.
    FHeaderPending = true;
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
        // High nibble first: byte 0xAB gives 'A' then 'B'.
        line += hex[Data[i] >> 4];
        line += hex[Data[i] & 0x0F];
    }
    return line;
}

void TTrafficCapture::WriteLine(const std::function<QByteArray(double)>& Line)
{
    QString failure;
    {
        std::lock_guard lock(FLock);
        if (!FFile.IsOpen())
            return;
        // The line is built under the lock, so the times in the file rise in file order;
        // 1250000000 ns gives "1.250".
        if (Append(Line(FClock.nsecsElapsed() / 1e9) + '\n'))
            return;
        failure = FFailure = FFile.ErrorString();
    }
    // Emitted outside the lock: FLock is not recursive, so a slot that calls Failure or IsOpen
    // would otherwise deadlock.
    emit Stopped(failure);
}

bool TTrafficCapture::Append(const QByteArray& Line)
{
    if (!FHeaderPending)
        return FFile.Append(Line);
    if (!FFile.Append(QByteArray(Header) + '\n' + Line))
        return false;
    FHeaderPending = false;
    return true;
}

void TTrafficCapture::Note(const QString& Text)
{
    // Newlines become spaces so a note stays one comment line.
    const QByteArray text = Text.toUtf8().replace('\n', ' ');
    WriteLine([&](double seconds) { return "# " + QByteArray::number(seconds, 'f', 3) + ' ' + text; });
}

void TTrafficCapture::SetReportLevel(bool On)
{
    {
        std::lock_guard lock(FLock);
        FReportLevel = On;
    }
    if (On)
        THidBuses::SetReportTap([this](const char* Kind, const QString& Path, const uint8_t* Data, size_t Size) {
            Report(Kind, Path, Data, Size);
        });
    else
        THidBuses::SetReportTap({});
}

bool TTrafficCapture::ReportLevel() const
{
    std::lock_guard lock(FLock);
    return FReportLevel;
}

void TTrafficCapture::Report(const char* Kind, const QString& Path, const uint8_t* Data, size_t Size)
{
    QByteArray rest = ' ' + Path.toUtf8() + ' ' + Kind;
    static const char hex[] = "0123456789ABCDEF";
    for (size_t i = 0; i < Size; ++i) {
        rest += ' ';
        rest += hex[Data[i] >> 4];
        rest += hex[Data[i] & 0x0F];
    }
    WriteLine([&](double seconds) { return "#hid " + QByteArray::number(seconds, 'f', 3) + rest; });
}

void TTrafficCapture::Write(char direction, const uint8_t* Data, uint32_t Size)
{
    QString failure;
    {
        std::lock_guard lock(FLock);
        // An empty transfer writes no line.
        if (!FFile.IsOpen() || Size == 0)
            return;
        QByteArray line = FormatLine(FClock.nsecsElapsed() / 1e9, direction, Data, Size);
        line += '\n';
        if (Append(line))
            return;
        failure = FFailure = FFile.ErrorString();
    }
    emit Stopped(failure);
}
