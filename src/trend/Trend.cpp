#include "Trend.h"

#include "fileio/BoundedRead.h"
#include "fileio/SafeFile.h"

#include "protocol/Commander.h"
#include "common/Dialogs.h"
#include "common/Pause.h"
#include "common/ValueBox.h"
#include "trend/core/RecordingFile.h"
#include "trend/core/TrendFile.h"
#include "waveform/Waveform.h"
#include "waveform/WaveformFormat.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The save dialog's file types in the order it lists them; the type chosen
// is known by its place, as the filters' texts are translated. The form that
// loads again comes first, and is the one offered.
enum TSaveType { SaveRecordData, SaveExcel, SaveCsv };
QStringList SaveFilters()
{
    return { QCoreApplication::translate("TfrmTrend", "Record Data(*.rd)"),
        QCoreApplication::translate("TfrmTrend", "Excel File(*.xls)"),
        QCoreApplication::translate("TfrmTrend", "CSV(*.csv)") };
}
const char* const FormatError = QT_TRANSLATE_NOOP("TfrmTrend", "Failed to load file,format error!");

// A widget's own enabled flag, whatever its toolbar says.
bool OwnEnabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

void EnableButtonsAndEdits(QWidget* bar, bool on)
{
    for (QWidget* w : bar->findChildren<QWidget*>()) {
        if (qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w))
            w->setEnabled(on);
    }
}

QLineEdit* ReadOnlyBox(QWidget* parent, int width)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    // These boxes only show: the keyboard focus passes them by.
    e->setFocusPolicy(Qt::NoFocus);
    e->setFixedWidth(width);
    return e;
}

} // namespace

TfrmTrend::TfrmTrend(QWidget* parent)
    : TDockableForm(parent)
{
    setWindowTitle(tr("View Record"));
    CreateControls();
    FDownload.SetEvents(this);
    FDownload.SetSender([this](uint16_t Record, uint32_t Sample) {
        // Runs on the worker's thread; the engine serialises its sends.
        return FCommander && FCommander->Cmd_GetTrendSample(Record, Sample);
    });
    SyncDeleteButton();
    resize(785, 596);
}

TfrmTrend::~TfrmTrend() { FDownload.StopWorker(); }

