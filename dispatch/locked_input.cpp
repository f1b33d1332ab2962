#include "dispatch/locked_input.h"

#include <algorithm>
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
#include "dispatch/event_dispatch.h"
#include "dispatch/program_calls.h"
#include "dispatch/steps.h"
#include "model/input_snapshot.h"
#include "model/unit_conversion.h"
#include "platform/dialog_widgets.h"

namespace dispatch {
namespace {

struct Guarded {
  model::ProjectModel* project = nullptr;
  InputRestored restored;
  // The input dialogs ask before a change of locked input; the results window's never do.
  bool locks = true;
};

std::unordered_map<int, Guarded>& guarded() {
  static std::unordered_map<int, Guarded> table;
  return table;
}

// The records a project file holds besides its results, the CPT plots' panel ranges, which an
// import sets as it draws the CPT it reads, and the lateral load input, whose p-multipliers move
// with their layers: what a dialog can change. One list makes the copy in both directions, so
// that no record is copied out and forgotten on the way back.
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
               &model::ProjectModel::CURRENTLCPCCATEGORIES, &model::ProjectModel::PLOTSETTINGS,
               &model::ProjectModel::CPTPLOTLAYOUT, &model::ProjectModel::LATERALLOADINPUT>;

// The input as it stands, with the kinds remembered beside it for its layers' moduli, which
// move with their layers and go back with them.
struct KeptInput {
  InputRecords::Kept records;
  model::TzModulusKinds kinds;
};

std::unique_ptr<KeptInput> kept_input(const model::ProjectModel& project) {
  auto kept = std::make_unique<KeptInput>();
  InputRecords::copy_out(project, kept->records);
  kept->kinds = model::remembered_tz_modulus_kinds(project);
  return kept;
}

void put_input(const KeptInput& kept, model::ProjectModel& project) {
  InputRecords::copy_back(kept.records, project);
  model::put_remembered_tz_modulus_kinds(project, kept.kinds);
}

// What a dialog gave back and what the input was when the dialog was last remembered.
struct Remembered {
  std::string fields;
  std::shared_ptr<const model::InputSnapshot> input;
  int shows = 0;
  // The dialog whose row showed it (0: a command's).
  int opener = 0;
  // An Apply changed the input since: every end is touched.
  bool applied = false;
  // Over locked input: the input as the field changes of this showing would have left it,
  // which the dialog's next row starts from. Departure: a choice moved away and back with
  // nothing else changed (a model A to B to A, a standard and back) leaves the dialog as it was
  // filled, and its end is a Cancel that drops these choices, where without results each click
  // has already stored its model's zeros or its standard's presets: a look under the lock must
  // not ask to delete the results. With any other edit the end stores them, as without results.
  std::unique_ptr<KeptInput> chosen;
};

std::unordered_map<int, Remembered>& remembered() {
  static std::unordered_map<int, Remembered> table;
  return table;
}

Remembered* remembered_of(int dialog) {
  const auto found = remembered().find(dialog);
  return found != remembered().end() ? &found->second : nullptr;
}

bool input_locked() {
  const auto& locked = program_calls().project_input_locked;
  return locked && locked();
}

// The input as it is now: the snapshot of another dialog shown over the same input, or a new
// one (a child shown over its parent keeps one copy for both).
std::shared_ptr<const model::InputSnapshot> snapshot_of(const model::ProjectModel& project) {
  for (const auto& [dialog, r] : remembered())
    if (r.input && r.input->same_as(project)) return r.input;
  auto snapshot = std::make_shared<model::InputSnapshot>();
  snapshot->take(project);
  return snapshot;
}

void remember(int dialog, const model::ProjectModel& project, int opener) {
  Remembered& r = remembered()[dialog];
  r.fields = dialogs::DialogReadBack(dialog);
  r.input = snapshot_of(project);
  r.shows = dialogs::dialog_shows(dialog);
  r.opener = opener;
  r.applied = false;
  r.chosen.reset();
}

// Whether `window`, the window of an event, is `dialog` or a dialog it opened, directly or
// through others; true too where that cannot be told (a window on the way not remembered).
bool within(int dialog, int window) {
  for (std::size_t step = 0; step <= remembered().size(); ++step) {
    if (window == 0) return false;
    if (window == dialog) return true;
    const Remembered* r = remembered_of(window);
    if (r == nullptr) return true;
    window = r->opener;
  }
  return true;
}

// Whether the dialog and the input are as remembered: every field, page and grid gives back what
// it gave back then (asked first: an edited dialog needs no look at the input), and the input
// holds every value it held and the kinds of its moduli.
bool untouched(int dialog, const model::ProjectModel& project) {
  const Remembered* r = remembered_of(dialog);
  if (r == nullptr || r->applied || !r->input) return false;
  return dialogs::DialogReadBack(dialog) == r->fields && r->input->same_as(project);
}

std::string caption(int dialog, int control) {
  const platform::Handle window = dialogs::dialog_window_by_id(dialog);
  if (window == platform::Handle::none) return {};
  std::string text = platform::text(dialogs::dialog_field(window, control));
  std::erase(text, '&');
  return text;
}

// The presses that end a dialog or apply it: OK (button 1, or by its caption: most OK buttons
// have numbers of their own), the close box, Escape and Cancel (button 2), and Apply. Enter in a
// dialog without a button 1 posts one that no row takes: no end.
enum class End { none, ends, applies };

bool has_control(int dialog, int control) {
  const platform::Handle window = dialogs::dialog_window_by_id(dialog);
  return window != platform::Handle::none && dialogs::dialog_field(window, control) != platform::Handle::none;
}

End end_of(int dialog, int control) {
  if (control == kCloseButton || (control == kOkButton && has_control(dialog, kOkButton))) return End::ends;
  const std::string text = caption(dialog, control);
  if (text == "OK") return End::ends;
  if (text == "Apply") return End::applies;
  return End::none;
}

// A row over locked input. A field change's row stores nothing: what it changed stays with the
// dialog as its choices. A press that changed the input asks; agreed, the change stands;
// refused, the input goes back and the dialog is filled again from it.
void run_locked_row(int dialog, int control, const Guarded& guard, const std::function<void()>& row, bool asks,
                    End kind) {
  model::ProjectModel& project = *guard.project;
  const std::unique_ptr<KeptInput> kept = kept_input(project);
  model::InputSnapshot before;
  before.take(project);
  // The row starts from the choices of this showing, as it would without results.
  model::InputSnapshot chosen;
  if (const Remembered* r = remembered_of(dialog); r != nullptr && r->chosen) {
    put_input(*r->chosen, project);
    chosen.take(project);
  }
  row();
  Remembered* r = remembered_of(dialog);
  const bool changed = !before.same_as(project);
  // A field change, or a press that is no end and changed nothing beyond the choices (a list
  // moved, a table opened): the choices as the row left them stay with the dialog.
  if (!asks || (kind == End::none && !chosen.empty() && chosen.same_as(project))) {
    if (!changed && chosen.empty()) return;
    if (changed) {
      remembered()[dialog].chosen = kept_input(project);
    } else if (r != nullptr) {
      r->chosen.reset();
    }
    put_input(*kept, project);
    return;
  }
  if (!changed) {
    if (r != nullptr) r->chosen.reset();
    return;
  }
  // The question comes over the dialog the change was made in, which a saving close hid.
  const bool hidden = !steps::on_screen(dialog);
  if (hidden) steps::show(dialog);
  const auto& unlock = program_calls().unlock_project_input;
  if (unlock && unlock()) {
    if (hidden) steps::hide(dialog);
    if (r = remembered_of(dialog); r != nullptr) {
      r->chosen.reset();
      if (kind == End::applies) r->applied = true;
    }
    return;
  }
  const int opener = r != nullptr ? r->opener : 0;
  put_input(*kept, project);
  if (guard.restored) guard.restored(control);
  // Filled again from the input, the dialog's next end without an edit is untouched.
  if (steps::on_screen(dialog)) remember(dialog, project, opener);
}

}  // namespace

void register_locked_input_dialog(int dialog, model::ProjectModel& project, InputRestored restored) {
  guarded()[dialog] = Guarded{&project, std::move(restored), true};
}

void register_guarded_dialog(int dialog, model::ProjectModel& project) {
  guarded()[dialog] = Guarded{&project, {}, false};
}

void clear_locked_input_dialogs() {
  guarded().clear();
  remembered().clear();
}

std::vector<ShownDialog> input_dialogs_on_screen() {
  std::vector<ShownDialog> shown;
  for (const auto& [dialog, guard] : guarded())
    if (steps::on_screen(dialog)) shown.push_back({dialog, dialogs::dialog_shows(dialog)});
  return shown;
}

void remember_shown_input_dialogs(const std::vector<ShownDialog>& shown_before, int own, bool input_may_change) {
  // The input changed by a command or by a dialog this one did not open (a unit switch, Analysis
  // Option's Lmax under the settlement lengths): no edit of this dialog, whose end without one
  // stays a Cancel rather than storing what it still shows over the change. A change by a dialog
  // it opened (a material under Material Sets) is its own: its end stores and draws as before.
  // Told before the event's window, ended, is forgotten.
  if (input_may_change) {
    for (auto& [dialog, r] : remembered()) {
      if (!r.input || within(dialog, own) || !steps::on_screen(dialog)) continue;
      const model::ProjectModel& project = *guarded().at(dialog).project;
      if (r.input->same_as(project)) continue;
      r.input = snapshot_of(project);
      // Its choices over locked input were made over the input before the change.
      r.chosen.reset();
    }
  }
  for (const auto& [dialog, guard] : guarded()) {
    if (!steps::on_screen(dialog)) {
      remembered().erase(dialog);
      continue;
    }
    const auto before = std::find_if(shown_before.begin(), shown_before.end(),
                                     [dialog = dialog](const ShownDialog& d) { return d.dialog == dialog; });
    // Shown by the event, or filled and shown again by another window's row or a command. A
    // dialog's own rows fill it again as they store (Apply), which is no new showing.
    if (before == shown_before.end() || (dialog != own && dialogs::dialog_shows(dialog) != before->shows))
      remember(dialog, *guard.project, own);
  }
}

bool run_input_row(int dialog, int control, const std::function<void()>& row, bool asks, bool no_value_changed) {
  const auto found = guarded().find(dialog);
  if (found == guarded().end()) {
    row();
    return false;
  }
  const Guarded guard = found->second;
  model::ProjectModel& project = *guard.project;
  // The focus come to a field (or a grid's cell moved) in a dialog nothing was changed in: its
  // row would store what the fill shows (Soil Layers applies the levels it shows, which the
  // project may not hold), and there is nothing the user typed to apply.
  if (no_value_changed && untouched(dialog, project)) return false;
  const End kind = asks ? end_of(dialog, control) : End::none;
  // Departure: a dialog ended without an edit is a Cancel, whatever its end row does: the row
  // does not run, so nothing it would store (what the fill showed that the project does not
  // hold: a preset, a conversion, a value its field cannot show, a name made unique) is stored,
  // and none of its checks runs (a zero-thickness layer, a settlement length selection of none
  // or more than ten, a material value out of range), where the documented OK, close box and
  // Escape of Soil Layers, the settlement lengths and the material dialog refuse such input
  // until it is mended. The project already holds what the user did not change; a run still
  // meets its own input check. A look must not change the project, nor, after a run, ask to
  // delete the results, nor keep the user in a dialog that has no Cancel. None of the registered
  // dialogs' end rows does more than store, check, hide and draw the views again; the close of a
  // dialog without a close row of its own no longer falls back to the input step's action either,
  // which would read back and hide the dialog of the step opened last (Project Properties, say)
  // at the close of another one, nor does the change check against the saved file that Downdrag
  // Option's, Pile Length's and Pile Top Position's OK run after they store (which tells when the
  // file has gone and saves the project again): it follows a change, and a Cancel made none.
  if (kind != End::none && untouched(dialog, project)) {
    if (kind == End::ends) steps::hide(dialog);
    return true;
  }
  if (!guard.locks || !input_locked()) {
    row();
    // Applied, the input the dialog was shown over is gone: its next end stores as an end
    // after the edit alone would. An Apply that stored nothing (refused) keeps what was
    // remembered.
    if (kind == End::applies)
      if (Remembered* r = remembered_of(dialog); r != nullptr && r->input && !r->input->same_as(project))
        r->applied = true;
    return false;
  }
  run_locked_row(dialog, control, guard, row, asks, kind);
  return false;
}

}  // namespace dispatch
