/*
 * Shows the meter's readings as an LCD face: a fixed-size panel of labels, seven-segment edit
 * boxes, a bar and drawn signs, laid out at design size and painted scaled into the view. Receive
 * decodes a frame, and ShowReading stores it in FReading and looks up the bar scale when the
 * function or range changes. Render then picks the plain, COMP or recording layout from the flags.
 * After rendering, the limit state is checked and the listener, if one is installed, receives the
 * meter state. A single-shot silence timer, restarted by every reading, greys the face with "no
 * data" when it fires.
 */
#include "display/LCDView.h"

#include "display/LCDListener.h"
#include "display/ProgressBar.h"
#include "common/ValueBox.h"
#include "protocol/MeasureCode.h"
#include "protocol/Reading.h"
#include "protocol/ValueText.h"

#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Name of the dynamic property that marks a label as right-aligned and holds its right edge in
// parent coordinates; SetLabelText reads it on every text change.
const char* const kRightEdge = "lcdRightEdge";

QFont ArialFont(int px, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// Uses DSEG7 Classic when installed, else the system's fixed-pitch font; the check runs once, on
// the first call, and is kept in the static.
QFont SevenSegFont(int px)
{
    static const bool haveDseg
        = QFontDatabase::families().contains(QStringLiteral("DSEG7 Classic"));
    QFont f = haveDseg ? QFont(QStringLiteral("DSEG7 Classic"))
                       : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPixelSize(px);
    return f;
}

// Auto-sized labels: left-aligned ones grow to the right from their place,
// right-aligned ones keep their right edge and grow to the left.
void SetLabelText(QLabel* l, const QString& text)
{
    // The position is read before adjustSize, so a right-aligned label keeps its y and moves left
    // by however much it grew: with right edge 252, a label that becomes 60 wide moves to x 192.
    l->setText(text);
    const QVariant right = l->property(kRightEdge);
    const QPoint at = l->pos();
    l->adjustSize();
    if (right.isValid())
        l->move(right.toInt() - l->width(), at.y());
}

// For a right-aligned label, the edge is fixed from the first text's width. lcdAuto's edge is 252
// plus the width of "AUTO", and "MANUAL" later grows leftward from that edge.
QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, const QString& text,
    const QFont& font, bool rightAligned = false)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(font);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->move(x, y);
    SetLabelText(l, text);
    if (rightAligned) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setProperty(kRightEdge, x + l->width());
    }
    return l;
}

// A right-aligned label whose right edge is given (its left is not).
QLabel* MakeRightLabel(QWidget* parent, const char* name, int rightEdge, int y,
    const QString& text, const QFont& font)
{
    // Created left-aligned and empty so that MakeLabel records no edge; the given edge is set
    // before the first text, so that text is placed from it.
    auto* l = MakeLabel(parent, name, 0, y, QString(), font);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setProperty(kRightEdge, rightEdge);
    SetLabelText(l, text);
    return l;
}

// Unlike the auto-sized labels, this one keeps its rectangle and aligns its text inside it.
QLabel* MakeFixedLabel(QWidget* parent, const char* name, const QRect& r, const QFont& font,
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(font);
    l->setGeometry(r);
    l->setAlignment(align);
    return l;
}

QLineEdit* MakeDisplay(QWidget* parent, const char* name, const QRect& r, int px)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(r);
    // The font's size is where the widest text the display can show still
    // fits: seven-segment faces differ in width, and an edit would scroll it.
    QFont f = SevenSegFont(px);
    auto widest = [](const QFont& font) {
        const QFontMetrics fm(font);
        int w = 0;
        for (const QString& t : TfrmLCD::DisplayTexts(TfrmLCD::DisplayRole::Main))
            w = std::max(w, fm.horizontalAdvance(t));
        return w;
    };
    // Shrinks one pixel at a time, never below 8 px, until every text fits with 4 pixels to spare.
    // All three displays are measured against the Main role's list, which includes LeadErr.
    while (f.pixelSize() > 8 && widest(f) > r.width() - 4)
        f.setPixelSize(f.pixelSize() - 1);
    e->setFont(f);
    e->setReadOnly(true);
    e->setFrame(false);
    // A display, not an input: it never takes the focus.
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setTextMargins(0, 0, 0, 0);
    e->setStyleSheet(QStringLiteral(
        "QLineEdit { background: white; color: black; border: none; padding: 0px; }"));
    // Shown until the first reading replaces it.
    e->setText(QStringLiteral("0.0000"));
    return e;
}

// Overload::Positive reads OL and Negative reads -OL. Any other value reads -----, except in the
// COMP and recording layouts (compStyle), where it also reads -OL.
QString OverloadText(uint8_t ol, bool compStyle)
{
    if (ol == Overload::Positive)
        return QStringLiteral("OL");
    if (ol == Overload::Negative || compStyle)
        return QStringLiteral("-OL");
    return QStringLiteral("-----");
}

// A MeasureFunction result of 0x42 or 0x43 selects the T1/T2 description texts in RenderPlain and
// RenderCompLabels.
bool IsTemperature(uint16_t code)
{
    const uint8_t f = MeasureFunction(code);
    return f == 0x42 || f == 0x43;
}

} // namespace

