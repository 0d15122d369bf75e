#include "display/LCDView.h"

#include "display/LCDListener.h"
#include "display/ProgressBar.h"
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

const char* const kRightEdge = "lcdRightEdge";

QFont ArialFont(int px, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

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
    l->setText(text);
    const QVariant right = l->property(kRightEdge);
    const QPoint at = l->pos();
    l->adjustSize();
    if (right.isValid())
        l->move(right.toInt() - l->width(), at.y());
}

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
    auto* l = MakeLabel(parent, name, 0, y, QString(), font);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setProperty(kRightEdge, rightEdge);
    SetLabelText(l, text);
    return l;
}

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
    e->setText(QStringLiteral("0.0000"));
    return e;
}

QString OverloadText(uint8_t ol, bool compStyle)
{
    if (ol == Overload::Positive)
        return QStringLiteral("OL");
    if (ol == Overload::Negative || compStyle)
        return QStringLiteral("-OL");
    return QStringLiteral("-----");
}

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
    setMinimumSize(DesignWidth * 2 / 3, DesignHeight * 2 / 3);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    BuildControls();
    pnlFace->hide();
    FSilence = new QTimer(this);
    FSilence->setSingleShot(true);
    FSilence->setInterval(SilenceMs);
    connect(FSilence, &QTimer::timeout, this, [this] { SetStale(true); });

    // Bring the state in line with what the controls show at creation.
    SetAux1(true);
    SetAux2(true);
    SetAux3(true);
    SetAuto(true);
}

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
    lcdHv->hide();

    lcdRel = MakeLabel(p, "lcdRel", 40, 15, QStringLiteral("REL"), bold13);
    lcdRel->hide();
    lcdHold = MakeLabel(p, "lcdHold", 186, 15, QStringLiteral("HOLD"), bold13);
    lcdHold->hide();
    lcdAuto = MakeLabel(p, "lcdAuto", 252, 15, QStringLiteral("AUTO"), bold13, true);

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
    lblElapse->setText(QStringLiteral("0000:00:00"));
    lblRemainning->setText(QStringLiteral("0000:00:00"));
    lblSamples->setText(QStringLiteral("0"));
    lblStarttime->setText(QStringLiteral("1989/01/01 00:00:00"));
}

QString TfrmLCD::DisplayAux3Text() const { return lcdDisplayAux3->text(); }
QString TfrmLCD::DisplayMainText() const { return lcdDisplayMain->text(); }

// ---------------------------------------------------------------- Receive

void TfrmLCD::Receive(const uint8_t* Data, uint32_t Size)
{
    if (!Data)
        return;
    const std::optional<TReading> decoded = DecodeReading(Data, Size);
    if (!decoded)
        return; // too short for its flags: nothing of it is trusted
    const TReading& r = *decoded;
    SetStale(false);
    FSilence->start();

    FFlag = r.Flags;
    // Bit order matters: Bar is written before MaxMin, so it sees the
    // MaxMin state of the previous reading.
    SetAux1(r.Has(ReadingFlag::Aux1));
    SetAux2(r.Has(ReadingFlag::Aux2));
    SetAux3(r.Has(ReadingFlag::Aux3));
    SetBar(r.Has(ReadingFlag::Bar));
    SetRel(r.Has(ReadingFlag::Rel));
    SetMaxMin(r.Has(ReadingFlag::MaxMin));
    SetPeak(r.Has(ReadingFlag::Peak));
    SetHold(r.Has(ReadingFlag::Hold));
    SetAuto(r.Has(ReadingFlag::Auto));
    SetHv(r.Has(ReadingFlag::Hv));
    SetCap_Dc(r.Has(ReadingFlag::Cap_Dc));
    SetLEAD_X(r.Has(ReadingFlag::LEAD_X));
    SetCOMP(r.Has(ReadingFlag::COMP));
    SetRecord_(r.Has(ReadingFlag::Record_));

    SetRange(r.Range);
    SetMeasureCode(r.MeasureCode);

    ApplyValues(r);

    if (FCOMP)
        RenderComp();
    else if (FRecord_)
        RenderRecord();
    else
        RenderPlain();
    UpdateLimitState(r);
    update(); // the display is drawn from its controls by this view
}

