/*
 * Builds and drives a tabbed remote-control panel for a meter: one tab per measuring function plus
 * a Max Min tab, each function tab holding primary and secondary sub-mode radio buttons, a range
 * list, an optional REL value box and an Update button, under a toolbar of save, record, Max/Min
 * and Hold commands. Readings arrive through FollowMeter, which compares them with the previous
 * state and routes only the changes to ChangeRange, ChangeMeasureCode and SetRel, so just the
 * matching tab is visible and its controls mirror the meter without sending anything. User choices
 * change FMenuCode, FFXCode, FRange and FAuto, and a command goes out through FCommander only when
 * the result differs from the Ori copies last taken from the meter. A 200 ms timer and every menu
 * opening rerun the enabling rules, and the two count replies open or refresh the save and trend
 * views.
 */
#include "Setting.h"

#include "RecordSet.h"
#include "ViewLinks.h"
#include "display/LCDView.h"
#include "protocol/Commander.h"
#include "protocol/MeasureCode.h"
#include "common/Dialogs.h"
#include "common/Pause.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

// Every widget that must be found again (sheet, group box, radio button, REL edit) carries its tag
// in this dynamic property.
const char* const TagProperty = "tag";

void SetTag(QObject* o, int tag) { o->setProperty(TagProperty, tag); }
// An object without the property, or with one that does not convert to an int, reads as tag 0,
// which no group or secondary button uses.
int TagOf(const QObject* o)
{
    bool ok = false;
    const int t = o->property(TagProperty).toInt(&ok);
    return ok ? t : 0;
}

// How choosing a primary sub-mode treats the secondary buttons of a tab.
enum class TSecondaryRule {
    Relabel, // captions follow the chosen primary sub-mode
    Fixed, // fixed captions; the click still selects the secondary
    NoClick, // fixed captions and no click rule at all
};

// One function tab: its caption, its range list, whether the range box is shown, whether a REL box
// is built, whether Auto starts selected, and how the secondary buttons follow the primary choice.
struct TSheetDef {
    const char* Caption;
    std::vector<const char*> Ranges;
    bool RangeVisible;
    bool RelBox;
    bool PreselectAuto;
    TSecondaryRule Rule;
    const char* Secondary1; // fixed captions
    const char* Secondary2;
};

// The first range of every sheet lets the meter choose.
const char* const AutoRange = QT_TRANSLATE_NOOP("TfrmSetting", "Auto");

// The function sheets in meter order; sheet i belongs to MeasureFunctions()[i].
// Captions that are words are shown translated; unit and function symbols
// stay as the meter prints them.
const std::vector<TSheetDef>& SheetDefs()
{
    using R = TSecondaryRule;
    // Built once on first use; index i must stay in step with MeasureFunctions()[i], because
    // BuildSheets tags sheet i with that function's code.
    static const std::vector<TSheetDef> defs = {
        { "VAC", { AutoRange, "0 - 6", "0 - 60", "0 - 600", "0 - 1000" }, true, true, true, R::Relabel, "", "" },
        { "mVAC", { AutoRange, "0 - 60", "0 - 600" }, true, true, true, R::Relabel, "", "" },
        { "VDC", { AutoRange, "-6 - 6", "-60 - 60", "-600 - 600", "-1000 - 1000" }, true, true, true, R::Relabel, "", "" },
        { "mVDC", { AutoRange, "-60 - 60", "-600 - 600" }, true, true, true, R::Relabel, "", "" },
        { "Celsius", { AutoRange }, false, true, true, R::Relabel, "", "" },
        { "Fahrenheit", { AutoRange }, false, true, true, R::Relabel, "", "" },
        { "Ohm", { AutoRange, "0 - 600", "0 - 6000", "0 - 60000", "0 - 600000", "0 - 6000000", "0 - 60000000" },
            true, true, true, R::Fixed, "OHM", "REL" },
        { "Beeper", { AutoRange }, false, false, true, R::Fixed, QT_TRANSLATE_NOOP("TfrmSetting", "Short"), QT_TRANSLATE_NOOP("TfrmSetting", "Open") },
        { "ns", { AutoRange }, false, true, true, R::Fixed, "ns", "Rel" },
        { "Diode", { AutoRange }, false, true, true, R::Fixed, QT_TRANSLATE_NOOP("TfrmSetting", "Normal"), QT_TRANSLATE_NOOP("TfrmSetting", "Alarm") },
        { "Cap", { AutoRange, "0 - 6", "0 - 60", "0 - 600", "0 - 6000", "0 - 60000", "0 - 600000", "0 - 6000000", "0 - 60000000" },
            true, false, false, R::Fixed, "Cap", "Rel" },
        { "Hz", { AutoRange, "0 - 60", "0 - 600", "0 - 6000", "0 - 60000", "0 - 600000", "0 - 6000000", "0 - 60000000" },
            true, true, true, R::Fixed, "Hz", "Rel" },
        { "Duty", { AutoRange, "0 - 60", "0 - 600", "0 - 6000", "0 - 60000" }, true, false, true, R::NoClick, "%", "Rel" },
        { "mS-Pulse", { AutoRange, "0 - 60", "0 - 600", "0 - 6000", "0 - 60000" }, true, false, true, R::Fixed,
            "ms-Pulse", "Rel" },
        { "uADC", { AutoRange, "-600 - 600", "-6000 - 6000" }, true, true, true, R::Relabel, "", "" },
        { "uAAC", { AutoRange, "0 - 600", "0 - 6000" }, true, false, true, R::Relabel, "", "" },
        { "mADC", { AutoRange, "-60 - 60", "-600 - 600" }, true, false, true, R::Relabel, "", "" },
        { "mAAC", { AutoRange, "0 - 60", "0 - 600" }, true, true, false, R::Relabel, "", "" },
        { "ADC", { AutoRange, "-60 - 60", "-600 - 600" }, false, false, true, R::Relabel, "", "" },
        { "AAC", { AutoRange, "-60 - 60", "-600 - 600" }, false, true, true, R::Relabel, "", "" },
    };
    return defs;
}

