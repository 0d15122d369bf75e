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
    bool Numerus = false;
    QStringList Forms; // of a text with a count (%n), one per plural form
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
            messages.append({ context, {}, {}, false, xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes"), {} });
        else if (xml.name() == QLatin1String("source") && !messages.isEmpty())
            messages.last().Source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation") && !messages.isEmpty()) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            TMessage& m = messages.last();
            m.Unfinished = !type.isEmpty();
            if (!m.Numerus) {
                m.Translation = xml.readElementText();
                continue;
            }
            while (xml.readNextStartElement())
                if (xml.name() == QLatin1String("numerusform"))
                    m.Forms << xml.readElementText();
                else
                    xml.skipCurrentElement();
            m.Translation = m.Forms.join(QLatin1Char('\n'));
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
    static const QRegularExpression held(QStringLiteral("%\\d|%n|\\(\\*\\.[a-z]+\\)"));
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
        QCOMPARE(files.size(), 7); // six languages and English's plural forms
        // Each one built in and offered.
        QStringList offered;
        for (const TLanguage& l : Languages())
            offered << QStringLiteral("zr417a_%1.ts").arg(l.Code);
        for (const QString& f : files)
            QVERIFY2(offered.contains(f), qPrintable(f));
        for (const QString& f : files)
            QTest::newRow(qPrintable(f)) << i18n.filePath(f);
    }

    // Every entry finished and keeping what the program relies on; a text
    // with a count has each plural form of its language: Russian three
    // (1, 2-4, 5 and more), Chinese and Japanese one, the others two.
    // English holds only those texts.
    void tsFilesComplete()
    {
        QFETCH(QString, path);
        const QList<TMessage> messages = ReadTs(path);
        const QString code = QFileInfo(path).completeBaseName().section(QLatin1Char('_'), 1);
        const bool english = code == QLatin1String("en");
        QVERIFY(english ? !messages.isEmpty() : messages.size() > 100);
        const QHash<QString, qsizetype> formsOf { { "ru", 3 }, { "ja", 1 }, { "zh_CN", 1 } };
        const qsizetype forms = formsOf.value(code, 2);
        QStringList faults;
        for (const TMessage& m : messages) {
            const QString where = m.Context + QLatin1String(" \"") + m.Source + QLatin1Char('"');
            if (english && !m.Numerus)
                faults << QLatin1String("not a text with a count: ") + where;
            if (m.Unfinished || m.Translation.trimmed().isEmpty())
                faults << QLatin1String("unfinished: ") + where;
            else if (m.Numerus && m.Forms.size() != forms)
                faults << QStringLiteral("%1 plural forms, not %2: ").arg(m.Forms.size()).arg(forms) + where;
            for (const QString& t : m.Numerus ? m.Forms : QStringList { m.Translation })
                if (!m.Unfinished && Structure(m.Source) != Structure(t))
                    faults << QLatin1String("place holders, \"|\", file types or shortcut differ: ") + where
                            + QLatin1String(" -> \"") + t + QLatin1Char('"');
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

    // A number of things in a sentence goes through the plural forms (%n),
    // never as a plain place holder before its noun: "%1 rows" reads "1 rows"
    // in English and wrong for most numbers in Russian.
    void countsTakePluralForms()
    {
        static const QRegularExpression plain(QStringLiteral(
            "%\\d+ (\\w+ )?(rows?|readings?|samples?|recordings?|records?|seconds?|minutes?|files?|values?|points?|pages?)\\b"));
        QStringList faults;
        for (const TMessage& m : ReadTs(QStringLiteral(ZR417A_I18N_DIR "/zr417a_de.ts")))
            if (m.Source.contains(plain))
                faults << m.Context + QLatin1String(" \"") + m.Source + QLatin1Char('"');
        if (!faults.isEmpty())
            QFAIL(qPrintable(QLatin1String("counts without plural forms (tr(text, nullptr, n) with %n):\n") + faults.join('\n')));
    }

    void pluralForms_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ru 1") << "ru" << 1 << "Функция изменилась: 1 строка журнала сохранена в f";
        QTest::newRow("ru 2") << "ru" << 2 << "Функция изменилась: 2 строки журнала сохранены в f";
        QTest::newRow("ru 5") << "ru" << 5 << "Функция изменилась: 5 строк журнала сохранены в f";
        QTest::newRow("ru 11") << "ru" << 11 << "Функция изменилась: 11 строк журнала сохранены в f";
        QTest::newRow("ru 21") << "ru" << 21 << "Функция изменилась: 21 строка журнала сохранена в f";
        QTest::newRow("ru 24") << "ru" << 24 << "Функция изменилась: 24 строки журнала сохранены в f";
        QTest::newRow("de 1") << "de" << 1 << "Die Messfunktion hat gewechselt: 1 Zeile des Protokolls wurde in f gespeichert";
        QTest::newRow("de 2") << "de" << 2 << "Die Messfunktion hat gewechselt: 2 Zeilen des Protokolls wurden in f gespeichert";
        QTest::newRow("en 1") << "en" << 1 << "The function changed: the 1 row of the record log was saved to f";
        QTest::newRow("en 3") << "en" << 3 << "The function changed: the 3 rows of the record log were saved to f";
        // A language without a translation shows English, plurals included.
        QTest::newRow("it 1") << "it" << 1 << "The function changed: the 1 row of the record log was saved to f";
    }

    void pluralForms()
    {
        QFETCH(QString, code);
        QFETCH(int, n);
        QFETCH(QString, shown);
        TTranslations t;
        t.Install(code);
        QCOMPARE(QCoreApplication::translate("TfrmRecord", "The function changed: the %n rows of the record log were saved to %1", nullptr, n)
                     .arg(QLatin1Char('f')),
            shown);
    }

    // The glossary (i18n/README.md) keeps apart what one word in a language
    // could mix up: the record log on the PC and the recordings stored on
    // the meter; the meter's range and the limits the user sets.
    void glossaryTermsKeptApart_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("terms"); // record log, recording, range, limit
        QTest::addColumn<QString>("recordingWord"); // may not appear about the log
        QTest::addColumn<QString>("logWord"); // may not appear about recordings
        QTest::newRow("de") << "de" << QStringList { "Protokoll", "Aufzeichnung", "Bereich", "Grenzwert" }
                            << "aufzeichnung"
                            << "protokoll";
        QTest::newRow("es") << "es" << QStringList { "Registro", "Grabaci", "Rango", "Límite" } << "grabaci"
                            << "\\bregistro";
        QTest::newRow("fr") << "fr" << QStringList { "Journal", "Enregistrement", "Calibre", "Limite" }
                            << "enregistrement"
                            << "journal";
        QTest::newRow("ru") << "ru" << QStringList { "Журнал", "Запис", "Диапазон", "Предел" }
                            << "\\bзапис(ь|и|ей|ью|ям|ями|ях)\\b"
                            << "журнал";
        QTest::newRow("ja") << "ja" << QStringList { "記録", "レコーディング", "レンジ", "制限値" } << "レコーディング"
                            << "記録";
        QTest::newRow("zh_CN") << "zh_CN" << QStringList { "记录", "录制", "量程", "限值" } << "录制"
                               << "记录";
    }

    void glossaryTermsKeptApart()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, terms);
        QFETCH(QString, recordingWord);
        QFETCH(QString, logWord);
        QHash<QPair<QString, QString>, QString> shown;
        const QList<TMessage> messages = ReadTs(QStringLiteral(ZR417A_I18N_DIR "/zr417a_%1.ts").arg(code));
        for (const TMessage& m : messages)
            shown.insert({ m.Context, m.Source }, m.Translation);
        QStringList faults;
        // Where each term names its thing.
        const QPair<QString, QString> named[4] = { { "TMainForm", "Record" }, { "TfrmTrend", "View Record" },
            { "TRecordModel", "Range|Min" }, { "TRecordModel", "Limit" } };
        for (int i = 0; i < 4; ++i)
            if (!shown.value(named[i]).contains(terms[i], Qt::CaseInsensitive))
                faults << QStringLiteral("%1 \"%2\" -> \"%3\" lacks \"%4\"")
                              .arg(named[i].first, named[i].second, shown.value(named[i]), terms[i]);
        // The log header's range group and its limit column read differently.
        const QString rangeGroup = shown.value({ "TRecordModel", "Range|Min" }).section(QLatin1Char('|'), 0, 0);
        if (rangeGroup.compare(shown.value({ "TRecordModel", "Limit" }), Qt::CaseInsensitive) == 0)
            faults << QStringLiteral("range and limit are both \"%1\"").arg(rangeGroup);
        // Texts about the log never use the recordings' word, and the other way round.
        const QStringList logContexts { "TfrmRecord", "TRecordModel", "TRecordReport", "TRecordStatsStrip", "TfrmOptions" };
        const QStringList recordingContexts { "TfrmTrend", "TfrmRecordSet" };
        const QStringList recordingTexts { "View Record", "starting a recording", "stopping the recording",
            "the request for a recording", "the request for recorded samples", "deleting recordings",
            "Are you sure you want to delete all recordings?", "The record is empty." };
        const auto options = QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;
        const QRegularExpression recording(recordingWord, options);
        const QRegularExpression log(logWord, options);
        for (const TMessage& m : messages) {
            const bool aboutLog = logContexts.contains(m.Context)
                || (m.Context == QLatin1String("TMainForm") && m.Source.contains(QLatin1String("Record")) && m.Source != QLatin1String("View Record"));
            const bool aboutRecordings = recordingContexts.contains(m.Context)
                || ((m.Context == QLatin1String("TMainForm") || m.Context == QLatin1String("TfrmSetting"))
                    && recordingTexts.contains(m.Source))
                || (m.Context == QLatin1String("TfrmSetting") && m.Source == QLatin1String("Record"));
            if (aboutLog && m.Translation.contains(recording))
                faults << QStringLiteral("about the log, with the recordings' word: %1 \"%2\" -> \"%3\"")
                              .arg(m.Context, m.Source, m.Translation);
            if (aboutRecordings && m.Translation.contains(log))
                faults << QStringLiteral("about recordings, with the log's word: %1 \"%2\" -> \"%3\"")
                              .arg(m.Context, m.Source, m.Translation);
        }
        // The glossary names each term.
        QFile glossary(QStringLiteral(ZR417A_I18N_DIR "/README.md"));
        QVERIFY2(glossary.open(QIODevice::ReadOnly), "i18n/README.md: the glossary");
        const QString text = QString::fromUtf8(glossary.readAll());
        for (const QString& t : terms)
            if (!text.contains(t, Qt::CaseInsensitive))
                faults << QStringLiteral("i18n/README.md lacks \"%1\"").arg(t);
        if (!faults.isEmpty())
            QFAIL(qPrintable(faults.join('\n')));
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
