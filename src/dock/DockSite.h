#pragma once
// The main window's docking areas: the left area with its splitter, the
// central area, and the bottom area with its splitter, the full width of
// the window. The left and bottom areas take no room until a view docks
// there.
#include "dock/DockTree.h"

#include <functional>

class TDockArea : public TDockSplitSite {
    Q_OBJECT
public:
    using TDockSplitSite::TDockSplitSite;
};

// A bar that resizes the area beside it when dragged.
class TSplitterBar : public QWidget {
    Q_OBJECT
public:
    TSplitterBar(Qt::Orientation o, QWidget* parent);
    static constexpr int Thickness = 5;
signals:
    void Dragged(int delta);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    Qt::Orientation FOrientation;
    QPoint FLast;
};

class TMainDockSite : public QWidget {
    Q_OBJECT
public:
    explicit TMainDockSite(QWidget* parent = nullptr);

    TDockArea* LeftDockPanel() const { return FLeft; }
    TDockArea* Panel1() const { return FCentral; }
    TDockArea* BottomDockPanel() const { return FBottom; }
    TSplitterBar* VSplitter() const { return FVSplitter; }
    TSplitterBar* HSplitter() const { return FHSplitter; }
    QList<TDockArea*> Areas() const { return { FLeft, FCentral, FBottom }; }

    // The main window's client size, on which the area sizes are based.
    void SetClientSize(std::function<QSize()> f) { FClientSize = std::move(f); }
    QSize ClientSize() const;

    // Opens an area (a quarter of the width for the left area, a third of
    // the height for the bottom one, its splitter showing) and shows Client;
    // or closes it to nothing, its splitter hidden. VisibleViews: how many
    // views in the area are shown; closing keeps an area that has more than one.
    void ShowDockPanel(TDockArea* APanel, bool MakeVisible, QWidget* Client, int VisibleViews);

    // The main window was resized: the left area takes its standard width
    // (also when its views are closed), as far as the window leaves room;
    // an area that holds no view stays closed.
    void MainResized();
    int StandingLeftWidth() const { return FStandingLeftWidth; }
    void SetStandingLeftWidth(int w) { FStandingLeftWidth = w; }
    int LeftWidth() const { return FLeftWidth; }
    int BottomHeight() const { return FBottomHeight; }
    // Sizes as a layout restores them: 0 closes the area and hides its splitter.
    void SetAreaSizes(int LeftWidth, int BottomHeight);

    static constexpr int DefaultLeftWidth = 400;
    // What the left and bottom areas leave the central area at least.
    static constexpr int CentralMinimum = 100;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Arrange();

    TDockArea* FLeft;
    TDockArea* FCentral;
    TDockArea* FBottom;
    TSplitterBar* FVSplitter;
    TSplitterBar* FHSplitter;
    int FLeftWidth = 0;
    int FBottomHeight = 0;
    int FStandingLeftWidth = DefaultLeftWidth;
    std::function<QSize()> FClientSize;
};
