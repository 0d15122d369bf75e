// The docking layer on real widgets, driven by mouse events on the views'
// title strips: drops into areas, stacking and tabbed hosts, the host rules,
// closing and showing views, and a layout taken from the widgets and put back.
#include "common/DockableForm.h"
#include "common/XFrame.h"
#include "dock/DockHosts.h"
#include "dock/DockManager.h"
#include "dock/DockSite.h"
#include "dock/DockTitleStrip.h"
#include "dock/TransparentForm.h"

#include <QDialog>
#include <optional>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {

const char* const Captions[] = { "LCD", "Record", "Setting", "Chart", "View Save", "View Record" };

// A main window with the three areas and the six views in their start-up places.
struct TFixture {
    QWidget main;
    TMainDockSite* site;
    TDockManager* dock;
    QList<TDockableForm*> views;

    // Before: a layout put in place before the main window first shows, as
    // the program does with the one it saved at its last exit.
    explicit TFixture(Qt::WindowFlags MainFlags = {}, const std::optional<TDockLayout>& Before = std::nullopt)
    {
        if (MainFlags)
            main.setWindowFlags(MainFlags);
        main.setGeometry(0, 0, 1200, 800);
        site = new TMainDockSite(&main);
        site->setGeometry(0, 0, 1200, 800);
        dock = new TDockManager(&main, site);
        for (int i = 0; i < 6; ++i) {
            auto* v = new TDockableForm;
            v->setWindowTitle(Captions[i]);
            v->setMinimumSize(60, 60);
            v->resize(400, 300);
            views.append(v);
            dock->AddView(i, v);
        }
        dock->ApplyLayout(Before.value_or(TDockManager::DefaultLayout()));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
    }
    ~TFixture()
    {
        for (TDockableForm* v : views)
            delete v;
    }

    TDockableForm* operator[](int i) const { return views[i]; }

    static TDockTitleStrip* Strip(TDockableForm* v) { return v->findChild<TDockTitleStrip*>(); }

    static void Send(QWidget* w, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, QPointF(w->mapFromGlobal(global)), QPointF(global), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    // Presses on View's strip, drags to To (screen coordinates) and, unless
    // Release is false, lets go there.
    void Drag(TDockableForm* View, QPoint To, bool Release = true)
    {
        TDockTitleStrip* strip = Strip(View);
        const QPoint from = strip->mapToGlobal(QPoint(20, strip->height() / 2));
        Send(strip, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Send(strip, QEvent::MouseMove, from + QPoint(15, 15), Qt::NoButton, Qt::LeftButton);
        Send(strip, QEvent::MouseMove, To, Qt::NoButton, Qt::LeftButton);
        if (Release)
            Send(strip, QEvent::MouseButtonRelease, To, Qt::LeftButton, Qt::NoButton);
    }

    // A point of Target's client area, as fractions of its size.
    static QPoint At(const QWidget* Target, double fx, double fy)
    {
        return Target->mapToGlobal(QPoint(int(Target->width() * fx), int(Target->height() * fy)));
    }

    void Float(int i, QRect r)
    {
        dock->FloatView(views[i], r);
        dock->ShowView(views[i]);
    }

    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// What the user sees of a docked view: it paints into its window's surface
// (no native window of its own), and the window system puts it where its
// window is plus its offset in it.
void VerifyDocked(const QWidget* View)
{
    QVERIFY2(!View->isWindow(), qPrintable(View->windowTitle()));
    QVERIFY2(!View->testAttribute(Qt::WA_NativeWindow), qPrintable(View->windowTitle()));
    QVERIFY2(!View->windowHandle(), qPrintable(View->windowTitle() + " keeps a native window"));
    const QWidget* w = View->window();
    QCOMPARE(View->mapToGlobal(QPoint()), w->geometry().topLeft() + View->mapTo(w, QPoint()));
}

// The window manager's stacking of the client windows, the bottom one first.
QList<WId> Stacking()
{
    QProcess xprop;
    xprop.start("xprop", { "-root", "_NET_CLIENT_LIST_STACKING" });
    if (!xprop.waitForFinished(10000))
        return {};
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput()).section('#', 1);
    QList<WId> ids;
    static const QRegularExpression hex("0x[0-9a-fA-F]+");
    for (auto m = hex.globalMatch(out); m.hasNext();)
        ids.append(WId(m.next().captured().toULongLong(nullptr, 16)));
    return ids;
}

bool Above(const QWidget* Upper, const QWidget* Lower)
{
    const QList<WId> order = Stacking();
    const qsizetype lower = order.indexOf(Lower->winId());
    return lower >= 0 && order.indexOf(Upper->winId()) > lower;
}

// The layout's structure without the sizes, which follow the screen.
TDockNode Shape(TDockNode n)
{
    n.Sizes.clear();
    for (TDockNode& c : n.Children)
        c = Shape(c);
    return n;
}

} // namespace

class TestDocking : public QObject {
    Q_OBJECT

private slots:
    void startsInTheDefaultPlaces()
    {
        TFixture f;
        QCOMPARE(f.dock->AreaOf(f[0]), f.site->LeftDockPanel());
        QCOMPARE(f.dock->AreaOf(f[1]), f.site->LeftDockPanel());
        QCOMPARE(f.dock->AreaOf(f[2]), f.site->Panel1());
        QCOMPARE(f.dock->AreaOf(f[3]), f.site->Panel1());
        QVERIFY(f.dock->IsFloating(f[4]) && !f[4]->isVisible());
        QVERIFY(f.dock->IsFloating(f[5]) && !f[5]->isVisible());
        QCOMPARE(f.site->LeftDockPanel()->width(), 400);
        QVERIFY(f.site->VSplitter()->isVisible());
        QCOMPARE(f.site->BottomDockPanel()->height(), 0);
        QVERIFY(f.site->HSplitter()->isHidden());
        // The LCD above the record log.
        QVERIFY(f[0]->mapToGlobal(QPoint()).y() < f[1]->mapToGlobal(QPoint()).y());
    }

