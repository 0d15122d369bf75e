/*
 * Draws the analogue bar graph's scale and bar. The properties live in TCProgressBar; each setter
 * that changes one stores it and asks for a repaint through Invalidate. ComputeBarGeometry turns
 * the drawing area and those values into ticks, labels and a bar rectangle without painting, and
 * paintEvent only draws what it returns. A resize or new margins recompute the drawing area before
 * the next paint.
 */
#include "display/ProgressBar.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

int BarPixel(double x)
{
    // Truncation toward zero, as the scale was laid out with it.
    return static_cast<int>(std::trunc(x + 0.5));
}

// Example: area left 15, width 300, Min 0, Max 100, Portions 10 gives Step 3 and SmallStep 3. That
// yields 11 labels (0, 10 … 100) 30 pixels apart, and Position 50 gives a bar from x 15 to x 165.
TBarGeometry ComputeBarGeometry(const QRect& area, int Min, int Max, int Portions, double Position)
{
    TBarGeometry g;
    // A scale with no span or no divisions cannot be laid out; leave it empty.
    if (Max == Min || Portions <= 0 || area.width() <= 0 || !std::isfinite(Position))
        return g;
    g.HasScale = true;

    const double w = area.width();
    const double span = static_cast<double>(Max) - static_cast<double>(Min);
    g.Step = w / span;
    g.SmallStep = w / (static_cast<double>(Portions) * 10.0);
    // Origin + Position*Step equals area.left + (Position-Min)*Step, so the bar runs from value 0
    // toward Position and can lie left or right of the origin.
    g.Origin = -static_cast<double>(Min) * g.Step + area.left();
    g.YPos = 18;

    g.Ticks.reserve(static_cast<size_t>(Portions) * 11);
    g.Labels.reserve(static_cast<size_t>(Portions) + 1);
    for (int i = 0; i <= Portions; ++i) {
        const double b = area.left() + i * g.SmallStep * 10.0;
        if (i < Portions) {
            // Each portion adds 11 ticks, so a portion's last tick and the next portion's first
            // fall on the same x.
            for (int j = 0; j <= 10; ++j) {
                const int x = BarPixel(b + j * g.SmallStep);
                const bool major = j == 0 || j == 5 || j == 10;
                g.Ticks.push_back({ x, g.YPos - (major ? 5 : 3) });
            }
        }
        const double v = static_cast<double>(i) * span / Portions + Min;
        g.Labels.push_back({ BarPixel(b), g.YPos - 7, static_cast<int>(std::trunc(v)) });
    }

    const int x0 = BarPixel(g.Origin);
    const int x1 = area.left() + BarPixel((Position - Min) * g.Step);
    const int top = g.YPos + 3;
    const int bottom = area.top() + area.height(); // exclusive
    // With a negative Min the value can sit left of zero, hence the min and abs.
    if (x0 != x1 && bottom > top)
        g.BarRect = QRect(std::min(x0, x1), top, std::abs(x1 - x0), bottom - top);
    return g;
}

TCProgressBar::TCProgressBar(QWidget* parent)
    : QWidget(parent)
    , FColor(palette().color(QPalette::Highlight))
{
    // The widget's size at construction is not final; resizeEvent recomputes the area.
    UpdateRect();
}

void TCProgressBar::SetRange(int AMin, int AMax)
{
    if (AMin > AMax)
        throw EInvalidOperation("TCProgressBar property out of range");
    if (AMin != FMin || AMax != FMax) {
        FMin = AMin;
        FMax = AMax;
        Invalidate();
    }
}

void TCProgressBar::SetPortions(int v)
{
    if (v != FPortions) {
        FPortions = v;
        Invalidate();
    }
}

void TCProgressBar::SetPosition(double v)
{
    // A garbled value has no place on the scale; the bar stays where it was.
    if (!std::isfinite(v) || v == FPosition)
        return;
    FPosition = v;
    if (FPosition > FMax)
        FPosition = FMax;
    else if (FPosition < FMin)
        FPosition = FMin;
    Invalidate();
}

void TCProgressBar::SetColor(const QColor& c)
{
    if (c != FColor) {
        FColor = c;
        Invalidate();
    }
}

void TCProgressBar::SetMargins(int left, int right)
{
    FMarginLeft = left;
    FMarginRight = right;
    UpdateRect();
    Invalidate();
}

TBarGeometry TCProgressBar::Geometry() const
{
    return ComputeBarGeometry(FRect, FMin, FMax, FPortions, FPosition);
}

void TCProgressBar::Invalidate()
{
    // update() may merge several requests into one paint, so the counter can exceed the number of
    // paints.
    ++FRepaintRequests;
    update();
}

void TCProgressBar::UpdateRect()
{
    // Right edge exclusive, as the width is client width minus both margins.
    FRect = QRect(QPoint(FMarginLeft, 0), QSize(width() - FMarginLeft - FMarginRight, height()));
}

void TCProgressBar::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    UpdateRect();
}

void TCProgressBar::paintEvent(QPaintEvent*)
{
    // The background is left to the parent, which shows through.
    const TBarGeometry g = Geometry();
    if (!g.HasScale)
        return;
    QPainter p(this);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    for (const auto& t : g.Ticks)
        p.drawLine(t.X, g.YPos, t.X, t.Top);
    const QFontMetrics fm(font());
    for (const auto& l : g.Labels) {
        const QString text = QString::number(l.Value);
        const int w = fm.horizontalAdvance(text) + 2;
        // The text is centred on X and its bottom edge sits 7 pixels above the base line.
        const QRect box(l.X - w / 2, l.Bottom - fm.height(), w, fm.height());
        p.drawText(box, Qt::AlignHCenter | Qt::AlignBottom, text);
    }
    if (!g.BarRect.isEmpty())
        p.fillRect(g.BarRect, FColor);
}
