#include "common/FakeDialogs.h"
#include "common/FileSizeLimit.h"
#include "shell/Options.h"
#include "dock/DockLayout.h"
#include "shell/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void init();
    void defaultsWithoutFileCreateNothing();
    void readValues_data();
    void readValues();
    void saveWritesKeysInOrder();
    void saveKeepsOtherSectionsAndKeys();
    void roundTrip();
    void saveToUnwritablePlaceFails();
    void pathBesideExecutableOrUserFolder();
    void dialogLayoutAndClamping();
    void infiniteGreysThePointsEdit();
    void executeOkStoresCancelKeeps();
    void reconnectOptionHasItsOwnSection();
    void startAndStopConditionsAreKept();
    void fileForms_data();
    void fileForms();

private:
    std::unique_ptr<QTemporaryDir> FDir;
    QString Path() const { return FDir->filePath("Config.ini"); }
};

void TestSettings::init() { FDir = std::make_unique<QTemporaryDir>(); }

void TestSettings::defaultsWithoutFileCreateNothing()
{
    const TRecordOptions o = LoadSettings(Path());
    QCOMPARE(o.Record_IsInfinite, true);
    QCOMPARE(o.Record_Points, 5000);
    QCOMPARE(o.Rate, 0);
    QCOMPARE(o.IsSkipRepeat, false);
    QVERIFY(!QFile::exists(Path()));

    // Cancelling the options dialog does not create it either.
    TFakeDialogs dialogs;
    TRecordOptions held;
    QVERIFY(!ExecuteOptions(nullptr, Path(), held));
    QCOMPARE(held, TRecordOptions {});
    QVERIFY(!QFile::exists(Path()));
}

void TestSettings::readValues_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("infinite");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("rate");
    QTest::addColumn<bool>("skip");
    QTest::newRow("stored") << QByteArray("[Record]\nIsInfinite=0\nPoints=20000\nRate=1\nIsSkipRepeat=0\n")
                            << false << 20000 << 1 << false;
    QTest::newRow("any non-zero is true") << QByteArray("[Record]\nIsInfinite=0\nIsSkipRepeat=-7\n")
                                          << false << 5000 << 0 << true;
    QTest::newRow("not integers read as defaults")
        << QByteArray("[Record]\nIsInfinite=yes\nPoints=12abc\nRate=\nIsSkipRepeat=true\n") << true << 5000
        << 0 << false;
    QTest::newRow("case, spaces and CRLF")
        << QByteArray("[record]\r\n points = 42 \r\nRATE=3\r\n") << true << 42 << 3 << false;
    QTest::newRow("keys of other sections do not count")
        << QByteArray("[Other]\nPoints=1\n[Record]\nRate=2\n") << true << 5000 << 2 << false;
    QTest::newRow("first of repeated keys") << QByteArray("[Record]\nPoints=7\nPoints=8\n") << true << 7
                                            << 0 << false;
    // The dialog's ranges hold for whatever the file says.
    QTest::newRow("clamped to the dialog's ranges")
        << QByteArray("[Record]\nPoints=200000\nRate=3000000\n") << true << 100000 << 3600 << false;
    QTest::newRow("negatives clamped") << QByteArray("[Record]\nPoints=-5\nRate=-2147483649\n") << true << 0 << 0
                                       << false;
    QTest::newRow("beyond 64 bits") << QByteArray("[Record]\nPoints=-99999999999999999999\nRate=+99999999999999999999\n"
                                                  "IsSkipRepeat=18446744073709551616\n")
                                    << true << 0 << 3600 << true;
    QTest::newRow("other number forms are no integers")
        << QByteArray("[Record]\nPoints=0x10\nRate=1e3\nIsInfinite=-\n") << true << 5000 << 0 << false;
    QTest::newRow("binary junk") << QByteArray("\x00\xff[Rec\n=\n[]\n=5\n", 14) << true << 5000 << 0 << false;
}

