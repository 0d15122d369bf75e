#include "Record.h"

#include "RecordCsv.h"
#include "RecordFile.h"
#include "RecordReport.h"
#include "RecordRowBuilder.h"
#include "RecordStatsStrip.h"
#include "protocol/Commander.h"
#include "protocol/Reading.h"
#include "waveform/WaveformModel.h"
#include "common/Dialogs.h"
#include "common/WrapLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QPromise>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QThreadPool>
#include <QHeaderView>
#include <QLocale>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// What the log tells no chart at all (the saved-readings view, a log
// without a chart).
class TNoChart final : public TChartFeed {
public:
    void AddPoint(double, float, uint8_t) override { }
    void ClearPoints() override { }
    void SetRange(int, int) override { }
    void SetYLabelFormat(const QString&) override { }
    void SetAUnit(const QString&) override { }
};
TNoChart NoChart;

// Rate is in seconds; a period beyond the timer's int milliseconds stays at its longest.
int RatePeriodMs(int rate) { return int(std::min<qint64>(qint64(rate) * 1000, std::numeric_limits<int>::max())); }

QToolButton* MakeButton(QWidget* parent, QLayout* layout, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(b);
    return b;
}

} // namespace

TfrmRecord::TfrmRecord(QWidget* parent)
    : TDockableForm(parent)
{
    setWindowTitle(tr("Record"));
    FModel = new TRecordModel(this);
    FBuilder = std::make_unique<TRecordRowBuilder>(FModel->Store());
    FChart = &NoChart;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Buttons wrap onto a second row when their captions are too long for
    // the view's width (as in some languages).
    auto* bar = new TWrapLayout;
    bar->setContentsMargins(2, 2, 2, 2);
    btnSave = MakeButton(this, bar, tr("Save"), tr("Save the logged readings to a file (Ctrl+S)"));
    btnExportCsv = MakeButton(this, bar, tr("Export CSV"),
        tr("Export the records as comma-separated values"));
    btnLogToFile = MakeButton(this, bar, tr("Log to file"),
        tr("Write every new record to a CSV file as it comes"));
    btnLogToFile->setCheckable(true);
    btnLoad = MakeButton(this, bar, tr("Load"), tr("Show the readings of a saved record file in the log (Ctrl+O)"));
    btnPrint = MakeButton(this, bar, tr("Print"), tr("Print the logged readings, with a preview first"));
    btnClear = MakeButton(this, bar, tr("Clear"), tr("Remove every row from the log"));
    bar->addStretch(1);
    layout->addLayout(bar);
    FToolBar = bar;
    FLayout = layout;

    FGrid = new QTableView(this);
    FGrid->setHorizontalHeader(new TRecordHeaderView(FGrid));
    FGrid->setModel(FModel);
    FGrid->setItemDelegate(new TRecordCellDelegate(FGrid));
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setWordWrap(false);
    // Tab leaves the grid for the next control; the arrows move in it.
    FGrid->setTabKeyNavigation(false);
    // Fixed row heights: the grid can jump to any of a million rows at once.
    FGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FGrid->verticalHeader()->setDefaultSectionSize(FGrid->fontMetrics().height() + 4);
    FGrid->verticalHeader()->hide();
    // Two rows and a half below the header, whatever else wants the room.
    FGrid->setMinimumHeight(FGrid->horizontalHeader()->sizeHint().height() + FGrid->horizontalScrollBar()->sizeHint().height()
        + 5 * FGrid->verticalHeader()->defaultSectionSize() / 2 + 2 * FGrid->frameWidth());
    // Columns as wide as their contents, judged by the rows in view, so
    // the values show without scrolling sideways however long the log is.
    FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    FGrid->horizontalHeader()->setResizeContentsPrecision(64);
    // The value the log is for, and its unit, come right after the time, so
    // that a narrow view shows them whatever the other columns' titles in
    // the language take; where a row stood against the limits goes with
    // them. The table and its files keep their order.
    QHeaderView* header = FGrid->horizontalHeader();
    header->moveSection(header->visualIndex(fMainValue), fTime + 1);
    header->moveSection(header->visualIndex(fMainUnit), fTime + 2);
    connect(FModel, &QAbstractItemModel::columnsInserted, this, [header] {
        if (header->count() > TRecordModel::LimitColumn)
            header->moveSection(header->visualIndex(TRecordModel::LimitColumn), header->visualIndex(fMainUnit) + 1);
    });
    layout->addWidget(FGrid, 1);
    FStatsStrip = new TRecordStatsStrip(FModel->Store(), this);
    layout->addWidget(FStatsStrip);
    for (bool& v : FColumnVisible)
        v = true;

    connect(btnSave, &QToolButton::clicked, this, [this] { SaveClick(); });
    connect(btnExportCsv, &QToolButton::clicked, this, [this] { ExportCsvClick(); });
    connect(btnLogToFile, &QToolButton::clicked, this, [this](bool on) { LogToFileClick(on); });
    connect(btnLoad, &QToolButton::clicked, this, [this] { LoadClick(); });
    connect(btnPrint, &QToolButton::clicked, this, [this] { PrintClick(); });
    connect(btnClear, &QToolButton::clicked, this, [this] { ClearClick(); });
    // The usual keys while the log has the focus; they do what the buttons
    // do, and nothing while a button is unavailable.
    for (const auto& [key, button] : { std::pair { QKeySequence::Save, btnSave }, std::pair { QKeySequence::Open, btnLoad } }) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [b = button] {
            if (b->isVisible() && b->isEnabled())
                b->click();
        });
    }

    FModel->SetDecimalPoint(DecimalPoint());
    FStatsStrip->SetDecimalPoint(DecimalPoint());
    // Like a terminal: new rows scroll into view while the grid shows the
    // end of the table; a user looking at older rows is left in peace. Only
    // the position the user scrolls to decides: a grid that is resized,
    // hidden or moved to another place keeps following as it did.
    QScrollBar* sb = FGrid->verticalScrollBar();
    connect(sb, &QScrollBar::rangeChanged, this, [this, sb](int, int max) {
        if (FFollow)
            sb->setValue(max);
    });
    connect(sb, &QScrollBar::valueChanged, this, [this, sb](int v) { FFollow = v >= sb->maximum(); });
    FFitColumns.setSingleShot(true);
    FFitColumns.setInterval(250);
    connect(&FFitColumns, &QTimer::timeout, this, [this] { FGrid->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents); });
    connect(FModel, &QAbstractItemModel::rowsInserted, this, [this] {
        if (FFollow)
            FGrid->scrollToBottom();
        if (!FFitColumns.isActive())
            FFitColumns.start();
    });
    connect(FModel, &QAbstractItemModel::modelReset, this, [this] {
        FFollow = true;
        FFullReported = false;
        FFitColumns.start();
        FStatsStrip->TableCleared();
    });

    FTimer.setTimerType(Qt::PreciseTimer);
    connect(&FTimer, &QTimer::timeout, this, [this] { SamplingTick(); });
}

