// Mouse, keys and the Save menu of the chart control, driven with real
// events on an offscreen widget.
#include "common/FakeDialogs.h"
#include "common/FileSizeLimit.h"
#include "waveform/Waveform.h"

#include <QAction>
#include <QImageReader>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <cerrno>
#include <cstring>

namespace {

// Margins of the views; a plot of the given size.
struct Chart : TWaveform {
    using TWaveformModel::SetIndicatorIndex;
    // Every index the indicator callback reports, in order; tests clear it just before the action
    // they check, then look at its last entry or at whether it is empty.
    std::vector<uint32_t> Events;
    Chart(int plotW, int plotH = 135, QWidget* parent = nullptr)
        : TWaveform(parent)
    {
        // Left 70, top 25, right 30, bottom 40: the client is plotW + 100 by plotH + 65, which the
        // resize below follows, and client x of a point is 70 plus its plot x.
        SetMargins(70, 25, 30, 40);
        resize(plotW + 100, plotH + 65);
        SetAllowZoom(true);
        SetIndicatorShow(true);
        // The callback appends each reported index and sets its second argument to true.
        SetOnIndicatorValue([this](uint32_t i, bool& h) {
            Events.push_back(i);
            h = true;
        });
    }
    // X runs 100, 101, ... one unit apart and Y cycles 0..4, so the Y of point i is i % 5 and the
    // X difference of two points equals their index difference.
    void AddPoints(int n)
    {
        for (int i = 0; i < n; ++i)
            MainSeries()->AddXYValue(100.0 + i, i % 5);
    }
    // Waits for exposure and forces a paint, so screen and saved picture are compared from a
    // painted state; returning false makes QVERIFY fail instead of comparing blank images.
    bool Show()
    {
        show();
        if (!QTest::qWaitForWindowExposed(this))
            return false;
        EnsurePainted();
        return true;
    }
    bool ScreenIsSaved() const { return ScreenPicture() == PaintRect(); }
    // The screen equals the saved picture but for a red line at client x.
    bool ScreenIsSavedWithIndicatorAt(int x) const
    {
        // Any pixel that differs outside column x, or is not pure red, fails; at least one red
        // pixel is needed, so an unchanged screen also fails.
        const QImage& a = PaintRect();
        const QImage& b = ScreenPicture();
        int red = 0;
        for (int yy = 0; yy < a.height(); ++yy)
            for (int xx = 0; xx < a.width(); ++xx)
                if (a.pixel(xx, yy) != b.pixel(xx, yy)) {
                    if (xx != x || b.pixel(xx, yy) != QColor(Qt::red).rgb())
                        return false;
                    ++red;
                }
        return red > 0;
    }
    // Columns where the screen differs from the saved picture in colour c,
    // below the top margin (the read-out lives there).
    QList<int> LinesOf(QColor c) const
    {
        // Each column is listed once, left to right, because the inner loop stops at its first
        // matching pixel.
        QList<int> xs;
        const QImage& a = PaintRect();
        const QImage& b = ScreenPicture();
        for (int xx = 0; xx < a.width(); ++xx)
            for (int yy = MarginTop(); yy < a.height(); ++yy)
                if (a.pixel(xx, yy) != b.pixel(xx, yy) && b.pixel(xx, yy) == c.rgb()) {
                    xs << xx;
                    break;
                }
        return xs;
    }
    // Client x of visible point i, using the left margin of 70 set in the constructor.
    int X(int visible) const { return 70 + MainSeries()->PointX(visible); }
    // Samples a pixel inside the 25-pixel top margin, just right of the left margin's edge.
    bool ReadoutShown() const { return ScreenPicture().pixel(72, 4) == QColor(Qt::yellow).rgb(); }
};

// Press, one move and a release at the same end point: the smallest sequence that draws and ends a
// drag rectangle.
void Drag(QWidget* w, QPoint from, QPoint to)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(w, to);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
}

} // namespace

