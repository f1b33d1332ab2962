/*
 * Turns the operations recorded for one device into plain text and checks such a text against a
 * stored file. The string operation_log returns is the input of matches_golden_log, and the two
 * share no other state. The comparison is byte for byte, so a change to the wording, field order
 * or number format of a line breaks the stored logs that hold such a line until they are written
 * anew.
 */
#pragma once
// Golden operation logs: what one device of the recording drivers received, one line per
// operation with the fields its driver reads (device pixels, colours, texts), compared with
// a text file in tests/fixtures/golden. Like the golden images, a log is made only on purpose:
// with FUNDARA_REGENERATE_GOLDEN=1 the test writes the file instead of comparing (read the
// diff before committing it). A failure writes the actual log into golden-out/ of the build
// tree and names the first line that differs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>

#include "graphics/driver.h"
#include "recording_driver.h"

namespace graphics_test {

inline std::string operation_log(const RecordingDrivers& rec, Device device) {
  namespace op = graphics::op;
  std::ostringstream out;
  // Floating-point fields get one decimal, so 10.04 and 10.0 both read 10.0 and smaller shifts do
  // not show; integers are unaffected.
  out << std::fixed << std::setprecision(1);
  for (const Recorded& r : rec.log()) {
    if (r.device != device) continue;
    const graphics::DriverParameters& p = r.p;
    switch (r.op) {
      case op::initialise: out << "initialise " << r.targetKind << ' ' << r.targetNumber << ' '
                               << r.targetWidth << 'x' << r.targetHeight; break;
      case op::line:
        out << "line " << p.ix[1] << ' ' << p.iy[1] << ' ' << p.ix[2] << ' ' << p.iy[2];
        break;
      // A colour value of 16711680, which is 255 * 65536, is logged as "colour 0 0 255".
      case op::set_colour:
        // Red, green and blue of the colour value red + 256 green + 65536 blue.
        out << "colour " << (r.currentColour.rgb & 0xff) << ' ' << ((r.currentColour.rgb >> 8) & 0xff)
            << ' ' << ((r.currentColour.rgb >> 16) & 0xff);
        break;
      case op::ellipse_outline:
      case op::ellipse_filled:
        out << (r.op == op::ellipse_filled ? "ellipse filled " : "ellipse ") << p.x[1] << ' '
            << p.y[1] << ' ' << p.x[2] << ' ' << p.y[2];
        break;
      case op::quadrilateral_filled:
      case op::triangle_filled: {
        const int corners = r.op == op::triangle_filled ? 3 : 4;
        out << (corners == 3 ? "triangle filled" : "quadrilateral filled");
        // Corners in the parameter arrays count from 1, while the point lists of polygons and
        // polylines below count from 0.
        for (int i = 1; i <= corners; ++i) out << ' ' << p.ix[i] << ',' << p.iy[i];
        break;
      }
      case op::rectangle_filled:
        out << "rectangle filled " << p.ix[1] << ' ' << p.iy[1] << ' ' << p.ix[2] << ' '
            << p.iy[2];
        break;
      case op::polygon_filled:
      case op::polyline:
        out << (r.op == op::polyline ? "polyline" : "polygon filled");
        // The loop runs over xs alone, so ys must hold at least as many values.
        for (std::size_t i = 0; i < r.xs.size(); ++i) out << ' ' << r.xs[i] << ',' << r.ys[i];
        break;
      case op::erase_target: out << "erase"; break;
      case op::clip_rectangle:
        out << "clip " << p.clipX1 << ' ' << p.clipY1 << ' ' << p.clipX2 << ' ' << p.clipY2;
        break;
      // Only the name is logged here, as for the text angle and text measuring, so a change in
      // their parameters leaves the log as it was.
      case op::select_font: out << "font"; break;
      case op::text_angle: out << "text angle"; break;
      case op::draw_text:
        // ix[1] is the number of characters to draw; substr stops at the end of the text if the
        // count is larger.
        out << "text \"" << std::string(p.text.view().substr(0, static_cast<std::size_t>(p.ix[1])))
            << "\" " << p.x[1] << ' ' << p.y[1] << " to " << p.x[4] << ' ' << p.y[4]
            << " cell " << p.x[2] << 'x' << p.y[2];
        break;
      case op::measure_text: out << "measure text"; break;
      case op::palette_entry: out << "palette entry " << p.value; break;
      case op::line_type: out << "line type " << r.lineType; break;
      case op::pen_width: out << "pen width " << r.penWidthScreen; break;
      case op::prepare_fill:
        out << "fill " << p.shapeKind << " style " << r.fillStyle << ' ' << r.fillDensity << ' '
            << r.fillDirection;
        break;
      // An operation without a case still leaves its number, so it keeps its place in the
      // sequence.
      default: out << "operation " << r.op; break;
    }
    out << '\n';
  }
  return out.str();
}

inline ::testing::AssertionResult matches_golden_log(const std::string& name,
                                                     const std::string& log) {
  const std::string golden = std::string(FUNDARA_FIXTURES_DIR) + "/golden/" + name + ".log";
  const char* regenerate = std::getenv("FUNDARA_REGENERATE_GOLDEN");
  // Only the exact value 1 rewrites the file; unset, empty or 0 compares.
  if (regenerate != nullptr && std::string(regenerate) == "1") {
    std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
    // Binary mode here and in the other file streams keeps line ends untranslated, which the exact
    // comparison relies on.
    std::ofstream(golden, std::ios::binary) << log;
    return ::testing::AssertionSuccess() << "regenerated " << golden;
  }
  std::ifstream in(golden, std::ios::binary);
  // A missing golden file fails here, before the actual log is written out.
  if (!in) return ::testing::AssertionFailure() << "no golden log " << golden;
  std::ostringstream expected;
  expected << in.rdbuf();
  if (expected.str() == log) return ::testing::AssertionSuccess();
  const std::filesystem::path actual = std::filesystem::path("golden-out") / (name + ".log");
  std::filesystem::create_directories(actual.parent_path());
  std::ofstream(actual, std::ios::binary) << log;
  std::istringstream want(expected.str()), got(log);
  std::string a, b;
  int line = 0;
  while (true) {
    ++line;
    // Both reads happen before either result is tested, which keeps the two texts on the same line
    // number.
    const bool more_a = static_cast<bool>(std::getline(want, a));
    const bool more_b = static_cast<bool>(std::getline(got, b));
    if (!more_a && !more_b) break;
    if (!more_a || !more_b || a != b) break;
  }
  return ::testing::AssertionFailure()
         << name << ": line " << line << " differs\n  golden: " << a << "\n  actual: " << b
         << "\n  whole log in " << std::filesystem::absolute(actual).string();
}

}  // namespace graphics_test