void TfrmTrend::CreateControls()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->setSpacing(4);

    // Top toolbar.
    FTopToolbar = new QWidget(this);
    auto* top = new QHBoxLayout(FTopToolbar);
    top->setContentsMargins(0, 0, 0, 0);
    auto button = [](QWidget* parent, const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    btnSave = button(FTopToolbar, tr("      Save      "), "btnSave");
    btnOpen = button(FTopToolbar, tr("Load"), "btnOpen");
    btnRefresh = button(FTopToolbar, tr("   Refresh    "), "btnRefresh");
    btnDelete = button(FTopToolbar, tr("Delete"), "btnDelete");
    btnCloseLoadMode = button(FTopToolbar, tr("Exit"), "btnCloseLoadMode");
    btnCloseLoadMode->setToolTip(tr("Exit Load mode"));
    btnCloseLoadMode->setEnabled(false);
    btnViewPrev = button(FTopToolbar, tr("Prior"), "btnViewPrev");
    btnViewNext = button(FTopToolbar, tr("Next"), "btnViewNext");
    edtRecordCount = ReadOnlyBox(FTopToolbar, 50);
    edtRecordCount->setObjectName(QStringLiteral("edtRecordCount"));
    edtRecordCount->setToolTip(tr("Count"));
    edtRecordCount->setText(QStringLiteral("0"));
    edtIndex = new QLineEdit(QStringLiteral("1"), FTopToolbar);
    edtIndex->setObjectName(QStringLiteral("edtIndex"));
    edtIndex->setToolTip(tr("Index"));
    edtIndex->setFixedWidth(50);
    edtIndex->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtIndex));
    auto* lblRecordCount = new QLabel(tr("Count:"), FTopToolbar);
    lblRecordCount->setBuddy(edtRecordCount);
    auto* lblIndex = new QLabel(tr("Index:"), FTopToolbar);
    lblIndex->setBuddy(edtIndex);
    for (QWidget* w : std::initializer_list<QWidget*> { btnSave, btnOpen, btnRefresh, btnDelete, btnCloseLoadMode,
             btnViewPrev, btnViewNext, lblRecordCount, edtRecordCount, lblIndex, edtIndex })
        top->addWidget(w);
    top->addStretch(1);
    root->addWidget(FTopToolbar);

    // Description.
    auto* desc = new QWidget(this);
    auto* grid = new QGridLayout(desc);
    grid->setContentsMargins(0, 0, 0, 0);
    auto caption = [desc](const QString& text) { return new QLabel(text, desc); };
    edtName = ReadOnlyBox(desc, 140);
    edtStartTime = ReadOnlyBox(desc, 140);
    edtIntervalMin = ReadOnlyBox(desc, 40);
    edtIntervalSec = ReadOnlyBox(desc, 40);
    edtDurationDay = ReadOnlyBox(desc, 40);
    edtDurationHour = ReadOnlyBox(desc, 40);
    edtDurationMin = ReadOnlyBox(desc, 40);
    edtDurationSec = ReadOnlyBox(desc, 40);
    edtSamples = ReadOnlyBox(desc, 80);
    edtMax = ReadOnlyBox(desc, 100);
    edtAve = ReadOnlyBox(desc, 100);
    edtMin = ReadOnlyBox(desc, 100);
    lblMaxUnit = caption(QString());
    lblAveUnit = caption(QString());
    lblMinUnit = caption(QString());
    auto row = [&](int r, int c, const QString& text, std::initializer_list<std::pair<QLineEdit*, QString>> boxes) {
        grid->addWidget(caption(text), r, c, Qt::AlignRight);
        auto* cell = new QHBoxLayout;
        for (const auto& [box, unit] : boxes) {
            cell->addWidget(box);
            if (!unit.isEmpty())
                cell->addWidget(caption(unit));
        }
        cell->addStretch(1);
        grid->addLayout(cell, r, c + 1);
    };
    row(0, 0, tr("Name: "), { { edtName, {} } });
    row(1, 0, tr("Start: "), { { edtStartTime, {} } });
    row(2, 0, tr("Interval: "), { { edtIntervalMin, tr("min") }, { edtIntervalSec, tr("sec") } });
    row(3, 0, tr("Duration: "),
        { { edtDurationDay, tr("day") }, { edtDurationHour, tr("hrs") },
            { edtDurationMin, tr("min") }, { edtDurationSec, tr("sec") } });
    row(0, 2, tr("Samples: "), { { edtSamples, {} } });
    grid->addWidget(caption(tr("Maximum: ")), 1, 2, Qt::AlignRight);
    grid->addWidget(caption(tr("Average: ")), 2, 2, Qt::AlignRight);
    grid->addWidget(caption(tr("Minimum: ")), 3, 2, Qt::AlignRight);
    const std::pair<QLineEdit*, QLabel*> summaries[] = { { edtMax, lblMaxUnit }, { edtAve, lblAveUnit }, { edtMin, lblMinUnit } };
    for (int i = 0; i < 3; ++i) {
        auto* cell = new QHBoxLayout;
        cell->addWidget(summaries[i].first);
        cell->addWidget(summaries[i].second);
        cell->addStretch(1);
        grid->addLayout(cell, i + 1, 3);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    root->addWidget(desc);

    ggDownload = new QProgressBar(this);
    ggDownload->hide();
    root->addWidget(ggDownload);
    // Says how a download that did not finish ended, until the next one.
    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    lblNote->hide();
    root->addWidget(lblNote);

    // Lower toolbar and read-out row.
    FLowerToolbar = new QWidget(this);
    auto* lower = new QHBoxLayout(FLowerToolbar);
    lower->setContentsMargins(0, 0, 0, 0);
    btnStop = button(FLowerToolbar, tr("       Stop      "), "btnStop");
    btnPrint = button(FLowerToolbar, tr("Print"), "btnPrint");
    btnPrint->hide();
    lower->addWidget(btnStop);
    lower->addWidget(btnPrint);
    lower->addSpacing(20);
    auto readout = [&](const QString& text, int width) {
        lower->addWidget(new QLabel(text, FLowerToolbar));
        auto* e = new QLineEdit(FLowerToolbar);
        e->setReadOnly(true);
        e->setFixedWidth(width);
        lower->addWidget(e);
        return e;
    };
    edtSamplesIndex = readout(tr("Index:"), 70);
    edtXVal = readout(tr("Time:"), 150);
    edtYVal2 = readout(tr("Value:"), 110);
    lower->addStretch(1);
    root->addWidget(FLowerToolbar);
    FLowerToolbar->setEnabled(false); // Count is 0

    wfTrend = new TWaveform(this);
    wfTrend->setObjectName(QStringLiteral("wfTrend"));
    wfTrend->SetMargins(70, 25, 30, 40);
    wfTrend->setFocusPolicy(Qt::StrongFocus);
    wfTrend->SetBackgroundColor(Qt::white);
    wfTrend->SetFontColor(Qt::black);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    wfTrend->setFont(font);
    wfTrend->SetAxisYAuto(true);
    wfTrend->SetAxisYMin(-1);
    wfTrend->SetAxisYMax(1);
    wfTrend->SetAxisXLabels(true);
    wfTrend->SetAxisXLabelIntervalMin(60);
    wfTrend->SetAxisXIsDatetime(true);
    wfTrend->SetAxisXFormat(QStringLiteral("%.0f"));
    wfTrend->SetAxisXDateFormat(QStringLiteral("yyyy/mm/dd"));
    wfTrend->SetAxisXTimeFormat(QStringLiteral("hh:mm:ss"));
    wfTrend->SetAxisYLabels(true);
    wfTrend->SetAxisYLabelIntervalMin(15);
    wfTrend->SetAxisYFormat(QStringLiteral("%.2f"));
    wfTrend->SetIndicatorColor(Qt::red);
    wfTrend->SetAllowZoom(true);
    wfTrend->SetIndicatorShow(true);
    wfTrend->SetShowZeroLine(false);
    wfTrend->SetLabelColor(Qt::black);
    wfTrend->SetOnIndicatorValue([this](uint32_t Index, bool& Handled) { ChartIndicatorValue(Index, Handled); });
    wfTrend->MainSeries()->SetColor(palette().color(QPalette::Link)); // hot-light
    root->addWidget(wfTrend, 1);

    tmrDescWait = new TClockTimer(this);
    tmrDescWait->setSingleShot(true);
    tmrDescWait->setInterval(DescWaitMs);
    connect(tmrDescWait, &TClockTimer::timeout, this, [this] {
        // What was asked is not coming: the next description is taken. When
        // an answer was passed over meanwhile, it may have been the one
        // asked for, and an answer counted on never came (lost with the
        // cable, or a number the meter no longer has): the recording
        // selected is asked for once more.
        const bool again = FDescAsked > 0 && FDescPassedOver && isVisible() && !IsLoadMode();
        FDescAsked = 0;
        FDescStale = 0;
        FDescPassedOver = false;
        if (again)
            AskDescription();
        SyncDeleteButton();
    });
    tmrInterval = new TClockTimer(this);
    tmrInterval->setInterval(1000);
    connect(tmrInterval, &TClockTimer::timeout, this, &TfrmTrend::tmrIntervalTimer);
    connect(edtIndex, &QLineEdit::textChanged, tmrInterval, qOverload<>(&TClockTimer::start));

    connect(btnSave, &QPushButton::clicked, this, &TfrmTrend::btnSaveClick);
    connect(btnOpen, &QPushButton::clicked, this, &TfrmTrend::btnOpenClick);
    connect(btnRefresh, &QPushButton::clicked, this, &TfrmTrend::btnRefreshClick);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmTrend::btnDeleteClick);
    connect(btnCloseLoadMode, &QPushButton::clicked, this, &TfrmTrend::btnCloseLoadModeClick);
    connect(btnViewPrev, &QPushButton::clicked, this, &TfrmTrend::btnViewPrevClick);
    connect(btnViewNext, &QPushButton::clicked, this, &TfrmTrend::btnViewNextClick);
    connect(btnStop, &QPushButton::clicked, this, &TfrmTrend::btnStopClick);
}