class TestWaveformInput : public QObject {
    Q_OBJECT
private slots:
    void indicatorFollowsPointer_data()
    {
        // Chart(20) spans client x 70..90, so x 85 lies past the last point but inside the plot,
        // and x 115 lies right of it.
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("index");
        // Two points at plot X 0 and 10 (client 70 and 80), plot 20 wide.
        QTest::newRow("left of the plot") << 20 << 0;
        QTest::newRow("tie at x 5") << 75 << 0;
        QTest::newRow("x 6") << 76 << 1;
        QTest::newRow("right of the plot") << 115 << 1;
        QTest::newRow("between last point and margin") << 85 << 0; // stays
    }
    void indicatorFollowsPointer()
    {
        QFETCH(int, x);
        QFETCH(int, index);
        Chart c(20);
        c.AddPoints(2);
        QVERIFY(c.Show());
        // Gives the indicator a known index of 0 first, so the "stays" row can show that a move
        // past the last point keeps it.
        QTest::mouseMove(&c, QPoint(72, 60)); // first onto point 0
        QCOMPARE(c.IndicatorIndex(), 0);
        QTest::mouseMove(&c, QPoint(x, 60));
        QCOMPARE(c.IndicatorIndex(), index);
        // For the "stays" row this 0 comes from the first move, since the second reports nothing
        // new.
        QCOMPARE(c.Events.back(), uint32_t(index));
        QVERIFY(c.ScreenIsSavedWithIndicatorAt(70 + c.MainSeries()->PointX(index)));
        // No setFocus call precedes this; the pointer moves alone leave the chart focused.
        QVERIFY(c.hasFocus());
    }

