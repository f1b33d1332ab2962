#include "results/grid_buttons.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "model/limits.h"
#include "results/plot_selection.h"
#include "resources/names/cpt_import.h"
#include "resources/names/node_curves.h"
#include "services/fixed_text.h"
#include "windows/common_dialogs.h"
#include "windows/message_boxes.h"

namespace results {
namespace {

constexpr int kPreviewLines = 10000;  // the CPT file preview shows at most this many lines

constexpr int kTzIcon = 2002;
constexpr int kStyleIcon = 2004;
constexpr int kQzIcon = 2020;

constexpr std::array<std::string_view, 2> kLineTypes = {"-----------  Solid Line",
                                                        "- - - - - -  Dash Line"};

// The fields of one curve style dialog and the entries of PLOTSETTINGS it edits.
struct StyleDialog {
  int dialog;
  int swatch;
  int thickness;
  int line_type;
  std::string_view colour_title;
  LineTypeCombo combo;
};
constexpr StyleDialog kSectionStyle{kSectionStyleDialog, res::results_buttons::plot_setting_line_color_picture, res::results_buttons::plot_setting_line_thickness, res::results_buttons::plot_setting_line_type_menu, "Select Plot colour", LineTypeCombo::section_style};
constexpr StyleDialog kDesignStyle{kDesignStyleDialog, res::results_buttons::curve_plot_setting_line_color_picture, res::results_buttons::curve_plot_setting_line_thickness, res::results_buttons::curve_plot_setting_line_type_menu, "Select Plot Colour", LineTypeCombo::design_style};

// One curve's style entries in PLOTSETTINGS.
struct CurveEntries {
  std::int32_t* colour = nullptr;
  std::int32_t* thickness = nullptr;
  std::int32_t* line_type = nullptr;
  std::int32_t number = 0;  // the section or design curve

  explicit operator bool() const { return colour != nullptr; }
};

bool within(int value, int low, int high) { return value >= low && value <= high; }

int section_count(const model::ProjectModel& project) {
  return std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
}

bool loaded(int dialog) { return dialogs::dialog_window_by_id(dialog) != platform::Handle::none; }

CurveEntries section_entries(model::ProjectModel& project) {
  const int section = project.RESULTSDISPLAYSTATE.PLOTSETTINGEDITSTATE.EDITEDPLOTSECTION;
  if (!within(section, 1, model::kMaxSections)) return {};
  model::PlotSettings& p = project.PLOTSETTINGS;
  return {&p.SECTIONCOLOUR[section], &p.SECTIONLINETHICKNESS[section], &p.SECTIONLINETYPE[section], section};
}

CurveEntries design_entries(model::ProjectModel& project) {
  const int curve = project.RESULTSDISPLAYSTATE.PLOTSETTINGEDITSTATE.EDITEDDESIGNCURVE;
  if (!within(curve, 1, model::kDesignCurves)) return {};
  model::PlotSettings& p = project.PLOTSETTINGS;
  return {&p.CURVECOLOUR[curve], &p.CURVELINETHICKNESS[curve], &p.CURVELINETYPE[curve], curve};
}

// A fixed text and a section name without its trailing blanks; the title's own trailing blanks
// go too, so a blank name leaves "... -".
std::string titled(std::string_view text, const model::Text<model::kSectionNameLength>& name) {
  std::string title(text);
  title.append(name.trimmed());
  title.resize(services::trimmed_length(title));
  return title;
}

// Loads the dialog (an open one is only made current) and shows the curve's style in it. Any
// line type but 0 shows as the dash.
void fill_style_dialog(const StyleDialog& d, const CurveEntries& curve, const std::string& title) {
  dialogs::WDialogLoad(d.dialog);
  dialogs::WDialogSelect(d.dialog);
  dialogs::WDialogTitle(title, kStyleIcon);
  dialogs::WDialogColour(d.swatch, -1, *curve.colour);
  dialogs::put_integer_any_value(d.thickness, *curve.thickness);
  line_type_filled(d.combo, curve.number, *curve.line_type);
  dialogs::WDialogPutMenu(d.line_type, kLineTypes, static_cast<int>(kLineTypes.size()),
                          *curve.line_type == kSolidLine ? 1 : 2);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::modeless);
}

// The thickness and line type fields into the curve's entries. Departures, shared with Plot
// Selection and named there (`line_type_of_item`, `read_thickness`): while "Dash Line" stays
// chosen the stored non-zero type stays (a new project's 3 among them), and "Dash Line" chosen
// back after "Solid Line" gives the type the curve held at the fill, where the documented
// dialogs store 2 for the item whatever type was stored; and a thickness the user did not change
// stays as stored, where they store the field's number, which for a thickness the field's range
// refuses is its template's 2 or the previous curve's.
void store_style(const StyleDialog& d, const CurveEntries& curve) {
  if (!curve || !loaded(d.dialog)) return;
  dialogs::WDialogSelect(d.dialog);
  // A field the toolkit cannot read leaves the stored thickness.
  read_thickness(d.thickness, *curve.thickness);
  int item = 0;
  dialogs::WDialogGetMenu(d.line_type, item);
  *curve.line_type = line_type_chosen(d.combo, curve.number, item, *curve.line_type);
}

void close_style(const StyleDialog& d, const CurveEntries& curve) {
  store_style(d, curve);
  if (!loaded(d.dialog)) return;
  dialogs::WDialogSelect(d.dialog);
  dialogs::WDialogHide();
}

bool choose_colour(const StyleDialog& d, const CurveEntries& curve) {
  if (!curve || !loaded(d.dialog)) return false;
  dialogs::WDialogSelect(d.dialog);
  int chosen = *curve.colour;
  windows::WSelectColour(chosen, d.colour_title);
  if (windows::WDialogInfo(15) != 1) return false;
  *curve.colour = chosen;
  dialogs::WDialogColour(d.swatch, std::nullopt, chosen);
  return true;
}

// The section chosen in a node grid's combo: 0 when the dialog is not loaded, the combo has no
// selection or names no section of the project.
int combo_section(const model::ProjectModel& project, int dialog, int combo) {
  if (!loaded(dialog)) return 0;
  dialogs::WDialogSelect(dialog);
  int section = 0;
  dialogs::WDialogGetMenu(combo, section);
  return within(section, 1, section_count(project)) ? section : 0;
}

bool put_first_data_line(int line) {
  if (!within(line, 1, kPreviewLines) || !loaded(res::cpt_import::cpt_file_preview_dialog)) return false;
  dialogs::WDialogSelect(res::cpt_import::cpt_file_preview_dialog);
  dialogs::WDialogPutInteger(res::cpt_import::first_data_line, line);
  return true;
}

}  // namespace