void TfrmLCD::SetLimits(const TLimitSet& Limits) { FLimits = Limits; }

void TfrmLCD::UpdateLimitState(const TReading& r)
{
    const QString unit = ConvertUnit(r.Variant == TReadingVariant::MaxMin ? r.MaxMinUnit : r.Main.Unit);
    const TLimits limits = FLimits.For(unit);
    TLimitState state = TLimitState::Within;
    if (limits.Any() && !FLEAD_X && !FCap_Dc) {
        switch (r.Main.OL()) {
        case 0: {
            // As shown: 4.8860 meets a limit of 4.886 exactly.
            const double scale = std::pow(10.0, r.Main.Dot());
            state = CheckLimit(limits, std::round(double(r.Main.Value) * scale) / scale, unit);
            break;
        }
        case 1: state = CheckOverload(limits, false); break;
        case 2: state = CheckOverload(limits, true); break;
        default: break;
        }
    }
    if (state == FLimitState)
        return;
    FLimitState = state;
    const QString colour = state == TLimitState::Within ? QStringLiteral("black") : WarningColor().name();
    lcdDisplayMain->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; color: %1; border: none; padding: 0px; }").arg(colour));
    emit LimitStateChanged(state, lcdDisplayMain->text() + QLatin1Char(' ') + unit);
}

void TfrmLCD::SetStale(bool v)
{
    if (v == FStale)
        return;
    FStale = v;
    if (v)
        FSilence->stop();
    update();
}

void TfrmLCD::ApplyValues(const TReading& r)
{
    auto applyMain = [&] {
        SetMainValue(r.Main.Value);
        SetMainVst(r.Main.Vst);
        FMainDot = r.Main.Dot();
        SetMainOL(r.Main.OL());
        SetMainUnit(r.Main.Unit);
    };
    auto applyBar = [&] {
        if (!r.Has(ReadingFlag::Bar))
            return;
        float v = r.BarValue;
        if (v > FRangeMax)
            v = static_cast<float>(FRangeMax);
        if (v < FRangeMin)
            v = static_cast<float>(FRangeMin);
        SetBarValue(v);
        SetBarUnit(r.BarUnit);
    };

    switch (r.Variant) {
    case TReadingVariant::Plain:
        applyMain();
        if (r.Has(ReadingFlag::Aux1)) {
            SetAux1Value(r.Aux1.Value);
            SetAux1Vst(r.Aux1.Vst);
            FAux1Dot = r.Aux1.Dot();
            SetAux1OL(r.Aux1.OL());
            SetAux1Unit(r.Aux1.Unit);
        }
        if (r.Has(ReadingFlag::Aux2)) {
            SetAux2Value(r.Aux2.Value);
            SetAux2Vst(r.Aux2.Vst);
            FAux2Dot = r.Aux2.Dot();
            SetAux2OL(r.Aux2.OL());
            SetAux2Unit(r.Aux2.Unit);
            // In REL the second value is the meter's reference: the panel's
            // REL box shows the one the meter really holds, also when it
            // took another than the one typed.
            if (FRel && r.Aux2.OL() == Overload::Valid && FListener && FListener->HasRelEdit())
                FListener->SetRelValue(AuxText(FAux2OL, FAux2Value, FAux2Dot));
        }
        if (r.Has(ReadingFlag::Aux3)) {
            SetAux3Value(r.Aux3.Value);
            SetAux3Vst(r.Aux3.Vst);
            FAux3Dot = r.Aux3.Dot();
            SetAux3OL(r.Aux3.OL());
            SetAux3Unit(r.Aux3.Unit);
        }
        applyBar();
        break;
    case TReadingVariant::Comp:
        applyMain();
        applyBar();
        FCOMPMode = r.COMPMode;
        FCOMPResult = r.COMPResult;
        FCOMPDot = r.COMPDot;
        FCOMPValue1 = r.COMPValue1;
        FCOMPValue2 = r.COMPValue2;
        break;
    case TReadingVariant::Record:
        applyMain();
        FRecordElapse = r.RecordElapse;
        FRecordRemainning = r.RecordRemainning;
        FRecordSamples = r.RecordSamples;
        FRecordStartTime = r.RecordStartTime;
        break;
    case TReadingVariant::MaxMin:
        SetMainValue(r.Main.Value);
        SetMainVst(r.Main.Vst);
        SetMainOL(r.Main.OL());
        FMainDot = r.Main.Dot();
        SetAux1Value(r.Aux1.Value);
        SetAux1Vst(r.Aux1.Vst);
        SetAux1OL(r.Aux1.OL());
        FAux1Dot = r.Aux1.Dot();
        SetMaxMinAux1Time(r.MaxMinAux1Time);
        SetAux2Value(r.Aux2.Value);
        SetAux2Vst(r.Aux2.Vst);
        SetAux2OL(r.Aux2.OL());
        FAux2Dot = r.Aux2.Dot();
        SetMaxMinAux2Time(r.MaxMinAux2Time);
        SetAux3Value(r.Aux3.Value);
        SetAux3Vst(r.Aux3.Vst);
        SetAux3OL(r.Aux3.OL());
        FAux3Dot = r.Aux3.Dot();
        SetMaxMinAux3Time(r.MaxMinAux3Time);
        SetMaxMinUnit(r.MaxMinUnit);
        break;
    }
}