TfrmRecord::~TfrmRecord() = default;

void TfrmRecord::SetCommander(TCommander* c)
{
    TDockableForm::SetCommander(c);
    FModel->SetDecimalPoint(DecimalPoint());
    FStatsStrip->SetDecimalPoint(DecimalPoint());
}

QChar TfrmRecord::DecimalPoint() const
{
    if (FCommander && !FCommander->Dot().isEmpty())
        return FCommander->Dot().at(0);
    const QString dp = QLocale::system().decimalPoint();
    return dp.isEmpty() ? QLatin1Char('.') : dp.at(0);
}

double TfrmRecord::NowOle() const
{
    return OleFromDateTime(Now());
}

QDateTime TfrmRecord::Now() const { return FClock ? FClock() : QDateTime::currentDateTime(); }

void TfrmRecord::Receive(const uint8_t* Data, uint32_t Size)
{
    // A reading too short for what its flags announce is ignored.
    if (FIsSave) {
        if (const std::optional<TReading> r = DecodeSavedReading(Data, Size))
            TakeSavedReading(static_cast<uint16_t>(FSaveID), *r);
    } else if (const std::optional<TReading> r = DecodeReading(Data, Size)) {
        TakeReading(*r, Now());
    }
}

void TfrmRecord::TakeReading(const TReading& Reading, const QDateTime& Arrived)
{
    if (FIsSave)
        return;
    if (FLastReadingAt.isValid() && FLastReadingAt.msecsTo(Arrived) > GapMs)
        FGapPending = true;
    FLastReadingAt = Arrived;
    FLatest = Reading;
    FHaveNewData = true;
    FLEAD_X = Reading.Has(ReadingFlag::LEAD_X);
    if (!FLEAD_X && FRate <= 0)
        Display(Reading);
}

