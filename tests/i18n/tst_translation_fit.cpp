// Every window and dialog of the desktop program in every language: no
// button, label, check box, group title or list box shows less than its
// whole text, no toolbar hides buttons behind its overflow arrow, and no
// label runs off the panel that holds it.
#include "control/RecordSet.h"
#include "display/LCDView.h"
#include "log/Record.h"
#include "log/RecordModel.h"
#include "log/RecordStatsStrip.h"
#include "log/Save.h"
#include "dock/DockManager.h"
#include "protocol/Reading.h"
#include "shell/Language.h"
#include "shell/MainForm.h"
#include "shell/Options.h"
#include "transport/DeviceSelector.h"
#include "transport/FormDeviceSelect.h"
#include "trend/Trend.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// A text as drawn: a single '&' marks the shortcut and is not shown.
QString Drawn(QString t)
{
    // Doubled ampersands are parked as U+0001 so that removing the single shortcut marks leaves
    // them alone; they then come back as one '&'. For example, "Save && &Load" becomes "Save \x1
    // &Load", then "Save \x1 Load", and is drawn as "Save & Load".
    t.replace(QLatin1String("&&"), QString(QChar(0x1)));
    t.remove(QLatin1Char('&'));
    t.replace(QChar(0x1), QLatin1Char('&'));
    return t;
}

// Measures a text as it is drawn, taking the widest of its lines. For "Ab\nLonger" the result is
// the advance of "Longer" in w's own font.
int TextWidth(const QWidget* w, const QString& text)
{
    int width = 0;
    for (const QString& line : Drawn(text).split(QLatin1Char('\n')))
        width = std::max(width, w->fontMetrics().horizontalAdvance(line));
    return width;
}

// Names a widget for fault messages by walking up to its window. Each step uses the object name,
// or the class name when that is empty. A nameless QLabel in a widget named "panel" in a window
// named "main" gives "main/panel/QLabel".
QString Where(const QWidget* w)
{
    QStringList path;
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        path.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
        if (p->isWindow())
            break;
    }
    return path.join(QLatin1Char('/'));
}

// Widgets a layout places are looked at when shown; those placed by hand
// keep their place hidden too (the LCD's captions), so they are looked at
// whatever their state.
bool Placed(const QWidget* w, const QWidget* root)
{
    // A widget shown under root counts whatever placed it.
    if (w->isVisibleTo(root))
        return true;
    // A hidden widget still counts when its parent has no layout and is itself shown, because a
    // hand-placed child keeps its geometry while hidden.
    const QWidget* parent = w->parentWidget();
    return parent && !parent->layout() && parent->isVisibleTo(root);
}