// ---------------------------------------------------------------- drawing

QSize TfrmLCD::sizeHint() const { return { DesignWidth, DesignHeight }; }

QRect TfrmLCD::DisplayRect() const
{
    const double s = std::min(double(width()) / DesignWidth, double(height()) / DesignHeight);
    const int w = int(DesignWidth * s), h = int(DesignHeight * s);
    return { (width() - w) / 2, (height() - h) / 2, w, h };
}

void TfrmLCD::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QRect r = DisplayRect();
    if (r.isEmpty())
        return;
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(r.topLeft());
    p.scale(double(r.width()) / DesignWidth, double(r.height()) / DesignHeight);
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
    const QString dp = QLocale::system().decimalPoint();
    for (QString& s : t)
        s.replace(QLatin1Char('.'), dp);
    return t;
}

// ---------------------------------------------------------------- setters

void TfrmLCD::SetAux1(bool v)
{
    if (v == FAux1)
        return;
    FAux1 = v;
    lcdDisplayAux1->setVisible(v);
    lcdAux1Unit->setVisible(v);
    lcdAux1Unit2->setVisible(v);
}

void TfrmLCD::SetAux2(bool v)
{
    if (v == FAux2)
        return;
    FAux2 = v;
    lcdDisplayAux2->setVisible(v);
    lcdAux2Unit->setVisible(v);
    lcdAux2Unit2->setVisible(v);
}

void TfrmLCD::SetAux3(bool v)
{
    if (v == FAux3)
        return;
    FAux3 = v;
    lcdDisplayAux3->setVisible(v);
    lcdAux3Unit->setVisible(v);
    lcdAux3Unit2->setVisible(v);
}

void TfrmLCD::SetBar(bool v)
{
    if (FMaxMin) {
        // The Max/Min statistics take the bar's place.
        lcdBar->hide();
        lcdBarUnit->hide();
        return;
    }
    FBar = v;
    lcdBar->setVisible(v);
    lcdBarUnit->setVisible(v);
}