    void dragZoomsIntoSpannedPoints()
    {
        // Points at plot X 0, 10, ... 100 with L = 70.
        Chart c(110);
        c.AddPoints(11);
        QVERIFY(c.Show());
        // Client x 100 is plot x 30, point 3; the release at x 160 is plot x 90, point 9.
        QTest::mousePress(&c, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
        QVERIFY(c.Zooming());
        QTest::mouseMove(&c, QPoint(160, 120));
        QVERIFY(!c.ScreenIsSaved()); // the dotted rectangle
        QTest::mouseRelease(&c, Qt::LeftButton, Qt::NoModifier, QPoint(160, 120));
        QVERIFY(c.Zoomed());
        QVERIFY(!c.Zooming());
        // Full-data indices 3 to 9 inclusive, the points the rectangle spans.
        QCOMPARE(c.YValueIndexs(), (TArrOfInteger { 3, 4, 5, 6, 7, 8, 9 }));
        QCOMPARE(c.IndicatorIndex(), -1);
        // The visible series is counted after a paint.
        c.EnsurePainted();
        QCOMPARE(c.MainSeries()->Count(), 7);
    }

    void dragOverOnePointOnlyErases()
    {
        Chart c(110);
        c.AddPoints(11);
        QVERIFY(c.Show());
        const QImage before = c.PaintRect();
        // Plot x 25..35 spans point 3 alone: one point is not zoomed and the rectangle is erased,
        // leaving the screen as before the drag.
        Drag(&c, QPoint(95, 50), QPoint(105, 120));
        QVERIFY(!c.Zoomed());
        QCOMPARE(c.MainSeries()->Count(), 11);
        QVERIFY(c.ScreenPicture() == before);
    }

    void dragBeyondThePointsErases()
    {
        // The drag starts past the last point: nothing to zoom, and the
        // rectangle does not stay behind.
        Chart c(110);
        c.AddPoints(11);
        QVERIFY(c.Show());
        const QImage before = c.PaintRect();
        // Client x 175 is plot x 105, past the last point at plot x 100.
        Drag(&c, QPoint(175, 50), QPoint(200, 120));
        QVERIFY(!c.Zoomed());
        QVERIFY(c.ScreenPicture() == before);
    }

    void upLeftGestureLeavesZoom()
    {
        Chart c(300, 235); // client 400 x 300
        c.SetIndicatorShow(false); // only the rectangle matters here
        c.AddPoints(11);
        c.ZoomTo(2, 8);
        QVERIFY(c.Show());
        // Both drags go up and left; the 30-by-10 one keeps the zoom and leaves the screen
        // unchanged, the 30-by-30 one below restores all 11 points.
        Drag(&c, QPoint(300, 200), QPoint(270, 190)); // 30 x 10: restore only
        QVERIFY(c.Zoomed());
        QVERIFY(c.ScreenIsSaved());
        Drag(&c, QPoint(300, 200), QPoint(270, 170));
        QVERIFY(!c.Zoomed());
        QCOMPARE(c.MainSeries()->Count(), 11);
    }

    void clickRedrawsIndicatorWhereItWas()
    {
        Chart c(110);
        c.AddPoints(11);
        QVERIFY(c.Show());
        c.setFocus();
        // The first Right press moves from no indicator (-1) to 0, so four presses end at 3,
        // client x 100.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(&c, Qt::Key_Right);
        QCOMPARE(c.IndicatorIndex(), 3);
        QSignalSpy clicked(&c, &TWaveform::Clicked);
        c.Events.clear();
        // Client x 100 is point 3, where the indicator already is.
        QTest::mouseClick(&c, Qt::LeftButton, Qt::NoModifier, QPoint(100, 60)); // on point 3
        QCOMPARE(c.IndicatorIndex(), 3);
        QVERIFY(!c.Zooming());
        QVERIFY(c.ScreenIsSavedWithIndicatorAt(100));
        // The indicator is reported again even though its index did not change.
        QVERIFY(!c.Events.empty());
        QCOMPARE(clicked.count(), 1);
    }

    void keys_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        // Points lie 10 pixels apart; a page is 10 points, clamped to the ends: 3 goes to 0, 25
        // goes to 29.
        QTest::newRow("Page Up at 3") << 30 << 3 << int(Qt::Key_PageUp) << 0;
        QTest::newRow("Page Down near the end") << 30 << 25 << int(Qt::Key_PageDown) << 29;
        QTest::newRow("End") << 30 << 3 << int(Qt::Key_End) << 29;
        QTest::newRow("Home") << 30 << 3 << int(Qt::Key_Home) << 0;
        QTest::newRow("Left") << 30 << 3 << int(Qt::Key_Left) << 2;
        // Down leaves the index alone but still raises KeyDown once.
        QTest::newRow("Down does nothing") << 30 << 3 << int(Qt::Key_Down) << 3;
        // An empty chart keeps -1 for any key.
        QTest::newRow("empty chart") << 0 << -1 << int(Qt::Key_End) << -1;
        QTest::newRow("empty chart Right") << 0 << -1 << int(Qt::Key_Right) << -1;
    }
    void keys()
    {
        QFETCH(int, points);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        Chart c(300);
        c.AddPoints(points);
        QVERIFY(c.Show());
        // Exposed by the using-declaration in Chart; the paint that follows puts the indicator on
        // the saved picture before the key is pressed.
        c.SetIndicatorIndex(from);
        c.EnsurePainted();
        c.Events.clear();
        QSignalSpy keyDown(&c, &TWaveform::KeyDown);
        QTest::keyClick(&c, Qt::Key(key));
        QCOMPARE(keyDown.count(), 1);
        QCOMPARE(c.IndicatorIndex(), to);
        // The callback fires exactly when the index changes.
        QCOMPARE(c.Events.empty(), to == from);
        if (to >= 0 && to != from)
            QVERIFY(c.ScreenIsSavedWithIndicatorAt(70 + c.MainSeries()->PointX(to)));
    }