// Looks up the primary sub-mode of a sheet's function whose Nibble equals tag; a sheet index
// outside the function list or an unknown tag gives null.
const TPrimaryMode* FindMode(int sheet, int tag)
{
    const auto& functions = MeasureFunctions();
    if (sheet < 0 || sheet >= static_cast<int>(functions.size()))
        return nullptr;
    for (const TPrimaryMode& m : functions[sheet].Modes)
        if (m.Nibble == tag)
            return &m;
    return nullptr;
}

// The VAC function as it appears in a sheet tag and in MeasureCode & 0xFF00, its sheet index, and
// the primary tag that, on VAC alone, keeps a third secondary button.
constexpr uint16_t VACSheetTag = 0x1100;
constexpr int VACSheet = 0;
constexpr int dBmTag = 6;

} // namespace

TfrmSetting::TfrmSetting(QWidget* parent)
    : TDockableForm(parent)
{
    setWindowTitle(tr("Setting"));
    // The toolbar must exist before the sheets are built and before UpdateActions first runs,
    // since both use its buttons and actions.
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);
    BuildToolBar();
    top->addWidget(FToolBar);
    pcSheets = new QTabWidget;
    BuildSheets();
    // On a small or scaled screen the panel may get less room than its
    // controls take: they scroll rather than push the chart out of sight.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("SettingScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(pcSheets);
    scroll->setMinimumHeight(60);
    top->addWidget(scroll);

    // REL typing is sent one second after the last change: each textChanged restarts this
    // single-shot timer.
    tmrRel = new QTimer(this);
    tmrRel->setSingleShot(true);
    tmrRel->setInterval(1000);
    connect(tmrRel, &QTimer::timeout, this, &TfrmSetting::tmrRelTimer);

    // Qt has no idle-time action update: the enabling rules run on a short
    // timer (the LCD and record log flags they read change with every
    // reading) and whenever one of the menus opens.
    tmrUpdate = new QTimer(this);
    // The timer is started at once, so the rules keep running even while no meter is connected.
    tmrUpdate->setInterval(UpdateInterval);
    connect(tmrUpdate, &QTimer::timeout, this, &TfrmSetting::UpdateActions);
    tmrUpdate->start();

    // Never synchronised yet: the VAC tab with Auto range.
    for (int i = 0; i < SheetCount; ++i)
        pcSheets->setTabVisible(i, i == VACSheet);
    // FActive and the tab widget's current index are set together here, so the lookups by FActive
    // agree with what is shown.
    SetActiveSheet(VACSheet);
    UpdateActions();
}

TfrmSetting::~TfrmSetting() = default;

// ---------------------------------------------------------------- building

void TfrmSetting::BuildSheets()
{
    // FControls gets an entry for the Max Min sheet too; that entry stays all null, and every loop
    // over the controls stops before MaxMinSheet.
    FControls.resize(SheetCount);
    for (int i = 0; i < MaxMinSheet; ++i) {
        QWidget* sheet = BuildFunctionSheet(i);
        FSheets.push_back(sheet);
        // Function captions stay as the meter prints them; only the Max Min caption goes through
        // tr().
        pcSheets->addTab(sheet, QString::fromLatin1(SheetDefs()[i].Caption));
    }
    QWidget* maxMin = BuildMaxMinSheet();
    FSheets.push_back(maxMin);
    pcSheets->addTab(maxMin, tr("Max Min"));

    // Tags by position, whatever the sheets were built with.
    const auto& functions = MeasureFunctions();
    // A tag is the function code shifted into the high byte; for example a Function of 0x11 gives
    // 0x1100, the value ChangeMeasureCode compares with MeasureCode & 0xFF00. The Max Min sheet
    // gets -1, which no masked code equals, so following the meter never reveals it.
    for (int i = 0; i < SheetCount; ++i)
        SetTag(FSheets[i], i < MaxMinSheet ? functions[i].Function << 8 : -1);
    // Relabelling must wait until the sheets are tagged, because RelabelSecondary tests SheetTag
    // to decide whether VAC dBm keeps its third button.
    for (int i = 0; i < MaxMinSheet; ++i)
        if (SheetDefs()[i].Rule == TSecondaryRule::Relabel)
            RelabelSecondary(i, 1);
}

