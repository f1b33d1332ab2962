#include "dispatch/locked_input.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dispatch/program_calls.h"
#include "dispatch/steps.h"
#include "model/project_file_write.h"
#include "model/unit_conversion.h"

namespace dispatch {
namespace {

struct Guarded {
  model::ProjectModel* project = nullptr;
  InputRestored restored;
};

std::unordered_map<int, Guarded>& guarded() {
  static std::unordered_map<int, Guarded> table;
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

}  // namespace

void register_locked_input_dialog(int dialog, model::ProjectModel& project, InputRestored restored) {
  guarded()[dialog] = Guarded{&project, std::move(restored)};
}

void clear_locked_input_dialogs() { guarded().clear(); }

void run_input_row(int dialog, int control, const std::function<void()>& row, bool asks) {
  const auto found = guarded().find(dialog);
  if (found == guarded().end() || !input_locked()) {
    row();
    return;
  }
  const Guarded guard = found->second;
  model::ProjectModel& project = *guard.project;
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
  if (same_input(input_bytes(project), before) && same_unsaved_input(project, top_distance)) return;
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
    return;
  }
  copy_back();
  if (guard.restored) guard.restored(control);
}

}  // namespace dispatch
