// The recording view driven through its replies and controls, with the
// engine's frames recorded instead of written to a cable.
#include "TrendTestUtil.h"
#include "common/ClockTimer.h"
#include "common/FakeDialogs.h"
#include "protocol/Commander.h"
#include "trend/Trend.h"
#include "trend/core/RecordingFile.h"
#include "waveform/Waveform.h"
#include "waveform/WaveformFormat.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <mutex>

using namespace TrendTest;

namespace {

// Frames sent, from the GUI thread and from the download worker.
struct TFrames {
    std::mutex lock;
    std::vector<std::pair<int, QByteArray>> frames;
    explicit TFrames(TCommander& c)
    {
        c.SetOnSend([this](const uint8_t* d, uint32_t n) {
            std::lock_guard g(lock);
            frames.push_back({ d[4], QByteArray(reinterpret_cast<const char*>(d + 5), int(n) - 7) });
            return true;
        });
    }
    // "code:payload-hex" of every frame, in order.
    QStringList list()
    {
        std::lock_guard g(lock);
        QStringList r;
        for (const auto& [code, payload] : frames)
            r << QString::number(code) + ':' + QString::fromLatin1(payload.toHex());
        return r;
    }
    void clear()
    {
        std::lock_guard g(lock);
        frames.clear();
    }
};

QString desc(int index) { return QString("12:%1").arg(QString::fromLatin1(QByteArray::fromRawData(reinterpret_cast<const char*>(&index), 2).toHex())); }
QString sample(int rec, uint32_t first)
{
    QByteArray p;
    p.append(char(rec)).append(char(rec >> 8));
    for (int i = 0; i < 4; ++i)
        p.append(char(first >> (8 * i)));
    return "13:" + QString::fromLatin1(p.toHex());
}

struct TRig {
    TVirtualClock clock;
    TFakeDialogs dialogs;
    TRecordedPauses pauses;
    TCommander commander;
    TFrames sent { commander };
    TfrmTrend view;
    QTemporaryDir dir;
    TRig()
    {
        view.SetCommander(&commander);
        view.resize(785, 596);
    }
    void feed(const std::vector<uint8_t>& r) { view.Receive(r.data(), uint32_t(r.size())); }
    void describe(uint32_t samples, uint8_t maxSt = 0x30)
    {
        TDesc d;
        d.Samples = samples;
        d.MaxSt = maxSt;
        feed(DescReply(d));
    }
    // Count 5, recording 2 selected, its description answered.
    void start(uint32_t samples)
    {
        view.SetCount(5);
        view.SetCurrIndex(2);
        describe(samples);
    }
    bool idle() const
    {
        return view.TopToolbar()->isEnabled() && view.SaveButton()->isEnabled() && !view.StopButton()->isEnabled();
    }
    bool downloading() const { return !view.TopToolbar()->isEnabled() && view.StopButton()->isEnabled(); }
    // Lets the worker send what it was asked to.
    bool settle() { return QTest::qWaitFor([&] { return view.Download().WorkerIdle(); }); }
    QString path(const char* name) const { return dir.filePath(name); }
    QByteArray file(const char* name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

class TestTrendView : public QObject {
    Q_OBJECT

private slots:
    void navigation_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("paused");
        QTest::newRow("prior on the first") << 1 << "prior" << 5 << false;
        QTest::newRow("next on the last") << 5 << "next" << 1 << false;
        QTest::newRow("next inside") << 2 << "next" << 3 << true;
        QTest::newRow("typed 0") << 3 << "0" << 5 << false;
        QTest::newRow("typed 9") << 3 << "9" << 1 << false;
        QTest::newRow("typed 4") << 3 << "4" << 4 << true;
        QTest::newRow("typed past 16 bits") << 3 << "65540" << 4 << true;
    }
    void navigation()
    {
        QFETCH(int, current);
        QFETCH(QString, action);
        TRig rig;
        rig.view.SetCount(5);
        rig.view.SetCurrIndex(uint16_t(current));
        QVERIFY(!rig.view.IntervalTimer()->isActive()); // the program's own text starts no timer
        rig.sent.clear();
        rig.pauses.Pauses.clear();
        if (action == "prior")
            rig.view.PrevButton()->click();
        else if (action == "next")
            rig.view.NextButton()->click();
        else {
            rig.view.IndexBox()->clear();
            QTest::keyClicks(rig.view.IndexBox(), action);
            QVERIFY(rig.view.IntervalTimer()->isActive());
            rig.clock.Advance(999);
            QVERIFY(rig.sent.list().isEmpty());
            rig.clock.Advance(1);
            QVERIFY(!rig.view.IntervalTimer()->isActive());
        }
        QFETCH(int, selected);
        QCOMPARE(rig.view.CurrIndex(), uint16_t(selected));
        QCOMPARE(rig.view.IndexBox()->text(), QString::number(selected));
        QCOMPARE(rig.sent.list(), QStringList { desc(selected) });
        QFETCH(bool, paused);
        QCOMPARE(rig.pauses.Pauses, paused ? std::vector<int> { 200 } : std::vector<int> {});
    }

    void countZeroSelectsNothing()
    {
        TRig rig;
        rig.view.SetCurrIndex(1);
        rig.view.NextButton()->click();
        QVERIFY(rig.sent.list().isEmpty());
        QVERIFY(!rig.view.LowerToolbar()->isEnabled());
        rig.view.SetCount(3);
        QCOMPARE(rig.view.RecordCountBox()->text(), QString("3"));
        QVERIFY(rig.view.LowerToolbar()->isEnabled());
    }

    // Description, blocks, plot and read-out, with the toolbars following.
    void downloadAndReadOut()
    {
        TRig rig;
        rig.start(4);
        QCOMPARE(rig.view.NameBox()->text(), QString("BATT"));
        QCOMPARE(rig.view.MaxBox()->text(), "1" + QLocale::system().decimalPoint() + "500");
        QCOMPARE(rig.view.MaxUnitLabel()->text(), QString("V"));
        QCOMPARE(rig.view.StartTimeBox()->text(), QString("2017/05/23 09:04:05")); // as the time axis writes dates
        // The count and index boxes carry their names.
        for (auto [box, name] : { std::pair { rig.view.RecordCountBox(), "Count:" }, std::pair { rig.view.IndexBox(), "Index:" } }) {
            const auto labels = rig.view.findChildren<QLabel*>();
            QVERIFY(std::any_of(labels.begin(), labels.end(), [&](QLabel* l) { return l->buddy() == box && l->text() == name; }));
        }
        QCOMPARE(rig.view.SamplesBox()->text(), QString("4"));
        QVERIFY(rig.downloading());
        QVERIFY(rig.view.DownloadProgress()->isVisibleTo(&rig.view));
        QVERIFY(!rig.view.Chart()->AllowZoom() && !rig.view.Chart()->IndicatorShow());
        QTRY_VERIFY(rig.sent.list().contains(sample(2, 1)));

        auto s = Samples(0, 4);
        s[1].Time = Packed(2017, 13, 23, 9, 4, 6); // counted, kept, not plotted
        s[2].Status = 0x32; // -OL
        s[3].Status = 0x21;
        rig.feed(BlockReply(s));
        QVERIFY(rig.idle());
        QVERIFY(!rig.view.DownloadProgress()->isVisibleTo(&rig.view));
        QCOMPARE(rig.view.Download().SampleData().Count(), 4u);
        QCOMPARE(rig.view.Chart()->MainSeries()->BackYValues().size(), size_t(3));
        QCOMPARE(rig.view.Chart()->AxisYFormat(), QString("%.3f"));
        QVERIFY(rig.view.Chart()->AllowZoom() && rig.view.Chart()->IndicatorShow());

        const QStringList values { "    0" + QLocale::system().decimalPoint() + "000", "-OL", "OL" };
        for (int i = 0; i < 3; ++i) {
            bool handled = false;
            rig.view.Chart()->OnIndicatorValue()(uint32_t(i), handled);
            QVERIFY(handled);
            QCOMPARE(rig.view.YValueBox()->text(), values[i]);
            QCOMPARE(rig.view.SampleIndexBox()->text(), QString::number(i + 1));
        }
        const QChar ds = WaveformFormat::SystemDateSeparator(), ts = WaveformFormat::SystemTimeSeparator();
        QCOMPARE(rig.view.XValueBox()->text(), QString("2017") + ds + "05" + ds + "23 09" + ts + "04" + ts + "08");
    }

    // A recording whose points all show 0 decimals keeps the format that
    // the one before left.
    void yFormatKeptAtThreeDecimals()
    {
        TRig rig;
        rig.start(2);
        rig.feed(BlockReply(Samples(0, 2)));
        QCOMPARE(rig.view.Chart()->AxisYFormat(), QString("%.3f"));
        rig.view.SetCurrIndex(3);
        rig.describe(2);
        auto s = Samples(0, 2);
        s[0].Status = s[1].Status = 0;
        rig.feed(BlockReply(s));
        QCOMPARE(rig.view.MaxDot(), uint8_t(0));
        QCOMPARE(rig.view.Chart()->AxisYFormat(), QString("%.3f"));
    }

    void stopBeforeFirstBlockAndNothingAnnounced()
    {
        TRig rig;
        rig.start(500);
        QTRY_VERIFY(!rig.sent.list().filter("13:").isEmpty());
        rig.view.StopButton()->click();
        QVERIFY(rig.idle());
        QVERIFY(!rig.view.DownloadProgress()->isVisibleTo(&rig.view));
        // A block that was on its way still comes in and is kept, unplotted.
        rig.feed(BlockReply(Samples(0, 250)));
        QCOMPARE(rig.view.Download().SampleData().Count(), 250u);
        QVERIFY(rig.idle());
        QCOMPARE(rig.view.Chart()->MainSeries()->BackYValues().size(), size_t(0));

        rig.view.SetCurrIndex(3);
        rig.describe(0);
        QVERIFY(rig.idle());
    }

    // Stopped midway: the toolbar is back at once and nothing runs on that
    // could end a later download.
    void stopMidwayIdlesAtOnce()
    {
        TRig rig;
        rig.start(500);
        rig.feed(BlockReply(Samples(0, 250)));
        rig.view.StopButton()->click();
        QVERIFY(rig.idle());
        QCOMPARE(rig.clock.NextDue(), int64_t(-1));
        QCOMPARE(rig.view.Chart()->MainSeries()->BackYValues().size(), size_t(0));
    }

    // The link closes during a download (a pulled cable): what came is
    // plotted, and the view says how far it came.
    void cutDownloadShowsWhatCame()
    {
        TRig rig;
        rig.start(500);
        rig.feed(BlockReply(Samples(0, 250)));
        auto* note = rig.view.findChild<QLabel*>("lblNote");
        QVERIFY(note);
        QVERIFY(!note->isVisibleTo(&rig.view));
        rig.view.DeviceClosing();
        QVERIFY(rig.idle());
        QCOMPARE(rig.view.Chart()->MainSeries()->BackYValues().size(), size_t(250));
        QVERIFY(note->isVisibleTo(&rig.view));
        QVERIFY2(note->text().contains("250 of 500"), qPrintable(note->text()));
        // Closing the link again, with nothing downloading, adds nothing.
        rig.view.DeviceClosing();
        QCOMPARE(rig.view.Chart()->MainSeries()->BackYValues().size(), size_t(250));
        // The next recording starts with no note.
        rig.view.NextButton()->click();
        rig.describe(2);
        QVERIFY(!note->isVisibleTo(&rig.view));
    }

    // The request goes unanswered through two repeats: the download ends
    // with the toolbar back and a message saying how far it came.
    void givingUpSaysSo()
    {
        TRig rig;
        rig.start(500);
        QVERIFY(rig.settle());
        rig.feed(BlockReply(Samples(0, 250)));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(rig.settle());
            rig.clock.Advance(TTrendDownload::DefaultRepeatMs);
        }
        QVERIFY(rig.idle());
        QVERIFY(!rig.view.DownloadProgress()->isVisibleTo(&rig.view));
        QCOMPARE(rig.dialogs.Messages, QStringList { "The meter stopped sending record 2 after 250 of 500 samples." });
        QCOMPARE(rig.sent.list().filter("13:").size(), 4);
    }

