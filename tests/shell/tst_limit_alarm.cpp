// Limits end to end: a simulated meter crosses the high limit kept in
// Config.ini; the LCD, the record log and the alarm follow. The same meter
// starts and stops the log on the conditions set in the options. The desktop
// notification goes over the session D-Bus to a notification service that
// this test stands in for (CTest runs it under dbus-run-session).
#include "common/FakeDialogs.h"
#include "display/LCDView.h"
#include "log/Record.h"
#include "log/RecordModel.h"
#include "shell/LimitAlarm.h"
#include "shell/LimitsDialog.h"
#include "shell/MainForm.h"
#include "shell/Options.h"
#include "sim/EmulatedCP2110.h"
#include "sim/EmulatedHidBus.h"
#include "sim/SimMeter.h"
#include "transport/DeviceSelector.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Stands in for the desktop's notification service.
class TNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList Summaries, Bodies;
public slots:
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary, const QString& body,
        const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        Q_UNUSED(app);
        Q_UNUSED(replaces);
        Q_UNUSED(icon);
        Q_UNUSED(actions);
        Q_UNUSED(hints);
        Q_UNUSED(timeout);
        Summaries << summary;
        Bodies << body;
        return uint(Summaries.size());
    }
};

struct TRecordingNotifier : TDesktopNotifier {
    QStringList Summaries, Bodies;
    void Notify(const QString& s, const QString& b) override
    {
        Summaries << s;
        Bodies << b;
    }
};

} // namespace

