// The Debian package: built by CPack from the install rules, it holds what
// a user expects under /usr, depends on the libraries the binary links,
// reloads udev after installing, and lintian finds no error in it.
// Skipped where the Debian packaging tools are not installed.
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {
struct TRun {
    int Code = -1;
    QString Output;
};

TRun run(const QString& program, const QStringList& args, const QString& dir = {})
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!dir.isEmpty())
        p.setWorkingDirectory(dir);
    p.start(program, args);
    if (!p.waitForFinished(500000))
        return { -1, program + " did not finish: " + p.errorString() };
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll()) };
}
}

class TestPackage : public QObject {
    Q_OBJECT
    QTemporaryDir work;
    QString deb;

private slots:
    void initTestCase()
    {
        for (const char* tool : { "dpkg-deb", "dpkg-shlibdeps" })
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed (Debian package dpkg-dev)").arg(tool)));
        const TRun r = run(ZR417A_CPACK, { "--config", ZR417A_BUILD_DIR "/CPackConfig.cmake", "-G", "DEB", "-B", work.path() });
        QVERIFY2(r.Code == 0, qPrintable(r.Output));
        const QStringList debs = QDir(work.path()).entryList({ "*.deb" });
        QCOMPARE(debs.size(), 1);
        deb = work.filePath(debs.first());
        QVERIFY2(debs.first().startsWith("zr417a_" ZR417A_VERSION "-"), qPrintable(debs.first()));
    }

    void controlFields()
    {
        const TRun info = run("dpkg-deb", { "--info", deb });
        QCOMPARE(info.Code, 0);
        qInfo().noquote() << info.Output;
        for (const QString field : { "Package: zr417a", "Version: " ZR417A_VERSION "-1", "Section: electronics" })
            QVERIFY2(info.Output.contains(field), qPrintable(field));
        // Computed from the binary, so Qt and hidapi are named without being listed by hand.
        const QString depends = info.Output.section("Depends:", 1).section('\n', 0, 0);
        for (const char* lib : { "libqt6widgets6", "libhidapi-hidraw0", "libudev1", "libc6" })
            QVERIFY2(depends.contains(lib), qPrintable(QStringLiteral("%1 missing from Depends:%2").arg(lib, depends)));
        // Qt's standard buttons and file dialogs follow the program's language.
        const QString recommends = info.Output.section("Recommends:", 1).section('\n', 0, 0);
        QVERIFY2(recommends.contains("qt6-translations-l10n"), qPrintable(recommends));

        const TRun postinst = run("dpkg-deb", { "--info", deb, "postinst" });
        QCOMPARE(postinst.Code, 0);
        QVERIFY(postinst.Output.contains("udevadm control --reload-rules"));
        QVERIFY(postinst.Output.contains("udevadm trigger"));
    }

    void contents()
    {
        const TRun r = run("dpkg-deb", { "--contents", deb });
        QCOMPARE(r.Code, 0);
        const QString id = ZR417A_APP_ID;
        const QStringList expected = {
            "./usr/bin/zr417a",
            "./usr/bin/zr417a-cli",
            "./usr/lib/udev/rules.d/70-zr417a.rules",
            "./usr/share/applications/" + id + ".desktop",
            "./usr/share/metainfo/" + id + ".metainfo.xml",
            "./usr/share/icons/hicolor/scalable/apps/" + id + ".svg",
            "./usr/share/icons/hicolor/48x48/apps/" + id + ".png",
            "./usr/share/zr417a/User Manual.pdf",
            "./usr/share/doc/zr417a/copyright",
            "./usr/share/doc/zr417a/changelog.Debian.gz",
            "./usr/share/man/man1/zr417a.1.gz",
            "./usr/share/man/man1/zr417a-cli.1.gz",
        };
        for (const QString& path : expected)
            QVERIFY2(r.Output.contains(' ' + path + '\n'), qPrintable(path + " is not in the package"));
        // Nothing outside /usr, nothing from the build machine.
        for (const QString& line : r.Output.split('\n', Qt::SkipEmptyParts)) {
            const QString path = line.mid(line.indexOf(" ./") + 1);
            QVERIFY2(path == "./" || path.startsWith("./usr/"), qPrintable(line));
            QVERIFY2(!line.startsWith("-rwxrwx") && !line.startsWith("drwxrwx"), qPrintable(line));
        }
    }

    void lintianFindsNoErrorNorWarning()
    {
        const QString lintian = QStandardPaths::findExecutable("lintian");
        if (lintian.isEmpty())
            QSKIP("lintian is not installed");
        const TRun r = run(lintian, { "--fail-on", "error,warning", "--display-info", "--tag-display-limit", "0", deb });
        qInfo().noquote() << "lintian:\n" + r.Output.trimmed();
        QVERIFY2(r.Code == 0, qPrintable(r.Output));
        QVERIFY2(!r.Output.contains(QRegularExpression("^[EW]: ", QRegularExpression::MultilineOption)), qPrintable(r.Output));
#ifdef ZR417A_HARDENED
        // Built with dpkg-buildflags' hardening: lintian, which looks at the
        // binaries' symbols and dynamic section, misses none of it.
        QVERIFY2(!r.Output.contains("hardening-"), qPrintable(r.Output));
#endif
    }

    // The licence is named where packagers and software centres look.
    void licence()
    {
        const QString tree = work.filePath("tree");
        const TRun r = run("dpkg-deb", { "-x", deb, tree });
        QVERIFY2(r.Code == 0, qPrintable(r.Output));
        QFile f(tree + "/usr/share/doc/zr417a/copyright");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray copyright = f.readAll();
        QVERIFY2(copyright.contains("License: GPL-3.0-or-later"), copyright.constData());
        QVERIFY(copyright.contains("/usr/share/common-licenses/GPL-3"));
    }
};

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