void TfrmLCD::SetRel(bool v)
{
    if (v == FRel)
        return;
    FRel = v;
    lcdRel->setVisible(v);
    lcdAux2Desc->setVisible(v);
    lcdAux3Desc->setVisible(v);
    if (v) {
        SetLabelText(lcdAux2Desc, tr("Reference"));
        SetLabelText(lcdAux3Desc, tr("Measurement"));
    }
    if (FListener) {
        FListener->SetRel(v);
        if (v && FListener->HasRelEdit())
            FListener->SetRelValue(lcdDisplayMain->text());
    }
}

void TfrmLCD::SetMaxMin(bool v)
{
    if (v == FMaxMin)
        return;
    FMaxMin = v;
    for (QLabel* l : { lcdMaxMinTime1, lcdMaxMinTime2, lcdMaxMinTime3, lcdMaximum, lcdAverage,
             lcdMinimum })
        l->setVisible(v);
    if (FListener) {
        FListener->SetMaxMin(v);
        if (v) {
            FListener->ShowMaxMinSheet();
        } else {
            FListener->ChangeMeasureCode(FMeasureCode);
            FListener->ChangeRange(FRange, FAuto);
        }
    }
}

void TfrmLCD::SetPeak(bool v)
{
    if (v == FPeak)
        return;
    FPeak = v;
    lcdPeakMax->setVisible(v);
    lcdPeakMin->setVisible(v);
}

void TfrmLCD::SetHold(bool v)
{
    if (v == FHold)
        return;
    FHold = v;
    lcdHold->setVisible(v);
}

void TfrmLCD::SetAuto(bool v)
{
    if (v == FAuto)
        return;
    FAuto = v;
    SetLabelText(lcdAuto, v ? QStringLiteral("AUTO") : QStringLiteral("MANUAL"));
    if (FListener)
        FListener->ChangeRange(FRange, FAuto);
}

void TfrmLCD::SetHv(bool v)
{
    if (v == FHv)
        return;
    FHv = v;
    lcdHv->setVisible(v);
}

void TfrmLCD::SetCOMP(bool v)
{
    if (v == FCOMP)
        return;
    FCOMP = v;
    pnlComp->setVisible(v);
}

void TfrmLCD::SetRecord_(bool v)
{
    if (v == FRecord_)
        return;
    FRecord_ = v;
    pnlRecord->setVisible(v);
}

void TfrmLCD::SetMeasureCode(uint16_t v)
{
    if (v == FMeasureCode)
        return;
    FMeasureCode = v;
    LookupScale();
    if (FListener) {
        FListener->ChangeMeasureCode(v);
        FListener->SetRel(FRel);
    }
}

void TfrmLCD::SetRange(uint8_t v)
{
    if (v == FRange)
        return;
    FRange = v;
    LookupScale();
    if (FListener)
        FListener->ChangeRange(FRange, FAuto);
}

void TfrmLCD::LookupScale()
{
    TRangeScale s { FRangeMin, FRangeMax, lcdBar->Portions() };
    if (!LookupRangeScale(FMeasureCode, FRange, s))
        return;
    SetRangeMin(s.RangeMin);
    SetRangeMax(s.RangeMax);
    lcdBar->SetPortions(s.Portions);
}

// The bar takes both bounds at once, and only a consistent pair: between
// the two writes of a scale change the pair may briefly be crossed, and
// the bar would refuse it.
void TfrmLCD::SetRangeMin(int v)
{
    FRangeMin = v;
    if (FRangeMin <= FRangeMax)
        lcdBar->SetRange(FRangeMin, FRangeMax);
}

void TfrmLCD::SetRangeMax(int v)
{
    FRangeMax = v;
    if (FRangeMin <= FRangeMax)
        lcdBar->SetRange(FRangeMin, FRangeMax);
}

void TfrmLCD::SetBarValue(float v)
{
    if (v == FBarValue)
        return;
    FBarValue = v;
    lcdBar->SetPosition(v);
}

void TfrmLCD::SetBarUnit(const QByteArray& v)
{
    if (v == FBarUnit)
        return;
    FBarUnit = v;
    SetLabelText(lcdBarUnit, ConvertUnit(v));
}

