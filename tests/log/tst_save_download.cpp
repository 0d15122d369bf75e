// The saved-readings download without any widget: page layout, one request
// at a time, repeats and giving up, paging, and the replies that must not be
// taken for an index.
#include "RecordTestUtil.h"
#include "control/SentFrames.h"
#include "log/core/SaveDownload.h"
#include "protocol/Commander.h"
#include "protocol/Frame.h"
#include "protocol/MeterSession.h"
#include "protocol/Protocol.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The engine, its sent frames and the download, with a hand-driven meter
// whose reading i carries the value i.
struct TRig {
    TCommander commander;
    TSentFrames sent { commander };
    TMeterSession session { commander };
    TSaveDownload dl { &commander };
    // Index the download gave each reading, and the value the reading held.
    QList<QPair<int, int>> taken;
    int finishedComplete = 0;
    int finishedIncomplete = 0;

    TRig()
    {
        QObject::connect(&session, &TMeterSession::SavedReadingArrived, &dl, &TSaveDownload::Take);
        QObject::connect(&dl, &TSaveDownload::SavedReading,
            [this](uint16_t index, const TReading& r) { taken.append({ int(index), int(r.Main.Value) }); });
        QObject::connect(&dl, &TSaveDownload::Finished, [this](bool complete) {
            ++(complete ? finishedComplete : finishedIncomplete);
        });
    }

    static std::vector<uint8_t> Reply(int value, uint32_t time = 0x1234)
    {
        TReading r = Plain(0x3111, 1, float(value), 0x00);
        r.HasSaveTime = true;
        r.SaveTime = time;
        return SavedFrame(r);
    }
    // A reply from the meter, as the engine takes it from the cable: b is
    // its body from the code byte, with room for the checksum at the end.
    void Deliver(const std::vector<uint8_t>& b)
    {
        const std::vector<uint8_t> frame = BuildFrame(b[0], b.data() + 1, uint32_t(b.size() - 3));
        commander.Receive(frame.data(), uint32_t(frame.size()));
    }

    // Indexes asked for with Cmd_GetSave, in order.
    QList<int> Requests() const
    {
        QList<int> r;
        for (const TSentFrame& f : sent.Frames)
            if (f.Code == Cmd::GetSave && f.Payload.size() == 2)
                r << (uint8_t(f.Payload[0]) | uint8_t(f.Payload[1]) << 8);
        return r;
    }
    int LastRequest() const { return Requests().isEmpty() ? 0 : Requests().last(); }
    // Answers each request with the reading it names until the download stops.
    void AnswerAll()
    {
        for (int guard = 0; dl.Downloading() && guard < 70000; ++guard)
            Deliver(Reply(LastRequest()));
    }
    void Open(uint16_t total, const QString& perText)
    {
        dl.SetSaveCount(total);
        dl.SetRecordsPerPageText(perText);
        dl.LayoutTick();
    }
    QList<int> TakenIndexes() const
    {
        QList<int> r;
        for (const auto& t : taken)
            r << t.first;
        return r;
    }
};

QList<int> Range(int first, int last)
{
    QList<int> r;
    for (int i = first; i <= last; ++i)
        r << i;
    return r;
}

} // namespace