QWidget* TfrmSetting::BuildFunctionSheet(int index)
{
    const TSheetDef& def = SheetDefs()[index];
    const TMeasureFunction& function = MeasureFunctions()[index];
    TSheetControls& controls = FControls[index];
    auto* sheet = new QWidget;
    auto* row = new QHBoxLayout(sheet);

    auto* primary = new QGroupBox(tr("Primary Mode"), sheet);
    SetTag(primary, gtPrimary);
    controls.Groups[gtPrimary] = primary;
    auto* primaryLayout = new QVBoxLayout(primary);
    for (const TPrimaryMode& m : function.Modes) {
        auto* b = new QRadioButton(QString::fromLatin1(m.Caption), primary);
        SetTag(b, m.Nibble);
        // The array slot is the low nibble, while the button's tag keeps the full Nibble value
        // that FindMode and PrimaryClicked compare with.
        controls.Primary[m.Nibble & 0x0F] = b;
        primaryLayout->addWidget(b);
        // Only a change of the primary choice counts: clicking the button
        // that is already checked leaves the secondary choice alone.
        if (def.Rule != TSecondaryRule::NoClick)
            connect(b, &QRadioButton::toggled, this, [this, index, b](bool on) {
                // toggled also fires with false on the button losing the check; only the newly
                // checked one acts, so each change runs one click rule.
                if (on)
                    PrimaryClicked(index, TagOf(b));
            });
    }
    primaryLayout->addStretch();
    row->addWidget(primary);

    auto* secondary = new QGroupBox(tr("Secondary Mode"), sheet);
    SetTag(secondary, gtSecondary);
    controls.Groups[gtSecondary] = secondary;
    auto* secondaryLayout = new QVBoxLayout(secondary);
    // Secondary tags run from 1 to 3 and index the Secondary array directly, leaving slot 0
    // unused.
    for (int tag = 1; tag <= 3; ++tag) {
        auto* b = new QRadioButton(secondary);
        SetTag(b, tag);
        controls.Secondary[tag] = b;
        secondaryLayout->addWidget(b);
        // clicked fires only on a user click, not on setChecked, which is why CheckSecondary calls
        // SelectSecondaryMode itself.
        connect(b, &QRadioButton::clicked, this, [this, b] { SelectSecondaryMode(TagOf(b)); });
    }
    secondaryLayout->addStretch();
    row->addWidget(secondary);
    // Relabelling tabs get the captions of their first primary sub-mode once
    // the sheets are tagged (BuildSheets).
    if (def.Rule != TSecondaryRule::Relabel) {
        // Fixed-caption tabs use two secondary buttons; the third gets no text and is hidden for
        // good.
        QRadioButton* s3 = controls.Secondary[3];
        controls.Secondary[1]->setText(tr(def.Secondary1));
        controls.Secondary[2]->setText(tr(def.Secondary2));
        s3->setText(QString());
        s3->hide();
    }

    auto* right = new QVBoxLayout;
    auto* range = new QGroupBox(tr("Range"), sheet);
    SetTag(range, gtRange);
    controls.Groups[gtRange] = range;
    auto* rangeLayout = new QVBoxLayout(range);
    auto* list = new QComboBox(range);
    controls.Range = list;
    list->setEditable(false);
    for (const char* item : def.Ranges)
        list->addItem(item == AutoRange ? tr(AutoRange) : QString::fromLatin1(item));
    // Index -1 leaves the list with no item shown until the meter reports a range.
    list->setCurrentIndex(def.PreselectAuto ? 0 : -1);
    rangeLayout->addWidget(list);
    range->setVisible(def.RangeVisible);
    // activated comes only from user picks; a list on a sheet that is not the active one is
    // ignored, so RangeSelected always works on the visible tab.
    connect(list, &QComboBox::activated, this, [this, list](int i) {
        if (list == GetCurrRangeObj())
            RangeSelected(i);
    });
    right->addWidget(range);

    if (def.RelBox) {
        auto* rel = new QGroupBox(tr("Rel"), sheet);
        SetTag(rel, gtRel);
        controls.Groups[gtRel] = rel;
        auto* relLayout = new QVBoxLayout(rel);
        auto* edit = new QLineEdit(rel);
        // Tag 1 marks the edit for searches in the same way as the other tagged widgets.
        SetTag(edit, 1);
        controls.Rel = edit;
        edit->setAlignment(Qt::AlignRight);
        edit->setEnabled(false); // until a meter is connected
        // The panel's eventFilter limits what can be typed into this box and selects its text on
        // focus.
        edit->installEventFilter(this);
        // Changes made under a QSignalBlocker (the meter's value or a clamped value) do not reach
        // this slot and so send nothing.
        connect(edit, &QLineEdit::textChanged, this, &TfrmSetting::RelTextChanged);
        relLayout->addWidget(edit);
        // The box keeps its place while hidden, so the tab does not jump
        // when the meter reports REL.
        QSizePolicy keep = rel->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        rel->setSizePolicy(keep);
        rel->hide(); // until the meter reports REL
        right->addWidget(rel);
    }
    right->addStretch();
    auto* update = new QPushButton(tr("Update"), sheet);
    update->setObjectName(QStringLiteral("btnUpdate"));
    controls.Update = update;
    connect(update, &QPushButton::clicked, this, &TfrmSetting::btnUpdateClick);
    right->addWidget(update);
    row->addLayout(right);
    return sheet;
}

