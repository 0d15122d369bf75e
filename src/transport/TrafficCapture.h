#pragma once
// Writes the cable's traffic to a text file, one event per line, for bug
// reports and for replaying a session without the meter:
//   12.345 < AB CD 17 00 02 ...   bytes from the meter
//   12.400 > AB CD 04 00 05 01 0A 00   bytes to it
// Notes and, at the report level, every HID report of the cable are comment
// lines, so a replay skips them:
//   # 0.010 stored setting written to ...
//   #hid 0.011 /dev/hidraw3 set 43 03      (in, out, get, set: report bytes)
// Times are seconds since connecting. Every line is flushed at once, so a
// crash loses at most the line being written. A write that fails (a full
// disk) ends the capture with every complete line kept; Failed() then
// tells why.
#include "fileio/SafeFile.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <mutex>

class TTrafficCapture : public QObject {
    Q_OBJECT
public:
    static constexpr const char* Header = "# ZR417A traffic capture, version 1";
    ~TTrafficCapture() override;

    // Names the file; it is made (an old one replaced) with the header and
    // the first line of traffic together.
    [[nodiscard]] bool Open(const QString& path, QString* error = nullptr);
    bool IsOpen() const;
    // Set once a write failed and the capture stopped: the system's reason.
    QString Failure() const;
    // Restarts the clock; called when a connection is made.
    void Connected();
    void FromMeter(const uint8_t* Data, uint32_t Size) { Write('<', Data, Size); }
    void ToMeter(const uint8_t* Data, uint32_t Size) { Write('>', Data, Size); }
    // A remark of the program's, as a comment line.
    void Note(const QString& Text);
    // Records every HID report of the cables opened from now on (input,
    // output, feature read and written), not only the UART bytes. Off:
    // cables opened later are not tapped any more.
    void SetReportLevel(bool On);
    bool ReportLevel() const;
    // One HID report: Kind "in", "out", "get" or "set".
    void Report(const char* Kind, const QString& Path, const uint8_t* Data, size_t Size);

    // One event line without its newline, e.g. "1.250 > AB CD".
    static QByteArray FormatLine(double seconds, char direction, const uint8_t* Data, uint32_t Size);

signals:
    // Emitted once, from the thread whose write failed, when the capture stops.
    void Stopped(const QString& reason);

private:
    void Write(char direction, const uint8_t* Data, uint32_t Size);
    // Line is made from the seconds since connecting, under the lock.
    void WriteLine(const std::function<QByteArray(double)>& Line);
    // Under the lock: the header goes with the first line.
    bool Append(const QByteArray& Line);
    bool FReportLevel = false;
    bool FHeaderPending = false;

    TLineFile FFile;
    QString FFailure;
    QElapsedTimer FClock;
    mutable std::mutex FLock;
};
