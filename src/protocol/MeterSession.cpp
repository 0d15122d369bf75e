/*
 * Turns the engine's replies and notifications into Qt signals. The constructor installs a reply
 * hook and a notifier on the engine, and the destructor clears both so the engine stops calling
 * into a destroyed session. Take claims only live readings, saved readings and counts; it emits
 * ReplyReceived first and then the decoded event. Any other code returns false, so the engine
 * routes that reply on.
 */
#include "MeterSession.h"

#include "Commander.h"
#include "Frame.h"
#include "Protocol.h"

TMeterSession::TMeterSession(TCommander& Engine, QObject* parent)
    : QObject(parent)
    , FEngine(Engine)
{
    FEngine.SetOnReply([this](const uint8_t* Data, uint32_t Size) { return Take(Data, Size); });
    FEngine.SetOnNotify([this](TCommanderNotify Notify, int32_t Code) {
        switch (Notify) {
        case mnACK: emit Acknowledged(); break;
        case mnRefused: emit Refused(static_cast<uint8_t>(Code)); break;
        case mnTimeouts: emit AckTimedOut(); break;
        case mnNone: break;
        }
    });
}

TMeterSession::~TMeterSession()
{
    FEngine.SetOnReply({});
    FEngine.SetOnNotify({});
}

bool TMeterSession::Take(const uint8_t* Data, uint32_t Size)
{
    // Data points at the reply code, while Size is the frame's length field, which also counts the
    // two checksum bytes.
    const uint8_t code = Data[0];
    if (code != Reply::Reading && code != Reply::Saved && code != Reply::Count)
        return false;
    emit ReplyReceived(code, Size);
    switch (code) {
    case Reply::Reading:
        if (const std::optional<TReading> r = DecodeReading(Data, Size))
            emit ReadingArrived(*r, FClock ? FClock() : QDateTime::currentDateTime());
        else
            emit ReadingRefused(Size);
        break;
    case Reply::Saved:
        // A saved reading that does not decode is not taken for any index:
        // the download's repeat asks for it again.
        if (const std::optional<TReading> r = DecodeSavedReading(Data, Size))
            emit SavedReadingArrived(*r);
        break;
    case Reply::Count:
        // Code, the command answered and the 16-bit count, before the checksum.
        if (Size < 2 + 4)
            break;
        if (Data[1] == Cmd::GetSaveCount)
            emit SaveCountArrived(GetU16(Data + 2));
        else if (Data[1] == Cmd::GetTrendCount)
            emit TrendCountArrived(GetU16(Data + 2));
        break;
    default:
        break;
    }
    return true;
}
