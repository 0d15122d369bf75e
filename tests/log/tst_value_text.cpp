// A reading's value reads the same on the LCD, in the grid, in the record
// file and in the chart's read-out. Run in a comma locale (LC_ALL=de_DE).
#include "RecordTestUtil.h"
#include "display/ChartView.h"
#include "display/LCDView.h"
#include "log/Record.h"
#include "protocol/Commander.h"
#include "protocol/ValueText.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Wires the parts together: the record form is the commander's record receiver and supplies the
// chart's rows, so one reading can be compared across the LCD, record, grid, chart and saved file.
struct TRig {
    TCommander Commander;
    TfrmLCD Lcd;
    TfrmChart Chart;
    TfrmRecord Log;

    TRig()
    {
        Log.SetChart(&Chart);
        Commander.DockForms()[DockRecord] = &Log;
        Log.SetCommander(&Commander);
        Lcd.SetCommander(&Commander);
        Chart.SetRowSource(&Log);
        // The function's first reading is logged too: the rows a test
        // feeds start from an empty log.
        Feed(Plain(CodeVDC, 2, 0));
        Log.ClearRecords();
    }
    // Hands one live frame straight to the LCD and to the record form, not through the commander's
    // stream parser.
    void Feed(const TReading& r)
    {
        const auto b = LiveFrame(r);
        Lcd.Receive(b.data(), uint32_t(b.size()));
        Log.Receive(b.data(), uint32_t(b.size()));
    }
    QString Grid(int row, int field) const
    {
        // The model is flushed before the cell is read, so rows fed since the last flush are part
        // of it.
        Log.Model()->Flush();
        return Log.Model()->index(row, field).data().toString();
    }
};

} // namespace

class TestValueText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The display tests take their separator from the system locale; only the formatter rows
        // pass the comma themselves.
        QVERIFY2(QLocale::system().decimalPoint() == QStringLiteral(","), "the test needs a comma locale");
    }

    void formatter_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("signedText");
        // printf's rounding: an exact tie goes to the even digit.
        QTest::newRow("tie down") << 23.25 << 1 << "23,2" << "+23,2";
        QTest::newRow("tie up") << 23.35 << 1 << "23,4" << "+23,4"; // 23.35 lies above the tie
        // Decimals beyond the value's own digits are padded with zeros.
        QTest::newRow("padded") << 1.5 << 3 << "1,500" << "+1,500";
        // Minus zero keeps its sign, and the signed form adds no plus to it.
        QTest::newRow("minus zero") << -0.0 << 1 << "-0,0" << "-0,0";
        QTest::newRow("negative") << -0.25 << 3 << "-0,250" << "-0,250";
        // 7.5 is an exact tie too; with no decimals it goes to the even 8, and no separator is
        // written.
        QTest::newRow("no decimals") << 7.5 << 0 << "8" << "+8";
    }
    void formatter()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        // The separator is passed in, so these rows do not depend on the locale.
        QTEST(FormatValueText(value, decimals, QLatin1Char(',')), "text");
        QTEST(SignedValueText(value, decimals, QLatin1Char(',')), "signedText");
    }

    void everyPlaceShowsTheSameText_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("vst");
        QTest::addColumn<QString>("text");
        // The vst byte's high nibble carries the decimal count, as the row names pair them: 0x10
        // with one, 0x30 with three, 0x20 with two. 23.25 and -4.125 are exact in a float, so both
        // are ties and go to the even digit.
        QTest::newRow("23.25, 1 decimal") << 23.25f << 0x10 << "23,2";
        QTest::newRow("1.5, 3 decimals") << 1.5f << 0x30 << "1,500";
        QTest::newRow("-4.125, 2 decimals") << -4.125f << 0x20 << "-4,12";
    }
    void everyPlaceShowsTheSameText()
    {
        QFETCH(float, value);
        QFETCH(int, vst);
        QFETCH(QString, text);
        TRig rig;
        rig.Feed(Plain(CodeVDC, 2, value, uint8_t(vst)));
        QCOMPARE(rig.Lcd.DisplayMainText(), text);
        QCOMPARE(rig.Log.RecordText(0, fMainValue), text);
        QCOMPARE(rig.Grid(0, fMainValue), text);
        QString shown, unit;
        QVERIFY(rig.Log.MainValueOfRow(0, shown, unit)); // the chart's read-out
        QCOMPARE(shown, text);
        QTemporaryDir dir;
        QVERIFY(rig.Log.SaveToFile(dir.filePath("v.xls")));
        QFile f(dir.filePath("v.xls"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The saved record is tab separated, so the value must appear as a whole field between
        // tabs.
        QVERIFY(f.readAll().contains("\t" + text.toUtf8() + "\t"));
    }

    void comparatorLimitsCarryOneSign()
    {
        TRig rig;
        // COMPDot gives the limits one decimal. Minus zero and plus zero must each keep their own
        // sign on the LCD labels, in the record and in the grid, with limit one in the Aux3 field
        // and limit two in the Aux2 field.
        TReading r = Plain(CodeVDC, 2, 1.2f, 0x30, "V", ReadingFlag::COMP);
        r.COMPMode = 0;
        r.COMPDot = 1;
        r.COMPValue1 = -0.0f;
        r.COMPValue2 = 0.0f;
        rig.Feed(r);
        QCOMPARE(rig.Lcd.findChild<QLabel*>("lblCompVal1")->text(), QStringLiteral("-0,0"));
        QCOMPARE(rig.Lcd.findChild<QLabel*>("lblCompVal2")->text(), QStringLiteral("+0,0"));
        QCOMPARE(rig.Log.RecordText(0, fAux3Value), QStringLiteral("-0,0"));
        QCOMPARE(rig.Log.RecordText(0, fAux2Value), QStringLiteral("+0,0"));
        QCOMPARE(rig.Grid(0, fAux3Value), QStringLiteral("-0,0"));
    }
};

QTEST_MAIN(TestValueText)
#include "tst_value_text.moc"