TfrmLCD::TfrmLCD(QWidget* parent)
    : TDockableForm(parent)
{
    setObjectName(QStringLiteral("frmLCD"));
    setWindowTitle(tr("LCD"));
    // The display is laid out at its design size and drawn scaled to the
    // view, so the area that holds it can be made as wide as the user likes.
    // Down to less than half its size, for small or scaled screens.
    setMinimumSize(DesignWidth / 2, DesignHeight * 2 / 5);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    BuildControls();
    // The face is never shown as a widget. It holds the layout, and paintEvent renders it into
    // this view.
    pnlFace->hide();
    FSilence = new QTimer(this);
    FSilence->setSingleShot(true);
    FSilence->setInterval(SilenceMs);
    // Fires only after SilenceMs without a reading, because ShowReading restarts the timer each
    // time.
    connect(FSilence, &QTimer::timeout, this, [this] { SetStale(true); });

    // The state the controls show at creation.
    FReading.Flags = ReadingFlag::Aux1 | ReadingFlag::Aux2 | ReadingFlag::Aux3 | ReadingFlag::Auto;
}

// Places every control at fixed design coordinates on pnlFace. Order matters where one control's
// geometry is read for another, as lcdMaximum's right edge is read for the Aux2 and Aux3
// descriptions.
void TfrmLCD::BuildControls()
{
    pnlFace = new QFrame(this);
    pnlFace->setObjectName(QStringLiteral("pnlFace"));
    pnlFace->setGeometry(0, 0, DesignWidth, DesignHeight);
    pnlFace->setFrameStyle(QFrame::Box | QFrame::Raised);
    pnlFace->setLineWidth(1);
    pnlFace->setMidLineWidth(0);
    pnlFace->setAutoFillBackground(true);
    QPalette pal = pnlFace->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    pnlFace->setPalette(pal);
    QWidget* p = pnlFace;

    const QFont bold13 = ArialFont(13, true);
    const QFont f11 = ArialFont(11);

    lcdHv = new TLCDSign(TLCDSign::TKind::HighVoltage, p);
    lcdHv->setObjectName(QStringLiteral("lcdHv"));
    lcdHv->setGeometry(9, 6, 25, 25);
    // Controls created hidden are shown by RenderFlags and the render methods once a reading calls
    // for them.
    lcdHv->hide();

    lcdRel = MakeLabel(p, "lcdRel", 40, 15, QStringLiteral("REL"), bold13);
    lcdRel->hide();
    lcdHold = MakeLabel(p, "lcdHold", 186, 15, QStringLiteral("HOLD"), bold13);
    lcdHold->hide();
    // Right-aligned so that its edge stays put when AUTO turns into MANUAL.
    lcdAuto = MakeLabel(p, "lcdAuto", 252, 15, QStringLiteral("AUTO"), bold13, true);

    // 53 px is only the starting size; MakeDisplay shrinks it until the widest main text fits in
    // 257 - 4 pixels.
    lcdDisplayMain = MakeDisplay(p, "lcdDisplayMain", QRect(25, 37, 257, 53), 53);

    lcdLowPass = MakeLabel(p, "lcdLowPass", 294, 33, QStringLiteral("Lo Pass"), f11);
    lcdLowPass->hide();
    lcdPeakMax = MakeLabel(p, "lcdPeakMax", 294, 53, QStringLiteral("PeakMax"), f11);
    lcdPeakMax->hide();
    lcdBeep = new TLCDSign(TLCDSign::TKind::Beeper, p);
    lcdBeep->setObjectName(QStringLiteral("lcdBeep"));
    lcdBeep->setGeometry(294, 51, 26, 21);
    lcdBeep->hide();
    lcdDiode = new TLCDSign(TLCDSign::TKind::Diode, p);
    lcdDiode->setObjectName(QStringLiteral("lcdDiode"));
    lcdDiode->setGeometry(291, 53, 26, 21);
    lcdDiode->hide();

    const QFont bold9 = ArialFont(9, true);
    lcdMainUnit = MakeLabel(p, "lcdMainUnit", 294, 72, QString(), bold13);
    lcdMainUnit2 = MakeFixedLabel(p, "lcdMainUnit2", QRect(325, 75, 33, 16), bold9);
    lcdMainDesc = MakeLabel(p, "lcdMainDesc", 294, 89, QString(), f11);
    lcdMainDesc->hide();

    lcdBar = new TCProgressBar(p);
    lcdBar->setObjectName(QStringLiteral("lcdBar"));
    lcdBar->setGeometry(46, 96, 242, 26);
    lcdBar->SetMargins(15, 15);
    lcdBar->setFont(ArialFont(11));
    // -6 to 6 in 6 portions until LookupScale replaces them for the first reading's function and
    // range.
    lcdBar->SetRange(-6, 6);
    lcdBar->SetPortions(6);
    lcdBar->hide();
    lcdBarUnit = MakeLabel(p, "lcdBarUnit", 294, 106, QString(), f11);
    lcdBarUnit->hide();

    lcdDisplayAux1 = MakeDisplay(p, "lcdDisplayAux1", QRect(152, 93, 136, 33), 27);
    lcdAux1Unit = MakeLabel(p, "lcdAux1Unit", 294, 105, QString(), bold13);
    lcdAux1Unit2 = MakeFixedLabel(p, "lcdAux1Unit2", QRect(325, 109, 33, 16), bold9);
    lcdMaximum = MakeLabel(p, "lcdMaximum", 102, 96, tr("Maximum"), f11, true);
    lcdMaximum->hide();
    lcdMaxMinTime1 = MakeLabel(p, "lcdMaxMinTime1", 294, 94, QStringLiteral("00:00:00"), f11);
    lcdMaxMinTime1->hide();

    lcdDisplayAux2 = MakeDisplay(p, "lcdDisplayAux2", QRect(152, 133, 136, 33), 27);
    lcdAux2Unit = MakeLabel(p, "lcdAux2Unit", 294, 145, QString(), bold13);
    lcdAux2Unit2 = MakeFixedLabel(p, "lcdAux2Unit2", QRect(325, 148, 33, 16), bold9);
    // The value labels end where the Max/Min captions end, just left of the displays.
    const int descRight = lcdMaximum->property(kRightEdge).toInt();
    lcdAux2Desc = MakeRightLabel(p, "lcdAux2Desc", descRight, 142, QString(), f11);
    lcdAux2Desc->hide();
    lcdAverage = MakeLabel(p, "lcdAverage", 104, 141, tr("Average"), f11, true);
    lcdAverage->hide();
    lcdMaxMinTime2 = MakeLabel(p, "lcdMaxMinTime2", 294, 132, QStringLiteral("00:00:00"), f11);
    lcdMaxMinTime2->hide();
    lcdPeakMin = MakeLabel(p, "lcdPeakMin", 294, 132, QStringLiteral("PeakMin"), f11);
    lcdPeakMin->hide();

    lcdDisplayAux3 = MakeDisplay(p, "lcdDisplayAux3", QRect(152, 172, 136, 33), 27);
    lcdAux3Unit = MakeLabel(p, "lcdAux3Unit", 294, 185, QString(), bold13);
    lcdAux3Unit2 = MakeFixedLabel(p, "lcdAux3Unit2", QRect(325, 188, 33, 16), bold9);
    lcdAux3Desc = MakeRightLabel(p, "lcdAux3Desc", descRight, 180, QString(), f11);
    lcdAux3Desc->hide();
    lcdMinimum = MakeLabel(p, "lcdMinimum", 106, 181, tr("Minimum"), f11, true);
    lcdMinimum->hide();
    lcdMaxMinTime3 = MakeLabel(p, "lcdMaxMinTime3", 294, 172, QStringLiteral("00:00:00"), f11);
    lcdMaxMinTime3->hide();

    // The COMP and recording panels lie over the auxiliary area.
    auto makePanel = [&](const char* name, const QRect& r) {
        auto* f = new QFrame(p);
        f->setObjectName(QLatin1String(name));
        f->setGeometry(r);
        f->setFrameStyle(QFrame::NoFrame);
        f->setAutoFillBackground(true);
        f->setPalette(pal);
        f->hide();
        return f;
    };
    // Both panels are filled with the face's white palette, so they cover the displays beneath
    // them while shown.
    pnlComp = makePanel("pnlComp", QRect(6, 95, 341, 102));
    MakeLabel(pnlComp, "lblCompModeCaption", 12, 10, tr("Mode:"), f11);
    lblCompModeVal = MakeFixedLabel(pnlComp, "lblCompModeVal", QRect(60, 8, 90, 18), f11,
        Qt::AlignRight | Qt::AlignVCenter);
    lblCompHighCaption = MakeLabel(pnlComp, "lblCompHighCaption", 12, 40, tr("High:"), f11);
    lblCompVal1 = MakeFixedLabel(pnlComp, "lblCompVal1", QRect(60, 38, 90, 18), f11,
        Qt::AlignRight | Qt::AlignVCenter);
    lblCompLowCaption = MakeLabel(pnlComp, "lblCompLowCaption", 12, 70, tr("Low:"), f11);
    lblCompVal2 = MakeFixedLabel(pnlComp, "lblCompVal2", QRect(60, 68, 90, 18), f11,
        Qt::AlignRight | Qt::AlignVCenter);
    lblCompResult = MakeFixedLabel(pnlComp, "lblCompResult", QRect(170, 26, 160, 50),
        ArialFont(32), Qt::AlignCenter);

    pnlRecord = makePanel("pnlRecord", QRect(9, 116, 341, 102));
    const QString captions[] = { tr("Elapsed time:"), tr("Remaining time:"),
        tr("Samples:"), tr("Start Time:") };
    const char* names[] = { "lblElapse", "lblRemainning", "lblSamples", "lblStarttime" };
    const char* captionNames[]
        = { "lblElapseCaption", "lblRemainningCaption", "lblSamplesCaption", "lblStarttimeCaption" };
    QLabel* values[4] = {};
    // Four rows 23 px apart starting at y 6, so the value boxes sit at y 6, 29, 52 and 75.
    for (int i = 0; i < 4; ++i) {
        const int y = 6 + i * 23;
        MakeLabel(pnlRecord, captionNames[i], 12, y + 2, captions[i], f11);
        values[i] = MakeFixedLabel(pnlRecord, names[i], QRect(140, y, 190, 18), f11,
            Qt::AlignRight | Qt::AlignVCenter);
    }
    lblElapse = values[0];
    lblRemainning = values[1];
    lblSamples = values[2];
    lblStarttime = values[3];
    // Placeholders until RenderRecord writes a recording's values.
    lblElapse->setText(QStringLiteral("0000:00:00"));
    lblRemainning->setText(QStringLiteral("0000:00:00"));
    lblSamples->setText(QStringLiteral("0"));
    lblStarttime->setText(QStringLiteral("1989/01/01 00:00:00"));
}