    // The read-out of the indicator belongs to the points it reads: a new
    // recording, or a loaded one, empties it.
    void readOutGoesWithThePoints()
    {
        TRig rig;
        rig.start(3);
        rig.feed(BlockReply(Samples(0, 3)));
        rig.dialogs.FileAnswers = { rig.path("a.rd") };
        rig.view.SaveButton()->click();
        const auto readOut = [&] {
            bool handled = false;
            rig.view.Chart()->OnIndicatorValue()(2, handled);
            return QStringList { rig.view.SampleIndexBox()->text(), rig.view.XValueBox()->text(),
                rig.view.YValueBox()->text() };
        };
        const auto empty = [&] {
            return rig.view.SampleIndexBox()->text().isEmpty() && rig.view.XValueBox()->text().isEmpty()
                && rig.view.YValueBox()->text().isEmpty();
        };
        QCOMPARE(readOut().first(), QString("3"));
        rig.view.NextButton()->click();
        rig.describe(2);
        QVERIFY(empty());
        rig.feed(BlockReply(Samples(0, 2)));
        rig.dialogs.FileAnswers = { rig.path("a.rd") };
        rig.view.OpenButton()->click();
        QVERIFY(rig.view.IsLoadMode());
        QVERIFY(empty());
    }

    // Stopped, then a file loaded before the meter's last block came: the
    // block is not added to the loaded recording, in load mode or after
    // Exit, so saving writes the file's samples only. It was the answer the
    // stopped download was owed: the next download takes its first block.
    void meterBlockAfterALoad()
    {
        TRig rig;
        rig.start(250);
        rig.feed(BlockReply(Samples(0, 250)));
        rig.dialogs.FileAnswers = { rig.path("a.rd") };
        rig.view.SaveButton()->click();

        rig.view.SetCurrIndex(3);
        rig.describe(301);
        QVERIFY(rig.settle());
        QCOMPARE(rig.sent.list().last(), sample(3, 1));
        rig.view.StopButton()->click();
        rig.dialogs.FileAnswers = { rig.path("a.rd") };
        rig.view.OpenButton()->click();
        QVERIFY(rig.view.IsLoadMode());
        rig.feed(BlockReply(Samples(0, 51)));
        rig.dialogs.FileAnswers = { rig.path("b.rd") };
        rig.view.SaveButton()->click();
        QCOMPARE(rig.file("b.rd"), rig.file("a.rd"));
        rig.view.CloseLoadModeButton()->click();
        rig.feed(BlockReply(Samples(0, 51)));
        QCOMPARE(rig.view.Download().SampleData().Count(), 250u);
        QCOMPARE(rig.view.Chart()->MainSeries()->BackYValues().size(), size_t(250));

        rig.view.SetCurrIndex(2);
        rig.describe(300);
        QVERIFY(rig.settle());
        QCOMPARE(rig.sent.list().last(), sample(2, 1));
        rig.feed(BlockReply(Samples(0, 250)));
        QCOMPARE(rig.view.Download().SampleData().Count(), 250u);
        QVERIFY(rig.settle());
        QCOMPARE(rig.sent.list().last(), sample(2, 251));
        rig.feed(BlockReply(Samples(250, 50)));
        QVERIFY(rig.idle());
        QCOMPARE(rig.view.Chart()->MainSeries()->BackYValues().size(), size_t(300));
    }

