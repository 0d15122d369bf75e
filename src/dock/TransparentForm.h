#pragma once
// The one preview shown while a view is dragged: a frameless window on top
// in the palette's highlight colour, mostly see-through, that lets the
// mouse through. It is only moved while the drag goes on, never redrawn.
#include <QWidget>

class TTransparentForm : public QWidget {
    Q_OBJECT
public:
    explicit TTransparentForm(QWidget* parent = nullptr);

    // Moves the preview to Rect (screen coordinates), showing it if hidden.
    void ShowAt(const QRect& Rect);
    void Erase() { hide(); }
};
