#include "Commander.h"

#include "Frame.h"
#include "Protocol.h"

#include <QThread>

#include <algorithm>
#include <cstring>

Q_LOGGING_CATEGORY(lcFrames, "zr417a.frames")

TCommander::TCommander()
    : FDot(QLocale::system().decimalPoint())
    , FFs(QLocale::system())
{
    FAckTimer.setSingleShot(true);
    QObject::connect(&FAckTimer, &QTimer::timeout, &FAckTimer, [this] { OnAckTimeout(); });
    FBacklogTimer.setSingleShot(true);
    QObject::connect(&FBacklogTimer, &QTimer::timeout, &FBacklogTimer, [this] { FBacklog = false; });
}

TCommander::~TCommander() = default;

uint16_t TCommander::CalCheckSum(const uint8_t* Data, uint16_t Size) { return ::CalCheckSum(Data, Size); }

QString TCommander::FrameDebugLine(const uint8_t* Data, uint32_t Size)
{
    static const char hex[] = "0123456789ABCDEF";
    QString line;
    line.reserve(static_cast<qsizetype>(Size) * 3);
    for (uint32_t i = 0; i < Size; ++i) {
        line += QLatin1Char(hex[Data[i] >> 4]);
        line += QLatin1Char(hex[Data[i] & 0x0F]);
        line += QLatin1Char(' ');
    }
    return line;
}

std::vector<uint8_t> TCommander::LastSent() const
{
    std::lock_guard<std::recursive_mutex> lock(FSendLock);
    return FSendData;
}

bool TCommander::Send(const uint8_t* Data, uint32_t Size)
{
    std::lock_guard<std::recursive_mutex> lock(FSendLock);
    FSendData.assign(Data, Data + Size);
    if (!FOnSend)
        return false;
    const bool ok = FOnSend(FSendData.data(), Size);
    // The wait belongs to the thread that owns the timer; the download
    // worker's sends do not arm it (nothing depends on it).
    if (ok && QThread::currentThread() == FAckTimer.thread()) {
        FAckTimer.start(FWaitACKTimeout);
        if (FBacklog && !FBacklogTimer.isActive())
            FBacklogTimer.start(BacklogAckWaitMs);
    }
    return ok;
}

bool TCommander::Cmd_Send(uint8_t ACode, const uint8_t* Data, uint32_t Size)
{
    // L = Size + 3 must fit its 16 bits.
    if (Size > 0xFFFFu - 3)
        return false;
    std::lock_guard<std::recursive_mutex> lock(FSendLock);
    const std::vector<uint8_t> frame = BuildFrame(ACode, Data, Size);
    qCDebug(lcFrames).noquote() << FrameDebugLine(frame.data(), static_cast<uint32_t>(frame.size()));
    return Send(frame.data(), static_cast<uint32_t>(frame.size()));
}

namespace {
std::vector<uint8_t> U16(uint16_t v)
{
    std::vector<uint8_t> p;
    PutU16(p, v);
    return p;
}
} // namespace

bool TCommander::Cmd_ChangeMode(uint16_t AMeasureCode)
{
    const auto p = U16(AMeasureCode);
    return Cmd_Send(Cmd::ChangeMode, p.data(), 2);
}

bool TCommander::Cmd_ChangeRange(uint8_t ARange, bool AAuto)
{
    const uint8_t p = AAuto ? 0 : ARange;
    return Cmd_Send(Cmd::ChangeRange, &p, 1);
}

bool TCommander::Cmd_SetRelValue(float ARelValue)
{
    std::vector<uint8_t> p;
    PutF32(p, ARelValue);
    return Cmd_Send(Cmd::SetRelValue, p.data(), 4);
}

bool TCommander::Cmd_SetMaxMin(uint8_t ACode) { return Cmd_Send(Cmd::SetMaxMin, &ACode, 1); }

bool TCommander::Cmd_GetData(bool Manual)
{
    const uint8_t p = Manual ? 0 : 1;
    return Cmd_Send(Cmd::GetData, &p, 1);
}

