#include "dock/DockSite.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

TSplitterBar::TSplitterBar(Qt::Orientation o, QWidget* parent)
    : QWidget(parent)
    , FOrientation(o)
{
    setCursor(o == Qt::Horizontal ? Qt::SplitVCursor : Qt::SplitHCursor);
}

void TSplitterBar::mousePressEvent(QMouseEvent* e) { FLast = e->globalPosition().toPoint(); }

void TSplitterBar::mouseMoveEvent(QMouseEvent* e)
{
    if (!(e->buttons() & Qt::LeftButton))
        return;
    const QPoint p = e->globalPosition().toPoint();
    const int delta = FOrientation == Qt::Horizontal ? p.y() - FLast.y() : p.x() - FLast.x();
    FLast = p;
    if (delta)
        emit Dragged(delta);
}

void TSplitterBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
}

TMainDockSite::TMainDockSite(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("DockSite");
    FLeft = new TDockArea(Qt::Vertical, this);
    FLeft->setObjectName("LeftDockPanel");
    FCentral = new TDockArea(Qt::Vertical, this);
    FCentral->setObjectName("Panel1");
    FBottom = new TDockArea(Qt::Horizontal, this);
    FBottom->setObjectName("BottomDockPanel");
    FVSplitter = new TSplitterBar(Qt::Vertical, this);
    FVSplitter->setObjectName("VSplitter");
    FHSplitter = new TSplitterBar(Qt::Horizontal, this);
    FHSplitter->setObjectName("HSplitter");
    FVSplitter->hide();
    FHSplitter->hide();
    connect(FVSplitter, &TSplitterBar::Dragged, this, [this](int d) {
        FLeftWidth = std::clamp(FLeftWidth + d, 20, std::max(20, width() - CentralMinimum));
        Arrange();
    });
    connect(FHSplitter, &TSplitterBar::Dragged, this, [this](int d) {
        FBottomHeight = std::clamp(FBottomHeight - d, 20, std::max(20, height() - CentralMinimum));
        Arrange();
    });
}

QSize TMainDockSite::ClientSize() const { return FClientSize ? FClientSize() : window()->size(); }

void TMainDockSite::ShowDockPanel(TDockArea* APanel, bool MakeVisible, QWidget* Client, int VisibleViews)
{
    if (APanel == FCentral)
        return;
    if (!MakeVisible && VisibleViews > 1)
        return;
    const bool left = APanel == FLeft;
    (left ? FVSplitter : FHSplitter)->setVisible(MakeVisible);
    const QSize client = ClientSize();
    if (left)
        FLeftWidth = MakeVisible ? client.width() / 4 : 0;
    else
        FBottomHeight = MakeVisible ? client.height() / 3 : 0;
    Arrange();
    if (MakeVisible && Client)
        Client->show();
}

void TMainDockSite::MainResized()
{
    // The left area takes its 400 pixels, also with its views closed (the
    // switches open them there); an area that holds no view at all stays
    // closed rather than open as a blank strip nothing can fill.
    if (FLeft->ItemCount() > 0)
        FLeftWidth = DefaultLeftWidth;
    Arrange();
}

void TMainDockSite::SetAreaSizes(int LeftWidth, int BottomHeight)
{
    FLeftWidth = std::max(0, LeftWidth);
    FBottomHeight = std::max(0, BottomHeight);
    FVSplitter->setVisible(FLeftWidth > 0);
    FHSplitter->setVisible(FBottomHeight > 0);
    Arrange();
}

void TMainDockSite::resizeEvent(QResizeEvent*) { Arrange(); }

// Left edges and top edges as the areas are stacked: the bottom area under
// everything, the left area and its splitter beside the central area.
void TMainDockSite::Arrange()
{
    const int w = width();
    const int h = height();
    // Whatever was asked for (a layout saved on a larger screen), the
    // central area keeps its minimum.
    const int hBar = FHSplitter->isHidden() ? 0 : TSplitterBar::Thickness;
    const int bottom = std::clamp(FBottomHeight, 0, std::max(0, h - hBar - CentralMinimum));
    const int top = std::max(0, h - bottom - hBar);
    FBottom->setGeometry(0, h - bottom, w, bottom);
    FHSplitter->setGeometry(0, top, w, hBar);
    const int vBar = FVSplitter->isHidden() ? 0 : TSplitterBar::Thickness;
    const int left = std::clamp(FLeftWidth, 0, std::max(0, w - vBar - CentralMinimum));
    if (isVisible()) {
        FLeftWidth = left;
        FBottomHeight = bottom;
    }
    FLeft->setGeometry(0, 0, left, top);
    FVSplitter->setGeometry(left, 0, vBar, top);
    FCentral->setGeometry(left + vBar, 0, std::max(0, w - left - vBar), top);
}