void TfrmRecord::SetRate(int v)
{
    if (v == FRate)
        return;
    FRate = v;
    if (FRate <= 0)
        FTimer.stop();
    else if (FRunning)
        FTimer.start(RatePeriodMs(FRate));
}

void TfrmRecord::SetRunning(bool v)
{
    FRunning = v;
    if (!v)
        FGapPending = true;
    if (v && FRate > 0)
        FTimer.start(RatePeriodMs(FRate));
    else if (!v)
        FTimer.stop();
}

void TfrmRecord::SamplingTick()
{
    if (FLatest && !FIsSave && !FLEAD_X && FHaveNewData) {
        Display(*FLatest);
        FHaveNewData = false;
    }
}

void TfrmRecord::SetColumnVisible(int column, bool visible)
{
    if (FColumnVisible[column] == visible)
        return;
    FColumnVisible[column] = visible;
    FGrid->setColumnHidden(column, !visible);
}

void TfrmRecord::SetChart(TChartFeed* Chart) { FChart = Chart ? Chart : &NoChart; }

void TfrmRecord::ShowFlags(const TReading& r)
{
    FAux1 = r.Has(ReadingFlag::Aux1);
    FAux2 = r.Has(ReadingFlag::Aux2);
    FAux3 = r.Has(ReadingFlag::Aux3);
    FBar = r.Has(ReadingFlag::Bar);
    FRel = r.Has(ReadingFlag::Rel);
    FMaxMin = r.Has(ReadingFlag::MaxMin);
    FCOMP = r.Has(ReadingFlag::COMP);
    FRecord_ = r.Has(ReadingFlag::Record_);
    // A comparison shows its limits in the value columns, without units.
    const bool comp = r.Variant == TReadingVariant::Comp;
    const bool auxShown[3] = { FAux1, FAux2, FAux3 };
    for (int n = 0; n < 3; ++n) {
        SetColumnVisible(fAux1Value + 2 * n, comp || auxShown[n] || !FHideColumn);
        SetColumnVisible(fAux1Unit + 2 * n, !comp && (auxShown[n] || !FHideColumn));
    }
}

void TfrmRecord::TakeSavedReading(uint16_t Index, const TReading& Reading)
{
    // Every stored reading is kept, whatever the limit and repeat settings say.
    FSaveID = Index;
    TRecordRow row;
    FBuilder->BuildSaved(Reading, Index, row);
    ShowFlags(Reading);
    row.Limit = uint8_t(CheckRowLimit(FLimits.For(FModel->Store().Text(row.Unit[0])), FModel->Store(), row));
    FModel->Append(row);
}

