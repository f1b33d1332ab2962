#include "dispatch/locked_input.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/read_back.h"
#include "dispatch/program_calls.h"
#include "dispatch/steps.h"
#include "model/project_file_write.h"
#include "model/unit_conversion.h"
#include "platform/dialog_widgets.h"

namespace dispatch {
namespace {

struct Guarded {
  model::ProjectModel* project = nullptr;
  InputRestored restored;
  InputKept kept;
};

std::unordered_map<int, Guarded>& guarded() {
  static std::unordered_map<int, Guarded> table;
  return table;
}

// What an input dialog gave back and what the input was when the dialog was last shown, filled
// again after a refused change, or applied: an end that finds both still so is untouched.
struct Remembered {
  std::string fields;
  std::vector<std::byte> input;
  double top_distance = 0.0;
  model::TzModulusKinds kinds;
};

std::unordered_map<int, Remembered>& remembered() {
  static std::unordered_map<int, Remembered> table;
  return table;
}

// The records a project file holds besides its results, the CPT plots' panel ranges, which an
// import sets as it draws the CPT it reads, and the lateral load input, whose p-multipliers move
// with their layers: what an input dialog can change. One list makes the copy in both
// directions, so that no record is copied out and forgotten on the way back.
template <auto... Records>
struct RecordList {
  using Kept = std::tuple<std::remove_cvref_t<decltype(std::declval<model::ProjectModel&>().*Records)>...>;
  static void copy_out(const model::ProjectModel& project, Kept& kept) {
    std::apply([&project](auto&... record) { ((record = project.*Records), ...); }, kept);
  }
  static void copy_back(const Kept& kept, model::ProjectModel& project) {
    std::apply([&project](const auto&... record) { ((project.*Records = record), ...); }, kept);
  }
};
using InputRecords =
    RecordList<&model::ProjectModel::PROJECTTITLE, &model::ProjectModel::ANALYSISOPTIONS,
               &model::ProjectModel::DESIGNFACTORS, &model::ProjectModel::PILEHEADLOAD,
               &model::ProjectModel::SETTLEMENTPILELENGTHS, &model::ProjectModel::PILESECTIONTABLE,
               &model::ProjectModel::PILEINFO, &model::ProjectModel::MATERIALSET,
               &model::ProjectModel::SOILLAYERTABLE, &model::ProjectModel::TZQZMODELTABLE,
               &model::ProjectModel::USERCURVETABLE, &model::ProjectModel::SOILLAYERPROPS,
               &model::ProjectModel::CPTSTORE, &model::ProjectModel::SELECTEDCPTDATA,
               &model::ProjectModel::CPTPLOTLAYOUT, &model::ProjectModel::LATERALLOADINPUT>;

// The input as Save writes it; the results, which no input dialog touches, left out.
std::vector<std::byte> input_bytes(model::ProjectModel& project) {
  const std::int32_t flag = project.RESULTSFLAG;
  project.RESULTSFLAG = 0;
  std::vector<std::byte> bytes = model::project_file_bytes(project).bytes;
  project.RESULTSFLAG = flag;
  return bytes;
}

// Whether two images of the input hold the same values: equal bytes, or bytes that differ only
// in the sign of a zero (a file may hold -0 where a dialog's read-back writes 0: the same level
// to the user, and no change of the input). A double's sign is the top bit of its last byte in
// the file's order, the other seven bytes of a zero all clear.
bool same_input(const std::vector<std::byte>& a, const std::vector<std::byte>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    const bool sign_byte = (a[i] | b[i]) == std::byte{0x80} && (a[i] & b[i]) == std::byte{0};
    if (!sign_byte || i < 7) return false;
    for (std::size_t k = i - 7; k < i; ++k)
      if (a[k] != std::byte{0} || b[k] != std::byte{0}) return false;
  }
  return true;
}

// What the run reads besides the file: the distance of the CPT testing top, which the file does
// not carry. The rest of the CPT store's record outside the file (the CPT the dialogs show)
// moves with every look and is no input.
bool same_unsaved_input(const model::ProjectModel& project, double top_distance) {
  return project.CPTSTORE.TOPDISTANCE == top_distance;
}

bool input_locked() {
  const auto& locked = program_calls().project_input_locked;
  return locked && locked();
}

bool same_kinds(const model::TzModulusKinds& a, const model::TzModulusKinds& b) {
  for (int layer = 1; layer <= model::kMaxLayers; ++layer)
    if (a[layer] != b[layer]) return false;
  return true;
}

void remember(int dialog, model::ProjectModel& project) {
  Remembered& r = remembered()[dialog];
  r.fields = dialogs::DialogReadBack(dialog);
  r.input = input_bytes(project);
  r.top_distance = project.CPTSTORE.TOPDISTANCE;
  r.kinds = model::remembered_tz_modulus_kinds(project);
}

// Whether the dialog and the input are as remembered: every field, page and grid gives back what
// it gave back then, and the input keeps every byte and the kinds of its moduli.
bool untouched(int dialog, model::ProjectModel& project) {
  const auto found = remembered().find(dialog);
  if (found == remembered().end()) return false;
  const Remembered& r = found->second;
  return project.CPTSTORE.TOPDISTANCE == r.top_distance &&
         same_kinds(model::remembered_tz_modulus_kinds(project), r.kinds) && input_bytes(project) == r.input &&
         dialogs::DialogReadBack(dialog) == r.fields;
}

std::string caption(int dialog, int control) {
  const platform::Handle window = dialogs::dialog_window_by_id(dialog);
  if (window == platform::Handle::none) return {};
  std::string text = platform::text(dialogs::dialog_field(window, control));
  std::erase(text, '&');
  return text;
}

// The presses that end a dialog or apply it: OK (by its caption: most OK buttons have numbers
// of their own), the close box, Escape and Cancel (button 2), and Apply.
enum class End { none, ends, applies };

End end_of(int dialog, int control) {
  if (control == 1 || control == 2) return End::ends;
  const std::string text = caption(dialog, control);
  if (text == "OK") return End::ends;
  if (text == "Apply") return End::applies;
  return End::none;
}

}  // namespace

