/*
 * Reads a line-based traffic capture and plays the meter's side of it back. TReplayReader pulls
 * one line at a time, skips blanks and comments, and parses the rest into TReplayEvents. It stops
 * for good at the first bad or unreadable line and keeps that line's number and message until
 * Rewind. CheckReplay and ParseReplay run a reader ahead of time. TReplayPeer runs one lazily from
 * ToHost, holding one partly delivered meter event and releasing its bytes once the steady clock
 * reaches the event's scaled time.
 */
#include "ReplayPeer.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <cerrno> // program_invocation_short_name
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// An event line holds a few hundred characters; far more is not a capture.
constexpr qint64 MaxLineLength = 1 << 20;

bool ParseHexByte(QByteArrayView token, uint8_t& out)
{
    auto digit = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    if (token.size() != 2)
        return false;
    const int hi = digit(token[0]), lo = digit(token[1]);
    if (hi < 0 || lo < 0)
        return false;
    // Exactly two hex digits of either case are accepted; "4F" gives 4*16+15 = 79.
    out = static_cast<uint8_t>(hi * 16 + lo);
    return true;
}

enum class TLineKind { Skip, Event, Bad };

TLineKind ParseLine(const QByteArray& raw, TReplayEvent& event)
{
    const QByteArray line = raw.trimmed();
    if (line.isEmpty() || line.startsWith('#'))
        return TLineKind::Skip;
    // simplified() collapses runs of whitespace into single spaces, so the split yields no empty
    // tokens. For example, "1.25 < 4F 0a" becomes time 1.25, from the meter, bytes 0x4F 0x0A. A
    // line with only a time and a direction is an event with no bytes.
    const QList<QByteArray> tokens = line.simplified().split(' ');
    if (tokens.size() < 2 || (tokens[1] != "<" && tokens[1] != ">"))
        return TLineKind::Bad;
    bool ok = false;
    const double time = tokens[0].toDouble(&ok);
    if (!ok || !std::isfinite(time) || time < 0 || time > MaxReplaySeconds)
        return TLineKind::Bad;
    event.Time = time;
    event.FromMeter = tokens[1] == "<";
    event.Bytes.clear();
    event.Bytes.reserve(size_t(tokens.size() - 2));
    for (qsizetype t = 2; t < tokens.size(); ++t) {
        uint8_t b = 0;
        if (!ParseHexByte(tokens[t], b))
            return TLineKind::Bad;
        event.Bytes.push_back(b);
    }
    return TLineKind::Event;
}

} // namespace

QString EscapedLine(QByteArrayView line)
{
    constexpr qsizetype Shown = 60;
    QString out;
    // Only the first 60 bytes are shown. A backslash is doubled so it cannot be read as the start
    // of a \xNN escape, and bytes outside printable ASCII become two lower-case hex digits.
    for (qsizetype i = 0; i < std::min(line.size(), Shown); ++i) {
        const auto c = static_cast<uint8_t>(line[i]);
        if (c == '\\')
            out += QLatin1String("\\\\");
        else if (c >= 0x20 && c < 0x7F)
            out += QLatin1Char(char(c));
        else
            out += QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
    }
    if (line.size() > Shown)
        out += QLatin1String("...");
    return out;
}

TReplayReader::TReplayReader(std::unique_ptr<QIODevice> device)
    : FDevice(std::move(device))
{
}

bool TReplayReader::Next(TReplayEvent& event)
{
    while (!FEnded) {
        // In pieces: readLine(max) would allocate max bytes for every line.
        QByteArray line;
        char piece[4096];
        // readLine with a 4096-byte buffer returns at most 4095 characters, so a long line arrives
        // in pieces. The loop stops at a piece ending in a newline, at end of input, or once the
        // line has grown past MaxLineLength.
        while (line.size() <= MaxLineLength) {
            const qint64 n = FDevice->readLine(piece, sizeof piece);
            if (n <= 0)
                break;
            line.append(piece, n);
            if (piece[n - 1] == '\n')
                break;
        }
        // Getting no bytes at all means end of input or a read error. atEnd tells the two apart,
        // and only the error is reported, against the line that would have come next.
        if (line.isEmpty()) {
            FEnded = true;
            if (!FDevice->atEnd()) {
                FBadLine = FLine + 1;
                FError = QStringLiteral("line %1 cannot be read: %2").arg(FBadLine).arg(FDevice->errorString());
            }
            return false;
        }
        ++FLine;
        // A line is too long only when it passed the limit without reaching its newline; a long
        // line that did end is parsed as usual.
        const bool tooLong = line.size() > MaxLineLength && !line.endsWith('\n');
        const TLineKind kind = tooLong ? TLineKind::Bad : ParseLine(line, event);
        if (kind == TLineKind::Event)
            return true;
        if (kind == TLineKind::Bad) {
            // Setting FEnded makes every later Next return false without reading until Rewind, so
            // the line number and message stay as they are.
            FEnded = true;
            FBadLine = FLine;
            if (line.endsWith('\n'))
                line.chop(1);
            FError = QStringLiteral("line %1 is not an event (\"<time> <|> <hex bytes>\"): %2")
                         .arg(FLine)
                         .arg(EscapedLine(line));
            return false;
        }
    }
    return false;
}

