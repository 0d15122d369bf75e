#include "Save.h"

#include "RecordFile.h"
#include "protocol/Commander.h"
#include "protocol/Reading.h"
#include "common/Dialogs.h"
#include "common/Pause.h"
#include "common/WrapLayout.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace {

constexpr int DeletePauseMs = 300;
constexpr int ResumePauseMs = 500;

QToolButton* AddButton(QWidget* parent, QBoxLayout* bar, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->insertWidget(bar->count() - 1, b); // before the stretch
    return b;
}

QLineEdit* DigitsBox(QWidget* parent, int chars)
{
    auto* e = new QLineEdit(parent);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), e));
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + 16);
    e->setAlignment(Qt::AlignRight);
    return e;
}

void SetIfDifferent(QLineEdit* e, const QString& text)
{
    if (e->text() != text)
        e->setText(text);
}

} // namespace

QString SavedTimeFormat(const QLocale& Locale)
{
    // The long time format is the one with seconds; it ends (or starts) with
    // the zone, "t", which some locales put in brackets: "H:mm:ss (t)".
    const QString time = Locale.timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (const QChar c : time) {
        if (c == u'\'')
            quoted = !quoted;
        else if (c == u't' && !quoted)
            continue;
        kept += c;
    }
    static const QRegularExpression emptyBrackets(QStringLiteral("[(\\[\\x{FF08}]\\s*[)\\]\\x{FF09}]"));
    static const QRegularExpression spaces(QStringLiteral("\\s{2,}"));
    kept.remove(emptyBrackets);
    kept.replace(spaces, QStringLiteral(" "));
    return Locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') + kept.trimmed();
}

