#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of a given size opens, as pure rules on rectangles (screen coordinates).
namespace WindowPlacement {

// How far each new main window steps from the one before it.
inline constexpr int cascadeStep = 28;

// The top-left corner that centres a window of `size` over `over`, moved inside `available`
// where it fits (its top-left corner stays inside when it is larger).
QPoint centredOn(const QRect& over, const QSize& size, const QRect& available);

// The top-left corner of a window opened after `previous`: one step down and right, back to the
// top-left of `available` when that would leave it, and never exactly on top of `previous`.
QPoint cascadedFrom(const QRect& previous, const QSize& size, const QRect& available);

} // namespace WindowPlacement
