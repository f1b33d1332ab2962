#include "app_state.h"

#include <memory>

#include "input/view_state.h"
#include "main_program_state.h"

namespace app {
namespace {
// The project model is large; the state lives on the heap for the program's life. Its model
// starts zeroed, with the start values that make_project_model would give it (the results
// views' run state among them).
std::unique_ptr<AppState> fresh_state() {
  auto state = std::make_unique<AppState>();
  model::set_start_values(state->project);
  return state;
}

std::unique_ptr<AppState>& instance() {
  static std::unique_ptr<AppState> state = fresh_state();
  return state;
}
}  // namespace

AppState& app_state() { return *instance(); }

MainProgramState& main_program_state() {
  static MainProgramState state;
  return state;
}

// In place: the views' rows hold the record by reference. The input view's state between
// events (its dialogs' counts, backups and texts shown) starts again with the record it reads.
void reset_app_state() {
  *instance() = std::move(*fresh_state());
  main_program_state() = MainProgramState{};
  input::reset_view_state();
}

void reset_app_state_values() {
  AppState& s = app_state();
  s.current_project_file.clear();
  s.input_step = 10;
  s.soil_layer_selection = 1;
  s.pile_length_bitmap = -1;
  s.display = DisplaySettings{};
  s.project_shown = 0;
}

}  // namespace app
