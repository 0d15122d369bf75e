/*
 * Shows reconnect progress as one label and a normally hidden Reconnect button, driven by the
 * watch's signals. StateChanged runs Show, which picks a text for Idle, Lost or Back. Reconnected
 * sets a waiting text and arms FAwaitingReading. The first ReadingArrived afterwards announces
 * that readings go on and starts a single-shot timer that clears the text after DoneShownMs.
 */
#include "shell/ReconnectBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TReconnectBar::TReconnectBar(TReconnectWatch* Watch, QWidget* parent)
    : QWidget(parent)
    , FWatch(Watch)
{
    setObjectName(QStringLiteral("ReconnectBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    lblReconnect = new QLabel(this);
    lblReconnect->setObjectName(QStringLiteral("lblReconnect"));
    btnReconnect = new QPushButton(tr("&Reconnect"), this);
    btnReconnect->setObjectName(QStringLiteral("btnReconnect"));
    btnReconnect->hide();
    row->addWidget(lblReconnect);
    row->addWidget(btnReconnect);
    row->addStretch(1);

    FDoneTimer.setSingleShot(true);
    FDoneTimer.setInterval(DoneShownMs);
    connect(&FDoneTimer, &QTimer::timeout, this, [this] {
        // The text is cleared only if the watch is still Idle; any other state keeps its own
        // message.
        if (FWatch->State() == TReconnectWatch::TState::Idle)
            Say(QString(), false);
    });
    // With the watch as context, this connection ends when the watch is destroyed.
    connect(btnReconnect, &QPushButton::clicked, FWatch, [this] { FWatch->Reconnect(); });
    connect(FWatch, &TReconnectWatch::StateChanged, this, &TReconnectBar::Show);
    connect(FWatch, &TReconnectWatch::Reconnected, this, [this] {
        // The link is open; that the meter sends again only its first
        // reading tells.
        FAwaitingReading = true;
        Say(tr("Connected to the meter again; waiting for its readings."), false);
    });
    connect(FWatch, &TReconnectWatch::ReconnectFailed, this, [this] {
        Say(tr("The meter's cable is back but could not be opened; waiting for it."), false);
    });
}

void TReconnectBar::ReadingArrived()
{
    // Only the first reading after Reconnected does anything; later readings return here at once.
    if (!FAwaitingReading)
        return;
    FAwaitingReading = false;
    Say(tr("Connected to the meter again; the readings go on."), false);
    FDoneTimer.start();
}

void TReconnectBar::Say(const QString& Text, bool Offer)
{
    lblReconnect->setText(Text);
    btnReconnect->setVisible(Offer);
}

void TReconnectBar::Show(TReconnectWatch::TState State)
{
    // A new state cancels a pending clear and a pending "readings go on", so a reading after a
    // Lost cannot overwrite its message.
    FDoneTimer.stop();
    FAwaitingReading = false;
    switch (State) {
    case TReconnectWatch::TState::Idle:
        Say(QString(), false);
        break;
    case TReconnectWatch::TState::Lost:
        Say(FWatch->AutoReconnect()
                ? tr("The meter's cable was pulled out. It is connected again when it comes back.")
                : tr("The meter's cable was pulled out."),
            false);
        break;
    case TReconnectWatch::TState::Back:
        // With AutoReconnect the watch is opening it already.
        Say(FWatch->AutoReconnect() ? tr("The meter's cable is back; connecting...")
                                    : tr("The meter's cable is back."),
            !FWatch->AutoReconnect());
        break;
    }
}
