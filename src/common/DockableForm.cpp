#include "DockableForm.h"

#include <QEvent>

TDockableForm::TDockableForm(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
}

void TDockableForm::Receive(const uint8_t*, uint32_t) { }

void TDockableForm::RememberUndockedPosition()
{
    const QPoint p = window()->frameGeometry().topLeft();
    FUndockedLeft = p.x();
    FUndockedTop = p.y();
}

bool TDockableForm::event(QEvent* e)
{
    const bool handled = QWidget::event(e);
    // A press on the frame or title bar reaches a top-level window as a
    // non-client event; presses in the client area leave the memory alone.
    if (e->type() == QEvent::NonClientAreaMouseButtonPress && isWindow())
        RememberUndockedPosition();
    // On Linux the window manager moves the window without Qt seeing a press
    // on the frame: a floating view's move tells where it now is.
    if (e->type() == QEvent::Move && isWindow() && isVisible())
        RememberUndockedPosition();
    return handled;
}

void TDockableForm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    emit visibilityChanged(true);
}

void TDockableForm::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    emit visibilityChanged(false);
}

bool TDockableForm::Sent(bool Ok)
{
    if (!Ok)
        emit StatusMessage(tr("The command could not be sent to the meter."));
    return Ok;
}
