// No painter outlives its target: a failed selection ends the previous target's painter
// before it falls back to the window.

#include <gtest/gtest.h>

#include "graphics/targets.h"
#include "graphics_fixture.h"
#include "platform/canvas.h"

namespace {

using Mends = graphics_test::Graphics;

// A picture field of a test-made dialog 5, drawn on a canvas of its own.
platform::Canvas& field_canvas() {
  static platform::Canvas canvas = platform::Canvas::none;
  return canvas;
}

void select_field(int& field, platform::Canvas& canvas, int& width, int& height) {
  canvas = field_canvas();
  const platform::Point size = platform::canvas_size(canvas);
  width = size.x;
  height = size.y;
  if (field < 0) field = -1;
}

TEST_F(Mends, FailedSelectionEndsThePreviousPainter) {
  field_canvas() = platform::canvas_create(120, 80, 16777215);
  if (field_canvas() == platform::Canvas::none) GTEST_SKIP() << "no canvases on this platform";
  static int dialog = 5;
  graphics::target_seams().CurrentDialogId = [] { return dialog; };
  graphics::target_seams().DialogFieldDrawableSelect = select_field;

  const struct {
    const char* what;
    int kind;
    int number;
    int dialog_then;
  } failures[] = {
      {"a field when no dialog is current", 3, 1, 0},
      {"an unknown kind", 5, 1, 5},
      {"bitmap 0", 2, 0, 5},
      {"a metafile that does not exist", 4, 3, 5},
  };
  for (const auto& f : failures) {
    dialog = 5;
    graphics::IGrSelect(3, 1);
    ASSERT_EQ(graphics::device_target().marker, 3) << f.what;
    ASSERT_TRUE(platform::canvas_painting(field_canvas())) << f.what;
    dialog = f.dialog_then;
    graphics::IGrSelect(f.kind, f.number);
    EXPECT_FALSE(platform::canvas_painting(field_canvas())) << f.what;
    EXPECT_EQ(graphics::device_target().marker, 1) << f.what;
    EXPECT_EQ(graphics::IGrDrawableInfo(1), 1) << f.what;
  }
  // The field can go now: nothing paints on it.
  platform::canvas_destroy(field_canvas());
  field_canvas() = platform::Canvas::none;
  EXPECT_EQ(errors().size(), 4u);
}

}  // namespace