GridButtonOutcome PUSHBUTTONGRIDFUNDARA(model::ProjectModel& project, const windows::ToolkitEvent& event) {
  const int row = event.y;
  switch (event.value1) {
    case kLoadCaseGrid:
      (void)open_section_curve_style(project, row);
      break;
    case kDesignCurveGrid:
      (void)open_design_curve_style(project, row);
      break;
    case kTzNodeGrid:
      if (const int s = combo_section(project, res::node_curves::tz_curves_dialog, res::node_curves::tz_curves_menu); s != 0)
        (void)open_calculation_text(project, CurveText::tz, s, row);
      break;
    case kQzNodeGrid:
      if (const int s = combo_section(project, res::node_curves::qz_curves_dialog, res::node_curves::qz_curves_menu); s != 0)
        (void)open_calculation_text(project, CurveText::qz, s, row);
      break;
    case kLayerGrid:
      if (within(row, 1, std::min(project.SOILLAYERTABLE.NUMLAYERS, model::kMaxLayers)))
        return {.advanced_input_layer = row};
      break;
    case kCptPreviewGrid:
      (void)put_first_data_line(row);
      break;
    default:
      break;
  }
  return {};
}

bool open_section_curve_style(model::ProjectModel& project, int section) {
  if (!within(section, 1, section_count(project))) return false;
  project.RESULTSDISPLAYSTATE.PLOTSETTINGEDITSTATE.EDITEDPLOTSECTION = section;
  fill_style_dialog(kSectionStyle, section_entries(project),
                    titled("Edit Plot Setting - ", project.PILESECTIONTABLE.SECTIONNAME[section]));
  return true;
}

bool open_design_curve_style(model::ProjectModel& project, int curve) {
  if (!within(curve, 1, model::kDesignCurves)) return false;
  project.RESULTSDISPLAYSTATE.PLOTSETTINGEDITSTATE.EDITEDDESIGNCURVE = curve;
  fill_style_dialog(kDesignStyle, design_entries(project), "Edit Plot Setting for Design Results");
  return true;
}

bool open_calculation_text(const model::ProjectModel& project, CurveText kind, int section, int node) {
  const int n = std::clamp(project.ANALYSISOPTIONS.NUMPILELENGTHS, 0, model::kMaxPileLengths);
  if (!within(section, 1, section_count(project)) || !within(node, 1, n + 1)) return false;
  const bool tz = kind == CurveText::tz;
  const model::NodeTextTable& texts =
      tz ? project.SHAFTRESISTANCERESULTS.calc_text : project.ENDBEARINGRESULTS.calc_text;
  dialogs::WDialogLoad(kCalcTextDialog);
  dialogs::WDialogSelect(kCalcTextDialog);
  dialogs::WDialogTitle(titled(tz ? "Detailed Calculation Information for T-Z Curve - "
                                  : "Detailed Calculation Information for Q-Z Curve - ",
                               project.PILESECTIONTABLE.SECTIONNAME[section]),
                        tz ? kTzIcon : kQzIcon);
  dialogs::WDialogPutString(kCalcTextField, model::node_text(texts, section, node).view());
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
  return true;
}

void store_section_curve_style(model::ProjectModel& project) {
  store_style(kSectionStyle, section_entries(project));
}

void store_design_curve_style(model::ProjectModel& project) {
  store_style(kDesignStyle, design_entries(project));
}

void close_section_curve_style(model::ProjectModel& project) {
  close_style(kSectionStyle, section_entries(project));
}

void close_design_curve_style(model::ProjectModel& project) {
  close_style(kDesignStyle, design_entries(project));
}

bool choose_section_curve_colour(model::ProjectModel& project) {
  return choose_colour(kSectionStyle, section_entries(project));
}

bool choose_design_curve_colour(model::ProjectModel& project) {
  return choose_colour(kDesignStyle, design_entries(project));
}

}  // namespace results
