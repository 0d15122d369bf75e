/*
 * Builds the recording dialog from a name edit and five TNumberBox fields, and keeps their values
 * consistent while the user types. Each edit's textChanged runs BoxChanged, which caps the value
 * and carries 60 seconds, 24 hours or 60 minutes into the next unit. It also keeps the interval
 * and the duration above zero. The rules write boxes through SetBox, which blocks the edit's
 * signal and runs BoxChanged itself, so cascades follow only real changes. Interval, Duration and
 * NameBytes read the settled values, and Start accepts only when CheckVal finds a non-blank name.
 */
#include "RecordSet.h"

#include "protocol/Commander.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStringEncoder>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {
// Highest value a box accepts when typed into; larger ones are cut to it.
constexpr uint64_t TypedLimit[] = { 60, 60, TfrmRecordSet::MaxDays, 24, 60 };
}

TNumberBox::TNumberBox(const QString& unit, uint32_t min, uint32_t max, const QString& initial,
    QWidget* parent)
    : QWidget(parent)
    , FMin(min)
    , FMax(max)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    FUp = new QToolButton(this);
    FUp->setArrowType(Qt::UpArrow);
    FUp->setFixedSize(16, 12);
    FUp->setAutoRepeat(true);
    FDown = new QToolButton(this);
    FDown->setArrowType(Qt::DownArrow);
    FDown->setFixedSize(16, 12);
    FDown->setAutoRepeat(true);
    // The arrows are for the mouse; Tab goes from box to box and the arrow
    // keys step the box that has the focus.
    FUp->setFocusPolicy(Qt::NoFocus);
    FDown->setFocusPolicy(Qt::NoFocus);
    arrows->addWidget(FUp);
    arrows->addWidget(FDown);
    row->addLayout(arrows);
    FEdit = new QLineEdit(initial, this);
    FEdit->setAlignment(Qt::AlignRight);
    // Digits only, but an empty text is allowed, so Step and Value must handle "".
    FEdit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), FEdit));
    // Only the day box has a limit above 1000 (MaxDays) and needs the wide edit.
    FEdit->setFixedWidth(max > 1000 ? 90 : 40);
    row->addWidget(FEdit);
    row->addWidget(new QLabel(unit, this));
    FEdit->installEventFilter(this);
    connect(FUp, &QToolButton::clicked, this, &TNumberBox::StepUp);
    connect(FDown, &QToolButton::clicked, this, &TNumberBox::StepDown);
}

bool TNumberBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // Consumed, so the key steps the value instead of moving the cursor.
            Step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TNumberBox::StepUp() { Step(1); }
void TNumberBox::StepDown() { Step(-1); }

void TNumberBox::Step(int delta)
{
    bool ok = false;
    const qulonglong v = FEdit->text().toULongLong(&ok);
    // An empty text counts as 0, and a value above FMax is first cut to it, so stepping down from
    // "999" in a 0..60 box gives 59.
    int64_t next = (ok ? static_cast<int64_t>(std::min<qulonglong>(v, FMax)) : 0) + delta;
    // Keeps 0 minus one at FMin and 60 plus one at FMax.
    next = std::clamp<int64_t>(next, FMin, FMax);
    FEdit->setText(QString::number(next));
}

TfrmRecordSet::TfrmRecordSet(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Record Setting"));
    auto* grid = new QGridLayout;

    grid->addWidget(new QLabel(tr("Name:"), this), 0, 0);
    FName = new QLineEdit(this);
    // As many characters as the start command carries: a tenth would be
    // lost on the meter.
    FName->setMaxLength(TCommander::TrendNameLength);
    grid->addWidget(FName, 0, 1, 1, 3);

    grid->addWidget(new QLabel(tr("Interval:"), this), 1, 0);
    // These starting values already meet the rules: an interval of 1 s and a duration of 1 min.
    FIntervalMin = new TNumberBox(tr("Min"), 0, 60, QStringLiteral("0"), this);
    FIntervalSec = new TNumberBox(tr("Sec"), 0, 60, QStringLiteral("1"), this);
    grid->addWidget(FIntervalMin, 1, 1);
    grid->addWidget(FIntervalSec, 1, 2);

    grid->addWidget(new QLabel(tr("Duration:"), this), 2, 0);
    FDurationDays = new TNumberBox(tr("Days"), 0, MaxDays, QStringLiteral("0"), this);
    FDurationHrs = new TNumberBox(tr("Hrs"), 0, 24, QStringLiteral("0"), this);
    FDurationMin = new TNumberBox(tr("Min"), 0, 60, QStringLiteral("1"), this);
    grid->addWidget(FDurationDays, 2, 1);
    grid->addWidget(FDurationHrs, 2, 2);
    grid->addWidget(FDurationMin, 2, 3);

    FCancel = new QPushButton(tr("Cancel"), this);
    FStart = new QPushButton(tr("Start"), this);
    FStart->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FCancel);
    buttons->addWidget(FStart);

    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(buttons);

    connect(FName, &QLineEdit::textChanged, this, [this] { CheckVal(); });
    // b is captured by value, so each edit reports its own box index.
    for (int b = 0; b < bxCount; ++b)
        connect(Box(TBox(b))->Edit(), &QLineEdit::textChanged, this,
            [this, b] { BoxChanged(TBox(b)); });
    connect(FStart, &QPushButton::clicked, this, &TfrmRecordSet::btnStartClick);
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmRecordSet::~TfrmRecordSet() = default;

QLineEdit* TfrmRecordSet::edtIntervalMin() const { return FIntervalMin->Edit(); }
QLineEdit* TfrmRecordSet::edtIntervalSec() const { return FIntervalSec->Edit(); }
QLineEdit* TfrmRecordSet::edtDurationDays() const { return FDurationDays->Edit(); }
QLineEdit* TfrmRecordSet::edtDurationHrs() const { return FDurationHrs->Edit(); }
QLineEdit* TfrmRecordSet::edtDurationMin() const { return FDurationMin->Edit(); }

