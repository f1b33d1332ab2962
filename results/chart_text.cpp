#include "chart_text.h"

#include <algorithm>
#include <cmath>

#include "graphics/charts.h"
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

}  // namespace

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

std::string_view trimmed_both(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view section_name(const model::ProjectModel& project, int s) {
  if (s < 1 || s > model::kMaxSections) return {};
  return trimmed_both(project.PILESECTIONTABLE.SECTIONNAME[s].view());
}

ResultsDisplay results_display(const model::ProjectModel& project) {
  const auto& state = project.RESULTSDISPLAYSTATE;
  ResultsDisplay d;
  d.chartCount = std::clamp(state.CHARTSELECTION.CHARTCOUNT, 1, 3);
  d.selectedSection = selected_section(project);
  d.designAction = state.CHARTSELECTION.DESIGNACTION;
  d.textScale = state.OUTPUTTEXTSCALE;
  return d;
}

int page_text_floor() { return floor_in_force(); }

PageTextFloor::PageTextFloor(int pixels) : kept_(floor_in_force()) {
  floor_in_force() = pixels;
  graphics::ChartLeastTextSize(pixels);
}

PageTextFloor::~PageTextFloor() {
  floor_in_force() = kept_;
  graphics::ChartLeastTextSize(kept_);
}

void raise_to_page_floor() {
  const int floor = page_text_floor();
  if (floor <= 0 || graphics::state().screenOutput <= 0) return;
  // A few rounds: the screen's sizes are whole pixels.
  for (int round = 0; round < 3; ++round) {
    const float pixels = graphics::ScreenFontPixels();
    if (!(pixels > 0.0f) || std::lround(pixels) >= floor) return;
    const graphics::TextState& t = graphics::text_state();
    const float grow = (static_cast<float>(floor) + 0.25f) / pixels;
    graphics::TextSizeUpdate(t.givenWidth * grow, t.givenHeight * grow);
  }
}

}  // namespace results