class TestLimitAlarm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { THidBuses::SetSystemBusEnabled(false); }

    // Once per crossing, as the options say.
    void alarmFollowsTheOptions()
    {
        TLimitAlarm alarm;
        TRecordingNotifier notifier;
        int beeps = 0;
        alarm.SetNotifier(&notifier);
        alarm.SetBeeper([&] { ++beeps; });
        TLimitOptions o;
        o.Beep = true;
        o.Notify = false;
        alarm.SetOptions(o);
        alarm.LimitStateChanged(TLimitState::High, "5.1000 V");
        alarm.LimitStateChanged(TLimitState::Within, "4.0000 V");
        QCOMPARE(beeps, 1);
        QVERIFY(notifier.Summaries.isEmpty());
        o.Beep = false;
        o.Notify = true;
        alarm.SetOptions(o);
        alarm.LimitStateChanged(TLimitState::Low, "0.4000 V");
        QCOMPARE(beeps, 1);
        QCOMPARE(notifier.Summaries, QStringList { "Reading below its low limit" });
        QCOMPARE(notifier.Bodies, QStringList { "The meter reads 0.4000 V." });
        QCOMPARE(alarm.Alarms(), 2);
    }

    // The real notifier calls the freedesktop service on the session bus.
    void notificationOverTheSessionBus()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            QSKIP("no D-Bus session bus (run under dbus-run-session)");
        TNotificationService service;
        QVERIFY(bus.registerObject("/org/freedesktop/Notifications", &service, QDBusConnection::ExportAllSlots));
        if (!bus.registerService("org.freedesktop.Notifications"))
            QSKIP("a notification service already runs on this bus");
        TDesktopNotifier().Notify("Reading above its high limit", "The meter reads 5.1000 V.");
        QTRY_COMPARE(service.Summaries, QStringList { "Reading above its high limit" });
        QCOMPARE(service.Bodies, QStringList { "The meter reads 5.1000 V." });
        bus.unregisterService("org.freedesktop.Notifications");
        bus.unregisterObject("/org/freedesktop/Notifications");
    }

    // A high limit below the simulated reading, set in the Limits dialog:
    // the LCD turns to the warning colour, the log's rows say HIGH, and the
    // alarm goes off once.
    void simulatedMeterCrossesTheHighLimit()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath("Config.ini");
        auto bus = std::make_shared<TEmulatedHidBus>();
        auto meter = std::make_shared<TSimMeter>(false);
        bus->AddCable(std::make_shared<TEmulatedCP2110>(meter));
        THidBuses::Register(bus);
        TFakeDialogs dialogs;
        TRecordedPauses pauses;
        TMainForm w(nullptr, ini);
        TRecordingNotifier notifier;
        w.LimitAlarm()->SetNotifier(&notifier);
        auto* lcd = static_cast<TfrmLCD*>(w.DockForm(DockLCD));
        auto* record = static_cast<TfrmRecord*>(w.DockForm(DockRecord));
        QCOMPARE(record->Model()->columnCount(), int(RecordFieldCount)); // no limits: no column

        dialogs.OnExec = [](QDialog* d) {
            auto* l = qobject_cast<TfrmLimits*>(d);
            l->HighEdit("V")->setText("3");
            l->NotifyCheck()->setChecked(true);
            return int(QDialog::Accepted);
        };
        w.ActionLimits()->trigger();
        QVERIFY(LoadLimitOptions(ini).Limits.Of("V").High == 3.0);
        QCOMPARE(record->Model()->columnCount(), int(RecordFieldCount) + 1);

        meter->SetState(0x3111, 2, false);
        meter->SetInput(4.5);
        w.ActionConnect()->trigger();
        meter->Advance(2000);
        QTRY_COMPARE(lcd->LimitState(), TLimitState::High);
        QTRY_VERIFY(record->RecordCount() >= 2);
        record->Model()->Flush();
        const int last = record->RecordCount() - 1;
        QCOMPARE(record->Model()->index(last, TRecordModel::LimitColumn).data().toString(), QString("HIGH"));
        QCOMPARE(notifier.Summaries, QStringList { "Reading above its high limit" });

        // The cable goes: the LCD says its value is no longer the present one.
        w.ActionConnect()->trigger();
        QVERIFY(lcd->Stale());
        THidBuses::Unregister(bus.get());
    }

    // Start above 3 V, stop below 1 V, set in the options: the log waits
    // through 2 V, logs from 4.5 V on, ends with the 0.5 V row and stays
    // ended until it is cleared. The conditions are kept in Config.ini.
    void simulatedMeterStartsAndStopsTheLog()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath("Config.ini");
        auto bus = std::make_shared<TEmulatedHidBus>();
        auto meter = std::make_shared<TSimMeter>(false);
        bus->AddCable(std::make_shared<TEmulatedCP2110>(meter));
        THidBuses::Register(bus);
        TFakeDialogs dialogs;
        TRecordedPauses pauses;
        auto w = std::make_unique<TMainForm>(nullptr, ini);
        auto* lcd = static_cast<TfrmLCD*>(w->DockForm(DockLCD));
        auto* record = static_cast<TfrmRecord*>(w->DockForm(DockRecord));
        record->SetBackupFolder(dir.filePath("backup"));

        dialogs.OnExec = [](QDialog* d) {
            auto* o = qobject_cast<TfrmOptions*>(d);
            o->StartWhenBox()->setCurrentIndex(o->StartWhenBox()->findData(int(TLogWhen::Above)));
            o->StartAtBox()->setText(QLocale().toString(3));
            o->StopWhenBox()->setCurrentIndex(o->StopWhenBox()->findData(int(TLogWhen::Below)));
            o->StopAtBox()->setText(QLocale().toString(0.5 + 0.5));
            return int(QDialog::Accepted);
        };
        w->ActionOptions()->trigger();
        const TRecordOptions kept = LoadSettings(ini);
        QCOMPARE(kept.Start, (TLogCondition { TLogWhen::Above, 3 }));
        QCOMPARE(kept.Stop, (TLogCondition { TLogWhen::Below, 1 }));

        meter->SetState(0x3111, 2, false);
        const auto readAt = [&](double volts) {
            meter->SetInput(volts);
            const QString shown = QString::number(volts, 'f', 1);
            QTRY_VERIFY((meter->Advance(TSimMeter::ReadingPeriodMs), lcd->DisplayMainText().startsWith(shown)));
            // A few more readings of the same value.
            for (int i = 0; i < 3; ++i) {
                meter->Advance(TSimMeter::ReadingPeriodMs);
                QTest::qWait(20);
            }
        };
        w->ActionConnect()->trigger();
        readAt(2);
        QCOMPARE(record->RecordCount(), 0);
        QCOMPARE(record->Trigger().State(), TLogTrigger::TState::Waiting);
        readAt(4.5);
        QVERIFY(record->RecordCount() >= 1);
        QVERIFY(record->RecordText(0, fMainValue).startsWith("4.5"));
        readAt(0.5);
        QCOMPARE(record->Trigger().State(), TLogTrigger::TState::Stopped);
        const int rows = record->RecordCount();
        QVERIFY(record->RecordText(rows - 1, fMainValue).startsWith("0.5"));
        QVERIFY(!record->RecordText(rows - 2, fMainValue).startsWith("0.5")); // the first below is the last
        readAt(4.5);
        QCOMPARE(record->RecordCount(), rows);

        record->ClearRecords();
        QCOMPARE(record->Trigger().State(), TLogTrigger::TState::Waiting);
        readAt(2.5);
        QCOMPARE(record->RecordCount(), 0);
        readAt(3.5);
        QVERIFY(record->RecordCount() >= 1);
        w->ActionConnect()->trigger();

        // The next start applies what was kept.
        w = std::make_unique<TMainForm>(nullptr, ini);
        record = static_cast<TfrmRecord*>(w->DockForm(DockRecord));
        QCOMPARE(record->Trigger().Start(), kept.Start);
        QCOMPARE(record->Trigger().State(), TLogTrigger::TState::Waiting);
        w.reset();
        THidBuses::Unregister(bus.get());
    }
};

QTEST_MAIN(TestLimitAlarm)
#include "tst_limit_alarm.moc"
