/*
 * Builds a fixed-size options dialog and moves record, connection and language options between it
 * and the settings file. The constructor places the record group's spin boxes and check boxes by
 * hand and lays out the two condition rows in a grid. Everything below that grid is pushed down by
 * ConditionRowsHeight. SetOptions pushes a TRecordOptions into the widgets and Options reads them
 * back, turning each condition row into a TLogCondition through ConditionOf. ExecuteOptions reads
 * the file first, then fills the dialog, runs it, and on OK writes back every section whose values
 * can change.
 */
#include "shell/Options.h"

#include "common/Dialogs.h"
#include "shell/Language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <memory>

TUpDownEdit::TUpDownEdit(QWidget* parent)
    : QSpinBox(parent)
{
    // Numbers sit at the right edge of the text part; each arrow click moves the value by one.
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setSingleStep(1);
}

namespace {

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& text, const QRect& r)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QLatin1String(name));
    // Caption left of the box; wider where a translation needs it.
    c->setLayoutDirection(Qt::RightToLeft);
    // Only the width can grow, and the height stays r's. For example, r 100 wide with a caption
    // hint of 130 gives 130, while a hint of 80 keeps 100.
    c->setGeometry(QRect(r.topLeft(), QSize(std::max(r.width(), c->sizeHint().width()), r.height())));
    return c;
}

// The spin box and its inner line edit get separate object names, so either can be found by name.
// The range always starts at 0. With grouped set, the locale's group separators are shown, e.g.
// 20,000 for the point count but not for the rate.
TUpDownEdit* MakeUpDown(QWidget* parent, const char* udName, const char* edtName, int max,
    bool grouped, const QRect& r)
{
    auto* u = new TUpDownEdit(parent);
    u->setObjectName(QLatin1String(udName));
    u->Edit()->setObjectName(QLatin1String(edtName));
    u->setRange(0, max);
    u->setGroupSeparatorShown(grouped);
    u->setGeometry(r);
    return u;
}

} // namespace