// The listener's REL value and the limit message are both built from these texts.
QString TfrmLCD::DisplayAux3Text() const { return ValueBox::Text(lcdDisplayAux3); }
QString TfrmLCD::DisplayMainText() const { return ValueBox::Text(lcdDisplayMain); }

// ---------------------------------------------------------------- Receive

void TfrmLCD::Receive(const uint8_t* Data, uint32_t Size)
{
    // Too short for its flags: nothing of it is trusted.
    if (const std::optional<TReading> r = DecodeReading(Data, Size))
        ShowReading(*r);
}

// shownBefore and relCameOn are taken before FReading is replaced. At that point Rel() still
// reflects the previous reading and the main display still holds its text, which becomes the REL
// value when REL has just come on.
void TfrmLCD::ShowReading(const TReading& r)
{
    SetStale(false);
    FSilence->start();
    const QString shownBefore = DisplayMainText();
    const bool relCameOn = r.Has(ReadingFlag::Rel) && !Rel();
    // The scale is looked up only when the measure code or range differs from the previous
    // reading.
    const bool scaleChanged = r.MeasureCode != FReading.MeasureCode || r.Range != FReading.Range;
    FReading = r;
    if (scaleChanged)
        LookupScale();
    // Only Plain and Comp readings carry a bar value. With the Bar flag set, the value is clamped
    // to the current range, and the upper bound is raised to RangeMin when the pair is reversed:
    // with min 0 and max -5, every value becomes 0.
    const bool barCarried = r.Variant == TReadingVariant::Plain || r.Variant == TReadingVariant::Comp;
    if (barCarried && r.Has(ReadingFlag::Bar)) {
        // A value that is no number leaves the bar where it was.
        FBarValue = std::clamp(r.BarValue, float(FRangeMin), float(std::max(FRangeMin, FRangeMax)));
        lcdBar->SetPosition(FBarValue);
    }
    Render();
    // Render runs first, so the limit message reads the newly shown main text.
    UpdateLimitState(r);
    if (FListener)
        FListener->FollowMeter(MeterState(relCameOn, shownBefore));
    update(); // the display is drawn from its controls by this view
}

