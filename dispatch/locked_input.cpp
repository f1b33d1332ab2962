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
  InputRedrawn redrawn;
  InputRefilled refilled;
  ChoicesHomed homed;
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

// The input copied into `kept`, whose memory is reused (a new one when there is none).
void keep_input(const model::ProjectModel& project, std::unique_ptr<KeptInput>& kept) {
  if (!kept) kept = std::make_unique<KeptInput>();
  InputRecords::copy_out(project, kept->records);
  kept->kinds = model::remembered_tz_modulus_kinds(project);
}

void put_input(const KeptInput& kept, model::ProjectModel& project) {
  InputRecords::copy_back(kept.records, project);
  model::put_remembered_tz_modulus_kinds(project, kept.kinds);
}

// What a dialog gave back and what the input was when the dialog was last remembered.
struct Remembered {
  std::string fields;
  // Shared by the dialogs shown over the same input (a child over its parent).
  std::shared_ptr<model::InputSnapshot> input;
  int shows = 0;
  // The dialog whose row showed it (0: a command's).
  int opener = 0;
  // An Apply changed the input since: every end is touched.
  bool applied = false;
  // Over locked input: the input as the field changes of this showing would have left it,
  // over the choices of the dialogs that opened it, which its next row starts from. A choice
  // moved away and back (a standard, an SLS box, a section type, a downdrag tick, a material's
  // model or soil type) gives back, in its own row and in both states, what it preset or
  // cleared as it stood when it left the position the dialog's fill showed: the row leaves the
  // input as it started and the dialog holds no choice of it, so its end with nothing else
  // changed is a Cancel, and with another edit the end stores that edit alone, as without
  // results.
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

// The row running (a row run inside another's, in a box's loop, is one of its own): the notices
// it leaves for once its change stands (tell_once_the_change_stands), dropped with its change
// when that goes back, and whether it asked the question itself before its change and had it
// agreed (unlock_before_the_change).
class RunningRow {
 public:
  RunningRow() : outer_(std::exchange(running(), this)) {}
  ~RunningRow() { running() = outer_; }
  RunningRow(const RunningRow&) = delete;
  RunningRow& operator=(const RunningRow&) = delete;

  static RunningRow*& running() {
    static RunningRow* row = nullptr;
    return row;
  }
  void hold(std::function<void()> notice) { notices_.push_back(std::move(notice)); }
  // The change stands: each notice in the order the row left it, outside this row's hold.
  void tell() {
    running() = outer_;
    const std::vector<std::function<void()>> notices = std::move(notices_);
    notices_.clear();
    for (const auto& notice : notices) notice();
  }
  bool agreed = false;

