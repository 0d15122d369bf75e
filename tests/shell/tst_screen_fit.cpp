// The main window on a small or scaled screen (run on an X server of its own
// of that size, or with QT_SCALE_FACTOR): wholly on the screen at start-up,
// its minimum within the screen, and every view still usable.
#include "common/FakeDialogs.h"
#include "display/ChartView.h"
#include "dock/DockManager.h"
#include "log/Record.h"
#include "shell/Language.h"
#include "shell/MainForm.h"
#include "waveform/Waveform.h"

#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

namespace {
QString Text(const QRect& r) { return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

QRect OnScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint()), w->size()); }

// Every part of View's layout lies inside it, and a row of buttons that
// wraps is as tall as its rows: nothing is drawn over anything else.
QString Overlap(const QWidget* View)
{
    const QLayout* l = View->layout();
    for (int i = 0; l && i < l->count(); ++i) {
        QLayoutItem* item = l->itemAt(i);
        const QRect g = item->geometry();
        if (item->isEmpty() || g.isEmpty())
            continue;
        if (!View->rect().contains(g))
            return QString("part %1 at %2 outside %3").arg(i).arg(Text(g), Text(View->rect()));
        if (item->hasHeightForWidth() && item->heightForWidth(g.width()) > g.height())
            return QString("part %1 needs %2 px, has %3").arg(i).arg(item->heightForWidth(g.width())).arg(g.height());
    }
    return {};
}

// The screen's room, give or take the pixel that scaled coordinates round off.
QRect Room(const QWidget* w)
{
    const QRect r = w->screen()->availableGeometry();
    return w->devicePixelRatio() > 1 ? r.adjusted(-1, -1, 1, 1) : r;
}
} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT

private slots:
    void minimumNeverExceedsTheScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("large") << QRect(0, 0, 1600, 1000) << QSize(1000, 730);
        QTest::newRow("1024x600") << QRect(0, 0, 1024, 600) << QSize(1000, 600 - 40);
        QTest::newRow("scale 2 of 1600x1000") << QRect(0, 0, 800, 500) << QSize(800 - 16, 500 - 40);
    }

    void minimumNeverExceedsTheScreen()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, expected);
        QCOMPARE(TMainForm::MinimumFor(available, {}), expected);
        QCOMPARE(TMainForm::MinimumFor(available, QMargins(1, 20, 1, 5)),
            QSize(1000, 730).boundedTo(available.size() - QSize(2, 25)));
    }

    void startsWhollyOnTheScreenWithEveryViewUsable_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* code : { "en", "de", "ru", "ja" })
            QTest::newRow(code) << QString::fromLatin1(code);
    }

    // Started as the program starts: maximised over the screen, in the
    // languages whose texts are longest or tallest.
    void startsWhollyOnTheScreenWithEveryViewUsable()
    {
        QFETCH(QString, language);
        TTranslations translations;
        translations.Install(language);
        QTemporaryDir dir;
        TFakeDialogs dialogs;
        TMainForm w(nullptr, dir.filePath("Config.ini"));
        const QRect available = w.screen()->availableGeometry();
        w.setGeometry(available);
        w.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY2(Room(&w).contains(w.frameGeometry()), qPrintable(Text(w.frameGeometry()) + " on " + Text(available)));
        QVERIFY(w.minimumWidth() <= available.width() && w.minimumHeight() <= available.height());
        QTest::qWait(300);

        // Nothing the user needs hangs off the screen or is squeezed away.
        QVERIFY2(Room(&w).contains(OnScreen(w.statusBar())), qPrintable(Text(OnScreen(w.statusBar()))));
        for (int i : { DockLCD, DockRecord, DockSetting, DockChart }) {
            const QWidget* v = w.DockForm(i);
            QVERIFY2(v->isVisible(), qPrintable(v->windowTitle()));
            QVERIFY2(Room(&w).contains(OnScreen(v)), qPrintable(v->windowTitle() + ": " + Text(OnScreen(v))));
            // Never squeezed below what its controls need: they would overlap.
            const QString overlap = Overlap(v);
            QVERIFY2(overlap.isEmpty(), qPrintable(v->windowTitle() + ": " + overlap));
        }
        // The chart has a plot, the log shows rows, the setting panel's
        // controls are all there or can be scrolled to.
        const TWaveform* chart = static_cast<TfrmChart*>(w.DockForm(DockChart))->Chart();
        QVERIFY2(chart->height() >= 150, qPrintable(QString::number(chart->height())));
        const QTableView* grid = static_cast<TfrmRecord*>(w.DockForm(DockRecord))->Grid();
        QVERIFY2(grid->viewport()->height() >= 2 * grid->verticalHeader()->defaultSectionSize(),
            qPrintable(QString::number(grid->viewport()->height())));
        const auto* scroll = w.DockForm(DockSetting)->findChild<QScrollArea*>("SettingScroll");
        QVERIFY(scroll);
        const QWidget* sheets = scroll->widget();
        const bool whole = scroll->viewport()->height() >= sheets->minimumSizeHint().height()
            && scroll->viewport()->width() >= sheets->minimumSizeHint().width();
        QVERIFY(whole || scroll->verticalScrollBar()->isVisible() || scroll->horizontalScrollBar()->isVisible());
    }

    // A window placed partly off the screen comes back onto it.
    void aWindowOffTheScreenComesBack()
    {
        QTemporaryDir dir;
        TFakeDialogs dialogs;
        TMainForm w(nullptr, dir.filePath("Config.ini"));
        const QRect available = w.screen()->availableGeometry();
        w.setGeometry(available.right() - 300, available.bottom() - 200, 2000, 1500);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY2(Room(&w).contains(w.frameGeometry()), qPrintable(Text(w.frameGeometry()) + " on " + Text(available)));
    }
};

QTEST_MAIN(TestScreenFit)
#include "tst_screen_fit.moc"