void TfrmTrend::Receive(const uint8_t* Data, uint32_t Size)
{
    if (!Data || Size == 0)
        return;
    if (Data[0] == TrendLayout::DescCode) {
        if (FDescStale > 0) {
            --FDescStale; // asked before the view closed or the cable went
            FDescPassedOver = true;
            return;
        }
        if (FDescAsked == 0)
            return; // nobody asked, or given up on
        // Every reply answers one request, also one that the download
        // refuses (in load mode): the answer to a request that a newer one
        // has replaced (Next clicked twice) is not taken, or it would
        // download another recording than the index shown.
        if (--FDescAsked > 0) {
            FDescPassedOver = true;
            return;
        }
        tmrDescWait->stop();
        FDescPassedOver = false;
        if (FDownload.HandleDescription(Data, Size, FDescIndex))
            FDeletePending = false;
        SyncDeleteButton();
    }
    else if (Data[0] == TrendLayout::SampleCode)
        FDownload.HandleSamples(Data, Size);
}

void TfrmTrend::SetCount(uint16_t Value)
{
    // After a delete the numbers are the meter's new ones, but the
    // recording shown is still the deleted one until the next description
    // is taken: Delete waits for that.
    FCount = Value;
    edtRecordCount->setText(QString::number(Value));
    FLowerToolbar->setEnabled(Value != 0);
    SyncDeleteButton();
}

