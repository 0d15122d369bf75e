#pragma once
// Downloads the readings stored on the meter one page at a time: lays the
// pages out, asks for one index at a time, takes each reply as the index last
// asked for, repeats a request that goes unanswered and gives up after the
// repeats. Replies carry no index, so the bookkeeping here also keeps a late
// answer to a repeated or superseded request from shifting every later row.
//
// No widget in here: the saved-readings view drives it and shows what it
// tells, and a command-line program can run it on QtCore alone.
#include <QByteArray>
#include <QObject>
#include <QString>
#include "common/ClockTimer.h"
#include "protocol/Reading.h"

#include <cstdint>
#include <optional>

class TCommander;

class TSaveDownload : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultPagePoints = 20;
    static constexpr int LayoutDelayMs = 1000; // after a change of "Records per page"
    static constexpr int PageDelayMs = 500; // after a change of the page number
    static constexpr int ResendDelayMs = 1000; // without a reply
    static constexpr int MaxResends = 3;

    explicit TSaveDownload(TCommander* Commander = nullptr, QObject* parent = nullptr);

    TCommander* Commander() const { return FCommander; }
    void SetCommander(TCommander* c) { FCommander = c; }

    // Number of readings stored on the meter ("Total").
    uint16_t SaveCount() const { return FSaveCount; }
    void SetSaveCount(uint16_t v);
    // Readings per page when "Records per page" holds no number, or 0.
    int PagePoints() const { return FPagePoints; }
    void SetPagePoints(int v) { FPagePoints = v > 0 ? v : DefaultPagePoints; }

    // "Records per page" changed by the user or by the setting panel: the
    // pages are laid out again LayoutDelayMs later. Text that is no number
    // (or 0) stands for PagePoints.
    void SetRecordsPerPageText(const QString& text);
    // What the box holds now; nothing when it holds no number.
    std::optional<int> RecordsPerPage() const { return FRecordsPerPage; }

    int PageCount() const { return FPageCount; }
    // The page box changed (typing): read as a number (1 when it is none),
    // limited to 1..PageCount, shown, and downloaded PageDelayMs later.
    void SetPageText(const QString& text);
    int CurrPage() const { return FCurrPage; }
    void SetCurrPage(int page);
    // The buttons beside the page box; both wrap around.
    void Prior();
    void Next();

    // Starts the layout timer (what opening the view does).
    void StartLayout();
    // Timer ticks, public so that tests fire them without waiting.
    void LayoutTick(); // lays the pages out and downloads the page shown
    void PageTick(); // downloads the page shown
    void ResendTick(); // asks again, or gives up after MaxResends
    // Downloads the page shown.
    void GetSave();

    // A saved reading from the meter: taken as the index last asked for, or
    // dropped. (A reply that does not decode never comes here: it is not
    // taken for any index, and the repeat asks for it again.)
    void Take(const TReading& Reading);

    // Stops the download where it is (view closed, reading deleted): no
    // further request, and a reply still on its way adds no row.
    void Abandon();
    // The link to the meter is gone: as Abandon, and nothing sent before can
    // still be answered.
    void LinkLost();

    // A request is waiting for its reply.
    bool Downloading() const { return FOutstanding; }
    uint16_t SaveStartIndex() const { return FSaveStartIndex; }
    uint16_t SaveEndIndex() const { return FSaveEndIndex; }
    int ResendNum() const { return FResendNum; }
    // The readings per page that the last layout settled on.
    int PagePer() const { return FPagePer; }

    const TClockTimer& RecordTimer() const { return tmrRecord; }
    const TClockTimer& PageTimer() const { return tmrPage; }
    const TClockTimer& ResendTimer() const { return tmrResend; }

signals:
    void SaveCountChanged(uint16_t count);
    // The layout rewrote "Records per page" / the page box.
    void RecordsPerPageChanged(int per);
    void CurrPageChanged(int page);
    void PageCountChanged(int count);
    // A page download starts: the rows of the previous page go.
    void PageStarted();
    // One reading of the page, for index Index.
    void SavedReading(uint16_t Index, const TReading& Reading);
    // The download ended: every index of the page answered, or not.
    void Finished(bool Complete);

private:
    void SetPageCount(int v);
    void Request(uint16_t index);
    // Requests sent that may still be answered become replies to drop.
    void SupersedeRequests();
    void StopDownload();

    TCommander* FCommander = nullptr;
    uint16_t FSaveCount = 0;
    int FPagePoints = DefaultPagePoints;
    std::optional<int> FRecordsPerPage;
    int FPagePer = 0;
    int FPageCount = 0;
    int FCurrPage = 1;
    uint16_t FSaveStartIndex = 1;
    uint16_t FSaveEndIndex = DefaultPagePoints;
    int FResendNum = 0;

    // Reply bookkeeping. A request is outstanding from its sending until its
    // reply is taken or it is given up.
    bool FOutstanding = false;
    // Answers still owed to repeats of the index taken last: a reply equal to
    // FLastTaken while some are owed is such an answer.
    int FDuplicates = 0;
    QByteArray FLastTaken;
    // Answers still owed to requests of a page or download left behind.
    int FStale = 0;
    // Moves on whenever a download is left behind or restarted.
    uint64_t FGeneration = 0;

    TClockTimer tmrRecord;
    TClockTimer tmrPage;
    TClockTimer tmrResend;
};
