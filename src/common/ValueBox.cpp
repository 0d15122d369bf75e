#include "ValueBox.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

#include <algorithm>

namespace {

const char* const kFullSize = "valueBoxFullSize";
const char* const kValueText = "valueBoxText";

// An edit keeps a margin of two pixels on either side, and its cursor.
constexpr int EditMargin = 6;

int Room(const QLineEdit* b)
{
    const QMargins m = b->textMargins();
    return b->contentsRect().width() - m.left() - m.right() - EditMargin;
}
int Room(const QLabel* b) { return b->contentsRect().width() - 2 * b->margin(); }

template <class TBox> void Fit(TBox* box, const QString& text)
{
    QFont f = box->font();
    QVariant full = box->property(kFullSize);
    if (!full.isValid()) {
        // Sizes in points and in pixels both serve; the box keeps its kind.
        full = f.pixelSize() > 0 ? f.pixelSize() : -qRound(f.pointSizeF() * 100);
        box->setProperty(kFullSize, full);
    }
    const bool pixels = full.toInt() > 0;
    const auto setSize = [&](double s) {
        if (pixels)
            f.setPixelSize(int(s));
        else
            f.setPointSizeF(s);
    };
    double size = pixels ? full.toInt() : -full.toInt() / 100.0;
    setSize(size);
    const int room = Room(box);
    // The smallest size in points, as near the pixel floor as the screen makes it.
    const double floor = pixels ? ValueBox::MinPixelSize : ValueBox::MinPixelSize * 72.0 / std::max(1, box->logicalDpiY());
    while (size - 1 >= floor && QFontMetrics(f).horizontalAdvance(text) > room) {
        size -= 1;
        setSize(size);
    }
    if (f != box->font())
        box->setFont(f);
    box->setProperty(kValueText, text);
    const QFontMetrics fm(f);
    box->setText(fm.horizontalAdvance(text) > room ? fm.elidedText(text, Qt::ElideLeft, room) : text);
}

} // namespace

namespace ValueBox {

void SetText(QLineEdit* Box, const QString& Text)
{
    Fit(Box, Text);
    Box->setCursorPosition(0);
}

void SetText(QLabel* Box, const QString& Text) { Fit(Box, Text); }

QString Text(const QWidget* Box)
{
    const QVariant v = Box->property(kValueText);
    return v.isValid() ? v.toString() : Box->property("text").toString();
}

bool ShownWhole(const QLineEdit* Box)
{
    return Box->text() == Text(Box) && Box->fontMetrics().horizontalAdvance(Box->text()) <= Room(Box);
}

bool ShownWhole(const QLabel* Box)
{
    return Box->text() == Text(Box) && Box->fontMetrics().horizontalAdvance(Box->text()) <= Room(Box);
}

} // namespace ValueBox
