#pragma once
// The chart control: paints TWaveformModel's series off-screen, keeps the
// finished picture (without indicator) for cheap indicator moves and zoom
// rectangles, and handles mouse, keys and its "Save" context menu.
#include "waveform/WaveformModel.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;

class TWaveform : public QWidget, public TWaveformModel {
    Q_OBJECT
public:
    explicit TWaveform(QWidget* parent = nullptr);
    ~TWaveform() override;

    // Builds the picture now: recalculates, draws the chart into the saved
    // picture, then indicator and read-out into the screen picture, and
    // raises Painted. The widget shows the screen picture.
    void PaintPicture();
    // Paints when a repaint is pending (so geometry matches the data).
    void EnsurePainted();
    const QImage& PaintRect() const { return FPaintRect; } // without indicator
    const QImage& ScreenPicture() const { return FScreen; } // what is shown

    QMenu* PopupMenu() const { return FPopupMenu; }
    // Context menu "&Save": asks for a file name and saves a .bmp or
    // .jpg/.jpeg picture; any other extension saves nothing. True when a
    // file was written.
    [[nodiscard]] bool SavePicture();

    // Draws the indicator line at client x. The third argument is unused.
    virtual void DrawIndicator(QImage& DC, int X, int Unused, bool Hide);
    // The read-out: asks OnIndicatorValue, else writes "Cursor(...)" text.
    void ShowIndicatorValue(bool EraseOnly);

    // Pen colour of the second cursor's line.
    QColor SecondCursorColor() const { return FSecondCursorColor; }
    void SetSecondCursorColor(const QColor& c) { FSecondCursorColor = c; }
    // Switches the second cursor and shows the result at once.
    void ToggleSecondCursor();
    QAction* SecondCursorAction() const { return FSecondCursorAction; }
    QAction* FitYAction() const { return FFitYAction; }

    // The text lines of the X label of value v, and the widest label's width.
    QStringList XLabelLines(double v) const;
    int XLabelTextWidth() const;
    static constexpr int XLabelGap = 8;
    // Overload marks (OL, -OL) at the plot's edges.
    static inline const QColor OverloadColor { 220, 60, 0 };

    // Background and font colour (the views use white and black).
    QColor BackgroundColor() const { return FBackground; }
    void SetBackgroundColor(const QColor& c);
    QColor FontColor() const { return FFontColor; }
    void SetFontColor(const QColor& c);

signals:
    // The pictures were rebuilt.
    void Painted();
    // The user switched "Fit Y to Data" in the menu (to be kept).
    void AxisYFitChosen(bool on);
    void MouseDown(Qt::MouseButton Button, QPoint Pos);
    void MouseMove(QPoint Pos);
    void MouseUp(Qt::MouseButton Button, QPoint Pos);
    void Clicked();
    void KeyDown(int Key);

protected:
    void Repaint() override;
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void CreatePopupMenu();
    void DrawXLabels(class QPainter& p);
    void DrawYLabels(QPainter& p);
    void DrawZeroLine(QPainter& p);
    void DrawSeriesLine(QPainter& p, const TWaveformSeries& s);
    void DrawMarks(QPainter& p, const TWaveformSeries& s);
    void DrawEmptyAxes(QPainter& p);
    // Restores the saved picture on screen and draws the indicator there.
    void ShowSavedWithIndicator();
    // The saved picture with both cursors and, with the second one on, the
    // pair read-out: what the screen shows outside a zoom drag.
    void ComposeScreen();
    void DrawCursorPairText(QImage& DC);
    bool HasValues() const { return MainSeries() && MainSeries()->Count() > 0; }

    QImage FZoomSelectRect;
    QImage FPaintRect;
    QImage FScreen;
    QMenu* FPopupMenu = nullptr;
    QAction* FSecondCursorAction = nullptr;
    QAction* FFitYAction = nullptr;
    QColor FSecondCursorColor = Qt::blue;
    QColor FBackground = Qt::white;
    QColor FFontColor = Qt::black;
    bool FDirty = true;
    bool FInPaintEvent = false; // no update() requests from inside paintEvent
};
