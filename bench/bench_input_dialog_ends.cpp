// The input dialogs' shows and ends on the full-size project (10 sections, N = 500, 50 + 50
// materials, 50 layers, 10 CPTs of 10,000 points), as the user drives them through the
// program's dispatch: Pile Sections, CPT Option Setting and Edit CPT Data (from the CPT
// Manager), the material dialog (Material Sets, Edit), Soil Layers and Analysis Option. Each
// benchmark times one step alone, from the user's click or key to the return of its event's
// dispatch:
//   show             as the user meets it: after the dialog's last showing was ended by its OK
//                    (and its parent's), from the main window with no dialog up (a child: its
//                    parent up), the command or the parent's button until the events it left
//                    have settled
//   untouched_ok     OK (Edit CPT Data: the close box) with nothing edited
//   untouched_apply  Apply with nothing edited (dialogs that have it)
//   edit_ok          OK (Edit CPT Data: the close box) after one field typed over (a section's
//                    E, Nkt, the CPT's name, the material's friction angle, which the file's
//                    bored materials hold above what OK accepts, the water table, the pile
//                    head depth)
// The first three run on the project without results and on the project with results (the
// input locked); an edit runs without results, so that no unlock question comes, and the
// project is opened again from its file before each one, so that every iteration stores the
// same edit over the same input. The dialog and its parent are put away between iterations
// without running their rows. `median_ms` is the median over the iterations; `boxes` counts
// the messages and questions met (each refused, as a user who only looked refuses them) and
// `stayed` the ends that left the dialog up. The show also reports the memory the dispatch
// keeps to tell the dialog's end without an edit: `kept_bytes` for the dialog (a child: beyond
// what its parent keeps), `values_bytes` the size of the input's values it compares, and
// `kept_per_values` their ratio (a child's beside its parent's values), and `spare_bytes` the
// memory of a forgotten dialog's input kept beside them for the next show. Run with
// --benchmark_repetitions and pin the process to one core (taskset) for figures to compare.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "app_state.h"
#include "bench_program_window.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/locked_input.h"
#include "model/project_file_write.h"
#include "platform/dialog_widgets.h"
#include "platform/message_boxes.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "project_file_builder.h"
#include "resources/names/application.h"
#include "resources/names/cpt_manager.h"
#include "resources/names/input_layers.h"
#include "resources/names/input_materials.h"
#include "resources/names/input_options.h"
#include "resources/names/input_sections.h"
#include "windows/events.h"

