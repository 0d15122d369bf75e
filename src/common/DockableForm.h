#pragma once
// Common base of the six views: the reply entry point and the memory of
// where the window was when the user last pressed on its frame.
#include "protocol/Receiver.h"

#include <QWidget>

class TCommander;

class TDockableForm : public QWidget, public TReceiver {
    Q_OBJECT
public:
    explicit TDockableForm(QWidget* parent = nullptr);

    // One reply for this view; the base ignores it.
    void Receive(const uint8_t* Data, uint32_t Size) override;

    TCommander* Commander() const { return FCommander; }
    virtual void SetCommander(TCommander* c) { FCommander = c; }

    int UndockedLeft() const { return FUndockedLeft; }
    int UndockedTop() const { return FUndockedTop; }
    bool FloatOnCloseDock() const { return FFloatOnCloseDock; }
    void SetFloatOnCloseDock(bool v) { FFloatOnCloseDock = v; }

    // Called when the mouse is pressed on the window's frame or title bar,
    // and when the view is moved while it floats.
    void RememberUndockedPosition();

signals:
    void visibilityChanged(bool visible);
    // A line for the main window's status bar.
    void StatusMessage(const QString& text);

protected:
    // The result of a command the view sent to the meter: a command that
    // could not be written says so in the status bar. Returns Ok.
    bool Sent(bool Ok);

    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

    TCommander* FCommander = nullptr;

private:
    int FUndockedLeft = 0;
    int FUndockedTop = 0;
    bool FFloatOnCloseDock = false;
};
