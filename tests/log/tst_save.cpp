// The saved-readings view: what it shows, and the user's delete, refresh and
// close around the download.
#include "RecordTestUtil.h"
#include "common/FakeDialogs.h"
#include "control/SentFrames.h"
#include "log/Save.h"
#include "protocol/Commander.h"
#include "protocol/Protocol.h"

#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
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

    // The meter renumbers at once after a delete; the page keeps the old
    // numbers until it is fetched again. A second quick Delete is refused
    // until then, and a page fetched while the question was open is no
    // licence to delete whatever now stands in the selected row.
    void quickSecondDeleteWaitsForTheCurrentPage()
    {
        TRig rig;
        rig.Open(45);
        for (int v = 1; v <= 6; ++v)
            rig.Deliver(TRig::Reply(float(v)));
        rig.SelectRow(4); // NO. 5
        rig.dialogs.MessageAnswers = { QMessageBox::Yes, QMessageBox::Yes };
        rig.sent.Clear();
        rig.view.DeleteClick();
        QCOMPARE(rig.sent.Frames[0].Payload, QByteArray("\x05\x00", 2));
        rig.SelectRow(4); // shows NO. 6, which the meter now calls 5
        QCOMPARE(rig.view.RecordText(4, fNo), QString("6"));
        QVERIFY(!rig.view.DeleteButton()->isEnabled());
        rig.sent.Clear();
        rig.view.DeleteClick();
        QVERIFY(rig.sent.Frames.empty());

        // The count is back and the page is fetched again: Delete sends the
        // number the meter gives the selected reading now.
        rig.view.SetSaveCount(44);
        rig.view.Download().LayoutTick();
        for (int v : { 7, 1, 2, 3, 4, 6 }) // first the late answer to the request for 7
            rig.Deliver(TRig::Reply(float(v)));
        rig.SelectRow(4);
        QCOMPARE(rig.view.RecordText(4, fNo), QString("5"));
        QVERIFY(rig.view.DeleteButton()->isEnabled());

        // While the question is open the page is fetched again and another
        // reading comes into the row: nothing is deleted.
        rig.dialogs.MessageAnswers = { QMessageBox::Yes };
        rig.dialogs.DuringMessage = [&] {
            rig.view.Download().LayoutTick();
            for (int v : { 7, 1, 2, 3, 4, 7 })
                rig.Deliver(TRig::Reply(float(v)));
            rig.SelectRow(4);
        };
        rig.sent.Clear();
        rig.view.DeleteClick();
        QVERIFY(rig.sent.Codes().indexOf(Cmd::DeleteSave) < 0);
        QCOMPARE(rig.dialogs.Messages.last(), QString("The page has changed meanwhile; select the reading again."));
        rig.dialogs.MessageAnswers = { QMessageBox::Yes };
        rig.sent.Clear();
        rig.view.DeleteClick();
        QCOMPARE(rig.Codes(), QList<int>({ Cmd::DeleteSave, Cmd::GetSaveCount }));
        QCOMPARE(rig.sent.Frames[0].Payload, QByteArray("\x05\x00", 2));
    }

    // "page X of Y" beside the page box follows the layout and the paging.
    void pageOfPages()
    {
        TRig rig;
        QCOMPARE(rig.view.PageLabel()->text(), QString());
        rig.Open(45);
        QCOMPARE(rig.view.PageLabel()->text(), QString("page 1 of 3"));
        rig.view.PriorClick();
        QCOMPARE(rig.view.PageLabel()->text(), QString("page 3 of 3"));
        rig.view.PageBox()->selectAll();
        QTest::keyClicks(rig.view.PageBox(), "2");
        QCOMPARE(rig.view.PageLabel()->text(), QString("page 2 of 3"));
    }

    // Save all: every stored reading, one after the other, into one file,
    // with a progress bar; then the page shown comes again. Nothing is
    // written when the meter stops answering.
    void saveAll()
    {
        TRig rig;
        QTemporaryDir dir;
        rig.Open(3);
        rig.Deliver(TRig::Reply(1.0f));
        rig.dialogs.FileAnswers = { dir.filePath("all.xls") };
        rig.sent.Clear();
        rig.view.SaveAllButton()->click();
        QVERIFY(rig.view.AllDownload());
        QVERIFY(rig.view.SaveAllProgress()->isVisible());
        QCOMPARE(rig.view.SaveAllProgress()->maximum(), 3);
        QVERIFY(!rig.view.RefreshButton()->isEnabled());
        for (int v = 1; v <= 2; ++v)
            rig.Deliver(TRig::Reply(float(v)));
        QCOMPARE(rig.view.SaveAllProgress()->value(), 2);
        rig.Deliver(TRig::Reply(3.0f));
        QVERIFY(!rig.view.AllDownload());
        QVERIFY(!rig.view.SaveAllProgress()->isVisible());
        QCOMPARE(rig.dialogs.Messages, QStringList { "The file was saved." });
        QList<int> asked;
        for (const auto& f : rig.sent.Frames)
            if (f.Code == Cmd::GetSave)
                asked << uint8_t(f.Payload[0]);
        QCOMPARE(asked, QList<int>({ 1, 2, 3, 1 })); // all three, then the page again
        QFile file(dir.filePath("all.xls"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 1 + 3 + 1); // heading, three rows, the end
        QVERIFY(lines[3].startsWith("3\t"));

        rig.dialogs.FileAnswers = { dir.filePath("part.xls") };
        rig.view.SaveAllButton()->click();
        rig.Deliver(TRig::Reply(1.0f));
        for (int i = 0; i <= TSaveDownload::MaxResends; ++i)
            rig.view.AllDownload()->ResendTick();
        QVERIFY(!rig.view.AllDownload());
        QCOMPARE(rig.dialogs.Messages.last(),
            QString("The meter stopped sending its stored readings after 1 of 3; no file was written."));
        QVERIFY(!QFile::exists(dir.filePath("part.xls")));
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