class TestSaveDownload : public QObject {
    Q_OBJECT

private slots:
    void layoutAndPage_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("perText");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("per");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("45 at 20, page 3") << 45 << "20" << 3 << 20 << 3 << 41 << 45;
        QTest::newRow("40 at 20, last page full") << 40 << "20" << 2 << 20 << 2 << 21 << 40;
        QTest::newRow("7 rewrites 20 to 7") << 7 << "20" << 1 << 7 << 1 << 1 << 7;
        QTest::newRow("no number is PagePoints") << 45 << "" << 2 << 20 << 3 << 21 << 40;
        QTest::newRow("0 is PagePoints") << 45 << "0" << 1 << 20 << 3 << 1 << 20;
        QTest::newRow("one reading") << 1 << "20" << 1 << 1 << 1 << 1 << 1;
        QTest::newRow("last 16-bit index") << 65535 << "20" << 3277 << 20 << 3277 << 65521 << 65535;
    }
    void layoutAndPage()
    {
        QFETCH(int, total);
        QFETCH(QString, perText);
        QFETCH(int, page);
        TRig rig;
        QSignalSpy perShown(&rig.dl, &TSaveDownload::RecordsPerPageChanged);
        rig.Open(uint16_t(total), perText);
        QTEST(perShown.last().at(0).toInt(), "per");
        QTEST(rig.dl.PageCount(), "pages");
        QVERIFY(!rig.dl.RecordTimer().isActive());
        QVERIFY(rig.dl.ResendTimer().isActive());
        rig.AnswerAll();
        if (page != 1) {
            rig.dl.SetCurrPage(page);
            rig.taken.clear();
            rig.sent.Clear();
            rig.dl.PageTick();
            rig.AnswerAll();
        }
        QFETCH(int, first);
        QFETCH(int, last);
        // One request per index, each reading taken for the index it answers.
        QCOMPARE(rig.Requests(), Range(first, last));
        QCOMPARE(rig.TakenIndexes(), Range(first, last));
        for (const auto& t : rig.taken)
            QCOMPARE(t.second, t.first);
        QCOMPARE(rig.finishedComplete, page != 1 ? 2 : 1);
        QVERIFY(!rig.dl.ResendTimer().isActive());
    }

    void emptyStoreAsksNothing()
    {
        TRig rig;
        rig.Open(0, "20");
        QCOMPARE(rig.dl.PageCount(), 0);
        QVERIFY(rig.Requests().isEmpty());
        QVERIFY(!rig.dl.Downloading());
        QVERIFY(!rig.dl.ResendTimer().isActive());
    }

    void paging_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("to");
        QTest::newRow("next") << 1 << "next" << 2;
        QTest::newRow("next wraps") << 3 << "next" << 1;
        QTest::newRow("prior") << 2 << "prior" << 1;
        QTest::newRow("prior wraps") << 1 << "prior" << 3;
        QTest::newRow("typed 99") << 1 << "99" << 3;
        QTest::newRow("typed 0") << 2 << "0" << 1;
        QTest::newRow("typed nothing") << 2 << "" << 1;
    }
    void paging()
    {
        QFETCH(int, from);
        QFETCH(QString, action);
        TRig rig;
        rig.Open(45, "20");
        rig.AnswerAll();
        rig.dl.SetCurrPage(from);
        rig.dl.PageTick();
        rig.AnswerAll();
        rig.sent.Clear();
        QSignalSpy shown(&rig.dl, &TSaveDownload::CurrPageChanged);
        if (action == "next")
            rig.dl.Next();
        else if (action == "prior")
            rig.dl.Prior();
        else
            rig.dl.SetPageText(action);
        QFETCH(int, to);
        QCOMPARE(rig.dl.CurrPage(), to);
        QCOMPARE(shown.last().at(0).toInt(), to);
        // Half a second later, not before.
        QVERIFY(rig.Requests().isEmpty());
        QVERIFY(rig.dl.PageTimer().isActive());
        QCOMPARE(rig.dl.PageTimer().interval(), 500);
        rig.dl.PageTick();
        QCOMPARE(rig.LastRequest(), (to - 1) * 20 + 1);
    }

    // Fewer readings than the page shown: the page box goes back to 1.
    void relayoutShrinksPages()
    {
        TRig rig;
        rig.Open(45, "20");
        rig.AnswerAll();
        rig.dl.SetCurrPage(3);
        rig.dl.PageTick();
        rig.AnswerAll();
        rig.dl.SetSaveCount(30);
        rig.dl.SetRecordsPerPageText("20");
        QVERIFY(rig.dl.RecordTimer().isActive());
        QCOMPARE(rig.dl.RecordTimer().interval(), 1000);
        rig.sent.Clear();
        rig.dl.LayoutTick();
        QCOMPARE(rig.dl.PageCount(), 2);
        QCOMPARE(rig.dl.CurrPage(), 1);
        QCOMPARE(rig.Requests(), QList<int> { 1 });
    }

    // An index the meter never answers: the request and three repeats, one
    // a second, then the page stays as it is.
    void unansweredIndexIsAskedFourTimes()
    {
        TRig rig;
        rig.Open(45, "20");
        for (int i = 1; i <= 4; ++i)
            rig.Deliver(TRig::Reply(i));
        rig.sent.Clear();
        for (int tick = 0; tick < 6 && rig.dl.ResendTimer().isActive(); ++tick)
            rig.dl.ResendTick();
        QCOMPARE(rig.Requests(), QList<int>({ 5, 5, 5 }));
        QVERIFY(!rig.dl.ResendTimer().isActive());
        QVERIFY(!rig.dl.Downloading());
        QCOMPARE(rig.dl.ResendNum(), 0);
        QCOMPARE(rig.finishedIncomplete, 1);
        // The first request for 5 went out with the reply to 4: four in all.
        // A reply that comes after giving up adds no row.
        rig.Deliver(TRig::Reply(5));
        QCOMPARE(rig.TakenIndexes(), Range(1, 4));
        QVERIFY(rig.sent.Frames.size() == 3);
    }

    // A repeated request answered twice: the second, identical answer is
    // not taken for the next index.
    void lateAnswerToARepeatIsDropped()
    {
        TRig rig;
        rig.Open(45, "20");
        rig.Deliver(TRig::Reply(1));
        rig.dl.ResendTick(); // 2 asked again
        rig.Deliver(TRig::Reply(2)); // the first answer, late
        rig.Deliver(TRig::Reply(2)); // the answer to the repeat
        rig.Deliver(TRig::Reply(3));
        QCOMPARE(rig.taken, (QList<QPair<int, int>> { { 1, 1 }, { 2, 2 }, { 3, 3 } }));
        QCOMPARE(rig.LastRequest(), 4);
    }

    // Two equal readings in a row without a repeat are both rows.
    void equalReadingsWithoutRepeatAreKept()
    {
        TRig rig;
        rig.Open(45, "20");
        rig.Deliver(TRig::Reply(7));
        rig.Deliver(TRig::Reply(7));
        QCOMPARE(rig.TakenIndexes(), QList<int>({ 1, 2 }));
    }

    // Paging while a request is on its way: its answer does not become the
    // first reading of the new page.
    void answerToALeftPageIsDropped()
    {
        TRig rig;
        rig.Open(45, "20");
        rig.Deliver(TRig::Reply(1)); // 2 is now asked for
        rig.dl.Next();
        rig.dl.PageTick(); // asks 21
        rig.taken.clear();
        rig.Deliver(TRig::Reply(2)); // the answer to 2
        rig.Deliver(TRig::Reply(21));
        rig.Deliver(TRig::Reply(22));
        QCOMPARE(rig.taken, (QList<QPair<int, int>> { { 21, 21 }, { 22, 22 } }));
        QCOMPARE(rig.Requests().mid(1), QList<int>({ 2, 21, 22, 23 }));
    }

    // If that answer was lost after all, the repeat fetches the first index.
    void lostAnswerOfALeftPageCostsOneRepeat()
    {
        TRig rig;
        rig.Open(45, "20");
        rig.Deliver(TRig::Reply(1));
        rig.dl.Next();
        rig.dl.PageTick();
        rig.Deliver(TRig::Reply(21)); // taken for the answer to 2
        QVERIFY(rig.dl.Downloading());
        rig.dl.ResendTick();
        QCOMPARE(rig.LastRequest(), 21);
        rig.Deliver(TRig::Reply(21));
        QCOMPARE(rig.taken.last(), qMakePair(21, 21));
    }

    // Stopped (view closed, reading deleted, link lost): nothing more is
    // asked and nothing that still arrives becomes a row.
    void abandonStopsAtOnce()
    {
        TRig rig;
        rig.Open(45, "20");
        rig.Deliver(TRig::Reply(1));
        rig.dl.Next(); // a page change pending too
        const int sent = int(rig.sent.Frames.size());
        rig.dl.Abandon();
        QVERIFY(!rig.dl.ResendTimer().isActive());
        QVERIFY(!rig.dl.PageTimer().isActive());
        QVERIFY(!rig.dl.RecordTimer().isActive());
        QCOMPARE(rig.finishedIncomplete, 1);
        rig.Deliver(TRig::Reply(2));
        rig.Deliver(TRig::Reply(3));
        QCOMPARE(rig.TakenIndexes(), QList<int> { 1 });
        QCOMPARE(int(rig.sent.Frames.size()), sent);
    }

    // A reply with code 3 that holds no whole saved reading is not taken;
    // the repeat asks for the index again.
    void shortReplyIsNotTaken()
    {
        TRig rig;
        rig.Open(45, "20");
        std::vector<uint8_t> cut = TRig::Reply(1);
        cut.resize(8);
        rig.Deliver(cut);
        QVERIFY(rig.taken.isEmpty());
        rig.dl.ResendTick();
        rig.Deliver(TRig::Reply(1));
        QCOMPARE(rig.taken, (QList<QPair<int, int>> { { 1, 1 } }));
    }
};

QTEST_GUILESS_MAIN(TestSaveDownload)
#include "tst_save_download.moc"