void TReplayReader::Rewind()
{
    FDevice->seek(0);
    FLine = 0;
    FEnded = false;
    FBadLine = 0;
    FError.clear();
}

std::unique_ptr<TReplayReader> OpenReplay(const QString& path, QString* error)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot open %1: %2").arg(path, file->errorString());
        return nullptr;
    }
    return std::make_unique<TReplayReader>(std::move(file));
}

bool CheckReplay(TReplayReader& reader, const QString& path, QString* error)
{
    TReplayEvent event;
    bool ok = false;
    // The scan stops at the first meter event with bytes, so a malformed line after it is not
    // caught here and instead ends playback later.
    while (reader.Next(event)) {
        if (event.FromMeter && !event.Bytes.empty()) {
            ok = true;
            break;
        }
    }
    if (!ok && error) {
        *error = reader.BadLine() ? QStringLiteral("%1 is not a traffic capture: %2").arg(path, reader.Error())
                                  : QStringLiteral("%1 holds nothing the meter sent").arg(path);
    }
    // The check consumed lines, so rewinding gives playback the capture from its first line.
    reader.Rewind();
    return ok;
}

TReplayScript ParseReplay(const QByteArray& text)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(text);
    buffer->open(QIODevice::ReadOnly);
    TReplayReader reader(std::move(buffer));
    TReplayScript script;
    TReplayEvent event;
    while (reader.Next(event)) {
        if (event.FromMeter && !event.Bytes.empty())
            script.Events.push_back(event);
    }
    script.BadLine = reader.BadLine();
    script.Error = reader.Error();
    return script;
}

TReplayPeer::TReplayPeer(std::unique_ptr<TReplayReader> reader, double speed)
    : FReader(std::move(reader))
    , FSpeed(std::isfinite(speed) && speed > 0 ? speed : 0)
{
}

TReplayPeer::Clock::time_point TReplayPeer::DueTime(double seconds) const
{
    if (FSpeed <= 0)
        return FStart;
    // A slow speed may stretch a time past any sensible wait; hold it there.
    const double scaled = std::min(seconds / FSpeed, MaxReplaySeconds);
    return FStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(scaled));
}

bool TReplayPeer::Fetch()
{
    while (!FHaveCurrent) {
        if (!FReader->Next(FCurrent))
            return false;
        // Fetch skips ">" events and empty ones; each newly loaded event is delivered from its
        // first byte.
        FOffset = 0;
        FHaveCurrent = FCurrent.FromMeter && !FCurrent.Bytes.empty();
    }
    return true;
}

void TReplayPeer::Purge()
{
    std::lock_guard lock(FLock);
    FReader->Rewind();
    FHaveCurrent = false;
    FOffset = 0;
    // With FStarted false, the next ToHost takes a new start time, so timing restarts along with
    // the events. FReported stays set, so the early-end message prints at most once.
    FStarted = false;
}

bool TReplayPeer::Finished() const
{
    std::lock_guard lock(FLock);
    return !FHaveCurrent && FReader->AtEnd();
}

size_t TReplayPeer::ToHost(uint8_t* Buffer, size_t Max, int TimeoutMs)
{
    std::unique_lock lock(FLock);
    if (!FStarted) {
        FStarted = true;
        FStart = Clock::now();
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(0, TimeoutMs));
    // Once the reader has nothing more, the message goes to stderr once. The call then waits out
    // its timeout and returns 0, so a polling caller does not spin.
    if (!Fetch()) {
        if (!FReported && FReader->BadLine()) {
            FReported = true;
            std::fprintf(stderr, "%s: the replay ends early: %s\n",
                program_invocation_short_name, qPrintable(FReader->Error()));
        }
        // Nothing more will come: behave like a quiet line.
        FWake.wait_until(lock, deadline);
        return 0;
    }
    const auto due = DueTime(FCurrent.Time);
    if (due > Clock::now()) {
        // Waits for the earlier of the due time and the deadline, with the lock released while
        // waiting. If the event is still not due, nothing is delivered.
        FWake.wait_until(lock, std::min(due, deadline));
        if (Clock::now() < due)
            return 0;
    }
    size_t copied = 0;
    // Deliver what is due, as a bridge would hand over one buffer of bytes.
    while (copied < Max && Fetch() && DueTime(FCurrent.Time) <= Clock::now()) {
        const auto& bytes = FCurrent.Bytes;
        // Several due events can go out in one call, and an event larger than the space left is
        // split. With Max 4 and a 6-byte event, this call copies 4 bytes and leaves FOffset at 4;
        // the next call copies the last 2 before moving on.
        const size_t n = std::min(Max - copied, bytes.size() - FOffset);
        std::memcpy(Buffer + copied, bytes.data() + FOffset, n);
        copied += n;
        FOffset += n;
        if (FOffset == bytes.size())
            FHaveCurrent = false;
    }
    return copied;
}
