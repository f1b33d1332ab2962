// The line, polyline, polygon and text-width senders: user units or device pixels in,
// numbered operations out.

#include <algorithm>
#include <array>
#include <cmath>

#include "graphics/driver.h"
#include "graphics/hatch.h"
#include "graphics/primitives.h"
#include "graphics/shapes.h"
#include "graphics/state.h"
#include "graphics/transforms.h"
#include "passes.h"

namespace graphics {
namespace {

// NaN or infinity in either coordinate fails the pair. The senders test device coordinates, so a
// transform result that overflows is caught as well as bad input.
bool finite(float x, float y) { return std::isfinite(x) && std::isfinite(y); }

// A point of a sender in device pixels.
void to_device(const float* xs, const float* ys, int i, int deviceFlag, float& x, float& y) {
  x = xs[i];
  y = ys[i];
  // Any nonzero flag means the input is already in device pixels and the plain copy above stands.
  if (deviceFlag == 0) GrUserToDevice(xs[i], ys[i], x, y);
}

// A device line clipped to the viewport in place; false when nothing of it shows. A line whose
// ends are not numbers has no place on the device.
bool clipped(float& x1, float& y1, float& x2, float& y2) {
  if (!finite(x1, y1) || !finite(x2, y2)) return false;
  bool visible = false;
  GrLineClip(x1, y1, x2, y2, visible);
  return visible;
}

// Operation 2's parameters: the clipped line's ends, and for the screen in whole pixels.
void line_parameters_set(DriverParameters& p, float x1, float y1, float x2, float y2, bool screen) {
  p.x[1] = x1;
  p.y[1] = y1;
  p.x[2] = x2;
  p.y[2] = y2;
  // Without a screen the integer slots keep whatever an earlier operation left in them.
  if (!screen) return;
  p.ix[1] = device_int(x1);
  p.iy[1] = device_int(y1);
  p.ix[2] = device_int(x2);
  p.iy[2] = device_int(y2);
}

// A device line already clipped: operation 2 to every device that is on.
void line_send(float x1, float y1, float x2, float y2) {
  const bool screen = state().screenOutput > 0;
  line_parameters_set(driver_parameters(), x1, y1, x2, y2, screen);
  if (screen) GrScreenDispatch(op::line);
  if (state().hardcopyOutput > 0) GrHardcopyDispatch(op::line);
}

}  // namespace

void routine_name_set(std::string_view name) { state().routineName.assign(name); }

void GrLine(float x1, float y1, float x2, float y2, int deviceFlag) {
  float a = x1, b = y1, c = x2, d = y2;
  if (deviceFlag == 0) {
    GrUserToDevice(x1, y1, a, b);
    GrUserToDevice(x2, y2, c, d);
  }
  if (clipped(a, b, c, d)) line_send(a, b, c, d);
}

// Returns false before anything is drawn when the batch route does not apply, so the caller must
// then send the segments another way. True means the batch was handled, even if it was empty or
// every segment was clipped away.
bool GrScreenLines(std::span<const Segment> lines) {
  const GraphicsState& g = state();
  if (g.screenOutput <= 0 || g.hardcopyOutput > 0 || g.metafileRecording != 0 ||
      driver_seams().screen != nullptr) {
    return false;
  }
  DriverParameters& p = driver_parameters();
  const DeviceTransform t = device_transform();
  // Room for 16 segments, two ends each.
  std::array<DevicePoint, 32> ends;
  std::size_t k = 0;
  for (const Segment& s : lines) {
    float a = s.x1, b = s.y1, c = s.x2, d = s.y2;
    t.apply(s.x1, s.y1, a, b);
    t.apply(s.x2, s.y2, c, d);
    if (!clipped(a, b, c, d)) continue;
    line_parameters_set(p, a, b, c, d, true);
    // Ends are added in pairs, so the buffer is either exactly full here or has room for both. The
    // 17th visible segment first sends the 16 before it.
    if (k == ends.size()) {
      ScreenDriverLines(ends.data(), static_cast<int>(k / 2));
      k = 0;
    }
    ends[k++] = DevicePoint{p.ix[1], p.iy[1]};
    ends[k++] = DevicePoint{p.ix[2], p.iy[2]};
  }
  if (k > 0) ScreenDriverLines(ends.data(), static_cast<int>(k / 2));
  return true;
}

// Bit 1 of targets sends the polyline operation to the screen, bit 2 to the hardcopy. Consecutive
// visible points gather in the shared polygon points as a run, and a run is sent whenever the line
// leaves the viewport or breaks. A run never outgrows n, because after point i it holds at most i
// + 1 points.
void GrPolyline(int targets, const float* xs, const float* ys, int n, int deviceFlag) {
  if (n < 2 || xs == nullptr || ys == nullptr) return;
  PolygonPoints& pts = polygon_points();
  pts.allocate(n);
  DriverParameters& p = driver_parameters();
  int run = 0;
  const auto flush = [&] {
    // A lone point has no segment to draw and is dropped.
    if (run > 1) {
      p.count = run;
      if ((targets & 1) != 0) GrScreenDispatch(op::polyline);
      if ((targets & 2) != 0) GrHardcopyDispatch(op::polyline);
    }
    run = 0;
  };
  const auto store = [&](float x, float y) {
    pts.pointX[static_cast<std::size_t>(run)] = x;
    pts.pointY[static_cast<std::size_t>(run)] = y;
    ++run;
  };

  float px = 0.0f, py = 0.0f;
  to_device(xs, ys, 0, deviceFlag, px, py);
  bool p_valid = finite(px, py);
  if (p_valid && GrClipPointInside(px, py)) store(px, py);

  for (int i = 1; i < n; ++i) {
    float qx = 0.0f, qy = 0.0f;
    to_device(xs, ys, i, deviceFlag, qx, qy);
    if (!finite(qx, qy)) {
      // A point that is not a number breaks the line: what ran up to it is drawn, the two
      // segments that touch it are not.
      flush();
      p_valid = false;
      continue;
    }
    // The first good point after a break starts afresh, with no segment back to the points before
    // it.
    if (!p_valid) {
      p_valid = true;
      px = qx;
      py = qy;
      if (GrClipPointInside(qx, qy)) store(qx, qy);
      continue;
    }
    const bool q_inside = GrClipPointInside(qx, qy);
    // An empty run means the previous point was not stored, so this segment may cross the
    // viewport, enter it or miss it. If both ends are outside, a visible middle goes out as a
    // single line; if the new point is inside, the run starts at the clipped entry point.
    if (run == 0) {
      float a = px, b = py, c = qx, d = qy;
      bool visible = false;
      GrLineClip(a, b, c, d, visible);
      if (!q_inside) {
        if (visible) line_send(a, b, c, d);
      } else if (visible) {
        store(a, b);
        store(c, d);
      }
    } else if (!q_inside) {
      // The line leaves the viewport: its exit point closes the run. With x visible from 0 to 100,
      // the points (50,10), (150,10), (50,20) give one run ending at (100,10) and a second
      // starting at (100,15).
      float a = pts.pointX[static_cast<std::size_t>(run - 1)];
      float b = pts.pointY[static_cast<std::size_t>(run - 1)];
      float c = qx, d = qy;
      bool visible = false;
      GrLineClip(a, b, c, d, visible);
      if (visible) store(c, d);
      flush();
    } else {
      store(qx, qy);
    }
    // The unclipped point is kept, so that the next segment is clipped along its true direction.
    px = qx;
    py = qy;
  }
  flush();
  if (deviceFlag == 0) {
    state().currentX = xs[n - 1];
    state().currentY = ys[n - 1];
  }
}

void GrPolygonFill(const float* xs, const float* ys, int n, int deviceFlag) {
  GraphicsState& g = state();
  DriverParameters& p = driver_parameters();
  const auto move_to_first = [&] {
    if (deviceFlag == 0 && n >= 1 && xs != nullptr && ys != nullptr) {
      g.currentX = xs[0];
      g.currentY = ys[0];
    }
  };
  if (n < 3 || xs == nullptr || ys == nullptr) {
    move_to_first();
    return;
  }

  p.shapeKind = 6;
  const bool closed = xs[n - 1] == xs[0] && ys[n - 1] == ys[0];
  // Five points whose last repeats the first give m = 4; the arrays hold m + 1 so the closing
  // point can be added back.
  const int m = closed ? n - 1 : n;  // vertices
  std::vector<float> dx(static_cast<std::size_t>(m) + 1);
  std::vector<float> dy(static_cast<std::size_t>(m) + 1);
  float xmin = 0.0f, ymin = 0.0f, xmax = 0.0f, ymax = 0.0f;
  for (int i = 0; i <= m; ++i) {
    const int source = i == m ? 0 : i;
    float x = 0.0f, y = 0.0f;
    to_device(xs, ys, source, deviceFlag, x, y);
    // One bad vertex drops the whole polygon before any pass has started.
    if (!finite(x, y)) {
      move_to_first();
      return;
    }
    dx[static_cast<std::size_t>(i)] = x;
    dy[static_cast<std::size_t>(i)] = y;
    if (i == 0) {
      xmin = xmax = x;
      ymin = ymax = y;
    } else {
      xmin = std::min(xmin, x);
      xmax = std::max(xmax, x);
      ymin = std::min(ymin, y);
      ymax = std::max(ymax, y);
    }
  }
  // Only a bounding box wholly outside the viewport is skipped; one that touches its edge goes on.
  if (xmax < g.viewX1 || xmin > g.viewX2 || ymax < g.viewY1 || ymin > g.viewY2) {
    move_to_first();
    return;
  }

  two_passes([&](int pass) {
    p.count = m;
    // Cleared before each prepare_fill, so a route left by an earlier fill cannot decide this one.
    // For solid styles, 0 fills from the points here, 1 or 2 goes to the hatcher, and any other
    // value sends no fill from here.
    p.fillRoute = 0;
    pass_send(pass, op::prepare_fill);
    const bool solid = g.fillStyle == 3 || g.fillStyle == 4;
    if (solid && p.fillRoute == 0) {
      GrPolygonPointsFill(pass, dx.data(), dy.data(), m);
    } else if ((solid && (p.fillRoute == 1 || p.fillRoute == 2)) || g.fillStyle == 1 ||
               g.fillStyle == 2) {
      HatchFill(pass, dx.data(), dy.data(), xmin, ymin, xmax, ymax, m);
    }
    if (pass == 2) pass_send(pass, op::end_fill);
    // The pass number doubles as the target bits. The points are already device pixels, hence flag
    // 1, which also keeps GrPolyline from moving the current position.
    if (g.fillStyle < 3 && g.fillOutline != 0) GrPolyline(pass, dx.data(), dy.data(), m + 1, 1);
  });
  move_to_first();
}

float GrTextWidth(std::string_view text, std::optional<int> mode) {
  const TextState& t = text_state();
  const int how = mode.value_or(0);
  const int length = static_cast<int>(std::min<std::size_t>(text.size(), 2147483647u));
  if (t.spacingMode != 1 && t.strokeText == 0 && how != 1) {
    DriverParameters& p = driver_parameters();
    p.value = std::min(length, 1024);
    // Zeroed first, so a nonzero count afterwards shows that the driver answered; otherwise the
    // width is worked out below.
    p.count = 0;
    p.text.assign(text);
    if (state().screenOutput != 0) {
      GrScreenDispatch(op::measure_text);
    } else {
      GrHardcopyDispatch(op::measure_text);
    }
    if (p.count != 0) {
      // Mode 2 returns the driver's figure as it is. Other modes rescale it: 200 with a scale of
      // 40 and a maximum of 800 gives 10.
      if (how == 2) return p.x[1];
      return p.x[1] * t.textScaleX / state().rotatedMaxX;
    }
  }
  // Without the driver's measure: one cell per character in fixed pitch, else the sum of
  // the width table's factors.
  if (t.spacingMode == 0) return static_cast<float>(length);
  const CharacterWidthTable& widths = character_width_table();
  const StrokeFont& font = stroke_font();
  float sum = 0.0f;
  for (const char c : text) {
    // Plain char may be signed; without the cast, codes above 127 could turn negative and miss the
    // tests below.
    const int code = static_cast<unsigned char>(c);
    // Codes 32 to 126 use entries 0 to 94, so code 65 reads entry 33; entry 95 is kept for code
    // 128.
    if (code >= 32 && code <= 126) {
      sum += widths.lowWidths[static_cast<std::size_t>(code - 32)];
    } else if (code == 128 && font.hasCode128 == 1) {
      sum += widths.lowWidths[95];
    } else if (code >= 161 && font.codeBits != 7) {
      sum += widths.highWidths[static_cast<std::size_t>(code - 161)];
    } else {
      // Codes with no entry of their own, such as 10 or 127, count as wide as a space.
      sum += widths.lowWidths[0];
    }
  }
  return sum;
}

}  // namespace graphics