namespace {

namespace pt = platform::testing;
namespace manager = res::cpt_manager;
namespace materials = res::input_materials;

constexpr int kEscapeKey = 27;
constexpr int kKeyA = 65;

// A dialog as the user reaches it: from a menu command, or from a button of a parent dialog the
// menu command shows; its ends (OK 0: the close box ends it; Apply 0: none) and the field a
// one-field edit types over, with two texts, the first that differs from the one shown typed.
struct Road {
  const char* name;
  int command;
  int parent;     // 0: the command shows the dialog itself
  int button;     // the parent's button that shows the dialog
  int parent_ok;  // the parent's OK
  int dialog;
  int ok;
  int apply;
  int field;
  std::array<const char*, 2> edits;
};

const std::array<Road, 6> kRoads{{
    {"pile_sections", res::application::pile_sections, 0, 0, 0, res::input_sections::pile_section_dialog,
     res::input_sections::pile_section_ok_button, res::input_sections::pile_section_apply_button,
     res::input_sections::youngs_modulus_e, {"31234567", "21234567"}},
    {"cpt_option_setting", res::application::cpt_manager, manager::cpt_manager_dialog,
     manager::cpt_manager_option_button, manager::cpt_manager_ok_button, manager::cpt_options_dialog, manager::cpt_options_ok_button,
     manager::cpt_options_apply_button, manager::cone_factor_nkt, {"14.5", "16.5"}},
    {"edit_cpt_data", res::application::cpt_manager, manager::cpt_manager_dialog, manager::cpt_manager_edit_button,
     manager::cpt_manager_ok_button, manager::cpt_data_dialog, 0, 0, manager::cpt_file_name, {"Renamed CPT", "Renamed CPT 2"}},
    {"material_dialog", res::application::soil_materials, materials::material_sets_dialog,
     materials::material_sets_edit_button, materials::material_sets_ok_button, materials::soil_material_dialog, materials::soil_material_ok_button,
     materials::soil_material_apply_button, materials::interface_angle_friction_failure, {"32.5", "35"}},
    {"soil_layers", res::application::soil_layers, 0, 0, 0, res::input_layers::soil_layers_dialog,
     res::input_layers::soil_layers_ok_button, res::input_layers::soil_layers_apply_button,
     res::input_layers::water_table_depth, {"3.25", "4.75"}},
    {"analysis_option", res::application::analysis_option, 0, 0, 0, res::input_options::analysis_option_dialog,
     res::input_options::analysis_option_ok_button, res::input_options::analysis_option_apply_button,
     res::input_options::pile_head_depth, {"0.75", "1.5"}},
}};

enum class Step { show, untouched_ok, untouched_apply, edit_ok };
constexpr const char* kStepNames[] = {"show", "untouched_ok", "untouched_apply", "edit_ok"};

model::ProjectModel& project() { return app::app_state().project; }

// ---- the program and its project -----------------------------------------------------------

std::string write_file(const std::string& name, bool results) {
  const fixture::BuiltFile file = fixture::build(fixture::make_project(fixture::FileVersion::v261, 500, 10, 50, 50,
                                                                       10, 10000, results));
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
  return name;
}

struct Program {
  bool ready = false;
  std::string files[2];  // without results, with results
  int open = -1;         // the file the project was last opened from, -1: none or changed since
};

// The program's window, started once for the process, with the two files written beside it.
Program& program() {
  static Program p = [] {
    Program q;
    if (!bench::open_program_window()) return q;
    const char* home = ::getenv("HOME");
    const std::string folder = home != nullptr ? home : "/tmp";
    q.files[0] = write_file(folder + "/full_size_input.fdr", false);
    q.files[1] = write_file(folder + "/full_size_results.fdr", true);
    q.ready = true;
    return q;
  }();
  return p;
}

// The project as its file holds it (opened again when it may have changed).
bool project_from_file(bool results) {
  Program& p = program();
  const int want = results ? 1 : 0;
  if (p.open == want) return true;
  p.open = -1;
  if (!app::OPENDEFAULTWINDOWINPUT(0, p.files[want])) return false;
  if (project().RESULTSFLAG != want) return false;
  bench::settle();
  p.open = want;
  return true;
}

// ---- the user's steps ----------------------------------------------------------------------

// Whatever events are waiting are handled, without waiting for more.
void handle_waiting_events() {
  bench::settle();
  for (int kind = 0;;) {
    windows::ToolkitEvent event;
    windows::EventPeek(kind, event);
    if (kind == windows::kind::none) break;
    (void)dispatch::dispatch_event(kind, event);
  }
}

// A question a step asks (none should) is refused, as a user who only looked refuses it: Cancel
// where the box has it (the Unlock question), else OK.
int refused(const pt::MessageBoxSeen& seen) {
  const auto& buttons = seen.buttons;
  const bool cancel = std::find(buttons.begin(), buttons.end(), platform::box_answer::cancel) != buttons.end();
  return cancel ? platform::box_answer::cancel : platform::box_answer::ok;
}

void refuse_questions() {
  pt::reset_dialog_responders();
  for (int box = 0; box < 4; ++box) pt::respond_to_message_box(refused);
}

// Put away without a row run: hidden, then an event with no row, after which the dispatch
// forgets the dialogs no longer on screen as it does after a user's close.
void put_away(const Road& road) {
  for (const int dialog : {road.dialog, road.parent}) {
    if (dialog == 0 || !bench::dialog_shown(dialog)) continue;
    dialogs::WDialogSelect(dialog);
    dialogs::WDialogHide();
  }
  (void)dispatch::dispatch_event(windows::kind::none, windows::ToolkitEvent{});
  handle_waiting_events();
}

// The parent on screen (untimed), then the dialog's show until its events settled (with the
// memory kept for the parent alone in `parent_kept`): false when it did not show.
bool show(const Road& road, double* seconds, dispatch::KeptMemory* parent_kept = nullptr) {
  if (road.parent != 0) {
    if (!bench::click_menu(road.command) || !bench::dialog_shown(road.parent)) return false;
    handle_waiting_events();
  }
  if (parent_kept != nullptr) *parent_kept = dispatch::kept_memory();
  const auto start = std::chrono::steady_clock::now();
  const bool done =
      road.parent != 0 ? bench::click_button(road.parent, road.button) : bench::click_menu(road.command);
  handle_waiting_events();
  if (seconds != nullptr) *seconds = bench::seconds_since(start);
  return done && bench::dialog_shown(road.dialog);
}

std::string trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string field_text(const Road& road) {
  return trimmed(platform::text(dialogs::dialog_field(dialogs::dialog_window_by_id(road.dialog), road.field)));
}

// Whether a field's text stands for the edit's text: the same number, or the same words.
bool same_text(const std::string& shown, const std::string& edit) {
  double a = 0.0;
  double b = 0.0;
  const auto [a_end, a_error] = std::from_chars(shown.data(), shown.data() + shown.size(), a);
  const auto [b_end, b_error] = std::from_chars(edit.data(), edit.data() + edit.size(), b);
  const bool numbers = a_error == std::errc{} && b_error == std::errc{} && a_end == shown.data() + shown.size() &&
                       b_end == edit.data() + edit.size();
  return numbers ? a == b : shown == edit;
}

// The field typed over (its text selected, the new one typed): false when it does not show it.
bool type_edit(const Road& road) {
  const std::string shown = field_text(road);
  const char* edit = same_text(shown, road.edits[0]) ? road.edits[1] : road.edits[0];
  pt::inject(road.dialog, pt::press_key(road.field, pt::KeyStroke{kKeyA, platform::Modifiers{true, false, false}}));
  handle_waiting_events();
  pt::inject(road.dialog, pt::type_into(road.field, edit));
  handle_waiting_events();
  return field_text(road) == edit;
}

// The end pressed: a button, or the close box when the dialog has no OK.
bool press_end(const Road& road, int button) {
  if (button != 0) return bench::click_button(road.dialog, button);
  pt::request_close(dialogs::dialog_window_by_id(road.dialog));
  return bench::dispatch_until(windows::kind::push_button, dispatch::kCloseButton);
}

// The dialog and its parent ended by their OK (the close box where there is none) with nothing
// edited, as a user ends a look; whatever stayed is put away.
void end_untouched(const Road& road) {
  if (bench::dialog_shown(road.dialog)) (void)press_end(road, road.ok);
  handle_waiting_events();
  if (road.parent != 0 && bench::dialog_shown(road.parent)) (void)bench::click_button(road.parent, road.parent_ok);
  handle_waiting_events();
  put_away(road);
}

double median_ms(std::vector<double> seconds) {
  if (seconds.empty()) return 0.0;
  std::sort(seconds.begin(), seconds.end());
  const std::size_t n = seconds.size();
  return 1000.0 * (n % 2 == 1 ? seconds[n / 2] : 0.5 * (seconds[n / 2 - 1] + seconds[n / 2]));
}

void run_step(benchmark::State& state, const Road& road, Step step, bool results) {
  if (!program().ready) {
    state.SkipWithError("no window system");
    return;
  }
  if (!project_from_file(results)) {
    state.SkipWithError("the project did not open");
    return;
  }
  std::vector<double> times;
  int boxes = 0;
  int stayed = 0;
  // A show comes after the end of the dialog's last showing, as the user meets it.
  if (step == Step::show) {
    refuse_questions();
    if (!show(road, nullptr)) {
      state.SkipWithError("the dialog did not show");
      return;
    }
    end_untouched(road);
  }
  dispatch::KeptMemory parent_kept;
  dispatch::KeptMemory kept;
  for (auto _ : state) {
    if (step == Step::edit_ok && !project_from_file(results)) {
      state.SkipWithError("the project did not open");
      break;
    }
    refuse_questions();
    // The first edit is checked to store: the file's image before it, to compare after.
    const bool check_stored = step == Step::edit_ok && times.empty();
    const std::vector<std::byte> before = check_stored ? model::project_file_bytes(project()).bytes : std::vector<std::byte>{};
    double seconds = 0.0;
    if (!show(road, step == Step::show ? &seconds : nullptr, &parent_kept)) {
      state.SkipWithError("the dialog did not show");
      break;
    }
    if (step == Step::show) kept = dispatch::kept_memory();
    if (step == Step::edit_ok && !type_edit(road)) {
      state.SkipWithError(("the edit did not take: the field shows " + field_text(road)).c_str());
      break;
    }
    if (step != Step::show) {
      const int button = step == Step::untouched_apply ? road.apply : road.ok;
      const auto start = std::chrono::steady_clock::now();
      const bool pressed = press_end(road, button);
      seconds = bench::seconds_since(start);
      handle_waiting_events();
      const bool ends = step != Step::untouched_apply;
      if (!pressed || (!ends && !bench::dialog_shown(road.dialog))) {
        state.SkipWithError(pressed ? "Apply took the dialog away" : "the press did not come");
        break;
      }
      // An end that refused (a check's message, a refused question) leaves the dialog up.
      if (ends && bench::dialog_shown(road.dialog)) ++stayed;
    }
    if (check_stored && model::project_file_bytes(project()).bytes == before) {
      state.SkipWithError("the edit was not stored");
      break;
    }
    // The stored edit is undone by opening the file again before the next one.
    if (step == Step::edit_ok) program().open = -1;
    if (!pt::message_boxes_seen().empty() && boxes == 0) state.SetLabel("box: " + pt::message_boxes_seen().front().text);
    boxes += static_cast<int>(pt::message_boxes_seen().size());
    state.SetIterationTime(seconds);
    times.push_back(seconds);
    if (step == Step::show) {
      end_untouched(road);
    } else {
      put_away(road);
    }
  }
  put_away(road);
  pt::reset_dialog_responders();
  state.counters["median_ms"] = median_ms(times);
  // Questions or messages the steps met (each refused): none is expected.
  state.counters["boxes"] = boxes;
  // Ends that left the dialog on screen: none is expected.
  state.counters["stayed"] = stayed;
  if (step == Step::show) {
    const double bytes = static_cast<double>(kept.bytes - parent_kept.bytes);
    state.counters["kept_bytes"] = bytes;
    state.counters["values_bytes"] = static_cast<double>(kept.values);
    state.counters["kept_per_values"] = kept.values > 0 ? bytes / static_cast<double>(kept.values) : 0.0;
    state.counters["spare_bytes"] = static_cast<double>(kept.spare);
  }
}

// One benchmark per dialog, step and state, named dialog/step/state.
[[maybe_unused]] const bool registered = [] {
  for (const Road& road : kRoads) {
    for (const Step step : {Step::show, Step::untouched_ok, Step::untouched_apply, Step::edit_ok}) {
      if (step == Step::untouched_apply && road.apply == 0) continue;
      for (const bool results : {false, true}) {
        if (step == Step::edit_ok && results) continue;
        const std::string name = std::string(road.name) + "/" + kStepNames[static_cast<int>(step)] + "/" +
                                 (results ? "results" : "no_results");
        benchmark::RegisterBenchmark(name.c_str(),
                                     [&road, step, results](benchmark::State& s) { run_step(s, road, step, results); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(step == Step::edit_ok ? 15 : 30);
      }
    }
  }
  return true;
}();

}  // namespace
