#pragma once
// The yardstick of the drawing benchmark: QPainter's own one-pixel lines into an image, for
// the same lines the canvas is given.

#include <array>
#include <memory>
#include <vector>

#include "platform/window_system.h"

namespace platform::reference {

class PainterLines {
 public:
  PainterLines(int width, int height);
  ~PainterLines();
  PainterLines(const PainterLines&) = delete;
  PainterLines& operator=(const PainterLines&) = delete;

  // The image filled white, then the polyline and the separate lines drawn (RGB colours, red
  // in the low byte), each with a one-pixel pen; either may be empty.
  void draw(const std::vector<Point>& polyline, int polyline_colour,
            const std::vector<std::array<Point, 2>>& lines, int lines_colour);

 private:
  struct Image;
  std::unique_ptr<Image> image_;
};

}  // namespace platform::reference