bool TfrmRecord::Display(const TReading& r)
{
    // Names and bounds first: the chart follows the range of every reading,
    // and a new function empties the table before its first row.
    FBuilder->Settle(r);
    FChart->SetRange(FBuilder->RangeMin(), FBuilder->RangeMax());
    if (FBuilder->PriMode() != FPrevMode)
        FClear = true;
    FPrevMode = FBuilder->PriMode();

    // The main value as shown, for the repeat rule; its decimals for the chart.
    FMainOL = r.Main.OL();
    if (FMainOL == Overload::Valid) {
        const int d = r.Main.Dot();
        QByteArray shown = FormatFixed(r.Main.Value, d, '.');
        if (const QChar dp = DecimalPoint(); dp != QLatin1Char('.')) {
            if (const qsizetype p = shown.indexOf('.'); p >= 0)
                shown.replace(p, 1, QString(dp).toUtf8());
        }
        FMainValue = QString::fromUtf8(shown);
        FChart->SetYLabelFormat(QStringLiteral("%.%1f").arg(d));
    } else {
        FMainValue = RecordOverloadText(FMainOL);
    }
    if (!TRecordRowBuilder::HoldsReading(r.Main))
        return false;

    // A change of function starts a new table with the new function's first
    // row, which is logged like any other. Rows of the old one leave only
    // once their backup file is written; until then the new rows follow
    // them, a statistics run of their own.
    if (FClear) {
        FClear = false;
        FGapPending = false;
        FinishBackup(); // one at a time: the rows of an earlier one leave first
        FFunctionFirstRow = FModel->Store().Count();
        if (FFunctionFirstRow > 0) {
            StartBackup();
            FStatsStrip->Reset();
        } else {
            FModel->Clear();
            FChart->ClearPoints();
        }
    }

    TRecordStore& store = FModel->Store();
    // Rows on their way to a backup do not count against the limit.
    const int counted = store.Count() - FBackupRows;
    const bool full = !FRecord_IsInfinite && counted >= FRecord_Points;
    const bool admitted = !full && (!FIsSkipRepeat || FMainValue != FOldValue);
    if (!admitted) {
        if (full && !FFullReported) {
            FFullReported = true;
            emit StatusMessage(tr("The record log is full: it holds its limit of %n rows. "
                                  "Clear it, or raise the limit in the options, to log more.",
                nullptr, FRecord_Points));
        }
        FOldValue = FMainValue;
        return true;
    }

    ShowFlags(r);
    TRecordRow row;
    if (!FBuilder->Fill(r, true, row))
        return false;
    if (r.Variant == TReadingVariant::Comp || r.Variant == TReadingVariant::Record)
        FChart->SetAUnit(UnitDisplayText(r.Main.Unit));

    if (!AdmitByTrigger(store, row))
        return true;

    row.No = store.Count() - FFunctionFirstRow + 1;
    row.Time = NowOle();
    row.Limit = uint8_t(CheckRowLimit(FLimits.For(store.Text(row.Unit[0])), store, row));
    FModel->Append(row);
    if (FStatsShown)
        FStatsStrip->RowAdded(store.Count() - 1);
    const uint8_t overload = FMainOL == Overload::Positive ? PointMark::Overload
        : FMainOL == Overload::Negative                    ? PointMark::NegOverload
                                                            : PointMark::None;
    const bool otherQuantity = store.Count() > 1 && OtherQuantity(store, store.Row(store.Count() - 2), row);
    FChart->AddPoint(row.Time, static_cast<float>(ChartValueOfRow(row)),
        uint8_t(overload | (FGapPending || otherQuantity ? PointMark::AfterGap : 0)));
    FGapPending = false;
    // A row the CSV log wrote is in a file; rows before it may not be.
    const bool written = FCsvLog && FCsvLog->Append(store, store.Row(store.Count() - 1));
    if (!written)
        FUnsaved = true;
    if (FCsvLog && !written) {
        const QString error = FCsvLog->ErrorString();
        const QString name = FCsvLog->FileName();
        StopLogToFile();
        TDialogs::Warning(this, tr("Logging to the file %1 stopped: %2").arg(name, error));
    }
    FOldValue = FMainValue;
    return true;
}

