// The saved-readings view: what it shows, and the user's delete, refresh and
// close around the download.
#include "RecordTestUtil.h"
#include "common/FakeDialogs.h"
#include "control/SentFrames.h"
#include "log/Save.h"
#include "protocol/Commander.h"
#include "protocol/Protocol.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {

struct TRig {
    TFakeDialogs dialogs;
    TRecordedPauses pauses;
    TCommander commander;
    TSentFrames sent { commander };
    TfrmSave view;

    TRig()
    {
        commander.DockForms()[DockSave] = &view;
        view.SetCommander(&commander);
        view.SetConnected(true);
    }
    // As the setting panel opens the view with a count.
    void Open(uint16_t total)
    {
        view.SetSaveCount(total);
        view.ShowView();
        view.SetRecordsPerPageText(QString::number(view.PagePoints()));
        view.StartRecordTimer();
        view.Download().LayoutTick();
    }
    static std::vector<uint8_t> Reply(float value, uint16_t flags = 0)
    {
        TReading r = Plain(0x3111, 1, value, 0x10, "V", flags);
        r.HasSaveTime = true;
        r.SaveTime = TPackedDateTime { 2024, 5, 1, 12, 30, 15 }.Encode();
        return SavedFrame(r);
    }
    void Deliver(const std::vector<uint8_t>& b) { commander.DockForms()[DockSave]->Receive(b.data(), uint32_t(b.size())); }
    void SelectRow(int row)
    {
        view.Model()->Flush();
        view.Grid()->selectRow(row);
    }
    QList<int> Codes() const { return sent.Codes(); }
};

} // namespace

class TestSave : public QObject {
    Q_OBJECT

private slots:
    void layoutOfTheView()
    {
        TRig rig;
        TfrmSave& v = rig.view;
        QCOMPARE(v.windowTitle(), QString("View Save"));
        QVERIFY(v.IsSave());
        QCOMPARE(v.ReportTitle(), QString("Save Data"));
        QCOMPARE(v.PagePoints(), 20);
        QStringList shown;
        for (QToolButton* b : v.findChildren<QToolButton*>())
            if (!b->isHidden())
                shown << b->text();
        for (const char* t : { "Save", "Print", "Refresh", "Delete", "Prior", "Next" })
            QVERIFY2(shown.contains(t), t);
        QVERIFY(!shown.contains("Clear"));
        QVERIFY(!shown.contains("Load"));
        QCOMPARE(v.PageBox()->text(), QString("1"));
        QVERIFY(v.TotalBox()->isReadOnly());
        QCOMPARE(v.TotalBox()->focusPolicy(), Qt::NoFocus);
        // Digits only.
        QTest::keyClicks(v.RecordsBox(), "1a-2");
        QCOMPARE(v.RecordsBox()->text(), QString("12"));
    }

    // Rows carry the index asked for, the meter's time stamp, every
    // auxiliary column, and "Lead Error" where the meter saw one.
    void rowsOfAPage()
    {
        TRig rig;
        rig.Open(45);
        QCOMPARE(rig.view.TotalBox()->text(), QString("45"));
        QCOMPARE(rig.view.RecordsBox()->text(), QString("20"));
        QCOMPARE(rig.view.PageCount(), 3);
        rig.Deliver(TRig::Reply(1.5f));
        rig.Deliver(TRig::Reply(2.5f, ReadingFlag::LEAD_X));
        QCOMPARE(rig.view.RecordCount(), 2);
        QCOMPARE(rig.view.RecordText(0, fNo), QString("1"));
        QCOMPARE(rig.view.RecordText(1, fNo), QString("2"));
        QCOMPARE(rig.view.RecordText(1, fMainValue), QString("Lead Error"));
        const QDateTime stamp(QDate(2024, 5, 1), QTime(12, 30, 15));
        QCOMPARE(rig.view.Model()->Store().Row(0).Time, OleFromDateTime(stamp));
        // The locale's own date-time text, seconds included.
        QCOMPARE(rig.view.RecordText(0, fTime), stamp.toString(rig.view.Model()->TimeFormat()));
        QVERIFY(rig.view.RecordText(0, fTime).contains("15"));
        for (int c = fAux1Value; c <= fAux3Unit; ++c)
            QVERIFY(!rig.view.Grid()->isColumnHidden(c));

        // The next page replaces the rows.
        rig.view.NextClick();
        QCOMPARE(rig.view.PageBox()->text(), QString("2"));
        rig.view.Download().PageTick();
        QCOMPARE(rig.view.RecordCount(), 0);
        rig.Deliver(TRig::Reply(3.0f)); // the answer to 3, asked before paging
        rig.Deliver(TRig::Reply(21.0f));
        QCOMPARE(rig.view.RecordCount(), 1);
        QCOMPARE(rig.view.RecordText(0, fNo), QString("21"));
        QCOMPARE(rig.view.RecordText(0, fMainValue), QString("21.0"));
    }