    // Stopped after its first block: every file holds the samples that
    // came, the text export too, the same bytes zr417a-cli writes.
    void stoppedDownloadSavesWhatCame()
    {
        TRig rig;
        rig.start(600);
        rig.feed(BlockReply(Samples(0, 250)));
        QCOMPARE(rig.view.Download().SampleData().Count(), 250u);
        rig.view.StopButton()->click();
        QVERIFY(rig.idle());
        rig.dialogs.FileAnswers = { rig.path("part.xls"), rig.path("part.csv"), rig.path("part.rd") };
        for (int i = 0; i < 3; ++i)
            rig.view.SaveButton()->click();
        QCOMPARE(rig.dialogs.Messages, QStringList(3, "File saved successfully."));
        QCOMPARE(rig.file("part.xls").count(QByteArray("\r\0\n\0", 4)), 13 + 250);
        const QLocale locale = rig.commander.Fs();
        QCOMPARE(rig.file("part.xls"), RecordingFileBytes(rig.view.Download(), TRecordingFormat::Xls, locale));
        QCOMPARE(rig.file("part.csv"), RecordingFileBytes(rig.view.Download(), TRecordingFormat::Csv, locale));
        QCOMPARE(rig.file("part.rd"), RecordingFileBytes(rig.view.Download(), TRecordingFormat::Rd, locale));
    }