// How much of each text the widgets under Root leave out.
QStringList Clipped(QWidget* Root)
{
    // Each fault is one readable line, so that all the problems of a window can be reported in one
    // failure.
    QStringList faults;
    const auto fault = [&](const QWidget* w, const QString& text, int need, int have) {
        faults << QStringLiteral("%1 \"%2\": needs %3 px, shows %4").arg(Where(w), text).arg(need).arg(have);
    };
    // findChildren searches recursively, so every descendant of Root is checked, not only its
    // direct children.
    for (QWidget* w : Root->findChildren<QWidget*>()) {
        if (!Placed(w, Root))
            continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // Wrapping and rich-text labels lay out differently from a single fontMetrics run, so
            // they are skipped rather than misjudged.
            if (l->text().isEmpty() || l->wordWrap() || Qt::mightBeRichText(l->text()))
                continue;
            // The label margin sits on both sides of the text. contentsRect below already excludes
            // the frame.
            const int need = TextWidth(l, l->text()) + 2 * std::max(0, l->margin());
            const int have = l->contentsRect().width();
            if (need > have)
                fault(l, l->text(), need, have);
            // A label sized to its text still has to stay on its panel.
            if (const QWidget* p = l->parentWidget(); p && !p->layout() && !p->rect().contains(l->geometry()))
                faults << QStringLiteral("%1 \"%2\" runs off its panel: %3 outside %4 px")
                              .arg(Where(l), l->text())
                              .arg(l->geometry().right() + 1)
                              .arg(p->width());
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            // An icon-only button has no text to clip.
            if (b->text().isEmpty())
                continue;
            // The option is filled the way the button paints itself, so the style returns the same
            // contents rectangle that it draws into.
            QStyleOptionButton o;
            o.initFrom(b);
            o.text = b->text();
            o.icon = b->icon();
            o.iconSize = b->iconSize();
            const int have = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b).width();
            // The need adds the icon plus a 4 px gap when there is an icon, and the style's menu
            // arrow when a menu is attached.
            const int need = TextWidth(b, b->text()) + (b->icon().isNull() ? 0 : b->iconSize().width() + 4)
                + (b->menu() ? b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &o, b) : 0);
            if (need > have)
                fault(b, b->text(), need, have);
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            // Both classes derive from QAbstractButton, and their size hints already include the
            // indicator and spacing, so the hint is compared with the actual width.
            auto* b = static_cast<QAbstractButton*>(w);
            if (b->text().isEmpty())
                continue;
            if (b->sizeHint().width() > b->width())
                fault(b, b->text(), b->sizeHint().width(), b->width());
        } else if (auto* t = qobject_cast<QToolButton*>(w)) {
            // Qt shows this extension button only when the toolbar's actions do not fit. Because
            // Placed requires it to be visible, its mere presence is the fault.
            if (t->objectName() == QLatin1String("qt_toolbar_ext_button")) {
                faults << QStringLiteral("%1: the toolbar is too narrow for its buttons").arg(Where(t));
                continue;
            }
            // Icon-only tool buttons draw no text, even when they have one.
            if (t->text().isEmpty() || t->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            if (t->sizeHint().width() > t->width())
                fault(t, t->text(), t->sizeHint().width(), t->width());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            // Rebuilds the option the group box paints with, including the check box when the box
            // is checkable, so the label rectangle is placed as drawn.
            QStyleOptionGroupBox o;
            o.initFrom(g);
            o.text = g->title();
            o.subControls = QStyle::SC_GroupBoxLabel;
            o.textAlignment = g->alignment();
            o.lineWidth = 1;
            if (g->isCheckable())
                o.subControls |= QStyle::SC_GroupBoxCheckBox;
            const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
            // A label whose right edge reaches the box's width runs past it. The reported need is
            // one past that edge.
            if (!g->title().isEmpty() && label.right() >= g->width())
                fault(g, g->title(), label.right() + 1, g->width());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // Editable combos show a line edit that scrolls, so their items are not measured.
            if (c->isEditable())
                continue;
            QStyleOptionComboBox o;
            o.initFrom(c);
            // Every item is measured against the edit field, not only the current one, because any
            // item can be selected.
            const int have
                = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c).width();
            for (int i = 0; i < c->count(); ++i)
                if (const int need = TextWidth(c, c->itemText(i)); need > have)
                    fault(c, c->itemText(i), need, have);
        }
    }
    // An empty list means everything under Root fits.
    return faults;
}

// Builds one value record with a fixed status byte and the given unit. Callers overwrite Vst where
// they need another.
TValueRecord Value(float v, const QByteArray& unit)
{
    TValueRecord r;
    r.Value = v;
    r.Vst = 0x30;
    r.Unit = unit;
    return r;
}

// Prefixes the encoded reading with a byte of value 2 and passes the buffer to the LCD's Receive,
// as a device frame would arrive.
void Feed(TfrmLCD& lcd, const TReading& r)
{
    std::vector<uint8_t> body { 2 };
    const auto payload = EncodeReadingPayload(r);
    body.insert(body.end(), payload.begin(), payload.end());
    lcd.Receive(body.data(), uint32_t(body.size() + 2));
}

// Collects the texts a widget paints, each with where it starts and how
// wide it is in the widget's coordinates.
class TTextRecorder : public QPaintDevice {
public:
    // One drawn text item. Box is in the rendered widget's coordinates; Clip is null when the
    // painter had no clip.
    struct TText {
        QString Text;
        QRectF Box;
        QRectF Clip; // the painter's clip, if any
    };
    // Filled by TEngine::drawTextItem during render, in paint order.
    QList<TText> Texts;
    // Must be set before rendering; metric reports it as the device size.
    QSize Size;

