/*
 * Turns a --replay argument into a listed cable. The argument is split into a file and a speed,
 * then the capture is opened and checked. Only after that are a fresh bus, a TReplayPeer that
 * takes ownership of the reader, and a TEmulatedCP2110 on that peer created; the chip is listed on
 * the bus and the bus is registered. Each failure returns early with Error filled, before any bus
 * exists.
 */
#include "ReplayCable.h"

#include "sim/EmulatedCP2110.h"
#include "sim/EmulatedHidBus.h"
#include "sim/ReplayPeer.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cmath>

bool ParseReplayArgument(const QString& Argument, QString& File, double& Speed, QString* Error)
{
    File = Argument;
    Speed = 1;
    // A file whose name holds a comma is taken whole when it is there.
    const int comma = QFileInfo::exists(Argument) ? -1 : Argument.lastIndexOf(QLatin1Char(','));
    if (comma >= 0) {
        bool ok = false;
        const double s = Argument.mid(comma + 1).toDouble(&ok);
        if (!ok || !std::isfinite(s) || s < 0) {
            if (Error)
                *Error = QStringLiteral("the replay speed must be a finite number of 0 or more, not \"%1\"")
                             .arg(EscapedLine(Argument.mid(comma + 1).toUtf8()));
            return false;
        }
        File = Argument.left(comma);
        Speed = s;
    }
    if (File.isEmpty()) {
        if (Error)
            *Error = QStringLiteral("--replay needs a file");
        return false;
    }
    return true;
}

std::unique_ptr<TReplayCable> InstallReplayCable(const QString& Argument, QString* Error)
{
    QString file;
    double speed = 1;
    if (!ParseReplayArgument(Argument, file, speed, Error))
        return nullptr;
    // Anything that is no capture is refused before a cable is listed.
    std::unique_ptr<TReplayReader> reader = OpenReplay(file, Error);
    if (!reader || !CheckReplay(*reader, file, Error))
        return nullptr;
    auto cable = std::make_unique<TReplayCable>();
    cable->Bus = std::make_shared<TEmulatedHidBus>();
    cable->Peer = std::make_shared<TReplayPeer>(std::move(reader), speed);
    cable->Path = cable->Bus->AddCable(std::make_shared<TEmulatedCP2110>(cable->Peer), false,
        QCoreApplication::translate("TReplayCable", "Replayed capture %1").arg(QFileInfo(file).fileName()));
    THidBuses::Register(cable->Bus);
    return cable;
}
