// The translated program as a user meets it: every shortcut letter used
// once per menu, menu bar and dialog; tool buttons without the menus'
// shortcut marks; words on the setting panel, the LCD and the record log in
// the chosen language while the files keep English; a saved reading's time
// in each locale's form.
#include "app/SimCableMenu.h"
#include "control/RecordSet.h"
#include "control/Setting.h"
#include "display/LCDView.h"
#include "log/RecordCsv.h"
#include "log/RecordModel.h"
#include "log/Save.h"
#include "protocol/Reading.h"
#include "shell/Language.h"
#include "shell/LimitsDialog.h"
#include "shell/MainForm.h"
#include "shell/Options.h"
#include "sim/EmulatedHidBus.h"
#include "transport/DeviceSelector.h"
#include "transport/FormDeviceSelect.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// The letter a text's single "&" marks, lower case; empty without one.
QString Mnemonic(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text.at(i + 1).toLower();
    }
    return {};
}

// Texts of one scope that share a letter: "ru File menu: п in "&Параметры", "&Пределы..."".
QStringList Collisions(const QString& scope, const QStringList& texts)
{
    QMap<QString, QStringList> byLetter;
    for (const QString& t : texts)
        if (const QString m = Mnemonic(t); !m.isEmpty())
            byLetter[m] << t;
    QStringList faults;
    for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it)
        if (it.value().size() > 1)
            faults << QStringLiteral("%1: %2 in \"%3\"").arg(scope, it.key(), it.value().join(QLatin1String("\", \"")));
    return faults;
}

// The texts of a window's buttons, labels and group titles (not of its menus,
// whose letters work only while the menu is open), by the window they are in.
QMap<QWidget*, QStringList> WidgetTexts(QWidget* root)
{
    QMap<QWidget*, QStringList> texts;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (qobject_cast<QMenu*>(w) || qobject_cast<QMenu*>(w->window()))
            continue;
        QString t;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            t = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w))
            t = l->buddy() ? l->text() : QString();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            t = g->title();
        if (!t.isEmpty())
            texts[w->window()] << t;
    }
    return texts;
}

QString Name(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QStringList ActionTexts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* a : actions)
        if (!a->isSeparator())
            texts << a->text();
    return texts;
}

QStringList CodesOf()
{
    QStringList codes;
    for (const TLanguage& l : Languages())
        if (!l.Code.isEmpty())
            codes << l.Code;
    return codes;
}

QStringList LabelTexts(const QWidget* w)
{
    QStringList texts;
    for (const QLabel* l : w->findChildren<QLabel*>())
        texts << l->text();
    return texts;
}

void Feed(TfrmLCD& lcd, const TReading& r)
{
    std::vector<uint8_t> body { 2 };
    const auto payload = EncodeReadingPayload(r);
    body.insert(body.end(), payload.begin(), payload.end());
    lcd.Receive(body.data(), uint32_t(body.size() + 2));
}

} // namespace

class TestTranslatedViews : public QObject {
    Q_OBJECT
    TTranslations translations;

private slots:
    void cleanup() { translations.Install(QStringLiteral("en")); }

    void shortcutLettersUnique_data()
    {
        QTest::addColumn<QString>("code");
        for (const QString& c : CodesOf())
            QTest::newRow(qPrintable(c)) << c;
    }

    // One letter opens one thing: on the menu bar (with the simulated
    // meter's Debug menu), in each menu, and among the buttons and labels of
    // each window and dialog.
    void shortcutLettersUnique()
    {
        QFETCH(QString, code);
        translations.Install(code);
        QTemporaryDir dir;
        QStringList faults;
        {
            TMainForm main(nullptr, dir.filePath(QStringLiteral("Config.ini")));
            AddSimCableMenu(main, std::make_shared<TEmulatedHidBus>());
            QStringList bar = ActionTexts(main.menuBar()->actions());
            const auto windows = WidgetTexts(&main);
            for (auto it = windows.cbegin(); it != windows.cend(); ++it) {
                if (it.key() == &main)
                    bar << it.value(); // the menu bar's letters and the window's share Alt
                else
                    faults << Collisions(Name(it.key()), it.value());
            }
            faults << Collisions(QStringLiteral("menu bar"), bar);
            // The connect entry shares its menu with both of its texts.
            for (const char* connect : { "&Connect", "Dis&connect" }) {
                main.ActionConnect()->setText(TMainForm::tr(connect));
                for (QMenu* m : main.findChildren<QMenu*>())
                    faults << Collisions(QStringLiteral("menu \"%1\"").arg(m->title().isEmpty() ? Name(m) : m->title()),
                        ActionTexts(m->actions()));
            }
        }
        const auto dialog = [&](QWidget* d) {
            const auto windows = WidgetTexts(d);
            for (auto it = windows.cbegin(); it != windows.cend(); ++it)
                faults << Collisions(Name(it.key()), it.value());
        };
        {
            TfrmOptions options;
            dialog(&options);
        }
        {
            TfrmLimits limits;
            dialog(&limits);
        }
        {
            TfrmRecordSet recordSet;
            dialog(&recordSet);
        }
        {
            TDeviceSelector selector;
            TFormDeviceSelect select(nullptr, &selector);
            dialog(&select);
        }
        faults.removeDuplicates();
        if (!faults.isEmpty())
            QFAIL(qPrintable(QStringLiteral("shortcut letters used twice in %1:\n").arg(code) + faults.join('\n')));
    }

