#pragma once
// The live record log: turns the meter's readings into rows of a table,
// shows them in a grid, feeds the live chart one point per row, and saves,
// loads, prints and exports the table. The saved-readings view derives from
// it and switches on IsSave.
#include "RecordLimits.h"
#include "RecordModel.h"
#include "RecordRowBuilder.h"
#include "RecordTrigger.h"
#include "display/ChartFeed.h"
#include "display/ChartRowSource.h"
#include "common/DockableForm.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QTableView;
class QToolButton;
class TRecordCsvLog;
class TRecordStatsStrip;

class TfrmRecord : public TDockableForm, public TRecordRowSource {
    Q_OBJECT
public:
    explicit TfrmRecord(QWidget* parent = nullptr);
    ~TfrmRecord() override;

    void SetCommander(TCommander* c) override;

    // A reply frame: decoded (a live reading, or a saved one for the saved
    // readings' log, numbered SaveID) and handed to the typed entries below.
    // A frame that does not decode is ignored.
    void Receive(const uint8_t* Data, uint32_t Size) override;
    // A live reading that arrived at Arrived. With Rate 0 or less it is
    // logged at once, else the newest is kept for the sampling tick; a
    // reading with a lead error is not logged. A pause of more than GapMs
    // since the reading before marks the next point on the chart.
    void TakeReading(const TReading& Reading, const QDateTime& Arrived);
    // A reading stored on the meter under Index: always a row.
    void TakeSavedReading(uint16_t Index, const TReading& Reading);
    // Logs one live reading now, as far as the log's rules admit it; false
    // when the reading was refused (a value without a reading).
    bool Display(const TReading& Reading);

    // The live chart, told of every row the log appends and of every
    // emptying (not owned; null: none).
    void SetChart(TChartFeed* Chart);

    int Rate() const { return FRate; }
    void SetRate(int v);
    bool Running() const { return FRunning; }
    void SetRunning(bool v);
    int Record_Points() const { return FRecord_Points; }
    void SetRecord_Points(int v) { FRecord_Points = v; }
    bool Record_IsInfinite() const { return FRecord_IsInfinite; }
    void SetRecord_IsInfinite(bool v) { FRecord_IsInfinite = v; }
    bool IsSkipRepeat() const { return FIsSkipRepeat; }
    void SetIsSkipRepeat(bool v) { FIsSkipRepeat = v; }
    bool IsSave() const { return FIsSave; }
    // Saved readings are pages, not a run: they show no statistics.
    void SetIsSave(bool v);
    int SaveID() const { return FSaveID; }
    void SetSaveID(int v) { FSaveID = v; }
    bool COMP() const { return FCOMP; }
    bool Record_() const { return FRecord_; }

    TRecordModel* Model() const { return FModel; }
    QTableView* Grid() const { return FGrid; }
    // The statistics strip under the grid. Hidden, it takes no rows; shown
    // again, it catches up once.
    TRecordStatsStrip* StatsStrip() const { return FStatsStrip; }
    bool StatsShown() const { return FStatsShown; }
    void SetStatsShown(bool v);
    // Limits of the main reading: each new row notes where it stood, shown
    // in a "Limit" column of the grid and of the CSV forms while any is set.
    void SetLimits(const TLimitSet& Limits);
    const TLimitSet& Limits() const { return FLimits; }
    // Logging that starts and stops on a condition of the main reading.
    // New conditions arm it again, and so does Clear.
    void SetLogConditions(const TLogCondition& Start, const TLogCondition& Stop);
    const TLogTrigger& Trigger() const { return FTrigger; }
    int RecordCount() const override { return FModel->Store().Count(); }
    // A field of a row as text (the time as the grid shows it).
    QString RecordText(int row, int field) const;
    // The chart's read-out: the main value and unit of row Row (0-based).
    bool MainValueOfRow(int Row, QString& MainValue, QString& MainUnit) const override;

    // Readings that pause this long, or a link that closes, show as a gap
    // on the chart before the next point (the LCD turns stale as soon).
    static constexpr int GapMs = 3000;

    // The sampling timer, and its tick (tests fire it by hand).
    const QTimer& SamplingTimer() const { return FTimer; }
    void SamplingTick();
    // Where the live rows take their time from (tests use a virtual clock).
    void SetClock(std::function<QDateTime()> clock) { FClock = std::move(clock); }

    // Empties the table and the chart (what "Clear" does after its question).
    void ClearRecords();
    // The table holds live rows that were written to no file: not saved,
    // exported or logged to a file since they came.
    bool HasUnsavedRows() const { return FUnsaved && RecordCount() > 0; }
    // Save as the Save button does; false when the user cancelled or the
    // file could not be written (which the user was told).
    bool SaveRowsToFile();

    // A change of function starts a new table. The rows of the old one are
    // first written to a new record file in this folder (default: the
    // user's data folder), in the background; they leave the table only once
    // the file is written, and StatusMessage names it. Meanwhile, and for
    // good when the file cannot be written (a full disk), the new function's
    // rows follow them in the table, and StatusMessage says why.
    QString BackupFolder() const;
    void SetBackupFolder(const QString& folder) { FBackupFolder = folder; }
    bool BackupRunning() const { return FBackup != nullptr; }
    // Waits for a running backup and takes its outcome at once.
    void FinishBackup();
    // The grid keeps the newest row in view while it is scrolled to the end.
    bool FollowsNewRows() const { return FFollow; }

    // StatusMessage (the view base's) says when a backup was written or the log is full.


