#pragma once
// `diagnose`: a report a user with a real cable can send. It lists the
// bridges, their report descriptors and the chip's settings as read (GET
// only), then connects as the program does, asks for the stream and logs the
// raw input reports with their times and the frames they form, and ends with
// one verdict per check and what to do when one fails. It never writes a
// stored setting, and writes no feature report of its own.
#include <QByteArray>
#include <QString>

class TTrafficCapture;

struct TDiagnoseSettings {
    int StreamMs = 5000; // how long the stream is logged
    QString DevicePath; // only this cable; empty: every one present
};

// The report goes to Report. Returns 0 when every check passed, 1 when one
// failed, 3 when no cable is present.
int RunDiagnose(const TDiagnoseSettings& Settings, TTrafficCapture* Capture, QByteArray& Report);