    void filesSaveAndLoad()
    {
        TRig rig;
        rig.start(600);
        for (uint32_t at = 0; at < 600; at += 200)
            rig.feed(BlockReply(Samples(at, 200)));
        QVERIFY(rig.idle());

        rig.dialogs.FileAnswers = { rig.path("REC.Xls"), rig.path("rec.txt"), rig.path("rec"), rig.path("plain") };
        rig.dialogs.FilterAnswers = { "", "", "CSV(*.csv)", "Excel File(*.xls)" };
        for (int i = 0; i < 4; ++i)
            rig.view.SaveButton()->click();
        // The form that loads again is first and offered.
        QCOMPARE(rig.dialogs.FileFilters.first(), QString("Record Data(*.rd);;Excel File(*.xls);;CSV(*.csv)"));
        QCOMPARE(rig.dialogs.OfferedFilters.first(), QString("Record Data(*.rd)"));
        QCOMPARE(rig.dialogs.Messages, QStringList(4, "File saved successfully."));
        QVERIFY(rig.file("REC.Xls").startsWith("\xFF\xFE" "D\0e\0s\0"));
        QCOMPARE(rig.file("REC.Xls").count(QByteArray("\r\0\n\0", 4)), 13 + 600);
        // The screen writes the start as the axis does; the file keeps its own form.
        const char16_t start[] = u"Start: 17/05/23 09:04:05";
        QVERIFY(rig.file("REC.Xls").contains(QByteArray(reinterpret_cast<const char*>(start), sizeof start - 2)));
        QVERIFY(rig.file("rec.csv").startsWith("Index,Time,Value,Status,Unit\r\n1,2017-05-23T09:04:05,0.000,,V\r\n"));
        QVERIFY(rig.file("plain.xls").startsWith("\xFF\xFE"));
        const QByteArray rd = rig.file("rec.txt");
        QCOMPARE(rd.left(2), QByteArray("\x78\x9C"));

        // Loaded read-only; the same bytes written again.
        QFile::setPermissions(rig.path("rec.txt"), QFile::ReadOwner);
        TRig other;
        other.dialogs.FileAnswers = { rig.path("rec.txt"), other.path("again.rd") };
        other.view.OpenButton()->click();
        QCOMPARE(other.dialogs.FileFilters, QStringList { "Record Data(*.rd)" });
        QCOMPARE(other.dialogs.Messages, QStringList { "The file was loaded." });
        QVERIFY(other.view.IsLoadMode());
        QVERIFY(other.view.CloseLoadModeButton()->isEnabled() && other.view.OpenButton()->isEnabled());
        QVERIFY(!other.view.RefreshButton()->isEnabled() && !other.view.DeleteButton()->isEnabled());
        QVERIFY(!other.view.NextButton()->isEnabled() && other.view.SaveButton()->isEnabled());
        QCOMPARE(other.view.Chart()->MainSeries()->BackYValues().size(), size_t(600));
        QVERIFY(!other.view.DownloadProgress()->isVisibleTo(&other.view));
        // Indicator, zoom and read-out as after a download.
        QVERIFY(other.view.Chart()->IndicatorShow() && other.view.Chart()->AllowZoom());
        bool handled = false;
        other.view.Chart()->OnIndicatorValue()(5, handled);
        QCOMPARE(other.view.SampleIndexBox()->text(), QString("6"));
        QVERIFY(!other.view.YValueBox()->text().isEmpty());
        QVERIFY(other.view.YValueBox()->isEnabled() && other.view.XValueBox()->isEnabled());
        QVERIFY(!other.view.StopButton()->isEnabled());
        QVERIFY(other.sent.list().isEmpty());
        other.view.SaveButton()->click();
        QCOMPARE(other.file("again.rd"), rd);
    }