bool TfrmRecordSet::CheckVal()
{
    // Also runs on every name edit, so clearing the name turns it red at once.
    if (FName->text().trimmed().isEmpty()) {
        QPalette p = FName->palette();
        p.setColor(QPalette::Base, Qt::red);
        FName->setPalette(p);
        FName->setFocus();
        return false;
    }
    // A default palette removes the red left by an earlier blank name.
    FName->setPalette(QPalette());
    return true;
}

void TfrmRecordSet::btnStartClick()
{
    if (CheckVal())
        accept();
}

uint16_t TfrmRecordSet::Interval() const
{
    // The rules keep this within 1..3600 s.
    return static_cast<uint16_t>(
        std::min<uint64_t>(Value(bxIntervalMin) * 60 + Value(bxIntervalSec), 0xFFFF));
}

uint32_t TfrmRecordSet::Duration() const
{
    // For example, 1 d 2 h 3 min gives 1440 + 120 + 3 = 1563. Even 999999 d 24 h 59 min is only
    // 1,440,000,059, so the cap matters only for boxes beyond their limits.
    const uint64_t d = Value(bxDays) * 1440 + Value(bxHrs) * 60 + Value(bxMin);
    return static_cast<uint32_t>(std::min<uint64_t>(d, std::numeric_limits<uint32_t>::max()));
}

QByteArray TfrmRecordSet::NameBytes() const
{
    // If windows-1252 is unavailable, Latin-1 is used, which matches it outside 0x80–0x9F.
    QStringEncoder enc("windows-1252");
    if (enc.isValid())
        return enc(FName->text());
    return FName->text().toLatin1();
}

TNumberBox* TfrmRecordSet::Box(TBox b) const
{
    switch (b) {
    case bxIntervalMin:
        return FIntervalMin;
    case bxIntervalSec:
        return FIntervalSec;
    case bxDays:
        return FDurationDays;
    case bxHrs:
        return FDurationHrs;
    case bxMin:
    case bxCount:
        break;
    }
    // bxMin and the bxCount sentinel both fall through to the minutes box.
    return FDurationMin;
}

uint64_t TfrmRecordSet::Value(TBox b) const
{
    const QString t = Box(b)->Edit()->text();
    if (t.isEmpty())
        return 0;
    uint64_t v = 0;
    for (const QChar c : t) {
        // Any non-digit makes the whole value 0.
        if (c < u'0' || c > u'9')
            return 0;
        // Saturate: a long run of digits is simply "too big".
        v = v > 1'000'000'000'000ULL ? v : v * 10 + (c.unicode() - u'0');
    }
    return v;
}

void TfrmRecordSet::SetBox(TBox b, uint64_t value)
{
    QLineEdit* e = Box(b)->Edit();
    const QString t = QString::number(value);
    // An unchanged text triggers neither a write nor rules, which ends the cascades.
    if (e->text() == t)
        return;
    {
        // Without the blocker, textChanged would run BoxChanged a second time, on top of the
        // explicit call below.
        const QSignalBlocker block(e);
        e->setText(t);
    }
    // A box changed by a rule is a changed box: its own rules run too.
    BoxChanged(b);
}

void TfrmRecordSet::BoxChanged(TBox b)
{
    QLineEdit* e = Box(b)->Edit();
    if (e->text().isEmpty()) {
        // Clearing the seconds while the minutes are 0 writes "0", and the nested run then raises
        // it to "1".
        SetBox(b, 0);
        return; // the nested run has applied every rule to "0"
    }
    // TypedLimit is indexed by TBox, so its order must follow the enum.
    if (Value(b) > TypedLimit[b])
        SetBox(b, TypedLimit[b]);

    const auto allZero = [this] { return Value(bxDays) == 0 && Value(bxHrs) == 0 && Value(bxMin) == 0; };
    switch (b) {
    case bxIntervalMin:
    case bxIntervalSec:
        // 60 seconds carry into a minute; the interval is never zero and
        // never over an hour.
        if (b == bxIntervalSec && Value(bxIntervalSec) == 60 && Value(bxIntervalMin) < 60) {
            SetBox(bxIntervalMin, Value(bxIntervalMin) + 1);
            SetBox(bxIntervalSec, 0);
        }
        if (Value(bxIntervalMin) == 0 && Value(bxIntervalSec) == 0)
            SetBox(bxIntervalSec, 1);
        if (Value(bxIntervalMin) == 60)
            SetBox(bxIntervalSec, 0);
        break;
    case bxDays:
        if (allZero())
            SetBox(bxMin, 1);
        break;
    case bxHrs:
        // At MaxDays the hours stay at 24, since there is no day to carry into.
        if (Value(bxHrs) == 24 && Value(bxDays) < MaxDays) {
            SetBox(bxDays, Value(bxDays) + 1);
            SetBox(bxHrs, 0);
        }
        if (allZero())
            SetBox(bxMin, 1);
        break;
    case bxMin:
        if (Value(bxMin) == 60) {
            // Setting the hours runs their own carry: 0 d 23 h 60 min becomes 24 h, then 1 d 0 h,
            // and finally 1 d 0 h 0 min.
            SetBox(bxHrs, std::min<uint64_t>(Value(bxHrs) + 1, 24));
            SetBox(bxMin, 0);
        }
        // A duration of all zeros, e.g. after the minutes were cleared, is raised to 1 min.
        if (allZero())
            SetBox(bxMin, 1);
        break;
    case bxCount:
        break;
    }
}