    void leftFifthOfFloatingViewMakesStackingHost()
    {
        TFixture f;
        f.Float(4, QRect(1150, 100, 400, 300));
        f.Float(5, QRect(1150, 500, 300, 200));
        const QPoint target = TFixture::At(f[4], 0.1, 0.5);

        // While dragging, the one preview covers the target's left half.
        f.Drag(f[5], target, false);
        TTransparentForm* preview = f.dock->Preview();
        QVERIFY(preview && preview->isVisible());
        QCOMPARE(preview->geometry(), QRect(f[4]->mapToGlobal(QPoint()), QSize(200, 300)));
        QVERIFY(preview->windowFlags() & Qt::WindowTransparentForInput);
        QVERIFY(preview->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(preview->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(qRound(preview->windowOpacity() * 255), 100);
        QCOMPARE(preview->palette().color(QPalette::Window), QGuiApplication::palette().color(QPalette::Highlight));
        // Moving on moves the same window to the next zone.
        TFixture::Send(TFixture::Strip(f[5]), QEvent::MouseMove, TFixture::At(f[4], 0.5, 0.5), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(f.dock->Preview(), preview);
        QCOMPARE(preview->geometry(), QRect(f[4]->mapToGlobal(QPoint(80, 60)), QSize(240, 180)));
        TFixture::Send(TFixture::Strip(f[5]), QEvent::MouseMove, target, Qt::NoButton, Qt::LeftButton);
        TFixture::Send(TFixture::Strip(f[5]), QEvent::MouseButtonRelease, target, Qt::LeftButton, Qt::NoButton);
        QVERIFY(!preview->isVisible());

        TConjoinDockHost* host = f.dock->ConjoinHostOf(f[4]);
        QVERIFY(host);
        QCOMPARE(f.dock->ConjoinHostOf(f[5]), host);
        QVERIFY(host->isVisible());
        QCOMPARE(host->geometry(), QRect(1150, 100, 400, 300)); // the target's bounds
        QCOMPARE(host->Root()->orientation(), Qt::Horizontal);
        QCOMPARE(host->Root()->indexOf(f[5]), 0);
        QCOMPARE(host->Root()->indexOf(f[4]), 1);
        QVERIFY(f[5]->isVisible() && f[4]->isVisible());
        QCOMPARE(f[5]->width(), 200); // the half the preview showed; the target the rest, less the handle
        // The caption: each visible view's caption followed by a blank, in
        // docking order.
        QCOMPARE(host->windowTitle(), QString("View Save View Record "));
        f.Drag(f[2], TFixture::At(f[5], 0.5, 0.1));
        QCOMPARE(host->windowTitle(), QString("View Save View Record Setting "));
        f[5]->close();
        QCOMPARE(host->windowTitle(), QString("View Save Setting "));
        QVERIFY(host->isVisible());
    }

    void edgesOfAFloatingViewStackOnThatSide_data()
    {
        QTest::addColumn<double>("fx");
        QTest::addColumn<double>("fy");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("droppedIndex");
        QTest::newRow("top") << 0.5 << 0.1 << int(Qt::Vertical) << 0;
        QTest::newRow("right") << 0.9 << 0.5 << int(Qt::Horizontal) << 1;
        QTest::newRow("bottom") << 0.5 << 0.9 << int(Qt::Vertical) << 1;
    }

    void edgesOfAFloatingViewStackOnThatSide()
    {
        QFETCH(double, fx);
        QFETCH(double, fy);
        QFETCH(int, orientation);
        QFETCH(int, droppedIndex);
        TFixture f;
        f.Float(4, QRect(1150, 100, 400, 300));
        f.Drag(f[2], TFixture::At(f[4], fx, fy));
        TConjoinDockHost* host = f.dock->ConjoinHostOf(f[2]);
        QVERIFY(host);
        QCOMPARE(int(host->Root()->orientation()), orientation);
        QCOMPARE(host->Root()->indexOf(f[2]), droppedIndex);
        QCOMPARE(f.dock->AreaOf(f[3]), f.site->Panel1());
    }

    void centreMakesTabsAndCentreOfATabJoinsThem()
    {
        TFixture f;
        f.Float(4, QRect(1150, 100, 400, 300));
        f.Float(5, QRect(1150, 500, 300, 200));
        f.Drag(f[5], TFixture::At(f[4], 0.5, 0.5));
        TTabDockHost* tabs = f.dock->TabHostOf(f[4]);
        QVERIFY(tabs);
        QCOMPARE(f.dock->TabHostOf(f[5]), tabs);
        QVERIFY(tabs->isWindow() && tabs->isVisible());
        QCOMPARE(tabs->Count(), 2);
        QCOMPARE(tabs->PageControl1()->currentWidget(), f[5]);

        // The front tab's centre: one more tab in the same host.
        f.Drag(f[2], TFixture::At(f[5], 0.5, 0.5));
        QCOMPARE(f.dock->TabHostOf(f[2]), tabs);
        QCOMPARE(tabs->Count(), 3);
        QCOMPARE(tabs->Views(), (QList<TDockableForm*> { f[4], f[5], f[2] }));
        QVERIFY(!f.dock->ConjoinHostOf(f[2]));
    }

    // A click on a tab only brings its view to the front: the other tab
    // stays, open, and comes back with a click on it; in an area and floating.
    void clickingATabBringsItsViewToTheFront()
    {
        TFixture f;
        f.Drag(f[3], TFixture::At(f[2], 0.5, 0.5)); // the chart onto the setting panel's centre
        TTabDockHost* docked = f.dock->TabHostOf(f[2]);
        QVERIFY(docked && !docked->isWindow());
        f.Float(4, QRect(1150, 100, 400, 300));
        f.Float(5, QRect(1150, 500, 300, 200));
        f.Drag(f[5], TFixture::At(f[4], 0.5, 0.5));
        TTabDockHost* floating = f.dock->TabHostOf(f[4]);
        QVERIFY(floating && floating->isWindow());

        for (TTabDockHost* tabs : { docked, floating }) {
            QTabBar* bar = tabs->PageControl1()->tabBar();
            const QList<TDockableForm*> views = tabs->Views();
            QCOMPARE(views.size(), 2);
            for (int round = 0; round < 2; ++round)
                for (int i : { 0, 1 }) {
                    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                    QCOMPARE(tabs->PageControl1()->currentWidget(), views[i]);
                    QCOMPARE(bar->count(), 2);
                    for (TDockableForm* v : views) {
                        QVERIFY2(!f.dock->IsClosed(v), qPrintable(v->windowTitle() + " closed by a tab click"));
                        QVERIFY(bar->isTabVisible(tabs->PageControl1()->indexOf(v)));
                    }
                    QVERIFY(f.dock->IsShowing(views[i]));
                    QVERIFY(!f.dock->IsShowing(views[1 - i]));
                }
        }
    }

    void dropOnAViewInTheLeftAreaDocksIntoTheArea()
    {
        TFixture f;
        f.Drag(f[3], TFixture::At(f[0], 0.5, 0.95));
        QCOMPARE(f.dock->AreaOf(f[3]), f.site->LeftDockPanel());
        QVERIFY(!f.dock->ConjoinHostOf(f[3]) && !f.dock->TabHostOf(f[3]));
        QVERIFY(!f.dock->IsFloating(f[3]));
        // Below the LCD, above the record log.
        const int y0 = f[0]->mapToGlobal(QPoint()).y();
        const int y3 = f[3]->mapToGlobal(QPoint()).y();
        const int y1 = f[1]->mapToGlobal(QPoint()).y();
        QVERIFY2(y0 < y3 && y3 < y1, qPrintable(QString("%1 %2 %3").arg(y0).arg(y3).arg(y1)));

        // On the record log's right edge: side by side, still in the area.
        f.Drag(f[2], TFixture::At(f[1], 0.9, 0.5));
        QCOMPARE(f.dock->AreaOf(f[2]), f.site->LeftDockPanel());
        QVERIFY(f[2]->mapToGlobal(QPoint()).x() > f[1]->mapToGlobal(QPoint()).x());
        QCOMPARE(ParentSplitter(f[2])->orientation(), Qt::Horizontal);

        // On the LCD's centre: tabs in the LCD's place in the area.
        f.Drag(f[4], TFixture::At(f[0], 0.5, 0.5));
        TTabDockHost* tabs = f.dock->TabHostOf(f[4]);
        QVERIFY(tabs && !tabs->isWindow());
        QCOMPARE(f.dock->TabHostOf(f[0]), tabs);
        QCOMPARE(f.dock->AreaOf(f[4]), f.site->LeftDockPanel());
        QCOMPARE(f.dock->AreaOf(f[0]), f.site->LeftDockPanel());
    }

    void movingOneOfTwoOutOfAHostLeavesTheOtherFloating()
    {
        TFixture f;
        f.Float(4, QRect(800, 100, 400, 300));
        f.Drag(f[5], TFixture::At(f[4], 0.1, 0.5));
        QPointer<TConjoinDockHost> host = f.dock->ConjoinHostOf(f[4]);
        QVERIFY(host);
        const QPoint where = f[4]->mapToGlobal(QPoint());

        f.Drag(f[5], QPoint(1250, 700)); // over nothing: floats there
        TFixture::Flush();
        QVERIFY(!host);
        QVERIFY(f.dock->IsFloating(f[4]) && f[4]->isVisible());
        QCOMPARE(f[4]->geometry().topLeft(), where);
        QVERIFY(f.dock->IsFloating(f[5]) && f[5]->isVisible());
        QVERIFY(f[5]->geometry().contains(QPoint(1250, 700)));

        // The same with tabs.
        f.Drag(f[5], TFixture::At(f[4], 0.5, 0.5));
        QPointer<TTabDockHost> tabs = f.dock->TabHostOf(f[4]);
        QVERIFY(tabs);
        f.Drag(f[4], TFixture::At(f[2], 0.5, 0.95));
        TFixture::Flush();
        QVERIFY(!tabs);
        QVERIFY(f.dock->IsFloating(f[5]) && f[5]->isVisible());
        QCOMPARE(f.dock->AreaOf(f[4]), f.site->Panel1());

        // Moving within a host keeps it.
        f.Drag(f[3], TFixture::At(f[5], 0.1, 0.5));
        host = f.dock->ConjoinHostOf(f[5]);
        QVERIFY(host);
        f.Drag(f[3], TFixture::At(f[5], 0.9, 0.5));
        TFixture::Flush();
        QVERIFY(host);
        QCOMPARE(host->Root()->indexOf(f[3]), 1);
    }

    void closingAHostWithOneViewFloatsItAndWithMoreHidesIt()
    {
        TFixture f;
        f.Float(4, QRect(1150, 100, 400, 300));
        f.Drag(f[5], TFixture::At(f[4], 0.1, 0.5));
        QPointer<TConjoinDockHost> host = f.dock->ConjoinHostOf(f[4]);
        host->close();
        TFixture::Flush();
        QVERIFY(host && host->isHidden());
        QVERIFY(!f.dock->IsShowing(f[4]) && !f.dock->IsClosed(f[4]));
        // The view switch shows the host again, caption and all.
        f.dock->ShowView(f[4]);
        QVERIFY(host->isVisible() && f[4]->isVisible() && f[5]->isVisible());
        QCOMPARE(host->windowTitle(), QString("View Save View Record "));

        // Closing both views hides the host; showing one brings it back.
        f[4]->close();
        QVERIFY(host->isVisible());
        f[5]->close();
        QVERIFY(host->isHidden());
        f.dock->ShowView(f[5]);
        QVERIFY(host->isVisible() && f[5]->isVisible() && !f[4]->isVisible());
        QCOMPARE(host->windowTitle(), QString("View Record "));
    }

    void closingTheLeftAreasLastViewCollapsesIt()
    {
        TFixture f;
        TDockArea* left = f.site->LeftDockPanel();
        QToolButton* close = TFixture::Strip(f[0])->CloseButton();
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(f[0]->isHidden());
        QCOMPARE(left->width(), 400); // the record log is still there
        QTest::mouseClick(TFixture::Strip(f[1])->CloseButton(), Qt::LeftButton);
        QCOMPARE(left->width(), 0);
        QVERIFY(f.site->VSplitter()->isHidden());
        QVERIFY(f[2]->mapToGlobal(QPoint()).x() <= f.site->mapToGlobal(QPoint()).x());

        // Shown again, in its old place, the area opening at a quarter of the width.
        QWidget* place = f[0]->parentWidget();
        f.dock->ShowView(f[0]);
        QCOMPARE(f[0]->parentWidget(), place);
        QVERIFY(f[0]->isVisible());
        QCOMPARE(left->width(), f.main.width() / 4);
        QVERIFY(f.site->VSplitter()->isVisible());
    }

    void edgesOfTheWindowDockIntoClosedAreas()
    {
        TFixture f;
        f.Drag(f[3], f.site->mapToGlobal(QPoint(f.site->width() / 2, f.site->height() - 3)), false);
        const int third = f.main.height() / 3;
        QCOMPARE(f.dock->Preview()->geometry(),
            QRect(f.site->mapToGlobal(QPoint(0, f.site->height() - third)), QSize(f.site->width(), third)));
        TFixture::Send(TFixture::Strip(f[3]), QEvent::MouseButtonRelease, f.dock->Preview()->geometry().center() + QPoint(0, third / 2 - 2),
            Qt::LeftButton, Qt::NoButton);
        QCOMPARE(f.dock->AreaOf(f[3]), f.site->BottomDockPanel());
        QCOMPARE(f.site->BottomDockPanel()->height(), f.main.height() / 3);
        QVERIFY(f.site->HSplitter()->isVisible());

        // The left area, closed, is offered along the left edge, previewed
        // as it opens: a quarter of the window.
        f[0]->close();
        f[1]->close();
        QCOMPARE(f.site->LeftDockPanel()->width(), 0);
        f.Drag(f[2], f.site->mapToGlobal(QPoint(3, 100)), false);
        QCOMPARE(f.dock->Preview()->geometry().size(), QSize(f.main.width() / 4, f.site->LeftDockPanel()->height()));
        TFixture::Send(TFixture::Strip(f[2]), QEvent::MouseButtonRelease, f.site->mapToGlobal(QPoint(3, 100)),
            Qt::LeftButton, Qt::NoButton);
        QCOMPARE(f.dock->AreaOf(f[2]), f.site->LeftDockPanel());
        QCOMPARE(f.site->LeftDockPanel()->width(), f.main.width() / 4);
    }

    void ctrlFloatsWhereTheViewIsLetGo()
    {
        TFixture f;
        TDockTitleStrip* strip = TFixture::Strip(f[3]);
        const QPoint from = strip->mapToGlobal(QPoint(20, 5));
        const QPoint to = TFixture::At(f[0], 0.5, 0.5);
        TFixture::Send(strip, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        QMouseEvent move(QEvent::MouseMove, QPointF(strip->mapFromGlobal(to)), QPointF(to), Qt::NoButton, Qt::LeftButton,
            Qt::ControlModifier);
        QApplication::sendEvent(strip, &move);
        QCOMPARE(f.dock->Preview()->geometry().topLeft(), to - QPoint(20, 5));
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(strip->mapFromGlobal(to)), QPointF(to), Qt::LeftButton,
            Qt::NoButton, Qt::ControlModifier);
        QApplication::sendEvent(strip, &release);
        QVERIFY(f.dock->IsFloating(f[3]) && f[3]->isVisible());
        QCOMPARE(f[3]->geometry().topLeft(), to - QPoint(20, 5));
        QCOMPARE(f.dock->AreaOf(f[0]), f.site->LeftDockPanel());
    }

    void escapeCancelsTheDrag()
    {
        TFixture f;
        f.Drag(f[3], TFixture::At(f[0], 0.5, 0.5), false);
        QVERIFY(f.dock->Preview()->isVisible());
        QTest::keyClick(TFixture::Strip(f[3]), Qt::Key_Escape);
        QVERIFY(!f.dock->Dragging());
        QVERIFY(!f.dock->Preview()->isVisible());
        QCOMPARE(f.dock->AreaOf(f[3]), f.site->Panel1());
    }

    void floatingViewRemembersWhereItWas()
    {
        TFixture f;
        f.Float(4, QRect(1150, 100, 400, 300));
        QVERIFY(QTest::qWaitForWindowExposed(f[4]));
        QVERIFY(XFrame::MoveByWindowManager(f[4], QPoint(1100, 160)));
        QTRY_COMPARE(XFrame::OnScreen(f[4]).topLeft(), QPoint(1100, 160));
        QTRY_COMPARE(f[4]->geometry().topLeft(), XFrame::ClientOnScreen(f[4]));
        QCOMPARE(QPoint(f[4]->UndockedLeft(), f[4]->UndockedTop()), QPoint(1100, 160));
        // A press inside the view is no move.
        QTest::mousePress(f[4], Qt::LeftButton, {}, QPoint(50, 100));
        QTest::mouseRelease(f[4], Qt::LeftButton, {}, QPoint(50, 100));
        QCOMPARE(QPoint(f[4]->UndockedLeft(), f[4]->UndockedTop()), QPoint(1100, 160));

        // Docked and undocked again by a double-click, again and again:
        // back where the window manager showed it, frame and all.
        const QRect was = XFrame::OnScreen(f[4]);
        for (int cycle = 0; cycle < 3; ++cycle) {
            f.Drag(f[4], TFixture::At(f[1], 0.5, 0.9));
            QCOMPARE(f.dock->AreaOf(f[4]), f.site->LeftDockPanel());
            QTest::mouseDClick(TFixture::Strip(f[4]), Qt::LeftButton, {}, QPoint(20, 5));
            QVERIFY(f.dock->IsFloating(f[4]));
            QVERIFY(QTest::qWaitForWindowExposed(f[4]));
            QTRY_COMPARE(XFrame::OnScreen(f[4]), was);
        }
        QCOMPARE(f[4]->size(), QSize(400, 300));
    }

    // Where the window manager shows the windows: a host's views where the
    // host is, a view left alone where it was seen, drops onto a view in a
    // host taken by where the host really is.
    void hostsAndTheirViewsWhereTheScreenShowsThem()
    {
        TFixture f;
        f.Float(4, QRect(900, 100, 400, 300));
        f.Float(5, QRect(900, 500, 300, 200));
        QVERIFY(QTest::qWaitForWindowExposed(f[4]) && QTest::qWaitForWindowExposed(f[5]));
        f.Drag(f[5], TFixture::At(f[4], 0.1, 0.5));
        QPointer<TConjoinDockHost> host = f.dock->ConjoinHostOf(f[4]);
        QVERIFY(host);
        QVERIFY(QTest::qWaitForWindowExposed(host));
        QTRY_COMPARE(host->geometry().topLeft(), QPoint(900, 100));
        VerifyDocked(f[4]);
        VerifyDocked(f[5]);
        if (QTest::currentTestFailed())
            return;

        // The setting panel dropped on the centre of the host's right view: tabs there.
        const QPoint centre = host->geometry().topLeft() + f[4]->mapTo(host, f[4]->rect().center());
        f.Drag(f[2], centre);
        QVERIFY(f.dock->TabHostOf(f[2]));
        QCOMPARE(f.dock->TabHostOf(f[2]), f.dock->TabHostOf(f[4]));
        QCOMPARE(f.dock->ConjoinHostOf(f[2]), host.data());

        // View Record leaves: the tabs stay where the screen showed them.
        TTabDockHost* tabs = f.dock->TabHostOf(f[4]);
        const QPoint seen = host->geometry().topLeft() + tabs->mapTo(host, QPoint());
        f.Drag(f[5], QPoint(1250, 700));
        TFixture::Flush();
        QVERIFY(!host);
        QVERIFY(tabs->isWindow());
        QVERIFY(QTest::qWaitForWindowExposed(tabs));
        QTRY_COMPARE(tabs->geometry().topLeft(), seen);
    }

    // A layout saved on a larger screen: the central area keeps room, and a
    // resize of the window gives the left area its 400 pixels.
    void savedAreaSizesFitTheWindow()
    {
        TFixture f;
        TDockLayout l = TDockManager::DefaultLayout();
        l.Bottom = TDockNode::Split(Qt::Horizontal, { TDockNode::Leaf(4) });
        l.Floats.removeFirst();
        l.Hidden = { 5 };
        l.LeftWidth = 5000;
        l.BottomHeight = 5000;
        f.dock->ApplyLayout(l);
        QVERIFY(f.site->Panel1()->width() >= TMainDockSite::CentralMinimum);
        QVERIFY(f.site->Panel1()->height() >= TMainDockSite::CentralMinimum);
        QVERIFY(f[3]->isVisible() && f[3]->width() > 0 && f[3]->height() > 0);
        f.main.resize(1100, 780);
        f.site->MainResized(); // the main window's rule on every resize
        QTRY_COMPARE(f.site->LeftDockPanel()->width(), 400);
        QCOMPARE(f.dock->Layout().LeftWidth, 400);
        QVERIFY(f.dock->Layout().BottomHeight <= f.site->height() - TMainDockSite::CentralMinimum);
    }

    // An area left without views stays closed after a restart and on every
    // resize, not open as a blank strip.
    void anEmptyLeftAreaStaysClosed()
    {
        TDockLayout l = TDockManager::DefaultLayout();
        l.Left.reset();
        l.Central = TDockNode::Split(Qt::Vertical, { TDockNode::Leaf(2), TDockNode::Leaf(0), TDockNode::Leaf(1), TDockNode::Leaf(3) });
        TFixture f({}, l);
        QCOMPARE(f.site->LeftDockPanel()->width(), 0);
        f.main.resize(1100, 780);
        f.site->MainResized();
        QCOMPARE(f.site->LeftDockPanel()->width(), 0);
        QVERIFY(f.site->VSplitter()->isHidden());
        QCOMPARE(f.site->Panel1()->x(), 0);

        // Moved away one by one in the session: the same.
        TFixture g;
        g.Drag(g[0], TFixture::At(g[3], 0.5, 0.9));
        g.Drag(g[1], TFixture::At(g[3], 0.5, 0.9));
        QCOMPARE(g.site->LeftDockPanel()->width(), 0);
        g.main.resize(1100, 780);
        g.site->MainResized();
        QCOMPARE(g.site->LeftDockPanel()->width(), 0);
        QCOMPARE(g.dock->Layout().Left, std::nullopt);
    }

    static void VerifyOnScreen(QWidget* w)
    {
        const QRect screen = w->screen()->availableGeometry();
        QVERIFY2(QTest::qWaitForWindowExposed(w), qPrintable(w->windowTitle()));
        QTRY_VERIFY2(screen.contains(w->frameGeometry()),
            qPrintable(QString("%1: %2,%3 %4x%5").arg(w->windowTitle()).arg(w->frameGeometry().x()).arg(w->frameGeometry().y())
                    .arg(w->frameGeometry().width()).arg(w->frameGeometry().height())));
    }

    // Floating windows come up wholly on the screen, frame and all.
    void floatingWindowsStayOnTheScreen()
    {
        TFixture f;
        const QRect screen = f.main.screen()->availableGeometry();
        const auto onScreen = [](QWidget* w) { VerifyOnScreen(w); };
        // Past the right edge, past the bottom, bigger than the screen.
        f.Float(2, QRect(screen.right() - 100, 200, 900, 300));
        onScreen(f[2]);
        f.Float(3, QRect(200, screen.bottom() - 50, 400, 300));
        onScreen(f[3]);
        f.Float(4, QRect(-300, -200, screen.width() + 400, screen.height() + 300));
        onScreen(f[4]);
        f[4]->close();
        // A host made at the screen's edge.
        f.Float(5, QRect(screen.right() - 420, 300, 400, 300));
        onScreen(f[5]);
        f.Drag(f[2], TFixture::At(f[5], 0.9, 0.5));
        QVERIFY(f.dock->ConjoinHostOf(f[5]));
        onScreen(f.dock->ConjoinHostOf(f[5]));
        // Let go near the corner of the screen.
        f.Drag(f[0], screen.bottomRight() - QPoint(5, 5));
        QVERIFY(f.dock->IsFloating(f[0]));
        onScreen(f[0]);
        // Closed and shown again by its switch.
        f[3]->move(screen.right() - 50, 100);
        f[3]->close();
        f.dock->ShowView(f[3]);
        onScreen(f[3]);
    }

    // Before the window manager frames a view, its frame is taken to be the
    // main window's; a main window without one must not leave the view's
    // title bar hanging over the screen's bottom edge.
    void aViewFramedUnlikeTheMainWindowStillFits()
    {
        TFixture f(Qt::Window | Qt::FramelessWindowHint);
        const QRect screen = f.main.screen()->availableGeometry();
        f.Float(3, QRect(200, screen.bottom() - 50, 400, 300));
        VerifyOnScreen(f[3]);
        QVERIFY(f[3]->windowHandle()->frameMargins().top() > 0); // framed after all
    }

    // The window manager may place a view's window elsewhere than it asked
    // to be (its frame, not its client area, where the client asked) and
    // says so only once the window shows: fitted on the screen again then.
    void aViewTheWindowManagerPutsOverTheEdgeIsFittedAgain()
    {
        TFixture f;
        if (!XFrame::Connection())
            QSKIP("needs an X server");
        const QRect screen = f.main.screen()->availableGeometry();
        f.Float(3, QRect(200, screen.bottom() - 400, 400, 300));
        QVERIFY(QTest::qWaitForWindowExposed(f[3]));
        const QRect asked = XFrame::OnScreen(f[3]);
        QVERIFY(XFrame::MoveByWindowManager(f[3], QPoint(200, screen.bottom() - 200)));
        QTRY_VERIFY(XFrame::OnScreen(f[3]) != asked);
        QTRY_VERIFY2(screen.contains(XFrame::OnScreen(f[3])), qPrintable(QString::number(XFrame::OnScreen(f[3]).bottom())));
    }

    // A view that floated on the screen and docks again gives up its window:
    // by a drop, by a reset of the layout, into a host.
    void dockedAgainOwnsNoWindow()
    {
        TFixture f;
        f.Float(0, QRect(700, 300, 300, 200));
        QVERIFY(QTest::qWaitForWindowExposed(f[0]));
        f.Drag(f[0], TFixture::At(f[1], 0.5, 0.9));
        QCOMPARE(f.dock->AreaOf(f[0]), f.site->LeftDockPanel());
        VerifyDocked(f[0]);
        // Its close button closes it.
        QTest::mouseClick(TFixture::Strip(f[0])->CloseButton(), Qt::LeftButton);
        QVERIFY(f[0]->isHidden());
        f.dock->ShowView(f[0]);

        f.Float(0, QRect(700, 300, 300, 200));
        QVERIFY(QTest::qWaitForWindowExposed(f[0]));
        f.dock->ApplyLayout(TDockManager::DefaultLayout());
        VerifyDocked(f[0]);

        f.Float(4, QRect(700, 300, 300, 200));
        f.Float(5, QRect(700, 600, 300, 200));
        QVERIFY(QTest::qWaitForWindowExposed(f[4]) && QTest::qWaitForWindowExposed(f[5]));
        f.Drag(f[5], TFixture::At(f[4], 0.1, 0.5));
        QVERIFY(f.dock->ConjoinHostOf(f[4]));
        QVERIFY(QTest::qWaitForWindowExposed(f.dock->ConjoinHostOf(f[4])));
        VerifyDocked(f[4]);
        VerifyDocked(f[5]);
    }

    // Floating views above the main window, the program's dialogs above them.
    void dialogsOpenAboveFloatingViews()
    {
        TFixture f;
        f.Float(3, QRect(300, 200, 500, 400));
        f.Float(4, QRect(500, 300, 400, 300));
        QVERIFY(QTest::qWaitForWindowExposed(f[3]) && QTest::qWaitForWindowExposed(f[4]));
        QTRY_VERIFY(Above(f[3], &f.main) && Above(f[4], &f.main));
        QDialog options(&f.main);
        options.setWindowTitle("Options");
        options.resize(400, 300);
        options.setModal(true);
        options.show();
        QVERIFY(QTest::qWaitForWindowExposed(&options));
        QTRY_VERIFY(Above(&options, f[3]) && Above(&options, f[4]));
        // A floating view raised meanwhile stays below the dialog.
        f.dock->ShowView(f[3]);
        QCoreApplication::processEvents();
        QTRY_VERIFY(Above(&options, f[3]) && Above(&options, f[4]));
    }

    // Views restored floating at start-up stay above the main window when it
    // is activated, as views floated during the session do.
    void restoredFloatingViewsStayAboveTheMainWindow()
    {
        TDockLayout l = TDockManager::DefaultLayout();
        l.Left = TDockNode::Split(Qt::Vertical, { TDockNode::Leaf(1) });
        l.Floats.append({ TDockNode::Leaf(0), QRect(700, 300, 300, 200), true });
        TFixture f({}, l);
        QVERIFY(f[0]->isWindow());
        QVERIFY(QTest::qWaitForWindowExposed(f[0]));
        QTRY_VERIFY(Above(f[0], &f.main));
        f.main.activateWindow();
        f.main.raise();
        QTRY_VERIFY(QApplication::activeWindow() == &f.main);
        QTest::qWait(200);
        QVERIFY(Above(f[0], &f.main));
        // A view floated now, for comparison.
        f.Float(3, QRect(300, 200, 300, 200));
        QVERIFY(QTest::qWaitForWindowExposed(f[3]));
        f.main.activateWindow();
        f.main.raise();
        QTest::qWait(200);
        QVERIFY(Above(f[3], &f.main) && Above(f[0], &f.main));
    }

    void layoutTakenFromTheWidgetsIsPutBack()
    {
        TDockLayout saved;
        {
            TFixture f;
            f.Drag(f[3], TFixture::At(f[0], 0.5, 0.5)); // chart onto the LCD: tabs
            f.Drag(f[1], TFixture::At(f[3], 0.1, 0.5)); // record log beside them
            f.Float(4, QRect(420, 60, 300, 250));
            f.Float(5, QRect(100, 60, 300, 250));
            f.Drag(f[5], TFixture::At(f[4], 0.5, 0.9)); // stacked, floating
            f.Float(2, QRect(100, 320, 250, 200)); // setting panel floating
            f[5]->close();
            saved = f.dock->Layout();
            QVERIFY(saved.Left && !saved.Central && !saved.Bottom);
            QCOMPARE(saved.Hidden, QList<int> { 5 });
            QCOMPARE(saved.Floats.size(), 2);
        }
        const auto read = ReadLayout(WriteLayout(saved), 6);
        QVERIFY(read);
        TFixture g;
        g.dock->ApplyLayout(*read);
        const TDockLayout back = g.dock->Layout();
        QCOMPARE(Shape(*back.Left), Shape(*saved.Left));
        QCOMPARE(back.Central, saved.Central);
        QCOMPARE(back.Hidden, saved.Hidden);
        QCOMPARE(back.Floats.size(), saved.Floats.size());
        for (const TDockFloat& s : saved.Floats) {
            const auto it = std::find_if(back.Floats.begin(), back.Floats.end(),
                [&](const TDockFloat& b) { return Shape(b.Root) == Shape(s.Root); });
            QVERIFY(it != back.Floats.end());
            QCOMPARE(it->Geometry, s.Geometry);
            QCOMPARE(it->Visible, s.Visible);
        }
        QVERIFY(g.dock->TabHostOf(g[3]) && g.dock->TabHostOf(g[3]) == g.dock->TabHostOf(g[0]));
        QCOMPARE(g.dock->AreaOf(g[1]), g.site->LeftDockPanel());
        QVERIFY(g.dock->ConjoinHostOf(g[4]) && g.dock->ConjoinHostOf(g[4])->isVisible());
        QVERIFY(g[4]->isVisible() && g[5]->isHidden());
        QCOMPARE(g.dock->ConjoinHostOf(g[4])->windowTitle(), QString("View Save "));
        QVERIFY(g.dock->IsFloating(g[2]) && g[2]->isVisible());
        QCOMPARE(g.site->Panel1()->Items().size(), 0);

        // A window on a screen that is gone comes back onto one.
        TDockLayout away = *read;
        for (TDockFloat& fl : away.Floats)
            fl.Geometry.moveTo(5000, 4000);
        g.dock->ApplyLayout(away);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(screen.contains(g[2]->geometry()));
        QVERIFY(screen.contains(g.dock->ConjoinHostOf(g[4])->geometry()));

        // And back to the start-up arrangement.
        g.dock->ApplyLayout(TDockManager::DefaultLayout());
        TFixture::Flush();
        QCOMPARE(g.dock->AreaOf(g[0]), g.site->LeftDockPanel());
        QCOMPARE(g.dock->AreaOf(g[3]), g.site->Panel1());
        QVERIFY(!g.dock->TabHostOf(g[3]) && !g.dock->ConjoinHostOf(g[4]));
        QVERIFY(g[0]->isVisible() && g[3]->isVisible() && !g[4]->isVisible() && !g[5]->isVisible());
        QCOMPARE(g.main.findChildren<TConjoinDockHost*>().size(), 0);
        QCOMPARE(g.main.findChildren<TTabDockHost*>().size(), 0);
    }
};

QTEST_MAIN(TestDocking)
#include "tst_docking.moc"
