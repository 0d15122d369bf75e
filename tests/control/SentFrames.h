#pragma once
// Records the command frames an engine hands to its transport.
#include "protocol/Commander.h"

#include <QByteArray>

#include <vector>

struct TSentFrame {
    uint8_t Code = 0;
    QByteArray Payload;
};

class TSentFrames {
public:
    explicit TSentFrames(TCommander& c)
    {
        c.SetOnSend([this](const uint8_t* data, uint32_t size) {
            // AB CD, length (code + payload + checksum), code, payload, checksum
            if (size >= 7) {
                const uint32_t len = data[2] | (data[3] << 8);
                Frames.push_back({ data[4],
                    QByteArray(reinterpret_cast<const char*>(data + 5), int(len) - 3) });
            }
            return true;
        });
    }
    std::vector<TSentFrame> Frames;
    void Clear() { Frames.clear(); }
    // Codes sent, in order.
    QList<int> Codes() const
    {
        QList<int> r;
        for (const auto& f : Frames)
            r << f.Code;
        return r;
    }
};