void TfrmLCD::SetMainUnit(const QByteArray& v)
{
    FMainUnit = v;
    ShowUnit(v, lcdMainUnit, lcdMainUnit2);
}

void TfrmLCD::SetAux1Unit(const QByteArray& v)
{
    FAux1Unit = v;
    ShowUnit(v, lcdAux1Unit, lcdAux1Unit2);
}

void TfrmLCD::SetAux2Unit(const QByteArray& v)
{
    FAux2Unit = v;
    ShowUnit(v, lcdAux2Unit, lcdAux2Unit2);
}

void TfrmLCD::SetAux3Unit(const QByteArray& v)
{
    FAux3Unit = v;
    ShowUnit(v, lcdAux3Unit, lcdAux3Unit2);
}

void TfrmLCD::SetMaxMinUnit(const QByteArray& v)
{
    FMaxMinUnit = v;
    ShowUnit(v, lcdMainUnit, lcdMainUnit2);
    ShowUnit(v, lcdAux1Unit, lcdAux1Unit2);
    ShowUnit(v, lcdAux2Unit, lcdAux2Unit2);
    ShowUnit(v, lcdAux3Unit, lcdAux3Unit2);
}

void TfrmLCD::SetMaxMinAux1Time(uint32_t v)
{
    FMaxMinAux1Time = v;
    SetLabelText(lcdMaxMinTime1, FormatMaxMinTime(v));
}

void TfrmLCD::SetMaxMinAux2Time(uint32_t v)
{
    FMaxMinAux2Time = v;
    SetLabelText(lcdMaxMinTime2, FormatMaxMinTime(v));
}

void TfrmLCD::SetMaxMinAux3Time(uint32_t v)
{
    FMaxMinAux3Time = v;
    SetLabelText(lcdMaxMinTime3, FormatMaxMinTime(v));
}

// ---------------------------------------------------------------- texts

QString TfrmLCD::ConvertUnit(const QByteArray& unit)
{
    // The meter's unit texts are 8-bit; only the two sign bytes are special.
    QString s;
    s.reserve(unit.size());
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
    return FormatValueText(value, dot, sep.isEmpty() ? QLatin1Char('.') : sep.at(0));
}

