#pragma once
// The texts a drawing sends to the real screen driver, each with its device start and its width
// as that driver measures it in the face it draws with, for checking that the pieces of a line
// (a label, its Greek letter, subscript and value) stand one after another.
//
//   const auto pieces = screen_pieces::record([] { tools::RUNSHORTPILE(); });
//   EXPECT_EQ(screen_pieces::overlaps(pieces, {"label, K", "p", "="}), "");

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/driver.h"
#include "graphics/state.h"
#include "graphics/transforms.h"

namespace screen_pieces {

struct Piece {
  std::string text;
  float x = 0, y = 0;  // device pixels of the reference point
  float width = 0;     // pixels, trailing blanks not counted
  float right = 0;     // device pixels of the graphics area's right edge as the piece is drawn
};

namespace detail {
inline std::vector<Piece>*& sink() {
  static std::vector<Piece>* s = nullptr;
  return s;
}

// Left-justified text along the x axis reaches the screen driver: measured there, then drawn.
inline void measure_and_draw(int& operation) {
  const graphics::TextState& t = graphics::text_state();
  if (operation == graphics::op::draw_text && sink() != nullptr && t.justification == 0 &&
      t.deviceTextAngle == 0.0f) {
    graphics::DriverParameters& p = graphics::driver_parameters();
    const graphics::DriverParameters kept = p;
    const std::string_view all = p.text.view();
    const int n = std::clamp(p.ix[1], 0, static_cast<int>(all.size()));
    const std::string text(all.substr(0, static_cast<std::size_t>(n)));
    const std::string shown = text.substr(0, text.find_last_not_of(' ') + 1);
    p.value = static_cast<int>(shown.size());
    p.count = 0;
    p.text.assign(shown);
    int measure = graphics::op::measure_text;
    graphics::ScreenDriver(measure);
    const float width = p.count != 0 ? p.x[1] : NAN;
    p = kept;
    const graphics::GraphicsState& g = graphics::state();
    float right = 0, unused = 0;
    graphics::GrUserToDevice(std::max(g.userX1, g.userX2), g.userY1, right, unused);
    sink()->push_back({text, p.x[1], p.y[1], width, right});
  }
  graphics::ScreenDriver(operation);
}
}  // namespace detail

// The pieces the drawing sends while it runs on the real screen driver.
inline std::vector<Piece> record(const std::function<void()>& draw) {
  std::vector<Piece> out;
  auto& seams = graphics::driver_seams();
  const graphics::DriverRoutine kept = seams.screen;
  seams.screen = detail::measure_and_draw;
  detail::sink() = &out;
  draw();
  detail::sink() = nullptr;
  seams.screen = kept;
  return out;
}

// Every run of consecutive pieces whose texts begin with those of `line`, in order, where a
// piece starts before the one ahead of it ends (half a pixel's leeway), as "ahead | piece"
// lines; "no such line" when the drawing holds no such run, "unmeasured" where the driver
// measured nothing.
inline std::string overlaps(const std::vector<Piece>& pieces, std::initializer_list<std::string_view> line) {
  const std::vector<std::string_view> want(line);
  std::string out;
  bool found = false;
  for (std::size_t i = 0; i + want.size() <= pieces.size(); ++i) {
    bool match = true;
    for (std::size_t k = 0; k < want.size() && match; ++k) match = pieces[i + k].text.starts_with(want[k]);
    if (!match) continue;
    found = true;
    for (std::size_t k = 1; k < want.size(); ++k) {
      const Piece& ahead = pieces[i + k - 1];
      const Piece& piece = pieces[i + k];
      if (!std::isfinite(ahead.width) || ahead.width <= 0.0f) {
        out += "unmeasured: " + ahead.text + "\n";
      } else if (piece.x + 0.5f < ahead.x + ahead.width) {
        out += ahead.text + " | " + piece.text + "\n";
      }
    }
  }
  return found ? out : "no such line";
}

// The pieces that begin with one of `starts` and end past the graphics area's right edge (half
// a pixel's leeway), one a line.
inline std::string past_the_area(const std::vector<Piece>& pieces, std::initializer_list<std::string_view> starts) {
  std::string out;
  for (const Piece& piece : pieces) {
    const bool wanted = std::any_of(starts.begin(), starts.end(), [&](std::string_view s) { return piece.text.starts_with(s); });
    if (wanted && (!std::isfinite(piece.width) || piece.x + piece.width > piece.right + 0.5f)) out += piece.text + "\n";
  }
  return out;
}

}  // namespace screen_pieces