    // The engine is a member, so the const accessor needs it to be mutable.
    QPaintEngine* paintEngine() const override { return &FEngine; }

protected:
    // Reports Size, a fixed 96 dpi, 32-bit depth and a pixel ratio of 1. Any other metric is 0.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return Size.width();
        case PdmHeight: return Size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    // A paint engine that keeps only text positions and the current transform and clip.
    class TEngine : public QPaintEngine {
    public:
        // Claims every feature, so that QPainter passes text straight to drawTextItem instead of
        // emulating features through other calls.
        explicit TEngine(TTextRecorder* Owner) : QPaintEngine(AllFeatures), FOwner(Owner) { }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        // Only the transform and clip are tracked. They are kept so later text items can be placed
        // and checked against them.
        void updateState(const QPaintEngineState& s) override
        {
            if (s.state() & DirtyTransform)
                FTransform = s.transform();
            if (s.state() & DirtyClipEnabled)
                FClipOn = s.isClipEnabled();
            if (s.state() & DirtyClipRegion) {
                // A region clip is reduced to its bounding rectangle, and NoClip turns the clip
                // off.
                FClip = s.clipOperation() == Qt::NoClip ? QRectF() : QRectF(s.clipRegion().boundingRect());
                FClipOn = s.clipOperation() != Qt::NoClip;
            }
            if (s.state() & DirtyClipPath) {
                // Path clips are reduced the same way, so a rounded or uneven clip is judged by
                // its bounding box.
                FClip = s.clipOperation() == Qt::NoClip ? QRectF() : s.clipPath().boundingRect();
                FClipOn = s.clipOperation() != Qt::NoClip;
            }
        }
        // Only texts count: shapes and pictures draw nothing.
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override { }
        void drawPath(const QPainterPath&) override { }
        void drawRects(const QRectF*, int) override { }
        void drawRects(const QRect*, int) override { }
        void drawLines(const QLineF*, int) override { }
        void drawLines(const QLine*, int) override { }
        void drawPoints(const QPointF*, int) override { }
        void drawPoints(const QPoint*, int) override { }
        void drawEllipse(const QRectF&) override { }
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { }
        // p is the baseline start in painter coordinates, and the box runs from ascent above it to
        // descent below. With p=(10,20), a translation of (5,0), ascent 12, descent 3 and width
        // 40, the box is (15,8) sized 40×15.
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            const QPointF at = FTransform.map(p);
            FOwner->Texts.append({ item.text(), QRectF(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent()),
                FClipOn ? FTransform.mapRect(FClip) : QRectF() });
        }
        // User marks the engine as none of Qt's built-in types.
        Type type() const override { return User; }

    private:
        // The recorder whose Texts list receives each item.
        TTextRecorder* FOwner;
        QTransform FTransform;
        QRectF FClip;
        bool FClipOn = false;
    };
    // Constructed with this, so the engine appends to this recorder's Texts.
    mutable TEngine FEngine { this };
};

// Texts that W paints partly outside its own width: cut by its edge.
QStringList CutTexts(QWidget* W)
{
    // The recorder takes W's size so the painter's device matches the widget.
    TTextRecorder rec;
    rec.Size = W->size();
    // DrawChildren includes child widgets, such as the cells' editors and header sections.
    W->render(&rec, QPoint(), QRegion(), QWidget::DrawChildren);
    QStringList faults;
    for (const auto& t : rec.Texts) {
        // Blank items, such as padding spaces, cannot be seen as cut.
        if (t.Text.trimmed().isEmpty())
            continue;
        // Half a pixel of slack absorbs fractional advances. In a 100 px widget, a right edge of
        // 100.4 passes and 100.6 fails.
        if (t.Box.left() < -0.5 || t.Box.right() > W->width() + 0.5)
            faults << QStringLiteral("%1 \"%2\" cut at its edge: %3 .. %4 of %5 px")
                          .arg(Where(W), t.Text)
                          .arg(t.Box.left())
                          .arg(t.Box.right())
                          .arg(W->width());
        else if (!t.Clip.isNull() && (t.Box.left() < t.Clip.left() - 0.5 || t.Box.right() > t.Clip.right() + 0.5))
            faults << QStringLiteral("%1 \"%2\" cut by its cell: %3 .. %4 in %5 .. %6")
                          .arg(Where(W), t.Text)
                          .arg(t.Box.left())
                          .arg(t.Box.right())
                          .arg(t.Clip.left())
                          .arg(t.Clip.right());
    }
    return faults;
}

// The record log in its place: cells and titles cut by the grid's edge
// show "…", every text of the view shows whole, and the view stays inside
// its place beside its neighbours.
QStringList RecordLogClipped(TfrmRecord* Log, const QList<QWidget*>& Neighbours)
{
    // Lets pending layout and model updates run before the wait.
    QCoreApplication::processEvents();
    QTest::qWait(400); // the columns follow new rows after a moment
    // Gathers the widget checks, then the painted texts of the grid and its header, which are
    // drawn by delegates rather than by child widgets.
    QStringList faults = Clipped(Log);
    faults << CutTexts(Log->Grid()->viewport()) << CutTexts(Log->Grid()->horizontalHeader()->viewport());
    // The parent's rect and Log's geometry share the parent's coordinates, so containment can be
    // tested directly.
    const QRect place = Log->parentWidget()->rect();
    if (!place.contains(Log->geometry()))
        faults << QStringLiteral("%1 runs out of its place: %2 in %3").arg(Where(Log)).arg(QVariant(Log->geometry()).toString(), QVariant(place).toString());
    // Neighbours may have other parents, so the overlap check uses global rectangles.
    const QRect mine(Log->mapToGlobal(QPoint()), Log->size());
    for (QWidget* n : Neighbours)
        if (QRect(n->mapToGlobal(QPoint()), n->size()).intersects(mine))
            faults << QStringLiteral("%1 lies over %2").arg(Where(Log), Where(n));
    return faults;
}

