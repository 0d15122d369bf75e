#pragma once
// What happens when the main reading goes beyond a limit: a beep and a
// desktop notification (freedesktop notifications over the session D-Bus),
// each as the options say, once per crossing, never per reading.
#include "shell/Settings.h"

#include <QObject>
#include <QString>

#include <functional>

// Sends "summary, body" as a desktop notification. The real one calls
// org.freedesktop.Notifications on the session bus without waiting for it;
// a desktop without a notification service simply shows nothing.
class TDesktopNotifier {
public:
    virtual ~TDesktopNotifier() = default;
    virtual void Notify(const QString& Summary, const QString& Body);
};

class TLimitAlarm : public QObject {
    Q_OBJECT
public:
    explicit TLimitAlarm(QObject* parent = nullptr);

    void SetOptions(const TLimitOptions& Options) { FOptions = Options; }
    const TLimitOptions& Options() const { return FOptions; }
    // Not owned; the desktop's by default.
    void SetNotifier(TDesktopNotifier* Notifier) { FNotifier = Notifier; }
    // Replaces the beep (tests count it).
    void SetBeeper(std::function<void()> Beep) { FBeep = std::move(Beep); }

    // The LCD's reading now stands at State; Text is the reading as shown.
    void LimitStateChanged(TLimitState State, const QString& Text);
    int Alarms() const { return FAlarms; }

private:
    TLimitOptions FOptions;
    TDesktopNotifier FDesktop;
    TDesktopNotifier* FNotifier = &FDesktop;
    std::function<void()> FBeep;
    int FAlarms = 0;
};