    // In a language whose file types read otherwise, the type chosen is
    // still known by its place in the list.
    void saveTypeByPlaceInTranslatedList()
    {
        struct TBrackets : QTranslator {
            bool isEmpty() const override { return false; }
            QString translate(const char* context, const char* source, const char*, int) const override
            {
                return qstrcmp(context, "TfrmTrend") == 0 ? QStringLiteral("[%1]").arg(QLatin1String(source)) : QString();
            }
        } brackets;
        QCoreApplication::installTranslator(&brackets);
        TRig rig;
        rig.start(200);
        rig.feed(BlockReply(Samples(0, 200)));
        QVERIFY(rig.idle());
        rig.dialogs.FileAnswers = { rig.path("a"), rig.path("b") };
        rig.dialogs.FilterAnswers = { "[CSV(*.csv)]", "[Excel File(*.xls)]" };
        rig.view.SaveButton()->click();
        rig.view.SaveButton()->click();
        QCoreApplication::removeTranslator(&brackets);
        QCOMPARE(rig.dialogs.FileFilters.first(), QString("[Record Data(*.rd)];;[Excel File(*.xls)];;[CSV(*.csv)]"));
        QVERIFY(rig.file("a.csv").startsWith("Index,Time,Value,Status,Unit\r\n"));
        QVERIFY(rig.file("b.xls").startsWith("\xFF\xFE"));
    }

