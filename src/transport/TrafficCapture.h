#pragma once
// Writes the cable's traffic to a text file, one event per line, for bug
// reports and for replaying a session without the meter:
//   12.345 < AB CD 17 00 02 ...   bytes from the meter
//   12.400 > AB CD 04 00 05 01 0A 00   bytes to it
// Times are seconds since connecting. Every line is flushed at once, so a
// crash loses at most the line being written. A write that fails (a full
// disk) ends the capture with every complete line kept; Failed() then
// tells why.
#include "fileio/SafeFile.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <cstdint>
#include <mutex>

class TTrafficCapture : public QObject {
    Q_OBJECT
public:
    static constexpr const char* Header = "# ZR417A traffic capture, version 1";

    // Opens (truncates) the file and writes the header line.
    [[nodiscard]] bool Open(const QString& path, QString* error = nullptr);
    bool IsOpen() const;
    // Set once a write failed and the capture stopped: the system's reason.
    QString Failure() const;
    // Restarts the clock; called when a connection is made.
    void Connected();
    void FromMeter(const uint8_t* Data, uint32_t Size) { Write('<', Data, Size); }
    void ToMeter(const uint8_t* Data, uint32_t Size) { Write('>', Data, Size); }

    // One event line without its newline, e.g. "1.250 > AB CD".
    static QByteArray FormatLine(double seconds, char direction, const uint8_t* Data, uint32_t Size);

signals:
    // Emitted once, from the thread whose write failed, when the capture stops.
    void Stopped(const QString& reason);

private:
    void Write(char direction, const uint8_t* Data, uint32_t Size);

    TLineFile FFile;
    QString FFailure;
    QElapsedTimer FClock;
    mutable std::mutex FLock;
};
