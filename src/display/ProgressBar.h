#pragma once
// The analogue bar graph under the main reading: a numbered scale with
// major and minor ticks, and a bar from the scale's zero to the value.
#include <QColor>
#include <QRect>
#include <QWidget>

#include <stdexcept>
#include <vector>

// Raised when a property is given a value it cannot take.
class EInvalidOperation : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Where everything of the bar graph lies for one state; pure, so the
// numbers can be checked without painting.
struct TBarGeometry {
    bool HasScale = false; // false when Max equals Min or Portions is 0
    double Origin = 0; // x of the value 0
    double Step = 0; // pixels per unit of value
    double SmallStep = 0; // pixels per minor division
    int YPos = 18; // y of the scale's base line

    struct Tick {
        int X;
        int Top; // the tick runs from YPos up to Top
    };
    struct Label {
        int X; // horizontal centre
        int Bottom; // text bottom edge
        int Value;
    };
    std::vector<Tick> Ticks;
    std::vector<Label> Labels;
    QRect BarRect; // empty when the bar has no width
};

// Pixel of a computed coordinate: integer part of x + 0.5, toward zero.
int BarPixel(double x);

// Geometry for a drawing area (left/right margins already applied; top 0,
// bottom = client height) and the bar graph's state.
TBarGeometry ComputeBarGeometry(const QRect& area, int Min, int Max, int Portions, double Position);

class TCProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit TCProgressBar(QWidget* parent = nullptr);

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    void SetMin(int v) { SetRange(v, FMax); }
    void SetMax(int v) { SetRange(FMin, v); }
    // Both bounds at once; throws EInvalidOperation when Min > Max and keeps both.
    void SetRange(int AMin, int AMax);

    int Portions() const { return FPortions; }
    void SetPortions(int v);

    double Position() const { return FPosition; }
    void SetPosition(double v);

    QColor Color() const { return FColor; }
    void SetColor(const QColor& c);

    int MarginLeft() const { return FMarginLeft; }
    int MarginRight() const { return FMarginRight; }
    void SetMargins(int left, int right);

    // The drawing area: margins applied, full client height.
    QRect DrawRect() const { return FRect; }
    TBarGeometry Geometry() const;

    // How many times a repaint was asked for (each changed property asks once).
    int RepaintRequests() const { return FRepaintRequests; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Invalidate();
    void UpdateRect();

    int FMax = 100;
    int FMin = 0;
    double FPosition = 0;
    int FPortions = 10;
    QRect FRect;
    QColor FColor;
    int FMarginLeft = 15;
    int FMarginRight = 15;
    int FRepaintRequests = 0;
};