// Builds the same leading byte and payload as Feed, then appends two zero bytes. The length passed
// is exactly the buffer's size.
void FeedLog(TfrmRecord* Log, const TReading& r)
{
    std::vector<uint8_t> body { 2 };
    const auto payload = EncodeReadingPayload(r);
    body.insert(body.end(), payload.begin(), payload.end());
    body.push_back(0);
    body.push_back(0);
    Log->Receive(body.data(), uint32_t(body.size()));
}

// Shows a window at the size it opens with and collects what it clips.
QStringList ShownClipped(QWidget* w)
{
    // A window shows at its own default size; nothing here resizes it.
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        return { QStringLiteral("%1 was not shown").arg(Where(w)) };
    // Lets layouts settle after the first expose, before the geometry is read.
    QCoreApplication::processEvents();
    return Clipped(w);
}

} // namespace

// The translator set is one member that every data row reuses. Each row's Install replaces the
// previous language.
class TestTranslationFit : public QObject {
    Q_OBJECT
    TTranslations translations;

private slots:
    // One row per offered language. An empty code is skipped, since it means following the system.
    void windowsShowWholeTexts_data()
    {
        QTest::addColumn<QString>("code");
        for (const TLanguage& l : Languages())
            if (!l.Code.isEmpty())
                QTest::newRow(qPrintable(l.Code)) << l.Code;
    }

    // The value the record log is for reads whole in the default left area
    // once row numbers have four and five digits: its cell lies inside the
    // grid and is as wide as its text.
    void recordLogShowsTheMainValue_data() { windowsShowWholeTexts_data(); }
    // Fills the log until the row numbers reach four and then five digits. At each count it checks
    // the main value's cell for the last row.
    void recordLogShowsTheMainValue()
    {
        QFETCH(QString, code);
        // The language is installed before the main window is built, so its texts are created
        // translated.
        translations.Install(code);
        QTemporaryDir dir;
        // A temporary Config.ini keeps the test away from real settings.
        TMainForm main(nullptr, dir.filePath(QStringLiteral("Config.ini")));
        main.resize(1280, 800);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        auto* log = static_cast<TfrmRecord*>(main.DockForm(DockRecord));
        QTableView* grid = log->Grid();
        TReading r;
        r.MeasureCode = 0x3121;
        r.Range = 1;
        r.Main = Value(-4.8860f, "Vac+dc");
        r.Main.Vst = 0x40;
        // A first reading starts the table, so later readings add rows to it.
        FeedLog(log, r); // a new function: the table starts empty
        // Reaching 1000 and then 10000 rows widens the row-number column twice.
        for (int rows : { 1000, 10000 }) {
            while (log->RecordCount() < rows) {
                // Values cycle through seven steps of 0.0001 below -4.8860; at a count of 3, the
                // value is -4.8863.
                r.Main.Value = -4.8860f - 0.0001f * float(log->RecordCount() % 7);
                FeedLog(log, r);
            }
            QCoreApplication::processEvents();
            QTest::qWait(400); // the columns follow new rows after a moment
            const int last = log->RecordCount() - 1;
            // The number column of the last row equals the row count, so numbering starts at 1.
            QCOMPARE(log->RecordText(last, fNo), QString::number(rows));
            const QString text = grid->model()->index(last, fMainValue).data().toString();
            const int x = grid->columnViewportPosition(fMainValue);
            const int w = grid->columnWidth(fMainValue);
            const int need = grid->fontMetrics().horizontalAdvance(text);
            // The cell must lie wholly inside the viewport and be strictly wider than its text.
            QVERIFY2(x >= 0 && x + w <= grid->viewport()->width() && need < w,
                qPrintable(QStringLiteral("%1 rows, \"%2\" needs %3 px: cell at %4 + %5 px in %6 px")
                               .arg(rows)
                               .arg(text)
                               .arg(need)
                               .arg(x)
                               .arg(w)
                               .arg(grid->viewport()->width())));
        }
    }

