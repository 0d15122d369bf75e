/*
 * Answers one command frame by looking its code up in a table of 256 entries, running the handler
 * only when the payload size matches, and putting the acknowledgement ahead of any replies.
 */
#include "SimCommandTable.h"

#include "protocol/Protocol.h"

void TSimCommandTable::Add(uint8_t Code, size_t PayloadSize, THandler Handler)
{
    FEntries[Code] = { PayloadSize, std::move(Handler) };
}

std::vector<TSimReply> TSimCommandTable::Dispatch(const TSimFrame& Command, int64_t Now) const
{
    std::vector<TSimReply> replies;
    // A uint8_t code always indexes inside the 256 entries, so no bounds check is needed.
    const TEntry& e = FEntries[Command.Code];
    bool accepted = false;
    if (e.Handler && Command.Payload.size() == e.PayloadSize)
        accepted = e.Handler(Command.Payload, Now, replies);
    if (!accepted)
        replies.clear(); // a refusal carries nothing else
    replies.insert(replies.begin(), TSimReply { Reply::Ack, { Command.Code, static_cast<uint8_t>(accepted ? 0 : 1) } });
    return replies;
}