    void loadRefusals()
    {
        TRig rig;
        rig.start(2);
        rig.feed(BlockReply(Samples(0, 2)));
        QFile bad(rig.path("bad.rd"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("\x78\x9C not really");
        bad.close();
        rig.dialogs.FileAnswers = { rig.path("bad.rd"), rig.path("missing.rd") };
        rig.view.OpenButton()->click();
        rig.view.OpenButton()->click();
        QCOMPARE(rig.dialogs.Messages.size(), 2);
        QCOMPARE(rig.dialogs.Messages[0], QString("Failed to load file,format error!"));
        QVERIFY(rig.dialogs.Messages[1].startsWith("Failed to load file."));
        QVERIFY(!rig.view.IsLoadMode());
        QCOMPARE(rig.view.Chart()->MainSeries()->BackYValues().size(), size_t(2));

        TRig empty;
        empty.dialogs.FileAnswers = { empty.path("x.rd") };
        empty.view.SaveButton()->click();
        QCOMPARE(empty.dialogs.Messages, QStringList { "There is no record to save." });
        QVERIFY(!QFile::exists(empty.path("x.rd")));
    }

    void deleteAsksFirst()
    {
        TRig rig;
        rig.view.SetCount(5);
        rig.view.SetCurrIndex(4);
        rig.describe(0);
        rig.sent.clear();
        rig.dialogs.MessageAnswers = { QMessageBox::No, QMessageBox::Yes };
        rig.view.DeleteButton()->click();
        QVERIFY(rig.sent.list().isEmpty());
        rig.pauses.Pauses.clear();
        rig.view.DeleteButton()->click();
        QCOMPARE(rig.dialogs.Messages, QStringList(2, "Are you sure that you want to delete this record?"));
        QCOMPARE(rig.sent.list(), QStringList({ "15:0400", "14:" }));
        QCOMPARE(rig.pauses.Pauses, std::vector<int> { 300 });
    }

    // The meter renumbers at once after a delete: until its count and the
    // next description are back, the recording shown has another number
    // there, and a second Delete is refused. So is a Delete while the
    // description of the index shown is still on its way (Next clicked),
    // and the answer to a request that a newer one replaced is not taken.
    void deleteWaitsForTheRecordingShown()
    {
        TRig rig;
        rig.view.SetCount(5);
        rig.view.SetCurrIndex(2);
        rig.describe(0);
        rig.dialogs.MessageAnswers = { QMessageBox::Yes, QMessageBox::Yes };
        rig.view.DeleteButton()->click();
        QVERIFY(!rig.view.DeleteButton()->isEnabled());
        rig.sent.clear();
        rig.view.btnDeleteClick();
        QVERIFY(rig.sent.list().isEmpty());
        QCOMPARE(rig.dialogs.Messages.size(), 1);

        // The count is back; the panel selects the recording again.
        rig.view.SetCount(4);
        rig.view.SetCurrIndex(2);
        QCOMPARE(rig.sent.list(), QStringList { desc(2) });
        rig.view.btnDeleteClick();
        QCOMPARE(rig.sent.list(), QStringList { desc(2) });
        rig.view.SetCurrIndex(2); // asked once more before the answer came
        rig.describe(0); // answers the first request: the second is still owed
        QVERIFY(!rig.view.DeleteButton()->isEnabled());
        TDesc other;
        other.Name = "NEXT";
        rig.feed(DescReply(other));
        QCOMPARE(rig.view.NameBox()->text(), QString("NEXT"));
        QVERIFY(rig.view.DeleteButton()->isEnabled());

        // Next clicked twice: the first answer is passed over.
        rig.view.NextButton()->click();
        rig.view.NextButton()->click();
        rig.describe(0);
        QCOMPARE(rig.view.NameBox()->text(), QString("NEXT"));
        rig.feed(DescReply(TDesc {}));
        QCOMPARE(rig.view.NameBox()->text(), QString("BATT"));
        QCOMPARE(rig.view.CurrIndex(), uint16_t(4));

        // A description that never comes: the index shown is not the
        // recording held, so Delete stays off until they agree again; the
        // description still owed does not block it for ever.
        rig.view.NextButton()->click();
        QVERIFY(!rig.view.DeleteButton()->isEnabled());
        rig.clock.Advance(TfrmTrend::DescWaitMs);
        QVERIFY(!rig.view.DeleteButton()->isEnabled());
        rig.view.PrevButton()->click();
        QVERIFY(!rig.view.DeleteButton()->isEnabled());
        rig.clock.Advance(TfrmTrend::DescWaitMs);
        QVERIFY(rig.view.DeleteButton()->isEnabled());
        rig.dialogs.MessageAnswers = { QMessageBox::Yes };
        rig.sent.clear();
        rig.view.DeleteButton()->click();
        QCOMPARE(rig.sent.list(), QStringList({ "15:0400", "14:" }));
    }

    // Refresh after a download: the panel resets the sample cursor with the
    // count before it selects the recording again. The first block of the
    // new download is taken at once (no answer to the finished one is owed).
    void refreshAfterADownloadTakesTheFirstBlock()
    {
        TRig rig;
        rig.start(10);
        QVERIFY(rig.settle());
        rig.feed(BlockReply(Samples(0, 10)));
        QVERIFY(rig.idle());
        rig.view.SetCount(5);
        rig.view.SetSampleReadIndex(1);
        rig.view.SetCurrIndex(2);
        rig.sent.clear();
        rig.describe(10);
        QVERIFY(rig.settle());
        QCOMPARE(rig.sent.list(), QStringList { sample(2, 1) });
        rig.feed(BlockReply(Samples(0, 10)));
        QCOMPARE(rig.view.Download().SampleData().Count(), 10u);
        QVERIFY(rig.idle());
        QCOMPARE(rig.view.Chart()->MainSeries()->BackYValues().size(), size_t(10));
    }

    // A number typed before a file was loaded comes into the index box in
    // load mode, where it asks for nothing. The description asked for before
    // is still the one that comes after Exit: its samples are asked for
    // under the number it was asked by, not the one shown.
    void descriptionKeepsTheNumberItWasAskedBy()
    {
        TRig rig;
        rig.view.show();
        rig.start(2);
        rig.feed(BlockReply(Samples(0, 2)));
        rig.dialogs.FileAnswers = { rig.path("a.rd") };
        rig.view.SaveButton()->click();
        rig.view.PrevButton()->click();
        rig.view.IndexBox()->clear();
        QTest::keyClicks(rig.view.IndexBox(), "3");
        rig.dialogs.FileAnswers = { rig.path("a.rd") };
        rig.view.OpenButton()->click();
        QVERIFY(rig.view.IsLoadMode());
        rig.clock.Advance(1000);
        QCOMPARE(rig.view.CurrIndex(), uint16_t(3));
        rig.view.CloseLoadModeButton()->click();
        rig.sent.clear();
        rig.describe(10);
        QVERIFY(rig.settle());
        QCOMPARE(rig.sent.list(), QStringList { sample(1, 1) });
        QVERIFY(!rig.view.DeleteButton()->isEnabled());
    }

    // After a delete the recording shown is gone from the meter: Delete stays
    // off until the next description is taken, also when the one asked for
    // never comes (it would delete the recording that took its number).
    // An answer passed over while the one counted on never came (a number
    // the meter no longer has goes unanswered) has the recording selected
    // asked for once more.
    void deleteWaitsAfterALostDescription()
    {
        TRig rig;
        rig.view.show();
        rig.start(0);
        rig.dialogs.MessageAnswers = { QMessageBox::Yes };
        rig.view.DeleteButton()->click();
        rig.view.SetCount(4);
        rig.view.SetCurrIndex(2);
        rig.clock.Advance(TfrmTrend::DescWaitMs);
        QVERIFY(!rig.view.DeleteButton()->isEnabled());

        rig.view.NextButton()->click();
        rig.view.NextButton()->click();
        TDesc next;
        next.Name = "NEXT";
        rig.feed(DescReply(next));
        QCOMPARE(rig.view.NameBox()->text(), QString("BATT"));
        rig.sent.clear();
        rig.clock.Advance(TfrmTrend::DescWaitMs);
        QCOMPARE(rig.sent.list(), QStringList { desc(4) });
        QVERIFY(!rig.view.DeleteButton()->isEnabled());
        rig.feed(DescReply(next));
        QCOMPARE(rig.view.NameBox()->text(), QString("NEXT"));
        QVERIFY(rig.view.DeleteButton()->isEnabled());
    }

    // The cable pulled while a description was asked for: the meter sends on
    // what it had begun, so that answer may come after the cable is back. It
    // is not the answer to the request made since (the samples asked for
    // next would be another recording's); when it was lost with the cable,
    // the request made since is sent again once the wait runs out.
    void descriptionOwedAcrossAPulledCable()
    {
        TRig rig;
        rig.view.show();
        rig.view.SetCount(5);
        rig.view.SetCurrIndex(1);
        rig.view.DeviceClosing();
        rig.view.SetCurrIndex(2); // the cable is back
        TDesc first, second;
        first.Name = "FIRST";
        second.Name = "SECOND";
        second.Samples = 10;
        rig.feed(DescReply(first));
        QVERIFY(rig.view.NameBox()->text().isEmpty());
        QVERIFY(!rig.view.Download().Downloading());
        rig.sent.clear();
        rig.feed(DescReply(second));
        QCOMPARE(rig.view.NameBox()->text(), QString("SECOND"));
        QVERIFY(rig.settle());
        QCOMPARE(rig.sent.list(), QStringList { sample(2, 1) });
        rig.view.btnStopClick();

        // The answer owed was lost: the one that comes is dropped in its
        // place, and the recording selected is asked for once more.
        rig.view.SetCurrIndex(3);
        rig.view.DeviceClosing();
        rig.view.SetCurrIndex(4);
        rig.feed(DescReply(first));
        QCOMPARE(rig.view.NameBox()->text(), QString("SECOND"));
        rig.sent.clear();
        rig.clock.Advance(TfrmTrend::DescWaitMs);
        QCOMPARE(rig.sent.list(), QStringList { desc(4) });
        rig.feed(DescReply(first));
        QCOMPARE(rig.view.NameBox()->text(), QString("FIRST"));
        QVERIFY(rig.view.DeleteButton()->isEnabled());
        rig.sent.clear();
        rig.clock.Advance(TfrmTrend::DescWaitMs);
        QVERIFY(rig.sent.list().isEmpty());
    }

    // Closing in load mode leaves it and resumes the stream, without asking
    // for the list, whose answer would open the view again.
    void closingInLoadMode()
    {
        TRig rig;
        rig.start(2);
        rig.feed(BlockReply(Samples(0, 2)));
        rig.dialogs.FileAnswers = { rig.path("a.rd") };
        rig.view.SaveButton()->click();
        rig.dialogs.FileAnswers = { rig.path("a.rd") };
        rig.view.OpenButton()->click();
        QVERIFY(rig.view.IsLoadMode());
        rig.view.show();
        rig.sent.clear();
        rig.pauses.Pauses.clear();
        rig.view.close();
        QVERIFY(!rig.view.IsLoadMode());
        QCOMPARE(rig.sent.list(), QStringList({ "5:01" }));
        QCOMPARE(rig.pauses.Pauses, std::vector<int> { 500 });
    }

    void plotRepaintsOnce()
    {
        TRig rig;
        rig.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.view));
        rig.start(1000);
        for (uint32_t at = 0; at < 1000; at += 250)
            rig.feed(BlockReply(Samples(at, 250)));
        int paints = 0;
        QObject::connect(rig.view.Chart(), &TWaveform::Painted, [&] { ++paints; });
        rig.view.Chart()->Clear();
        paints = 0;
        rig.view.PlotPoints();
        QCoreApplication::processEvents();
        QCOMPARE(paints, 1);
        QCOMPARE(rig.view.Chart()->MainSeries()->BackYValues().size(), size_t(1000));
    }

    // The recording's chart has the second cursor too, keys and zoom alike.
    void secondCursorOnTheRecording()
    {
        TRig rig;
        rig.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.view));
        rig.start(10);
        rig.feed(BlockReply(Samples(0, 10)));
        QVERIFY(rig.idle());
        TWaveform* w = rig.view.Chart();
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Home);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(w, Qt::Key_Right);
        QTest::keyClick(w, Qt::Key_C);
        QTest::keyClick(w, Qt::Key_End);
        QCOMPARE(w->SecondCursorIndex(), 3);
        QCOMPARE(w->IndicatorIndex(), 9);
        const TCursorPair c = w->CursorPair();
        QVERIFY(c.HasFirst && c.HasSecond);
        QCOMPARE(c.DT, (c.X1 - c.X2) * 86400.0);
        QVERIFY(c.DT > 0);
        QVERIFY(w->CursorPairText().startsWith("C1 "));
        w->ZoomTo(2, 6);
        QCOMPARE(w->SecondCursorVisibleIndex(), 1);
    }
};

QTEST_MAIN(TestTrendView)
#include "tst_trend_view.moc"
