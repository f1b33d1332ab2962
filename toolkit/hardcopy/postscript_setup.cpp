// The PostScript device's page set-up (dialog 32105).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "graphics/bitmaps.h"
#include "graphics/state.h"
#include "hardcopy/device_options.h"
#include "hardcopy/device_setup.h"
#include "hardcopy/eps_dialog.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/page_setup_fields.h"
#include "page_setup_ids.h"
#include "platform/dialog_widgets.h"
#include "services/errors.h"
#include "services/resource_parse.h"
#include "windows/common_dialogs.h"
#include "windows/events.h"
#include "windows/message_boxes.h"
#include "windows/startup.h"

namespace hardcopy {
// Unity builds join this file with the others: its helpers keep a namespace of their own.
namespace postscript_dialog {
namespace {

using namespace page_setup_ids;

// Runs the PostScript page set-up and keeps the page block's margins in step with its plot size
// and offsets. PostScriptSetUp copies the options into a block, opens the dialog on it and copies
// the block back after OK. Inside dialog_run, sync compares the fields with a Run record and
// applies what changed, while confirm checks the entries and stores them. The block stays
// untouched until confirm has passed its checks, so Cancel has nothing to undo there.
// PostScriptPageLayout converts between the two descriptions of the page.
constexpr int kCommandButton = 1205, kFileButton = 1206;
// 1408 is also kSource in page_setup_ids; in this dialog the number belongs to the command field.
constexpr int kCommand = 1408, kFile = 1405, kBrowse = 1502;
constexpr int kOptions = 1503, kCentre = 1505;
constexpr int kMarginsGroup = 1607, kCopies = 1038;

// The sheet of a paper entry in points, portrait; an entry outside the table gives the first.
const PaperSize& sheet_of(int paper) {
  return paper_sizes()[static_cast<std::size_t>(paper >= 1 && paper <= kPaperSizes ? paper - 1 : 0)];
}

// Whether a command marks where the spool file goes: " @" in the text followed by a blank.
bool marks_spool_file(std::string_view text, std::string_view mark) {
  // The added blank lets the mark " @ " match at the very end of the text: "lp @" counts as
  // marked, "lp a@b" does not.
  return (std::string(text) + " ").find(mark) != std::string::npos;
}

struct Run {
  int units = 1;
  float factor = 1.0f;  // display units per point
  // Stays portrait even when landscape is selected; the preview gets the orientation separately.
  double sheet_w = 0.0, sheet_h = 0.0;  // display units, portrait
  int orientation = 0;
  // 1 sends the output to a command, 2 writes it to a file.
  int mode = 2;
  int size = 1;
  // The check box as last seen by sync, which acts when the box differs from it.
  int scale_on = 0;
  PageScale scale;
  int bitmap = -1;
};

constexpr double kNoMinimums[4] = {0.0, 0.0, 0.0, 0.0};

// Serves both button pairs, whose ids are adjacent, and gives 0 for the first button and 1 for the
// second.
int radio_shown(int first, int fallback) {
  int index = 0, id = 0;
  dialogs::WDialogGetRadioButton(first, index, id);
  return id == first || id == first + 1 ? id - first : fallback;
}

// An out-of-range selection yields the fallback, so the result can index the paper table as long
// as the fallback can.
int size_shown(int fallback) {
  int selected = 0;
  dialogs::WDialogGetMenu(kSize, selected);
  return selected >= 1 && selected <= kPaperSizes ? selected : fallback;
}

// Has to run again after r.size changes, before anything that uses the sheet. A width of 595
// points at a factor of 0.5 gives 297.5.
void sheet_size(Run& r) {
  const PaperSize& p = sheet_of(r.size);
  r.sheet_w = p.width * static_cast<double>(r.factor);
  r.sheet_h = p.height * static_cast<double>(r.factor);
}

// Enables the entry that belongs to the mode and disables the other, so that just one destination
// can be typed.
void destination_states(int mode) {
  dialogs::WDialogFieldState(kCommand, mode == 1 ? 1 : 0);
  dialogs::WDialogFieldState(kFile, mode == 2 ? 1 : 0);
  dialogs::WDialogFieldState(kBrowse, mode == 2 ? 1 : 0);
}

void preview(const Run& r) { PagePreviewDraw(r.bitmap, r.orientation, r.sheet_w, r.sheet_h); }

void scale_state(Run& r) { PageScaleState(r.sheet_w, r.sheet_h, kNoMinimums, r.scale); }

// Follows what the user changed: the orientation (the margins turn with the sheet), the
// destination, the Scale check box and the sheet.
void sync(Run& r) {
  const int o = radio_shown(kPortrait, r.orientation);
  if (o != r.orientation) {
    double m[4];
    MarginFieldsGet(m);
    MarginsTurn(m, o);
    r.orientation = o;
    // The turned margins are in the fields before the scale is worked out, since scale_state is
    // not handed any margins itself.
    MarginFieldsPut(m, r.units);
    if (r.scale_on != 0) scale_state(r);
  }
  // Modes count from 1 and buttons from 0: mode 2 is button 1206, offset 1, and comes back as 2.
  const int mode = radio_shown(kCommandButton, r.mode - 1) + 1;
  if (mode != r.mode) {
    r.mode = mode;
    destination_states(mode);
  }
  int on = 0;
  dialogs::WDialogGetCheckBox(kScaleBox, on);
  if (on != r.scale_on) {
    r.scale_on = on;
    // Runs when the box is turned off as well as on, unlike the other changes, which need the
    // scale only while it is on.
    scale_state(r);
  }
  const int size = size_shown(r.size);
  if (size != r.size) {
    r.size = size;
    sheet_size(r);
    if (r.scale_on != 0) scale_state(r);
  }
}

void browse(int flags) {
  services::FixedText<260> name = services::FixedText<260>::blank();
  dialogs::WDialogGetString(kFile, name.ref());
  // The set-up is modal already: the file dialog adds no freeze of its own.
  if (windows::select_file_body("PostScript file|*.ps|", flags, name.ref(), "PostScript file", nullptr, false)) {
    dialogs::WDialogPutString(kFile, name.trimmed());
  }
}

// OK's checks and what it stores; false while the dialog has to stay.
bool confirm(Run& r, PostScriptPageBlock& block, std::optional<services::TextRef> destination) {
  // Reads the fields afresh instead of relying on the Run record, and writes to the block or the
  // destination only after the last check.
  const int paper = size_shown(r.size);
  const int orientation = radio_shown(kPortrait, r.orientation);
  double shown[4];
  MarginFieldsGet(shown);
  int m[4];
  // Back from display units to whole points, the unit of the paper table and the block.
  for (int i = 0; i < 4; ++i) m[i] = NearestInteger(shown[i] / static_cast<double>(r.factor));
  const PaperSize& p = sheet_of(paper);
  const std::int64_t w = orientation == 0 ? p.width : p.height;
  const std::int64_t h = orientation == 0 ? p.height : p.width;
  // The sums are made in 64 bits because NearestInteger can return the largest int. On a sheet 595
  // wide, margins of 300 and 300 are refused, while 297 and 298 pass and leave a plot width of 0.
  if (w < std::int64_t{m[0]} + m[2] || h < std::int64_t{m[1]} + m[3]) {
    windows::WMessageBox(0, 3, 1, "The margins overlap. Enter a different margin size.", "Page Setup");
    return false;
  }
  const int mode = radio_shown(kCommandButton, r.mode - 1) + 1;
  services::FixedText<260> text = services::FixedText<260>::blank();
  dialogs::WDialogGetString(mode == 1 ? kCommand : kFile, text.ref());
  std::string typed(services::trimmed(services::up_to_zero(text.view())));
  if (typed.empty()) {
    if (mode == 1) windows::WMessageBox(0, 3, 1, "Command required", "Command");
    else windows::WMessageBox(0, 3, 1, "Filename required", "Filename");
    return false;
  }
  // A command says where the spool file goes; one that does not gets it at its end.
  if (mode == 1 && !marks_spool_file(typed, " @")) typed += " @ ";
  // With a destination the text goes to the caller alone, and the block keeps its mode, command
  // and file. The page values below are stored in both cases.
  if (destination.has_value()) {
    destination->assign(typed);
  } else {
    block.mode = mode;
    (mode == 1 ? block.command : block.file).assign(typed);
  }
  block.paper = paper;
  block.orientation = orientation;
  block.left = m[0];
  block.top = m[1];
  block.right = m[2];
  block.bottom = m[3];
  int copies = block.copies;
  dialogs::WDialogGetInteger(kCopies, copies);
  // A count of 0 or less is stored as 1.
  block.copies = std::max(copies, 1);
  // Works out the plot size and offsets from the paper, orientation and margins just stored, so it
  // has to come after them.
  PostScriptPageLayout(block, 2);
  return true;
}

}  // namespace
}  // namespace postscript_dialog

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. NaN gives 0, and values beyond the
// int range stop at its ends, because casting them would be undefined.
int NearestInteger(double value) {
  if (std::isnan(value)) return 0;
  const double r = value < 0.0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5);
  if (r >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (r <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int>(r);
}

// Mode 1 derives the margins from the offsets and plot size, mode 2 does the reverse, and other
// modes change nothing. On a sheet 595 wide, an offset of 72 and a width of 451 give a right
// margin of 72; margins of 72 and 72 give the width 451 back.
void PostScriptPageLayout(PostScriptPageBlock& block, int mode) {
  const PaperSize& p = postscript_dialog::sheet_of(block.paper);
  const std::int64_t w = block.orientation == 0 ? p.width : p.height;
  const std::int64_t h = block.orientation == 0 ? p.height : p.width;
  const auto fit = [](std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
  };
  if (mode == 1) {
    // Negative offsets count as 0, and a plot reaching past the sheet gets a right or bottom
    // margin of 0 instead of a negative one.
    block.left = std::max(block.x_offset, 0);
    block.top = std::max(block.y_offset, 0);
    block.right = fit(std::max<std::int64_t>(w - block.left - block.plot_width, 0));
    block.bottom = fit(std::max<std::int64_t>(h - block.top - block.plot_height, 0));
  } else if (mode == 2) {
    // The size is not held at 0 here; confirm refuses margins larger than the sheet before it
    // calls this.
    block.plot_width = fit(w - block.left - block.right);
    block.plot_height = fit(h - block.top - block.bottom);
    block.x_offset = block.left;
    block.y_offset = block.top;
  }
}

namespace postscript_dialog {
// The dialog's whole run; its helpers are found here before any of the same name elsewhere.
void dialog_run(PostScriptPageBlock& block, int owner, int units, int optionsState,
                int deviceCode, int& answer, std::optional<services::TextRef> destination) {
  HardcopySettingsState& hs = settings();
  const int previous = dialogs::dialog_state().CurrentDialogId;
  if (services::find_dialog_template(kPostScriptSetupDialog) == nullptr) {
    // An answer of 0 means that the dialog never ran, as distinct from 2 for Cancel.
    answer = 0;
    services::ErrorReport(services::status::kDialogMissing, graphics::state().routineName.trimmed());
    return;
  }
  dialogs::WDialogLoad(kPostScriptSetupDialog);
  if (dialogs::dialog_state().CurrentDialogId != kPostScriptSetupDialog) {
    answer = 0;
    return;
  }
  if (!hs.once_name.is_blank()) dialogs::WDialogTitle(hs.once_name.trimmed());

  Run r;
  r.units = units;
  r.factor = size_unit_factor(units);
  r.orientation = block.orientation == 0 ? 0 : 1;
  r.mode = block.mode == 1 ? 1 : 2;
  r.size = block.paper >= 1 && block.paper <= kPaperSizes ? block.paper : 1;
  r.bitmap = PreviewBitmapCreate();
  // Needs r.factor and r.size, both set above.
  sheet_size(r);
  dialogs::DialogPutUnitsLabel(kMarginsGroup, units);
  dialogs::WDialogPutString(kCommand, block.command.trimmed());
  dialogs::WDialogPutString(kFile, block.file.trimmed());
  std::vector<std::string_view> names;
  for (const PaperSize& p : paper_sizes()) names.push_back(p.name);
  dialogs::WDialogPutMenu(kSize, names, kPaperSizes, r.size);
  dialogs::WDialogPutInteger(kCopies, block.copies);
  if (destination.has_value()) {
    const std::string_view preset = services::trimmed(services::up_to_zero(destination->view()));
    if (!preset.empty()) {
      // A preset destination overrides the block's mode: "lp @" selects the command, "plot.ps" the
      // file.
      r.mode = marks_spool_file(preset, " @ ") ? 1 : 2;
      dialogs::WDialogPutString(r.mode == 1 ? kCommand : kFile, preset);
    }
  }
  dialogs::WDialogPutRadioButton(kCommandButton + r.mode - 1);
  dialogs::WDialogPutRadioButton(kPortrait + r.orientation);
  const double margins[4] = {block.left * static_cast<double>(r.factor), block.top * static_cast<double>(r.factor),
                             block.right * static_cast<double>(r.factor), block.bottom * static_cast<double>(r.factor)};
  MarginFieldsPut(margins, units);
  // Matches the initial r.scale_on of 0; otherwise the first sync would take the box for a change
  // by the user.
  dialogs::WDialogPutCheckBox(kScaleBox, 0);
  scale_state(r);
  destination_states(r.mode);

  dialogs::WDialogFieldState(kOptions, optionsState);
  dialogs::DialogShowAtOffset(std::nullopt, dialogs::show_mode::semi_modeless, owner);
  SetupDialogRun session;
  session.bitmap = r.bitmap;
  SetupDialogOpen(session);
  // The first drawing; after this the preview is redrawn on repaint, on a field change and after
  // centring.
  preview(r);

  answer = 2;
  for (;;) {
    int kind = 0;
    windows::ToolkitEvent event;
    windows::EventWait(kind, event);
    if (kind == windows::kind::close) {
      answer = 2;
      break;
    }
    if (kind == windows::kind::repaint) {
      preview(r);
      continue;
    }
    if (kind == windows::kind::push_button) {
      // Takes the number of whichever button was pushed, but the loop ends only at close, at 2, or
      // at 1 once confirm accepts, so the caller receives 1 or 2 from it.
      answer = event.value1;
      if (event.value1 == 2) break;
      // Takes in changes that no event has reported yet, so that the button acts on what the
      // fields now show.
      sync(r);
      if (event.value1 == 1) {
        // A percentage typed and confirmed by OK, with no focus move out of its field to
        // report it, still sets the margins.
        MarginsFromScale(r.sheet_w, r.sheet_h, kNoMinimums, units, r.scale);
        if (confirm(r, block, destination)) break;
        continue;
      }
      if (event.value1 == kBrowse) {
        browse(deviceCode + 33);
      } else if (event.value1 == kOptions) {
        services::FixedText<260> none = services::FixedText<260>::blank();
        DeviceOptionsDialog(units, none.ref(), kPostScriptOptionsDialog, 3, 0);
        // The options dialog has been current in between; the loop's field calls need this one
        // again.
        dialogs::WDialogSelect(kPostScriptSetupDialog);
      } else if (event.value1 == kCentre) {
        double m[4];
        MarginFieldsGet(m);
        MarginsCentre(m);
        MarginFieldsPut(m, units);
        if (r.scale_on != 0) scale_state(r);
        preview(r);
      }
    } else if (kind == windows::kind::field_changed) {
      // The percentage sets the margins only when it differs from the one last shown or
      // applied: a focus move through it changes nothing.
      const bool percent_touched = event.value1 == kPercent || event.value2 == kPercent;
      // Brings the sheet and the scale up to date first, because the percentage is then applied to
      // that sheet.
      sync(r);
      if (percent_touched) MarginsFromScale(r.sheet_w, r.sheet_h, kNoMinimums, units, r.scale);
      preview(r);
    }
  }

  SetupDialogClose(session, kPostScriptSetupDialog, previous);
}
}  // namespace postscript_dialog

void PostScriptPageSetupDialog(PostScriptPageBlock& block, int owner, int units, int optionsState,
                               int deviceCode, int& answer, std::optional<services::TextRef> destination) {
  postscript_dialog::dialog_run(block, owner, units, optionsState, deviceCode, answer, destination);
}

void PostScriptSetUp(Options& options, int which, services::FixedText<260>& working, int units,
                     int optionsState, std::string_view routine) {
  // The options the block carries, each with its field.
  struct Carried {
    // One table drives both the copy into the block and the copy back, so a further option needs a
    // single new entry.
    int option;
    int PostScriptPageBlock::*field;
  };
  static constexpr Carried kCarried[] = {
      {1, &PostScriptPageBlock::plot_width}, {2, &PostScriptPageBlock::plot_height},
      {3, &PostScriptPageBlock::x_offset},   {4, &PostScriptPageBlock::y_offset},
      {34, &PostScriptPageBlock::left},      {35, &PostScriptPageBlock::top},
      {36, &PostScriptPageBlock::right},     {37, &PostScriptPageBlock::bottom},
      {5, &PostScriptPageBlock::orientation}, {33, &PostScriptPageBlock::paper},
      {38, &PostScriptPageBlock::copies},
  };
  PostScriptPageBlock block;
  for (const Carried& c : kCarried) block.*c.field = options[c.option];
  block.eps = options[22];
  // A text with the mark between blanks is taken for a command, anything else for a file name.
  if (working.view().find(" @ ") != std::string_view::npos) {
    block.mode = 1;
    block.command = working;
  } else {
    block.mode = 2;
    // Offered in the command field in case the user switches from file to command.
    block.command.assign("lp @");
    block.file = working;
  }
  // dialog_run names this routine in the error it reports when the template is missing.
  graphics::state().routineName.assign(routine);
  int answer = 0;
  PostScriptPageSetupDialog(block, -1, units, optionsState, 2, answer);
  // Folds the 0 of a dialog that could not run into 2, so callers see OK or not OK.
  windows::ModalAnswer() = answer == 1 ? 1 : 2;
  if (answer != 1) return;
  // The page size follows the paper: the driver sizes its pages by it.
  if (block.paper != options[33]) PaperSizeSelect(which, block.paper);
  // Follows the paper comparison above, which needs the old option 33.
  for (const Carried& c : kCarried) options[c.option] = block.*c.field;
  working = block.mode == 1 ? block.command : block.file;
}

}  // namespace hardcopy