bool TCommander::Cmd_Save() { return Cmd_Send(Cmd::Save, nullptr, 0); }

bool TCommander::Cmd_GetSave(uint16_t AIndex)
{
    const auto p = U16(AIndex);
    return Cmd_Send(Cmd::GetSave, p.data(), 2);
}

bool TCommander::Cmd_GetSaveCount() { return Cmd_Send(Cmd::GetSaveCount, nullptr, 0); }

bool TCommander::Cmd_DeleteSave(uint16_t AIndex)
{
    const auto p = U16(AIndex);
    return Cmd_Send(Cmd::DeleteSave, p.data(), 2);
}

bool TCommander::Cmd_DeleteAllSave() { return Cmd_DeleteSave(Cmd::DeleteAllIndex); }

bool TCommander::Cmd_StartTrend(const QByteArray& AName, uint16_t AInterval, uint32_t ADuration)
{
    // Name field of 11 bytes, of which the meter takes at most 9 characters:
    // offset 9 is always the terminator, offset 10 stays 0.
    uint8_t p[17] = {};
    std::memcpy(p, AName.constData(), static_cast<size_t>(std::min<qsizetype>(AName.size(), 11)));
    p[TrendNameLength] = 0;
    p[10] = 0;
    p[11] = static_cast<uint8_t>(AInterval);
    p[12] = static_cast<uint8_t>(AInterval >> 8);
    for (int i = 0; i < 4; ++i)
        p[13 + i] = static_cast<uint8_t>(ADuration >> (8 * i));
    return Cmd_Send(Cmd::StartTrend, p, sizeof p);
}

bool TCommander::Cmd_StopTrend() { return Cmd_Send(Cmd::StopTrend, nullptr, 0); }

bool TCommander::Cmd_GetTrendDesc(uint16_t AIndex)
{
    const auto p = U16(AIndex);
    return Cmd_Send(Cmd::GetTrendDesc, p.data(), 2);
}

bool TCommander::Cmd_GetTrendSample(uint16_t ARecordIndex, uint32_t ASampleIndex)
{
    std::vector<uint8_t> p;
    PutU16(p, ARecordIndex);
    PutU32(p, ASampleIndex);
    return Cmd_Send(Cmd::GetTrendSample, p.data(), 6);
}

bool TCommander::Cmd_GetTrendCount() { return Cmd_Send(Cmd::GetTrendCount, nullptr, 0); }

bool TCommander::Cmd_DeleteTrend(uint16_t AIndex)
{
    const auto p = U16(AIndex);
    return Cmd_Send(Cmd::DeleteTrend, p.data(), 2);
}

bool TCommander::Cmd_DeleteAllTrend() { return Cmd_DeleteTrend(Cmd::DeleteAllIndex); }

bool TCommander::Cmd_Hold()
{
    const uint8_t p = Cmd::HoldKey;
    return Cmd_Send(Cmd::Hold, &p, 1);
}

void TCommander::OnAck(const uint8_t* Data, uint32_t Size)
{
    FAckTimer.stop();
    if (!FOnNotify)
        return;
    FOnNotify(mnACK, 0);
    // Code, the command acknowledged and its status, before the checksum.
    // A notifier may replace itself; the refusal goes to the one now set.
    if (Size >= 3 + 2 && Data[2] != 0 && FOnNotify)
        FOnNotify(mnRefused, Data[1]);
}

void TCommander::OnAckTimeout()
{
    // Single-shot: the timer is already idle; nothing is sent again.
    if (FOnNotify)
        FOnNotify(mnTimeouts, 0);
}

void TCommander::ResetReceive()
{
    FReceiveBuff.FrameHeader = 0;
    FReceiveBuff.DataSize = 0;
    FReceiveBuff.ReceivedSize = 0;
    FReceiveBuff.Data.clear(); // keeps the capacity for the next frame
    FReceiveBuff.HaveLengthLow = false;
    FReceiveBuff.LengthLow = 0;
    FReceiveBuff.Inner.clear();
    FReceiveBuff.ScanFrom = 0;
}