TfrmOptions::TfrmOptions(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(tr("Options"));
    // The dialog's height grows with the condition rows: 227 + 72 = 299 pixels.
    setFixedSize(631, 227 + ConditionRowsHeight);

    gbRecord = new QGroupBox(tr(" Record "), this);
    gbRecord->setObjectName(QStringLiteral("gbRecord"));
    // The group ends at y 8 + 202 = 210, above the language row at 150 + 72 = 222.
    gbRecord->setGeometry(10, 8, 611, 130 + ConditionRowsHeight);

    auto* lblPoints = new QLabel(tr("Sample Points"), gbRecord);
    lblPoints->setGeometry(20, 32, 110, 24);
    udSamplePoints = MakeUpDown(gbRecord, "udSamplePoints", "edtSamplePoints", MaxRecordPoints, true,
        QRect(140, 32, 150, 24));
    edtSamplePoints = udSamplePoints->Edit();
    lblPoints->setBuddy(udSamplePoints);
    // Shown only until SetOptions puts in the stored value.
    udSamplePoints->setValue(20000);
    ckbSamplePointsInfinite = MakeCheckBox(gbRecord, "ckbSamplePointsInfinite",
        tr("Infinite"), QRect(340, 32, 100, 24));

    auto* lblRate = new QLabel(tr("Sample Rate"), gbRecord);
    lblRate->setGeometry(20, 78, 110, 24);
    udSampleRate = MakeUpDown(gbRecord, "udSampleRate", "edtSampleRate", MaxRate, false,
        QRect(140, 78, 150, 24));
    edtSampleRate = udSampleRate->Edit();
    lblRate->setBuddy(udSampleRate);
    lblSeconds = new QLabel(tr("S"), gbRecord);
    lblSeconds->setObjectName(QStringLiteral("lblSeconds"));
    lblSeconds->setGeometry(296, 78, 20, 24);
    ckbRecordSkip = MakeCheckBox(gbRecord, "ckbRecordSkip", tr("Skip Repeat Reading"),
        QRect(340, 78, 180, 24));

    // Start and stop conditions: two rows at the group's foot, laid out so
    // that each language's captions fit.
    auto* conditions = new QWidget(gbRecord);
    // Eight pixels more than the rows' height leave room below the second row.
    conditions->setGeometry(10, 112, 591, ConditionRowsHeight + 8);
    auto* grid = new QGridLayout(conditions);
    grid->setContentsMargins(10, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    // Builds one condition row: a caption, a combo box and a number box. The combo's first item
    // has a row-specific text and carries TLogWhen::Always. The other two items carry Above and
    // Below. The item data is what ConditionOf turns back into a TLogWhen.
    const auto conditionRow = [&](int row, const char* name, const QString& caption, const QString& always,
                                  QComboBox*& when, QLineEdit*& at) {
        auto* label = new QLabel(caption, conditions);
        when = new QComboBox(conditions);
        when->setObjectName(QStringLiteral("cb%1When").arg(QLatin1String(name)));
        when->addItem(always, int(TLogWhen::Always));
        when->addItem(tr("when the reading is above"), int(TLogWhen::Above));
        when->addItem(tr("when the reading is below"), int(TLogWhen::Below));
        label->setBuddy(when);
        at = new QLineEdit(conditions);
        at->setObjectName(QStringLiteral("edt%1At").arg(QLatin1String(name)));
        at->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The validator belongs to the line edit and is destroyed with it.
        at->setValidator(new QDoubleValidator(at));
        at->setToolTip(tr("In the reading's base unit: V, A, Ω, Hz, F, °C …"));
        at->setMaximumWidth(120);
        grid->addWidget(label, row, 0);
        grid->addWidget(when, row, 1);
        grid->addWidget(at, row, 2);
        // Any item past the first (Always) needs a number, so the box is usable only then.
        connect(when, &QComboBox::currentIndexChanged, this, [when, at] { at->setEnabled(when->currentIndex() > 0); });
        // The combo already stands on its first item when the handler is connected, so the handler
        // has not run yet; the starting state is set here.
        at->setEnabled(false);
    };
    conditionRow(0, "Start", tr("Start logging"), tr("at once"), cbStartWhen, edtStartAt);
    conditionRow(1, "Stop", tr("Stop logging"), tr("never"), cbStopWhen, edtStopAt);
    // The boxes line up with those above (at 140) while the captions fit.
    grid->setColumnMinimumWidth(0, 112);
    // An empty fourth column takes all spare width, so the three used columns stay packed at the
    // left.
    grid->setColumnStretch(3, 1);

    // Below the record group.
    auto* lblLanguage = new QLabel(tr("Language"), this);
    lblLanguage->setGeometry(30, 150 + ConditionRowsHeight, 110, 24);
    cbLanguage = new QComboBox(this);
    cbLanguage->setObjectName(QStringLiteral("cbLanguage"));
    cbLanguage->setGeometry(150, 149 + ConditionRowsHeight, 200, 26);
    // The display name is shown and the code is kept as item data; SetLanguage and Language look
    // entries up by that code.
    for (const TLanguage& l : Languages())
        cbLanguage->addItem(l.Name, l.Code);
    lblLanguage->setBuddy(cbLanguage);
    lblLanguageNote = new QLabel(tr("Applies from the next start"), this);
    lblLanguageNote->setObjectName(QStringLiteral("lblLanguageNote"));
    lblLanguageNote->setGeometry(360, 150 + ConditionRowsHeight, 251, 24);
    lblLanguageNote->hide();
    // The note shows whenever the choice differs from the language the dialog was opened with.
    connect(cbLanguage, &QComboBox::currentIndexChanged, this,
        [this] { lblLanguageNote->setVisible(Language() != FShownLanguage); });

    // Beside the buttons.
    ckbAutoReconnect = MakeCheckBox(this, "ckbAutoReconnect", tr("Reconnect automatically"),
        QRect(30, 188 + ConditionRowsHeight, 190, 24));
    ckbAutoReconnect->setToolTip(tr("When the meter's cable is pulled out and plugged in again, "
                                    "connect to it again and resume the readings"));

    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(420, 186 + ConditionRowsHeight, 95, 28);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(526, 186 + ConditionRowsHeight, 95, 28);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    connect(ckbSamplePointsInfinite, &QCheckBox::toggled, this,
        [this] { ckbSamplePointsInfiniteClick(); });
    connect(ckbRecordSkip, &QCheckBox::toggled, this, [this] { ckbSamplePointsInfiniteClick(); });
}

void TfrmOptions::ckbSamplePointsInfiniteClick()
{
    // Only the text part greys; the arrows stay usable. A box that cannot
    // be typed into takes no keyboard focus: the keys, Escape and Enter
    // among them, would go to nothing.
    const bool typed = !ckbSamplePointsInfinite->isChecked();
    // Focus is read before the edit is disabled, since disabling it can move the focus elsewhere.
    const bool hadFocus = udSamplePoints->hasFocus();
    edtSamplePoints->setEnabled(typed);
    udSamplePoints->setFocusPolicy(typed ? Qt::WheelFocus : Qt::NoFocus);
    // The check box takes the focus only when the spin box had it and can no longer be typed into.
    if (hadFocus && !typed)
        ckbSamplePointsInfinite->setFocus();
}

void TfrmOptions::SetOptions(const TRecordOptions& o)
{
    udSamplePoints->setValue(o.Record_Points); // the spin box clamps to its range
    ckbSamplePointsInfinite->setChecked(o.Record_IsInfinite);
    // Called directly: setChecked emits toggled only on a change, so the edit's enabled state
    // could otherwise be left from an earlier state.
    ckbSamplePointsInfiniteClick();
    udSampleRate->setValue(o.Rate);
    ckbRecordSkip->setChecked(o.IsSkipRepeat);
    const auto show = [](const TLogCondition& c, QComboBox* when, QLineEdit* at) {
        // A When the combo does not list (findData gives -1) falls back to the first item, Always.
        when->setCurrentIndex(std::max(0, when->findData(int(c.When))));
        // Twelve significant digits in the user's locale, so 1.5 appears as "1,5" where the comma
        // is the decimal sign. An unset condition shows an empty box.
        at->setText(c.Set() ? QLocale().toString(c.At, 'g', 12) : QString());
        // Set after the index change, whose handler may already have changed the enabled state, so
        // the box ends up following c.Set().
        at->setEnabled(c.Set());
    };
    show(o.Start, cbStartWhen, edtStartAt);
    show(o.Stop, cbStopWhen, edtStopAt);
}

namespace {
// A condition without a number is none.
TLogCondition ConditionOf(const QComboBox* when, const QLineEdit* at)
{
    TLogCondition c;
    bool ok = false;
    const double v = QLocale().toDouble(at->text().trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return c;
    // The combo's data is the int value of TLogWhen that conditionRow stored.
    c.When = TLogWhen(when->currentData().toInt());
    // The number is dropped (0) when the chosen When does not count as set.
    c.At = c.Set() ? v : 0;
    return c;
}
} // namespace

void TfrmOptions::SetLanguage(const QString& Code)
{
    // Stored before the index changes, because setCurrentIndex can run the note's handler, which
    // compares against this value.
    FShownLanguage = Code;
    const int i = cbLanguage->findData(Code);
    // A code that is not listed selects the first entry. Example: for an unknown code the first
    // entry's code differs from FShownLanguage, so the note shows.
    cbLanguage->setCurrentIndex(i < 0 ? 0 : i);
    // Set here too, because setCurrentIndex does not signal when the index is already the same.
    lblLanguageNote->setVisible(Language() != FShownLanguage);
}

// The code stored as the chosen item's data.
QString TfrmOptions::Language() const { return cbLanguage->currentData().toString(); }

TRecordOptions TfrmOptions::Options() const
{
    // Every number comes from a spin box, so each lies within its box's range.
    TRecordOptions o;
    o.Record_Points = udSamplePoints->value();
    o.Record_IsInfinite = ckbSamplePointsInfinite->isChecked();
    o.Rate = udSampleRate->value();
    o.IsSkipRepeat = ckbRecordSkip->isChecked();
    o.Start = ConditionOf(cbStartWhen, edtStartAt);
    o.Stop = ConditionOf(cbStopWhen, edtStopAt);
    return o;
}

bool ExecuteOptions(QWidget* parent, const QString& SettingsPath, TRecordOptions& Options,
    TConnectionOptions* Connection)
{
    // The dialog is destroyed when this function returns, on every path.
    auto dlg = std::make_unique<TfrmOptions>(parent);
    // Read again, so the dialog shows what is stored.
    Options = LoadSettings(SettingsPath);
    dlg->SetOptions(Options);
    const QString language = LoadLanguage(SettingsPath);
    dlg->SetLanguage(language);
    if (Connection) {
        *Connection = LoadConnectionOptions(SettingsPath);
        // Connection options are read only when a caller asks for them; without one, the check box
        // is hidden and nothing about connections is saved.
        dlg->AutoReconnectCheck()->setChecked(Connection->AutoReconnect);
    } else {
        dlg->AutoReconnectCheck()->hide();
    }
    // On Cancel, Options (and Connection) already hold the values just read from the file.
    if (TDialogs::Instance().Exec(dlg.get()) != QDialog::Accepted)
        return false;
    Options = dlg->Options();
    if (Connection)
        Connection->AutoReconnect = dlg->AutoReconnectCheck()->isChecked();
    // A file that cannot be written keeps the values for this run only.
    QString error;
    // The saves run in order and stop at the first failure, whose reason is left in error. The
    // language is written only when the choice changed.
    const bool saved = SaveSettings(SettingsPath, Options, &error)
        && (!Connection || SaveConnectionOptions(SettingsPath, *Connection, &error))
        && (dlg->Language() == language || SaveLanguage(SettingsPath, dlg->Language(), &error));
    if (!saved)
        TDialogs::Warning(parent,
            QObject::tr("The options apply until the program ends but could not be kept in %1: %2")
                .arg(QDir::toNativeSeparators(SettingsPath), error));
    // OK returns true even when the values could not be written.
    return true;
}
