/*
 * Turns presses on a view's title strip into the manager's docking drag. A left press records the
 * point. A move past the platform's drag distance begins the drag and grabs mouse and keyboard.
 * Each later move reports the pointer and whether Ctrl is held, and a release ends the drag or
 * Escape cancels it. A double-click asks the manager to undock the view, and the close button
 * closes the view itself.
 */
#include "dock/DockTitleStrip.h"

#include "common/DockableForm.h"
#include "dock/DockManager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

// The strip is a child of the view it titles, so it is deleted along with that view.
TDockTitleStrip::TDockTitleStrip(TDockManager* Manager, TDockableForm* View)
    : QWidget(View)
    , FManager(Manager)
    , FView(View)
{
    setObjectName("DockTitleStrip");
    setCursor(Qt::SizeAllCursor);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(tr("Drag to dock elsewhere (hold Ctrl to float); double-click to float"));
    FClose = new QToolButton(this);
    FClose->setObjectName("btnCloseView");
    FClose->setAutoRaise(true);
    FClose->setCursor(Qt::ArrowCursor);
    FClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    FClose->setToolTip(tr("Close"));
    FClose->setFocusPolicy(Qt::NoFocus);
    // The button calls the view's own close, so the view's close handling decides what follows.
    connect(FClose, &QToolButton::clicked, FView, &QWidget::close);
}

// Font height plus six pixels: with a 14-pixel font the strip is 20 high and the close button 18
// square.
int TDockTitleStrip::StripHeight(const QWidget* w) { return w->fontMetrics().height() + 6; }

void TDockTitleStrip::resizeEvent(QResizeEvent*)
{
    // The close button is a square two pixels shorter than the strip, one pixel in from the top
    // and right edges.
    const int side = height() - 2;
    FClose->setGeometry(width() - side - 1, 1, side, side);
}

void TDockTitleStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    p.setPen(pal.color(QPalette::Mid));
    p.drawLine(0, height() - 1, width(), height() - 1);
    p.setPen(pal.color(QPalette::ButtonText));
    // The caption keeps 6 pixels at the left and the strip's height plus 4 at the right, clear of
    // the square close button.
    const QRect text = rect().adjusted(6, 0, -(height() + 4), 0);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
        fontMetrics().elidedText(FView->windowTitle(), Qt::ElideRight, text.width()));
}

void TDockTitleStrip::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(e);
    FPressed = true;
    FPressGlobal = e->globalPosition().toPoint();
}

void TDockTitleStrip::mouseMoveEvent(QMouseEvent* e)
{
    if (!FPressed)
        return;
    const QPoint global = e->globalPosition().toPoint();
    // Moves only count toward the start distance until the pointer is startDragDistance away in
    // Manhattan length; BeginDrag then gets the press point, not the current one.
    if (!FManager->Dragging()) {
        if ((global - FPressGlobal).manhattanLength() < QApplication::startDragDistance())
            return;
        FManager->BeginDrag(FView, FPressGlobal);
        // Held while the pointer crosses other windows; Escape cancels.
        grabMouse();
        grabKeyboard();
    }
    // Ctrl is read on every move, so the drag can switch between docking and floating until
    // release.
    FManager->DragTo(global, e->modifiers() & Qt::ControlModifier);
}

void TDockTitleStrip::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !FPressed)
        return;
    FPressed = false;
    // A click that never passed the start distance ends here with nothing docked.
    if (!FManager->Dragging())
        return;
    // The grabs taken when the drag began are given back before the drop is handled.
    releaseKeyboard();
    releaseMouse();
    FManager->EndDrag(e->globalPosition().toPoint(), e->modifiers() & Qt::ControlModifier);
}

void TDockTitleStrip::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Floats only when no drag is under way.
    if (e->button() == Qt::LeftButton && !FManager->Dragging())
        FManager->Undock(FView);
}

void TDockTitleStrip::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && FManager->Dragging()) {
        // FPressed is cleared so the release that follows the cancel returns early instead of
        // calling EndDrag.
        FPressed = false;
        releaseKeyboard();
        releaseMouse();
        FManager->CancelDrag();
        return;
    }
    QWidget::keyPressEvent(e);
}