QString TfrmLCD::FormatMaxMinTime(uint32_t seconds)
{
    // Hours go on past 255 rather than wrapping like an 8-bit field would.
    return QString::asprintf("%.2u:%.2u:%.2u", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

QString TfrmLCD::FormatDuration(uint32_t seconds)
{
    return QString::asprintf("%-.2u:%-.2u:%-.2u", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

QString TfrmLCD::FormatPackedTime(uint32_t packed)
{
    const TPackedDateTime t = TPackedDateTime::Decode(packed);
    return QString::asprintf("%d/%.2d/%.2d %.2d:%.2d:%.2d", t.Year, t.Month, t.Day, t.Hour,
        t.Minute, t.Second);
}

QString TfrmLCD::MainText(bool compStyle) const
{
    if (FLEAD_X)
        return QStringLiteral("LeadErr");
    if (FCap_Dc)
        return QString();
    if (FMainOL == Overload::Valid)
        return FormatValue(FMainValue, FMainDot);
    return OverloadText(FMainOL, compStyle);
}

QString TfrmLCD::AuxText(uint8_t ol, float value, uint8_t dot) const
{
    if (ol == Overload::Valid)
        return FormatValue(value, dot);
    return OverloadText(ol, false);
}

// ---------------------------------------------------------------- rendering

void TfrmLCD::RenderIndicators()
{
    lcdLowPass->setVisible(FMeasureCode >= 0x1140 && FMeasureCode <= 0x114F);
    lcdBeep->setVisible((FMeasureCode & 0xFFF0) == 0x5210);
    lcdDiode->setVisible((FMeasureCode & 0xFFF0) == 0x6110);
}

void TfrmLCD::RenderPlain()
{
    lcdDisplayMain->setText(MainText(false));
    if (FAux1)
        lcdDisplayAux1->setText(AuxText(FAux1OL, FAux1Value, FAux1Dot));
    if (FAux2)
        lcdDisplayAux2->setText(AuxText(FAux2OL, FAux2Value, FAux2Dot));
    if (FAux3)
        lcdDisplayAux3->setText(AuxText(FAux3OL, FAux3Value, FAux3Dot));

    if (FMaxMin) {
        lcdMainDesc->hide();
        lcdAux2Desc->hide();
        lcdAux3Desc->hide();
    } else if (IsTemperature(FMeasureCode)) {
        auto set = [](QLabel* l, const char* t) { SetLabelText(l, QString::fromLatin1(t)); };
        switch (FMeasureCode & 0xFF) {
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
    } else if (!FRel) {
        lcdMainDesc->hide();
        lcdAux2Desc->hide();
        lcdAux3Desc->hide();
    }
    RenderIndicators();
}

void TfrmLCD::RenderCompLabels()
{
    if (IsTemperature(FMeasureCode)) {
        auto set = [](QLabel* l, const char* t) { SetLabelText(l, QString::fromLatin1(t)); };
        switch (FMeasureCode & 0xFF) {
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
        lcdAux2Desc->setVisible(FRel);
        lcdAux3Desc->hide();
    }
}

void TfrmLCD::RenderComp()
{
    lcdDisplayMain->setText(MainText(true));
    RenderCompLabels();
    RenderIndicators();

    switch (FCOMPMode & 0x0F) {
    case 0:
        lblCompModeVal->setText(tr("Inner"));
        break;
    case 1:
        lblCompModeVal->setText(tr("Outer"));
        break;
    case 2:
        lblCompModeVal->setText(QStringLiteral("<Value"));
        break;
    case 3:
        lblCompModeVal->setText(QStringLiteral(">Value"));
        break;
    default:
        lblCompModeVal->clear();
        break;
    }

    QPalette pal = lblCompResult->palette();
    if (FCOMPResult == 0) {
        lblCompResult->setText(tr("PASS"));
        pal.setColor(QPalette::WindowText, QColor(0x32, 0xCD, 0x32));
    } else if (FCOMPResult == 1) {
        lblCompResult->setText(tr("FAIL"));
        pal.setColor(QPalette::WindowText, Qt::red);
    } else {
        lblCompResult->clear();
        pal.setColor(QPalette::WindowText, Qt::black);
    }
    lblCompResult->setPalette(pal);

    auto limit = [this](float v) {
        const QString sep = QLocale::system().decimalPoint();
        return SignedValueText(v, FCOMPDot, sep.isEmpty() ? QLatin1Char('.') : sep.at(0));
    };
    lblCompVal1->setText(limit(FCOMPValue1));
    const bool lowRow = (FCOMPMode & 0x0F) <= 1;
    lblCompVal2->setVisible(lowRow);
    lblCompLowCaption->setVisible(lowRow);
    if (!lowRow) {
        SetLabelText(lblCompHighCaption, tr("Value"));
        return;
    }
    lblCompVal2->setText(limit(FCOMPValue2));
    SetLabelText(lblCompHighCaption, tr("High"));
}

void TfrmLCD::RenderRecord()
{
    lcdDisplayMain->setText(MainText(true));
    RenderCompLabels();
    RenderIndicators();
    lblElapse->setText(FormatDuration(FRecordElapse));
    lblRemainning->setText(FormatDuration(FRecordRemainning));
    lblSamples->setText(QString::number(FRecordSamples));
    lblStarttime->setText(FormatPackedTime(FRecordStartTime));
}

// ---------------------------------------------------------------- signs

TLCDSign::TLCDSign(TKind kind, QWidget* parent)
    : QWidget(parent)
    , FKind(kind)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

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
