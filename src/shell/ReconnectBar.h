#pragma once
// The status bar's part of reconnecting: says that the cable in use was
// pulled out, offers "Reconnect" once it is back, and tells how it went.
#include "transport/ReconnectWatch.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;

class TReconnectBar : public QWidget {
    Q_OBJECT
public:
    // How long "Reconnected." stays.
    static constexpr int DoneShownMs = 5000;

    explicit TReconnectBar(TReconnectWatch* Watch, QWidget* parent = nullptr);

    QLabel* MessageLabel() const { return lblReconnect; }
    // A live reading came: after a reconnect, the first says the readings go on.
    void ReadingArrived();
    QPushButton* ReconnectButton() const { return btnReconnect; }

private:
    void Show(TReconnectWatch::TState State);
    void Say(const QString& Text, bool Offer);

    TReconnectWatch* FWatch;
    QTimer FDoneTimer;
    bool FAwaitingReading = false;
    QLabel* lblReconnect = nullptr;
    QPushButton* btnReconnect = nullptr;
};