    // Every window, the LCD in its caption states, and each dialog is checked in one language. All
    // faults are collected into one failure for that language.
    void windowsShowWholeTexts()
    {
        QFETCH(QString, code);
        // Install returns the locale it used. Only the language part is compared, so "zh_CN" and
        // "zh" agree on "zh".
        const QLocale shown = translations.Install(code);
        QCOMPARE(shown.name().left(2), QLocale(code).name().left(2));
        QTemporaryDir dir;
        QStringList faults;

        {
            TMainForm main(nullptr, dir.filePath(QStringLiteral("Config.ini")));
            main.resize(1280, 800); // the smallest screen the layout is made for
            faults << ShownClipped(&main);
            // The record log in the default left area, then beside the LCD:
            // four decimals in V AC+DC.
            auto* log = static_cast<TfrmRecord*>(main.DockForm(DockRecord));
            TReading r;
            r.MeasureCode = 0x3121;
            r.Range = 1;
            // Three readings give the record log rows and its statistics strip something to show.
            for (float v : { 4.8860f, 4.8861f, 4.8859f }) {
                r.Main = Value(v, "Vac+dc");
                r.Main.Vst = 0x40;
                FeedLog(log, r);
            }
            log->StatsStrip()->Refresh();
            // The quantity label ends with the unit after a comma, whatever the language.
            QCOMPARE(log->StatsStrip()->lblQuantity->text().right(8), QStringLiteral(", Vac+dc"));
            faults << RecordLogClipped(log, { main.DockForm(DockLCD), main.DockForm(DockChart) });
            // Emptied, the columns are as wide as their titles.
            log->ClearRecords();
            faults << RecordLogClipped(log, { main.DockForm(DockLCD), main.DockForm(DockChart) });
            for (float v : { 4.8860f, 4.8861f }) {
                r.Main = Value(v, "Vac+dc");
                r.Main.Vst = 0x40;
                FeedLog(log, r);
            }
            // Docked to the LCD's right, the log now has only the LCD as a neighbour.
            main.Dock()->Drop(log, main.DockForm(DockLCD), TDockSide::Right);
            faults << RecordLogClipped(log, { main.DockForm(DockLCD) });
            // The two views that open from the setting panel, as they float.
            for (auto* v : { static_cast<QWidget*>(main.findChild<TfrmSave*>()), static_cast<QWidget*>(main.findChild<TfrmTrend*>()) }) {
                QVERIFY(v);
                faults << ShownClipped(v);
            }
        }
        {
            // The LCD in the states that bring up its captions.
            TfrmLCD lcd;
            // The LCD is first checked before any reading arrives.
            faults << ShownClipped(&lcd);
            TReading r;
            r.MeasureCode = 0x3111;
            r.Range = 1;
            r.Main = Value(1.5f, "V");
            // Three flag sets, each tried in two COMP modes, give six states whose captions must
            // all fit.
            for (const uint16_t flags : { uint16_t(ReadingFlag::MaxMin | ReadingFlag::Aux1 | ReadingFlag::Aux2 | ReadingFlag::Aux3),
                     uint16_t(ReadingFlag::Rel | ReadingFlag::Aux2 | ReadingFlag::Aux3),
                     uint16_t(ReadingFlag::COMP | ReadingFlag::Record_) }) {
                r.Flags = flags;
                r.Aux1 = r.Aux2 = r.Aux3 = Value(2.5f, "V");
                // The mode value also serves as the result, so both comparison outcomes are drawn.
                for (const uint8_t mode : { 0, 1 }) {
                    r.COMPMode = mode;
                    r.COMPResult = mode;
                    Feed(lcd, r);
                    QCoreApplication::processEvents();
                    // The LCD is already shown, so Clipped is called directly after each frame.
                    faults << Clipped(&lcd);
                }
            }
        }
        {
            TfrmOptions options;
            // Choosing another language first and then index 0 makes the note visible for the
            // check.
            options.SetLanguage(QStringLiteral("ja"));
            options.LanguageBox()->setCurrentIndex(0); // the note shows too
            faults << ShownClipped(&options);
        }
        {
            TfrmRecordSet recordSet;
            faults << ShownClipped(&recordSet);
        }
        {
            TDeviceSelector selector;
            TFormDeviceSelect select(nullptr, &selector);
            faults << ShownClipped(&select);
        }
        // The same window is measured several times, for example the LCD six times, so repeated
        // faults are reported once.
        faults.removeDuplicates();
        if (!faults.isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 clipped text(s) in %2:\n").arg(faults.size()).arg(code) + faults.join('\n')));
    }
};

// Creates the application the widgets need and runs every slot with each data row.
QTEST_MAIN(TestTranslationFit)
#include "tst_translation_fit.moc"
