#pragma once
// `stream`: live readings as rows, one line written at a time, until a number
// of samples, a duration, a signal, the cable going away, or an output that
// cannot take the next line (a full disk; a reader that went away).
#include "CliLink.h"
#include "LineOutput.h"
#include "RowFormat.h"

#include "log/RecordLimits.h"
#include "log/RecordRowBuilder.h"
#include "protocol/Reading.h"

#include <QIODevice>
#include <QTimer>

#include <optional>

struct TStreamSettings {
    int64_t Samples = 0; // 0: no limit
    int64_t TimeMs = 0; // 0: no limit
    int IntervalMs = 0; // 0: every reading
    bool Utc = false; // times in UTC ("Z"), else local with their offset
    int TimeoutMs = 5000; // no reading for this long ends the run as failed; 0: wait for ever
    TLimits Limits; // with any: the rows' limit column
    bool StopOnLimit = false; // end with BeyondLimit after the first row beyond a limit
};

// Why no reading arrives, as far as the link can tell.
QString SilenceMessage(const TCliLink& Link, int TimeoutMs);

class TStreamRun : public QObject {
    Q_OBJECT
public:
    TStreamRun(TCliLink& Link, TLineOutput& Out, const TRowFormat& Format, TStreamSettings Settings);

    // Starts the meter's stream and runs until the end; returns the exit
    // status and, on failure, a message.
    int Run(QString& Error);
    // Ends the run with this status (a signal, the cable gone).
    void Finish(int Status, const QString& Error = {});
    int Rows() const { return FBuilder.Count(); }

private:
    void OnReading(const TReading& r, const QDateTime& Arrived);
    void Tick();
    // At: when the row was taken (the wall clock).
    void Write(const TReading& r, const QDateTime& At);

    TCliLink& FLink;
    TLineOutput& FOut;
    const TRowFormat& FFormat;
    TStreamSettings FSettings;
    TRecordStore FStore;
    TRecordRowBuilder FBuilder { FStore };
    std::optional<TReading> FLatest; // with an interval: the reading not yet logged
    QTimer FTick;
    QTimer FDeadline;
    QTimer FHangup; // notices a reader that went away between two readings
    QTimer FSilence;
    std::optional<int> FStatus;
    QString FError;
};
