/*
 * Finds the meter cables present, chooses one by the name the user gave or as the only confirmed
 * one, opens it, and joins the protocol engine to it. Bytes the engine sends go out through the
 * selector's Write and are copied into the capture when there is one. Bytes read arrive through
 * the selector's ready-read event and go to the capture first, then to the engine. The selector's
 * open, close and stored-setting events update the capture, the engine's connection state and the
 * Gone flag. WaitFor runs an event loop polled every 5 ms, so a command can wait for a reply in
 * straight-line code.
 */
#include "CliLink.h"

#include "CliStatus.h"
#include "protocol/Protocol.h"
#include "transport/TrafficCapture.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

std::vector<TCliCable> ListCables(TDeviceSelector& Selector)
{
    std::vector<TCliCable> cables;
    // CH9329 devices are listed before CP2110 ones, and the stable partition below keeps that
    // order inside each group.
    for (const auto& [model, bridge] : { std::pair { DMCH9329, "CH9329" }, std::pair { DMCP2110, "CP2110" } }) {
        for (const THIDDeviceInfo& i : Selector.GetDevices(model))
            cables.push_back({ i, QLatin1String(bridge), {}, !Selector.Confirmed(i) });
    }
    // The listing opens every node, so a cable without the access rule is
    // not among them; it is still there, and the user needs to hear why.
    for (const THIDDeviceInfo& i : Selector.DeniedDevices())
        cables.push_back({ i, QLatin1String(i.Model == DMCH9329 ? "CH9329" : "CP2110"), QStringLiteral("permission denied"), false });
    // Unconfirmed cables move to the end and every group keeps its order. The result is the
    // openable CH9329s, the CP2110s, the denied ones (their Unconfirmed is false), and then the
    // unconfirmed ones.
    std::stable_partition(cables.begin(), cables.end(), [](const TCliCable& c) { return !c.Unconfirmed; });
    return cables;
}

QString CableIds(const THIDDeviceInfo& i) { return HidIds(i); }