QWidget* TfrmSetting::BuildMaxMinSheet()
{
    auto* sheet = new QWidget;
    auto* layout = new QVBoxLayout(sheet);
    auto* bar = new QToolBar(sheet);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The Max Min sheet's Save runs the same command as the toolbar's Save.
    FActRestart = bar->addAction(tr("Restart"), this, &TfrmSetting::MaxMinRestartExecute);
    FActMaxMinSave = bar->addAction(tr("Save"), this, &TfrmSetting::SaveExecute);
    FActExit = bar->addAction(tr("Exit"), this, &TfrmSetting::MaxMinExitExecute);
    layout->addWidget(bar);
    layout->addStretch();
    return sheet;
}

void TfrmSetting::BuildToolBar()
{
    FToolBar = new QToolBar(this);
    FToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    FSaveMenu = new QMenu(this);
    FActSave = FSaveMenu->addAction(tr("Save"), this, &TfrmSetting::SaveExecute);
    FActSaveView = FSaveMenu->addAction(tr("View"), this, &TfrmSetting::SaveViewExecute);
    FActSaveDeleteAll
        = FSaveMenu->addAction(tr("Delete All"), this, &TfrmSetting::SaveDeleteAllExecute);

    FRecordMenu = new QMenu(this);
    FActRecordStart
        = FRecordMenu->addAction(tr("Start"), this, &TfrmSetting::RecordStartExecute);
    FActRecordStop = FRecordMenu->addAction(tr("Stop"), this, &TfrmSetting::RecordStopExecute);
    FActRecordView = FRecordMenu->addAction(tr("View"), this, &TfrmSetting::RecordViewExecute);
    FActRecordDeleteAll = FRecordMenu->addAction(
        tr("Delete All"), this, &TfrmSetting::RecordDeleteAllExecute);

    // Pressing either drop-down button only opens its menu.
    auto dropDown = [this](const QString& text, QMenu* menu) {
        auto* b = new QToolButton(FToolBar);
        b->setText(text);
        b->setMenu(menu);
        b->setPopupMode(QToolButton::InstantPopup);
        FToolBar->addWidget(b);
        // Opening either menu reruns the enabling rules first, so the items reflect the LCD flags
        // at that moment rather than those of the last timer tick.
        connect(menu, &QMenu::aboutToShow, this, &TfrmSetting::UpdateActions);
        return b;
    };
    FBtnSave = dropDown(tr("Save"), FSaveMenu);
    FBtnRecord = dropDown(tr("Record"), FRecordMenu);
    FActMaxMin = FToolBar->addAction(tr("MaxMin"), this, &TfrmSetting::MaxMinExecute);
    FActHold = FToolBar->addAction(tr("Hold"), this, &TfrmSetting::HoldExecute);
}

// ---------------------------------------------------------------- lookups

int TfrmSetting::SheetTag(int index) const { return TagOf(FSheets[index]); }

// Reports the tab widget's own visibility flag, which ChangeMeasureCode and ShowMaxMinSheet set.
bool TfrmSetting::SheetVisible(int index) const { return pcSheets->isTabVisible(index); }

// FActive is the panel's own record of the chosen sheet; SetActiveSheet keeps it equal to the tab
// widget's current index.
QWidget* TfrmSetting::ActiveSheet() const { return FSheets[FActive]; }

void TfrmSetting::SetActiveSheet(int index)
{
    FActive = index;
    pcSheets->setCurrentIndex(index);
}

// findChildren searches the whole subtree, and the first group box carrying the tag is returned.
QGroupBox* TfrmSetting::FindGroup(QWidget* sheet, int tag)
{
    if (!sheet)
        return nullptr;
    for (QGroupBox* g : sheet->findChildren<QGroupBox*>())
        if (TagOf(g) == tag)
            return g;
    return nullptr;
}

// Like FindGroup, the first radio button below the group with a matching tag wins.
QRadioButton* TfrmSetting::FindRadio(QGroupBox* group, int tag)
{
    if (!group)
        return nullptr;
    for (QRadioButton* b : group->findChildren<QRadioButton*>())
        if (TagOf(b) == tag)
            return b;
    return nullptr;
}

QRadioButton* TfrmSetting::PrimaryButton(int sheet, int tag) const
{
    // Tags outside 0 to 15 give null instead of indexing past the array.
    return tag >= 0 && tag < 16 ? FControls[sheet].Primary[tag] : nullptr;
}

QRadioButton* TfrmSetting::SecondaryButton(int sheet, int tag) const
{
    // Only tags 1 to 3 have buttons; 0 and anything larger give null.
    return tag >= 1 && tag <= 3 ? FControls[sheet].Secondary[tag] : nullptr;
}

QPushButton* TfrmSetting::UpdateButton(int sheet) const { return FControls[sheet].Update; }

QComboBox* TfrmSetting::RangeList(int sheet) const { return FControls[sheet].Range; }

QLineEdit* TfrmSetting::RelEdit(int sheet) const { return FControls[sheet].Rel; }

QComboBox* TfrmSetting::GetCurrRangeObj() const { return RangeList(FActive); }

QLineEdit* TfrmSetting::GetCurrRelObj() const { return RelEdit(FActive); }

// For example the VAC tag 0x1100 with FMenuCode 6 and FFXCode 3 gives 0x1100 + 0x60 + 3 = 0x1163.
uint16_t TfrmSetting::ComposeMeasureCode() const
{
    return static_cast<uint16_t>(SheetTag(FActive) + FMenuCode * 16 + FFXCode);
}

