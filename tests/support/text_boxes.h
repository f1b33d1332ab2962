#pragma once
// The texts and lines of a drawing through the recording drivers, measured as the screen draws
// them: which texts overlap, which lines run through a text.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/driver.h"
#include "graphics/state.h"
#include "recording_driver.h"

namespace text_boxes {

// A text as drawn on the target: its box in device pixels, from its first to its last character
// that is not a blank as the screen's font measures them, and across it the font's nominal
// height (by which a text box steps its lines) about its reference line.
struct TextBox {
  std::string text;
  float left, right, low, high;
  bool upright;
  float height;  // the font's nominal height across the text, pixels
};

// The texts' boxes of a drawing through the recording drivers, each operation handed on to the
// screen driver as well, so that the texts are laid out by the widths the screen measures.
class TextBoxes {
 public:
  explicit TextBoxes(graphics_test::RecordingDrivers& rec) {
    rec.on_op = [this](const graphics_test::Recorded& r) {
      if (r.device != graphics_test::Device::screen) return;
      int op = r.op;
      graphics::ScreenDriver(op);
      if (r.op == graphics::op::draw_text) add(r.p);
      if (r.op == graphics::op::line) lines_.push_back({static_cast<float>(r.p.ix[1]), static_cast<float>(r.p.iy[1]),
                                                         static_cast<float>(r.p.ix[2]), static_cast<float>(r.p.iy[2])});
    };
  }

  // The drawn lines that run through the box (shrunk by a pixel each side) of a chosen text.
  template <class Chosen>
  [[nodiscard]] std::vector<std::string> crossed(const Chosen& chosen) const {
    std::vector<std::string> out;
    for (const Segment& l : lines_) {
      for (const TextBox& b : boxes_) {
        if (chosen(b) && through(l, b.left + 1.0f, b.right - 1.0f, b.low + 1.0f, b.high - 1.0f)) {
          out.push_back("line (" + std::to_string(static_cast<int>(l.x1)) + "," + std::to_string(static_cast<int>(l.y1)) +
                        ")-(" + std::to_string(static_cast<int>(l.x2)) + "," + std::to_string(static_cast<int>(l.y2)) +
                        ") through \"" + b.text + "\"");
        }
      }
    }
    return out;
  }
  // The pairs of drawn texts, one of them of the heading, whose boxes overlap by more than a
  // pixel each way.
  [[nodiscard]] std::vector<std::string> overlapping(const std::vector<std::string>& heading) const {
    // A text of the heading: one of its texts, or the load's line.
    return overlapping([&](const TextBox& b) {
      return std::find(heading.begin(), heading.end(), b.text) != heading.end() || b.text.starts_with("Axial Force");
    });
  }
  // The pairs of drawn texts, one of them chosen, whose boxes overlap by more than a pixel each
  // way.
  template <class Chosen>
  [[nodiscard]] std::vector<std::string> overlapping(const Chosen& chosen) const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
      for (std::size_t j = i + 1; j < boxes_.size(); ++j) {
        const TextBox& a = boxes_[i];
        const TextBox& b = boxes_[j];
        if (!chosen(a) && !chosen(b)) continue;
        const float across = std::min(a.right, b.right) - std::max(a.left, b.left);
        const float up = std::min(a.high, b.high) - std::max(a.low, b.low);
        if (across > 1.0f && up > 1.0f) out.push_back("\"" + a.text + "\" over \"" + b.text + "\"");
      }
    }
    return out;
  }

  // The boxes of the drawn lines that read text, in the order drawn.
  [[nodiscard]] std::vector<TextBox> with_text(std::string_view text) const {
    std::vector<TextBox> out;
    for (const TextBox& b : boxes_)
      if (b.text == text) out.push_back(b);
    return out;
  }

  [[nodiscard]] const std::vector<TextBox>& boxes() const { return boxes_; }

 private:
  struct Segment {
    float x1, y1, x2, y2;
  };

  // Whether a segment passes through a rectangle (clipped to it, something is left).
  static bool through(const Segment& l, float left, float right, float low, float high) {
    if (left >= right || low >= high) return false;
    float t0 = 0.0f, t1 = 1.0f;
    const float dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const float p[] = {-dx, dx, -dy, dy};
    const float q[] = {l.x1 - left, right - l.x1, l.y1 - low, high - l.y1};
    for (int i = 0; i < 4; ++i) {
      if (p[i] == 0.0f) {
        if (q[i] < 0.0f) return false;
        continue;
      }
      const float t = q[i] / p[i];
      if (p[i] < 0.0f) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
      if (t0 > t1) return false;
    }
    return true;
  }

  // The width of a text on the screen driver, the parameter block left as it was.
  static float width(std::string_view text) {
    graphics::DriverParameters& p = graphics::driver_parameters();
    const graphics::DriverParameters kept = p;
    p.text.assign(text);
    p.value = static_cast<int>(text.size());
    p.count = 0;
    int op = graphics::op::measure_text;
    graphics::ScreenDriver(op);
    const float measured = p.count != 0 ? p.x[1] : 0.0f;
    p = kept;
    return measured;
  }

  void add(const graphics::DriverParameters& p) {
    const std::string text(p.text.view().substr(0, static_cast<std::size_t>(std::clamp(p.ix[1], 0, 1024))));
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return;
    const std::size_t last = text.find_last_not_of(' ');
    // The direction along the text and across it, half the nominal height long.
    const float dx = p.x[4] - p.x[1];
    const float dy = p.y[4] - p.y[1];
    const float length = std::hypot(dx, dy);
    const float ux = length > 0.0f ? dx / length : 1.0f;
    const float uy = length > 0.0f ? dy / length : 0.0f;
    const float half = 0.5f * graphics::text_state().characterHeight * graphics::state().rotatedViewHeight;
    const float from = width(std::string_view(text).substr(0, first));
    const float to = width(std::string_view(text).substr(0, last + 1));
    const float sx = p.x[1] + ux * from, sy = p.y[1] + uy * from;
    const float ex = p.x[1] + ux * to, ey = p.y[1] + uy * to;
    const float xs[] = {sx - uy * half, sx + uy * half, ex - uy * half, ex + uy * half};
    const float ys[] = {sy + ux * half, sy - ux * half, ey + ux * half, ey - ux * half};
    boxes_.push_back({text.substr(first, last + 1 - first), *std::min_element(xs, xs + 4),
                      *std::max_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(ys, ys + 4),
                      std::fabs(uy) < 1e-3f, 2.0f * half});
  }

  std::vector<TextBox> boxes_;
  std::vector<Segment> lines_;
};

}  // namespace text_boxes
