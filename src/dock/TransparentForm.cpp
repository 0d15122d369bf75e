/*
 * Sets up the preview window once and moves it into place on each call.
 */
#include "dock/TransparentForm.h"

#include <QGuiApplication>
#include <QPalette>

// These flags keep the preview on top while it takes neither clicks nor focus.
TTransparentForm::TTransparentForm(QWidget* parent)
    : QWidget(parent,
          Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput
              | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName("TransparentForm");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Highlight));
    setPalette(pal);
    // Opacity 100/255, about 0.39.
    setWindowOpacity(100.0 / 255.0);
}

void TTransparentForm::ShowAt(const QRect& Rect)
{
    // Geometry and visibility are touched only when they change, so repeated moves to the same
    // spot do nothing.
    if (geometry() != Rect)
        setGeometry(Rect);
    if (isHidden())
        show();
}
