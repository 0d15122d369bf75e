/*
 * Each output records why it failed in the base class (an exit status and a message) and then
 * returns false. The standard-output variant checks that the whole batch was written. The file
 * variant opens its file only at the first Append, unless OpenNow opened it earlier.
 */
#include "LineOutput.h"

#include "CliStatus.h"
#include "FdOutput.h"

bool TLineOutput::Fail(int status, const QString& message)
{
    FStatus = status;
    FMessage = message;
    return false;
}

int OutputFailureStatus(const QIODevice& Out)
{
    const auto* fd = dynamic_cast<const TFdOutput*>(&Out);
    return fd && fd->ReaderGone() ? CliStatus::BrokenPipe : CliStatus::Failure;
}

bool TDeviceLines::Append(const QByteArray& Lines)
{
    // A short count counts as failure; the descriptor output reports -1 as soon as any write
    // fails.
    if (FOut.write(Lines) == Lines.size())
        return true;
    const int status = OutputFailureStatus(FOut);
    // A closed pipe gets an empty message, so the run ends with 141 and prints nothing.
    return Fail(status,
        status == CliStatus::BrokenPipe ? QString() : QStringLiteral("cannot write to standard output: %1").arg(FOut.errorString()));
}

bool TDeviceLines::ReaderGone() const
{
    const auto* fd = dynamic_cast<const TFdOutput*>(&FOut);
    return fd && fd->ReaderGone();
}

bool TFileLines::OpenNow(const TLineFile::TWaitForReader& WaitForReader)
{
    // The flag is set before the attempt, so a later Append never tries to open the file a second
    // time.
    FOpened = true;
    if (!FFile.Open(FPath, WaitForReader))
        return Fail(CliStatus::Failure, QStringLiteral("cannot write %1: %2").arg(FPath, FFile.ErrorString()));
    return true;
}

bool TFileLines::Append(const QByteArray& Lines)
{
    if (!FOpened) {
        FOpened = true;
        if (!FFile.Open(FPath))
            return Fail(CliStatus::Failure, QStringLiteral("cannot write %1: %2").arg(FPath, FFile.ErrorString()));
    }
    if (!FFile.Append(Lines))
        return Fail(CliStatus::Failure, QStringLiteral("cannot write %1: %2").arg(FPath, FFile.ErrorString()));
    return true;
}