    void leftAndRightAreClaimed()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* other = new QWidget(&window);
        // A second focusable widget and a window shortcut on Right: the chart must keep focus and
        // take both presses (-1, then 0, then 1) before the shortcut can fire.
        other->setFocusPolicy(Qt::StrongFocus);
        auto* c = new Chart(300, 135, &window);
        layout->addWidget(other);
        layout->addWidget(c);
        auto* shortcut = new QAction(&window);
        shortcut->setShortcut(QKeySequence(Qt::Key_Right));
        window.addAction(shortcut);
        QSignalSpy fired(shortcut, &QAction::triggered);
        c->AddPoints(10);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Right);
        QTest::keyClick(c, Qt::Key_Right);
        QCOMPARE(c->IndicatorIndex(), 1);
        QCOMPARE(fired.count(), 0);
        QVERIFY(c->hasFocus());
    }

    void indicatorOffIgnoresKeysAndPointer()
    {
        Chart c(300);
        c.AddPoints(10);
        c.SetIndicatorShow(false);
        QVERIFY(c.Show());
        // With the indicator hidden, neither End nor a pointer move sets an index or calls the
        // callback.
        QTest::keyClick(&c, Qt::Key_End);
        QTest::mouseMove(&c, QPoint(200, 60));
        QCOMPARE(c.IndicatorIndex(), -1);
        QVERIFY(c.Events.empty());
    }

    void emptyChartRaisesNoMouseEvents()
    {
        Chart c(300);
        QVERIFY(c.Show());
        QSignalSpy down(&c, &TWaveform::MouseDown);
        QSignalSpy up(&c, &TWaveform::MouseUp);
        QSignalSpy moved(&c, &TWaveform::MouseMove);
        QSignalSpy clicked(&c, &TWaveform::Clicked);
        QTest::mouseMove(&c, QPoint(150, 50));
        QTest::mouseClick(&c, Qt::LeftButton, Qt::NoModifier, QPoint(150, 60));
        // With no points, press, release and move raise none of these signals, yet Clicked is
        // still raised once.
        QCOMPARE(down.count() + up.count() + moved.count(), 0);
        QVERIFY(!c.Zooming());
        QCOMPARE(clicked.count(), 1);
    }

    void resizeForgetsIndicator()
    {
        Chart c(300);
        c.AddPoints(10);
        QVERIFY(c.Show());
        QTest::keyClick(&c, Qt::Key_End);
        QCOMPARE(c.IndicatorIndex(), 9);
        // A resize drops the indicator back to -1.
        c.resize(500, 300);
        QCOMPARE(c.IndicatorIndex(), -1);
    }

    void secondCursorByKeys()
    {
        Chart c(300);
        c.AddPoints(30);
        QVERIFY(c.Show());
        c.setFocus();
        // Home puts the indicator on 0, and four Right presses take it to 4.
        QTest::keyClick(&c, Qt::Key_Home);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(&c, Qt::Key_Right);
        QTest::keyClick(&c, Qt::Key_C); // dropped at the indicator
        QVERIFY(c.SecondCursorShow());
        QCOMPARE(c.SecondCursorIndex(), 4);
        QVERIFY(c.ReadoutShown());
        // A page of 10 moves the indicator from 4 to 14; the second cursor stays at 4.
        QTest::keyClick(&c, Qt::Key_PageDown); // the indicator moves on
        QCOMPARE(c.IndicatorIndex(), 14);
        QCOMPARE(c.SecondCursorIndex(), 4);
        QTest::keyClick(&c, Qt::Key_Right, Qt::ShiftModifier); // Shift moves cursor 2
        QTest::keyClick(&c, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(c.SecondCursorIndex(), 6);
        QCOMPARE(c.IndicatorIndex(), 14);
        // LinesOf looks only below the top margin, so the yellow read-out there is not counted.
        QCOMPARE(c.LinesOf(Qt::blue), QList<int> { c.X(6) });
        QCOMPARE(c.LinesOf(Qt::red), QList<int> { c.X(14) });
        const TCursorPair p = c.CursorPair();
        // X is 100 + i, so 14 - 6 gives 8; Y is i % 5, so 4 - 1 gives 3.
        QCOMPARE(p.DT, 8.0);
        QCOMPARE(p.DY, double(14 % 5 - 6 % 5));
        QTest::keyClick(&c, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(c.SecondCursorIndex(), 29);
        QTest::keyClick(&c, Qt::Key_C); // off again
        QVERIFY(!c.SecondCursorShow());
        QVERIFY(c.LinesOf(Qt::blue).isEmpty());
        QVERIFY(!c.ReadoutShown());
        // With the second cursor off, only the red indicator line at point 14 differs from the
        // saved picture.
        QVERIFY(c.ScreenIsSavedWithIndicatorAt(c.X(14)));
    }

    void secondCursorByMouseAndMenu()
    {
        Chart c(300);
        c.AddPoints(30); // points 10 pixels apart
        QVERIFY(c.Show());
        QAction* mi = c.PopupMenu()->findChild<QAction*>("miSecondCursor");
        QVERIFY(mi);
        QVERIFY(mi->isCheckable());
        // With no indicator, the cursor goes to the middle of 30 points, index 15.
        mi->trigger(); // no indicator: the middle of the view
        QCOMPARE(c.SecondCursorIndex(), 15);
        QCOMPARE(c.LinesOf(Qt::blue), QList<int> { c.X(15) });
        // Shift+click moves it; a plain pointer move only moves cursor 1.
        QTest::mouseClick(&c, Qt::LeftButton, Qt::ShiftModifier, QPoint(c.X(7) + 2, 60));
        QCOMPARE(c.SecondCursorIndex(), 7);
        QTest::mouseMove(&c, QPoint(c.X(20), 60));
        QCOMPARE(c.IndicatorIndex(), 20);
        QCOMPARE(c.SecondCursorIndex(), 7);
        QCOMPARE(c.LinesOf(Qt::blue), QList<int> { c.X(7) });
        QCOMPARE(c.LinesOf(Qt::red), QList<int> { c.X(20) });
        QVERIFY(!c.Zoomed());
        // A plain click leaves it where it is.
        QTest::mouseClick(&c, Qt::LeftButton, Qt::NoModifier, QPoint(c.X(3), 60));
        QCOMPARE(c.SecondCursorIndex(), 7);
        // The menu shows the state and is off without an indicator.
        emit c.PopupMenu()->aboutToShow();
        QVERIFY(mi->isChecked() && mi->isEnabled());
        mi->trigger();
        QVERIFY(!c.SecondCursorShow());
        // Hiding the indicator disables the menu item and makes C do nothing.
        c.SetIndicatorShow(false);
        emit c.PopupMenu()->aboutToShow();
        QVERIFY(!mi->isEnabled());
        QTest::keyClick(&c, Qt::Key_C);
        QVERIFY(!c.SecondCursorShow());
    }

    void secondCursorThroughZoom()
    {
        Chart c(300);
        c.AddPoints(30);
        QVERIFY(c.Show());
        // Before any zoom the visible index equals the full-data index.
        QTest::mouseClick(&c, Qt::LeftButton, Qt::ShiftModifier, QPoint(c.X(12), 60));
        QCOMPARE(c.SecondCursorIndex(), 12);
        // Points 10 to 19 become the view, so full-data point 12 is visible index 2.
        Drag(&c, QPoint(c.X(10), 50), QPoint(c.X(19), 120)); // zoom on points 10..19
        QVERIFY(c.Zoomed());
        QCOMPARE(c.SecondCursorIndex(), 12);
        QCOMPARE(c.SecondCursorVisibleIndex(), 2);
        c.EnsurePainted();
        QCOMPARE(c.LinesOf(Qt::blue), QList<int> { c.X(2) });
        QVERIFY(c.ReadoutShown());
        QTest::mouseMove(&c, QPoint(c.X(8), 60)); // full-data point 18
        // The indicator is on full-data point 18 and the second cursor on 12; X is one unit per
        // point, so 18 - 12 gives 6.
        QCOMPARE(c.CursorPair().DT, 6.0);
        // Zoomed further past it: not drawn, still read out.
        Drag(&c, QPoint(c.X(5), 50), QPoint(c.X(9), 120));
        QCOMPARE(c.YValueIndexs().front(), 15);
        c.EnsurePainted();
        QVERIFY(c.LinesOf(Qt::blue).isEmpty());
        QVERIFY(c.ReadoutShown());
        QVERIFY(c.CursorPair().HasSecond);
        c.ExitZoom();
        c.EnsurePainted();
        QCOMPARE(c.LinesOf(Qt::blue), QList<int> { c.X(12) });
    }

    void savePicture_data()
    {
        QTest::addColumn<QString>("name");
        // Empty means no file is expected.
        QTest::addColumn<QString>("written"); // empty: nothing
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("bmp") << "chart.bmp" << "chart.bmp" << QByteArray("bmp");
        QTest::newRow("jpg") << "chart.jpg" << "chart.jpg" << QByteArray("jpeg");
        QTest::newRow("jpeg") << "chart.jpeg" << "chart.jpeg" << QByteArray("jpeg");
        // A name without an extension is written as a bitmap with ".bmp" appended.
        QTest::newRow("no extension") << "chart" << "chart.bmp" << QByteArray("bmp");
        QTest::newRow("png") << "chart.png" << "chart.png" << QByteArray("png");
        // The extension is matched without regard to case, and the name is kept as given.
        QTest::newRow("capital BMP") << "chart.BMP" << "chart.BMP" << QByteArray("bmp");
        // A .gif name writes nothing and raises one message.
        QTest::newRow("gif: refused") << "chart.gif" << "" << QByteArray();
        QTest::newRow("cancelled") << "" << "" << QByteArray();
    }
    void savePicture()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        QFETCH(QByteArray, format);
        QTemporaryDir dir;
        TFakeDialogs dialogs;
        // The cancelled row queues no file answer.
        if (!name.isEmpty())
            dialogs.FileAnswers.push_back(dir.filePath(name));
        Chart c(300);
        c.AddPoints(10);
        QVERIFY(c.Show());
        QAction* miSave = c.PopupMenu()->findChild<QAction*>("miSave");
        QVERIFY(miSave);
        QCOMPARE(miSave->text(), QString("&Save"));
        miSave->trigger();
        // The dialog offers these filters in this order, bitmaps first.
        QCOMPARE(dialogs.FileFilters, QStringList { "Bitmaps (*.bmp);;PNG Image File (*.png);;JPEG Image File (*.jpg);;"
                                                    "JPEG Image File (*.jpeg)" });
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        if (written.isEmpty()) {
            QVERIFY(files.isEmpty());
            // A name that names no picture format is refused aloud.
            QCOMPARE(dialogs.Messages.size(), name.isEmpty() ? 0 : 1);
            return;
        }
        QVERIFY(dialogs.Messages.isEmpty());
        QCOMPARE(files, QStringList { written });
        QImageReader reader(dir.filePath(written));
        QCOMPARE(reader.format(), format);
        const QImage img = reader.read();
        // The picture has the chart's client size.
        QCOMPARE(img.size(), c.size());
    }

    void saveFailureIsReported()
    {
        TFakeDialogs dialogs;
        dialogs.FileAnswers.push_back("/nonexistent-dir/chart.bmp");
        Chart c(300);
        c.AddPoints(3);
        // The chart is never shown here; the save is expected to fail on the missing folder and
        // report it with one message.
        QVERIFY(!c.SavePicture());
        QCOMPARE(dialogs.Messages.size(), 1);

        // A full disk: the old picture stays whole and the reason is given.
        QTemporaryDir dir;
        const QString name = dir.filePath("chart.bmp");
        QFile old(name);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old picture");
        old.close();
        dialogs.FileAnswers.push_back(name);
        {
            // The limit exists only inside this block, so the file is reopened afterwards without
            // it.
            TFileSizeLimit limit(1024);
            QVERIFY(!c.SavePicture());
        }
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old picture"));
        QCOMPARE(dialogs.Messages.size(), 2);
        // Compares against the system's error text for EFBIG in the local 8-bit encoding; the
        // message is printed if the check fails.
        QVERIFY2(dialogs.Messages[1].contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(dialogs.Messages[1]));
    }
};

// Widgets need a GUI application, so this uses QTEST_MAIN rather than the GUI-less variant.
QTEST_MAIN(TestWaveformInput)
#include "tst_waveform_input.moc"
