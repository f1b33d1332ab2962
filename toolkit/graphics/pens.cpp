// Pen widths, line types and fill styles.

#include "graphics/pens.h"

#include "graphics/driver.h"
#include "graphics/state.h"
#include "graphics/targets.h"

namespace graphics {

void IGrPenWidth(std::optional<int> screen, std::optional<int> hardcopy,
                 std::optional<int> metafile) {
  GraphicsState& g = state();
  const bool metafile_target = state().targetKind == kTargetMetafile;
  if (screen.has_value() && *screen > 0) {
    g.penWidthScreen = *screen;
    if (!metafile_target) GrScreenDispatch(op::pen_width);
  }
  if (hardcopy.has_value() && *hardcopy > 0) {
    g.penWidthHardcopy = *hardcopy;
    // The hardcopy driver takes its width from option 9, which sends the operation itself.
    if (target_seams().hardcopy_set_option != nullptr) {
      target_seams().hardcopy_set_option(9, *hardcopy);
    } else {
      GrHardcopyDispatch(op::pen_width);
    }
  }
  if (metafile.has_value() && *metafile > 0) {
    g.penWidthMetafile = *metafile;
    if (metafile_target) GrScreenDispatch(op::pen_width);
  }
}

void IGrLineStyle(std::optional<int> type) {
  int t = type.value_or(0);
  if (t < 0 || t > 7) t = 0;
  state().lineType = t;
  GrScreenDispatch(op::line_type);
  GrHardcopyDispatch(op::line_type);
}

void IGrFillStyle(int style, std::optional<int> density, std::optional<int> direction) {
  GraphicsState& g = state();
  if (style >= -2 && style <= 4) {
    g.fillStyle = style < 0 ? -style : style;
    g.fillOutline = style >= 0 ? 1 : 0;
  } else {
    g.fillStyle = 0;
    g.fillOutline = 1;
  }
  const int d = density.value_or(2);
  g.fillDensity = d >= 1 && d <= 5 ? d : 2;
  const int r = direction.value_or(3);
  g.fillDirection = r >= 1 && r <= 4 ? r : 3;
}

}  // namespace graphics
