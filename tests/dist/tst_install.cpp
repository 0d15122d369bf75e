// The install tree: every file in its place, the launcher, metainfo and
// icons naming one another, and the desktop's own validators content.

#include "shell/Settings.h"
#include "shell/UserManual.h"

#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

namespace {
const QString AppId = QStringLiteral(ZR417A_APP_ID);

struct TRun {
    int Code = -1;
    QString Output;
};

TRun run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(300000))
        return { -1, "did not finish: " + p.errorString() };
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll()) };
}
}

class TestInstall : public QObject {
    Q_OBJECT
    QTemporaryDir prefix;

    QString at(const QString& rel) const { return prefix.filePath(rel); }

private slots:
    void initTestCase()
    {
        QVERIFY(prefix.isValid());
        const TRun r = run(ZR417A_CMAKE, { "--install", ZR417A_BUILD_DIR, "--prefix", prefix.path() });
        QVERIFY2(r.Code == 0, qPrintable(r.Output));
    }

    void everyFileInItsPlace()
    {
        QStringList expected = {
            "bin/zr417a",
            "bin/zr417a-cli",
            "lib/udev/rules.d/70-zr417a.rules",
            "share/applications/" + AppId + ".desktop",
            "share/metainfo/" + AppId + ".metainfo.xml",
            "share/icons/hicolor/scalable/apps/" + AppId + ".svg",
            QStringLiteral("share/zr417a/") + UserManualFileName,
            "share/man/man1/zr417a.1.gz",
        };
        for (int size : { 16, 22, 24, 32, 48, 64, 128, 256 })
            expected << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId);
        for (const QString& rel : expected)
            QVERIFY2(QFileInfo(at(rel)).isFile(), qPrintable(rel + " is missing"));
        QVERIFY(QFileInfo(at("bin/zr417a")).isExecutable());
        // The installed program finds its installed manual.
        QCOMPARE(FindUserManual(at("bin")), at(QStringLiteral("share/zr417a/") + UserManualFileName));

        // The PNGs are rendered from the SVG at their own size, not blank.
        for (int size : { 16, 48, 256 }) {
            const QImage icon(at(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId)));
            QCOMPARE(icon.size(), QSize(size, size));
            QVERIFY(icon.hasAlphaChannel());
            QVERIFY(qAlpha(icon.pixel(size / 2, size / 2)) == 255); // the meter's face
            QCOMPARE(qAlpha(icon.pixel(0, 0)), 0); // a rounded corner
        }
    }

    // The launcher runs the installed binary and shows the installed icon;
    // the metainfo points at the launcher.
    void filesNameOneAnother()
    {
        QSettings desktop(at("share/applications/" + AppId + ".desktop"), QSettings::IniFormat);
        desktop.beginGroup("Desktop Entry");
        QVERIFY(QFileInfo(at("bin/" + desktop.value("Exec").toString().section(' ', 0, 0))).isExecutable());
        QCOMPARE(desktop.value("Icon").toString(), AppId);

        QFile meta(at("share/metainfo/" + AppId + ".metainfo.xml"));
        QVERIFY(meta.open(QIODevice::ReadOnly));
        const QByteArray xml = meta.readAll();
        QVERIFY(xml.contains("<id>" + AppId.toUtf8() + "</id>"));
        QVERIFY(xml.contains(">" + AppId.toUtf8() + ".desktop</launchable>"));
        QVERIFY(xml.contains("<release version=\"" + QByteArray(ZR417A_VERSION) + "\""));
    }

    // --help and --version of the installed program answer without a
    // display, the version the build's; its settings go to the user's
    // folder, not beside it in bin/.
    void installedProgramWithoutADisplay()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        for (const char* option : { "--help", "--version", "--bogus" }) {
            p.start(at("bin/zr417a"), { option });
            QVERIFY(p.waitForFinished(60000));
            const QByteArray out = p.readAll();
            QCOMPARE(p.exitStatus(), QProcess::NormalExit);
            QCOMPARE(p.exitCode(), qstrcmp(option, "--bogus") == 0 ? 1 : 0);
            if (qstrcmp(option, "--help") == 0)
                QVERIFY2(out.contains("--simulate") && out.contains("--replay"), out.constData());
            if (qstrcmp(option, "--version") == 0)
                QCOMPARE(out, "ZR417A " ZR417A_VERSION "\n");
        }
        QCOMPARE(ChooseSettingsPath(at("bin"), prefix.filePath("home")), prefix.filePath("home/Config.ini"));
    }

    void validatorsPass_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("package");
        QTest::newRow("desktop entry") << "desktop-file-validate"
                                       << QStringList { at("share/applications/" + AppId + ".desktop") }
                                       << "desktop-file-utils";
        QTest::newRow("metainfo") << "appstreamcli"
                                  << QStringList { "validate", "--no-net", "--pedantic", at("share/metainfo/" + AppId + ".metainfo.xml") }
                                  << "appstream";
    }

    void validatorsPass()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, args);
        QFETCH(QString, package);
        const QString exe = QStandardPaths::findExecutable(tool);
        QVERIFY2(!exe.isEmpty(), qPrintable(tool + " is missing: install the Debian package " + package));
        const TRun r = run(exe, args);
        qInfo().noquote() << tool << r.Output.trimmed();
        QVERIFY2(r.Code == 0, qPrintable(r.Output));
        // desktop-file-validate reports warnings and hints with exit code 0.
        QVERIFY2(!r.Output.contains("warning:") && !r.Output.contains("error:"), qPrintable(r.Output));
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
