#pragma once
// A value in a box of fixed width (a display, a read-out) is shown whole: a
// text wider than the box at the box's own font size is drawn smaller until
// it fits. Cut, it would read as another number (an edit scrolls its leading
// digits and the sign out of view, a right-aligned label loses them at its
// left edge). Only what does not fit even at the smallest size is shown with
// "…" where it is cut, and ValueBoxText still gives it whole.
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace ValueBox {
// Smallest pixel size a value is drawn at before it is shown cut.
constexpr int MinPixelSize = 6;
void SetText(QLineEdit* Box, const QString& Text);
void SetText(QLabel* Box, const QString& Text);
// The text last set through SetText (else the box's own text).
QString Text(const QWidget* Box);
// Whether the box shows its text whole, at the font it has now.
bool ShownWhole(const QLineEdit* Box);
bool ShownWhole(const QLabel* Box);
} // namespace ValueBox
