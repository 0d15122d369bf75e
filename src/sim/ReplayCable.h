#pragma once
// --replay FILE[,speed]: one more emulated CP2110 cable whose far end plays
// a traffic capture back.
#include <QString>

#include <memory>

class TEmulatedHidBus;
class TReplayPeer;

struct TReplayCable {
    std::shared_ptr<TEmulatedHidBus> Bus;
    std::shared_ptr<TReplayPeer> Peer;
    QString Path;
};

// Splits "FILE[,speed]"; speed defaults to 1 and must be a finite number >= 0.
// An existing file named by the whole argument is taken whole, commas and all.
bool ParseReplayArgument(const QString& Argument, QString& File, double& Speed, QString* Error);

// Checks the capture and lists its cable beside the others. Null, with
// nothing listed, when the file cannot be read or is no capture.
std::unique_ptr<TReplayCable> InstallReplayCable(const QString& Argument, QString* Error);