void TfrmTrend::ShowIndex(uint16_t Value)
{
    FDownload.SetCurrIndexField(Value);
    // Setting the text is no typing: it starts no timer.
    const QSignalBlocker block(edtIndex);
    edtIndex->setText(QString::number(Value));
    SyncDeleteButton();
}

void TfrmTrend::SetCurrIndex(uint16_t Value)
{
    if (Value >= 1 && Value <= FCount) {
        ShowIndex(Value);
        Pause(200);
    } else if (FCount != 0) {
        ShowIndex(Value == 0 ? FCount : 1);
    } else {
        return;
    }
    // A loaded recording stays until the user leaves it; Exit asks again.
    if (!IsLoadMode())
        AskDescription();
}

void TfrmTrend::AskDescription()
{
    if (!FCommander || !Sent(FCommander->Cmd_GetTrendDesc(CurrIndex())))
        return;
    // The index box may change without a request (in load mode): the
    // answer is of the number asked by.
    FDescIndex = CurrIndex();
    ++FDescAsked;
    if (!tmrDescWait->isActive())
        FDescPassedOver = false; // a new wait
    tmrDescWait->start();
    SyncDeleteButton();
}

bool TfrmTrend::CanDelete() const
{
    // The index box shows the recording held: not a number selected while
    // its description could not be asked for (no cable).
    return FCommander && FCount != 0 && !IsLoadMode() && FDownload.FromMeter() && FDescAsked == 0 && !FDeletePending
        && FDownload.RecordIndex() == CurrIndex();
}

void TfrmTrend::SyncDeleteButton()
{
    if (!CanDelete())
        btnDelete->setEnabled(false);
    else if (OwnEnabled(FTopToolbar) && OwnEnabled(btnRefresh))
        btnDelete->setEnabled(true); // the toolbar is idle
}

void TfrmTrend::tmrIntervalTimer()
{
    tmrInterval->stop();
    bool ok = false;
    const uint32_t v = edtIndex->text().toUInt(&ok);
    SetCurrIndex(ok ? uint16_t(v) : 1);
}