QString TfrmRecord::RecordText(int row, int field) const
{
    if (row < 0 || row >= RecordCount() || field < 0 || field >= RecordFieldCount)
        return {};
    if (field == fTime)
        return FModel->TimeText(FModel->Store().Row(row).Time);
    return FModel->Store().FieldText(FModel->Store().Row(row), field, DecimalPoint());
}

bool TfrmRecord::MainValueOfRow(int Row, QString& MainValue, QString& MainUnit) const
{
    if (Row < 0 || Row >= RecordCount())
        return false;
    MainValue = RecordText(Row, fMainValue);
    MainUnit = RecordText(Row, fMainUnit);
    return true;
}

double TfrmRecord::ChartValueOfRow(const TRecordRow& r) const
{
    const TRecordStore& store = FModel->Store();
    switch (r.Kind[0]) {
    case TValueKind::Number:
    case TValueKind::SignedNumber: {
        // The value as shown, so the chart agrees with the table.
        const QByteArray t = FormatFixed(r.Value[0], r.Dot[0], '.');
        double v = 0;
        std::from_chars(t.constData(), t.constData() + t.size(), v);
        return v;
    }
    case TValueKind::Text: {
        const QString& t = store.Text(static_cast<uint32_t>(r.Value[0]));
        if (t == QLatin1String("OL"))
            return (r.Nulls & TRecordRow::NullRangeMax) ? 0 : r.RangeMax;
        if (t == QLatin1String("-OL"))
            return (r.Nulls & TRecordRow::NullRangeMin) ? 0 : r.RangeMin;
        // A number written some other way ("01.5", "1.", "1e3") is still one.
        QLocale locale = FCommander ? FCommander->Fs() : QLocale::system();
        locale.setNumberOptions(QLocale::RejectGroupSeparator);
        bool ok = false;
        const double v = locale.toDouble(t, &ok);
        return ok && std::isfinite(v) ? v : 0; // "-----", "Lead Error": plotted without a value
    }
    case TValueKind::Empty:
        break;
    }
    return 0;
}

QString TfrmRecord::BackupFolder() const
{
    if (!FBackupFolder.isEmpty())
        return FBackupFolder;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(QStringLiteral("backup"));
}

