#include "Save.h"

#include "protocol/Commander.h"
#include "common/Dialogs.h"
#include "common/Pause.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>

namespace {

constexpr int DeletePauseMs = 300;
constexpr int ResumePauseMs = 500;

// The locale's short date and its time with seconds: saved readings are
// stamped to the second.
QString LocaleDateTimeFormat()
{
    const QLocale loc;
    QString time = loc.timeFormat(QLocale::LongFormat);
    // The long time format ends in the time zone, which a meter's stamp lacks.
    time.remove(QLatin1Char('t'));
    return loc.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') + time.trimmed();
}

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

TfrmSave::TfrmSave(QWidget* parent)
    : TfrmRecord(parent)
{
    setWindowTitle(tr("View Save"));
    FHideColumn = false;
    SetIsSave(true);
    SetReportTitle(tr("Save Data"));
    Model()->SetTimeFormat(LocaleDateTimeFormat());
    Grid()->setColumnWidth(fTime, 160);
    // Loading and clearing belong to the live log; so does logging to a file.
    btnClear->hide();
    btnLoad->hide();
    btnLogToFile->hide();

    btnRefresh = AddButton(this, FToolBar, tr("Refresh"), tr("Ask the meter how many readings it holds"));
    btnDelete = AddButton(this, FToolBar, tr("Delete"), tr("Delete the selected reading on the meter"));
    btnPrior = AddButton(this, FToolBar, tr("Prior"), tr("Previous page"));
    edtPage = DigitsBox(this, 5);
    edtPage->setObjectName(QStringLiteral("edtPage"));
    edtPage->setText(QStringLiteral("1"));
    FToolBar->insertWidget(FToolBar->count() - 1, edtPage);
    btnNext = AddButton(this, FToolBar, tr("Next"), tr("Next page"));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(4, 0, 4, 2);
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
    row->addWidget(lblTotal);
    row->addWidget(edtTotal);
    row->addSpacing(12);
    row->addWidget(lblRecords);
    row->addWidget(edtRecords);
    row->addStretch(1);
    FLayout->insertLayout(1, row);

    connect(btnRefresh, &QToolButton::clicked, this, [this] { RefreshClick(); });
    connect(btnDelete, &QToolButton::clicked, this, [this] { DeleteClick(); });
    connect(btnPrior, &QToolButton::clicked, this, [this] { PriorClick(); });
    connect(btnNext, &QToolButton::clicked, this, [this] { NextClick(); });
    // Only the user's edits count as changes; the download's own rewrites
    // of the boxes start nothing.
    connect(edtPage, &QLineEdit::textEdited, &FDownload, &TSaveDownload::SetPageText);
    connect(edtRecords, &QLineEdit::textEdited, &FDownload, &TSaveDownload::SetRecordsPerPageText);
    connect(Grid()->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });

    connect(&FDownload, &TSaveDownload::SaveCountChanged, this,
        [this](uint16_t n) { edtTotal->setText(QString::number(n)); });
    connect(&FDownload, &TSaveDownload::RecordsPerPageChanged, this,
        [this](int per) { SetIfDifferent(edtRecords, QString::number(per)); });
    connect(&FDownload, &TSaveDownload::CurrPageChanged, this,
        [this](int page) { SetIfDifferent(edtPage, QString::number(page)); });
    connect(&FDownload, &TSaveDownload::PageStarted, this, [this] {
        Model()->Clear();
        UpdateButtons();
    });
    connect(&FDownload, &TSaveDownload::SavedReading, this, &TfrmSave::TakeReading);

    resize(900, 520);
    UpdateButtons();
}

TfrmSave::~TfrmSave() = default;

void TfrmSave::SetCommander(TCommander* c)
{
    TfrmRecord::SetCommander(c);
    FDownload.SetCommander(c);
}

void TfrmSave::Receive(const uint8_t* Data, uint32_t Size) { FDownload.Receive(Data, Size); }

void TfrmSave::TakeReading(uint16_t Index, const uint8_t* Data, uint32_t Size)
{
    SetSaveID(Index);
    TfrmRecord::Receive(Data, Size);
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
    if (!on)
        FDownload.LinkLost();
    UpdateButtons();
}

int TfrmSave::SelectedRow() const
{
    const QModelIndexList rows = Grid()->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TfrmSave::UpdateButtons()
{
    for (QWidget* w : std::initializer_list<QWidget*> { btnRefresh, btnPrior, btnNext, edtPage, edtRecords })
        w->setEnabled(FConnected);
    btnDelete->setEnabled(FConnected && SelectedRow() >= 0);
}

void TfrmSave::RefreshClick()
{
    if (FCommander)
        (void)FCommander->Cmd_GetSaveCount();
}

void TfrmSave::DeleteClick()
{
    const int row = SelectedRow();
    if (!FCommander || !FConnected || row < 0 || row >= RecordCount())
        return;
    if (!TDialogs::Question(this, tr("Are you sure that you want to delete this record?")))
        return;
    const uint16_t index = static_cast<uint16_t>(Model()->Store().Row(row).No);
    // The meter renumbers what follows: the page is fetched again once the
    // count is back.
    FDownload.Abandon();
    if (!FCommander->Cmd_DeleteSave(index))
        return; // not sent: the row stays, as it does on the meter
    Model()->RemoveRow(row);
    UpdateButtons();
    Pause(DeletePauseMs);
    (void)FCommander->Cmd_GetSaveCount();
    Pause(DeletePauseMs);
}

void TfrmSave::closeEvent(QCloseEvent* e)
{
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