// The LCD view's flag takes precedence; without an LCD view the panel's own copy is used.
bool TfrmSetting::LcdMaxMin() const { return FLCD ? FLCD->MaxMin() : FMaxMin; }

// ---------------------------------------------------------------- following the meter

void TfrmSetting::FollowMeter(const TMeterState& Now)
{
    // FMeterState takes the new reading and before keeps the previous one, empty on the first
    // call.
    const std::optional<TMeterState> before = std::exchange(FMeterState, Now);
    // The first reading, and the end of Max/Min, bring everything anew.
    const bool all = !before || (before->MaxMin && !Now.MaxMin);
    // On leaving Max/Min, all is true, so the range and code below are applied again and the
    // function tab replaces the Max Min sheet.
    if (all || before->MaxMin != Now.MaxMin) {
        SetMaxMin(Now.MaxMin);
        if (Now.MaxMin)
            ShowMaxMinSheet();
    }
    const bool codeChanged = all || before->MeasureCode != Now.MeasureCode;
    // While Max/Min runs, range and code changes are not followed, so the Max Min sheet stays the
    // only tab.
    if (!Now.MaxMin) {
        // The range first: the tab of a new function then shows it as well.
        if (all || before->Range != Now.Range || before->Auto != Now.Auto)
            ChangeRange(Now.Range, Now.Auto);
        if (codeChanged)
            ChangeMeasureCode(Now.MeasureCode);
    }
    // A new code may have changed the active sheet, whose REL box then needs its visibility set
    // even if the flag itself did not change.
    if (codeChanged || before->Rel != Now.Rel)
        SetRel(Now.Rel);
    // An empty value is ignored, and so is any value while the active sheet has no REL box.
    if (!Now.RelValue.isEmpty() && HasRelEdit())
        SetRelValue(Now.RelValue);
}

void TfrmSetting::ChangeMeasureCode(uint16_t MeasureCode)
{
    // During Max/Min the code is ignored entirely, leaving the Ori copy as it was.
    if (LcdMaxMin())
        return;
    // Current and Ori values both take the meter's code, so btnUpdateClick sends nothing until the
    // user changes a choice.
    FMeasureCode = MeasureCode;
    FOriMeasureCode = MeasureCode;
    FMenuCode = MeasurePrimary(MeasureCode);
    FFXCode = MeasureSecondary(MeasureCode);

    const int function = MeasureCode & 0xFF00;
    int last = -1;
    // Every tab but the matching one is hidden; if several shared the tag, the last would become
    // active.
    for (int i = 0; i < SheetCount; ++i) {
        const bool visible = SheetTag(i) == function;
        pcSheets->setTabVisible(i, visible);
        if (visible)
            last = i;
    }
    // A code with no matching tab leaves all tabs hidden and the active sheet unchanged.
    if (last < 0)
        return;
    SetActiveSheet(last);
    // Checking the primary button runs its click rule through toggled, which may relabel the
    // secondary buttons and pick a secondary; the meter's own secondary is then checked explicitly
    // afterwards.
    CheckPrimary(PrimaryButton(last, FMenuCode));
    CheckSecondary(SecondaryButton(last, FFXCode));
    // The LCD view reports a reading's range before its code, so the range
    // went to the tab shown before; the new tab's list shows it too.
    ShowRange();
}

void TfrmSetting::ShowRange()
{
    if (QComboBox* list = GetCurrRangeObj()) {
        // The meter's range is shown, not chosen, so activated must not reach RangeSelected.
        const QSignalBlocker block(list);
        // A range the list does not hold shows no item.
        list->setCurrentIndex(FOriAuto ? 0 : (FOriRange < list->count() ? FOriRange : -1));
    }
}

void TfrmSetting::CheckPrimary(QRadioButton* b)
{
    // Only a change of the checked button runs its click rule (through the
    // button's toggled signal).
    if (!b || b->isChecked())
        return;
    // A button already checked is left alone, so its toggled signal does not fire and the
    // secondary choice is not disturbed.
    b->setChecked(true);
}

void TfrmSetting::CheckSecondary(QRadioButton* b)
{
    if (!b)
        return;
    b->setChecked(true);
    // setChecked does not emit clicked, so the code is updated here directly; this also applies
    // when the button was already checked.
    SelectSecondaryMode(TagOf(b));
}

void TfrmSetting::PrimaryClicked(int sheet, int tag)
{
    // Fixed and NoClick tabs keep their captions; NoClick tabs never reach here because no toggled
    // handler was connected.
    if (SheetDefs()[sheet].Rule == TSecondaryRule::Relabel)
        RelabelSecondary(sheet, tag);
    SelectPrimaryMode(tag);
}

void TfrmSetting::RelabelSecondary(int sheet, int primaryTag)
{
    // Nothing changes for an unknown primary tag or a sheet built without secondary buttons.
    const TPrimaryMode* mode = FindMode(sheet, primaryTag);
    if (!mode || !FControls[sheet].Groups[gtSecondary])
        return;
    QRadioButton* s1 = SecondaryButton(sheet, 1);
    QRadioButton* s2 = SecondaryButton(sheet, 2);
    QRadioButton* s3 = SecondaryButton(sheet, 3);
    auto hide = [](QRadioButton* b) {
        b->setText(QString());
        b->hide();
    };
    // The record log's name of the mode; AC+DC under mVAC has none, so its caption.
    s1->setText(QString::fromLatin1(*mode->LogName ? mode->LogName : mode->Caption));
    s1->show();
    if (mode->RelAllowed) {
        s2->setText(QStringLiteral("REL"));
        s2->show();
    } else {
        hide(s2);
    }
    // The third button is hidden unless the sheet is VAC, the primary is dBm and REL is allowed;
    // otherwise it is left as it was.
    const bool keepThird = SheetTag(sheet) == VACSheetTag && primaryTag == dBmTag;
    if (!keepThird || !mode->RelAllowed)
        hide(s3);
}

