#include "app_state.h"

#include <memory>

namespace app {
namespace {
// The project model is large; the state lives on the heap for the program's life.
std::unique_ptr<AppState>& instance() {
  static std::unique_ptr<AppState> state = std::make_unique<AppState>();
  return state;
}
}  // namespace

AppState& app_state() { return *instance(); }

void reset_app_state() { instance() = std::make_unique<AppState>(); }

void reset_app_state_values() {
  AppState& s = app_state();
  s.current_project_file.clear();
  s.input_step = 10;
  s.soil_layer_selection = 1;
  s.pile_length_bitmap = -1;
  s.plot_bitmaps = {-1, -1, -1, -1};
  s.display = DisplaySettings{};
  s.settlement_curve_mode = 1;
  s.project_shown = 0;
  s.panel_run = 0;
}

}  // namespace app