void TfrmRecord::StartBackup()
{
    const QString folder = BackupFolder();
    // A name of its own, also for two changes within a millisecond: the
    // backup before this one is written by now.
    const QString stem = QDir(folder).filePath(
        QStringLiteral("record-%1").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"))));
    QString name = stem + QStringLiteral(".xls");
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = stem + QStringLiteral("-%1.xls").arg(n);
    const char dp = DecimalPoint().unicode() < 0x80 ? char(DecimalPoint().unicode()) : '.';
    // A copy costs a pass over the rows; writing them takes far longer, and
    // the table goes on meanwhile.
    auto rows = std::make_shared<const TRecordStore>(FModel->Store().Copy());
    auto promise = std::make_shared<QPromise<QString>>();
    FBackup = new QFutureWatcher<QString>(this);
    connect(FBackup, &QFutureWatcher<QString>::finished, this, [this] { FinishBackup(); });
    FBackup->setFuture(promise->future());
    FBackupRows = FBackupCount = rows->Count();
    FBackupName = name;
    QThreadPool::globalInstance()->start([rows, promise, folder, name, dp] {
        promise->start();
        QString error;
        if (!QDir().mkpath(folder))
            error = QCoreApplication::translate("TfrmRecord", "the folder %1 cannot be made").arg(QDir::toNativeSeparators(folder));
        else if (!WriteRecordFile(*rows, name, dp, &error) && error.isEmpty())
            error = QCoreApplication::translate("TfrmRecord", "the file cannot be written");
        promise->addResult(error);
        promise->finish();
    });
}

void TfrmRecord::FinishBackup()
{
    if (!FBackup)
        return;
    QFutureWatcher<QString>* watcher = std::exchange(FBackup, nullptr);
    watcher->disconnect(this);
    watcher->waitForFinished();
    const QString error = watcher->future().result();
    watcher->deleteLater();
    const int held = std::exchange(FBackupRows, 0);
    const QString name = QDir::toNativeSeparators(FBackupName);
    if (error.isEmpty()) {
        FModel->RemoveFirst(held);
        FFunctionFirstRow = std::max(0, FFunctionFirstRow - held);
        if (held > 0) {
            ReplotChart();
            if (FStatsShown)
                FStatsStrip->Recompute();
        }
        emit StatusMessage(
            tr("The function changed: the %n rows of the record log were saved to %1", nullptr, FBackupCount).arg(name));
    } else if (held > 0) {
        emit StatusMessage(tr("The function changed, but the %n rows of the record log could not be saved to %1 (%2). "
                              "They stay in the log, and the new function's rows follow them.",
            nullptr, held)
                               .arg(name, error));
    } else { // cleared meanwhile
        emit StatusMessage(
            tr("The function changed: the %n rows of the record log could not be saved to %1", nullptr, FBackupCount)
                .arg(name));
    }
}

void TfrmRecord::SetLimits(const TLimitSet& Limits)
{
    FLimits = Limits;
    FModel->SetLimitsSet(Limits.Any());
}

void TfrmRecord::ClearRecords()
{
    FBackupRows = 0; // a running backup's rows are gone: there is nothing left to take out
    FFunctionFirstRow = 0;
    FModel->Clear();
    FChart->ClearPoints();
    FGapPending = false;
    FTrigger.Rearm();
    FWaitReported = false;
}

void TfrmRecord::SetLogConditions(const TLogCondition& Start, const TLogCondition& Stop)
{
    if (Start == FTrigger.Start() && Stop == FTrigger.Stop())
        return;
    FTrigger.SetConditions(Start, Stop);
    FWaitReported = false;
}

QString TfrmRecord::ConditionText(const TLogCondition& c, const QString& unit) const
{
    QString at = QString::number(c.At, 'g', 12);
    at.replace(QLatin1Char('.'), DecimalPoint());
    const QString value = unit.isEmpty() ? at : at + QLatin1Char(' ') + unit;
    return c.When == TLogWhen::Below ? tr("below %1").arg(value) : tr("above %1").arg(value);
}

bool TfrmRecord::AdmitByTrigger(const TRecordStore& store, const TRecordRow& row)
{
    TLogTrigger::TEvent event = TLogTrigger::TEvent::None;
    const bool logged = FTrigger.Admit(store, row, &event);
    const QString unit = SplitUnit(store.Text(row.Unit[0]).trimmed()).Base;
    if (event == TLogTrigger::TEvent::Started) {
        emit StatusMessage(tr("Logging started: the reading went %1.").arg(ConditionText(FTrigger.Start(), unit)));
    } else if (event == TLogTrigger::TEvent::Stopped) {
        emit StatusMessage(tr("Logging stopped: the reading went %1. Clear the log to start again.")
                               .arg(ConditionText(FTrigger.Stop(), unit)));
    } else if (!logged && FTrigger.State() == TLogTrigger::TState::Waiting && !FWaitReported) {
        FWaitReported = true;
        emit StatusMessage(tr("The log waits for the reading to go %1.").arg(ConditionText(FTrigger.Start(), unit)));
    }
    if (!logged)
        FOldValue = FMainValue;
    return logged;
}

void TfrmRecord::ClearClick()
{
    if (TDialogs::Question(this, tr("Remove all rows from the log?")))
        ClearRecords();
}

// ---- the live chart -------------------------------------------------------

bool TfrmRecord::OtherQuantity(const TRecordStore& store, const TRecordRow& before, const TRecordRow& row)
{
    // A function, or a unit of another base (V and Vac+dc, °C and °F): the
    // values do not lie on one line. mV after V is the same quantity.
    if (store.Text(before.Mode[0]) != store.Text(row.Mode[0]))
        return true;
    return SplitUnit(store.Text(before.Unit[0]).trimmed()).Base != SplitUnit(store.Text(row.Unit[0]).trimmed()).Base;
}

uint8_t TfrmRecord::ChartMarksOfRow(const TRecordStore& store, const TRecordRow& row, const TRecordRow* before)
{
    // Rows of another quantity than the row before are not joined to it.
    const uint8_t m = row.Kind[0] == TValueKind::Text ? ChartMarksOfText(store.Text(uint32_t(row.Value[0]))) : PointMark::None;
    return uint8_t(m | (before && OtherQuantity(store, *before, row) ? PointMark::AfterGap : 0));
}

void TfrmRecord::ReplotChart()
{
    FChart->ClearPoints();
    const TRecordStore& store = FModel->Store();
    for (int i = 0; i < store.Count(); ++i)
        FChart->AddPoint(store.Row(i).Time, static_cast<float>(ChartValueOfRow(store.Row(i))),
            ChartMarksOfRow(store, store.Row(i), i > 0 ? &store.Row(i - 1) : nullptr));
}

uint8_t TfrmRecord::ChartMarksOfText(const QString& mainValue)
{
    if (mainValue == QLatin1String("OL"))
        return PointMark::Overload;
    if (mainValue == QLatin1String("-OL"))
        return PointMark::NegOverload;
    return PointMark::None;
}

// ---- files, printing, export ---------------------------------------------

namespace {
char AsciiPoint(QChar dp) { return dp.unicode() < 0x80 ? static_cast<char>(dp.unicode()) : '.'; }
} // namespace

QString TfrmRecord::RecordFileFilter() { return tr("Excel File (*.xls);;Text File (*.txt)"); }

QString TfrmRecord::SaveFileNameFor(const QString& chosen) { return RecordFileName(chosen); }

bool TfrmRecord::SaveToFile(const QString& fileName, QString* error) const
{
    const bool ok = SaveStoreToFile(FModel->Store(), fileName, error);
    if (ok)
        FUnsaved = false;
    return ok;
}

bool TfrmRecord::SaveStoreToFile(const TRecordStore& store, const QString& fileName, QString* error) const
{
    return WriteRecordFile(store, RecordFileName(fileName), AsciiPoint(DecimalPoint()), error);
}

bool TfrmRecord::LoadFromFile(const QString& fileName)
{
    // The chart is replotted from the whole table, old rows first, so that
    // point j still belongs to row j + 1 after the file's rows are appended.
    ReplotChart();
    TRecordStore& store = FModel->Store();
    const bool ok = ReadRecordFile(fileName, store, AsciiPoint(DecimalPoint()), [&](const TRecordRow& r) {
        const int n = store.Count();
        FModel->Append(r);
        FChart->AddPoint(r.Time, static_cast<float>(ChartValueOfRow(r)),
            ChartMarksOfRow(store, r, n > 0 ? &store.Row(n - 1) : nullptr));
    });
    FModel->Flush();
    if (FStatsShown)
        FStatsStrip->Recompute();
    return ok;
}

void TfrmRecord::SetStatsShown(bool v)
{
    if (v == FStatsShown)
        return;
    FStatsShown = v;
    FStatsStrip->setVisible(v);
    if (v)
        FStatsStrip->Recompute();
}

void TfrmRecord::SetIsSave(bool v)
{
    FIsSave = v;
    SetStatsShown(!v);
}

bool TfrmRecord::ExportCsv(const QString& fileName, QString* error) const
{
    const bool ok = WriteCsvFile(FModel->Store(), fileName, error, FModel->HasLimitColumn());
    if (ok)
        FUnsaved = false;
    return ok;
}

void TfrmRecord::ReportSave(bool ok, const QString& fileName, const QString& error)
{
    if (ok)
        TDialogs::Information(this, tr("The file was saved."));
    else // the old file, if any, is still there
        TDialogs::Information(this,
            tr("Failed to save file.") + QStringLiteral("\n\n")
                + tr("%1: %2").arg(QDir::toNativeSeparators(fileName), error));
}

bool TfrmRecord::StartLogToFile(const QString& fileName, QString* error)
{
    auto log = std::make_unique<TRecordCsvLog>();
    if (!log->Open(fileName, error, FModel->HasLimitColumn()))
        return false;
    FCsvLog = std::move(log);
    btnLogToFile->setChecked(true);
    return true;
}

void TfrmRecord::StopLogToFile()
{
    FCsvLog.reset();
    btnLogToFile->setChecked(false);
}

bool TfrmRecord::LogToFileActive() const { return FCsvLog && FCsvLog->IsOpen(); }

QSize TfrmRecord::minimumSizeHint() const
{
    QSize s = TDockableForm::minimumSizeHint();
    s.rheight() += FToolBarRows;
    return s;
}

void TfrmRecord::resizeEvent(QResizeEvent* e)
{
    TDockableForm::resizeEvent(e);
    const int rows = FToolBar ? std::max(0, FToolBar->heightForWidth(width()) - FToolBar->minimumSize().height()) : 0;
    if (rows != FToolBarRows) {
        FToolBarRows = rows;
        updateGeometry();
    }
}

bool TfrmRecord::PrintToPdf(const QString& fileName, const QDateTime& printed) const
{
    const TRecordModel* model = FModel;
    TRecordReport report(FModel->Store(), DecimalPoint(), FReportTitle, printed,
        [model](double t) { return model->TimeText(t); });
    return report.WritePdf(fileName);
}

void TfrmRecord::SaveClick() { (void)SaveRowsToFile(); }

bool TfrmRecord::SaveRowsToFile()
{
    const QString chosen = TDialogs::AskSaveFileName(this, RecordFileFilter(),
        [](const QString& name) { return RecordFileName(name); });
    if (chosen.isEmpty())
        return false;
    QString error;
    const bool ok = SaveToFile(chosen, &error);
    ReportSave(ok, RecordFileName(chosen), error);
    return ok;
}

void TfrmRecord::LoadClick()
{
    const QString chosen = TDialogs::Instance().OpenFileName(this, QString(), QString(),
        RecordFileFilter(), nullptr);
    if (chosen.isEmpty())
        return;
    if (!LoadFromFile(chosen))
        TDialogs::Information(this, tr("Failed to load the file."));
}

void TfrmRecord::PrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    TRecordReport::SetupPage(printer);
    const QDateTime printed = QDateTime::currentDateTime();
    QPrintPreviewDialog preview(&printer, this);
    const TRecordModel* model = FModel;
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* p) {
        TRecordReport report(FModel->Store(), DecimalPoint(), FReportTitle, printed,
            [model](double t) { return model->TimeText(t); });
        report.Render(*p);
    });
    TDialogs::Instance().Exec(&preview);
}

void TfrmRecord::ExportCsvClick()
{
    const QString chosen = TDialogs::AskSaveFileName(this, tr("CSV File(*.csv)"),
        [](const QString& name) { return TDialogs::WithDefaultSuffix(name, QStringLiteral("csv")); });
    if (chosen.isEmpty())
        return;
    QString error;
    const bool ok = ExportCsv(chosen, &error);
    ReportSave(ok, chosen, error);
}

void TfrmRecord::LogToFileClick(bool on)
{
    if (!on) {
        StopLogToFile();
        return;
    }
    btnLogToFile->setChecked(false); // on only once the file is open
    const QString chosen = TDialogs::AskSaveFileName(this, tr("CSV File(*.csv)"),
        [](const QString& name) { return TDialogs::WithDefaultSuffix(name, QStringLiteral("csv")); });
    if (chosen.isEmpty())
        return;
    QString error;
    if (!StartLogToFile(chosen, &error))
        TDialogs::Warning(this, tr("Cannot log to the file %1: %2").arg(chosen, error));
}
