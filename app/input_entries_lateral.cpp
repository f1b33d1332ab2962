/*
 * Binds the lateral-load, bending and pile-segment input routines to their places in the entry
 * table, so that a caller with a name and a list of integers can run them. The helpers wrap
 * function pointers of three shapes; the lambdas written out in the registration cover the
 * remaining forms. The project is fetched from the application state when a row runs, not when it
 * is registered. Named rows answer 0, except the one that closes a lateral dialog, which passes on
 * its routine's result.
 */
#include "input_entries_lateral.h"

#include <cstdint>
#include <span>
#include <string>

#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "entries.h"
#include "input/input_summaries.h"
#include "input/lateral_inputs.h"

namespace app {
namespace {

model::ProjectModel& project() { return app_state().project; }

void add(const char* name, void (*routine)(model::ProjectModel&)) {
  // The pointer is captured by value, so the row stays valid after this helper returns; arguments
  // given to the row are ignored.
  entries().routines[name] = [routine](std::span<const std::int32_t>) {
    routine(project());
    return 0;
  };
}

void add_const(const char* name, void (*routine)(const model::ProjectModel&)) {
  entries().routines[name] = [routine](std::span<const std::int32_t>) {
    routine(project());
    return 0;
  };
}

// An opener: it sets the input step the close request routes by.
template <class Project>
void add_opener(const char* name, void (*routine)(Project&, std::int32_t&)) {
  // input_step goes in by reference, so what the opener writes stays in the application state
  // after the call. Project is deduced from the routine, with or without const.
  entries().routines[name] = [routine](std::span<const std::int32_t>) {
    routine(project(), app_state().input_step);
    return 0;
  };
}

// The segment given, or the one the segment list shows.
std::int32_t segment_of(std::span<const std::int32_t> arguments) {
  // A given segment wins and the dialog is left alone: {3} gives 3 even while the list shows 2.
  if (!arguments.empty()) return arguments[0];
  // Segment 1 is the answer when no argument came and the bending dialog has no window.
  int shown = 1;
  if (dialogs::dialog_window_by_id(input::kBendingDialog) != platform::Handle::none) {
    // The list is read from the current dialog, so the selection has to come first; the bending
    // dialog stays current afterwards.
    dialogs::WDialogSelect(input::kBendingDialog);
    dialogs::WDialogGetMenu(input::kSegmentList, shown);
  }
  return shown;
}

}  // namespace

void register_lateral_entries() {
  Entries& e = entries();
  e.SHOWSOILLAYERINPUTSUMMARY = [] { input::SHOWSOILLAYERINPUTSUMMARY(project()); };
  e.SHOWPILEINPUTSUMMARY = [] { input::SHOWPILEINPUTSUMMARY(project()); };
  add("LOADPILEINPUTSUMMARY", input::LOADPILEINPUTSUMMARY);

  add_opener("OPENCYCLICLOADDIALOG", input::OPENCYCLICLOADDIALOG);
  add_opener("OPENDISTRIBUTEDLOADDIALOG", input::OPENDISTRIBUTEDLOADDIALOG);
  add_opener("OPENPMGROUPDIALOG", input::OPENPMGROUPDIALOG);
  e.routines["LOADBENDINGSTIFFNESSDIALOG"] = [](std::span<const std::int32_t>) {
    input::LOADBENDINGSTIFFNESSDIALOG(project(), app_state().input_step);
    return 0;
  };
  add("SAVECYCLELOADPARA", input::SAVECYCLELOADPARA);
  add("SAVEDISTRIBUTEDLOADPARA", input::SAVEDISTRIBUTEDLOADPARA);
  add("LOADDISTRIBUTEDLOADSTABLE", input::LOADDISTRIBUTEDLOADSTABLE);
  add("ADDDISTRIBUTEDLOADS", input::ADDDISTRIBUTEDLOADS);
  add("DELETEDISTRIBUTEDLOADS", input::DELETEDISTRIBUTEDLOADS);
  add("UPDATEDISTRILOADS", input::UPDATEDISTRILOADS);
  add_const("LOADPMULTIPLIERTABLE", input::LOADPMULTIPLIERTABLE);
  add("SAVEPMGROUPPARA", input::SAVEPMGROUPPARA);
  add("SAVEPILETOPCONNECTIONINFO", input::SAVEPILETOPCONNECTIONINFO);
  e.routines["ADDPILESEGMENT"] = [](std::span<const std::int32_t>) {
    input::ADDPILESEGMENT(project());
    return 0;
  };
  add("SAVENONLINEARBENDINGPROPS", input::SAVENONLINEARBENDINGPROPS);
  add_const("LOADPILEINFOV2", input::LOADPILEINFOV2);
  add_const("SETGRAPHICUNIT", input::SETGRAPHICUNIT);
  e.routines["DISPLAYPILESEGMENT"] = [](std::span<const std::int32_t> arguments) {
    input::DISPLAYPILESEGMENT(project(), segment_of(arguments));
    return 0;
  };
  e.routines["DELETEPILESEGMENT"] = [](std::span<const std::int32_t> arguments) {
    input::DELETEPILESEGMENT(project(), segment_of(arguments));
    return 0;
  };
  e.routines["CLOSELATERALINPUT"] = [](std::span<const std::int32_t> arguments) {
    // Without an argument the routine is not called, since reading element 0 of an empty span is
    // undefined.
    return arguments.empty() ? 0 : input::CLOSELATERALINPUT(project(), arguments[0]);
  };
}

}  // namespace app
