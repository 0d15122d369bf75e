#pragma once
// The connection of a command to the meter: picks the cable (the one named,
// else the only one present), opens it, and joins the protocol engine to it.
#include "protocol/Commander.h"
#include "protocol/MeterSession.h"
#include "transport/DeviceSelector.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class TTrafficCapture;

// One cable as `list` shows it.
struct TCliCable {
    THIDDeviceInfo Info;
    QString Bridge; // "CH9329" or "CP2110"
    // Why it cannot be opened by this user, empty when nothing is known against it.
    QString Problem;
    // Taken for a CH9329 by its reports alone, with other ids: opened only
    // when --device names it.
    bool Unconfirmed = false;
};

// Every cable present: those that open (CH9329 first), then those this user
// may not open, then the unconfirmed ones.
std::vector<TCliCable> ListCables(TDeviceSelector& Selector);
// "10C4:EA80"
QString CableIds(const THIDDeviceInfo& Info);
// The USB port the cable is plugged into, as the kernel names it ("1-2.3",
// bus 1, port 2 of the root hub, port 3 of the hub there), from the
// interface's sysfs path; empty when it is not known (an emulated cable).
// It stays the same when the cable is plugged into the same port again.
QString UsbPortPath(const THIDDeviceInfo& Info);
// --device CABLE: the device path, VID:PID, serial number or USB port path.
bool CableMatches(const THIDDeviceInfo& Info, const QString& Cable);
// Where to read about the access rule for the cable's device node.
QString UdevHint();
// Why a cable that was listed did not open: denied, gone, or neither known.
QString OpenProblem(const QString& Path);

class TCliLink : public QObject {
    Q_OBJECT
public:
    explicit TCliLink(TTrafficCapture* Capture = nullptr, QObject* parent = nullptr);
    ~TCliLink() override;

    // Opens the cable named (CableMatches), or the only one when Cable is
    // empty. On failure returns the exit status and a one-line message.
    int Open(const QString& Cable, QString& Error);
    // The cable opened last.
    const THIDDeviceInfo& Cable() const { return FCable; }
    // Asks the meter to stop streaming (when Stop) and lets go of the cable.
    void Close(bool StopStream = true);
    bool Active() const { return FSelector.Actived(); }
    // The cable went away while open (Lost was raised).
    bool Gone() const { return FGone; }
    // A delete (of stored readings or recordings) went out to the meter.
    bool DeleteWritten() const { return FDeleteWritten; }

    // Writes 9600 baud into a CH9329 cable's stored setting when it holds
    // another rate (only on the user's explicit option).
    void SetStoreRate(bool Store) { FStoreRate = Store; }
    // The CH9329's stored setting holds another rate than the meter's: what
    // was read, and what was or would have been written.
    const std::optional<TStoredSettingChange>& OtherRate() const { return FOtherRate; }
    bool StoredSettingWritten() const { return FSelector.Device() && FSelector.Device()->StoredSettingWritten(); }

    TCommander& Commander() { return FCommander; }
    // What the meter sends, decoded once.
    TMeterSession& Session() { return FSession; }
    TDeviceSelector& Selector() { return FSelector; }

    // Runs the event loop until Done() holds or Ms milliseconds passed
    // (Ms < 0: no limit); true when Done() held.
    static bool WaitFor(const std::function<bool()>& Done, int Ms);

signals:
    // The cable went away while open.
    void Lost();

private:
    bool FDeleteWritten = false;
    TCommander FCommander;
    TMeterSession FSession { FCommander };
    TDeviceSelector FSelector;
    TTrafficCapture* FCapture;
    THIDDeviceInfo FCable;
    bool FClosing = false;
    bool FGone = false;
    bool FStoreRate = false;
    std::optional<TStoredSettingChange> FOtherRate;
};
