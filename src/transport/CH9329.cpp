#include "CH9329.h"

#include <algorithm>

TCH9329::TCH9329(uint16_t Vid, uint16_t Pid)
    : TDevice(Vid, Pid)
{
    FDev = CH9329_INVALID_HANDLE;
    Init();
}

TCH9329::~TCH9329() { Close(); }

bool TCH9329::Init() { return CH9329DllInt(); }

bool TCH9329::IsSupported(const THIDDeviceInfo& Info) const { return Info.FeatureReportByteLength == 65; }

THIDDeviceInfoList TCH9329::GetDevices()
{
    auto list = TDevice::GetDevices();
    for (auto& info : list)
        info.Model = DMCH9329;
    return list;
}

void TCH9329::Release()
{
    if (FDev != CH9329_INVALID_HANDLE)
        CH9329CloseDevice(FDev);
    FDev = CH9329_INVALID_HANDLE;
}

bool TCH9329::Open(const THIDDeviceInfo& dev)
{
    if (FActived)
        return false;
    // Opened by the path as the system spells it: Linux paths are case-sensitive.
    const QString path = dev.OpenPath.isEmpty() ? dev.DevicePath : dev.OpenPath;
    FDev = CH9329OpenDevicePath(path.toLocal8Bit().constData());
    if (FDev == CH9329_INVALID_HANDLE)
        return false;
    return FinishOpen(dev);
}

bool TCH9329::Config(uint32_t Baudrate, uint32_t ReadTimeout, uint32_t WriteTimeout)
{
    if (FDev == CH9329_INVALID_HANDLE)
        return false;
    // The block is the chip's stored setting: it is written only when it was
    // read whole, looks like what we take it for, and holds another rate.
    // Anything else leaves the chip as it is; the link then simply runs at
    // whatever rate the chip has.
    TCH9329Cfg cfg;
    if (CH9329GetCFG(FDev, cfg) && CH9329Feature::Plausible(cfg) && CH9329Feature::IsStandardBaud(Baudrate)
        && CH9329Feature::Baud(cfg) != Baudrate) {
        CH9329Feature::SetBaud(cfg, Baudrate);
        if (CH9329SetCFG(FDev, cfg))
            StoredSettingChanged();
    }
    CH9329SetTimeOut(ReadTimeout, WriteTimeout);
    return true;
}

bool TCH9329::Read()
{
    if (!FActived || FDev == CH9329_INVALID_HANDLE)
        return false;
    FReadBuff.Len = 0;
    const bool ok = CH9329ReadData(FDev, FReadBuff.Data, &FReadBuff.Len, sizeof FReadBuff.Data);
    return ok && FReadBuff.Len > 0;
}

bool TCH9329::Write(const uint8_t* Data, int32_t Len)
{
    if (!FActived || FDev == CH9329_INVALID_HANDLE)
        return false;
    int32_t done = 0;
    while (done < Len) {
        const int32_t piece = std::min<int32_t>(Len - done, int32_t(CH9329_MAX_WRITE));
        if (!CH9329WriteData(FDev, Data + done, uint32_t(piece)))
            return false;
        done += piece;
    }
    return true;
}

void TCH9329::Close() { CloseChip(); }

uint32_t TCH9329::Query(const uint8_t* SendData, int32_t SendLen, std::vector<uint8_t>& RecData)
{
    if (!FActived || FDev == CH9329_INVALID_HANDLE)
        return 0;
    if (!Write(SendData, SendLen) || !Read())
        return 0;
    RecData.assign(FReadBuff.Data, FReadBuff.Data + FReadBuff.Len);
    return FReadBuff.Len;
}