    // Files. The Save/Load/Print/Export buttons ask through TDialogs and
    // then run these; they report through TDialogs as well.
    static QString SaveFileNameFor(const QString& chosen); // extension rule
    // The kinds of record file that Save and Load offer, named alike everywhere.
    static QString RecordFileFilter();
    // error gets the system's reason when writing fails.
    [[nodiscard]] bool SaveToFile(const QString& fileName, QString* error = nullptr) const;
    bool LoadFromFile(const QString& fileName);
    [[nodiscard]] bool ExportCsv(const QString& fileName, QString* error = nullptr) const;
    // Log to file: every row the log appends also goes to this CSV file.
    [[nodiscard]] bool StartLogToFile(const QString& fileName, QString* error = nullptr);
    void StopLogToFile();
    bool LogToFileActive() const;

    void SetReportTitle(const QString& t) { FReportTitle = t; }
    const QString& ReportTitle() const { return FReportTitle; }
    [[nodiscard]] bool PrintToPdf(const QString& fileName, const QDateTime& printed = QDateTime::currentDateTime()) const;

    // The toolbar's actions, as the user would run them.
    void SaveClick();
    void LoadClick();
    void PrintClick();
    void ClearClick();
    void ExportCsvClick();
    void LogToFileClick(bool on);

    // Room for the buttons as they wrap at the view's width, so a narrow or
    // low place never lays them over the grid.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void ReportSave(bool ok, const QString& fileName, const QString& error);
    // Writes rows as Save writes the table's.
    [[nodiscard]] bool SaveStoreToFile(const TRecordStore& store, const QString& fileName, QString* error) const;

    QToolButton* btnSave = nullptr;
    QToolButton* btnExportCsv = nullptr;
    QToolButton* btnLogToFile = nullptr;
    QToolButton* btnLoad = nullptr;
    QToolButton* btnPrint = nullptr;
    QToolButton* btnClear = nullptr;

    bool FHideColumn = true;

    // The toolbar row (ends in a stretch) and the view's column of rows
    // (toolbar, grid), for views that add controls of their own.
    QBoxLayout* FToolBar = nullptr;
    int FToolBarRows = 0; // extra height of the wrapped buttons at the last width
    QBoxLayout* FLayout = nullptr;
    TRecordStatsStrip* FStatsStrip = nullptr;
    bool FStatsShown = true;

private:
    TLimitSet FLimits;
    TLogTrigger FTrigger;
    bool FWaitReported = false;
    QString ConditionText(const TLogCondition& c, const QString& unit) const;
    QDateTime Now() const;
    // The reading's flags, and the columns of the values it carries.
    void ShowFlags(const TReading& r);
    // Whether the start and stop conditions let this live row in; says so when that changes.
    bool AdmitByTrigger(const TRecordStore& store, const TRecordRow& row);
    // Writes a copy of the table's rows to a backup file in the background.
    void StartBackup();
    // Plots every row of the table anew.
    void ReplotChart();
    // A row's marks on the chart: overloads, and a gap before a row of
    // another quantity than the row before.
    static uint8_t ChartMarksOfRow(const TRecordStore& store, const TRecordRow& row, const TRecordRow* before);
    QChar DecimalPoint() const;
    double NowOle() const;
    void SetColumnVisible(int column, bool visible);
    double ChartValueOfRow(const TRecordRow& r) const;

    static uint8_t ChartMarksOfText(const QString& mainValue);
    // Whether row measures another quantity than the row before it.
    static bool OtherQuantity(const TRecordStore& store, const TRecordRow& before, const TRecordRow& row);

    TRecordModel* FModel = nullptr;
    // Makes the rows, live and saved, in FModel's table; keeps the names
    // and scale bounds that carry over from one reading to the next.
    std::unique_ptr<TRecordRowBuilder> FBuilder;
    TChartFeed* FChart = nullptr;
    QTableView* FGrid = nullptr;
    QTimer FTimer;
    // The header sizes its columns only when it lays itself out; new rows
    // do not, so it is asked again shortly after rows arrive.
    QTimer FFitColumns;
    std::function<QDateTime()> FClock;
    std::unique_ptr<TRecordCsvLog> FCsvLog;
    QString FReportTitle = tr("Test Data");
    QString FBackupFolder;
    QFutureWatcher<QString>* FBackup = nullptr;
    // The table's first rows, which the running backup holds (none once
    // the table was cleared), and the file it writes.
    int FBackupRows = 0;
    int FBackupCount = 0; // the rows in the file
    // Where the present function's rows begin in the table: their numbers
    // count from 1 there, so a row keeps its number when rows before it leave.
    int FFunctionFirstRow = 0;
    QString FBackupName;
    bool FFollow = true;
    bool FFullReported = false;
    // Written by the const saves: whether the rows are in a file is no part of the table.
    mutable bool FUnsaved = false;
    bool FColumnVisible[RecordFieldCount] = {};

    bool FAux1 = false, FAux2 = false, FAux3 = false;
    bool FIsSkipRepeat = false;
    int FRecord_Points = 5000;
    bool FRecord_IsInfinite = true;
    int FRate = 0;
    QString FOldValue;
    QString FMainValue;
    bool FMaxMin = false, FRel = false;
    bool FIsSave = false;
    int FSaveID = 0;
    // The newest live reading, for the sampling tick.
    std::optional<TReading> FLatest;
    bool FLEAD_X = false;
    bool FRunning = false;
    QString FPrevMode;
    bool FClear = false;
    bool FRecord_ = false;
    bool FCOMP = false;
    bool FBar = false;
    bool FHaveNewData = false;
    // The chart's next point comes after a gap in the readings.
    bool FGapPending = false;
    QDateTime FLastReadingAt;
    uint8_t FMainOL = 0;
};