void TfrmSetting::SelectPrimaryMode(int tag)
{
    FMenuCode = static_cast<uint8_t>(tag);
    const uint16_t candidate = ComposeMeasureCode();
    // If the composed code matches the meter's in everything but the low nibble, the meter's
    // secondary is kept; otherwise secondary 1 is chosen. For example with FMeasureCode 0x1163,
    // choosing primary 6 on VAC keeps 3, while primary 2 gives 0x112x and falls back to 1.
    const int secondary
        = (candidate & 0xFFF0) == (FMeasureCode & 0xFFF0) ? MeasureSecondary(FMeasureCode) : 1;
    CheckSecondary(SecondaryButton(FActive, secondary));
}

void TfrmSetting::SelectSecondaryMode(int tag) { FFXCode = static_cast<uint8_t>(tag); }

void TfrmSetting::ChangeRange(uint8_t ARange, bool AAuto)
{
    // Like ChangeMeasureCode, a range reported during Max/Min is ignored.
    if (LcdMaxMin())
        return;
    FRange = ARange;
    FOriRange = ARange;
    FAuto = AAuto;
    FOriAuto = AAuto;
    ShowRange(); // not a user choice: sends nothing
}

void TfrmSetting::SetRel(bool v)
{
    FRel = v;
    // Only the active sheet's REL box follows the flag; a sheet without one has a null slot and is
    // skipped.
    if (QGroupBox* box = FControls[FActive].Groups[gtRel])
        box->setVisible(v);
}

void TfrmSetting::SetRelValue(const QString& v)
{
    FRelValue = v;
    QLineEdit* edit = GetCurrRelObj();
    // A value being typed is left alone until it has been sent.
    if (edit && !edit->isHidden() && !tmrRel->isActive() && edit->text() != v) {
        // The meter's own value: not a user change, nothing goes back.
        const QSignalBlocker block(edit);
        edit->setText(v);
    }
}

void TfrmSetting::ShowMaxMinSheet()
{
    // Every function tab is hidden so only the Max Min sheet remains.
    for (int i = 0; i < SheetCount; ++i)
        pcSheets->setTabVisible(i, i == MaxMinSheet);
    SetActiveSheet(MaxMinSheet);
}

// ---------------------------------------------------------------- user actions

void TfrmSetting::btnUpdateClick()
{
    // On VAC with dBm chosen as primary and the third secondary checked, Update sends nothing at
    // all.
    if ((FMeasureCode & 0xFF00) == VACSheetTag) {
        QRadioButton* dBm = PrimaryButton(VACSheet, dBmTag);
        QRadioButton* third = SecondaryButton(VACSheet, 3);
        if (dBm && dBm->isChecked() && third && third->isChecked())
            return;
    }
    const uint16_t code = ComposeMeasureCode();
    // Only a code that differs from the meter's is sent; without a command link nothing goes out.
    if (code != FOriMeasureCode && FCommander) {
        Sent(FCommander->Cmd_ChangeMode(code));
        Pause(100);
    }
    // FOriMeasureCode stays: the meter's next reading brings the new code.
}

void TfrmSetting::RangeSelected(int index)
{
    QComboBox* list = GetCurrRangeObj();
    if (!list || index < 0 || index >= list->count())
        return;
    // When called directly as a slot the list is brought to the chosen item first, without
    // signalling itself again.
    if (list->currentIndex() != index) {
        const QSignalBlocker block(list);
        list->setCurrentIndex(index);
    }
    FRange = static_cast<uint8_t>(index);
    FAuto = index == 0;
    // Nothing is sent when the choice equals the meter's: both Auto, or both manual with the same
    // range. For example Ori manual range 2 and pick 2 returns here, while picking 0 sends Auto.
    if (FAuto == FOriAuto && (FAuto || FRange == FOriRange))
        return;
    if (FCommander) {
        Sent(FCommander->Cmd_ChangeRange(FRange, FAuto));
        Pause(100);
    }
    // The Ori copies take the sent choice at once, so picking the same item again sends nothing.
    FOriRange = FRange;
    FOriAuto = FAuto;
}

