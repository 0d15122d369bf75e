#include "CH9329.h"

#include <QDeadlineTimer>

#include <algorithm>

TCH9329::TCH9329(uint16_t Vid, uint16_t Pid)
    : TDevice(Vid, Pid)
{
    Init();
}

TCH9329::~TCH9329() { Close(); }

THIDDeviceInfoList TCH9329::List() { return ListDevices(&TCH9329::Supports, DMCH9329); }

bool TCH9329::Open(const THIDDeviceInfo& dev)
{
    if (Actived())
        return false;
    // Opened by the path as the system spells it: Linux paths are case-sensitive.
    if (!FChip.OpenDevicePath(dev.OpenPath.isEmpty() ? dev.DevicePath : dev.OpenPath))
        return false;
    return FinishOpen(dev);
}

bool TCH9329::Config(uint32_t Baudrate, uint32_t ReadTimeout, uint32_t WriteTimeout)
{
    if (!FChip.IsOpen())
        return false;
    // The block is the chip's stored setting: it is written only when it was
    // read whole, looks like what we take it for, and holds another rate.
    // Anything else leaves the chip as it is; the link then simply runs at
    // whatever rate the chip has.
    TCH9329Cfg cfg;
    if (FChip.GetCFG(cfg) && CH9329Feature::Plausible(cfg) && CH9329Feature::IsStandardBaud(Baudrate)
        && CH9329Feature::Baud(cfg) != Baudrate) {
        CH9329Feature::SetBaud(cfg, Baudrate);
        if (FChip.SetCFG(cfg))
            StoredSettingChanged();
    }
    FChip.SetTimeOut(ReadTimeout, WriteTimeout);
    return true;
}

bool TCH9329::Read()
{
    FReadFailed = false;
    FReadBuff.Len = 0;
    if (!Actived() || !FChip.IsOpen())
        return false;
    const TCH9329Read r = FChip.ReadData(FReadBuff.Data, FReadBuff.Len, sizeof FReadBuff.Data);
    FReadFailed = r == TCH9329Read::Failed;
    return r == TCH9329Read::Data;
}

bool TCH9329::WriteChip(const uint8_t* Data, int32_t Len)
{
    if (!FChip.IsOpen())
        return false;
    // In pieces the chip takes; none more once the write time-out has passed.
    const QDeadlineTimer deadline(qint64(FChip.WriteTimeout()));
    for (int32_t done = 0; done < Len;) {
        if (done > 0 && deadline.hasExpired())
            return false;
        const int32_t piece = std::min<int32_t>(Len - done, int32_t(TCH9329Chip::MaxWrite));
        if (!FChip.WriteData(Data + done, uint32_t(piece)))
            return false;
        done += piece;
    }
    return true;
}
