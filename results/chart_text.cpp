/*
 * Turns numbers into trimmed text for the charts, gathers the display settings they need, and
 * keeps their text readable on screen. A PageTextFloor object puts a least text size in force for
 * its lifetime. While it lives, raise_to_page_floor enlarges whatever font was just set and
 * records the sizes before and after. The destructor uses that record to undo the last
 * enlargement. Wrapping measures with the current font, so callers set and raise the font first.
 */
#include "chart_text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/charts.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "graphics/transforms.h"
#include "results/output_grid.h"
#include "services/fixed_text.h"
#include "services/number_text.h"

namespace results {

namespace {

std::string trimmed_copy(const services::FixedText<60>& text) { return std::string(trimmed_both(text.view())); }

int& floor_in_force() {
  static int pixels = 0;
  return pixels;
}

// The sizes the page set last, before and after the floor raised them.
struct LastRaise {
  bool raised = false;
  float width = 0.0f, height = 0.0f, raised_width = 0.0f, raised_height = 0.0f;
};
LastRaise& last_raise() {
  static LastRaise last;
  return last;
}

}  // namespace

// The value is written into a blank 60-character field, and the padding a fixed width such as
// F10.1 leaves is then trimmed from both ends.
std::string number_text(double value, std::string_view format) {
  auto text = services::FixedText<60>::blank();
  services::IDoubleToString(value, text, format);
  return trimmed_copy(text);
}

std::string number_text(float value, std::string_view format) {
  auto text = services::FixedText<60>::blank();
  services::IRealToString(value, text, format);
  return trimmed_copy(text);
}

std::string number_text(int value, std::string_view format) {
  auto text = services::FixedText<60>::blank();
  services::IntegerToString(value, text, format);
  return trimmed_copy(text);
}

// Returns a view into the caller's characters, so it must not outlive them. Only blanks are
// trimmed, and all-blank text gives an empty view. For " ab " first is 1 and the last is 2, so the
// length is 2 - 1 + 1 = 2.
std::string_view trimmed_both(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Sections are numbered from 1, and a number outside the table gives an empty name instead of an
// out-of-range read.
std::string_view section_name(const model::ProjectModel& project, int s) {
  if (s < 1 || s > model::kMaxSections) return {};
  return trimmed_both(project.PILESECTIONTABLE.SECTIONNAME[s].view());
}

ResultsDisplay results_display(const model::ProjectModel& project) {
  const auto& state = project.RESULTSDISPLAYSTATE;
  ResultsDisplay d;
  // The chart drawing divides the page width by this count plus one, so a stored 0 becomes 1 and
  // each column takes half the page.
  d.chartCount = std::clamp(state.CHARTSELECTION.CHARTCOUNT, 1, 3);
  d.selectedSection = selected_section(project);
  d.designAction = state.CHARTSELECTION.DESIGNACTION;
  d.textScale = state.OUTPUTTEXTSCALE;
  return d;
}

// Text that fits comes back whole as a single line. Otherwise each double blank forces a break and
// the parts between are filled word by word. With room for ten equal characters, "Design Load
// (kN)" becomes "Design", "Load" and "(kN)".
std::vector<std::string> wrapped_lines(std::string_view text, float room) {
  const float cell = graphics::text_state().characterWidth;
  const auto width = [cell](std::string_view t) { return graphics::GrTextWidth(t) * cell; };
  if (width(text) <= room) return {std::string(text)};
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t gap = text.find("  ", from);
    const std::string_view part = text.substr(from, gap == std::string_view::npos ? std::string_view::npos : gap - from);
    from = gap == std::string_view::npos ? text.size() : gap + 2;
    std::string line;
    std::size_t at = 0;
    while (at < part.size()) {
      const std::size_t blank = part.find(' ', at);
      const std::string_view word = part.substr(at, blank == std::string_view::npos ? std::string_view::npos : blank - at);
      at = blank == std::string_view::npos ? part.size() : blank + 1;
      if (word.empty()) continue;
      const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
      // A word wider than the room still gets a line of its own, uncut, because an empty line
      // accepts any word.
      if (!line.empty() && width(joined) > room) {
        lines.push_back(line);
        line = std::string(word);
      } else {
        line = joined;
      }
    }
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

int page_text_floor() { return floor_in_force(); }

// The previous floor is kept, so nested scopes hand back the outer one's value as they end.
PageTextFloor::PageTextFloor(int pixels) : kept_(floor_in_force()) {
  floor_in_force() = pixels;
  graphics::ChartLeastTextSize(pixels);
}

PageTextFloor::~PageTextFloor() {
  floor_in_force() = kept_;
  graphics::ChartLeastTextSize(kept_);
  // Drawings after the page find the text size the page would have left without the floor.
  LastRaise& last = last_raise();
  const graphics::TextState& t = graphics::text_state();
  // The exact comparison tells whether the raised size is still the current one; a size set since
  // then by other code is left alone.
  if (last.raised && t.givenWidth == last.raised_width && t.givenHeight == last.raised_height)
    graphics::TextSizeUpdate(last.width, last.height);
  last = LastRaise{};
}

// Call it right after setting a font, since it scales the size then in force. It does nothing
// without a floor or off the screen.
void raise_to_page_floor() {
  const int floor = page_text_floor();
  if (floor <= 0 || graphics::state().screenOutput <= 0) return;
  const graphics::TextState& t = graphics::text_state();
  LastRaise& last = last_raise();
  // Each call overwrites the record, so only the latest font's size can be restored.
  last = LastRaise{false, t.givenWidth, t.givenHeight};
  // A few rounds: the screen's sizes are whole pixels.
  for (int round = 0; round < 3; ++round) {
    const float pixels = graphics::ScreenFontPixels();
    if (!(pixels > 0.0f) || std::lround(pixels) >= floor) break;
    // Aiming a quarter pixel above the floor keeps rounding from falling short: floor 12 at 8
    // pixels grows by 12.25 / 8, about 1.53. Width and height share the factor, which keeps the
    // proportions.
    const float grow = (static_cast<float>(floor) + 0.25f) / pixels;
    graphics::TextSizeUpdate(t.givenWidth * grow, t.givenHeight * grow);
    last.raised = true;
  }
  last.raised_width = t.givenWidth;
  last.raised_height = t.givenHeight;
}

}  // namespace results
