#pragma once
// The strip the program draws along the top of every view: its caption, a
// close button, and the handle by which the view is dragged for docking
// (the same on X11, on Wayland and in tests, as no window manager is asked).
#include <QPoint>
#include <QWidget>

class QToolButton;
class TDockManager;
class TDockableForm;

class TDockTitleStrip : public QWidget {
    Q_OBJECT
public:
    TDockTitleStrip(TDockManager* Manager, TDockableForm* View);

    static int StripHeight(const QWidget* w);
    QToolButton* CloseButton() const { return FClose; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    TDockManager* FManager;
    TDockableForm* FView;
    QToolButton* FClose;
    QPoint FPressGlobal;
    bool FPressed = false;
};
