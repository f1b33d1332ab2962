#pragma once
// The screen driver's helpers that other routines use. ScreenDriver itself is declared in
// graphics/driver.h.

namespace graphics {

// Recomputes the dash lengths of line types 1-7 for the current pen and target.
void DashPatternScale();
// Fill mode of the next filled primitive: 3 mixed, 4 solid.
[[nodiscard]] int FillModeQuery();
// Canvas row of a device y (y upwards): targetHeight - 1 - y.
[[nodiscard]] int DeviceRow(int y);

}  // namespace graphics