void register_locked_input_dialog(int dialog, model::ProjectModel& project, InputRestored restored, InputKept kept) {
  guarded()[dialog] = Guarded{&project, std::move(restored), std::move(kept)};
}

void clear_locked_input_dialogs() {
  guarded().clear();
  remembered().clear();
}

std::vector<int> input_dialogs_on_screen() {
  std::vector<int> shown;
  for (const auto& [dialog, guard] : guarded())
    if (steps::on_screen(dialog)) shown.push_back(dialog);
  return shown;
}

void remember_shown_input_dialogs(const std::vector<int>& shown_before) {
  for (const auto& [dialog, guard] : guarded()) {
    if (!steps::on_screen(dialog)) {
      remembered().erase(dialog);
    } else if (std::find(shown_before.begin(), shown_before.end(), dialog) == shown_before.end()) {
      remember(dialog, *guard.project);
    }
  }
}

void run_input_row(int dialog, int control, const std::function<void()>& row, bool asks) {
  const auto found = guarded().find(dialog);
  if (found == guarded().end()) {
    row();
    return;
  }
  const Guarded guard = found->second;
  model::ProjectModel& project = *guard.project;
  const End kind = asks ? end_of(dialog, control) : End::none;
  const bool end = kind != End::none;
  const bool apply = kind == End::applies;
  // Applied, a dialog still on screen shows what the input now holds.
  const auto remember_applied = [&] {
    if (apply && steps::on_screen(dialog)) remember(dialog, project);
  };
  const bool untouched_end = end && untouched(dialog, project);
  if (!untouched_end && !input_locked()) {
    row();
    remember_applied();
    return;
  }
  const std::vector<std::byte> before = input_bytes(project);
  const double top_distance = project.CPTSTORE.TOPDISTANCE;
  const auto kept = std::make_unique<InputRecords::Kept>();
  InputRecords::copy_out(project, *kept);
  // What is remembered beside the input moves with its layers, and goes back with them.
  const model::TzModulusKinds kinds = model::remembered_tz_modulus_kinds(project);
  const auto copy_back = [&] {
    InputRecords::copy_back(*kept, project);
    model::put_remembered_tz_modulus_kinds(project, kinds);
  };
  row();
  // Departure: a dialog ended without an edit stores nothing and asks nothing, whatever its fill
  // showed that the input does not hold (a preset, a conversion, a value its field cannot show,
  // a name made unique), where its OK, close box and Escape would store what it shows: its row
  // ran (its checks, hiding and redraw), and the input goes back as it was. A look must not
  // change the project, nor, after a run, ask to delete the results at every end.
  if (untouched_end) {
    const bool changed = input_bytes(project) != before || project.CPTSTORE.TOPDISTANCE != top_distance ||
                         !same_kinds(model::remembered_tz_modulus_kinds(project), kinds);
    copy_back();
    if (changed && guard.kept) guard.kept();
    remember_applied();
    return;
  }
  if (same_input(input_bytes(project), before) && same_unsaved_input(project, top_distance)) {
    remember_applied();
    return;
  }
  // A field change stores nothing while the input is locked: the dialog keeps the choice on
  // screen, and the press that stores it asks. Asking here would ask again at every field the
  // focus passes once the user cancelled, the dialog still differing from the input.
  if (!asks) {
    copy_back();
    return;
  }
  // The question comes over the dialog the change was made in, which a saving close hid.
  const bool hidden = !steps::on_screen(dialog);
  if (hidden) steps::show(dialog);
  const auto& unlock = program_calls().unlock_project_input;
  if (unlock && unlock()) {
    if (hidden) steps::hide(dialog);
    remember_applied();
    return;
  }
  copy_back();
  if (guard.restored) guard.restored(control);
  // Filled again from the input, the dialog's next end without an edit is untouched.
  if (steps::on_screen(dialog)) remember(dialog, project);
}

}  // namespace dispatch
