#pragma once
// The meter's side of a connection as typed events. The engine frames and
// checks the replies; the session decodes each one once and publishes what
// it carries. The views and the command-line tools subscribe to the events
// they need instead of reading reply bytes of their own.
//
// Recording descriptions and samples are not taken here: the recording
// download reads them itself (on its worker thread for the samples), so the
// engine keeps routing them to the recording view's Receive.
#include "Reading.h"

#include <QDateTime>
#include <QObject>

#include <cstdint>
#include <functional>

class TCommander;

class TMeterSession : public QObject {
    Q_OBJECT
public:
    // Attaches to the engine: from now on it hands this session every
    // reply but the recording ones, and its notifications.
    explicit TMeterSession(TCommander& Engine, QObject* parent = nullptr);
    ~TMeterSession() override;
    TMeterSession(const TMeterSession&) = delete;
    TMeterSession& operator=(const TMeterSession&) = delete;

    TCommander& Engine() const { return FEngine; }

    // The clock that stamps a reading's arrival; the wall clock unless set.
    void SetClock(std::function<QDateTime()> Clock) { FClock = std::move(Clock); }

signals:
    // Every reply taken here, decodable or not, before what it carries.
    void ReplyReceived(uint8_t Code, uint32_t Size);
    // A live reading (reply 2) and when it came.
    void ReadingArrived(const TReading& Reading, const QDateTime& Arrived);
    // A live reading shorter than its flags require: nothing of it is used.
    void ReadingRefused(uint32_t Size);
    // One reading stored on the meter (reply 3), with its saving time.
    void SavedReadingArrived(const TReading& Reading);
    // The numbers of readings and recordings stored on the meter.
    void SaveCountArrived(uint16_t Count);
    void TrendCountArrived(uint16_t Count);
    // The meter acknowledged the last command; Refused follows when its
    // status says it did not carry it out (Code: the command's code).
    void Acknowledged();
    void Refused(uint8_t Code);
    // No acknowledgement came within the engine's wait.
    void AckTimedOut();

private:
    // True when the reply was taken here.
    bool Take(const uint8_t* Data, uint32_t Size);

    TCommander& FEngine;
    std::function<QDateTime()> FClock;
};
