#pragma once
// `saved`: every reading stored on the meter, through the saved-readings
// view's own download (log/core: one index at a time, repeats, replies taken
// for the index asked for), as rows of the record table dated by their
// stored time.
#include "CliAsk.h"
#include "RowFormat.h"

#include "log/RecordRowBuilder.h"
#include "log/core/SaveDownload.h"

#include <QIODevice>
#include <QObject>

#include <functional>
#include <optional>

class TSavedFetch : public QObject {
    Q_OBJECT
public:
    // Progress: where "saved readings: k of N" is kept up to date (a
    // terminal), or null.
    TSavedFetch(TCliLink& Link, const TRowFormat& Format, QIODevice* Progress);
    ~TSavedFetch() override;

    // Downloads readings 1 to Count. Returns the exit status; on failure
    // Error says how far it came.
    int Run(uint16_t Count, QString& Error);
    // One line per reading, in index order.
    const QByteArray& Lines() const { return FLines; }

private:
    void Take(uint16_t Index, const TReading& Reading);

    TCliLink& FLink;
    const TRowFormat& FFormat;
    QIODevice* FProgress;
    TSaveDownload FDownload;
    TRecordStore FStore;
    TRecordRowBuilder FBuilder { FStore };
    QByteArray FLines;
    uint16_t FCount = 0;
    bool FProgressShown = false;
    std::optional<bool> FComplete;
};

// Deletes every reading stored on the meter, after the Written readings of a
// download are safely out: only when the meter still stores as many, and
// checked by asking for the count again.
// MaySend is asked right before the delete goes out; false stops it there.
int DeleteAllSaved(TCliLink& Link, uint16_t Written, const TAskTiming& Timing, QString& Error,
    const std::function<bool()>& MaySend = {});