TMeterState TfrmLCD::MeterState(bool RelCameOn, const QString& ShownBefore) const
{
    TMeterState s;
    s.MeasureCode = FReading.MeasureCode;
    s.Range = FReading.Range;
    s.Auto = Auto();
    s.Rel = Rel();
    s.MaxMin = MaxMin();
    // In REL the second value is the meter's reference: the panel's REL box
    // shows the one the meter really holds, also when it took another than
    // the one typed. Without it, the value shown when REL came on.
    const TValueRecord& reference = FReading.Aux2;
    // Only a Plain reading with Aux2 on and a valid Aux2 value supplies the meter's reference.
    // Otherwise ShownBefore is used when REL has just come on, and RelValue stays empty in every
    // other case.
    if (s.Rel && FReading.Variant == TReadingVariant::Plain && Aux2() && reference.OL() == Overload::Valid)
        s.RelValue = AuxText(reference);
    else if (RelCameOn)
        s.RelValue = ShownBefore;
    return s;
}

void TfrmLCD::SetLimits(const TLimitSet& Limits) { FLimits = Limits; }

void TfrmLCD::UpdateLimitState(const TReading& r)
{
    // Limits are looked up by the Max/Min unit for Max/Min readings and by the main value's unit
    // otherwise, both passed through ConvertUnit so they match the shown unit text.
    const QString unit = ConvertUnit(r.Variant == TReadingVariant::MaxMin ? r.MaxMinUnit : r.Main.Unit);
    const TLimits limits = FLimits.For(unit);
    TLimitState state = TLimitState::Within;
    // Without any limit for the unit, or for LEAD_X and Cap_Dc readings, which show no number, the
    // state stays Within.
    if (limits.Any() && !r.Has(ReadingFlag::LEAD_X) && !r.Has(ReadingFlag::Cap_Dc)) {
        switch (r.Main.OL()) {
        case 0: {
            // As shown: 4.8860 meets a limit of 4.886 exactly.
            const double scale = std::pow(10.0, r.Main.Dot());
            // Rounds to Dot() places: 4.88596 with Dot 4 gives 48859.6, which rounds to 48860, so
            // 4.886 is checked.
            state = CheckLimit(limits, std::round(double(r.Main.Value) * scale) / scale, unit);
            break;
        }
        // OL values 1 and 2 go to CheckOverload with false and true; any other value leaves the
        // state Within.
        case 1: state = CheckOverload(limits, false); break;
        case 2: state = CheckOverload(limits, true); break;
        default: break;
        }
    }
    // Style and signal change only on a transition, so LimitStateChanged is emitted once per
    // change rather than once per reading.
    if (state == FLimitState)
        return;
    FLimitState = state;
    // Outside a limit the main display turns WarningColor; back within, it turns black.
    const QString colour = state == TLimitState::Within ? QStringLiteral("black") : WarningColor().name();
    lcdDisplayMain->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; color: %1; border: none; padding: 0px; }").arg(colour));
    // The message joins the main display's text and the unit with a space, for example "4.8860 V".
    emit LimitStateChanged(state, DisplayMainText() + QLatin1Char(' ') + unit);
}

