#include "ReplayPeer.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {
bool parseHexByte(const QByteArray& token, uint8_t& out)
{
    if (token.size() != 2)
        return false;
    bool ok = false;
    const uint value = token.toUInt(&ok, 16);
    out = static_cast<uint8_t>(value);
    return ok;
}
}

TReplayScript ParseReplay(const QByteArray& text)
{
    TReplayScript script;
    const QList<QByteArray> lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> tokens = line.simplified().split(' ');
        bool ok = tokens.size() >= 2;
        double time = ok ? tokens[0].toDouble(&ok) : 0;
        ok = ok && time >= 0 && (tokens[1] == "<" || tokens[1] == ">");
        TReplayEvent event;
        event.Time = time;
        for (int t = 2; ok && t < tokens.size(); ++t) {
            uint8_t b = 0;
            ok = parseHexByte(tokens[t], b);
            event.Bytes.push_back(b);
        }
        if (!ok) {
            script.BadLine = i + 1;
            script.Error = QStringLiteral("line %1 is not an event (\"<time> <|> <hex bytes>\"): %2")
                               .arg(i + 1)
                               .arg(QString::fromLatin1(line.left(60)));
            break;
        }
        if (tokens[1] == "<" && !event.Bytes.empty())
            script.Events.push_back(std::move(event));
    }
    return script;
}

bool LoadReplay(const QString& path, TReplayScript& script, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot open %1: %2").arg(path, f.errorString());
        return false;
    }
    script = ParseReplay(f.readAll());
    return true;
}

TReplayPeer::TReplayPeer(TReplayScript script, double speed)
    : FScript(std::move(script))
    , FSpeed(speed)
{
}

TReplayPeer::Clock::time_point TReplayPeer::DueTime(size_t index) const
{
    if (FSpeed <= 0)
        return FStart;
    const double seconds = FScript.Events[index].Time / FSpeed;
    return FStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

void TReplayPeer::Purge()
{
    std::lock_guard lock(FLock);
    FNext = 0;
    FOffset = 0;
    FStarted = false;
}

bool TReplayPeer::Finished() const
{
    std::lock_guard lock(FLock);
    return FNext >= FScript.Events.size();
}

size_t TReplayPeer::ToHost(uint8_t* Buffer, size_t Max, int TimeoutMs)
{
    std::unique_lock lock(FLock);
    if (!FStarted) {
        FStarted = true;
        FStart = Clock::now();
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(0, TimeoutMs));
    if (FNext >= FScript.Events.size()) {
        if (!FReported && FScript.BadLine) {
            FReported = true;
            std::fprintf(stderr, "zr417a: replay stopped at %s\n", qPrintable(FScript.Error));
        }
        // Nothing more will come: behave like a quiet line.
        FWake.wait_until(lock, deadline);
        return 0;
    }
    const auto due = DueTime(FNext);
    if (due > Clock::now()) {
        FWake.wait_until(lock, std::min(due, deadline));
        if (Clock::now() < due)
            return 0;
    }
    size_t copied = 0;
    // Deliver what is due, as a bridge would hand over one buffer of bytes.
    while (copied < Max && FNext < FScript.Events.size() && DueTime(FNext) <= Clock::now()) {
        const auto& bytes = FScript.Events[FNext].Bytes;
        const size_t n = std::min(Max - copied, bytes.size() - FOffset);
        std::memcpy(Buffer + copied, bytes.data() + FOffset, n);
        copied += n;
        FOffset += n;
        if (FOffset == bytes.size()) {
            ++FNext;
            FOffset = 0;
        }
    }
    return copied;
}
