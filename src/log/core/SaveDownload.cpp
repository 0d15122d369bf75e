#include "SaveDownload.h"

#include "protocol/Commander.h"
#include "protocol/Reading.h"

#include <algorithm>

namespace {

std::optional<int> DigitsValue(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

TSaveDownload::TSaveDownload(TCommander* Commander, QObject* parent)
    : QObject(parent)
    , FCommander(Commander)
{
    tmrRecord.setSingleShot(true);
    tmrRecord.setInterval(LayoutDelayMs);
    tmrPage.setSingleShot(true);
    tmrPage.setInterval(PageDelayMs);
    tmrResend.setInterval(ResendDelayMs);
    connect(&tmrRecord, &TClockTimer::timeout, this, &TSaveDownload::LayoutTick);
    connect(&tmrPage, &TClockTimer::timeout, this, &TSaveDownload::PageTick);
    connect(&tmrResend, &TClockTimer::timeout, this, &TSaveDownload::ResendTick);
}

void TSaveDownload::SetSaveCount(uint16_t v)
{
    FSaveCount = v;
    emit SaveCountChanged(v);
}

void TSaveDownload::SetRecordsPerPageText(const QString& text)
{
    FRecordsPerPage = DigitsValue(text);
    tmrRecord.start();
}

void TSaveDownload::StartLayout() { tmrRecord.start(); }

void TSaveDownload::SetPageCount(int v)
{
    FPageCount = v;
    emit PageCountChanged(v);
    if (FCurrPage > FPageCount) {
        // A rewrite by the program, not the user's change: no second download.
        FCurrPage = 1;
        emit CurrPageChanged(FCurrPage);
    }
}

void TSaveDownload::LayoutTick()
{
    tmrRecord.stop();
    const int total = FSaveCount;
    int per = FRecordsPerPage.value_or(0);
    // No number, or 0, would leave no pages at all.
    if (per <= 0)
        per = FPagePoints;
    if (total < per)
        per = total;
    FRecordsPerPage = per;
    FPagePer = per;
    emit RecordsPerPageChanged(per);
    SetPageCount(per > 0 ? (total + per - 1) / per : 0);
    GetSave();
}

void TSaveDownload::SetPageText(const QString& text) { SetCurrPage(DigitsValue(text).value_or(1)); }

void TSaveDownload::SetCurrPage(int page)
{
    FCurrPage = std::clamp(page, 1, std::max(FPageCount, 1));
    emit CurrPageChanged(FCurrPage);
    tmrPage.start();
}

void TSaveDownload::Prior()
{
    const int page = FCurrPage - 1;
    SetCurrPage(page <= 0 ? FPageCount : page);
}

void TSaveDownload::Next()
{
    const int page = FCurrPage + 1;
    SetCurrPage(page > FPageCount ? 1 : page);
}

void TSaveDownload::PageTick()
{
    tmrPage.stop();
    GetSave();
}

void TSaveDownload::GetSave()
{
    SupersedeRequests();
    emit PageStarted();
    const int total = FSaveCount;
    const int per = FPagePer;
    if (total <= 0 || per <= 0 || FPageCount <= 0) {
        StopDownload();
        return;
    }
    const int page = std::clamp(FCurrPage, 1, FPageCount);
    // Indexes are 16-bit on the wire; page × per never passes total here.
    FSaveStartIndex = static_cast<uint16_t>((page - 1) * per + 1);
    int count = per;
    if (page == FPageCount)
        count = total - (page - 1) * per;
    if (count >= total)
        count = total;
    FSaveEndIndex = static_cast<uint16_t>(FSaveStartIndex + count - 1);
    // Every page download gets its repeats, also one started by paging.
    FResendNum = 0;
    Request(FSaveStartIndex);
    tmrResend.start();
}

void TSaveDownload::Request(uint16_t index)
{
    FOutstanding = true;
    if (FCommander)
        (void)FCommander->Cmd_GetSave(index);
}

void TSaveDownload::SupersedeRequests()
{
    ++FGeneration;
    if (FOutstanding)
        FStale += 1 + FResendNum;
    FStale += FDuplicates;
    FDuplicates = 0;
    FLastTaken.clear();
}

void TSaveDownload::Take(const TReading& Reading)
{
    // Compared by the bytes that carry it: a reading with a value that is no
    // number still equals its repeat.
    const std::vector<uint8_t> payload = EncodeSavedReadingPayload(Reading);
    const QByteArray reply(reinterpret_cast<const char*>(payload.data()), static_cast<qsizetype>(payload.size()));
    if (FDuplicates > 0 && reply == FLastTaken) {
        --FDuplicates; // the answer to a repeat of the index before
        return;
    }
    if (FStale > 0) {
        --FStale;
        return;
    }
    if (!FOutstanding)
        return;

    const uint16_t index = FSaveStartIndex;
    // Repeats of this index may each still be answered.
    FDuplicates = FResendNum;
    FLastTaken = reply;
    const uint32_t next = uint32_t(index) + 1;
    FSaveStartIndex = static_cast<uint16_t>(next);
    tmrResend.stop();
    FResendNum = 0;
    const bool complete = next > FSaveEndIndex;
    FOutstanding = false;
    const uint64_t generation = FGeneration;
    emit SavedReading(index, Reading);
    if (complete) {
        emit Finished(true);
        return;
    }
    if (generation != FGeneration)
        return; // a receiver of the reading stopped or restarted the download
    Request(FSaveStartIndex);
    tmrResend.start();
}

void TSaveDownload::ResendTick()
{
    // A second without any reply: nothing sent before is still coming.
    FStale = 0;
    FDuplicates = 0;
    if (FResendNum >= MaxResends || !FOutstanding) {
        const bool wasRunning = FOutstanding;
        tmrResend.stop();
        FResendNum = 0;
        FOutstanding = false;
        if (wasRunning)
            emit Finished(false);
        return;
    }
    ++FResendNum;
    if (FCommander)
        (void)FCommander->Cmd_GetSave(FSaveStartIndex);
}

void TSaveDownload::StopDownload()
{
    tmrResend.stop();
    FResendNum = 0;
    const bool wasRunning = FOutstanding;
    FOutstanding = false;
    if (wasRunning)
        emit Finished(false);
}

void TSaveDownload::Abandon()
{
    tmrRecord.stop();
    tmrPage.stop();
    SupersedeRequests();
    StopDownload();
}

void TSaveDownload::LinkLost()
{
    Abandon();
    FStale = 0;
}