// ------------------------------------------------------------- the download

void TfrmTrend::DescriptionArrived(const TTrendDescription& d)
{
    wfTrend->Clear();
    if (wfTrend->Zoomed())
        wfTrend->ExitZoom();
    wfTrend->SetAllowZoom(false);
    wfTrend->SetIndicatorShow(false);
    ClearReadOut();
    lblNote->hide();
    FMaxDot = 0;
    if (!IsLoadMode())
        SetDownloading(true);

    const auto t = TTrendDescriptionText::From(d, FCommander ? FCommander->Fs() : QLocale::system());
    edtName->setText(t.Name);
    lblMaxUnit->setText(t.Unit);
    lblAveUnit->setText(t.Unit);
    lblMinUnit->setText(t.Unit);
    wfTrend->SetAxisYUnit(t.Unit);
    edtIntervalMin->setText(t.IntervalMin);
    edtIntervalSec->setText(t.IntervalSec);
    edtDurationDay->setText(t.DurationDay);
    edtDurationHour->setText(t.DurationHour);
    edtDurationMin->setText(t.DurationMin);
    edtDurationSec->setText(t.DurationSec);
    ValueBox::SetText(edtSamples, t.Samples);
    // The gauge counts in int: very long recordings are shown scaled.
    ggDownload->setRange(0, int(std::min<uint32_t>(d.Samples, INT32_MAX)));
    ggDownload->setValue(0);
    ggDownload->show();
    ValueBox::SetText(edtMax, t.Max);
    ValueBox::SetText(edtAve, t.Ave);
    ValueBox::SetText(edtMin, t.Min);
    edtStartTime->setText(t.StartTimeShown);
}

void TfrmTrend::BlockArriving()
{
    if (wfTrend->Zoomed())
        wfTrend->ExitZoom();
}

void TfrmTrend::Progress(uint32_t Value) { ggDownload->setValue(int(std::min<uint32_t>(Value, INT32_MAX))); }

void TfrmTrend::Completed()
{
    PlotPoints();
    ggDownload->hide();
    IdleChart();
}

void TfrmTrend::IdleChart()
{
    SetDownloading(false);
    wfTrend->SetAllowZoom(true);
    wfTrend->SetIndicatorShow(true);
}

void TfrmTrend::ClearReadOut()
{
    edtSamplesIndex->clear();
    edtXVal->clear();
    edtYVal2->clear();
}

void TfrmTrend::GaveUp()
{
    // What came is shown; a late block still completes the recording.
    PlotPoints();
    ggDownload->hide();
    IdleChart();
    tmrInterval->stop();
    TDialogs::Information(this,
        tr("The meter stopped sending record %1 after %2 of %n samples.", nullptr, int(FDownload.SampleCount()))
            .arg(CurrIndex())
            .arg(FDownload.SampleData().Count()));
}

void TfrmTrend::PlotPoints()
{
    wfTrend->SetRepaintOnAdd(false);
    TWaveformSeries* series = wfTrend->MainSeries();
    // All points, once: a recording plotted in part is plotted again whole.
    series->Clear();
    for (const TTrendPoint& p : FDownload.Points()) {
        if (p.Dot > FMaxDot) {
            FMaxDot = p.Dot;
            wfTrend->SetAxisYFormat(QStringLiteral("%.") + QString::number(FMaxDot) + QLatin1Char('f'));
        }
        series->AddXYValue(p.Time, p.Value);
    }
    wfTrend->SetRepaintOnAdd(true);
    wfTrend->PaintPicture();
    wfTrend->update();
}

void TfrmTrend::SetDownloading(bool On)
{
    EnableButtonsAndEdits(FLowerToolbar, !On);
    FTopToolbar->setEnabled(!On);
    btnStop->setEnabled(On);
    SyncDeleteButton();
}