// Setting the same value again does nothing. Going stale stops the timer, and the next ShowReading
// restarts it.
void TfrmLCD::SetStale(bool v)
{
    if (v == FStale)
        return;
    FStale = v;
    if (v)
        FSilence->stop();
    update();
}

// ---------------------------------------------------------------- drawing

QSize TfrmLCD::sizeHint() const { return { DesignWidth, DesignHeight }; }

// The scale s is the smaller of the width and height ratios, so the face keeps its design
// proportions and is centred. For a room twice the design width at design height, s is 1 and equal
// margins are left on each side.
QRect TfrmLCD::DisplayRect() const
{
    // Below the title strip, which lies over the top of the view.
    const QRect room = contentsRect();
    const double s = std::min(double(room.width()) / DesignWidth, double(room.height()) / DesignHeight);
    const int w = int(DesignWidth * s), h = int(DesignHeight * s);
    return { room.left() + (room.width() - w) / 2, room.top() + (room.height() - h) / 2, w, h };
}

void TfrmLCD::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QRect r = DisplayRect();
    // A view too small in either direction paints only white.
    if (r.isEmpty())
        return;
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(r.topLeft());
    p.scale(double(r.width()) / DesignWidth, double(r.height()) / DesignHeight);
    // Renders the hidden face and its children through the scaled painter, so the controls keep
    // their design coordinates at any view size.
    pnlFace->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    if (FStale) {
        // Greyed, with a mark where nothing else stands: the last reading
        // stays readable but is plainly not the present one.
        p.fillRect(QRect(0, 0, DesignWidth, DesignHeight), QColor(255, 255, 255, 170));
        QFont f = font();
        f.setFamily(QStringLiteral("Arial"));
        f.setPixelSize(13);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(0x60, 0x60, 0x60));
        // Drawn in design coordinates, in the gap between REL and HOLD at the top of the face.
        p.drawText(QRect(90, 12, 95, 22), Qt::AlignCenter, tr("no data"));
    }
}

QStringList TfrmLCD::DisplayTexts(DisplayRole role)
{
    // The widest numbers the meter sends, and every text a display shows
    // in place of a number.
    QStringList t { QStringLiteral("-8.8888"), QStringLiteral("-88.888"), QStringLiteral("-88888"),
        QStringLiteral("OL"), QStringLiteral("-OL"), QStringLiteral("-----") };
    if (role == DisplayRole::Main)
        t << QStringLiteral("LeadErr");
    // Uses the same locale decimal point as FormatValue, so the widths measured match the texts
    // actually shown.
    const QString dp = QLocale::system().decimalPoint();
    for (QString& s : t)
        s.replace(QLatin1Char('.'), dp);
    return t;
}

// ---------------------------------------------------------------- scale

void TfrmLCD::LookupScale()
{
    // s starts as the current bounds and portions. A failed lookup changes nothing. On success the
    // bounds are stored even when reversed, while the bar keeps its last consistent range.
    TRangeScale s { FRangeMin, FRangeMax, lcdBar->Portions() };
    if (!LookupRangeScale(FReading.MeasureCode, FReading.Range, s))
        return;
    FRangeMin = s.RangeMin;
    FRangeMax = s.RangeMax;
    // The bar takes both bounds at once, and only a consistent pair.
    if (FRangeMin <= FRangeMax)
        lcdBar->SetRange(FRangeMin, FRangeMax);
    lcdBar->SetPortions(s.Portions);
}

// ---------------------------------------------------------------- texts

QString TfrmLCD::ConvertUnit(const QByteArray& unit)
{
    // The meter's unit texts are 8-bit; only the two sign bytes are special.
    QString s;
    s.reserve(unit.size());
    // Only the first '~' becomes Ω and only the first 0xB0 byte becomes °. A later '~' stays as it
    // is, so "~~" gives "Ω~".
    bool ohmDone = false, degreeDone = false;
    for (const char c : unit) {
        const auto b = static_cast<uint8_t>(c);
        if (b == '~' && !ohmDone) {
            s += QChar(0x03A9);
            ohmDone = true;
        } else if (b == 0xB0 && !degreeDone) {
            s += QChar(0x00B0);
            degreeDone = true;
        } else {
            s += QChar::fromLatin1(c);
        }
    }
    return s;
}

void TfrmLCD::ShowUnit(const QByteArray& unit, QLabel* unitLabel, QLabel* acdcLabel)
{
    // A unit containing ac+dc is split: the part before it goes to the unit label unconverted, and
    // the rest goes upper-cased to the second label, so "Vac+dc" gives V and AC+DC. Otherwise the
    // whole converted unit goes to the first label and the second is emptied.
    const qsizetype at = unit.indexOf("ac+dc");
    if (at >= 0) {
        SetLabelText(unitLabel, QString::fromLatin1(unit.left(at)));
        acdcLabel->setText(QString::fromLatin1(unit.mid(at)).toUpper());
    } else {
        SetLabelText(unitLabel, ConvertUnit(unit));
        acdcLabel->clear();
    }
}

QString TfrmLCD::FormatValue(float value, int dot)
{
    const QString sep = QLocale::system().decimalPoint();
    // Uses the first character of the locale's decimal point, or '.' when the locale gives none.
    return FormatValueText(value, dot, sep.isEmpty() ? QLatin1Char('.') : sep.at(0));
}

