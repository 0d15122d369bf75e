// Help > User Manual: where the manual is looked for, and that the action
// hands the file found to the desktop.
#include "common/FakeDialogs.h"
#include "shell/MainForm.h"
#include "shell/UserManual.h"

#include <QDesktopServices>
#include <QtTest>

namespace {
// Creates the file with any missing parent folders and writes a PDF header line into it. A failed
// QVERIFY here returns only from this helper, so the calling test carries on.
void touch(const QString& path)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
}
}

// Registered as the desktop's handler for file URLs, so an opened manual is recorded here instead
// of being shown in a viewer.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Opened;
public slots:
    // QDesktopServices calls this slot by the name given to setUrlHandler, so the two names must
    // match.
    void open(const QUrl& url) { Opened << url; }
};

class TestUserManual : public QObject {
    Q_OBJECT
    QTemporaryDir data; // stands in for the XDG data folders

private slots:
    // Points both XDG data variables into the temporary folder before any test runs, so a manual
    // installed on the test machine is never found.
    void initTestCase()
    {
        qputenv("XDG_DATA_HOME", data.filePath("home").toLocal8Bit());
        qputenv("XDG_DATA_DIRS", data.filePath("system").toLocal8Bit());
    }

    void findsTheFirstPlaceThatHoldsIt_data()
    {
        QTest::addColumn<QStringList>("present"); // relative to a prefix
        QTest::addColumn<QString>("expected");
        const QString m = UserManualFileName;
        // Where two places hold the manual, the earlier one in the search wins. A leading "@" puts
        // the path under the XDG system folder instead of under the prefix.
        QTest::newRow("beside the executable") << QStringList { "bin/" + m, "share/zr417a/" + m } << "bin/" + m;
        QTest::newRow("installed data folder") << QStringList { "share/zr417a/" + m, "share/doc/zr417a/" + m } << "share/zr417a/" + m;
        QTest::newRow("installed doc folder") << QStringList { "share/doc/zr417a/" + m } << "share/doc/zr417a/" + m;
        QTest::newRow("XDG data folder") << QStringList { "@system/zr417a/" + m } << "@system/zr417a/" + m;
        // touch creates bin/<name> as a folder here, because it makes the file's parent path.
        QTest::newRow("a folder by the name is no manual") << QStringList { "bin/" + m + "/x" } << QString();
        QTest::newRow("none") << QStringList {} << QString();
    }

    void findsTheFirstPlaceThatHoldsIt()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, expected);
        QTemporaryDir prefix;
        const auto resolve = [&](const QString& rel) {
            return rel.startsWith('@') ? data.filePath(rel.mid(1)) : prefix.filePath(rel);
        };
        for (const QString& p : present)
            touch(resolve(p));
        // The prefix's bin folder plays the executable's folder. An empty expected value means
        // nothing was found and an empty string comes back.
        QCOMPARE(FindUserManual(prefix.filePath("bin")),
            expected.isEmpty() ? QString() : QFileInfo(resolve(expected)).absoluteFilePath());
        // `data` lives for the whole test case, so without this the XDG row's file would still be
        // found in the rows after it.
        QDir(data.filePath("system")).removeRecursively();
    }

    // The action opens the manual beside the executable through the desktop,
    // and says where it belongs when there is none.
    void helpOpensTheManualWithTheDesktop()
    {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("file", &catcher, "open");
        TFakeDialogs dialogs;
        TMainForm w;
        w.ActionHelpUserManualExecute();
        // At first nothing lies beside the executable, so nothing is opened and exactly one
        // message names the file and where it belongs.
        QVERIFY(catcher.Opened.isEmpty());
        QCOMPARE(dialogs.Messages.size(), 1);
        QVERIFY2(dialogs.Messages[0].contains("\"User Manual.pdf\" was not found") && dialogs.Messages[0].contains("share/zr417a"),
            qPrintable(dialogs.Messages[0]));
        dialogs.Messages.clear();

        const QString manual = QDir(QCoreApplication::applicationDirPath()).filePath(UserManualFileName);
        touch(manual);
        w.ActionHelpUserManualExecute();
        // Removed right after the call so it does not stay beside the executable. The URL was
        // already recorded, so the comparison after it still holds.
        QFile::remove(manual);
        QCOMPARE(catcher.Opened, QList<QUrl> { QUrl::fromLocalFile(manual) });
        QVERIFY(dialogs.Messages.isEmpty());
        // Unset because the catcher is destroyed when this test ends.
        QDesktopServices::unsetUrlHandler("file");
    }
};

QTEST_MAIN(TestUserManual)
#include "tst_usermanual.moc"
