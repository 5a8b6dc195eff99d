// Where a window of the program's own opens: beside the main window, so that
// the main window's pages and buttons stay in sight, and always on screen.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace molvex {

// The frame of a window of `wanted` frame size placed beside `main_frame` on a
// screen whose free area is `screen` (QScreen::availableGeometry): to the
// right where it fits, else to the left, top edges level. Where neither side
// has the room, the window takes the wider side and gives up width down to
// `least_width`; narrower than that, it keeps `least_width` at the screen's
// edge on that side and covers the main window's inner edge rather than its
// buttons at the other. The height is the wanted one, at most the screen's.
// The result always lies on the screen.
QRect PlaceBeside(const QRect& screen, const QRect& main_frame, QSize wanted, int least_width);

// Where a main window of frame size `main` starts on `screen` so that a
// window of frame size `beside` fits to its right: the two centred on the
// screen as a pair, the main window at the screen's left edge when the pair
// is wider than the screen, and vertically centred on its own.
QPoint PairStart(const QRect& screen, QSize main, QSize beside);

// Moves `window` (not yet shown, at its default size) beside `main_window` on
// the main window's screen by PlaceBeside; `least_width` is for the window's
// contents, without its frame.
void MoveBeside(QWidget& window, const QWidget& main_window, int least_width);

}  // namespace molvex
