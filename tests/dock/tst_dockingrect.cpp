// The zones of a drop onto a view and the layout as the settings file keeps
// it: plain code, no window.
#include "dock/DockLayout.h"
#include "dock/DockingRect.h"

#include <QtTest>

// Registers TDockSide with the meta-type system so it can be a test-data column and be read back
// by QFETCH.
Q_DECLARE_METATYPE(TDockSide)

class TestDockCore : public QObject {
    Q_OBJECT

    static TDockLayout Sample()
    {
        // Each of the views 0 to 5 appears exactly once across the areas and floats, which is why
        // every ReadLayout call below passes 6 as the view count.
        TDockLayout l;
        // The second argument of Tabs is the tab in front, and the sizes pair with the children in
        // order; the round-trip test expects this area written as "V(T0(0):180,1:420)".
        l.Left = TDockNode::Split(Qt::Vertical,
            { TDockNode::Tabs({ TDockNode::Leaf(0) }, 0), TDockNode::Leaf(1) }, { 180, 420 });
        // A split with no sizes is written without any ":size" parts, so the reader has to accept
        // both forms.
        l.Central = TDockNode::Split(Qt::Vertical, { TDockNode::Leaf(2) });
        l.LeftWidth = 333;
        l.BottomHeight = 0;
        // Floats are numbered from 1 in this order when written, so the placed visible one becomes
        // Float1 and the unplaced hidden one Float2 ("Float2=;0;3": empty rectangle, not visible,
        // view 3).
        l.Floats = {
            { TDockNode::Split(Qt::Horizontal, { TDockNode::Leaf(4), TDockNode::Leaf(5) }, { 200, 250 }),
                QRect(-40, 120, 450, 300), true },
            { TDockNode::Leaf(3), QRect(), false }, // never shown: no place yet
        };
        // View 5 is hidden while it still sits in Float1; the "hidden view out of range" row edits
        // this list to "5,9".
        l.Hidden = { 5 };
        return l;
    }

private slots:
    // The bands are taken from integer fifths of the size, with the division done first: for
    // 100x50, left is x < 20, right is x >= 80, top is y < 10 and bottom is y >= 40. The rows at
    // (0,0), (19,49) and (99,49) show that the side bands take the corners over the top and bottom
    // bands.
    void zones_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<TDockSide>("side");
        QTest::addColumn<QRect>("preview");
        const QSize c(100, 50); // fifths: 20 across, 10 down
        // A side drop previews the half of the view on that side, here 100 / 2 = 50 wide and full
        // height.
        QTest::newRow("left, top corner") << c << QPoint(0, 0) << TDockSide::Left << QRect(0, 0, 50, 50);
        QTest::newRow("left, last column") << c << QPoint(19, 49) << TDockSide::Left << QRect(0, 0, 50, 50);
        QTest::newRow("top, first column after left") << c << QPoint(20, 0) << TDockSide::Top << QRect(0, 0, 100, 25);
        QTest::newRow("top, last row") << c << QPoint(79, 9) << TDockSide::Top << QRect(0, 0, 100, 25);
        QTest::newRow("right begins at W/5*4") << c << QPoint(80, 0) << TDockSide::Right << QRect(50, 0, 50, 50);
        QTest::newRow("right, far corner") << c << QPoint(99, 49) << TDockSide::Right << QRect(50, 0, 50, 50);
        QTest::newRow("bottom begins at H/5*4") << c << QPoint(20, 40) << TDockSide::Bottom << QRect(0, 25, 100, 25);
        // The Fill preview runs from the first fifth to the fourth on each axis: x 20 to 80 and y
        // 10 to 40, so 60x30.
        QTest::newRow("centre, first point") << c << QPoint(20, 10) << TDockSide::Fill << QRect(20, 10, 60, 30);
        QTest::newRow("centre, last point") << c << QPoint(79, 39) << TDockSide::Fill << QRect(20, 10, 60, 30);
        // The view holds x in [0, W) and y in [0, H), so a point on the right or bottom edge gets
        // None and a null QRect.
        QTest::newRow("right edge is outside") << c << QPoint(100, 20) << TDockSide::None << QRect();
        QTest::newRow("bottom edge is outside") << c << QPoint(50, 50) << TDockSide::None << QRect();
        QTest::newRow("left of the view") << c << QPoint(-1, 20) << TDockSide::None << QRect();
        QTest::newRow("above the view") << c << QPoint(50, -1) << TDockSide::None << QRect();
        // 103 / 5 = 20, 20 * 4 = 80 (not 103 * 4 / 5 = 82); 47 / 5 = 9, * 4 = 36.
        const QSize odd(103, 47);
        // With an odd width the left half takes 103 / 2 = 51, so the right preview starts at 51
        // and takes the remaining 52.
        QTest::newRow("odd: right from 80") << odd << QPoint(80, 20) << TDockSide::Right << QRect(51, 0, 52, 47);
        QTest::newRow("odd: centre to 79") << odd << QPoint(79, 20) << TDockSide::Fill << QRect(20, 9, 60, 27);
        // The bottom half starts at 47 / 2 = 23 and takes the remaining 24 rows.
        QTest::newRow("odd: bottom from 36") << odd << QPoint(50, 36) << TDockSide::Bottom << QRect(0, 23, 103, 24);
        QTest::newRow("odd: centre to 35") << odd << QPoint(50, 35) << TDockSide::Fill << QRect(20, 9, 60, 27);
        QTest::newRow("odd: left half rounds down") << odd << QPoint(0, 0) << TDockSide::Left << QRect(0, 0, 51, 47);
        // With 4 / 5 = 0 the left and top bands are empty and the right band starts at x = 0, so
        // every point reads as Right; its preview starts at 4 / 2 = 2.
        QTest::newRow("tiny: no middle") << QSize(4, 4) << QPoint(1, 1) << TDockSide::Right << QRect(2, 0, 2, 4);
        // A zero-sized view contains no point, so even the origin gets None.
        QTest::newRow("empty view") << QSize(0, 0) << QPoint(0, 0) << TDockSide::None << QRect();
    }

    void zones()
    {
        QFETCH(QSize, client);
        QFETCH(QPoint, point);
        QFETCH(TDockSide, side);
        QFETCH(QRect, preview);
        // Both fields are compared, so a None result must carry a default-constructed QRect, not
        // any leftover rectangle.
        const TDockingRect r = ComputeDockingRect(client, point);
        QCOMPARE(r.Side, side);
        QCOMPARE(r.Preview, preview);
    }

    // The section is added to text that has a comment line and two other sections; because
    // "before" comes through unchanged as a prefix, a new section is appended after everything
    // else.
    void layoutRoundTripsThroughItsSection()
    {
        const TDockLayout l = Sample();
        const QByteArray before = "; options\n[Record]\nIsInfinite=0\nPoints=20000\n\n[Other]\nKey=Value\n";
        const QByteArray text = ReplaceIniSection(before, "Layout", WriteLayout(l));
        QVERIFY(text.startsWith(before));
        QVERIFY(text.contains("Left=V(T0(0):180,1:420)\n"));
        QVERIFY(text.contains("Float2=;0;3\n"));
        QVERIFY(text.contains("Float1=-40,120,450,300;1;H(4:200,5:250)\n"));
        // ReadLayout returns something testable for success and then dereferenced; the 6 is the
        // number of views in Sample.
        const auto back = ReadLayout(ReadIniSection(text, "Layout"), 6);
        QVERIFY(back);
        QCOMPARE(*back, l);

        // Saving again replaces the section in place and keeps what follows.
        TDockLayout other = l;
        other.LeftWidth = 250;
        // The section name is passed in lower case while the file holds "[Layout]". A single
        // header afterwards shows the name was matched regardless of case and replaced in place,
        // not added again. The [Tail] section after it must survive untouched.
        const QByteArray again = ReplaceIniSection(text + "[Tail]\nA=1\n", "layout", WriteLayout(other));
        QCOMPARE(again.toLower().count("[layout]"), 1); // the name is matched whatever its case
        QVERIFY(again.contains("LeftWidth=250\n"));
        QVERIFY(again.endsWith("[Tail]\nA=1\n"));
        QVERIFY(again.startsWith(before));
        // Reading the replaced section must give back the changed width and nothing else.
        QCOMPARE(*ReadLayout(ReadIniSection(again, "Layout"), 6), other);

        // Windows line ends stay Windows line ends.
        const QByteArray crlf = ReplaceIniSection("[Record]\r\nRate=1\r\n", "Layout", WriteLayout(l));
        // No "]\n" anywhere means the new header and keys use "\r\n" like the existing text; the
        // read-back shows the reader copes with those line ends.
        QVERIFY(!crlf.contains(QByteArray("]\n")));
        QCOMPARE(*ReadLayout(ReadIniSection(crlf, "Layout"), 6), l);
    }

    // Each row sets one key of an otherwise valid written layout to a bad value, and every one
    // must make the whole layout refused. "view twice" reuses view 1, which Left already holds. In
    // "view out of range", 6 equals the view count. "view missing" drops view 2 entirely. "sizes
    // for some children" mixes sized and unsized children. "more floats than given" claims three
    // floats where only two Float keys exist.
    void damagedSectionIsRefused_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("unknown version") << QByteArray("Version") << QByteArray("2");
        QTest::newRow("view twice") << QByteArray("Central") << QByteArray("V(2,1)");
        QTest::newRow("view out of range") << QByteArray("Central") << QByteArray("V(2,6)");
        QTest::newRow("view missing") << QByteArray("Central") << QByteArray("");
        QTest::newRow("area not a split") << QByteArray("Central") << QByteArray("2");
        QTest::newRow("unclosed") << QByteArray("Central") << QByteArray("V(2");
        QTest::newRow("trailing text") << QByteArray("Central") << QByteArray("V(2)x");
        QTest::newRow("sizes for some children") << QByteArray("Left") << QByteArray("V(T0(0):180,1)");
        QTest::newRow("tab in front out of range") << QByteArray("Left") << QByteArray("V(T1(0),1)");
        QTest::newRow("split in tabs") << QByteArray("Left") << QByteArray("V(T0(0,H(3)),1)");
        QTest::newRow("huge number") << QByteArray("Central") << QByteArray("V(2:99999999999)");
        QTest::newRow("too deep") << QByteArray("Central") << QByteArray("V(V(V(V(V(V(V(V(V(V(2))))))))))");
        QTest::newRow("float without size") << QByteArray("Float1") << QByteArray("0,0,0,300;1;H(4,5)");
        QTest::newRow("float half placed") << QByteArray("Float1") << QByteArray("0,0;1;H(4,5)");
        QTest::newRow("float cut short") << QByteArray("Float1") << QByteArray("0,0,450,300;1");
        QTest::newRow("more floats than given") << QByteArray("Floats") << QByteArray("3");
        QTest::newRow("width not a number") << QByteArray("LeftWidth") << QByteArray("wide");
        QTest::newRow("hidden view out of range") << QByteArray("Hidden") << QByteArray("5,9");
        QTest::newRow("binary junk") << QByteArray("Left") << QByteArray("\x01\xff(");
    }

    // The edit replaces the value in place, so key order is kept. If a row names a key WriteLayout
    // does not write, nothing changes, the layout still reads, and the final check fails.
    void damagedSectionIsRefused()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        TIniKeys keys = WriteLayout(Sample());
        // The unedited keys are read first, so a refusal after the edit can only come from the
        // edit.
        QVERIFY(ReadLayout(keys, 6));
        for (auto& [k, v] : keys)
            if (k == key)
                v = value;
        QVERIFY(!ReadLayout(keys, 6));
    }

    void missingSectionOrKeyIsRefused()
    {
        // A file without a Layout section gives no keys, and that must be refused, not read as an
        // empty layout.
        QVERIFY(!ReadLayout(ReadIniSection("[Record]\nRate=1\n", "Layout"), 6));
        TIniKeys keys = WriteLayout(Sample());
        // Every key but Central stays, so this shows Central is required on its own.
        keys.removeIf([](const auto& kv) { return kv.first == "Central"; });
        QVERIFY(!ReadLayout(keys, 6));
    }

    void windowsOffTheScreensComeBack_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("expected");
        // Used only for the row where the window is larger than the screen, which is expected to
        // come back as the screen itself.
        const QRect screen(0, 0, 1600, 1000);
        QTest::newRow("on the screen stays") << QRect(100, 100, 400, 300) << QRect(100, 100, 400, 300);
        // The window is moved in by its overhang and keeps its size: 1400 + 400 - 1600 = 200, so x
        // = 1200, and 900 + 300 - 1000 = 200, so y = 700.
        QTest::newRow("partly off comes in") << QRect(1400, 900, 400, 300) << QRect(1200, 700, 400, 300);
        QTest::newRow("a pixel past the right edge") << QRect(1201, 100, 400, 300) << QRect(1200, 100, 400, 300);
        QTest::newRow("removed right monitor") << QRect(2000, 100, 400, 300) << QRect(1200, 100, 400, 300);
        QTest::newRow("above the screen") << QRect(100, -500, 400, 300) << QRect(100, 0, 400, 300);
        // A window with only a strip showing at the top is still moved fully down to y = 0.
        QTest::newRow("only the bottom shows") << QRect(100, -290, 400, 300) << QRect(100, 0, 400, 300);
        QTest::newRow("larger than the screen") << QRect(5000, 0, 2000, 1200) << screen;
    }

    void windowsOffTheScreensComeBack()
    {
        QFETCH(QRect, window);
        QFETCH(QRect, expected);
        QCOMPARE(BringOntoScreens(window, { QRect(0, 0, 1600, 1000) }), expected);
        // A second screen where the window is keeps it there; across two
        // screens it goes onto the one that shows more of it.
        const QList<QRect> two { QRect(0, 0, 1600, 1000), QRect(1600, 0, 1920, 1080) };
        // The window spans x 2000 to 2400, entirely on the second screen, so it is left as it is.
        QCOMPARE(BringOntoScreens(QRect(2000, 100, 400, 300), two), QRect(2000, 100, 400, 300));
        // The window spans x 1500 to 1900: 100 px are on the first screen and 300 on the second,
        // so it moves onto the second, to x = 1600.
        QCOMPARE(BringOntoScreens(QRect(1500, 100, 400, 300), two), QRect(1600, 100, 400, 300));
        // The window spans x 1300 to 1700: 300 px are on the first screen and 100 on the second,
        // so it moves left onto the first, to x = 1200.
        QCOMPARE(BringOntoScreens(QRect(1300, 100, 400, 300), two), QRect(1200, 100, 400, 300));
    }

    // Floating windows saved on a large screen, restored on a small one:
    // each wholly on the screen, none hiding another where there is room.
    void windowsFromALargerScreenKeepApart()
    {
        const QList<QRect> small { QRect(0, 0, 1024, 600) };
        // All three 300x200 windows start off the 1024x600 screen, and there is room to place them
        // apart.
        const QList<QRect> saved { QRect(1200, 100, 300, 200), QRect(1250, 400, 300, 200), QRect(1300, 700, 300, 200) };
        const QList<QRect> placed = SpreadOntoScreens(saved, small);
        QCOMPARE(placed.size(), saved.size());
        for (int i = 0; i < placed.size(); ++i) {
            QVERIFY2(small[0].contains(placed[i]), qPrintable(QString::number(i)));
            QCOMPARE(placed[i].size(), saved[i].size());
            // Comparing each window only with the earlier ones checks every pair once.
            for (int j = 0; j < i; ++j)
                QVERIFY2(!placed[i].intersects(placed[j]), qPrintable(QString("%1 covers %2").arg(i).arg(j)));
        }
        // One already on the screen stays, whatever the others do.
        const QList<QRect> mixed = SpreadOntoScreens({ QRect(724, 0, 300, 200), QRect(1500, 0, 300, 200) }, small);
        QCOMPARE(mixed[0], QRect(724, 0, 300, 200));
        QVERIFY(!mixed[1].intersects(mixed[0]) && small[0].contains(mixed[1]));
        // No room to keep apart: never one exactly on another.
        const QList<QRect> big = SpreadOntoScreens({ QRect(2000, 0, 900, 500), QRect(2100, 50, 900, 500) }, small);
        QVERIFY(small[0].contains(big[0]) && small[0].contains(big[1]));
        QVERIFY(big[0].topLeft() != big[1].topLeft());
    }
};

// No widget is created here, so a core application is enough.
QTEST_GUILESS_MAIN(TestDockCore)
#include "tst_dockingrect.moc"
