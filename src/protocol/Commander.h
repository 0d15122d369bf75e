#pragma once
// The protocol engine: builds command frames, reassembles reply frames from
// chunks of any size, checks them and routes them to the receiving views.
#include "Receiver.h"

#include <QByteArray>
#include <QLocale>
#include <QLoggingCategory>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcFrames)

// mnRefused follows the mnACK of an acknowledgement whose status byte is not
// zero; its Code is the refused command's code.
enum TCommanderNotify { mnNone, mnTimeouts, mnACK, mnRefused };

using TSerialDataMethod = std::function<bool(const uint8_t* Data, uint32_t Size)>;
using TCommanderNotifyMethod = std::function<void(TCommanderNotify Notify, int32_t Code)>;
// Takes a checked reply (Data at the reply code, Size the frame's length
// field) before the table of receiving views; true when it took it.
using TReplyMethod = std::function<bool(const uint8_t* Data, uint32_t Size)>;

struct TReceiveBuff {
    uint8_t FrameHeader = 0;
    uint16_t DataSize = 0;
    uint16_t ReceivedSize = 0;
    std::vector<uint8_t> Data; // DataSize bytes while a body is collected
    // Low length byte held while a chunk ends between the two length bytes.
    bool HaveLengthLow = false;
    uint8_t LengthLow = 0;
    // Frames that may lie inside the body being collected (a damaged length
    // makes it run on into the frames behind it): the body offset of their
    // 0xAB and the offset where they end. ScanFrom is the first offset not
    // yet looked at for a header.
    struct TInner {
        uint16_t Start;
        uint32_t End;
    };
    std::vector<TInner> Inner;
    uint16_t ScanFrom = 0;
};

class TCommander {
public:
    TCommander();
    virtual ~TCommander();
    TCommander(const TCommander&) = delete;
    TCommander& operator=(const TCommander&) = delete;

    // Feeds one received chunk (any size, any alignment to frames).
    void Receive(const uint8_t* Data, uint32_t Size);
    // Forgets a half-received frame; a new connection starts from here.
    void ResetReceive();
    // A new connection: forgets a half-received frame, and drops every frame
    // until the meter acknowledges a command sent from now on (or has not
    // done so within BacklogAckWaitMs of the first one). What comes before is
    // what the cable held from before: a backlog logged now would carry
    // wrong times.
    void NewConnection();
    static constexpr int BacklogAckWaitMs = 1000;
    bool DroppingBacklog() const { return FBacklog; }
    // Frames dropped as backlog since the last NewConnection.
    uint32_t BacklogDropped() const { return FBacklogDropped; }
    // Whole frames with a good checksum dispatched since creation: any byte
    // may come from a line at the wrong rate, a frame only from the meter.
    uint64_t FramesReceived() const { return FFramesReceived; }
    // Whole frames dropped for a bad checksum since creation.
    uint32_t BadFrames() const { return FBadFrames; }
    // A frame has begun and is not complete yet.
    bool ReceiveInProgress() const { return FReceiveBuff.FrameHeader != 0; }

    [[nodiscard]] bool Send(const uint8_t* Data, uint32_t Size);
    [[nodiscard]] bool Cmd_Send(uint8_t ACode, const uint8_t* Data, uint32_t Size);

    [[nodiscard]] bool Cmd_ChangeMode(uint16_t AMeasureCode);
    [[nodiscard]] bool Cmd_ChangeRange(uint8_t ARange, bool AAuto);
    [[nodiscard]] bool Cmd_SetRelValue(float ARelValue);
    [[nodiscard]] bool Cmd_SetMaxMin(uint8_t ACode);
    [[nodiscard]] bool Cmd_GetData(bool Manual);
    [[nodiscard]] bool Cmd_Save();
    [[nodiscard]] bool Cmd_GetSave(uint16_t AIndex);
    [[nodiscard]] bool Cmd_GetSaveCount();
    [[nodiscard]] bool Cmd_DeleteSave(uint16_t AIndex);
    [[nodiscard]] bool Cmd_DeleteAllSave();
    // The characters of a recording's name that Cmd_StartTrend carries.
    static constexpr int TrendNameLength = 9;
    [[nodiscard]] bool Cmd_StartTrend(const QByteArray& AName, uint16_t AInterval, uint32_t ADuration);
    [[nodiscard]] bool Cmd_StopTrend();
    [[nodiscard]] bool Cmd_GetTrendDesc(uint16_t AIndex);
    [[nodiscard]] bool Cmd_GetTrendSample(uint16_t ARecordIndex, uint32_t ASampleIndex);
    [[nodiscard]] bool Cmd_GetTrendCount();
    [[nodiscard]] bool Cmd_DeleteTrend(uint16_t AIndex);
    [[nodiscard]] bool Cmd_DeleteAllTrend();
    [[nodiscard]] bool Cmd_Hold();

    TDockForms& DockForms() { return FDockForms; }

    void SetOnSend(TSerialDataMethod v)
    {
        std::lock_guard<std::recursive_mutex> lock(FSendLock);
        FOnSend = std::move(v);
    }
    // One notifier: where a meter session is attached it is the session's,
    // which publishes the notifications as signals to any number of takers.
    void SetOnNotify(TCommanderNotifyMethod v) { FOnNotify = std::move(v); }
    // The meter session (MeterSession.h) takes the replies it decodes here;
    // what it leaves goes to the table of receiving views.
    void SetOnReply(TReplyMethod v) { FOnReply = std::move(v); }

    uint16_t WaitACKTimeout() const { return FWaitACKTimeout; }
    void SetWaitACKTimeout(uint16_t ms) { FWaitACKTimeout = ms; }
    const QString& Dot() const { return FDot; }
    const QLocale& Fs() const { return FFs; }

    // Copy of the last frame handed to the transport.
    std::vector<uint8_t> LastSent() const;
    bool AckWaiting() const { return FAckTimer.isActive(); }

    // 16-bit sum of Size bytes.
    static uint16_t CalCheckSum(const uint8_t* Data, uint16_t Size);
    // The debug line written for a frame: "AB CD 03 00 08 0B 00 ".
    static QString FrameDebugLine(const uint8_t* Data, uint32_t Size);

private:
    // Routes one complete, checked body (Data at its code byte, Size = L).
    void DispatchData(const uint8_t* Data, uint32_t Size);
    void OnAck(const uint8_t* Data, uint32_t Size);
    void OnAckTimeout();

    std::vector<uint8_t> FSendData;
    uint16_t FWaitACKTimeout = 200;
    TSerialDataMethod FOnSend;
    TCommanderNotifyMethod FOnNotify;
    TReplyMethod FOnReply;
    TReceiveBuff FReceiveBuff;
    QString FDot;
    QLocale FFs;

    TDockForms FDockForms;
    QTimer FAckTimer;
    bool FBacklog = false;
    uint32_t FBacklogDropped = 0;
    uint64_t FFramesReceived = 0;
    uint32_t FBadFrames = 0;
    QTimer FBacklogTimer;
    mutable std::recursive_mutex FSendLock;
    // Chunks that arrive while a receiver runs (a nested event loop can hand
    // one over) wait here so frames stay in order and the body being
    // dispatched is not touched.
    bool FInReceive = false;
    std::vector<std::vector<uint8_t>> FPendingChunks;
    std::vector<uint8_t> FDispatchBody; // the complete body while it is routed
    void ReceiveChunk(const uint8_t* Data, uint32_t Size);
    // The body offset of a whole frame with a good checksum inside the body
    // being collected, if one has just completed there.
    std::optional<uint16_t> FindInnerFrame();
};
