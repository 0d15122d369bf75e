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
// The application id comes from the build and names the desktop file, the metainfo file and every
// icon.
const QString AppId = QStringLiteral(ZR417A_APP_ID);

// Code stays -1 for a run that timed out or did not exit normally.
struct TRun {
    int Code = -1;
    QString Output;
};

// Runs a program with stdout and stderr merged into one output, waiting at most five minutes. A
// timeout or a crash yields Code -1, so a check for Code == 0 rejects both.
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

// Installs the build once, in initTestCase, into a temporary prefix held as a member. Every other
// slot inspects that same tree, which lasts as long as the test object.
class TestInstall : public QObject {
    Q_OBJECT
    QTemporaryDir prefix;

    // Maps a path relative to the install prefix to its full path.
    QString at(const QString& rel) const { return prefix.filePath(rel); }

private slots:
    void initTestCase()
    {
        QVERIFY(prefix.isValid());
        // The failing install's merged output becomes the failure message.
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
            "share/man/man1/zr417a-cli.1.gz",
        };
        // One PNG per hicolor size, named after the application id.
        for (int size : { 16, 22, 24, 32, 48, 64, 128, 256 })
            expected << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId);
        for (const QString& rel : expected)
            QVERIFY2(QFileInfo(at(rel)).isFile(), qPrintable(rel + " is missing"));
        QVERIFY(QFileInfo(at("bin/zr417a")).isExecutable());
        // The installed program finds its installed manual.
        QCOMPARE(FindUserManual(at("bin")), at(QStringLiteral("share/zr417a/") + UserManualFileName));

        // The PNGs are rendered from the SVG at their own size, not blank.
        for (int size : { 16, 48, 256 }) {
            // Three of the installed sizes are loaded and checked against their nominal size.
            const QImage icon(at(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId)));
            QCOMPARE(icon.size(), QSize(size, size));
            QVERIFY(icon.hasAlphaChannel());
            // The centre must be fully opaque and the corner fully transparent, which shows the
            // PNG is a real rendering and not an empty canvas.
            QVERIFY(qAlpha(icon.pixel(size / 2, size / 2)) == 255); // the meter's face
            QCOMPARE(qAlpha(icon.pixel(0, 0)), 0); // a rounded corner
        }
    }

    // The launcher runs the installed binary and shows the installed icon;
    // the metainfo points at the launcher.
    void filesNameOneAnother()
    {
        // The .desktop file is read as INI through QSettings, inside its "Desktop Entry" group.
        QSettings desktop(at("share/applications/" + AppId + ".desktop"), QSettings::IniFormat);
        desktop.beginGroup("Desktop Entry");
        // Only the first space-separated word of Exec is taken and looked up under bin/, so the
        // check passes only when Exec names the binary relative to bin.
        QVERIFY(QFileInfo(at("bin/" + desktop.value("Exec").toString().section(' ', 0, 0))).isExecutable());
        QCOMPARE(desktop.value("Icon").toString(), AppId);

        QFile meta(at("share/metainfo/" + AppId + ".metainfo.xml"));
        QVERIFY(meta.open(QIODevice::ReadOnly));
        const QByteArray xml = meta.readAll();
        // These are raw byte-substring checks, so the XML must contain each tag spelled exactly
        // like this, attribute quoting included.
        QVERIFY(xml.contains("<id>" + AppId.toUtf8() + "</id>"));
        QVERIFY(xml.contains(">" + AppId.toUtf8() + ".desktop</launchable>"));
        QVERIFY(xml.contains("<release version=\"" + QByteArray(ZR417A_VERSION) + "\""));
        QVERIFY(xml.contains("<project_license>GPL-3.0-or-later</project_license>"));
        // Each binary must be both declared in the metainfo and installed as an executable.
        for (const char* binary : { "zr417a", "zr417a-cli" }) {
            QVERIFY2(xml.contains("<binary>" + QByteArray(binary) + "</binary>"), binary);
            QVERIFY(QFileInfo(at(QStringLiteral("bin/") + binary)).isExecutable());
        }
    }

    // --help and --version of the installed program answer without a
    // display, the version the build's; its settings go to the user's
    // folder, not beside it in bin/.
    void installedProgramWithoutADisplay()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without these three variables the program has no display or platform to fall back on.
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        // One QProcess is reused for the three runs in turn.
        for (const char* option : { "--help", "--version", "--bogus" }) {
            p.start(at("bin/zr417a"), { option });
            QVERIFY(p.waitForFinished(60000));
            const QByteArray out = p.readAll();
            QCOMPARE(p.exitStatus(), QProcess::NormalExit);
            // Only the unknown option must fail, with exit code 1.
            QCOMPARE(p.exitCode(), qstrcmp(option, "--bogus") == 0 ? 1 : 0);
            if (qstrcmp(option, "--help") == 0)
                QVERIFY2(out.contains("--simulate") && out.contains("--replay"), out.constData());
            if (qstrcmp(option, "--version") == 0)
                QCOMPARE(out, "ZR417A " ZR417A_VERSION "\n");
        }
        // With bin as the program folder and home as the user's folder, settings go to
        // home/Config.ini.
        QCOMPARE(ChooseSettingsPath(at("bin"), prefix.filePath("home")), prefix.filePath("home/Config.ini"));
    }

    // ./run.sh asks for what building and running the program needs, not
    // for the tests' tools: deps.sh against a system where nothing is
    // installed, with apt-get writing down what it was asked for.
    void runInstallsOnlyWhatTheProgramNeeds()
    {
        QTemporaryDir stubs;
        // Writes an executable shell script into the stub folder. A failed QVERIFY here returns
        // only from the lambda, but the test is still recorded as failed.
        const auto stub = [&](const QString& name, const QByteArray& body) {
            QFile f(stubs.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n" + body);
            f.close();
            QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
        };
        // dpkg-query always failing makes every package look uninstalled, so deps.sh asks for all
        // of them.
        stub("dpkg-query", "exit 1\n");
        // apt-get only appends its arguments to the log named by STUB_LOG.
        stub("apt-get", "echo \"$@\" >> \"$STUB_LOG\"\n");
        // sudo just runs its command, so the apt-get stub is the one invoked.
        stub("sudo", "exec \"$@\"\n");
        // The first pass sets ZR417A_DEPS=run and the second leaves it unset. Each pass has its
        // own log.
        for (const bool runOnly : { true, false }) {
            const QString log = stubs.filePath(runOnly ? "run.log" : "all.log");
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // The stubs come first on PATH, so they shadow the real tools.
            env.insert("PATH", stubs.path() + ":" + env.value("PATH"));
            env.insert("STUB_LOG", log);
            if (runOnly)
                env.insert("ZR417A_DEPS", "run");
            p.setProcessEnvironment(env);
            p.start("bash", { ZR417A_SOURCE_DIR "/scripts/deps.sh" });
            QVERIFY(p.waitForFinished(60000));
            QCOMPARE(p.exitCode(), 0);
            QFile f(log);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Splitting on any whitespace turns every logged argument into a separate word.
            const QStringList asked = QString::fromUtf8(f.readAll()).split(QRegularExpression("\\s+"));
            for (const char* needed : { "qt6-base-dev", "libhidapi-dev", "qt6-svg-dev" })
                QVERIFY2(asked.contains(needed), needed);
            for (const char* tool : { "lintian", "appstream", "libbenchmark-dev", "dpkg-dev" })
                QVERIFY2(asked.contains(tool) != runOnly, tool);
        }
    }

    // Each row holds a validator, its arguments, and the Debian package named in the hint when the
    // validator is not found.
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
        // An empty result means the tool is not on PATH, and the test then fails with the install
        // hint.
        const QString exe = QStandardPaths::findExecutable(tool);
        QVERIFY2(!exe.isEmpty(), qPrintable(tool + " is missing: install the Debian package " + package));
        const TRun r = run(exe, args);
        // The validator's output is logged even when it passes.
        qInfo().noquote() << tool << r.Output.trimmed();
        QVERIFY2(r.Code == 0, qPrintable(r.Output));
        // desktop-file-validate reports warnings and hints with exit code 0.
        QVERIFY2(!r.Output.contains("warning:") && !r.Output.contains("error:"), qPrintable(r.Output));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
