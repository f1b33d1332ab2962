// Drawing targets, area, units and the graphics reset.

#include "graphics/targets.h"

#include "graphics/state.h"

namespace graphics {
namespace {
DeviceTarget g_device{};
TargetSeams g_target_seams{};
}  // namespace

DeviceTarget& device_target() { return g_device; }
TargetSeams& target_seams() { return g_target_seams; }

void IGrSelect(int, std::optional<int>) {}
void IGrArea(float, float, float, float) {}
void IGrUnits(float, float, float, float) {}
void IGrStateReset(std::string_view) {}
int IGrDrawableInfo(int) { return 0; }
void GrTargetResize(int, int, int, int) {}
void DrawableReleaseDC() {}
void MemoryMetafileLookup(int, int& width, int& height, int& status) {
  width = 0;
  height = 0;
  status = 1;
}

}  // namespace graphics