void TfrmTrend::SetLoadMode(bool On)
{
    FDownload.SetIsLoadMode(On);
    // A loaded recording reads out under the indicator as a downloaded
    // one does; there is nothing to stop.
    FLowerToolbar->setEnabled(On || FCount != 0);
    btnStop->setEnabled(false);
    EnableButtonsAndEdits(FTopToolbar, !On);
    btnCloseLoadMode->setEnabled(On);
    btnOpen->setEnabled(true);
    // A loaded recording can be saved again or exported.
    btnSave->setEnabled(true);
    SyncDeleteButton();
}

void TfrmTrend::ChartIndicatorValue(uint32_t Index, bool& Handled)
{
    const auto& indexes = wfTrend->YValueIndexs();
    if (Index >= indexes.size())
        return;
    const int32_t j = indexes[Index];
    const auto& xs = wfTrend->BackXValues();
    if (j >= 0 && size_t(j) < xs.size())
        edtXVal->setText(WaveformFormat::FormatDateTime(wfTrend->AxisXDateFormat(), xs[size_t(j)]) + QLatin1Char(' ')
            + WaveformFormat::FormatDateTime(wfTrend->AxisXTimeFormat(), xs[size_t(j)]));
    const auto& points = FDownload.Points();
    QString value;
    if (j >= 0 && size_t(j) < points.size()) {
        const TTrendPoint& p = points[size_t(j)];
        if (p.OL == 1)
            value = QStringLiteral("OL");
        else if (p.OL == 2)
            value = QStringLiteral("-OL");
        else
            value = WaveformFormat::FormatFloat(QStringLiteral("    %.") + QString::number(p.Dot) + QLatin1Char('f'), p.Value);
    }
    ValueBox::SetText(edtYVal2, value);
    edtSamplesIndex->setText(QString::number(j + 1));
    Handled = true;
}

// ---------------------------------------------------------- navigation, list

void TfrmTrend::btnViewPrevClick() { SetCurrIndex(uint16_t(CurrIndex() - 1)); }

void TfrmTrend::btnViewNextClick() { SetCurrIndex(uint16_t(CurrIndex() + 1)); }

void TfrmTrend::btnRefreshClick()
{
    if (FCount != 0 && CurrIndex() >= 1 && CurrIndex() <= FCount && FCommander)
        Sent(FCommander->Cmd_GetTrendCount());
}

void TfrmTrend::btnDeleteClick()
{
    if (!CanDelete())
        return;
    const QByteArray shown = FDownload.DescData();
    if (!TDialogs::Question(this, tr("Are you sure that you want to delete this record?")))
        return;
    // The recording shown may have changed while the question was open.
    if (!CanDelete() || FDownload.DescData() != shown)
        return;
    if (!Sent(FCommander->Cmd_DeleteTrend(FDownload.RecordIndex())))
        return;
    FDeletePending = true;
    SyncDeleteButton();
    Pause(300);
    Sent(FCommander->Cmd_GetTrendCount());
}

void TfrmTrend::btnStopClick()
{
    if (!FDownload.Downloading())
        return;
    FDownload.StopWorker();
    // The samples that came stay in the store, unplotted; the toolbar is
    // back at once, so the user can save them or go on.
    ggDownload->hide();
    IdleChart();
}

void TfrmTrend::DeviceClosing()
{
    // A download cut by the link (a pulled cable, a disconnect) shows what
    // came, and says so.
    const bool cut = FDownload.Downloading();
    const uint32_t came = FDownload.SampleData().Count();
    btnStopClick();
    if (cut) {
        PlotPoints();
        lblNote->setText(tr("The download of record %1 stopped when the link to the meter closed: "
                            "%2 of %n samples came.",
            nullptr, int(FDownload.SampleCount()))
                             .arg(FDownload.RecordIndex())
                             .arg(came));
        lblNote->show();
    }
    // The meter goes on sending what it had begun: answers to what was
    // asked before may come once the cable is back, and would be taken
    // for the answer to the next request. They are dropped, until the wait
    // for them runs out.
    FDescStale += FDescAsked;
    FDescAsked = 0;
    SyncDeleteButton();
}