bool TfrmSetting::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // Focus events pass on unchanged; the selection is deferred to the event loop.
    if (edit && event->type() == QEvent::FocusIn) {
        // Entering the box selects the old value, so typing replaces it.
        // (After the mouse press that gave the focus has placed the cursor.)
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        return false;
    }
    // Every other widget and every non-key event go to the base class filter.
    if (event->type() != QEvent::KeyPress || !edit)
        return TDockableForm::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Shortcuts (select all, copy, paste, cut, undo) are the edit's own; what
    // a paste brings is checked like typed text when the timer fires.
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))
        return false;
    const QString text = key->text();
    // Editing, navigation and confirmation keys reach the edit unchanged.
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return false;
    default:
        break;
    }
    if (text.isEmpty()) // cursor keys and the like type nothing
        return false;
    const char16_t c = text.at(0).unicode();
    // Returning true swallows the key: input of several characters at once or beyond Latin-1 is
    // refused outright.
    if (text.size() > 1 || c > 255)
        return true;
    if (c == u'-' || (c >= u'0' && c <= u'9'))
        return false;
    // The decimal point comes from the command link when there is one, otherwise from the system
    // locale, so the typed separator matches the locale that tmrRelTimer parses with.
    const QString dot = FCommander ? FCommander->Dot() : QLocale::system().decimalPoint();
    if (!dot.isEmpty() && dot.at(0).unicode() <= 255 && c == dot.at(0).unicode())
        return false;
    // Any other character, letters and group separators included, is dropped.
    return true;
}

// Each change restarts the one-second wait, so the value is sent one second after the last
// keystroke or paste.
void TfrmSetting::RelTextChanged() { tmrRel->start(); }

void TfrmSetting::tmrRelTimer()
{
    if (QLineEdit* edit = GetCurrRelObj()) {
        QLocale locale = FCommander ? FCommander->Fs() : QLocale::system();
        // A group separator makes the text invalid, so the box falls back to the LCD's value.
        locale.setNumberOptions(QLocale::RejectGroupSeparator);
        bool ok = false;
        double value = locale.toDouble(edit->text(), &ok);
        if (ok && std::isfinite(value)) {
            const int rangeMin = FLCD ? FLCD->RangeMin() : 0;
            const int rangeMax = FLCD ? FLCD->RangeMax() : 0;
            const double typed = value;
            // REL must lie strictly between the range limits: with limits -600 and 600, 700
            // becomes 599 and -600 becomes -599.
            if (rangeMin >= value)
                value = rangeMin + 1;
            if (rangeMax <= value)
                value = rangeMax - 1;
            // Only a clamped value rewrites the box and reports the change in the status bar.
            if (value != typed) {
                // The box says what goes to the meter, not what was typed.
                const QSignalBlocker block(edit);
                edit->setText(locale.toString(value, 'g', 7));
                emit StatusMessage(tr("REL takes values above %1 and below %2 in this range: %3 was sent.")
                                       .arg(locale.toString(rangeMin), locale.toString(rangeMax),
                                           locale.toString(value, 'g', 7)));
            }
            if (FCommander)
                Sent(FCommander->Cmd_SetRelValue(static_cast<float>(value)));
        } else {
            const QSignalBlocker block(edit);
            // Text that does not parse to a finite number is replaced by the LCD's auxiliary
            // reading, or emptied without an LCD view.
            edit->setText(FLCD ? FLCD->DisplayAux3Text() : QString());
        }
    }
    // A run on timeout finds the timer already stopped; when the slot is called directly this
    // cancels a pending run, and in both cases SetRelValue may write the box again.
    tmrRel->stop();
}

// The command is a TCommander member called on the current link; its result goes to Sent.
void TfrmSetting::SendCommand(bool (TCommander::*Command)())
{
    if (FCommander)
        Sent((FCommander->*Command)());
}

void TfrmSetting::SendMaxMin(uint8_t Code)
{
    if (FCommander)
        Sent(FCommander->Cmd_SetMaxMin(Code));
}

// Toggles: 0 ends Max/Min while the meter shows it, 1 starts it otherwise.
void TfrmSetting::MaxMinExecute() { SendMaxMin(LcdMaxMin() ? 0 : 1); }
void TfrmSetting::HoldExecute() { SendCommand(&TCommander::Cmd_Hold); }
// Restart sends the same start code as entering Max/Min.
void TfrmSetting::MaxMinRestartExecute() { SendMaxMin(1); }
void TfrmSetting::MaxMinExitExecute() { SendMaxMin(0); }
// Also the max-min bar's Save: the meter stores what its display shows.
void TfrmSetting::SaveExecute() { SendCommand(&TCommander::Cmd_Save); }
void TfrmSetting::SaveViewExecute()
{
    // The view's close count is noted, so a count reply arriving after the user closed the view
    // does not reopen it.
    FSaveViewAsked = true;
    FSaveViewClosed = FSaveView ? FSaveView->CloseCount() : 0;
    SendCommand(&TCommander::Cmd_GetSaveCount);
}

