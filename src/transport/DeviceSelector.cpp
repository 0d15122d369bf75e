/*
 * Finds, picks and opens one bridge device and owns it behind FDeviceLock. GetDevices lists each
 * model through its backend's List, SelectDevice either takes the single confirmed device or asks
 * the chooser, and Open(DevInfo) builds the backend for the record's model, gives it the
 * selector's settings and shared events, and publishes it under the lock before opening it. Close
 * takes the device out under the lock and closes it outside it, so a Write on another thread meets
 * either the open device or none. Open() adds the permission diagnosis when nothing could be
 * chosen.
 */
#include "DeviceSelector.h"

#include "CH9329.h"
#include "CP2110.h"

#include <algorithm>

TDeviceSelector::TDeviceSelector(QObject* AOwner)
    : QObject(AOwner)
    , FEvents(new TDeviceEvents(this))
{
}

TDeviceSelector::~TDeviceSelector() { Close(); }

THIDDeviceInfoList TDeviceSelector::GetDevices(TDeviceModel DeviceModel)
{
    switch (DeviceModel) {
    case DMCH9329: return TCH9329::List();
    case DMCP2110: return TCP2110::List(FCP2110VID, FCP2110PID);
    default: return {};
    }
}

THIDDeviceInfoList TDeviceSelector::GetDevices()
{
    auto ch = GetDevices(DMCH9329);
    // CH9329 devices win: the CP2110 list is returned only when no CH9329 is found.
    return ch.empty() ? GetDevices(DMCP2110) : ch;
}

THIDDeviceInfo TDeviceSelector::SelectDevice()
{
    THIDDeviceInfo result;
    const auto ch = GetDevices(DMCH9329);
    const auto cp = GetDevices(DMCP2110);
    // A lone unconfirmed interface is offered, never opened unasked: it may
    // be a mouse receiver that happens to report alike.
    const bool loneUnconfirmed = ch.size() == 1 && cp.empty() && !Confirmed(ch.front());
    // The user is asked when both models are present, when one model has two or more devices, or
    // for a lone unconfirmed CH9329; a single confirmed device of either model is taken unasked
    // below.
    if ((!ch.empty() && !cp.empty()) || ch.size() > 1 || cp.size() > 1 || loneUnconfirmed) {
        // Without a chooser the path stays empty, so nothing below matches and the empty record is
        // returned.
        const QString path = FChooser ? FChooser(*this, ch, cp) : QString();
        // Only what was listed before asking counts.
        for (const auto* list : { &ch, &cp })
            for (const auto& i : *list)
                if (!path.isEmpty() && i.OpenPath == path)
                    return i;
        // Cancelled, or a path not among the listed devices: the empty record, whose blank
        // DevicePath makes Open fail with NoDevice.
        return result;
    }
    if (ch.size() == 1)
        result = ch.front();
    else if (cp.size() == 1)
        result = cp.front();
    return result;
}

bool TDeviceSelector::Open()
{
    const THIDDeviceInfo chosen = SelectDevice();
    if (Open(chosen))
        return true;
    // Open(chosen) has already set NoDevice for the blank path; a known bridge this user may not
    // open turns that into PermissionDenied.
    if (chosen.DevicePath.trimmed().isEmpty() && !DeniedDevices().empty())
        FLastFailure = TOpenFailure::PermissionDenied;
    return false;
}

bool TDeviceSelector::Confirmed(const THIDDeviceInfo& Info) const
{
    return (Info.VendorID == FCH9329VID && Info.ProductID == FCH9329PID)
        || (Info.VendorID == FCP2110VID && Info.ProductID == FCP2110PID);
}

THIDDeviceInfoList TDeviceSelector::DeniedDevices() const
{
    THIDDeviceInfoList result;
    THidDeviceSet set;
    for (const auto& f : THidBuses::Enumerate()) {
        const bool ch = f.VendorID == FCH9329VID && f.ProductID == FCH9329PID;
        const bool cp = f.VendorID == FCP2110VID && f.ProductID == FCP2110PID;
        // Only interfaces with a known bridge's ids that this user is denied are kept.
        if ((!ch && !cp) || !THidBuses::PermissionDenied(f.Path))
            continue;
        set.Devices = { f };
        THIDDeviceInfo info;
        // Filled from the enumeration's facts alone, since the interface cannot be opened.
        GetDeviceProperties(info, set, 0, DBT_DEVICEARRIVAL);
        info.OpenPath = f.Path;
        info.DevicePath = UpperAscii(f.Path);
        info.Model = ch ? DMCH9329 : DMCP2110;
        result.push_back(info);
    }
    return result;
}

bool TDeviceSelector::Open(const THIDDeviceInfo& DevInfo)
{
    FLastFailure = TOpenFailure::NoDevice;
    // Blanks and control characters alone name nothing.
    if (std::all_of(DevInfo.DevicePath.cbegin(), DevInfo.DevicePath.cend(), [](QChar c) { return c.unicode() <= 0x20; }))
        return false;
    if (DevInfo.Model != DMCH9329 && DevInfo.Model != DMCP2110)
        return false; // no backend drives any other model
    // A device an unplug closed is still held; let it go first.
    Close();
    std::unique_ptr<TDevice> device;
    if (DevInfo.Model == DMCH9329)
        device = std::make_unique<TCH9329>(FCH9329VID, FCH9329PID);
    else
        device = std::make_unique<TCP2110>(FCP2110VID, FCP2110PID);
    // A copy: later changes to the selector's settings reach only the next device.
    device->Settings() = FSettings;
    device->SetEvents(FEvents);
    TDevice* opening = device.get();
    {
        std::lock_guard lock(FDeviceLock);
        // Published before Open so that OnOpened handlers calling Write already reach it.
        FDevice = std::move(device);
    }
    // OnOpened comes from inside: its handlers may already write.
    if (opening->Open(DevInfo)) {
        FLastFailure = TOpenFailure::None;
        return true;
    }
    FLastFailure = TOpenFailure::OpenFailed;
    // The failed device is dropped, so Device() is null afterwards.
    Close();
    return false;
}

void TDeviceSelector::Close()
{
    std::unique_ptr<TDevice> device;
    {
        std::lock_guard lock(FDeviceLock);
        device = std::move(FDevice);
    }
    if (device)
        device->Close();
}

bool TDeviceSelector::Write(const uint8_t* Data, int32_t Len)
{
    std::lock_guard lock(FDeviceLock);
    return FDevice && FDevice->Write(Data, Len);
}

uint32_t TDeviceSelector::Query(const uint8_t* SendData, int32_t SendLen, std::vector<uint8_t>& RecData)
{
    // Zero when no device is held.
    return FDevice ? FDevice->Query(SendData, SendLen, RecData) : 0;
}

THIDDeviceInfo TDeviceSelector::ActiveDevice() const
{
    return FDevice ? FDevice->ActiveDevice() : THIDDeviceInfo {};
}

bool TDeviceSelector::Actived() const { return FDevice && FDevice->Actived(); }