void TCommander::NewConnection()
{
    ResetReceive();
    FBacklog = true;
    FBacklogDropped = 0;
    FBacklogTimer.stop();
}

void TCommander::Receive(const uint8_t* Data, uint32_t Size)
{
    if (!Data || Size == 0)
        return;
    if (FInReceive) {
        FPendingChunks.emplace_back(Data, Data + Size);
        return;
    }
    // A receiver that throws must not leave reception blocked.
    struct TGuard {
        TCommander& c;
        ~TGuard()
        {
            c.FPendingChunks.clear();
            c.FInReceive = false;
        }
    } guard { *this };
    FInReceive = true;
    ReceiveChunk(Data, Size);
    // Chunks handed over while a receiver ran; the list may grow meanwhile.
    for (size_t i = 0; i < FPendingChunks.size(); ++i) {
        const std::vector<uint8_t> chunk = std::move(FPendingChunks[i]);
        ReceiveChunk(chunk.data(), static_cast<uint32_t>(chunk.size()));
    }
}

void TCommander::ReceiveChunk(const uint8_t* Data, uint32_t Size)
{
    TReceiveBuff& rb = FReceiveBuff;
    uint32_t pos = 0;
    // A rejected frame's bytes after its 0xAB, followed by the rest of the
    // chunk: a damaged byte costs that one frame, never the frames behind
    // it, whose header may already lie inside the rejected body.
    std::vector<uint8_t> again;
    const auto searchAgain = [&](std::vector<uint8_t> bytes) {
        bytes.insert(bytes.end(), Data + pos, Data + Size);
        again = std::move(bytes);
        Data = again.data();
        Size = static_cast<uint32_t>(again.size());
        pos = 0;
        ResetReceive();
    };
    // One step per byte or run of bytes: a loop, so no chunk can run the
    // stack out.
    while (pos < Size) {
        if (rb.FrameHeader == 0) {
            // Anything before a header byte is noise.
            const uint8_t* at = std::find(Data + pos, Data + Size, FrameHeader0);
            pos = static_cast<uint32_t>(at - Data);
            if (pos == Size)
                return;
            rb.FrameHeader = 1;
            ++pos;
            continue;
        }
        if (rb.FrameHeader == 1) {
            const uint8_t b = Data[pos++];
            if (b == FrameHeader1)
                rb.FrameHeader = 2;
            else if (b != FrameHeader0) // a repeated 0xAB may still begin the frame
                rb.FrameHeader = 0;
            continue;
        }

        if (rb.DataSize == 0) {
            if (!rb.HaveLengthLow) {
                rb.LengthLow = Data[pos++];
                rb.HaveLengthLow = true;
                continue;
            }
            const uint8_t high = Data[pos++];
            const uint16_t length = static_cast<uint16_t>(rb.LengthLow | (high << 8));
            if (length < 3 || length > Reply::MaxLength) {
                // No room for a code and a checksum, or longer than any
                // reply: not a frame.
                searchAgain({ rb.LengthLow, high });
                continue;
            }
            rb.DataSize = length;
            rb.ReceivedSize = 0;
            rb.Data.assign(length, 0);
            continue;
        }

        const uint32_t n = std::min<uint32_t>(Size - pos, rb.DataSize - rb.ReceivedSize);
        std::memcpy(rb.Data.data() + rb.ReceivedSize, Data + pos, n);
        rb.ReceivedSize = static_cast<uint16_t>(rb.ReceivedSize + n);
        pos += n;
        if (rb.ReceivedSize < rb.DataSize) {
            // A whole, checked frame inside a body still short of its length
            // means the length was damaged: that frame wins, at once, rather
            // than the live readings waiting for bytes that belong to others.
            if (const auto inner = FindInnerFrame(); inner) {
                searchAgain(std::vector<uint8_t>(rb.Data.begin() + *inner, rb.Data.begin() + rb.ReceivedSize));
                continue;
            }
            return;
        }

        const uint16_t length = rb.DataSize;
        const uint8_t* body = rb.Data.data();
        const uint16_t sum = static_cast<uint16_t>(
            CalCheckSum(body, static_cast<uint16_t>(length - 2)) + (length & 0xFF) + (length >> 8));
        if (sum != GetU16(body + length - 2)) {
            ++FBadFrames;
            std::vector<uint8_t> rejected { static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8) };
            rejected.insert(rejected.end(), rb.Data.begin(), rb.Data.end());
            searchAgain(std::move(rejected));
            continue;
        }
        // The body leaves the reassembly state before it is dispatched, so the
        // machine is back at header 0 even if a receiver throws.
        std::swap(rb.Data, FDispatchBody);
        ResetReceive();
        DispatchData(FDispatchBody.data(), length);
    }
}

