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
    // The block is the chip's stored setting, and its layout is not
    // confirmed by any public document: it is written only to WCH's own
    // 1A86:E429, only when it was read whole and looks like what we take it
    // for, holds another rate, and the user said yes. Anything else leaves
    // the chip as it is; the link then runs at whatever rate the chip has.
    TCH9329Cfg cfg;
    if (FActiveDevice.VendorID == CH9329Feature::VendorID && FActiveDevice.ProductID == CH9329Feature::ProductID
        && FChip.GetCFG(cfg) && CH9329Feature::Plausible(cfg) && CH9329Feature::IsStandardBaud(Baudrate)
        && CH9329Feature::Baud(cfg) != Baudrate && FSettings.ConfirmStoredSetting) {
        TStoredSettingChange change;
        change.Device = FActiveDevice;
        change.Read = QByteArray(reinterpret_cast<const char*>(cfg.Bytes.data()), qsizetype(cfg.Valid));
        change.FromBaud = CH9329Feature::Baud(cfg);
        change.ToBaud = Baudrate;
        CH9329Feature::SetBaud(cfg, Baudrate);
        change.Write = QByteArray(reinterpret_cast<const char*>(cfg.Bytes.data()), qsizetype(cfg.Valid));
        if (FSettings.ConfirmStoredSetting(change) && FChip.SetCFG(cfg))
            StoredSettingChanged(change);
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
