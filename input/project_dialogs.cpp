// Project Properties, Display Options, Define Pile Head Loads, Pile Top Position Option and
// Pile Length.

#include "input/project_dialogs.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/pictures.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/shown_choices.h"
#include "dialogs/text_fields.h"
#include "input/settlement_lengths.h"
#include "input/view_state.h"
#include "profile/figures.h"
#include "resources/names/input_options.h"
#include "services/fixed_text.h"
#include "services/os_directory.h"

namespace input {
namespace {

bool si(const model::ProjectModel& project) { return project.ANALYSISOPTIONS.UNITFLAG == 1; }

// A dialog that was never loaded cannot be selected: its reading back would read the fields of
// whichever dialog is current.
bool loaded(int dialog) { return dialogs::dialog_window_by_id(dialog) != platform::Handle::none; }

void show_semi_modeless() {
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

// ---- Project Properties ----

constexpr int kTitleIcon = 2010;
// The most a text field of the dialog accepts: the description's length in the project.
constexpr std::size_t kLongestFieldText = model::kDescriptionLength;
constexpr std::size_t kDirectoryLength = 256;

enum TitleText : std::size_t { kTitleText, kJobText, kDateText, kEngineerText, kDescriptionText, kClientText, kTitleTexts };
constexpr std::array<int, kTitleTexts> kTitleFields{res::input_options::project_title, res::input_options::job_number, res::input_options::date, res::input_options::design_engineer, res::input_options::description, res::input_options::client};

// What each text field showed when the dialog was filled: a field that still shows it was not
// edited, and its stored text is kept byte for byte (a field may not show every byte as stored).
std::array<std::string, kTitleTexts>& shown_texts() {
  static_assert(kTitleTexts == std::tuple_size_v<decltype(ViewState::title_texts_shown)>);
  return view_state().title_texts_shown;
}

std::string field_text(int field) {
  std::string area(kLongestFieldText, ' ');
  dialogs::WDialogGetString(field, services::TextRef(area.data(), area.size()));
  return area;
}

template <std::size_t N>
void put_text(TitleText which, const services::FixedText<N>& text) {
  const int field = kTitleFields[which];
  dialogs::WDialogPutString(field, text.view());
  shown_texts()[which] = field_text(field);
}

template <std::size_t N>
void get_text(TitleText which, services::FixedText<N>& text) {
  const int field = kTitleFields[which];
  if (field_text(field) == shown_texts()[which]) return;
  dialogs::WDialogGetString(field, text.ref());
}

// ---- Display Options ----

// The check boxes in the order of the profile's display flags.
constexpr std::array<int, profile::kDisplayFlagCount> kDisplayChecks{res::input_options::soil_layer_name_check, res::input_options::water_table_check, res::input_options::pile_length_check, res::input_options::level_depth_check, res::input_options::pile_section_check, res::input_options::layer_thickness_check,
                                                                     res::input_options::pile_loading_check, res::input_options::pile_toe_level_check, res::input_options::soil_strength_check, res::input_options::material_model_check, res::input_options::cpt_profile_check};
constexpr int kDisplayIcon = 2045;

// ---- Pile head loads, pile top and pile length ----

constexpr int kFewestIncrements = 1;
constexpr int kMostIncrements = 20;
constexpr int kApplyIcon = 2034;
constexpr int kIconImage = 2;

}  // namespace

void LOADTITLEINFO(const model::ProjectModel& project, std::string_view file_name) {
  if (!loaded(kProjectPropertiesDialog)) return;
  const model::ProjectTitle& title = project.PROJECTTITLE;
  dialogs::WDialogSelect(kProjectPropertiesDialog);
  dialogs::WDialogTitle(std::nullopt, kTitleIcon);
  put_text(kTitleText, title.TITLE);
  put_text(kJobText, title.JOBNUMBER);
  put_text(kDateText, title.PROJECTDATE);
  put_text(kEngineerText, title.ENGINEER);
  put_text(kDescriptionText, title.DESCRIPTION);
  put_text(kClientText, title.CLIENT);
  services::FixedText<kDirectoryLength> directory = services::FixedText<kDirectoryLength>::blank();
  services::IOsDirName(directory.ref());
  dialogs::WDialogPutString(res::input_options::directory, directory.trimmed());
  dialogs::WDialogPutString(res::input_options::file_name, file_name);
}

void SAVETITLEINFO(model::ProjectModel& project) {
  if (!loaded(kProjectPropertiesDialog)) return;
  model::ProjectTitle& title = project.PROJECTTITLE;
  dialogs::WDialogSelect(kProjectPropertiesDialog);
  get_text(kTitleText, title.TITLE);
  get_text(kJobText, title.JOBNUMBER);
  get_text(kDateText, title.PROJECTDATE);
  get_text(kEngineerText, title.ENGINEER);
  get_text(kDescriptionText, title.DESCRIPTION);
  get_text(kClientText, title.CLIENT);
}

void LOADDISPLAYSETTINGDIALOG(const profile::DisplaySettings& display, const model::ProjectModel& project) {
  dialogs::WDialogLoad(kDisplayOptionsDialog);
  dialogs::WDialogSelect(kDisplayOptionsDialog);
  dialogs::WDialogTitle(std::nullopt, kDisplayIcon);
  for (std::size_t k = 0; k < kDisplayChecks.size(); ++k)
    dialogs::PutChoiceTick(kDisplayChecks[k], display.shown[k] == 1 ? 1 : 0);
  dialogs::WDialogColour(res::input_options::cpt_profile_colour_text, -1, display.cpt_profile_colour);
  // Departure: the marker a CPT without points leaves is no maximum, and the field's range refuses
  // it: the documented put kept the number shown before (another CPT's, or another project's) for
  // OK to store in its place, and shown as put it would read as a maximum. The field is left
  // blank, and a blank field stores nothing over the marker.
  if (project.SELECTEDCPTDATA.SELQCMAX == model::kNoCptPointsQcMax) {
    dialogs::WDialogClearField(res::input_options::maximum_qc_value);
  } else {
    dialogs::WDialogPutDouble(res::input_options::maximum_qc_value, project.SELECTEDCPTDATA.SELQCMAX);
  }
  dialogs::WDialogPutString(res::input_options::maximum_qc_value_label, si(project) ? "Maximum Qc value (MPa)" : "Maximum Qc value (tsf)");
  show_semi_modeless();
}

void SAVEDISPLAYSETTINGDIALOG(profile::DisplaySettings& display, model::ProjectModel& project) {
  if (!loaded(kDisplayOptionsDialog)) return;
  dialogs::WDialogSelect(kDisplayOptionsDialog);
  for (std::size_t k = 0; k < kDisplayChecks.size(); ++k)
    dialogs::StoreMovedChoice(kDisplayChecks[k], display.shown[k]);
  const bool blank = field_text(res::input_options::maximum_qc_value).find_first_not_of(' ') == std::string::npos;
  if (!(blank && project.SELECTEDCPTDATA.SELQCMAX == model::kNoCptPointsQcMax))
    dialogs::WDialogGetDouble(res::input_options::maximum_qc_value, project.SELECTEDCPTDATA.SELQCMAX);
}

void LOADPILELOAD(const model::ProjectModel& project) {
  dialogs::WDialogLoad(kPileHeadLoadDialog);
  dialogs::WDialogSelect(kPileHeadLoadDialog);
  show_semi_modeless();
  dialogs::WDialogPutDouble(res::input_options::axial_load, project.PILEHEADLOAD.SETTLEMENTLOAD);
  dialogs::WDialogPutInteger(res::input_options::load_increment_number, project.PILEHEADLOAD.LOADINCREMENTS);
  dialogs::WDialogPutString(res::input_options::axial_load_label, si(project) ? "Axial Load (kN)" : "Axial Load (kip)");
  profile::DRAWFORCEPICTURE();
}

void SAVEPILELOAD(model::ProjectModel& project) {
  if (!loaded(kPileHeadLoadDialog)) return;
  dialogs::WDialogSelect(kPileHeadLoadDialog);
  dialogs::WDialogGetDouble(res::input_options::axial_load, project.PILEHEADLOAD.SETTLEMENTLOAD);
  // The spin field keeps its range while it has the focus; the close box reads what is there.
  int increments = project.PILEHEADLOAD.LOADINCREMENTS;
  dialogs::WDialogGetInteger(res::input_options::load_increment_number, increments);
  if (increments >= kFewestIncrements && increments <= kMostIncrements) project.PILEHEADLOAD.LOADINCREMENTS = increments;
}

void LOADPILEHEADDEPTH(const model::ProjectModel& project) {
  if (!loaded(kPileTopDialog)) return;
  dialogs::WDialogSelect(kPileTopDialog);
  dialogs::WDialogPutDouble(res::input_options::pile_top_depth, project.ANALYSISOPTIONS.PILEHEADDEPTH);
  dialogs::WDialogPutString(res::input_options::pile_top_depth_label, si(project)
                                                 ? "Depth of the pile top below the existing ground surface (m)"
                                                 : "Depth of the pile top below the existing ground surface (ft)");
  dialogs::WDialogPutImage(res::input_options::pile_top_position_apply_button, kApplyIcon, kIconImage);
  dialogs::WDialogTooltip(res::input_options::pile_top_position_apply_button, "Apply the changes");
}

void SAVEPILEHEADDEPTH(model::ProjectModel& project) {
  if (!loaded(kPileTopDialog)) return;
  dialogs::WDialogSelect(kPileTopDialog);
  dialogs::WDialogGetDouble(res::input_options::pile_top_depth, project.ANALYSISOPTIONS.PILEHEADDEPTH);
}

void SAVEPILELENGTH(model::ProjectModel& project) {
  if (!loaded(kPileLengthDialog)) return;
  dialogs::WDialogSelect(kPileLengthDialog);
  const double old_max = project.ANALYSISOPTIONS.MAXPILELENGTH;
  dialogs::WDialogGetDouble(res::input_options::pile_length_l, project.ANALYSISOPTIONS.MAXPILELENGTH);
  dialogs::WDialogGetDouble(res::input_options::pile_top_level, project.SOILLAYERTABLE.GROUNDELEVATION);
  keep_settlement_lengths(project, project.ANALYSISOPTIONS.NUMPILELENGTHS, old_max);
}

}  // namespace input
