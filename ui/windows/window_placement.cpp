/*
 * Computes where a secondary window opens next to the main window and moves it there. PlaceBeside
 * works on frame rectangles only: it picks a side, a width and a top edge, then clamps the result
 * onto the screen. PairStart centres a main window and a side window together. MoveBeside measures
 * the main window's frame margins, turns the window's inner size into a frame size, places it with
 * PlaceBeside and strips the margins off again.
 */
#include "ui/windows/window_placement.h"

#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace molvex {

namespace {

// Moves `frame` (no larger than `screen`) onto `screen`.
QRect KeptOnScreen(QRect frame, const QRect& screen) {
    // QRect's right edge is left + width - 1, hence the + 1: on a screen spanning 0..1919, a
    // 400-wide frame starts at 1520 at most. The frame must be no larger than the screen for the
    // bounds to stay ordered.
    frame.moveLeft(std::clamp(frame.left(), screen.left(), screen.right() - frame.width() + 1));
    frame.moveTop(std::clamp(frame.top(), screen.top(), screen.bottom() - frame.height() + 1));
    return frame;
}

}  // namespace

QRect PlaceBeside(const QRect& screen, const QRect& main_frame, QSize wanted, int least_width) {
    const int height = std::min(wanted.height(), screen.height());
    const int room_right = screen.right() - main_frame.right();
    const int room_left = main_frame.left() - screen.left();
    // The right side wins when the window fits there or when that side has at least as much room:
    // on a screen spanning 0..1919, a main frame at 200..1619 leaves 300 on the right and 200 on
    // the left, so the right is chosen.
    const bool right = room_right >= wanted.width() || room_right >= room_left;
    const int room = right ? room_right : room_left;
    // With a wanted width of 860 and least_width 400, that gives max(min(860, 300), 400) = 400.
    // Placed at 1620, the frame is pulled back by the clamp to 1520, over the main window's right
    // edge.
    const int width =
        std::min(screen.width(), std::max(std::min(wanted.width(), room), least_width));
    QRect frame(0, main_frame.top(), width, height);
    if (right) {
        frame.moveLeft(main_frame.right() + 1);
    } else {
        frame.moveRight(main_frame.left() - 1);
    }
    return KeptOnScreen(frame, screen);
}

QPoint PairStart(const QRect& screen, QSize main, QSize beside) {
    // On a 1920-wide screen with frames of 1000 and 860, the pair starts at left + 30; a pair
    // wider than the screen starts at the left edge.
    return {screen.left() + std::max(0, (screen.width() - main.width() - beside.width()) / 2),
            screen.top() + std::max(0, (screen.height() - main.height()) / 2)};
}

void MoveBeside(QWidget& window, const QWidget& main_window, int least_width) {
    const QScreen* screen = main_window.screen();
    if (screen == nullptr) return;
    // A window not yet shown has no frame: it gets the main window's.
    const QRect main_frame = main_window.frameGeometry();
    const QRect main_inside = main_window.geometry();
    // The main window's decoration widths are used for the new window's frame as well.
    const QMargins frame_margins(
        main_inside.left() - main_frame.left(), main_inside.top() - main_frame.top(),
        main_frame.right() - main_inside.right(), main_frame.bottom() - main_inside.bottom());
    const QSize frame_size = window.size().grownBy(frame_margins);
    const QRect frame = PlaceBeside(screen->availableGeometry(), main_frame, frame_size,
                                    least_width + frame_margins.left() + frame_margins.right());
    // setGeometry takes the inner rectangle, so the margins come off again.
    window.setGeometry(frame.marginsRemoved(frame_margins));
}

}  // namespace molvex