// Each field is zero-padded to at least two digits: 3725 seconds gives 01:02:05.
QString TfrmLCD::FormatMaxMinTime(uint32_t seconds)
{
    // Hours go on past 255 rather than wrapping like an 8-bit field would.
    return QString::asprintf("%.2u:%.2u:%.2u", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

QString TfrmLCD::FormatDuration(uint32_t seconds)
{
    // Same fields as FormatMaxMinTime; the '-' flag has no width to justify within, so the output
    // is zero-padded the same way.
    return QString::asprintf("%-.2u:%-.2u:%-.2u", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

QString TfrmLCD::FormatPackedTime(uint32_t packed)
{
    const TPackedDateTime t = TPackedDateTime::Decode(packed);
    // The year is unpadded and every other field has two digits, so month 1 and day 9 read /01/09.
    return QString::asprintf("%d/%.2d/%.2d %.2d:%.2d:%.2d", t.Year, t.Month, t.Day, t.Hour,
        t.Minute, t.Second);
}

QString TfrmLCD::MainText(bool compStyle) const
{
    // LEAD_X takes precedence over Cap_Dc, which blanks the display. Then a valid value is
    // formatted with its own decimal places, and an overload goes through OverloadText.
    if (Has(ReadingFlag::LEAD_X))
        return QStringLiteral("LeadErr");
    if (Has(ReadingFlag::Cap_Dc))
        return QString();
    if (FReading.Main.OL() == Overload::Valid)
        return FormatValue(FReading.Main.Value, FReading.Main.Dot());
    return OverloadText(FReading.Main.OL(), compStyle);
}

QString TfrmLCD::AuxText(const TValueRecord& v) const
{
    if (v.OL() == Overload::Valid)
        return FormatValue(v.Value, v.Dot());
    return OverloadText(v.OL(), false);
}

// ---------------------------------------------------------------- rendering

void TfrmLCD::Render()
{
    // Flags and units are done first for every layout. COMP then takes precedence over recording,
    // and anything else takes the plain layout.
    RenderFlags();
    RenderUnits();
    if (Has(ReadingFlag::COMP))
        RenderComp();
    else if (Record_())
        RenderRecord();
    else
        RenderPlain();
}

void TfrmLCD::RenderFlags()
{
    const bool maxMin = MaxMin();
    lcdDisplayAux1->setVisible(Aux1());
    lcdAux1Unit->setVisible(Aux1());
    lcdAux1Unit2->setVisible(Aux1());
    lcdDisplayAux2->setVisible(Aux2());
    lcdAux2Unit->setVisible(Aux2());
    lcdAux2Unit2->setVisible(Aux2());
    lcdDisplayAux3->setVisible(Aux3());
    lcdAux3Unit->setVisible(Aux3());
    lcdAux3Unit2->setVisible(Aux3());
    // The Max/Min statistics take the bar's place.
    lcdBar->setVisible(Bar() && !maxMin);
    lcdBarUnit->setVisible(Bar() && !maxMin);
    lcdRel->setVisible(Rel());
    // Max/Min shows its three times and the Maximum, Average and Minimum captions together.
    for (QLabel* l : { lcdMaxMinTime1, lcdMaxMinTime2, lcdMaxMinTime3, lcdMaximum, lcdAverage, lcdMinimum })
        l->setVisible(maxMin);
    lcdPeakMax->setVisible(Peak());
    lcdPeakMin->setVisible(Peak());
    lcdHold->setVisible(Hold());
    // Goes through SetLabelText so the right-aligned label keeps its edge.
    SetLabelText(lcdAuto, Auto() ? QStringLiteral("AUTO") : QStringLiteral("MANUAL"));
    lcdHv->setVisible(Has(ReadingFlag::Hv));
    pnlComp->setVisible(Has(ReadingFlag::COMP));
    pnlRecord->setVisible(Record_());
}

void TfrmLCD::RenderUnits()
{
    const TReading& r = FReading;
    if (r.Variant == TReadingVariant::MaxMin) {
        // One unit for the value and its three statistics.
        ShowUnit(r.MaxMinUnit, lcdMainUnit, lcdMainUnit2);
        ShowUnit(r.MaxMinUnit, lcdAux1Unit, lcdAux1Unit2);
        ShowUnit(r.MaxMinUnit, lcdAux2Unit, lcdAux2Unit2);
        ShowUnit(r.MaxMinUnit, lcdAux3Unit, lcdAux3Unit2);
        SetLabelText(lcdMaxMinTime1, FormatMaxMinTime(r.MaxMinAux1Time));
        SetLabelText(lcdMaxMinTime2, FormatMaxMinTime(r.MaxMinAux2Time));
        SetLabelText(lcdMaxMinTime3, FormatMaxMinTime(r.MaxMinAux3Time));
        return;
    }
    ShowUnit(r.Main.Unit, lcdMainUnit, lcdMainUnit2);
    // The bar unit changes only when a Plain or Comp reading carries a bar. Non-Plain variants
    // stop after this, keeping the aux units they had.
    if (Bar() && (r.Variant == TReadingVariant::Plain || r.Variant == TReadingVariant::Comp))
        SetLabelText(lcdBarUnit, ConvertUnit(r.BarUnit));
    if (r.Variant != TReadingVariant::Plain)
        return;
    // The auxiliary values a plain reading carries; the others keep theirs.
    if (Aux1())
        ShowUnit(r.Aux1.Unit, lcdAux1Unit, lcdAux1Unit2);
    if (Aux2())
        ShowUnit(r.Aux2.Unit, lcdAux2Unit, lcdAux2Unit2);
    if (Aux3())
        ShowUnit(r.Aux3.Unit, lcdAux3Unit, lcdAux3Unit2);
}

void TfrmLCD::RenderIndicators()
{
    const uint16_t code = FReading.MeasureCode;
    // The low-pass label shows for codes 0x1140 to 0x114F, and the beeper and diode signs show
    // when the code with its low nibble cleared is 0x5210 or 0x6110; 0x5213, for example, shows
    // the beeper.
    lcdLowPass->setVisible(code >= 0x1140 && code <= 0x114F);
    lcdBeep->setVisible((code & 0xFFF0) == 0x5210);
    lcdDiode->setVisible((code & 0xFFF0) == 0x6110);
}

void TfrmLCD::RenderPlain()
{
    const TReading& r = FReading;
    ValueBox::SetText(lcdDisplayMain, MainText(false));
    // A Max/Min reading always carries its three statistics.
    const bool all = r.Variant == TReadingVariant::MaxMin;
    if (Aux1() && (all || r.Variant == TReadingVariant::Plain))
        ValueBox::SetText(lcdDisplayAux1, AuxText(r.Aux1));
    if (Aux2() && (all || r.Variant == TReadingVariant::Plain))
        ValueBox::SetText(lcdDisplayAux2, AuxText(r.Aux2));
    if (Aux3() && (all || r.Variant == TReadingVariant::Plain))
        ValueBox::SetText(lcdDisplayAux3, AuxText(r.Aux3));

    const uint16_t code = r.MeasureCode;
    if (Rel() && !MaxMin()) {
        // The functions below may name their own.
        SetLabelText(lcdAux2Desc, tr("Reference"));
        SetLabelText(lcdAux3Desc, tr("Measurement"));
    }
    // In Max/Min the descriptions are hidden. Temperature codes show all three, with texts picked
    // by the low byte: cases 0x12 and 0x22 set only the main one, and default keeps earlier texts.
    // REL shows the two aux descriptions, and any other reading hides all three.
    if (MaxMin()) {
        lcdMainDesc->hide();
        lcdAux2Desc->hide();
        lcdAux3Desc->hide();
    } else if (IsTemperature(code)) {
        auto set = [](QLabel* l, const char* t) { SetLabelText(l, QString::fromLatin1(t)); };
        switch (code & 0xFF) {
        case 0x11:
            set(lcdMainDesc, "T1");
            set(lcdAux2Desc, "T2");
            set(lcdAux3Desc, "");
            break;
        case 0x12:
            set(lcdMainDesc, "T1");
            break;
        case 0x21:
            set(lcdMainDesc, "T2");
            set(lcdAux2Desc, "T1");
            set(lcdAux3Desc, "");
            break;
        case 0x22:
            set(lcdMainDesc, "T2");
            break;
        case 0x31:
            set(lcdMainDesc, "T1-T2");
            set(lcdAux2Desc, "T1");
            set(lcdAux3Desc, "T2");
            break;
        case 0x41:
            set(lcdMainDesc, "T2-T1");
            set(lcdAux2Desc, "T1");
            set(lcdAux3Desc, "T2");
            break;
        default:
            break;
        }
        lcdMainDesc->show();
        lcdAux2Desc->show();
        lcdAux3Desc->show();
    } else if (Rel()) {
        lcdMainDesc->hide();
        lcdAux2Desc->show();
        lcdAux3Desc->show();
    } else {
        lcdMainDesc->hide();
        lcdAux2Desc->hide();
        lcdAux3Desc->hide();
    }
    RenderIndicators();
}

// The COMP and recording counterpart of RenderPlain's descriptions. lcdMainDesc is left as it was,
// and outside temperature codes only REL shows the Aux2 caption.
void TfrmLCD::RenderCompLabels()
{
    const uint16_t code = FReading.MeasureCode;
    if (IsTemperature(code)) {
        auto set = [](QLabel* l, const char* t) { SetLabelText(l, QString::fromLatin1(t)); };
        switch (code & 0xFF) {
        case 0x11:
            set(lcdAux2Desc, "T2");
            set(lcdAux3Desc, "");
            break;
        case 0x21:
            set(lcdAux2Desc, "T1");
            set(lcdAux3Desc, "");
            break;
        case 0x31:
        case 0x41:
            set(lcdAux2Desc, "T1");
            set(lcdAux3Desc, "T2");
            break;
        default:
            break;
        }
        lcdAux2Desc->show();
        lcdAux3Desc->show();
    } else {
        if (Rel())
            SetLabelText(lcdAux2Desc, tr("Reference"));
        lcdAux2Desc->setVisible(Rel());
        lcdAux3Desc->hide();
    }
}

void TfrmLCD::RenderComp()
{
    const TReading& r = FReading;
    ValueBox::SetText(lcdDisplayMain, MainText(true));
    RenderCompLabels();
    RenderIndicators();

    // The low nibble of COMPMode picks the mode text; values 4 to 15 blank it.
    switch (r.COMPMode & 0x0F) {
    case 0:
        lblCompModeVal->setText(tr("Inner"));
        break;
    case 1:
        lblCompModeVal->setText(tr("Outer"));
        break;
    case 2:
        lblCompModeVal->setText(tr("<Value"));
        break;
    case 3:
        lblCompModeVal->setText(tr(">Value"));
        break;
    default:
        lblCompModeVal->clear();
        break;
    }

    QPalette pal = lblCompResult->palette();
    // COMPResult 0 shows PASS in green and 1 shows FAIL in red; anything else blanks the result in
    // black.
    if (r.COMPResult == 0) {
        lblCompResult->setText(tr("PASS"));
        pal.setColor(QPalette::WindowText, QColor(0x32, 0xCD, 0x32));
    } else if (r.COMPResult == 1) {
        lblCompResult->setText(tr("FAIL"));
        pal.setColor(QPalette::WindowText, Qt::red);
    } else {
        lblCompResult->clear();
        pal.setColor(QPalette::WindowText, Qt::black);
    }
    lblCompResult->setPalette(pal);

    // Limits are formatted with COMPDot places and the locale's decimal character, through
    // SignedValueText rather than FormatValue.
    auto limit = [&r](float v) {
        const QString sep = QLocale::system().decimalPoint();
        return SignedValueText(v, r.COMPDot, sep.isEmpty() ? QLatin1Char('.') : sep.at(0));
    };
    ValueBox::SetText(lblCompVal1, limit(r.COMPValue1));
    // Modes 0 and 1 have two limits, shown as High and Low. Modes 2 and 3 have one, captioned
    // Value, with the Low row hidden: COMPMode 0x13 has low nibble 3, so one row.
    const bool lowRow = (r.COMPMode & 0x0F) <= 1;
    lblCompVal2->setVisible(lowRow);
    lblCompLowCaption->setVisible(lowRow);
    if (!lowRow) {
        SetLabelText(lblCompHighCaption, tr("Value"));
        return;
    }
    ValueBox::SetText(lblCompVal2, limit(r.COMPValue2));
    SetLabelText(lblCompHighCaption, tr("High"));
}

// Uses the COMP display style and labels, then fills the four recording rows: durations as
// hours:minutes:seconds and the start time decoded from its packed form.
void TfrmLCD::RenderRecord()
{
    const TReading& r = FReading;
    ValueBox::SetText(lcdDisplayMain, MainText(true));
    RenderCompLabels();
    RenderIndicators();
    lblElapse->setText(FormatDuration(r.RecordElapse));
    lblRemainning->setText(FormatDuration(r.RecordRemainning));
    ValueBox::SetText(lblSamples, QString::number(r.RecordSamples));
    lblStarttime->setText(FormatPackedTime(r.RecordStartTime));
}

// ---------------------------------------------------------------- signs

TLCDSign::TLCDSign(TKind kind, QWidget* parent)
    : QWidget(parent)
    , FKind(kind)
{
    // The background is translucent, so only the drawn sign covers the face.
    setAttribute(Qt::WA_TranslucentBackground);
}

// The triangle scales with the widget's size. The beeper and diode use fixed x offsets and only
// centre vertically.
void TLCDSign::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = width(), h = height();
    switch (FKind) {
    case TKind::HighVoltage: {
        // Warning triangle with a lightning bolt, stretched to the control.
        QPolygonF tri({ QPointF(w / 2, 1), QPointF(w - 1, h - 1), QPointF(1, h - 1) });
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(QColor(255, 214, 0));
        p.drawPolygon(tri);
        QPolygonF bolt({ QPointF(w * 0.56, h * 0.28), QPointF(w * 0.38, h * 0.62),
            QPointF(w * 0.52, h * 0.62), QPointF(w * 0.42, h * 0.90), QPointF(w * 0.64, h * 0.52),
            QPointF(w * 0.50, h * 0.52), QPointF(w * 0.60, h * 0.28) });
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPolygon(bolt);
        break;
    }
    case TKind::Beeper: {
        // Loudspeaker with sound waves.
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(Qt::black);
        const qreal cy = h / 2;
        QPolygonF cone({ QPointF(2, cy - 3), QPointF(6, cy - 3), QPointF(11, cy - 8),
            QPointF(11, cy + 8), QPointF(6, cy + 3), QPointF(2, cy + 3) });
        p.drawPolygon(cone);
        p.setBrush(Qt::NoBrush);
        for (int i = 1; i <= 3; ++i) {
            const qreal r = 3.5 * i;
            // Three arcs of radius 3.5, 7 and 10.5 around x 11, each spanning 90 degrees centred
            // on the right; Qt arc angles are in sixteenths of a degree.
            p.drawArc(QRectF(11 - r, cy - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
        }
        break;
    }
    case TKind::Diode: {
        // Diode symbol: a triangle pointing at a bar, on a lead.
        p.setPen(QPen(Qt::black, 1.5));
        const qreal cy = h / 2;
        p.drawLine(QPointF(1, cy), QPointF(w - 1, cy));
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygonF({ QPointF(7, cy - 6), QPointF(7, cy + 6), QPointF(17, cy) }));
        p.drawLine(QPointF(17.5, cy - 6), QPointF(17.5, cy + 6));
        break;
    }
    }
}
