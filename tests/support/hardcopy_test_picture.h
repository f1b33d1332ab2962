#pragma once
// The test picture every hardcopy driver prints: two pages, shapes, dashes, a filled rectangle,
// a circle, a filled sector and rotated text on the first page, one line on the second. The
// caller opens the document on its device (IGrHardcopy with a file name) and closes it
// (IGrHardcopy "S"); the picture ends its first page itself.

#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "hardcopy/documents.h"

namespace hardcopy_test {

// The first page's drawing; text_free leaves the label out (for pixel comparisons).
inline void draw_first_page(bool text_free = false) {
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(graphics::RgbValue(255, 0, 0));
  graphics::IGrSegment(0.05f, 0.9f, 0.45f, 0.9f);  // red, or black in black and white
  graphics::IGrLineStyle(2);
  graphics::IGrSegment(0.05f, 0.8f, 0.45f, 0.8f);
  graphics::IGrLineStyle(0);
  graphics::IGrFillStyle(4);
  graphics::IGrRectangle(0.55f, 0.55f, 0.95f, 0.95f);  // the red fill
  graphics::IGrColourN(graphics::RgbValue(0, 0, 255));
  graphics::IGrFillStyle(0);
  graphics::IGrCircle(0.25f, 0.4f, 0.1f);
  graphics::IGrFillStyle(4);
  graphics::IGrArc(0.7f, 0.3f, 0.15f, 0.0f, 60.0f, std::nullopt, std::nullopt, 1);
  graphics::IGrColourN(0);
  if (text_free) return;
  graphics::WGrTextFont(2, 0, 0.02f, 0.04f);
  graphics::WGrTextPlacement(0, 30.0f);
  graphics::TextOutput(0.1f, 0.1f, "Rotated label");
}

// Both pages: the first page, its end, the second page's line.
inline void draw_two_page_picture(bool text_free = false) {
  draw_first_page(text_free);
  hardcopy::IGrEndPage();
  graphics::IGrSegment(0.1f, 0.5f, 0.9f, 0.5f);
}

}  // namespace hardcopy_test
