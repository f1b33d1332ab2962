#pragma once
// Stamps of small shapes: chart markers drawn from a copy of the painter's own pixels
// (canvas_stamps.cpp).

#include <QRect>

#include "canvas_record.h"

namespace platform::detail {

inline constexpr int kStampCorners = 12;

struct StampShape {
  bool ellipse = false;
  bool filled = false;
  int count = 0;
  const Point* points = nullptr;  // polygon corners (absolute)
  int width = 0, height = 0;      // ellipse box
};

// The painter's drawing of a shape with its origin moved to `origin`.
using DrawShape = void (*)(CanvasRecord& r, const StampShape& shape, Point origin);

// Sets the shape from its stamp at `origin` (the first corner, or the ellipse box's corner),
// drawing the stamp with draw_shape the first time; false leaves the shape to the painter
// (a pen, brush or mode a stamp cannot copy, or pixels outside `area`).
bool stamp_shape(CanvasRecord& r, const StampShape& shape, Point origin, const QRect& area, DrawShape draw_shape);

}  // namespace platform::detail
