// The two dispatchers, the parameter block and the shared point arrays.

#include "graphics/driver.h"
#include "graphics/state.h"

namespace graphics {
namespace {
DriverParameters g_parameters{};
PolygonPoints g_points{};
DriverSeams g_seams{};
std::vector<DevicePoint> g_point_buffer;
}  // namespace

DriverParameters& driver_parameters() { return g_parameters; }
PolygonPoints& polygon_points() { return g_points; }
DriverSeams& driver_seams() { return g_seams; }

void PolygonPoints::allocate(int n) {
  const std::size_t size = n > 0 ? static_cast<std::size_t>(n) : 0;
  pointX.assign(size, 0.0f);
  pointY.assign(size, 0.0f);
  pointIX.assign(size, 0);
  pointIY.assign(size, 0);
}

void GrScreenDispatch(int operation) {
  if (state().screenOutput <= 0) return;
  int op = operation;
  if (state().metafileRecording != 0) {
    if (g_seams.cgm_recorder != nullptr) g_seams.cgm_recorder(op);
    return;
  }
  if (g_seams.screen != nullptr) {
    g_seams.screen(op);
  } else {
    ScreenDriver(op);
  }
}

void GrHardcopyDispatch(int operation) {
  if (state().hardcopyOutput <= 0) return;
  HardcopyDeviceSwitch(operation);
}

void HardcopyDeviceSwitch(int operation) {
  int op = operation;
  if (g_seams.hardcopy_device_switch != nullptr) g_seams.hardcopy_device_switch(op);
}

void PointBufferAlloc(int n) {
  // A fresh, zero-filled buffer; the previous one goes with the assignment.
  g_point_buffer.assign(n > 0 ? static_cast<std::size_t>(n) : 0, DevicePoint{});
}

void PointBufferPut(int x, int y, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= g_point_buffer.size()) return;
  g_point_buffer[static_cast<std::size_t>(i)] = DevicePoint{x, y};
}

void PointBufferFree() { std::vector<DevicePoint>().swap(g_point_buffer); }

std::vector<DevicePoint>& point_buffer() { return g_point_buffer; }

}  // namespace graphics