void TestSettings::readValues()
{
    QFETCH(QByteArray, file);
    WriteAll(Path(), file);
    const TRecordOptions o = LoadSettings(Path());
    QTEST(o.Record_IsInfinite, "infinite");
    QTEST(o.Record_Points, "points");
    QTEST(o.Rate, "rate");
    QTEST(o.IsSkipRepeat, "skip");
}

void TestSettings::saveWritesKeysInOrder()
{
    QVERIFY(SaveSettings(Path(), { false, 20000, 1, false }));
    QCOMPARE(ReadAll(Path()), QByteArray("[Record]\nIsInfinite=0\nPoints=20000\nRate=1\nIsSkipRepeat=0\n"));

    // In a folder that does not exist yet (the user's config folder on first use).
    const QString nested = FDir->filePath("a/b/Config.ini");
    QVERIFY(SaveSettings(nested, { true, 5, 0, true }));
    QCOMPARE(ReadAll(nested), QByteArray("[Record]\nIsInfinite=1\nPoints=5\nRate=0\nIsSkipRepeat=1\n"));
}

void TestSettings::saveKeepsOtherSectionsAndKeys()
{
    WriteAll(Path(),
        "; kept comment\r\n[Window]\r\nLeft=10\r\n\r\n[Record]\r\nRate=9\r\nColour=red\r\n\r\n[Last]\r\nX=1\r\n");
    QVERIFY(SaveSettings(Path(), { false, 100, 2, true }));
    // Present keys change in place, missing ones follow the section's last line.
    QCOMPARE(ReadAll(Path()),
        QByteArray("; kept comment\r\n[Window]\r\nLeft=10\r\n\r\n[Record]\r\nRate=2\r\nColour=red\r\n"
                   "IsInfinite=0\r\nPoints=100\r\nIsSkipRepeat=1\r\n\r\n[Last]\r\nX=1\r\n"));

    // Stray carriage returns: a second save writes the same bytes as the first.
    WriteAll(Path(), "junk\r\r\n");
    QVERIFY(SaveSettings(Path(), {}));
    const QByteArray first = ReadAll(Path());
    QCOMPARE(first, QByteArray("junk\r\n\r\n[Record]\r\nIsInfinite=1\r\nPoints=5000\r\nRate=0\r\nIsSkipRepeat=0\r\n"));
    QVERIFY(SaveSettings(Path(), {}));
    QCOMPARE(ReadAll(Path()), first);

    // A file without the section gets it appended.
    WriteAll(Path(), "[Window]\nLeft=10\n");
    QVERIFY(SaveSettings(Path(), {}));
    QCOMPARE(ReadAll(Path()),
        QByteArray("[Window]\nLeft=10\n\n[Record]\nIsInfinite=1\nPoints=5000\nRate=0\nIsSkipRepeat=0\n"));
}

void TestSettings::roundTrip()
{
    for (const TRecordOptions o : { TRecordOptions { false, 0, 3600, true },
             TRecordOptions { true, 100000, 0, false }, TRecordOptions { false, 1, 7, true } }) {
        QVERIFY(SaveSettings(Path(), o));
        QCOMPARE(LoadSettings(Path()), o);
    }
}