bool TfrmSetting::AskDeleteAll(const QString& text)
{
    // No is the default button, so confirming without a choice deletes nothing.
    return TDialogs::Instance().Message(this, QMessageBox::Information, windowTitle(), text,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void TfrmSetting::SaveDeleteAllExecute()
{
    if (AskDeleteAll(tr("Are you sure you want to delete all saved readings?")) && FCommander)
        Sent(FCommander->Cmd_DeleteAllSave());
}

void TfrmSetting::RecordStartExecute()
{
    // The guarded pointer turns null if the dialog is destroyed while Exec runs, and then nothing
    // is read from it.
    QPointer<TfrmRecordSet> dialog = new TfrmRecordSet(this);
    const int result = TDialogs::Instance().Exec(dialog);
    if (!dialog)
        return;
    if (result == QDialog::Accepted && FCommander)
        Sent(FCommander->Cmd_StartTrend(dialog->NameBytes(), dialog->Interval(), dialog->Duration()));
    delete dialog;
}

void TfrmSetting::RecordStopExecute() { SendCommand(&TCommander::Cmd_StopTrend); }

void TfrmSetting::RecordViewExecute()
{
    // As for the save view, the close count is noted; the trend view is also shown before the
    // count is asked for.
    FTrendViewAsked = true;
    FTrendViewClosed = FTrendView ? FTrendView->CloseCount() : 0;
    if (FTrendView)
        FTrendView->ShowView();
    if (FCommander)
        Sent(FCommander->Cmd_GetTrendCount());
}

void TfrmSetting::RecordDeleteAllExecute()
{
    if (AskDeleteAll(tr("Are you sure you want to delete all recordings?")) && FCommander)
        Sent(FCommander->Cmd_DeleteAllTrend());
}

void TfrmSetting::SetConnected(bool v)
{
    // The enabling rules are applied at once instead of waiting for the next timer tick.
    FConnected = v;
    UpdateActions();
}

void TfrmSetting::UpdateActions()
{
    // Without a meter the controls that talk to it would do nothing.
    const bool on = FConnected;
    // Each function sheet's Update button, range list and REL edit follow the connection alone;
    // null controls are skipped.
    for (int i = 0; i < MaxMinSheet; ++i) {
        if (QPushButton* b = UpdateButton(i))
            b->setEnabled(on);
        if (QComboBox* c = RangeList(i))
            c->setEnabled(on);
        if (QLineEdit* e = RelEdit(i))
            e->setEnabled(on);
    }
    FBtnSave->setEnabled(on);
    FBtnRecord->setEnabled(on);
    FActHold->setEnabled(on);
    for (QAction* a : { FActRestart, FActMaxMinSave, FActExit })
        a->setEnabled(on);
    // Each LCD flag reads as off without an LCD view, and the comparator reads as off when none is
    // installed.
    const bool peak = FLCD && FLCD->Peak();
    const bool rel = FLCD && FLCD->Rel();
    const bool maxMin = FLCD && FLCD->MaxMin();
    const bool record = FLCD && FLCD->Record_();
    const bool comp = FRecordComp && FRecordComp();
    // Max/Min is refused during peak, REL, comparator or recording; starting a record is refused
    // during comparator, Max/Min or a running record.
    FActMaxMin->setEnabled(on && !(peak || rel || comp || record));
    FActRecordStart->setEnabled(on && !(comp || maxMin || record));
    FActRecordStop->setEnabled(on && !(comp || maxMin));
    // Save and view actions, and both Delete All items, are disabled while the meter is recording.
    for (QAction* a : { FActSave, FActSaveView, FActSaveDeleteAll, FActRecordView, FActRecordDeleteAll })
        a->setEnabled(on && !record);
}

// ---------------------------------------------------------------- count replies

void TfrmSetting::WMSaveCount(uint16_t Count)
{
    // The count is stored whether or not a view is shown.
    FSaveCount = Count;
    // "View" asked for this count, and the user has not closed the view
    // since; any other count only updates the view while it is open (its
    // Refresh or Delete): a view the user closed stays closed.
    const bool asked = std::exchange(FSaveViewAsked, false) && FSaveView && FSaveView->CloseCount() == FSaveViewClosed;
    if (!asked && !(FSaveView && FSaveView->IsViewVisible()))
        return;
    // An empty store closes an open view and tells the user instead of showing an empty list.
    if (Count == 0) {
        if (FSaveView && FSaveView->IsViewVisible())
            FSaveView->HideView();
        TDialogs::Information(this, tr("The save is empty."));
        return;
    }
    if (!FSaveView)
        return; // nowhere to show them: leave the live stream running
    // Data is requested only when the view is not yet visible; the 300 ms pause follows in every
    // case.
    if (!FSaveView->IsViewVisible() && FCommander)
        Sent(FCommander->Cmd_GetData(true));
    Pause(300);
    FSaveView->SetSaveCount(Count);
    if (!FSaveView->IsViewVisible())
        FSaveView->ShowView();
    FSaveView->SetRecordsPerPageText(QString::number(FSaveView->PagePoints()));
    FSaveView->StartRecordTimer();
}

void TfrmSetting::WMTrendCount(uint16_t Count)
{
    FTrendCount = Count;
    // As for the saved readings: a view the user closed stays closed.
    const bool asked = std::exchange(FTrendViewAsked, false) && FTrendView && FTrendView->CloseCount() == FTrendViewClosed;
    // A count nobody asked for, with no open view, is stored and nothing else happens.
    if (!asked && !(FTrendView && FTrendView->IsViewVisible()))
        return;
    if (Count == 0) {
        if (FTrendView && FTrendView->IsViewVisible())
            FTrendView->HideView();
        TDialogs::Information(this, tr("The record is empty."));
        return;
    }
    if (!FTrendView)
        return;
    // Unlike the save count, data is requested here whether or not the view is already open.
    if (FCommander)
        Sent(FCommander->Cmd_GetData(true));
    FTrendView->SetCount(Count);
    FTrendView->SetSampleReadIndex(1);
    const uint16_t current = FTrendView->CurrIndex();
    // The current index is kept within 1 to Count: 0 becomes 1, and 50 with a Count of 20 becomes
    // 20.
    FTrendView->SetCurrIndex(current == 0 ? 1 : (current < Count ? current : Count));
    if (!FTrendView->IsViewVisible())
        FTrendView->ShowView();
}

