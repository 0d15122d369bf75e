/*
 * Lets the user edit a high and a low limit for each quantity LimitQuantities lists, plus the beep
 * and notification switches. The constructor builds one row of two line edits per quantity and
 * files them under the quantity's Key in FHigh and FLow, where SetOptions and Options look them
 * up. Options parses and checks every row, and TryAccept closes the dialog only when that
 * succeeds. ExecuteLimits loads, shows, reads and saves the options in that order.
 */
#include "LimitsDialog.h"

#include "common/Dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

QString NumberText(const std::optional<double>& v)
{
    // Twelve significant digits in the user's locale, so a limit typed as 0.1 shows back as 0.1.
    // An absent limit leaves the edit empty with its "none" placeholder.
    return v ? QLocale().toString(*v, 'g', 12) : QString();
}

// The user's own notation first, then a plain "." number.
std::optional<double> ParseLimit(const QString& text, bool& ok)
{
    // ok means the text was usable, and empty text counts as usable: it gives no limit with ok
    // true. Text that does not parse, or gives an infinite or nan value, gives no limit with ok
    // false.
    ok = true;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool parsed = false;
    double v = QLocale().toDouble(t, &parsed);
    // The C locale is tried only when the locale's own parse fails, so where both would accept a
    // text, the locale's reading wins.
    if (!parsed)
        v = QLocale::c().toDouble(t, &parsed);
    ok = parsed && std::isfinite(v);
    return ok ? std::optional<double>(v) : std::nullopt;
}

} // namespace

TfrmLimits::TfrmLimits(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Limits"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Quantity"), this), 0, 0);
    grid->addWidget(new QLabel(tr("High limit"), this), 0, 1);
    grid->addWidget(new QLabel(tr("Low limit"), this), 0, 2);
    int row = 1;
    for (const TQuantity& q : LimitQuantities()) {
        const QString key = QLatin1String(q.Key);
        auto* name = new QLabel(q.Base, this);
        auto* high = new QLineEdit(this);
        auto* low = new QLineEdit(this);
        for (QLineEdit* e : { high, low }) {
            e->setAlignment(Qt::AlignRight);
            e->setPlaceholderText(tr("none"));
        }
        high->setObjectName(QStringLiteral("edtHigh") + key);
        low->setObjectName(QStringLiteral("edtLow") + key);
        name->setBuddy(high);
        grid->addWidget(name, row, 0);
        grid->addWidget(high, row, 1);
        grid->addWidget(low, row, 2);
        FHigh.insert(key, high);
        FLow.insert(key, low);
        ++row;
    }
    auto* hint = new QLabel(tr("In the base unit: a high limit of 0.5 for V is also 500 mV. OL counts as above "
                               "the high limit, -OL as below the low one."),
        this);
    hint->setWordWrap(true);
    FBeep = new QCheckBox(tr("Beep when a reading goes beyond a limit"), this);
    FBeep->setObjectName(QStringLiteral("ckbBeep"));
    FNotify = new QCheckBox(tr("Show a desktop notification"), this);
    FNotify->setObjectName(QStringLiteral("ckbNotify"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmLimits::TryAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addWidget(hint);
    all->addWidget(FBeep);
    all->addWidget(FNotify);
    all->addWidget(buttons);
    if (parent)
        move(parent->frameGeometry().center() - rect().center());
}

void TfrmLimits::SetOptions(const TLimitOptions& Options)
{
    for (const TQuantity& q : LimitQuantities()) {
        const QString key = QLatin1String(q.Key);
        const TLimits l = Options.Limits.Of(key);
        FHigh[key]->setText(NumberText(l.High));
        FLow[key]->setText(NumberText(l.Low));
    }
    FBeep->setChecked(Options.Beep);
    FNotify->setChecked(Options.Notify);
}

std::optional<TLimitOptions> TfrmLimits::Options(QString* Problem) const
{
    TLimitOptions o;
    for (const TQuantity& q : LimitQuantities()) {
        const QString key = QLatin1String(q.Key);
        bool okHigh = false, okLow = false;
        TLimits l { ParseLimit(FHigh[key]->text(), okHigh), ParseLimit(FLow[key]->text(), okLow) };
        // The first bad row stops the whole read, so the message names one quantity and nothing
        // half-filled is returned.
        if (!okHigh || !okLow) {
            if (Problem)
                *Problem = tr("The limit for %1 is not a number.").arg(q.Base);
            return std::nullopt;
        }
        // Equal limits pass. Only a low limit strictly above the high one is refused, and only
        // when both are set.
        if (l.High && l.Low && *l.Low > *l.High) {
            if (Problem)
                *Problem = tr("The low limit for %1 is above its high limit.").arg(q.Base);
            return std::nullopt;
        }
        o.Limits.Set(key, l);
    }
    o.Beep = FBeep->isChecked();
    o.Notify = FNotify->isChecked();
    return o;
}

void TfrmLimits::TryAccept()
{
    QString problem;
    if (Options(&problem))
        accept();
    else
        TDialogs::Warning(this, problem);
}

bool ExecuteLimits(QWidget* parent, const QString& SettingsPath, TLimitOptions& Options)
{
    auto dlg = std::make_unique<TfrmLimits>(parent);
    // Options is overwritten with the stored options before the dialog shows, so after a cancel
    // the caller holds what the file says, not what it passed in.
    Options = LoadLimitOptions(SettingsPath);
    dlg->SetOptions(Options);
    if (TDialogs::Instance().Exec(dlg.get()) != QDialog::Accepted)
        return false;
    const std::optional<TLimitOptions> chosen = dlg->Options();
    if (!chosen)
        return false;
    Options = *chosen;
    QString error;
    // A failed save still returns true: the new options are already in Options and take effect,
    // and the warning only says they were not kept.
    if (!SaveLimitOptions(SettingsPath, Options, &error))
        TDialogs::Warning(parent,
            QObject::tr("The limits apply until the program ends but could not be kept in %1: %2")
                .arg(QDir::toNativeSeparators(SettingsPath), error));
    return true;
}
