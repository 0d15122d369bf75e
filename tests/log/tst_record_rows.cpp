// Rows built without the record log's window (for the command-line
// program) must be the rows the record log itself logs.
#include "RecordTestUtil.h"
#include "log/Record.h"
#include "log/RecordCsv.h"
#include "log/RecordRowBuilder.h"
#include "protocol/Commander.h"

#include <QtTest>

class TestRecordRows : public QObject {
    Q_OBJECT
private slots:
    void builderLogsWhatTheRecordLogLogs()
    {
        // One function throughout: the log empties its table when the function changes.
        std::vector<TReading> readings;
        readings.push_back(Plain(CodeVDC, 2, 1.234f));
        readings.push_back(Plain(CodeVDC, 2, -0.5f, 0x20, "V", ReadingFlag::Rel));
        TReading aux = Plain(0x3121, 1, 3.5f, 0x30, "V", ReadingFlag::Aux1 | ReadingFlag::Aux3 | ReadingFlag::Bar);
        aux.Aux1 = Value(50.0f, 0x21, "Hz");
        aux.Aux3 = Value(12.0f, 0x12, "~");
        readings.push_back(aux);
        readings.push_back(Plain(0x3131, 9, 0, 0x01, "M~")); // overload, unlisted range
        readings.push_back(Plain(CodeVDC, 0, 21.5f, 0x10, QByteArray("\xB0" "C")));
        readings.push_back(Plain(CodeVDC, 2, 1, 0x05)); // no reading: refused
        readings.push_back(Plain(CodeVDC, 2, 1, 0x30, "V", ReadingFlag::LEAD_X)); // refused
        TReading maxmin = Plain(CodeVDC, 2, 1.0f, 0x30, "", ReadingFlag::MaxMin | ReadingFlag::Rel);
        maxmin.Aux1 = Value(2.0f, 0x30);
        maxmin.Aux2 = Value(1.5f, 0x20);
        maxmin.Aux3 = Value(0.5f, 0x32);
        maxmin.MaxMinUnit = "mV";
        readings.push_back(maxmin);
        for (const uint8_t mode : { 0, 1, 2, 3, 7 }) {
            TReading comp = Plain(CodeVDC, 2, 1.2f, 0x30, "V", ReadingFlag::COMP);
            comp.COMPMode = mode;
            comp.COMPResult = mode & 1;
            comp.COMPDot = 2;
            comp.COMPValue1 = 1.5f;
            comp.COMPValue2 = -0.25f;
            readings.push_back(comp);
        }
        TReading rec = Plain(CodeVDC, 4, 12.0f, 0x30, "mV", ReadingFlag::Record_ | ReadingFlag::Aux1);
        rec.RecordSamples = 4;
        readings.push_back(rec);

        TCommander engine;
        TfrmRecord log;
        engine.DockForms()[DockRecord] = &log;
        log.SetCommander(&engine);
        log.SetClock([] { return QDateTime(QDate(2024, 5, 1), QTime(12, 0)); });
        // The log's first reading is a row of its own; the table starts after it.
        const auto prime = LiveFrame(Plain(CodeVDC, 2, 0));
        log.Receive(prime.data(), uint32_t(prime.size()));
        log.ClearRecords();

        TRecordStore store;
        TRecordRowBuilder builder(store);
        int built = 0;
        for (const TReading& r : readings) {
            const auto b = LiveFrame(r);
            log.Receive(b.data(), uint32_t(b.size()));
            // The builder takes the reading as the program decodes it.
            const std::optional<TReading> decoded = DecodeReading(b.data(), uint32_t(b.size()));
            QVERIFY(decoded);
            TRecordRow row;
            if (!builder.Build(*decoded, 0, row))
                continue;
            QCOMPARE(row.No, ++built);
            QVERIFY(built <= log.RecordCount());
            for (int f = fModePrimary; f < RecordFieldCount; ++f)
                QVERIFY2(store.FieldText(row, f, QLatin1Char('.')) == log.RecordText(built - 1, f),
                    qPrintable(QStringLiteral("row %1, %2: %3 instead of %4").arg(built).arg(RecordFieldLabel(f),
                        store.FieldText(row, f, QLatin1Char('.')), log.RecordText(built - 1, f))));
        }
        QCOMPARE(built, int(readings.size()) - 2);
        QCOMPARE(log.RecordCount(), built);
    }

    // Stored readings: every one gives a row, numbered by its index and
    // dated by its stored time, a lead error and a blank value included.
    void builderLogsWhatTheSavedViewLogs()
    {
        std::vector<TReading> readings { Plain(CodeVDC, 2, 1.5f), Plain(CodeVDC, 2, 1, 0x05),
            Plain(CodeVDC, 2, 1, 0x30, "V", ReadingFlag::LEAD_X), Plain(0x3121, 3, -2.25f, 0x20, "V", ReadingFlag::Rel) };
        readings[0].SaveTime = TPackedDateTime { 2024, 5, 1, 13, 14, 15 }.Encode();
        readings[1].SaveTime = 0; // no such date
        TCommander engine;
        TfrmRecord log;
        log.SetCommander(&engine);
        log.SetIsSave(true);
        TRecordStore store;
        TRecordRowBuilder builder(store);
        for (size_t i = 0; i < readings.size(); ++i) {
            const uint16_t index = uint16_t(7 + i);
            log.SetSaveID(index);
            const auto b = SavedFrame(readings[i]);
            log.Receive(b.data(), uint32_t(b.size()));
            const std::optional<TReading> decoded = DecodeSavedReading(b.data(), uint32_t(b.size()));
            QVERIFY(decoded);
            TRecordRow row;
            builder.BuildSaved(*decoded, index, row);
            QCOMPARE(log.RecordCount(), int(i) + 1);
            QCOMPARE(row.No, int(index));
            QCOMPARE(row.Time, log.Model()->Store().Row(int(i)).Time);
            for (int f = fNo; f < RecordFieldCount; ++f)
                if (f != fTime)
                    QCOMPARE(store.FieldText(row, f, QLatin1Char('.')), log.RecordText(int(i), f));
        }
    }
};

QTEST_MAIN(TestRecordRows)
#include "tst_record_rows.moc"