 private:
  RunningRow* outer_;
  std::vector<std::function<void()>> notices_;
};

// The snapshots of the last dialogs forgotten that no other dialog shared, whose memory the next
// new ones take: a dialog shown after another's end takes its input into the pages that one had,
// most of them holding the values already. Two: a child's end that stored a change leaves its
// parent a new one while the child still holds the old, and both come back at their ends.
constexpr std::size_t kSpareSnapshots = 2;

std::vector<std::shared_ptr<model::InputSnapshot>>& spare_snapshots() {
  static std::vector<std::shared_ptr<model::InputSnapshot>> spare;
  return spare;
}

// A dialog's snapshot let go: kept as a spare where no other dialog holds it.
void let_go(std::shared_ptr<model::InputSnapshot>& snapshot) {
  if (snapshot && snapshot.use_count() == 1 && spare_snapshots().size() < kSpareSnapshots)
    spare_snapshots().push_back(std::move(snapshot));
  snapshot.reset();
}

// A snapshot no dialog holds: the last spare, or a new one.
std::shared_ptr<model::InputSnapshot> unshared_snapshot() {
  auto& spare = spare_snapshots();
  if (spare.empty()) return std::make_shared<model::InputSnapshot>();
  std::shared_ptr<model::InputSnapshot> snapshot = std::move(spare.back());
  spare.pop_back();
  return snapshot;
}

// The input as it is now for `dialog`: its own snapshot when that still holds it, or another
// dialog's shown over the same input (a child over its parent keeps one copy for both), or its
// own taken again where no other dialog shares it, or a new one in the spare's memory. A shared
// snapshot is never taken again in place: the dialog sharing it would then find its input as
// remembered after a change it did not see.
// Each snapshot is compared once, however many dialogs share it.
std::shared_ptr<model::InputSnapshot> snapshot_of(int dialog, const model::ProjectModel& project) {
  Remembered* own = remembered_of(dialog);
  std::vector<const model::InputSnapshot*> compared;
  if (own != nullptr && own->input) {
    if (own->input->same_as(project)) return own->input;
    compared.push_back(own->input.get());
  }
  for (const auto& [other, r] : remembered()) {
    if (other == dialog || !r.input || std::find(compared.begin(), compared.end(), r.input.get()) != compared.end())
      continue;
    if (r.input->same_as(project)) return r.input;
    compared.push_back(r.input.get());
  }
  if (own != nullptr && own->input && own->input.use_count() == 1) {
    own->input->take(project);
    return own->input;
  }
  std::shared_ptr<model::InputSnapshot> snapshot = unshared_snapshot();
  snapshot->take(project);
  return snapshot;
}

void remember(int dialog, const model::ProjectModel& project, int opener) {
  std::shared_ptr<model::InputSnapshot> input = snapshot_of(dialog, project);
  Remembered& r = remembered()[dialog];
  r.fields = dialogs::DialogReadBack(dialog);
  if (r.input != input) let_go(r.input);
  r.input = std::move(input);
  r.shows = dialogs::dialog_shows(dialog);
  r.opener = opener;
  r.applied = false;
  r.chosen.reset();
}

// The dialog and those that opened it, nearest first (a dialog not remembered ends it).
template <typename Visit>
void for_chain(int dialog, Visit&& visit) {
  for (std::size_t step = 0; dialog != 0 && step <= remembered().size(); ++step) {
    Remembered* r = remembered_of(dialog);
    if (r == nullptr) return;
    visit(dialog, *r);
    dialog = r->opener;
  }
}

// The choices a row of `dialog` starts from: its own, which were made over those of the dialogs
// that opened it, or else the nearest opener's; none when the chain made none.
const KeptInput* chain_choices(int dialog) {
  const KeptInput* choices = nullptr;
  for_chain(dialog, [&choices](int, const Remembered& r) {
    if (choices == nullptr && r.chosen) choices = r.chosen.get();
  });
  return choices;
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

// After a change `dialog` stored, the rule in both states: each dialog that opened it is
// remembered over the input as it now is (one snapshot for all, never one a dialog kept over the
// input before), with the fields it was remembered with, and the choices of the chain are gone
// with the change. A value typed in an opener before this dialog opened stays its edit; its end
// without one is a Cancel. The openers' choices are homed where they stand: the way back of a
// standard chosen before its design code dialog stored leads to what that dialog stored.
// `current`, the row's own snapshot just taken over the stored input, is handed to the openers
// (its memory swapped with a spare's), with no walk of the input again.
void remember_openers_over(int dialog, model::InputSnapshot& current) {
  std::shared_ptr<model::InputSnapshot> stored;
  for_chain(dialog, [&](int in_chain, Remembered& c) {
    c.chosen.reset();
    if (in_chain == dialog) return;
    if (!stored) {
      stored = unshared_snapshot();
      std::swap(*stored, current);
    }
    if (c.input != stored) let_go(c.input);
    c.input = stored;
    if (const auto g = guarded().find(in_chain); g != guarded().end() && g->second.homed) g->second.homed();
  });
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

// What a row over locked input copies: the input before it, to put back, and the snapshots of
// it before and after the choices. Kept from one row to the next; a row run while another is
// running (a box's loop) takes fresh ones.
struct RowCopies {
  std::unique_ptr<KeptInput> kept;
  model::InputSnapshot before;
  model::InputSnapshot chosen;
};

class LentCopies {
 public:
  LentCopies() : copies_(std::move(kept())) {
    if (!copies_) copies_ = std::make_unique<RowCopies>();
    copies_->chosen.clear();
  }
  ~LentCopies() { kept() = std::move(copies_); }
  LentCopies(const LentCopies&) = delete;
  LentCopies& operator=(const LentCopies&) = delete;
  RowCopies* operator->() const { return copies_.get(); }

 private:
  static std::unique_ptr<RowCopies>& kept() {
    static std::unique_ptr<RowCopies> copies;
    return copies;
  }
  std::unique_ptr<RowCopies> copies_;
};


// A row over locked input. It starts from the choices of its dialog's chain. A field change's
// row stores nothing: what it changed stays with the dialog as its choices. A press that changed
// the input asks; agreed, the change stands with what the chain chose; refused, the input goes
// back, the dialog is filled again from it and the dialogs that opened it keep their choices.
void run_locked_row(int dialog, int control, const Guarded& guard, const std::function<void()>& row, bool asks,
                    End kind, RunningRow& running) {
  model::ProjectModel& project = *guard.project;
  // The copies of one row, reused from the last (a row run inside another's takes its own).
  LentCopies copies;
  const std::unique_ptr<KeptInput>& kept = copies->kept;
  model::InputSnapshot& before = copies->before;
  model::InputSnapshot& chosen = copies->chosen;
  keep_input(project, copies->kept);
  before.take(project);
  const Remembered* shown = remembered_of(dialog);
  const int opener = shown != nullptr ? shown->opener : 0;
  // The row starts from the choices of this showing and of the dialogs that opened it, as it
  // would without results.
  if (const KeptInput* choices = chain_choices(dialog)) {
    put_input(*choices, project);
    chosen.take(project);
  }
  row();
  Remembered* r = remembered_of(dialog);
  // The row asked the question itself before its change, and it was agreed (an import, which
  // stores and draws at once): the change stands as one agreed after the row does.
  if (running.agreed) {
    before.take(project);
    remember_openers_over(dialog, before);
    if (r != nullptr && kind == End::applies) r->applied = true;
    running.tell();
    return;
  }
  // An ending press after which its dialog is still on the screen did not end: its row refused
  // the end with a box of its own (a zero-thickness layer, a material value out of range).
  // Nothing is asked after that box: the input goes back as it stood before the row, and the
  // dialog keeps what it shows, its choices with it, for the user to mend.
  if (kind == End::ends && steps::on_screen(dialog)) {
    put_input(*kept, project);
    return;
  }
  // Taken again over the input as the row left it (in place, writing what changed): whether the
  // row changed it.
  const bool changed = before.take(project);
  // A field change, or a press that is no end and changed nothing beyond the choices (a list
  // moved, a table opened): the choices as the row left them stay with the dialog.
  if (!asks || (kind == End::none && !chosen.empty() && chosen.same_as(project))) {
    const bool as_started = chosen.empty() ? !changed : chosen.same_as(project);
    if (!as_started) {
      // Back at the input with no opener's choice under it, the dialog holds none.
      if (changed || chain_choices(opener) != nullptr) {
        keep_input(project, remembered()[dialog].chosen);
      } else if (r != nullptr) {
        r->chosen.reset();
      }
    }
    if (changed) put_input(*kept, project);
    return;
  }
  if (!changed) {
    if (r != nullptr) r->chosen.reset();
    running.tell();
    return;
  }
  // The question comes over the dialog the change was made in, which a saving close hid.
  const bool hidden = !steps::on_screen(dialog);
  if (hidden) steps::show(dialog);
  const auto& unlock = program_calls().unlock_project_input;
  if (unlock && unlock()) {
    if (hidden) steps::hide(dialog);
    // What the chain chose is stored with the change, over the input as the unlock left it.
    before.take(project);
    remember_openers_over(dialog, before);
    if (r = remembered_of(dialog); r != nullptr && kind == End::applies) r->applied = true;
    running.tell();
    return;
  }
  put_input(*kept, project);
  if (guard.restored) guard.restored(control);
  if (steps::on_screen(dialog)) {
    // Filled again from the input as the dialogs that opened it chose it (a design code dialog
    // under a standard chosen in Analysis Option shows that standard's values, not the stored
    // standard's), as it was filled when it opened: what it shows is what its next end without
    // an edit keeps, and a value typed again asks again.
    if (const KeptInput* choices = chain_choices(opener); choices != nullptr && guard.refilled) {
      put_input(*choices, project);
      guard.refilled();
      put_input(*kept, project);
    }
    remember(dialog, project, opener);
  }
  // The dialogs that opened it keep their choices and what was typed in them; what they draw
  // from the input (a list of the materials the refused change renamed) is drawn again.
  for_chain(opener, [](int in_chain, Remembered&) {
    if (const auto g = guarded().find(in_chain); g != guarded().end() && g->second.redrawn) g->second.redrawn();
  });
}

}  // namespace

void register_locked_input_dialog(int dialog, model::ProjectModel& project, InputRestored restored,
                                  InputRedrawn redrawn, InputRefilled refilled, ChoicesHomed homed) {
  guarded()[dialog] = Guarded{&project, std::move(restored), std::move(redrawn), std::move(refilled), std::move(homed), true};
}

void register_guarded_dialog(int dialog, model::ProjectModel& project) {
  guarded()[dialog] = Guarded{&project, {}, {}, {}, {}, false};
}

void clear_locked_input_dialogs() {
  guarded().clear();
  remembered().clear();
  spare_snapshots().clear();
}

KeptMemory kept_memory() {
  KeptMemory kept;
  std::vector<const model::InputSnapshot*> counted;
  for (const auto& [dialog, r] : remembered()) {
    ++kept.dialogs;
    kept.bytes += r.fields.capacity();
    if (r.chosen) kept.bytes += sizeof(KeptInput);
    if (!r.input || std::find(counted.begin(), counted.end(), r.input.get()) != counted.end()) continue;
    counted.push_back(r.input.get());
    kept.bytes += r.input->kept_bytes();
    kept.values += r.input->size();
  }
  for (const auto& spare : spare_snapshots()) kept.spare += spare->kept_bytes();
  return kept;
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
  // it opened (a material under Material Sets) is its own: that dialog's row remembered it over
  // the change already, so that its end without an edit of its own is a Cancel.
  // Told before the event's window, ended, is forgotten.
  if (input_may_change) {
    for (auto& [dialog, r] : remembered()) {
      if (!r.input || within(dialog, own) || !steps::on_screen(dialog)) continue;
      const model::ProjectModel& project = *guarded().at(dialog).project;
      if (r.input->same_as(project)) continue;
      std::shared_ptr<model::InputSnapshot> input = snapshot_of(dialog, project);
      if (r.input != input) let_go(r.input);
      r.input = std::move(input);
      // Its choices over locked input were made over the input before the change.
      r.chosen.reset();
    }
  }
  for (const auto& [dialog, guard] : guarded()) {
    if (!steps::on_screen(dialog)) {
      if (Remembered* r = remembered_of(dialog)) let_go(r->input);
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

void tell_once_the_change_stands(std::function<void()> notice) {
  if (RunningRow* row = RunningRow::running()) {
    row->hold(std::move(notice));
    return;
  }
  notice();
}

bool unlock_before_the_change() {
  if (!input_locked()) return true;
  const auto& unlock = program_calls().unlock_project_input;
  const bool agreed = unlock && unlock();
  if (RunningRow* row = RunningRow::running(); row != nullptr && agreed) row->agreed = true;
  return agreed;
}

bool run_input_row(int dialog, int control, const std::function<void()>& row, bool asks, bool no_value_changed) {
  // What the row leaves to tell once its change stands, and whether it asked before its change.
  RunningRow running;
  const auto found = guarded().find(dialog);
  if (found == guarded().end()) {
    row();
    running.tell();
    return false;
  }
  const Guarded guard = found->second;
  model::ProjectModel& project = *guard.project;
  // The focus come to a field (or a grid's cell moved) in a dialog nothing was changed in: its
  // row would store what the fill shows (Soil Layers applies the levels it shows, which the
  // project may not hold), and there is nothing the user typed to apply.
  if (no_value_changed && untouched(dialog, project)) return false;
  const End kind = asks ? end_of(dialog, control) : End::none;
  // Departure: a dialog ended without an edit is a Cancel, whatever its end row does, where the
  // documented OK, close box and Escape of Soil Layers, the settlement lengths and the material
  // dialog refuse unmended input. A look must not change the project, nor, after a run, ask to
  // delete the results, nor keep the user in a dialog that has no Cancel; the project already
  // holds what the user did not change, and a run still meets its own input check. None of the
  // registered dialogs' end rows does more than store, check, hide and draw the views again.
  // An untouched end skips:
  //   - what the row would store that the fill showed and the project does not hold: a preset,
  //     a conversion, a value its field cannot show, a name made unique;
  //   - the row's checks: a zero-thickness layer, a settlement length selection of none or more
  //     than ten, a material value out of range;
  //   - the input step's action, which the close of a dialog without a close row of its own fell
  //     back to: it would read back and hide the dialog of the step opened last (Project
  //     Properties, say);
  //   - the change check against the saved file that Downdrag Option's, Pile Length's and Pile
  //     Top Position's OK run after they store (it tells when the file has gone and saves the
  //     project again): it follows a change, and a Cancel made none;
  //   - the derived writes of two end rows: Soil Layers' gives every CPT the top of layer 1 as
  //     its ground level, and Downdrag Option's gives an unmarked layer holding no shaft or base
  //     resistance limit the start limits (and a marked one limits of 0).
  if (kind != End::none && untouched(dialog, project)) {
    if (kind == End::ends) steps::hide(dialog);
    return true;
  }
  if (!guard.locks || !input_locked()) {
    const Remembered* shown = remembered_of(dialog);
    if (shown == nullptr || shown->opener == 0) {
      row();
    } else {
      // Departure: the end of a dialog that opened this one runs its row when nothing else
      // changed, where it would store what it shows over the change this one stored (Soil Layers
      // then gives every CPT the top of layer 1 as its ground level, which nobody typed). The
      // rule after a run holds here too: the openers are remembered over the change, and an
      // opener ended without an edit is a Cancel; the same road stores the same file with and
      // without results.
      LentCopies copies;
      copies->before.take(project);
      row();
      if (copies->before.take(project)) remember_openers_over(dialog, copies->before);
    }
    // Applied, the input the dialog was shown over is gone: its next end stores as an end
    // after the edit alone would. An Apply that stored nothing (refused) keeps what was
    // remembered.
    if (kind == End::applies)
      if (Remembered* r = remembered_of(dialog); r != nullptr && r->input && !r->input->same_as(project))
        r->applied = true;
    running.tell();
    return false;
  }
  run_locked_row(dialog, control, guard, row, asks, kind, running);
  return false;
}

}  // namespace dispatch
