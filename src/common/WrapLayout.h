#pragma once
// A row of buttons that continues on a further row when the view is too
// narrow for all of them, so no caption is cut in a longer language. It is
// a QBoxLayout, so widgets are added, inserted and counted as in any row;
// stretches only take the room left at a row's end.
#include <QBoxLayout>

class TWrapLayout : public QBoxLayout {
    Q_OBJECT
public:
    explicit TWrapLayout(QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& r) override;

private:
    // Places the shown items within r (only measures when Move is false);
    // returns the height used.
    int Flow(const QRect& r, bool Move) const;
};
