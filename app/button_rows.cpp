#include "button_rows.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app_state.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dispatch_steps.h"
#include "entries.h"
#include "dispatch/event_dispatch.h"
#include "recent_files.h"
#include "services/fixed_text.h"

namespace app {
namespace {

using namespace steps;

void hide_then(int dialog, std::string_view routine) {
  hide(dialog);
  call(routine);
}

// The CPT chosen in the CPT Manager's list.
int chosen_cpt() {
  select(256);
  return menu_item(1633);
}

void cpt_file_type() {
  select(255);
  int type = 0;
  dialogs::WDialogGetRadioButton(1135, type);
  hide(255);
  call("OPENCPTFILEFUNDARA", {type, unit_system()});
}

// The first name of a CPT of the store, without its surrounding blanks (blank outside the store).
std::string cpt_first_name(int cpt) {
  const auto& store = app_state().project.CPTSTORE;
  if (cpt < 1 || cpt > static_cast<int>(store.CPTNAME.size())) return {};
  std::string_view name = services::trimmed(store.CPTNAME[cpt].view());
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  return std::string(name);
}

void cpt_plots() {
  const int cpt = chosen_cpt();
  app_state().project.CPTSTORE.DISPLAYEDCPT = cpt;
  call("CALCULATEDISPLAYCPTDATASIDMORA", {cpt, unit_system()});
  dialogs::WDialogLoad(259);
  select(259);
  dialogs::WDialogTitle("CPT Plots - " + cpt_first_name(cpt), 2032);
  show(259);
  call("PLOTCPTDATASIDMORA", {unit_system()});
}

// The buttons of the CPT dialogs and the Plot Selection dialog, by button number.
const std::vector<std::pair<int, std::function<void()>>>& button_rows() {
  static const std::vector<std::pair<int, std::function<void()>>> rows{
      // CPT dialogs.
      {1643,
       [] {
         dialogs::WDialogLoad(255);
         select(255);
         dialogs::WDialogTitle(std::nullopt, 2032);
         show(255);
       }},
      {1140, cpt_file_type},
      {1141, [] { hide(255); }},
      {1010, [] { hide(260); call("IMPORTCPTFILEFUNDARA", {unit_system()}); }},
      {1011, [] { hide(260); }},
      {1644, [] { call("DELETECPTFILE", {chosen_cpt()}); }},
      {1645, [] { call("LOADCPTDATAEDITDIALOG", {chosen_cpt()}); }},
      {1675, [] { call("LOADCPTOPTIONDIALOG", {chosen_cpt()}); }},
      {1634, cpt_plots},
      {1641, [] { hide(256); call("SAVECPTFILEMANAGER"); }},
      {1642, [] { call("SAVECPTFILEMANAGER"); call_entry(entries().LOADCPTFILEMANAGER); }},
      {1594,
       [] {
         const int cpt = chosen_cpt();
         call("SAVECPTOPTIONDIALOG", {cpt});
         call("LOADCPTOPTIONDIALOG", {cpt});
       }},
      {1595,
       [] {
         dialogs::WDialogLoad(264);
         dialogs::WDialogHide();
         call("SAVECPTOPTIONDIALOG", {chosen_cpt()});
       }},
      {1034, [] { hide(275); call("CLOSEPLOTSELECTION"); call("UPDATEPLOTCPTDATA", {unit_system()}); }},
      {1037, [] { call("CLOSEPLOTSELECTION"); call("OPENPLOTSELECTION", {unit_system()}); }},
  };
  return rows;
}

// What the close of the CPT dialogs, the Plot Selection dialog and the start-up dialog does
// before the input step's action.
const std::vector<std::pair<int, std::function<void()>>>& close_rows() {
  static const std::vector<std::pair<int, std::function<void()>>> rows{
      {256, [] { hide_then(256, "SAVECPTFILEMANAGER"); }},
      {257, [] { hide_then(257, "CLOSECPTDATAEDITDIALOG"); }},
      {259, [] { hide(259); }},
      {262, [] { hide(262); }},
      {264, [] { call("SAVECPTOPTIONDIALOG", {chosen_cpt()}); hide(264); }},
      {275, [] { hide_then(275, "CLOSEPLOTSELECTION"); call("UPDATEPLOTCPTDATA", {unit_system()}); }},
      // The start-up dialog can always be dismissed, whatever step opened last: it comes back
      // over an open project after a refused file.
      {kStartupDialog, [] { hide(kStartupDialog); }},
  };
  return rows;
}

}  // namespace

void register_button_rows() {
  for (const auto& [button, action] : button_rows())
    dispatch::register_button(button, [&action = action](const windows::ToolkitEvent&) { action(); });
  for (const auto& [dialog, action] : close_rows()) dispatch::register_close_row(dialog, action);
}

}  // namespace app