    void toolButtonsWithoutShortcutMarks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("connect");
        QTest::addColumn<QString>("disconnect");
        QTest::newRow("ja") << "ja" << QStringLiteral("接続") << QStringLiteral("切断");
        QTest::newRow("zh_CN") << "zh_CN" << QStringLiteral("连接") << QStringLiteral("断开");
        QTest::newRow("de") << "de" << QStringLiteral("Verbinden") << QStringLiteral("Trennen");
    }

    // Chinese and Japanese menus mark the shortcut with "(&C)" after the
    // text; a tool button shows the text alone, also when it changes.
    void toolButtonsWithoutShortcutMarks()
    {
        QFETCH(QString, code);
        QFETCH(QString, connect);
        QFETCH(QString, disconnect);
        translations.Install(code);
        QTemporaryDir dir;
        TMainForm main(nullptr, dir.filePath(QStringLiteral("Config.ini")));
        auto* bar = main.findChild<QToolBar*>(QStringLiteral("CoolBar1"));
        QVERIFY(bar);
        const auto buttonText = [&](QAction* a) {
            auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a));
            return b ? b->text() : QStringLiteral("(no button)");
        };
        static const QRegularExpression mark(QStringLiteral("&|[(\\x{FF08}][A-Za-z0-9][)\\x{FF09}]|\\.\\.\\."));
        QStringList marked;
        for (QAction* a : bar->actions())
            if (!a->isSeparator() && buttonText(a).contains(mark))
                marked << buttonText(a);
        QVERIFY2(marked.isEmpty(), qPrintable(marked.join(QLatin1String(", "))));
        QCOMPARE(buttonText(main.ActionConnect()), connect);
        // As the connection changes it.
        main.ActionConnect()->setText(TMainForm::tr("Dis&connect"));
        QCOMPARE(buttonText(main.ActionConnect()), disconnect);
        // The menu keeps its mark.
        QVERIFY(main.ActionConnect()->text().contains(QLatin1Char('&')));
    }

    void settingPanelTranslated_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("autoRange");
        QTest::addColumn<QStringList>("beeper"); // Short, Open
        QTest::addColumn<QStringList>("diode"); // Normal, Alarm
        QTest::newRow("ru") << "ru" << QStringLiteral("Авто") << QStringList { "Замыкание", "Обрыв" }
                            << QStringList { "Обычный", "Сигнал" };
        QTest::newRow("zh_CN") << "zh_CN" << QStringLiteral("自动") << QStringList { "短路", "开路" }
                               << QStringList { "正常", "报警" };
        QTest::newRow("de") << "de" << QStringLiteral("Auto") << QStringList { "Kurzschluss", "Unterbrechung" }
                            << QStringList { "Normal", "Alarm" };
    }

    // The words among the setting panel's captions; the meter's symbols
    // ("OHM", "ns") stay.
    void settingPanelTranslated()
    {
        QFETCH(QString, code);
        QFETCH(QString, autoRange);
        QFETCH(QStringList, beeper);
        QFETCH(QStringList, diode);
        translations.Install(code);
        TfrmSetting panel;
        constexpr int vac = 0, ohm = 6, beeperSheet = 7, diodeSheet = 9;
        QCOMPARE(panel.RangeList(vac)->itemText(0), autoRange);
        QCOMPARE(panel.RangeList(vac)->itemText(1), QStringLiteral("0 - 6"));
        QCOMPARE((QStringList { panel.SecondaryButton(beeperSheet, 1)->text(), panel.SecondaryButton(beeperSheet, 2)->text() }),
            beeper);
        QCOMPARE((QStringList { panel.SecondaryButton(diodeSheet, 1)->text(), panel.SecondaryButton(diodeSheet, 2)->text() }),
            diode);
        QCOMPARE(panel.SecondaryButton(ohm, 1)->text(), QStringLiteral("OHM"));
    }

    void lcdCompareModesTranslated_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("modes"); // Inner, Outer, <Value, >Value
        QTest::newRow("de") << "de" << QStringList { "Innerhalb", "Außerhalb", "<Wert", ">Wert" };
        QTest::newRow("ru") << "ru" << QStringList { "Внутри", "Вне", "<Значение", ">Значение" };
        QTest::newRow("ja") << "ja" << QStringList { "範囲内", "範囲外", "<値", ">値" };
    }

    // The comparison mode the LCD names while the meter compares.
    void lcdCompareModesTranslated()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, modes);
        translations.Install(code);
        TfrmLCD lcd;
        TReading r;
        r.MeasureCode = 0x3111;
        r.Range = 1;
        r.Main.Value = 1.5f;
        r.Main.Vst = 0x30;
        r.Main.Unit = "V";
        r.Flags = uint16_t(ReadingFlag::COMP);
        for (int mode = 0; mode < 4; ++mode) {
            r.COMPMode = uint8_t(mode);
            Feed(lcd, r);
            const QStringList shown = LabelTexts(&lcd);
            QVERIFY2(shown.contains(modes[mode]), qPrintable(modes[mode] + QLatin1String(" not in: ") + shown.join('|')));
        }
    }

    void limitCellsTranslated_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QString>("low");
        QTest::newRow("de") << "de" << QStringLiteral("ÜBER") << QStringLiteral("UNTER");
        QTest::newRow("ru") << "ru" << QStringLiteral("ВЫШЕ") << QStringLiteral("НИЖЕ");
        QTest::newRow("zh_CN") << "zh_CN" << QStringLiteral("超上限") << QStringLiteral("超下限");
        QTest::newRow("en") << "en" << QStringLiteral("HIGH") << QStringLiteral("LOW");
    }

    // The record log's limit column in the user's language; its CSV keeps
    // "HIGH" and "LOW", which programs reading the file look for.
    void limitCellsTranslated()
    {
        QFETCH(QString, code);
        QFETCH(QString, high);
        QFETCH(QString, low);
        translations.Install(code);
        TRecordModel model;
        model.SetLimitsSet(true);
        for (const TLimitState s : { TLimitState::High, TLimitState::Low, TLimitState::Within }) {
            TRecordRow row;
            row.Limit = uint8_t(s);
            model.Append(row);
        }
        model.Flush();
        QCOMPARE(model.rowCount(), 3);
        const int column = TRecordModel::LimitColumn;
        QCOMPARE(model.data(model.index(0, column), Qt::DisplayRole).toString(), high);
        QCOMPARE(model.data(model.index(1, column), Qt::DisplayRole).toString(), low);
        QCOMPARE(model.data(model.index(2, column), Qt::DisplayRole).toString(), QString());
        QByteArray csv;
        for (int i = 0; i < 3; ++i)
            AppendCsvLine(csv, model.Store(), model.Store().Row(i), true);
        const QList<QByteArray> lines = csv.split('\n');
        QVERIFY(lines.value(0).trimmed().endsWith(",HIGH"));
        QVERIFY(lines.value(1).trimmed().endsWith(",LOW"));
        QVERIFY(lines.value(2).trimmed().endsWith(","));
    }

    void savedReadingTimes_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char* l : { "es_ES", "de_DE", "ja_JP", "ru_RU", "fr_FR", "zh_CN", "en_US" })
            QTest::newRow(l) << QString::fromLatin1(l);
    }

    // A saved reading's time: the locale's short date and its time to the
    // second, with no time zone or what held it ("21:41:15 ()" in Spanish).
    void savedReadingTimes()
    {
        QFETCH(QString, locale);
        const QLocale loc(locale);
        const QDateTime stamp(QDate(2026, 12, 13), QTime(21, 41, 15));
        const QString format = SavedTimeFormat(loc);
        const QString shown = loc.toString(stamp, format);
        QVERIFY2(shown.startsWith(loc.toString(stamp.date(), QLocale::ShortFormat) + QLatin1Char(' ')), qPrintable(shown));
        QVERIFY2(!shown.contains(QRegularExpression(QStringLiteral("[()\\[\\]\\x{FF08}\\x{FF09}]"))), qPrintable(shown));
        QVERIFY2(shown == shown.trimmed() && !shown.contains(QLatin1String("  ")), qPrintable(shown));
        // Seconds shown; no zone name or offset after them.
        QVERIFY2(shown.contains(QLatin1String("41")) && shown.contains(QLatin1String("15")), qPrintable(shown));
        const QString zone = stamp.timeZoneAbbreviation();
        QVERIFY2(zone.isEmpty() || !shown.contains(zone), qPrintable(shown + QLatin1String(" / ") + zone));
        QVERIFY2(!shown.contains(QRegularExpression(QStringLiteral("UTC|GMT|[+-]\\d\\d:?\\d\\d$"))), qPrintable(shown));
        QVERIFY2(!format.contains(QLatin1Char('t')) || format.contains(QLatin1Char('\'')), qPrintable(format));
    }
};

QTEST_MAIN(TestTranslatedViews)
#include "tst_translated_views.moc"
