/*
 * Turns a change of the limit state into the alarms the options ask for. TLimitAlarm counts each
 * change away from Within, then beeps and notifies as enabled. TDesktopNotifier sends the
 * notification as a one-way D-Bus call.
 */
#include "LimitAlarm.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

void TDesktopNotifier::Notify(const QString& Summary, const QString& Body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(1)); // normal
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("org.zr417a.zr417a"));
    // The arguments follow the freedesktop Notify signature: application name, id 0 for a new
    // notification, icon, summary, body, no actions, hints, and a timeout of -1 for the server's
    // default.
    call << QStringLiteral("ZR417A") << uint(0) << QStringLiteral("dialog-warning") << Summary << Body << QStringList()
         << hints << int(-1);
    // No waiting: the program never stalls on a busy or missing service.
    bus.call(call, QDBus::NoBlock);
}

TLimitAlarm::TLimitAlarm(QObject* parent)
    : QObject(parent)
    , FBeep([] { QApplication::beep(); })
{
}

void TLimitAlarm::LimitStateChanged(TLimitState State, const QString& Text)
{
    if (State == TLimitState::Within)
        return;
    ++FAlarms;
    if (FOptions.Beep && FBeep)
        FBeep();
    if (FOptions.Notify && FNotifier)
        FNotifier->Notify(State == TLimitState::High ? tr("Reading above its high limit")
                                                     : tr("Reading below its low limit"),
            tr("The meter reads %1.").arg(Text));
}