QString UsbPortPath(const THIDDeviceInfo& Info)
{
    // .../usb1/1-2/1-2.3/1-2.3:1.0/0003:10C4:EA80.0005: the last device
    // before the interface ("1-2.3:1.0").
    static const QRegularExpression port(QStringLiteral("^\\d+-\\d+(\\.\\d+)*$"));
    // The last matching component wins. In ".../usb1/1-2/1-2.3/1-2.3:1.0/..." both "1-2" and
    // "1-2.3" match and "1-2.3" is kept, while "usb1" and "1-2.3:1.0" fail the pattern. The result
    // is empty when no component matches.
    QString found;
    for (const QString& part : Info.PhysName.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (port.match(part).hasMatch())
            found = part;
    return found;
}

bool CableMatches(const THIDDeviceInfo& Info, const QString& Cable)
{
    // Without this check an empty name would match every cable whose port path is empty.
    if (Cable.isEmpty())
        return false;
    // OpenPath is compared as typed, and DevicePath against the name after UpperAscii.
    if (Info.OpenPath == Cable || Info.DevicePath == UpperAscii(Cable))
        return true;
    // The ids compare without regard to case, so "10c4:ea80" names a 10C4:EA80 cable.
    if (CableIds(Info).compare(Cable, Qt::CaseInsensitive) == 0)
        return true;
    if (!Info.SerialNumber.isEmpty() && Info.SerialNumber == Cable)
        return true;
    return UsbPortPath(Info) == Cable;
}

QString UdevHint()
{
    return QStringLiteral("install the udev rule 70-zr417a.rules and plug the cable in again; from cron, a service "
                          "or SSH give a group access (README, \"Access to the USB cable\")");
}

QString OpenProblem(const QString& Path)
{
    if (THidBuses::PermissionDenied(Path))
        return QStringLiteral("permission denied; ") + UdevHint();
    // A path that is neither denied nor missing from the enumeration gives an empty string, which
    // Open turns into a message with no reason.
    for (const THidInterfaceFacts& f : THidBuses::Enumerate())
        if (f.Path == Path)
            return {};
    return QStringLiteral("it is no longer there (unplugged?)");
}

TCliLink::TCliLink(TTrafficCapture* Capture, QObject* parent)
    : QObject(parent)
    , FCapture(Capture)
{
    FCommander.SetOnSend([this](const uint8_t* data, uint32_t size) {
        // A delete goes out only once the capture holds it: a capture asked
        // for records the session whole, up to what cannot be undone.
        const bool deletes = size > 4 && (data[4] == Cmd::DeleteSave || data[4] == Cmd::DeleteTrend);
        // With a capture, a delete is logged before it is written and is not written at all when
        // the capture reports a failure, so the capture can never lack a delete that reached the
        // meter.
        if (deletes && FCapture) {
            FCapture->ToMeter(data, size);
            const bool sent = FCapture->Failure().isEmpty() && FSelector.Write(data, int32_t(size));
            // The flag is sticky: once a delete went out it stays true for the life of the link.
            FDeleteWritten = FDeleteWritten || sent;
            return sent;
        }
        // Any other frame is logged only after the write succeeded.
        const bool written = FSelector.Write(data, int32_t(size));
        FDeleteWritten = FDeleteWritten || (written && deletes);
        if (written && FCapture)
            FCapture->ToMeter(data, size);
        return written;
    });
    const TDeviceEvents* events = FSelector.Events();
    connect(events, &TDeviceEvents::OnOpened, this, [this] {
        if (FCapture)
            FCapture->Connected();
        // What the cable held from before is no reading of this run.
        FCommander.NewConnection();
    });
    connect(events, &TDeviceEvents::StoredSettingWritten, this, [this](const TStoredSettingChange& c) {
        if (FCapture)
            FCapture->Note(StoredSettingNote(c));
    });
    // The change is kept for OtherRate either way. The returned FStoreRate is the answer to the
    // confirmation, so it is true only after SetStoreRate(true).
    FSelector.Settings().ConfirmStoredSetting = [this](const TStoredSettingChange& c) {
        FOtherRate = c;
        return FStoreRate;
    };
    connect(events, &TDeviceEvents::OnClosed, this, [this] {
        // Close sets FClosing around its own selector close, so a close this link asked for does
        // not raise Lost or mark the cable gone.
        if (!FClosing) {
            FGone = true;
            emit Lost();
        }
    });
    connect(events, &TDeviceEvents::OnReadyRead, this, [this](const uint8_t* data, int32_t size) {
        if (size <= 0)
            return;
        if (FCapture)
            FCapture->FromMeter(data, uint32_t(size));
        FCommander.Receive(data, uint32_t(size));
    });
}

TCliLink::~TCliLink() { Close(false); }

int TCliLink::Open(const QString& Cable, QString& Error)
{
    const std::vector<TCliCable> cables = ListCables(FSelector);
    const TCliCable* chosen = nullptr;
    QStringList paths;
    for (const TCliCable& c : cables)
        paths << c.Info.OpenPath;
    if (!Cable.isEmpty()) {
        QStringList matching;
        for (const TCliCable& c : cables) {
            if (CableMatches(c.Info, Cable)) {
                // The first match is taken as the choice and every match is collected, so a name
                // that fits two cables can be reported with both paths.
                chosen = chosen ? chosen : &c;
                matching << c.Info.OpenPath;
            }
        }
        if (!chosen) {
            Error = paths.isEmpty() ? QStringLiteral("no meter cable at %1 (no cable found)").arg(Cable)
                                    : QStringLiteral("no meter cable at %1 (found: %2)").arg(Cable, paths.join(QLatin1String(", ")));
            return CliStatus::NoDevice;
        }
        // For example, a VID:PID shared by two plugged-in cables is a usage error that lists both
        // paths, so the user can pick one by path or port.
        if (matching.size() > 1) {
            Error = QStringLiteral("%1 names more than one cable; choose one by its path or USB port: %2")
                        .arg(Cable, matching.join(QLatin1String(", ")));
            return CliStatus::Usage;
        }
    } else {
        // Only a known cable is opened unasked; an unconfirmed one may be
        // any vendor's device.
        std::vector<const TCliCable*> known;
        QStringList knownPaths, others;
        for (const TCliCable& c : cables) {
            if (c.Unconfirmed) {
                others << QStringLiteral("%1 (%2)").arg(c.Info.OpenPath, CableIds(c.Info));
            } else {
                known.push_back(&c);
                knownPaths << c.Info.OpenPath;
            }
        }
        if (known.empty()) {
            Error = others.isEmpty()
                ? QStringLiteral("no meter cable found; is it plugged in? (zr417a-cli list)")
                : QStringLiteral("no meter cable found; %1 reports like a CH9329 cable but has other ids, so it is "
                                 "opened only when named with --device")
                      .arg(others.join(QLatin1String(", ")));
            return CliStatus::NoDevice;
        }
        if (known.size() > 1) {
            Error = QStringLiteral("more than one cable; choose one with --device: %1").arg(knownPaths.join(QLatin1String(", ")));
            return CliStatus::Usage;
        }
        chosen = known.front();
    }
    // A cable already known to be denied is refused without trying to open it, and the message
    // carries the access hint.
    if (!chosen->Problem.isEmpty()) {
        Error = QStringLiteral("cannot open the cable %1: %2; %3").arg(chosen->Info.OpenPath, chosen->Problem, UdevHint());
        return CliStatus::NoDevice;
    }
    if (!FSelector.Open(chosen->Info)) {
        const QString problem = OpenProblem(chosen->Info.OpenPath);
        Error = problem.isEmpty() ? QStringLiteral("cannot open the cable %1").arg(chosen->Info.OpenPath)
                                  : QStringLiteral("cannot open the cable %1: %2").arg(chosen->Info.OpenPath, problem);
        return CliStatus::NoDevice;
    }
    FCable = chosen->Info;
    return 0;
}

void TCliLink::Close(bool StopStream)
{
    // When the link is not active, the selector is still closed, but no stop command is sent.
    if (!FSelector.Actived()) {
        FSelector.Close();
        return;
    }
    if (StopStream)
        (void)FCommander.Cmd_GetData(true); // the link closes next whether or not it went
    FClosing = true;
    FSelector.Close();
    FClosing = false;
}

bool TCliLink::WaitFor(const std::function<bool()>& Done, int Ms)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // A negative Ms never times out, so only Done() ends the loop.
        if (Done() || (Ms >= 0 && clock.elapsed() >= Ms))
            loop.quit();
    });
    // A condition that already holds returns at once, without starting the timer or the loop.
    if (Done())
        return true;
    poll.start();
    loop.exec();
    // The result is Done() as it stands at exit, so a condition that became true at the time limit
    // still counts.
    return Done();
}