void TfrmTrend::btnCloseLoadModeClick()
{
    SetLoadMode(false);
    btnRefreshClick();
}

void TfrmTrend::closeEvent(QCloseEvent* e)
{
    TDockableForm::closeEvent(e);
    ++FCloseCount;
    // Leaving load mode without asking for the list: its answer would
    // open the window the user has just closed.
    if (IsLoadMode())
        SetLoadMode(false);
    // An index typed just before closing asks for nothing any more, and a
    // description still on its way starts no download.
    tmrInterval->stop();
    FDescStale += FDescAsked;
    FDescAsked = 0;
    btnStopClick();
    Pause(500);
    if (FCommander)
        Sent(FCommander->Cmd_GetData(false));
}

// -------------------------------------------------------------------- files

void TfrmTrend::btnSaveClick()
{
    const QStringList filters = SaveFilters();
    QString filter = filters.at(SaveRecordData);
    const QString name = TDialogs::Instance().SaveFileName(this, tr("Save"), QString(), filters.join(";;"), &filter);
    if (name.isEmpty())
        return;
    const qsizetype type = filters.indexOf(filter);
    QString file = name;
    if (QFileInfo(name).suffix().isEmpty()) {
        // No extension typed: the chosen type's, record data by default.
        file += type == SaveExcel ? QStringLiteral(".xls")
            : type == SaveCsv     ? QStringLiteral(".csv")
                                  : QStringLiteral(".rd");
    }
    (void)SaveFile(file, type == SaveCsv); // it tells the user how it went
}

bool TfrmTrend::SaveFile(const QString& FileName, bool Csv)
{
    if (FDownload.DescData().isEmpty() || !FDownload.Description()) {
        TDialogs::Information(this, tr("There is no record to save."));
        return false;
    }
    const QString ext = QFileInfo(FileName).suffix().toUpper();
    const TRecordingFormat format = Csv || ext == QLatin1String("CSV") ? TRecordingFormat::Csv
        : ext == QLatin1String("XLS")                                   ? TRecordingFormat::Xls
                                                                        : TRecordingFormat::Rd;
    const QByteArray bytes = RecordingFileBytes(FDownload, format, FCommander ? FCommander->Fs() : QLocale::system());
    QString error;
    if (bytes.isEmpty() || !::SaveFile(FileName, bytes, &error)) {
        TDialogs::Information(this, tr("Failed to save file.") + (error.isEmpty() ? QString() : QLatin1Char('\n') + error));
        return false;
    }
    TDialogs::Information(this, tr("File saved successfully."));
    return true;
}

void TfrmTrend::btnOpenClick()
{
    const QString name = TDialogs::Instance().OpenFileName(this, tr("Load"), QString(), SaveFilters().at(SaveRecordData), nullptr);
    if (!name.isEmpty())
        LoadFile(name);
}

bool TfrmTrend::LoadFile(const QString& FileName)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly)) {
        TDialogs::Warning(this, tr("Failed to load file.") + QLatin1Char('\n') + f.errorString());
        return false;
    }
    QByteArray bytes;
    QString reason;
    const TBoundedRead read = ReadAtMost(f, TrendFile::MaxFileSize, bytes, &reason);
    if (read == TBoundedRead::Failed) {
        TDialogs::Warning(this, tr("Failed to load file.") + QLatin1Char('\n') + reason);
        return false;
    }
    if (read == TBoundedRead::TooLarge) {
        TDialogs::Warning(this, tr(FormatError));
        return false;
    }
    const auto rd = TrendFile::ParseRecordData(bytes);
    if (!rd) {
        TDialogs::Warning(this, tr(FormatError));
        return false;
    }
    FDownload.FeedRecordData(*rd);
    PlotPoints();
    ggDownload->hide();
    SetLoadMode(true);
    wfTrend->SetAllowZoom(true);
    wfTrend->SetIndicatorShow(true);
    TDialogs::Information(this, tr("The file was loaded."));
    return true;
}
