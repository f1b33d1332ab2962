// The two dispatchers, the parameter block and the shared point arrays.

#include "graphics/driver.h"
#include "graphics/drawables.h"
#include "graphics/state.h"
#include "layer_state.h"

namespace graphics {

// Routes drawing operations to the screen or hardcopy side and hands out the parameter block,
// point arrays and driver hooks, all kept in one layer state. A screen operation goes to just one
// place: the recorder while a metafile is being recorded, else the installed screen hook, else
// ScreenDriver. Callers fill in the shared state first, because a dispatch carries only the
// operation number.
DriverParameters& driver_parameters() { return detail::layer_state().parameters; }
PolygonPoints& polygon_points() { return detail::layer_state().points; }
DriverSeams& driver_seams() { return detail::layer_state().driver_seams; }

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
  if (state().metafileRecording == kRecordingEmf) {
    if (metafile_seams().recorder != nullptr) metafile_seams().recorder(op);
    // Returns even when no recorder is installed, so nothing reaches the screen while recording.
    return;
  }
  if (state().metafileRecording != 0) {
    if (driver_seams().cgm_recorder != nullptr) driver_seams().cgm_recorder(op);
    return;
  }
  if (driver_seams().screen != nullptr) {
    driver_seams().screen(op);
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
  if (driver_seams().hardcopy_device_switch != nullptr) driver_seams().hardcopy_device_switch(op);
}

void PointBufferAlloc(int n) {
  // A fresh, zero-filled buffer; the previous one goes with the assignment.
  point_buffer().assign(n > 0 ? static_cast<std::size_t>(n) : 0, DevicePoint{});
}

void PointBufferPut(int x, int y, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= point_buffer().size()) return;
  point_buffer()[static_cast<std::size_t>(i)] = DevicePoint{x, y};
}

// Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
void PointBufferFree() { std::vector<DevicePoint>().swap(point_buffer()); }

std::vector<DevicePoint>& point_buffer() { return detail::layer_state().point_buffer; }

}  // namespace graphics
