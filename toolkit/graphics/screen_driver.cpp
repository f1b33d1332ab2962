// The screen driver: draws the numbered operations on the current target's canvas.

#include "graphics/screen_driver.h"

#include "graphics/driver.h"
#include "graphics/state.h"

namespace graphics {

void ScreenDriver(int& /*operation*/) {}
void DashPatternScale() {}
int FillModeQuery() { return 4; }
int DeviceRow(int y) { return shared().target_height - 1 - y; }

}  // namespace graphics