void TestSettings::saveToUnwritablePlaceFails()
{
    // A folder path that is a file cannot be made.
    WriteAll(FDir->filePath("plainfile"), "x");
    QVERIFY(!SaveSettings(FDir->filePath("plainfile/Config.ini"), {}));
    // Something that is no settings file is neither read nor overwritten.
    QVERIFY(QDir().mkpath(FDir->filePath("dir/Config.ini")));
    QVERIFY(!SaveSettings(FDir->filePath("dir/Config.ini"), {}));
    WriteAll(Path(), QByteArray(2 << 20, 'x') + "\n[Record]\nRate=5\n");
    QCOMPARE(LoadSettings(Path()), TRecordOptions {});
    QVERIFY(!SaveSettings(Path(), {}));
    QCOMPARE(QFileInfo(Path()).size(), qint64(2 << 20) + 17);
    QCOMPARE(LoadSettings(QStringLiteral("/dev/zero")), TRecordOptions {}); // does not hang
    QFile::remove(Path());
    if (geteuid() != 0) {
        QVERIFY(QFile::setPermissions(FDir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QVERIFY(!SaveSettings(Path(), {}));
        QFile::setPermissions(FDir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

void TestSettings::pathBesideExecutableOrUserFolder()
{
    const QString user = FDir->filePath("user");
    const QString exeDir = FDir->filePath("bin");
    QVERIFY(QDir().mkpath(exeDir));

    // A writable program folder keeps the file beside the executable.
    QCOMPARE(ChooseSettingsPath(exeDir, user), QDir(exeDir).filePath("Config.ini"));

    // A folder that cannot be written: the user's configuration folder. Root
    // writes anywhere a mode allows, so there /proc stands in for it.
    QString readOnly = FDir->filePath("ro");
    QVERIFY(QDir().mkpath(readOnly));
    QVERIFY(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    if (geteuid() == 0)
        readOnly = QStringLiteral("/proc");
    QCOMPARE(ChooseSettingsPath(readOnly, user), QDir(user).filePath("Config.ini"));
    QCOMPARE(ChooseSettingsPath(FDir->filePath("missing"), user), QDir(user).filePath("Config.ini"));
    // Nothing was left behind by the probe.
    QCOMPARE(QDir(exeDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    // An existing file beside the executable is used even if the folder is read-only.
    QVERIFY(SaveSettings(QDir(exeDir).filePath("Config.ini"), {}));
    QVERIFY(QFile::setPermissions(exeDir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QCOMPARE(ChooseSettingsPath(exeDir, user), QDir(exeDir).filePath("Config.ini"));
    QFile::setPermissions(exeDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(FDir->filePath("ro"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // An installed program (<prefix>/bin beside <prefix>/share) keeps
    // nothing in its folder, even one it may write (root) or where a file
    // was left by an older version.
    const QString installed = FDir->filePath("usr/bin");
    QVERIFY(QDir().mkpath(installed) && QDir().mkpath(FDir->filePath("usr/share")));
    QVERIFY(SaveSettings(QDir(installed).filePath("Config.ini"), {}));
    QVERIFY(InstalledIn(installed));
    QCOMPARE(ChooseSettingsPath(installed, user), QDir(user).filePath("Config.ini"));
}

void TestSettings::dialogLayoutAndClamping()
{
    TfrmOptions dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Options"));
    // The record group with its start and stop rows, a row for the language, the buttons.
    QCOMPARE(dlg.size(), QSize(631, 227 + TfrmOptions::ConditionRowsHeight));
    QCOMPARE(dlg.minimumSize(), dlg.maximumSize());
    QCOMPARE(dlg.RecordGroup()->title(), QStringLiteral(" Record "));
    QCOMPARE(dlg.SecondsLabel()->text(), QStringLiteral("S"));
    QCOMPARE(dlg.SamplePointsSpin()->maximum(), 100000);
    QCOMPARE(dlg.SampleRateSpin()->maximum(), 3600);

    dlg.SetOptions({ false, 200000, 5000, true });
    QCOMPARE(dlg.SamplePointsBox()->text(), QLocale().toString(100000));
    QCOMPARE(dlg.SampleRateBox()->text(), QStringLiteral("3600"));
    QCOMPARE(dlg.Options(), (TRecordOptions { false, 100000, 3600, true }));

    dlg.SetOptions({ true, -5, -1, false });
    QCOMPARE(dlg.Options(), (TRecordOptions { true, 0, 0, false }));

    // Typing: digits only, within the range.
    dlg.SetOptions({ false, 0, 0, false });
    dlg.SampleRateBox()->selectAll();
    QTest::keyClicks(dlg.SampleRateBox(), "12x");
    QCOMPARE(dlg.SampleRateSpin()->value(), 12);
}

void TestSettings::infiniteGreysThePointsEdit()
{
    TfrmOptions dlg;
    dlg.SetOptions({ true, 100, 0, false });
    QVERIFY(!dlg.SamplePointsBox()->isEnabled());
    QVERIFY(dlg.SamplePointsSpin()->isEnabled()); // the arrows stay usable

    dlg.InfiniteCheck()->click();
    QVERIFY(dlg.SamplePointsBox()->isEnabled());
    dlg.SkipRepeatsCheck()->click(); // the same handler; the points edit follows "Infinite" only
    QVERIFY(dlg.SamplePointsBox()->isEnabled());
    dlg.InfiniteCheck()->click();
    QVERIFY(!dlg.SamplePointsBox()->isEnabled());
    // The point count is kept either way.
    QCOMPARE(dlg.Options(), (TRecordOptions { true, 100, 0, true }));
}

void TestSettings::executeOkStoresCancelKeeps()
{
    TFakeDialogs dialogs;
    WriteAll(Path(), "[Record]\nIsInfinite=0\nPoints=200000\nRate=1\nIsSkipRepeat=0\n");

    // Cancel after changing values: file and returned values as read.
    dialogs.OnExec = [](QDialog* d) {
        auto* o = static_cast<TfrmOptions*>(d);
        o->SampleRateSpin()->setValue(9);
        return int(QDialog::Rejected);
    };
    TRecordOptions held { true, 1, 2, true };
    QVERIFY(!ExecuteOptions(nullptr, Path(), held));
    QCOMPARE(held, (TRecordOptions { false, 100000, 1, false }));
    QCOMPARE(ReadAll(Path()), QByteArray("[Record]\nIsInfinite=0\nPoints=200000\nRate=1\nIsSkipRepeat=0\n"));

    // OK: the dialog showed the clamped count, and it is what gets stored.
    QString shownPoints;
    dialogs.OnExec = [&](QDialog* d) {
        auto* o = static_cast<TfrmOptions*>(d);
        shownPoints = o->SamplePointsBox()->text();
        o->SampleRateSpin()->setValue(0);
        o->SkipRepeatsCheck()->setChecked(true);
        return int(QDialog::Accepted);
    };
    QVERIFY(ExecuteOptions(nullptr, Path(), held));
    QCOMPARE(shownPoints, QLocale().toString(100000));
    QCOMPARE(held, (TRecordOptions { false, 100000, 0, true }));
    QCOMPARE(ReadAll(Path()), QByteArray("[Record]\nIsInfinite=0\nPoints=100000\nRate=0\nIsSkipRepeat=1\n"));

    // A file that cannot be written: the confirmed values still hold for this run.
    WriteAll(FDir->filePath("plainfile"), "x");
    dialogs.OnExec = [](QDialog* d) {
        static_cast<TfrmOptions*>(d)->SampleRateSpin()->setValue(60);
        return int(QDialog::Accepted);
    };
    QVERIFY(ExecuteOptions(nullptr, FDir->filePath("plainfile/Config.ini"), held));
    QCOMPARE(held, (TRecordOptions { true, 5000, 60, false }));
    QCOMPARE(dialogs.Messages.size(), 1);
    QVERIFY2(dialogs.Messages[0].contains("could not be kept") && dialogs.Messages[0].contains("plainfile"),
        qPrintable(dialogs.Messages[0]));

    // A full disk while saving: the old file, its other sections too, stays
    // whole and the message names the system's reason.
    QByteArray old = "[Record]\nRate=1\n[Window]\n";
    for (int i = 0; old.size() < 5000; ++i)
        old += "Key" + QByteArray::number(i) + "=" + QByteArray(40, 'v') + "\n";
    WriteAll(Path(), old);
    {
        TFileSizeLimit limit(4096);
        QVERIFY(ExecuteOptions(nullptr, Path(), held));
    }
    QCOMPARE(ReadAll(Path()), old);
    QCOMPARE(dialogs.Messages.size(), 2);
    QVERIFY2(dialogs.Messages[1].contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(dialogs.Messages[1]));
}

void TestSettings::reconnectOptionHasItsOwnSection()
{
    TFakeDialogs dialogs;
    QVERIFY(!LoadConnectionOptions(Path()).AutoReconnect); // off by default
    WriteAll(Path(), "[Record]\nIsInfinite=0\nPoints=20000\nRate=1\nIsSkipRepeat=0\n");
    dialogs.OnExec = [](QDialog* d) {
        static_cast<TfrmOptions*>(d)->AutoReconnectCheck()->setChecked(true);
        return int(QDialog::Accepted);
    };
    TRecordOptions record;
    TConnectionOptions connection;
    QVERIFY(ExecuteOptions(nullptr, Path(), record, &connection));
    QVERIFY(connection.AutoReconnect);
    QCOMPARE(ReadAll(Path()),
        QByteArray("[Record]\nIsInfinite=0\nPoints=20000\nRate=1\nIsSkipRepeat=0\n\n[Connection]\nAutoReconnect=1\n"));
    QVERIFY(LoadConnectionOptions(Path()).AutoReconnect);
    QCOMPARE(LoadSettings(Path()), (TRecordOptions { false, 20000, 1, false }));

    // The dialog shows what is stored; Cancel keeps it.
    bool shown = false;
    dialogs.OnExec = [&](QDialog* d) {
        auto* o = static_cast<TfrmOptions*>(d);
        shown = o->AutoReconnectCheck()->isChecked();
        o->AutoReconnectCheck()->setChecked(false);
        return int(QDialog::Rejected);
    };
    QVERIFY(!ExecuteOptions(nullptr, Path(), record, &connection));
    QVERIFY(shown);
    QVERIFY(connection.AutoReconnect);
    QVERIFY(LoadConnectionOptions(Path()).AutoReconnect);
}

QTEST_MAIN(TestSettings)
#include "tst_Settings.moc"

// The conditions join the record section once one is set, and read back
// as written; what cannot be read is no condition.
void TestSettings::startAndStopConditionsAreKept()
{
    TRecordOptions o;
    o.Start = { TLogWhen::Above, 3 };
    o.Stop = { TLogWhen::Below, -0.25 };
    QVERIFY(SaveSettings(Path(), o));
    QCOMPARE(ReadAll(Path()), QByteArray("[Record]\nIsInfinite=1\nPoints=5000\nRate=0\nIsSkipRepeat=0\n"
                                         "StartWhen=Above\nStartAt=3\nStopWhen=Below\nStopAt=-0.25\n"));
    QCOMPARE(LoadSettings(Path()), o);

    o.Start = {};
    QVERIFY(SaveSettings(Path(), o));
    QCOMPARE(ReadAll(Path()), QByteArray("[Record]\nIsInfinite=1\nPoints=5000\nRate=0\nIsSkipRepeat=0\n"
                                         "StartWhen=\nStartAt=\nStopWhen=Below\nStopAt=-0.25\n"));
    QCOMPARE(LoadSettings(Path()), o);

    WriteAll(Path(), "[Record]\nStartWhen=Sideways\nStartAt=3\nStopWhen=above\nStopAt=x\n");
    QCOMPARE(LoadSettings(Path()).Start, TLogCondition {});
    QCOMPARE(LoadSettings(Path()).Stop, TLogCondition {});

    // The dialog: a condition without a number is none; the number edit
    // is usable only with a condition.
    TfrmOptions dlg;
    o.Start = { TLogWhen::Above, 1.5 };
    dlg.SetOptions(o);
    QCOMPARE(dlg.StartAtBox()->text(), QLocale().toString(1.5));
    QVERIFY(dlg.StartAtBox()->isEnabled());
    QCOMPARE(dlg.Options(), o);
    dlg.StopWhenBox()->setCurrentIndex(0);
    QVERIFY(!dlg.StopAtBox()->isEnabled());
    QCOMPARE(dlg.Options().Stop, TLogCondition {});
    dlg.StartAtBox()->clear();
    QCOMPARE(dlg.Options().Start, TLogCondition {});
}

// Config.ini as editors write it: every form of line end, behind a UTF-8
// byte-order mark or not, is read, and written back in its own form with one
// [Record] section and every other line kept. A file to which an older
// version added a second [Record] section (it did not see the first) reads
// as that second one, which it wrote last.
void TestSettings::fileForms_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("rate"); // as read
    QTest::addColumn<QByteArray>("saved"); // after saving { false, 100, 2, true }
    const QByteArray bom = "\xEF\xBB\xBF";
    const auto as = [](QByteArray lf, const char* eol) { return lf.replace("\n", eol); };
    const QByteArray file = "[Record]\nRate=9\nColour=red\n\n[Last]\n; note\nX=1\n";
    const QByteArray saved = "[Record]\nRate=2\nColour=red\nIsInfinite=0\nPoints=100\nIsSkipRepeat=1\n\n[Last]\n; note\nX=1\n";
    for (const auto& [name, eol] : { std::pair { "LF", "\n" }, { "CRLF", "\r\n" }, { "CR alone", "\r" } }) {
        QTest::addRow("%s", name) << as(file, eol) << 9 << as(saved, eol);
        QTest::addRow("%s behind a byte-order mark", name) << bom + as(file, eol) << 9 << bom + as(saved, eol);
    }
    QTest::newRow("second section behind a mark")
        << bom + "[Record]\nRate=9\nColour=red\n\n[Record]\nIsInfinite=1\nPoints=5000\nRate=3\nIsSkipRepeat=0\n"
        << 3
        << bom + "[Record]\nRate=2\nColour=red\nIsInfinite=0\nPoints=100\nIsSkipRepeat=1\n";
    QTest::newRow("second section after CR lines")
        << QByteArray("[Record]\rRate=9\rPoints=7\n\n[Record]\nIsInfinite=1\nPoints=5000\nRate=3\nIsSkipRepeat=0\n"
                      "\n[Last]\nX=1\n")
        << 3 << QByteArray("[Record]\nRate=2\nPoints=100\nIsInfinite=0\nIsSkipRepeat=1\n\n[Last]\nX=1\n");
}

void TestSettings::fileForms()
{
    QFETCH(QByteArray, file);
    QFETCH(int, rate);
    QFETCH(QByteArray, saved);
    WriteAll(Path(), file);
    QCOMPARE(LoadSettings(Path()).Rate, rate);
    const TRecordOptions o { false, 100, 2, true };
    QVERIFY(SaveSettings(Path(), o));
    QCOMPARE(ReadAll(Path()), saved);
    QCOMPARE(LoadSettings(Path()), o);
    QVERIFY(SaveSettings(Path(), o));
    QCOMPARE(ReadAll(Path()), saved);

    // The layout's reader and writer take the same forms.
    const TIniKeys keys = ReadIniSection(file, "Record");
    QVERIFY(!keys.isEmpty());
    QCOMPARE(keys.first(), qMakePair(QByteArray("Rate"), QByteArray::number(rate)));
    const QByteArray replaced = ReplaceIniSection(file, "record", { { "Rate", "4" } });
    QCOMPARE(replaced.count("[Record]") + replaced.count("[record]"), qsizetype(1));
    QCOMPARE(ReadIniSection(replaced, "Record"), (TIniKeys { { "Rate", "4" } }));
    QCOMPARE(replaced.startsWith("\xEF\xBB\xBF"), file.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(replaced.contains("\r\n"), saved.contains("\r\n"));
    QCOMPARE(replaced.contains('\n'), saved.contains('\n'));
    QCOMPARE(replaced.contains("; note"), file.contains("; note"));
    QCOMPARE(replaced.contains("[Last]"), file.contains("[Last]"));
}
