#include "DeviceSelector.h"

#include "CH9329.h"
#include "CP2110.h"

#include <algorithm>

TDeviceSelector::TDeviceSelector(QObject* AOwner)
    : QObject(AOwner)
{
}

TDeviceSelector::~TDeviceSelector() { Close(); }

THIDDeviceInfoList TDeviceSelector::GetDevices(TDeviceModel DeviceModel)
{
    switch (DeviceModel) {
    case DMCH9329: return TCH9329(FCH9329VID, FCH9329PID).GetDevices();
    case DMCP2110: return TCP2110(FCP2110VID, FCP2110PID).GetDevices();
    default: return {};
    }
}

THIDDeviceInfoList TDeviceSelector::GetDevices()
{
    auto ch = GetDevices(DMCH9329);
    return ch.empty() ? GetDevices(DMCP2110) : ch;
}

THIDDeviceInfo TDeviceSelector::SelectDevice()
{
    THIDDeviceInfo result;
    const auto ch = GetDevices(DMCH9329);
    const auto cp = GetDevices(DMCP2110);
    if ((!ch.empty() && !cp.empty()) || ch.size() > 1 || cp.size() > 1) {
        const QString path = FChooser ? FChooser(*this, ch, cp) : QString();
        if (path.isEmpty())
            return result;
        const auto match = [&path](const THIDDeviceInfoList& list) -> const THIDDeviceInfo* {
            for (const auto& i : list)
                if (i.DevicePath == path)
                    return &i;
            return nullptr;
        };
        if (const auto* found = match(ch))
            result = *found;
        else if (const auto* found2 = match(cp))
            result = *found2;
        return result;
    }
    if (ch.size() == 1)
        result = ch.front();
    else if (cp.size() == 1)
        result = cp.front();
    return result;
}

bool TDeviceSelector::Open() { return Open(SelectDevice()); }

bool TDeviceSelector::Open(const THIDDeviceInfo& DevInfo)
{
    // Blanks and control characters alone name nothing.
    if (std::all_of(DevInfo.DevicePath.cbegin(), DevInfo.DevicePath.cend(), [](QChar c) { return c.unicode() <= 0x20; }))
        return false;
    if (DevInfo.Model != DMCH9329 && DevInfo.Model != DMCP2110)
        return false; // no backend drives any other model
    // A device an unplug closed is still held; let it go first.
    Close();
    if (DevInfo.Model == DMCH9329)
        FDevice = std::make_unique<TCH9329>(FCH9329VID, FCH9329PID);
    else
        FDevice = std::make_unique<TCP2110>(FCP2110VID, FCP2110PID);
    FDevice->SetAutoRead(FAutoRead);
    FDevice->SetBaudrate(FBaudrate);
    FDevice->SetReadTimeout(FReadTimeout);
    FDevice->SetWriteTimeout(FWriteTimeout);
    FDevice->SetOnOpened(FOnOpened);
    FDevice->SetOnClosed(FOnClosed);
    FDevice->SetOnArrived(FOnArrived);
    FDevice->SetOnRemoved(FOnRemoved);
    FDevice->SetOnReadyRead(FOnReadyRead);
    connect(FDevice.get(), &TDevice::LinkSilent, this, &TDeviceSelector::LinkSilent);
    if (FDevice->Open(DevInfo))
        return true;
    FDevice.reset();
    return false;
}

void TDeviceSelector::Close()
{
    if (!FDevice)
        return;
    FDevice->Close();
    FDevice.reset();
}

bool TDeviceSelector::Write(const uint8_t* Data, int32_t Len)
{
    return FDevice ? FDevice->Write(Data, Len) : false;
}

uint32_t TDeviceSelector::Query(const uint8_t* SendData, int32_t SendLen, std::vector<uint8_t>& RecData)
{
    return FDevice ? FDevice->Query(SendData, SendLen, RecData) : 0;
}

THIDDeviceInfo TDeviceSelector::ActiveDevice() const
{
    return FDevice ? FDevice->ActiveDevice() : THIDDeviceInfo {};
}

bool TDeviceSelector::Actived() const { return FDevice && FDevice->Actived(); }