TfrmSave::TfrmSave(QWidget* parent)
    : TfrmRecord(parent)
{
    setWindowTitle(tr("View Save"));
    FHideColumn = false;
    SetIsSave(true);
    SetReportTitle(tr("Save Data"));
    Model()->SetTimeFormat(SavedTimeFormat(QLocale()));
    Grid()->setColumnWidth(fTime, 160);
    // Loading and clearing belong to the live log; so does logging to a file.
    btnClear->hide();
    btnLoad->hide();
    btnLogToFile->hide();
    btnSave->setToolTip(tr("Save the readings of this page to a file (Ctrl+S)"));
    btnPrint->setToolTip(tr("Print the readings of this page, with a preview first"));

    btnRefresh = AddButton(this, FToolBar, tr("Refresh"), tr("Ask the meter how many readings it holds"));
    btnDelete = AddButton(this, FToolBar, tr("Delete"), tr("Delete the selected reading on the meter"));
    btnPrior = AddButton(this, FToolBar, tr("Prior"), tr("Previous page"));
    edtPage = DigitsBox(this, 5);
    edtPage->setObjectName(QStringLiteral("edtPage"));
    edtPage->setText(QStringLiteral("1"));
    FToolBar->insertWidget(FToolBar->count() - 1, edtPage);
    btnNext = AddButton(this, FToolBar, tr("Next"), tr("Next page"));
    lblPage = new QLabel(this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    FToolBar->insertWidget(FToolBar->count() - 1, lblPage);
    btnSaveAll = AddButton(this, FToolBar, tr("Save all"), tr("Download every stored reading into one file"));
    btnSaveAll->setObjectName(QStringLiteral("btnSaveAll"));
    FAllProgress = new QProgressBar(this);
    FAllProgress->setObjectName(QStringLiteral("pbSaveAll"));
    FAllProgress->setFixedWidth(160);
    FAllProgress->hide();
    FToolBar->insertWidget(FToolBar->count() - 1, FAllProgress);

    // The two boxes with their captions; in a narrow view the second pair
    // goes below the first rather than out of sight.
    auto* row = new TWrapLayout;
    row->setContentsMargins(4, 0, 4, 2);
    row->setSpacing(12);
    edtTotal = new QLineEdit(this);
    edtTotal->setObjectName(QStringLiteral("edtTotal"));
    edtTotal->setReadOnly(true);
    edtTotal->setFocusPolicy(Qt::NoFocus);
    edtTotal->setAlignment(Qt::AlignRight);
    edtTotal->setFixedWidth(edtTotal->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    edtRecords = DigitsBox(this, 5);
    edtRecords->setObjectName(QStringLiteral("edtRecords"));
    auto* lblTotal = new QLabel(tr("Total"), this);
    lblTotal->setBuddy(edtTotal);
    auto* lblRecords = new QLabel(tr("Records per page"), this);
    lblRecords->setBuddy(edtRecords);
    const auto pair = [this, row](QLabel* caption, QLineEdit* box) {
        auto* both = new QWidget(this);
        auto* l = new QHBoxLayout(both);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(caption);
        l->addWidget(box);
        row->addWidget(both);
    };
    pair(lblTotal, edtTotal);
    pair(lblRecords, edtRecords);
    row->addStretch(1);
    FLayout->insertLayout(1, row);

    connect(btnRefresh, &QToolButton::clicked, this, [this] { RefreshClick(); });
    connect(btnDelete, &QToolButton::clicked, this, [this] { DeleteClick(); });
    connect(btnPrior, &QToolButton::clicked, this, [this] { PriorClick(); });
    connect(btnNext, &QToolButton::clicked, this, [this] { NextClick(); });
    connect(btnSaveAll, &QToolButton::clicked, this, [this] { SaveAllClick(); });
    // Only the user's edits count as changes; the download's own rewrites
    // of the boxes start nothing.
    connect(edtPage, &QLineEdit::textEdited, &FDownload, &TSaveDownload::SetPageText);
    connect(edtRecords, &QLineEdit::textEdited, &FDownload, &TSaveDownload::SetRecordsPerPageText);
    connect(Grid()->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });

    connect(&FDownload, &TSaveDownload::SaveCountChanged, this, [this](uint16_t n) {
        edtTotal->setText(QString::number(n));
        UpdateButtons();
    });
    connect(&FDownload, &TSaveDownload::RecordsPerPageChanged, this,
        [this](int per) { SetIfDifferent(edtRecords, QString::number(per)); });
    connect(&FDownload, &TSaveDownload::CurrPageChanged, this, [this](int page) {
        SetIfDifferent(edtPage, QString::number(page));
        ShowPage();
    });
    connect(&FDownload, &TSaveDownload::PageCountChanged, this, [this] { ShowPage(); });
    connect(&FDownload, &TSaveDownload::PageStarted, this, [this] {
        Model()->Clear();
        // Every row from here on comes with the meter's present number.
        FPageStale = false;
        UpdateButtons();
    });
    connect(&FDownload, &TSaveDownload::SavedReading, this, &TfrmSave::TakeSavedReading);

    resize(900, 520);
    ShowPage();
    UpdateButtons();
}

TfrmSave::~TfrmSave() = default;

void TfrmSave::SetCommander(TCommander* c)
{
    TfrmRecord::SetCommander(c);
    FDownload.SetCommander(c);
}

void TfrmSave::Receive(const uint8_t* Data, uint32_t Size)
{
    if (const std::optional<TReading> r = DecodeSavedReading(Data, Size))
        OnSavedReading(*r);
}

void TfrmSave::OnSavedReading(const TReading& Reading)
{
    // One download at a time talks to the meter.
    if (FAll)
        FAll->Take(Reading);
    else
        FDownload.Take(Reading);
}

void TfrmSave::ShowPage()
{
    const int pages = FDownload.PageCount();
    lblPage->setText(pages > 0 ? tr("page %1 of %2").arg(FDownload.CurrPage()).arg(pages) : QString());
}

void TfrmSave::SaveAllClick()
{
    if (!FCommander || !FConnected || FAll || SaveCount() == 0)
        return;
    const QString chosen = TDialogs::AskSaveFileName(this, RecordFileFilter(),
        [](const QString& name) { return RecordFileName(name); });
    if (chosen.isEmpty() || !FConnected)
        return;
    FAllFile = RecordFileName(chosen);
    FDownload.Abandon();
    FAllStore = std::make_unique<TRecordStore>();
    FAllBuilder = std::make_unique<TRecordRowBuilder>(*FAllStore);
    FAll = std::make_unique<TSaveDownload>(FCommander);
    connect(FAll.get(), &TSaveDownload::SavedReading, this, &TfrmSave::TakeAllReading);
    connect(FAll.get(), &TSaveDownload::Finished, this, &TfrmSave::FinishSaveAll);
    FAllProgress->setRange(0, SaveCount());
    FAllProgress->setValue(0);
    FAllProgress->show();
    UpdateButtons();
    // All of them as one page: one index after the other.
    FAll->SetSaveCount(SaveCount());
    FAll->SetPagePoints(SaveCount());
    FAll->LayoutTick();
}

void TfrmSave::TakeAllReading(uint16_t Index, const TReading& Reading)
{
    TRecordRow row;
    FAllBuilder->BuildSaved(Reading, Index, row);
    FAllStore->Append(row);
    FAllProgress->setValue(FAllStore->Count());
}

void TfrmSave::FinishSaveAll(bool Complete)
{
    if (!FAll)
        return;
    // Called from inside the download: it goes once it has returned.
    FAll.release()->deleteLater();
    FAllProgress->hide();
    const int got = FAllStore->Count();
    const int total = FAllProgress->maximum();
    if (Complete) {
        QString error;
        const bool ok = SaveStoreToFile(*FAllStore, FAllFile, &error);
        ReportSave(ok, FAllFile, error);
    } else {
        TDialogs::Information(this,
            tr("The meter stopped sending its stored readings after %1 of %n; no file was written.", nullptr, total)
                .arg(got));
    }
    FAllStore.reset();
    FAllBuilder.reset();
    UpdateButtons();
    // The page download was left for this one: the page shown comes again.
    if (FConnected && isVisible())
        FDownload.GetSave();
}

void TfrmSave::ShowView()
{
    show();
    raise();
}

void TfrmSave::SetRecordsPerPageText(const QString& text)
{
    edtRecords->setText(text);
    FDownload.SetRecordsPerPageText(text);
}

void TfrmSave::SetConnected(bool on)
{
    FConnected = on;
    if (!on) {
        FDownload.LinkLost();
        if (FAll)
            FAll->LinkLost(); // ends Save all with its message
    }
    UpdateButtons();
}

int TfrmSave::SelectedRow() const
{
    const QModelIndexList rows = Grid()->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TfrmSave::UpdateButtons()
{
    const bool idle = FConnected && !FAll;
    for (QWidget* w : std::initializer_list<QWidget*> { btnRefresh, btnPrior, btnNext, edtPage, edtRecords })
        w->setEnabled(idle);
    btnSaveAll->setEnabled(idle && SaveCount() > 0);
    btnDelete->setEnabled(CanDelete());
}

bool TfrmSave::CanDelete() const
{
    const int row = SelectedRow();
    return FCommander && FConnected && !FAll && !FPageStale && row >= 0 && row < RecordCount();
}

namespace {

bool SameReading(const TRecordRow& a, const TRecordRow& b)
{
    return a.No == b.No && a.Time == b.Time && std::equal(std::begin(a.Value), std::end(a.Value), std::begin(b.Value))
        && std::equal(std::begin(a.Mode), std::end(a.Mode), std::begin(b.Mode))
        && std::equal(std::begin(a.Unit), std::end(a.Unit), std::begin(b.Unit));
}

} // namespace

void TfrmSave::RefreshClick()
{
    if (FCommander)
        (void)FCommander->Cmd_GetSaveCount();
}

void TfrmSave::DeleteClick()
{
    if (!CanDelete())
        return;
    const int row = SelectedRow();
    Model()->Flush();
    const TRecordRow chosen = Model()->Store().Row(row);
    if (!TDialogs::Question(this, tr("Are you sure that you want to delete this record?")))
        return;
    // While the question was open the page may have been fetched again or a
    // reading deleted: only the reading the user chose goes, under the
    // number the meter gives it now.
    Model()->Flush();
    if (!CanDelete() || SelectedRow() != row || !SameReading(Model()->Store().Row(row), chosen)) {
        TDialogs::Information(this, tr("The page has changed meanwhile; select the reading again."));
        return;
    }
    const uint16_t index = static_cast<uint16_t>(chosen.No);
    // The meter renumbers what follows: the page is fetched again once the
    // count is back, and no other reading is deleted before that.
    FDownload.Abandon();
    if (!FCommander->Cmd_DeleteSave(index))
        return; // not sent: the row stays, as it does on the meter
    FPageStale = true;
    Model()->RemoveRow(row);
    UpdateButtons();
    Pause(DeletePauseMs);
    (void)FCommander->Cmd_GetSaveCount();
    Pause(DeletePauseMs);
}

void TfrmSave::closeEvent(QCloseEvent* e)
{
    ++FCloseCount;
    if (FAll) {
        // Closed by the user: Save all ends without a file or a message.
        disconnect(FAll.get(), nullptr, this, nullptr);
        FAll->Abandon();
        FAll.reset();
        FAllProgress->hide();
    }
    FDownload.Abandon();
    Model()->Clear();
    UpdateButtons();
    // The panel stopped the live stream when it opened this view.
    if (FCommander && FConnected) {
        Pause(ResumePauseMs);
        (void)FCommander->Cmd_GetData(false);
    }
    TfrmRecord::closeEvent(e);
}
