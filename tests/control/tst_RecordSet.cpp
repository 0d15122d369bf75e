// The record start dialog: the name check of "Start" and the carry and
// floor rules of its number boxes.
#include "control/RecordSet.h"
#include "protocol/Commander.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

// Qt Test cases for TfrmRecordSet. rules runs once for each row that rules_data adds.
class TestRecordSet : public QObject {
    Q_OBJECT
private slots:
    void initialState();
    void rules_data();
    void rules();
    void arrowsStayWithinLimits();
    void nameMustHoldMoreThanBlanks();
    void tabGoesFromBoxToBox();
};

void TestRecordSet::initialState()
{
    // A fresh dialog, so the values checked here are the ones it starts with.
    TfrmRecordSet d;
    QCOMPARE(d.windowTitle(), QString("Record Setting"));
    QCOMPARE(d.edtName()->text(), QString());
    // The box holds what the start command carries, no character more: the
    // name typed is the name the meter keeps.
    QTest::keyClicks(d.edtName(), "ABCDEFGHIJ");
    // The tenth keystroke is refused, leaving nine letters.
    QCOMPARE(d.edtName()->text(), QString("ABCDEFGHI"));
    TCommander engine;
    QByteArray frame;
    // The hook keeps the whole frame, header included, so the payload can be located by offset.
    engine.SetOnSend([&](const uint8_t* p, uint32_t n) {
        frame = QByteArray(reinterpret_cast<const char*>(p), qsizetype(n));
        return true;
    });
    QVERIFY(engine.Cmd_StartTrend(d.NameBytes(), d.Interval(), d.Duration()));
    // The payload starts after the five header bytes TSentFrames describes. Its first ten bytes
    // are therefore the nine letters and a zero.
    QCOMPARE(frame.mid(5, 10), QByteArray("ABCDEFGHI\0", 10));
    d.edtName()->clear();
    // Interval 1 second and duration 1 minute: the floors the rules rows also fall back to.
    QCOMPARE(d.Interval(), uint16_t(1));
    QCOMPARE(d.Duration(), uint32_t(1));
    // As the default button, Start takes the Enter key.
    QVERIFY(d.btnStart()->isDefault());
    QCOMPARE(d.edtIntervalSec()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

// Each step is "box=text" (the box's text replaced, as typed over) or
// "box+" (its up arrow). Boxes: im, is, dd, dh, dm.
void TestRecordSet::rules_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("boxes"); // im is dd dh dm after the steps
    QTest::addColumn<uint>("interval");
    QTest::addColumn<uint>("duration");

    // An interval of 0:00 is raised to 0:01, so 1 second.
    QTest::newRow("interval 0:0") << "is=0" << "0 1 0 0 1" << 1u << 1u;
    QTest::newRow("interval minutes to 0") << "im=5 is=0 im=0" << "0 1 0 0 1" << 1u << 1u;
    // 59:59 plus one second: the seconds reach 60 and carry into the minutes, giving 60:00, 3600
    // s, the interval's top.
    QTest::newRow("59 min + 60 s") << "im=59 is=59 is+" << "60 0 0 0 1" << 3600u << 1u;
    // Once the minutes reach 60 the seconds are forced to 0.
    QTest::newRow("60 min with 30 s") << "is=30 im=60" << "60 0 0 0 1" << 3600u << 1u;
    QTest::newRow("seconds up at 60 min") << "im=60 is+" << "60 0 0 0 1" << 3600u << 1u;
    // Seconds typed past 59 carry one minute and drop the rest: 75 becomes 1:00, 60 s.
    QTest::newRow("typed 75 s") << "is=75" << "1 0 0 0 1" << 60u << 1u;
    // Carries chain through the duration boxes: 23:59 plus one minute becomes 1 day 0:00, 1440
    // minutes.
    QTest::newRow("23 h 59 min + 1 min") << "dh=23 dm=59 dm+" << "0 1 1 0 0" << 1u << 1440u;
    QTest::newRow("cleared minutes") << "dm=" << "0 1 0 0 1" << 1u << 1u;
    QTest::newRow("cleared hours") << "dh=5 dm=0 dh=" << "0 1 0 0 1" << 1u << 1u;
    // 30 hours carries one day and leaves 0 hours: 1440 + 1 = 1441 minutes.
    QTest::newRow("typed 30 h") << "dh=30" << "0 1 1 0 1" << 1u << 1441u;
    QTest::newRow("days to 0") << "dd=2 dm=0 dd=0" << "0 1 0 0 1" << 1u << 1u;
    // 99 minutes carries one hour and leaves 0: 3 hours, 180 minutes.
    QTest::newRow("typed 99 min") << "dh=2 dm=99" << "0 1 0 3 0" << 1u << 180u;
    // Days stop where the duration in minutes still fits 32 bits.
    QTest::newRow("too many days") << "dd=99999999999999999999" << "0 1 999999 0 1" << 1u << 1439998561u;
    // At the last day the hours reach 24 instead of carrying: 999999·1440 + 24·60 = 1440000000.
    QTest::newRow("hours at the last day")
        << "dd=999999 dh=23 dm=59 dm+" << "0 1 999999 24 0" << 1u << 1440000000u;
    QTest::newRow("minutes at the last hour")
        << "dd=999999 dh=24 dm=60" << "0 1 999999 24 0" << 1u << 1440000000u;
}

void TestRecordSet::rules()
{
    QFETCH(QString, steps);
    TfrmRecordSet d;
    const QHash<QString, TNumberBox*> boxes { { "im", d.IntervalMinBox() }, { "is", d.IntervalSecBox() },
        { "dd", d.DurationDaysBox() }, { "dh", d.DurationHrsBox() }, { "dm", d.DurationMinBox() } };
    // The box is picked by the first two characters. The text after "=" (mid(3)) replaces the
    // box's text, so "dm=" empties it.
    for (const QString& step : steps.split(' ')) {
        TNumberBox* box = boxes.value(step.left(2));
        QVERIFY2(box, qPrintable(step));
        if (step.at(2) == '+')
            box->UpButton()->click();
        else
            box->Edit()->setText(step.mid(3));
    }
    // Joined in the im is dd dh dm order, the order the "boxes" column uses.
    const QString shown = QStringList { d.edtIntervalMin()->text(), d.edtIntervalSec()->text(),
        d.edtDurationDays()->text(), d.edtDurationHrs()->text(), d.edtDurationMin()->text() }
                              .join(' ');
    QTEST(shown, "boxes");
    QTEST(uint(d.Interval()), "interval");
    QTEST(uint(d.Duration()), "duration");
}

void TestRecordSet::arrowsStayWithinLimits()
{
    TfrmRecordSet d;
    d.DurationMinBox()->DownButton()->click(); // 1 -> 0 -> floor back to 1
    QCOMPARE(d.edtDurationMin()->text(), QString("1"));
    // The days floor is 0, unlike the minutes, which floor at 1.
    d.DurationDaysBox()->DownButton()->click();
    QCOMPARE(d.edtDurationDays()->text(), QString("0"));
    d.edtDurationDays()->setText(QString::number(TfrmRecordSet::MaxDays));
    d.DurationDaysBox()->UpButton()->click();
    // The up arrow stops at MaxDays.
    QCOMPARE(d.edtDurationDays()->text(), QString::number(TfrmRecordSet::MaxDays));
    QCOMPARE(d.IntervalMinBox()->Max(), 60u);
    QCOMPARE(d.DurationHrsBox()->Max(), 24u);

    // Digits only.
    d.edtIntervalMin()->clear(); // becomes "0"
    QTest::keyClicks(d.edtIntervalMin(), "a-3");
    // The letter and the minus sign are refused; the "0" the cleared box got stays in front.
    QCOMPARE(d.edtIntervalMin()->text(), QString("03"));
    // 3 minutes plus the default 1 second: 3·60 + 1 = 181.
    QCOMPARE(d.Interval(), uint16_t(181));
}

void TestRecordSet::nameMustHoldMoreThanBlanks()
{
    TfrmRecordSet d;
    QTest::keyClicks(d.edtName(), "   ");
    // A name of blanks only turns the box red.
    QCOMPARE(d.edtName()->palette().color(QPalette::Base), QColor(Qt::red));
    d.btnStart()->click();
    // Start is refused, so the result stays Rejected.
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QTest::keyClicks(d.edtName(), "a");
    QVERIFY(d.edtName()->palette().color(QPalette::Base) != QColor(Qt::red));
    QVERIFY(d.CheckVal());
    QTest::keyClicks(d.edtName(), "bcdefghijkl");
    QCOMPARE(d.edtName()->text(), QString("   abcdef")); // nine characters at most: what the start command carries
    d.btnStart()->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.NameBytes(), QByteArray("   abcdef")); // as typed, blanks included
}

void TestRecordSet::tabGoesFromBoxToBox()
{
    TfrmRecordSet d;
    // Shown and active, so Tab moves real keyboard focus.
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.edtName()->setFocus();
    const QList<QLineEdit*> order { d.edtIntervalMin(), d.edtIntervalSec(), d.edtDurationDays(), d.edtDurationHrs(),
        d.edtDurationMin() };
    for (QLineEdit* next : order) {
        // Tab goes to whatever holds the focus and must land on the next box in the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // The arrow keys step the box that has the focus.
    QTest::keyClick(d.edtDurationMin(), Qt::Key_Up);
    // Up steps the focused box from 1 to 2, and Down steps it back.
    QCOMPARE(d.edtDurationMin()->text(), QStringLiteral("2"));
    QTest::keyClick(d.edtDurationMin(), Qt::Key_Down);
    QCOMPARE(d.edtDurationMin()->text(), QStringLiteral("1"));
}

QTEST_MAIN(TestRecordSet)
#include "tst_RecordSet.moc"