    void deleteAsksThenDeletesAndRecounts()
    {
        TRig rig;
        rig.Open(45);
        for (float v : { 1.0f, 2.0f, 3.0f })
            rig.Deliver(TRig::Reply(v));
        QVERIFY(!rig.view.DeleteButton()->isEnabled()); // nothing selected
        rig.SelectRow(1);
        QVERIFY(rig.view.DeleteButton()->isEnabled());

        rig.dialogs.MessageAnswers.push_back(QMessageBox::No);
        rig.sent.Clear();
        rig.view.DeleteClick();
        QCOMPARE(rig.dialogs.Messages, QStringList { "Are you sure that you want to delete this record?" });
        QVERIFY(rig.sent.Frames.empty());
        QCOMPARE(rig.view.RecordCount(), 3);

        rig.dialogs.MessageAnswers.push_back(QMessageBox::Yes);
        rig.view.DeleteClick();
        QCOMPARE(rig.Codes(), QList<int>({ Cmd::DeleteSave, Cmd::GetSaveCount }));
        QCOMPARE(rig.sent.Frames[0].Payload, QByteArray("\x02\x00", 2));
        QCOMPARE(rig.pauses.Pauses, std::vector<int>({ 300, 300 }));
        QCOMPARE(rig.view.RecordCount(), 2);
        QCOMPARE(rig.view.RecordText(1, fNo), QString("3"));
        // The download stopped: the page comes again with the new count.
        QVERIFY(!rig.view.Download().Downloading());
        QVERIFY(!rig.view.Download().ResendTimer().isActive());
    }

    void refreshAsksForTheCount()
    {
        TRig rig;
        rig.view.RefreshClick();
        QCOMPARE(rig.Codes(), QList<int> { Cmd::GetSaveCount });
    }

    // Closing mid-page: no further request, the table empties, and after
    // half a second the meter streams again. A late reply adds no row.
    void closingDuringADownload()
    {
        TRig rig;
        rig.Open(45);
        rig.Deliver(TRig::Reply(1.0f));
        rig.sent.Clear();
        rig.view.close();
        QCOMPARE(rig.view.RecordCount(), 0);
        QCOMPARE(rig.pauses.Pauses, std::vector<int> { 500 });
        QCOMPARE(rig.Codes(), QList<int> { Cmd::GetData });
        QCOMPARE(rig.sent.Frames[0].Payload, QByteArray("\x01", 1));
        QVERIFY(!rig.view.Download().ResendTimer().isActive());
        rig.Deliver(TRig::Reply(2.0f));
        QCOMPARE(rig.view.RecordCount(), 0);
        QCOMPARE(rig.sent.Frames.size(), size_t(1));
    }

    // The panel hides the view when the count drops to 0: that too
    // resumes the stream.
    void hiddenByThePanelResumesTheStream()
    {
        TRig rig;
        rig.Open(3);
        rig.sent.Clear();
        rig.view.HideView();
        QVERIFY(!rig.view.isVisible());
        QCOMPARE(rig.Codes(), QList<int> { Cmd::GetData });
    }

    // The cable is pulled mid-page: the rows stay, Save and Print stay,
    // nothing is sent then or on closing.
    void linkLostDuringADownload()
    {
        TRig rig;
        rig.Open(45);
        rig.Deliver(TRig::Reply(1.0f));
        rig.SelectRow(0);
        rig.view.SetConnected(false);
        rig.sent.Clear();
        QVERIFY(!rig.view.Download().ResendTimer().isActive());
        QVERIFY(!rig.view.DeleteButton()->isEnabled());
        QVERIFY(!rig.view.PageBox()->isEnabled());
        QCOMPARE(rig.view.RecordCount(), 1);
        rig.view.DeleteClick();
        rig.view.close();
        QVERIFY(rig.sent.Frames.empty());
        QVERIFY(rig.pauses.Pauses.empty());
        QVERIFY(rig.dialogs.Messages.isEmpty());
    }
};

QTEST_MAIN(TestSave)
#include "tst_save.moc"
