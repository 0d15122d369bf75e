#pragma once
// `stream`: live readings as rows, one flushed line each, until a number of
// samples, a duration, a signal or the cable going away.
#include "CliLink.h"
#include "RowFormat.h"

#include "log/RecordRowBuilder.h"
#include "protocol/Reading.h"
#include "protocol/Receiver.h"

#include <QIODevice>
#include <QTimer>

#include <optional>

struct TStreamSettings {
    int64_t Samples = 0; // 0: no limit
    int64_t TimeMs = 0; // 0: no limit
    int IntervalMs = 0; // 0: every reading
};

class TStreamRun : public QObject, private TReceiver {
    Q_OBJECT
public:
    TStreamRun(TCliLink& Link, QIODevice& Out, const TRowFormat& Format, TStreamSettings Settings);
    ~TStreamRun() override;

    // Starts the meter's stream and runs until the end; returns the exit
    // status and, on failure, a message.
    int Run(QString& Error);
    // Ends the run with this status (a signal, the cable gone).
    void Finish(int Status, const QString& Error = {});
    int Rows() const { return FBuilder.Count(); }

private:
    void Receive(const uint8_t* Data, uint32_t Size) override;
    void Tick();
    void Write(const TReading& r);

    TCliLink& FLink;
    QIODevice& FOut;
    const TRowFormat& FFormat;
    TStreamSettings FSettings;
    TRecordStore FStore;
    TRecordRowBuilder FBuilder { FStore };
    std::optional<TReading> FLatest; // with an interval: the reading not yet logged
    QTimer FTick;
    QTimer FDeadline;
    std::optional<int> FStatus;
    QString FError;
};
