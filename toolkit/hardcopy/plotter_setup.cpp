// The page set-up of the plotters, raster printers and HP-GL/2 devices (dialog 32098).

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/numeric.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "graphics/driver.h"
#include "graphics/state.h"
#include "hardcopy/device_options.h"
#include "hardcopy/device_setup.h"
#include "hardcopy/documents.h"
#include "hardcopy/eps_dialog.h"
#include "hardcopy/image_print.h"
#include "services/resource_parse.h"
#include "windows/common_dialogs.h"
#include "windows/events.h"
#include "windows/message_boxes.h"

namespace hardcopy {
// Unity builds join this file with the others: its helpers keep a namespace of their own.
namespace plotter_dialog {
namespace {

// Runs the modal page set-up for raster printers (device 4), HP-GL/2 devices (device 12) and, for
// other device codes, HP-GL plotters. dialog_run fills the fields from the caller's options and
// handles events until OK, Cancel or close; a Run record carries the family, the units factor and
// the last seen orientation and model to the helpers. A model change acts at once on the shared
// settings and the driver, so dialog_run copies that state first and puts it back unless OK ends
// the run. OK reads the fields back into the options.
constexpr int kFile = 1405, kBrowse = 1502, kModels = 1404, kModelLabel = 2404;
constexpr int kPortrait = 1201, kLandscape = 1202;
constexpr int kSizeGroup = 1605, kOptions = 1503, kCopies = 1038;
constexpr int kSizeFields[4] = {1001, 1002, 1003, 1004};
constexpr std::string_view kSizeFormat = "(F10.2)";

// Model numbers in menu order: menu entry n is element n - 1, so entry 1 is model 4 and entry 26,
// the fallback in family_of, is model 29. Reordering a list changes what its fallback selects.
constexpr std::array<int, 36> kRasterList = {4,  5,  6,  23, 24, 25, 26, 17, 18, 7,  8,  36,
                                             37, 35, 38, 14, 22, 21, 34, 33, 31, 32, 10, 11,
                                             28, 29, 13, 30, 2,  12, 15, 16, 19, 20, 3,  9};
constexpr std::array<int, 6> kHpGl2List = {5, 4, 2, 1, 3, 6};
constexpr std::array<int, 5> kPlotterList = {6, 2, 3, 7, 8};

// What differs between the three device families.
struct Family {
  // A view of one of the constexpr lists above, which live as long as the program, so copies of a
  // Family stay valid.
  std::span<const int> models;
  int fallback = 1;  // the entry selected when the current model is not listed
  int name_code = 1;  // of HardcopyDeviceName
  std::string_view caption, label, filter, title;
};

// The number after the list is a menu position counted from 1, not a model number: for HP-GL/2, 5
// selects the fifth entry, model 3.
Family family_of(int device) {
  if (device == 4) {
    return {kRasterList, 26, 1, "HP/Epson/IBM Printer Output", "Printer type :",
            "HP PCL/Epson/IBM printer file|*.prn|", "HP PCL/Epson/IBM printer file"};
  }
  if (device == 12) {
    return {kHpGl2List, 5, 3, "HP-GL/2 Printer Output", "Device type :", "HP-GL/2 file|*.plt|", "HP-GL/2 file"};
  }
  return {kPlotterList, 1, 2, "HP-GL Plotter Output", "Plotter type :", "HP-GL plotter file|*.plt|", "HP-GL file"};
}

// Gives a reference rather than a value because models_put writes trial models through it, without
// going through the setters.
int& model_in_use(int device) {
  HardcopySettingsState& s = settings();
  if (device == 4) return s.raster_model_in_use;
  if (device == 12) return s.hpgl2_device_in_use;
  return s.plotter_model_in_use;
}

// Tests the device in the same way as model_in_use and family_of; the three have to agree when a
// family is added.
void model_set(int device, int model) {
  if (device == 4) RasterPrinterModelSet(model);
  else if (device == 12) HpGl2DeviceSet(model);
  else PlotterModelSet(model);
}

// The model selections as a setter leaves them, so that Cancel puts back even whether a model
// had been chosen at all.
struct ModelChoice {
  int raster_model, plotter_model, hpgl2_device, raster_chosen, plotter_chosen, hpgl2_chosen;
};
ModelChoice model_choice() {
  const HardcopySettingsState& s = settings();
  return {s.raster_model, s.plotter_model, s.hpgl2_device, s.raster_chosen, s.plotter_chosen, s.hpgl2_chosen};
}
// Writes the fields directly, so it has to follow model_set, whose own changes to them it
// replaces. The in-use numbers are not among them; those are left to model_set.
void model_choice_restore(const ModelChoice& c) {
  HardcopySettingsState& s = settings();
  s.raster_model = c.raster_model;
  s.plotter_model = c.plotter_model;
  s.hpgl2_device = c.hpgl2_device;
  s.raster_chosen = c.raster_chosen;
  s.plotter_chosen = c.plotter_chosen;
  s.hpgl2_chosen = c.hpgl2_chosen;
}

// The option dialog of the Options button for the current model (plot mode).
int option_dialog(int device) {
  if (device == 1) return kHpglOptionsDialog;
  if (device == 12) return kHpgl2OptionsDialog;
  const HardcopySettingsState& s = settings();
  // Raster printers go by language, not by model number: up to 6 is Epson, 7 and 8 are PCL, above
  // that PaintJet. Language 7 with 3 planes gives the colour PCL dialog, with 1 plane the mono
  // one.
  if (s.raster_language <= 6) return kEpsonOptionsDialog;
  if (s.raster_language <= 8) return s.raster_planes > 1 ? kPclColourOptionsDialog : kPclMonoOptionsDialog;
  return kPaintJetOptionsDialog;
}

// Gives 0 for portrait and 1 for landscape, which relies on the two button ids being adjacent
// (1202 - 1201 = 1). The fallback stands when neither button is reported.
int orientation_shown(int fallback) {
  int index = 0, id = 0;
  dialogs::WDialogGetRadioButton(kPortrait, index, id);
  return id == kPortrait || id == kLandscape ? id - kPortrait : fallback;
}

// A field that cannot be read as a number counts as 0.0.
double field_value(int field) {
  double v = 0.0;
  int status = 0;
  dialogs::FieldNumberGet(field, v, status);
  return status == 0 ? v : 0.0;
}

// The four fields show options 1 to 4 in order, converted from points to display units: with a
// factor of 0.5, an option of 612 is shown as 306.00. dialog_run divides by the same factor on OK.
void sizes_put(const Options& options, float factor) {
  for (int i = 0; i < 4; ++i) {
    dialogs::WDialogPutReal(kSizeFields[i], static_cast<float>(options[i + 1]) * factor, kSizeFormat);
  }
}

// The orientation and model here are those last acted on. The change handlers compare the fields
// with them, so an event from an unrelated field does nothing.
struct Run {
  int device = 4;
  int image_mode = 0;
  int units = 1;
  float factor = 1.0f;
  int orientation = 0;  // as last selected
  int model = 0;        // as last selected
  Family family;
};

// The model list: each listed model's name, the one current on entry selected.
void models_put(const Run& r) {
  int& in_use = model_in_use(r.device);
  // HardcopyDeviceName is given a family code and a buffer but no model, so each listed model is
  // put in use for the moment its name is fetched. The kept value has to go back before this
  // function ends.
  const int kept = in_use;
  std::vector<std::string> names;
  int selected = r.family.fallback;
  for (std::size_t i = 0; i < r.family.models.size(); ++i) {
    in_use = r.family.models[i];
    services::FixedText<38> name = services::FixedText<38>::blank();
    HardcopyDeviceName(r.family.name_code, name.ref());
    names.emplace_back(name.view());
    // Menu positions count from 1: a raster model 23 in use is element 3 and selects entry 4.
    if (r.family.models[i] == kept) selected = static_cast<int>(i) + 1;
  }
  in_use = kept;
  // The views point into the strings, so they are taken once the list is complete; growing it
  // further could move the strings and leave the views dangling.
  const std::vector<std::string_view> views(names.begin(), names.end());
  dialogs::WDialogPutMenu(kModels, views, static_cast<int>(views.size()), selected);
}

void copies_state(const Run& r, const Options& options) {
  dialogs::WDialogFieldState(kCopies, CopiesSupported(r.device, options[22]) != 0 ? 1 : 0);
}

// Re-initialising the driver gives the options the model's defaults: in image-print mode only
// while the plot device is the raster printer and no output is running.
void driver_reinitialise(const Run& r) {
  if (r.image_mode == 0) {
    IGrHardcopyDevice(1, r.device);
  } else if (settings().selected_device == 4 && graphics::state().hardcopyOutput <= 0) {
    IGrHardcopyDevice(1, 4);
  }
}

// Applies a newly selected model straight away: setter, driver, then the fields that depend on the
// model. The size fields are overwritten with the new defaults, including anything typed there.
void model_changed(Run& r, Options& options) {
  int selected = 0;
  dialogs::WDialogGetMenu(kModels, selected);
  // With no valid selection the index below would fall outside the list.
  if (selected < 1 || selected > static_cast<int>(r.family.models.size())) return;
  const int model = r.family.models[static_cast<std::size_t>(selected - 1)];
  if (model == r.model) return;
  r.model = model;
  // The model is set before the driver starts again, so that the defaults it gives belong to the
  // new model.
  model_set(r.device, model);
  driver_reinitialise(r);
  // The user's orientation outlives the new defaults: a default of 595 by 842 in portrait becomes
  // 842 by 595 when landscape is selected. With equal orientations the sizes stay as they are.
  if (options[5] != r.orientation) std::swap(options[1], options[2]);
  options[5] = r.orientation;
  sizes_put(options, r.factor);
  copies_state(r, options);
}

void orientation_changed(Run& r) {
  const int o = orientation_shown(r.orientation);
  if (o == r.orientation) return;
  r.orientation = o;
  const double w = field_value(kSizeFields[0]), h = field_value(kSizeFields[1]);
  // Sorting the two values instead of swapping them gives the right shape whichever way they were
  // typed: 297 by 210 turned to portrait becomes 210 by 297. The options themselves wait for OK;
  // the two offset fields are not turned.
  dialogs::WDialogPutDouble(kSizeFields[0], o == 0 ? std::min(w, h) : std::max(w, h), kSizeFormat);
  dialogs::WDialogPutDouble(kSizeFields[1], o == 0 ? std::max(w, h) : std::min(w, h), kSizeFormat);
}

void browse(const Run& r) {
  services::FixedText<260> name = services::FixedText<260>::blank();
  // The name already in the field is the starting value of the file dialog; the field is rewritten
  // only when a file was selected.
  dialogs::WDialogGetString(kFile, name.ref());
  constexpr int kFlags = windows::file_flag::save | windows::file_flag::prompt | windows::file_flag::default_extension;
  // The set-up is modal already: the file dialog adds no freeze of its own.
  if (windows::select_file_body(r.family.filter, kFlags, name.ref(), r.family.title, nullptr, false)) {
    dialogs::WDialogPutString(kFile, name.trimmed());
  }
}

void options_dialog(const Run& r, int restrictFlag) {
  const int dialog = option_dialog(r.device);
  if (r.image_mode != 0 && r.device == 4) {
    ImageDumpOptionsDialog(dialog + 10);
  } else {
    services::FixedText<260> name = services::FixedText<260>::blank();
    // The typed name goes in through a local buffer, and nothing is copied back from it to the
    // field.
    dialogs::WDialogGetString(kFile, name.ref());
    DeviceOptionsDialog(r.units, name.ref(), dialog, 1, restrictFlag);
  }
  // The nested dialog may leave another dialog current, and the field calls of the event loop work
  // on the current one.
  if (dialogs::dialog_window_by_id(kPlotterSetupDialog) != platform::Handle::none) {
    dialogs::WDialogSelect(kPlotterSetupDialog);
  }
}

}  // namespace
}  // namespace plotter_dialog

// Answers 1 or 0. For devices 4 and 12 it reads the model or language in use, so the question has
// to be asked again after a model change; epsFlag matters for device 2 alone.
int CopiesSupported(int device, int epsFlag) {
  const HardcopySettingsState& s = settings();
  switch (device) {
    case 2: return epsFlag == 0 ? 1 : 0;
    case 4: return s.raster_language == 7 || s.raster_model_in_use == 32 ? 1 : 0;
    case 10: return 1;
    case 12: return s.hpgl2_device_in_use != 4 ? 1 : 0;
    default: return 0;
  }
}

namespace plotter_dialog {
// The dialog's whole run; its helpers are found here before any of the same name elsewhere.
void dialog_run(int units, services::TextRef fileName, int device, Options& options,
                int imageMode, int restrictFlag) {
  const int previous = dialogs::dialog_state().CurrentDialogId;
  if (services::find_dialog_template(kPlotterSetupDialog) == nullptr) return;
  dialogs::WDialogLoad(kPlotterSetupDialog);
  // The load shows its success by making the dialog current; if it did not, the earlier dialog is
  // selected again and nothing has been changed yet.
  if (dialogs::dialog_state().CurrentDialogId != kPlotterSetupDialog) {
    if (previous != 0) dialogs::WDialogSelect(previous);
    return;
  }
  HardcopySettingsState& s = settings();
  // What Cancel puts back: a model change re-initialises the driver, which resets the plot
  // options (all of them) and the output file name as well as the model.
  const Options kept_options = options;
  // The caller's options can be this very record or a separate one, so both are copied. When they
  // are the same object the two copies are equal, and restoring both does no harm.
  const Options kept_plot = s.options;
  const services::FixedText<260> kept_output = s.output_file;
  const ModelChoice kept_choice = model_choice();

  Run r;
  r.device = device;
  r.image_mode = imageMode;
  r.units = units;
  r.factor = size_unit_factor(units);
  r.orientation = options[5] == 0 ? 0 : 1;
  r.model = model_in_use(device);
  r.family = family_of(device);
  // Kept apart from r.model, which follows the user's selections, so that Cancel can tell whether
  // the model differs from the one at entry.
  const int entry_model = r.model;

  dialogs::DialogPutUnitsLabel(kSizeGroup, units);
  dialogs::WDialogPutString(kFile, services::trimmed(services::up_to_zero(fileName.view())));
  sizes_put(options, r.factor);
  dialogs::WDialogPutRadioButton(kPortrait + r.orientation);
  models_put(r);
  dialogs::WDialogTitle(r.family.caption);
  dialogs::WDialogPutString(kModelLabel, r.family.label);
  dialogs::WDialogPutInteger(kCopies, options[38]);
  copies_state(r, options);

  dialogs::DialogShowAtOffset(kFile, dialogs::show_mode::semi_modeless);
  int changes_enabled = 0;
  windows::EventIsEnabled(windows::kind::field_changed, changes_enabled);
  // The loop learns of orientation and model changes through this event; its earlier setting is
  // put back after the loop.
  windows::EventEnable(windows::kind::field_changed, 1);

  // Closing the window leaves this value, so it counts as Cancel.
  int answer = 2;
  for (;;) {
    int kind = 0;
    windows::ToolkitEvent event;
    windows::EventWait(kind, event);
    if (kind == windows::kind::close) break;
    if (kind == windows::kind::push_button) {
      if (event.value1 == 1 || event.value1 == 2) {
        answer = event.value1;
        break;
      }
      if (event.value1 == kBrowse) browse(r);
      else if (event.value1 == kOptions) options_dialog(r, restrictFlag);
    } else if (kind == windows::kind::field_changed) {
      // Both handlers run whichever field changed. Orientation goes first because model_changed
      // turns the new default sizes to r.orientation.
      orientation_changed(r);
      model_changed(r, options);
    }
  }

  if (answer == 1) {
    services::FixedText<260> name = services::FixedText<260>::blank();
    dialogs::WDialogGetString(kFile, name.ref());
    fileName.assign(name.trimmed());
    for (int i = 0; i < 4; ++i) {
      // The inverse of sizes_put, rounded to whole points: 306.00 at a factor of 0.5 gives 612
      // again.
      options[i + 1] = NearestInteger(field_value(kSizeFields[i]) / static_cast<double>(r.factor));
    }
    options[5] = orientation_shown(r.orientation);
    int copies = options[38];
    dialogs::WDialogGetInteger(kCopies, copies);
    // A count below 1 leaves the earlier number of copies in place.
    if (copies >= 1) options[38] = copies;
  } else {
    // The model goes back before the driver starts again, and the options and file name are
    // restored last, because starting the driver resets them.
    if (model_in_use(device) != entry_model) {
      model_set(device, entry_model);
      model_choice_restore(kept_choice);
      driver_reinitialise(r);
    }
    s.options = kept_plot;
    s.output_file = kept_output;
    options = kept_options;
  }
  windows::ModalAnswer() = answer;

  windows::EventEnable(windows::kind::field_changed, changes_enabled);
  dialogs::WDialogHide();
  dialogs::WDialogUnload();
  if (previous != 0 && previous != kPlotterSetupDialog &&
      dialogs::dialog_window_by_id(previous) != platform::Handle::none) {
    dialogs::WDialogSelect(previous);
  }
}
}  // namespace plotter_dialog

void PlotterPrinterPageSetupDialog(int units, services::TextRef fileName, int device, Options& options,
                                   int imageMode, int restrictFlag) {
  plotter_dialog::dialog_run(units, fileName, device, options, imageMode, restrictFlag);
}

}  // namespace hardcopy