std::optional<uint16_t> TCommander::FindInnerFrame()
{
    TReceiveBuff& rb = FReceiveBuff;
    const uint8_t* body = rb.Data.data();
    // New headers with their length fields in reach.
    for (; uint32_t(rb.ScanFrom) + 4 <= rb.ReceivedSize; ++rb.ScanFrom) {
        const uint16_t at = rb.ScanFrom;
        if (body[at] != FrameHeader0 || body[at + 1] != FrameHeader1)
            continue;
        const uint16_t length = GetU16(body + at + 2);
        if (length >= 3 && length <= Reply::MaxLength)
            rb.Inner.push_back({ at, uint32_t(at) + 4 + length });
    }
    // Of the frames now complete, the one that ended first and checks out.
    std::optional<uint16_t> winner;
    uint32_t winnerEnd = 0;
    for (auto it = rb.Inner.begin(); it != rb.Inner.end();) {
        if (it->End > rb.ReceivedSize) {
            ++it;
            continue;
        }
        const uint16_t length = static_cast<uint16_t>(it->End - it->Start - 4);
        const uint8_t* lengthBytes = body + it->Start + 2;
        const uint16_t sum = CalCheckSum(lengthBytes, static_cast<uint16_t>(length));
        if (sum == GetU16(lengthBytes + length) && (!winner || it->End < winnerEnd)) {
            winner = it->Start;
            winnerEnd = it->End;
        }
        it = rb.Inner.erase(it);
    }
    return winner;
}

void TCommander::DispatchData(const uint8_t* Data, uint32_t Size)
{
    // Entries are read at call time: a receiver may change the table.
    if (FBacklog) {
        // Only an acknowledgement of what was sent on this connection ends
        // the backlog; one that comes before anything was sent is old too.
        if (Data[0] != Reply::Ack || !FBacklogTimer.isActive()) {
            ++FBacklogDropped;
            return;
        }
        FBacklog = false;
        FBacklogTimer.stop();
    }
    ++FFramesReceived;
    // A copy: the session may go while it takes the reply.
    if (const TReplyMethod onReply = FOnReply; Data[0] != Reply::Ack && onReply && onReply(Data, Size))
        return;
    auto deliver = [&](int index) {
        if (TReceiver* r = FDockForms[index])
            r->Receive(Data, Size);
    };
    switch (Data[0]) {
    case Reply::Ack:
        OnAck(Data, Size);
        break;
    case Reply::Reading:
        deliver(DockLCD);
        deliver(DockRecord);
        break;
    case Reply::Saved:
        deliver(DockSave);
        break;
    case Reply::TrendDesc:
    case Reply::TrendSample:
        deliver(DockTrend);
        break;
    case Reply::Count: {
        // Code, sub-code and the 16-bit count, before the checksum.
        if (Size < 2 + 4 || !FDockForms.Panel)
            break;
        const uint16_t count = GetU16(Data + 2);
        if (Data[1] == Cmd::GetSaveCount)
            FDockForms.Panel->SaveCount(count);
        else if (Data[1] == Cmd::GetTrendCount)
            FDockForms.Panel->TrendCount(count);
        break;
    }
    default:
        break;
    }
}
