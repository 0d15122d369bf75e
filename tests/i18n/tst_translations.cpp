// The translations: every .ts entry finished and keeping what the program
// fills in or parses, the language choice kept in Config.ini beside the
// other settings, and the translators (the program's and Qt's) installed
// for a language.
#include "common/FakeDialogs.h"
#include "shell/Language.h"
#include "shell/Options.h"
#include "shell/Settings.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

struct TMessage {
    QString Context, Source, Translation;
    bool Unfinished = false;
};

QList<TMessage> ReadTs(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QXmlStreamReader xml(&f);
    QList<TMessage> messages;
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            messages.append({ context, {}, {}, false });
        else if (xml.name() == QLatin1String("source") && !messages.isEmpty())
            messages.last().Source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation") && !messages.isEmpty()) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            messages.last().Unfinished = !type.isEmpty();
            messages.last().Translation = xml.readElementText();
        }
    }
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return messages;
}

// What the program relies on in a text: its place holders, the "|" that
// splits the record log's two header rows, the ";;" between file types and
// each type's "(*.ext)" pattern, and one shortcut mark at most.
QStringList Structure(const QString& text)
{
    QStringList parts;
    static const QRegularExpression held(QStringLiteral("%\\d|\\(\\*\\.[a-z]+\\)"));
    for (auto it = held.globalMatch(text); it.hasNext();)
        parts << it.next().captured();
    parts.sort();
    parts << QString::number(text.count(QLatin1Char('|'))) << QString::number(text.count(QLatin1String(";;")));
    QString marks = text;
    marks.remove(QLatin1String("&&"));
    parts << QString::number(std::min<qsizetype>(marks.count(QLatin1Char('&')), 1));
    return parts;
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void tsFilesComplete_data()
    {
        QTest::addColumn<QString>("path");
        const QDir i18n(QStringLiteral(ZR417A_I18N_DIR));
        const QStringList files = i18n.entryList({ QStringLiteral("zr417a_*.ts") });
        QCOMPARE(files.size(), 6);
        // Each one built in and offered.
        QStringList offered;
        for (const TLanguage& l : Languages())
            offered << QStringLiteral("zr417a_%1.ts").arg(l.Code);
        for (const QString& f : files)
            QVERIFY2(offered.contains(f), qPrintable(f));
        for (const QString& f : files)
            QTest::newRow(qPrintable(f)) << i18n.filePath(f);
    }

    void tsFilesComplete()
    {
        QFETCH(QString, path);
        const QList<TMessage> messages = ReadTs(path);
        QVERIFY(messages.size() > 100);
        QStringList faults;
        for (const TMessage& m : messages) {
            const QString where = m.Context + QLatin1String(" \"") + m.Source + QLatin1Char('"');
            if (m.Unfinished || m.Translation.trimmed().isEmpty())
                faults << QLatin1String("unfinished: ") + where;
            else if (Structure(m.Source) != Structure(m.Translation))
                faults << QLatin1String("place holders, \"|\", file types or shortcut differ: ") + where
                        + QLatin1String(" -> \"") + m.Translation + QLatin1Char('"');
        }
        if (!faults.isEmpty())
            QFAIL(qPrintable(faults.join('\n')));
    }

    // The .ts files hold every text the sources have now: lupdate run on
    // copies of them finds nothing new, so a text added to the program
    // without its translations fails here rather than showing in English.
    void everySourceTextTranslated()
    {
        QTemporaryDir copies;
        QStringList targets;
        const QDir i18n(QStringLiteral(ZR417A_I18N_DIR));
        for (const QString& f : i18n.entryList({ QStringLiteral("zr417a_*.ts") })) {
            QVERIFY(QFile::copy(i18n.filePath(f), copies.filePath(f)));
            targets << copies.filePath(f);
        }
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(ZR417A_SOURCE_DIR "/scripts/lupdate.sh"), targets);
        QVERIFY(lupdate.waitForFinished(60000));
        const QString output = QString::fromUtf8(lupdate.readAll());
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0, qPrintable(output));
        QStringList missing;
        for (const QString& target : std::as_const(targets)) {
            for (const TMessage& m : ReadTs(target))
                if (m.Unfinished)
                    missing << QFileInfo(target).fileName() + QLatin1String(": ") + m.Context + QLatin1String(" \"")
                            + m.Source + QLatin1Char('"');
        }
        if (!missing.isEmpty())
            QFAIL(qPrintable(QLatin1String("texts without translation (run scripts/lupdate.sh and translate them):\n")
                + missing.join('\n')));
    }

    // The launcher and the software centre speak every offered language.
    void desktopFilesTranslated()
    {
        QFile desktop(QStringLiteral(ZR417A_DIST_DIR "/zr417a.desktop.in"));
        QFile metainfo(QStringLiteral(ZR417A_DIST_DIR "/zr417a.metainfo.xml.in"));
        QVERIFY(desktop.open(QIODevice::ReadOnly) && metainfo.open(QIODevice::ReadOnly));
        const QString entry = QString::fromUtf8(desktop.readAll());
        const QString info = QString::fromUtf8(metainfo.readAll());
        for (const TLanguage& l : Languages()) {
            if (l.Code.isEmpty() || l.Code == QLatin1String("en"))
                continue;
            for (const char* key : { "GenericName", "Comment" })
                QVERIFY2(entry.contains(QStringLiteral("\n%1[%2]=").arg(QLatin1String(key), l.Code)), qPrintable(l.Code));
            QVERIFY2(info.contains(QStringLiteral("<summary xml:lang=\"%1\">").arg(l.Code)),
                qPrintable(l.Code));
        }
    }

    void languageCodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code"); // "-" none
        QTest::newRow("empty") << "" << "";
        QTest::newRow("system") << "System" << "";
        QTest::newRow("english") << "en" << "en";
        QTest::newRow("upper case") << "DE" << "de";
        QTest::newRow("dash") << "de-DE" << "de";
        QTest::newRow("region") << "de_AT" << "de";
        QTest::newRow("chinese with dash") << "zh-CN" << "zh_CN";
        QTest::newRow("chinese alone") << "zh" << "zh_CN";
        QTest::newRow("blank around") << " de " << "de";
        QTest::newRow("traditional chinese") << "zh_TW" << "-";
        QTest::newRow("lacking") << "it" << "-";
        QTest::newRow("garbage") << "de;rm -rf" << "-";
    }

    void languageCodes()
    {
        QFETCH(QString, text);
        QFETCH(QString, code);
        const auto got = LanguageCode(text);
        QCOMPARE(got.has_value(), code != QLatin1String("-"));
        if (got)
            QCOMPARE(*got, code);
    }

    // The choice goes into its own section; the record and connection keys
    // and unknown lines stay as they were, and it reads back.
    void languageKeptBesideOtherSettings()
    {
        const QString path = dir.filePath(QStringLiteral("kept/Config.ini"));
        QCOMPARE(LoadLanguage(path), QString());
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("kept"))));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write("[Record]\r\nIsInfinite=0\r\nPoints=20000\r\nRate=1\r\nIsSkipRepeat=0\r\n; a remark\r\n"
                            "[Connection]\r\nAutoReconnect=1\r\n")
                > 0);
        }
        QVERIFY(SaveLanguage(path, QStringLiteral("de")));
        QCOMPARE(LoadLanguage(path), QStringLiteral("de"));
        QVERIFY(SaveLanguage(path, QStringLiteral("en")));
        QCOMPARE(LoadLanguage(path), QStringLiteral("en"));
        QVERIFY(SaveLanguage(path, QString()));
        QCOMPARE(LoadLanguage(path), QString());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(),
            QByteArray("[Record]\r\nIsInfinite=0\r\nPoints=20000\r\nRate=1\r\nIsSkipRepeat=0\r\n; a remark\r\n"
                       "[Connection]\r\nAutoReconnect=1\r\n\r\n[Interface]\r\nLanguage=system\r\n"));
        const TRecordOptions o = LoadSettings(path);
        QCOMPARE(o.Record_Points, 20000);
        QVERIFY(LoadConnectionOptions(path).AutoReconnect);
        // A value the program has no translation for is the system's.
        QCOMPARE(LoadLanguage(path), QString());
        QVERIFY(QFile::remove(path));
        QVERIFY(UpdateSettingsText(path, [](const QByteArray&) { return QByteArray("[Interface]\nLanguage=klingon\n"); }));
        QCOMPARE(LoadLanguage(path), QString());
    }

    // The program's texts and Qt's own in each language; English and a
    // language without a translation show the texts as written.
    void translatorsInstalled_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("cancel"); // the options dialog's Cancel
        QTest::newRow("de") << "de" << "Abbrechen";
        QTest::newRow("fr") << "fr" << "Annuler";
        QTest::newRow("es") << "es" << "Cancelar";
        QTest::newRow("zh_CN") << "zh_CN" << "取消";
        QTest::newRow("ja") << "ja" << "キャンセル";
        QTest::newRow("ru") << "ru" << "Отмена";
        QTest::newRow("en") << "en" << "Cancel";
    }

    void translatorsInstalled()
    {
        QFETCH(QString, code);
        QFETCH(QString, cancel);
        TTranslations t;
        t.Install(code);
        QCOMPARE(QCoreApplication::translate("TfrmOptions", "Cancel"), cancel);
        // Qt's file dialog speaks the same language.
        const QString qtText = QCoreApplication::translate("QFileDialog", "Look in:");
        QCOMPARE(qtText == QLatin1String("Look in:"), code == QLatin1String("en"));
        // Another language replaces the first; none are left behind.
        t.Install(QStringLiteral("en"));
        QCOMPARE(QCoreApplication::translate("TfrmOptions", "Cancel"), QStringLiteral("Cancel"));
    }

    // The options dialog shows the kept choice and says when a new one
    // applies.
    void optionsLanguageBox()
    {
        TfrmOptions dlg;
        QCOMPARE(dlg.LanguageBox()->count(), Languages().size());
        QCOMPARE(dlg.LanguageBox()->itemData(0).toString(), QString());
        QCOMPARE(dlg.LanguageBox()->itemData(1).toString(), QStringLiteral("en"));
        dlg.SetLanguage(QStringLiteral("de"));
        QCOMPARE(dlg.LanguageBox()->currentText(), QStringLiteral("Deutsch"));
        QVERIFY(!dlg.LanguageNote()->isVisibleTo(&dlg));
        dlg.LanguageBox()->setCurrentIndex(0);
        QCOMPARE(dlg.Language(), QString());
        QVERIFY(dlg.LanguageNote()->isVisibleTo(&dlg));
        dlg.SetLanguage(QStringLiteral("unknown"));
        QCOMPARE(dlg.Language(), QString());
    }

    // OK keeps a new choice beside the other options; an unchanged one
    // leaves the file as it was.
    void optionsKeepTheChoice()
    {
        TFakeDialogs dialogs;
        const QString path = dir.filePath(QStringLiteral("options/Config.ini"));
        QString choice;
        dialogs.OnExec = [&](QDialog* d) {
            auto* o = static_cast<TfrmOptions*>(d);
            o->LanguageBox()->setCurrentIndex(o->LanguageBox()->findData(choice));
            return int(QDialog::Accepted);
        };
        TRecordOptions held;
        choice = QString();
        QVERIFY(ExecuteOptions(nullptr, path, held));
        QVERIFY(!SettingsValue(*ReadSettingsText(path), "Interface", "Language"));
        choice = QStringLiteral("de");
        QVERIFY(ExecuteOptions(nullptr, path, held));
        QCOMPARE(LoadLanguage(path), QStringLiteral("de"));
        QCOMPARE(LoadSettings(path), held);
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
