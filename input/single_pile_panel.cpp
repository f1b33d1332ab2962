// The older single-pile panel.

#include "input/single_pile_panel.h"

#include <array>
#include <cmath>
#include <optional>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/pictures.h"
#include "dialogs/text_fields.h"
#include "input/pile_sections.h"
#include "section_fields.h"
#include "model/records_pile.h"
#include "model/section_properties.h"
#include "model/unit_constants.h"
#include "resources/names/input_sections.h"
#include "services/errors.h"

namespace input {
namespace {

using namespace section_fields;

// Icon resource numbers for the run and apply buttons; LOADPILEINFO puts them on with their
// tooltips.
constexpr int kRunIcon = 2014;
constexpr int kApplyIcon = 2034;

// A bore typed at or beyond the outside diameter is taken as this share of it.
constexpr double kBoreShare = 0.95;

// The order is the stored code: LOADDIRECTION 1 shows "Comp" and another value shows "Uplift", and
// SAVEPILEINFO writes the menu position straight back.
constexpr std::array<std::string_view, 2> kLoadings{"Comp", "Uplift"};

bool loaded() { return section_fields::loaded(kSinglePileDialog); }

// The panel's layout follows the section type alone: one field for circular and octagonal,
// four for the H section, two for the others.
std::int32_t panel_layout(std::int32_t section_type) { return layout_of_type(1, section_type); }

// Works on the selected dialog, so callers select the panel first. A label without text hides both
// itself and its field, which clears away what a section type with more dimensions showed before.
void put_section_fields(const model::ProjectModel& project) {
  const auto& pile = project.PILEINFO;
  const std::int32_t layout = panel_layout(pile.CURRENTSECTIONTYPE);
  const bool metric = si(project);
  const DimensionLabels labels = dimension_labels(layout, metric);
  for (std::size_t k = 0; k < labels.size(); ++k) {
    const int state = labels[k] ? kShown : kHidden;
    dialogs::WDialogFieldState(kDimensionLabels[k], state);
    dialogs::WDialogFieldState(kDimensionFields[k], state);
    if (labels[k]) dialogs::WDialogPutString(kDimensionLabels[k], *labels[k]);
  }
  // A user-defined section is edited as its perimeter and toe area.
  if (layout == model::kSectionUserDefined) {
    // These come from PERIMETER and AREA because CURRENTDIMS[1] holds a scaled perimeter for this
    // type, not something the user typed.
    dialogs::WDialogPutDouble(kDimensionFields[0], pile.PERIMETER);
    dialogs::WDialogPutDouble(kDimensionFields[1], pile.AREA);
  } else {
    // The field arrays count from 0 and CURRENTDIMS from 1, hence the shift by one.
    for (std::size_t k = 0; k < kDimensionFields.size(); ++k)
      dialogs::WDialogPutDouble(kDimensionFields[k], pile.CURRENTDIMS[static_cast<int>(k) + 1]);
  }
  dialogs::WDialogPutString(kLengthLabel, metric ? "Pile Length, L (m)" : "Pile Length, L (ft)");
}

// Fills the perimeter, toe area and second moment from the four stored dimensions; the net area is
// received and dropped. Not for a user-defined section, whose perimeter and area are input and
// would be overwritten.
void compute_properties(model::PileInfo& pile) {
  double net = 0.0;
  model::PILESECTIONPROPERTIES(pile.CURRENTSECTIONTYPE, pile.CURRENTDIMS[1], pile.CURRENTDIMS[2],
                               pile.CURRENTDIMS[3], pile.CURRENTDIMS[4], pile.PERIMETER, pile.AREA, net,
                               pile.SECONDMOMENT);
}

// The perimeter and toe area of a user-defined section into its dimensions.
void user_defined_dimensions(model::PileInfo& pile, double perimeter, double area) {
  // Slots 2 and 3 keep the two typed values, and slot 1 gets a width derived from the perimeter,
  // which callers copy to PILEWIDTH. With the constant at 1/pi, a perimeter of 1.885 gives 0.6,
  // the diameter of a circle of that perimeter.
  pile.CURRENTDIMS[2] = perimeter;
  pile.CURRENTDIMS[3] = area;
  pile.CURRENTDIMS[1] = perimeter * model::kUserSectionOneOverPi;
  pile.CURRENTDIMS[4] = 0.0;
  pile.PERIMETER = perimeter;
  pile.AREA = area;
}

}  // namespace

void LOADPILEINFO(model::ProjectModel& project) {
  if (!loaded()) return;
  dialogs::WDialogSelect(kSinglePileDialog);
  const std::int32_t pile_type = project.ANALYSISOPTIONS.SELECTEDPILETYPE;
  auto& pile = project.PILEINFO;
  dialogs::WDialogPutMenu(kPileTypeMenu, kPileTypes, 2, pile_type == 1 ? 1 : 2);
  const auto items = section_type_items(pile_type);
  // The section list depends on the pile type, so a stored section type has to be turned into its
  // position in this particular list.
  dialogs::WDialogPutMenu(kSectionTypeMenu, items, static_cast<int>(items.size()),
                          menu_position_of_type(pile_type, pile.CURRENTSECTIONTYPE));
  // Must run before the fields are filled, and is why the project is not const here.
  if (pile.CURRENTSECTIONTYPE != model::kSectionUserDefined) compute_properties(pile);
  put_section_fields(project);
  dialogs::WDialogPutDouble(res::input_sections::pile_length_l, pile.PILELENGTH);
  dialogs::WDialogPutMenu(res::input_sections::loading_type_menu, kLoadings, 2, pile.LOADDIRECTION == 1 ? 1 : 2);
  dialogs::WDialogPutString(res::input_sections::axial_force_label, si(project) ? "Axial Force, (kN)" : "Axial Force, (kip)");
  dialogs::WDialogPutDouble(res::input_sections::axial_force, project.PILEHEADLOAD.SETTLEMENTLOAD);
  dialogs::WDialogPutImage(res::input_sections::run_button, kRunIcon, dialogs::image_kind::icon_resource);
  dialogs::WDialogTooltip(res::input_sections::run_button, "Run the analysis");
  dialogs::WDialogPutImage(res::input_sections::single_pile_apply_button, kApplyIcon, dialogs::image_kind::icon_resource);
  dialogs::WDialogTooltip(res::input_sections::single_pile_apply_button, "Apply the changes");
}

// Refreshes the dimension fields alone, without working out the section properties again.
void LOADSECTIONPROPDIALOG(const model::ProjectModel& project) {
  if (!loaded()) return;
  dialogs::WDialogSelect(kSinglePileDialog);
  put_section_fields(project);
}

// Loads the dialog itself, where the other routines return if it is not loaded. For sections that
// are not user-defined it stores the dimensions without the derived perimeter and area;
// LOADPILEINFO works those out again.
void SAVEPILEINFO(model::ProjectModel& project) {
  dialogs::WDialogLoad(kSinglePileDialog);
  dialogs::WDialogSelect(kSinglePileDialog);
  std::int32_t& pile_type = project.ANALYSISOPTIONS.SELECTEDPILETYPE;
  pile_type = menu_position(kPileTypeMenu);
  const int position = menu_position(kSectionTypeMenu);
  auto& pile = project.PILEINFO;
  if (pile_type == 1) {
    // For pile type 1 the menu position is the section type. The other list has the user-defined
    // section third, so that position needs translating; a position outside 1 to 3 leaves the type
    // as it was.
    pile.CURRENTSECTIONTYPE = position;
  } else if (position == 1 || position == 2) {
    pile.CURRENTSECTIONTYPE = position;
  } else if (position == 3) {
    pile.CURRENTSECTIONTYPE = model::kSectionUserDefined;
  }
  if (pile.CURRENTSECTIONTYPE == model::kSectionUserDefined) {
    user_defined_dimensions(pile, field_double(kDimensionFields[0]), field_double(kDimensionFields[1]));
  } else {
    for (std::size_t k = 0; k < kDimensionFields.size(); ++k)
      pile.CURRENTDIMS[static_cast<int>(k) + 1] = field_double(kDimensionFields[k]);
  }
  pile.PILELENGTH = field_double(res::input_sections::pile_length_l);
  pile.LOADDIRECTION = menu_position(res::input_sections::loading_type_menu);
  project.PILEHEADLOAD.SETTLEMENTLOAD = field_double(res::input_sections::axial_force);
}

// Reads the fields the stored section type uses and zeroes the dimensions it does not. The type
// comes from the project, not from the menu.
void CLOSESECTIONPROPERTYDIALOG(model::ProjectModel& project) {
  if (!loaded()) return;
  dialogs::WDialogSelect(kSinglePileDialog);
  auto& pile = project.PILEINFO;
  auto& d = pile.CURRENTDIMS;
  pile.PILELENGTH = field_double(res::input_sections::pile_length_l);
  switch (pile.CURRENTSECTIONTYPE) {
    case model::kSectionCircular:
    case model::kSectionOctagonal:
      d[1] = field_double(kDimensionFields[0]);
      d[2] = 0.0;
      break;
    case model::kSectionRectangular:
      d[1] = field_double(kDimensionFields[0]);
      d[2] = field_double(kDimensionFields[1]);
      break;
    case model::kSectionUserDefined:
      // The fields hold the perimeter and the toe area, not d1 and d2.
      user_defined_dimensions(pile, field_double(kDimensionFields[0]), field_double(kDimensionFields[1]));
      // Returns before the zeroing below, since slot 3 holds the toe area for this type.
      pile.PILEWIDTH = d[1];
      return;
    case model::kSectionH:
      for (std::size_t k = 0; k < kDimensionFields.size(); ++k) d[static_cast<int>(k) + 1] = field_double(kDimensionFields[k]);
      break;
    case model::kSectionPipe:
      d[1] = field_double(kDimensionFields[0]);
      d[2] = field_double(kDimensionFields[1]);
      // Keeps the pipe wall thicker than nothing: an outside diameter of 0.6 with a bore typed as
      // 0.6 stores 0.57.
      if (d[2] >= d[1]) d[2] = kBoreShare * d[1];
      break;
    default: break;
  }
  if (pile.CURRENTSECTIONTYPE != model::kSectionH) {
    d[3] = 0.0;
    d[4] = 0.0;
  }
  pile.PILEWIDTH = d[1];
}

// Answers a change in the pile type or section menu. Default dimensions go in when the section
// type really changes, so picking the same type again keeps the stored ones.
void CLICKPILESECTIONOPTION(model::ProjectModel& project) {
  if (!loaded()) return;
  dialogs::WDialogSelect(kSinglePileDialog);
  std::int32_t& pile_type = project.ANALYSISOPTIONS.SELECTEDPILETYPE;
  pile_type = menu_position(kPileTypeMenu);
  const int position = menu_position(kSectionTypeMenu);
  auto& pile = project.PILEINFO;
  const std::int32_t type = section_type_of_menu(pile_type, position);
  services::DebugLogInteger("Radiostate = ", position);
  services::DebugLogInteger("SectionType = ", type);
  if (type != pile.CURRENTSECTIONTYPE) {
    pile.CURRENTSECTIONTYPE = type;
    const bool metric = si(project);
    // The defaults below are in metres; in English units the factor turns them into feet, so 0.6
    // becomes about 1.97.
    const double m = metric ? 1.0 : 1.0 / model::UnitConstants::m_per_ft;
    std::array<double, 4> d{};
    switch (type) {
      case model::kSectionRectangular: d = {0.5 * m, 0.6 * m, 0.0, 0.0}; break;
      case model::kSectionH: d = {0.5 * m, 0.6 * m, 0.05 * m, 0.05 * m}; break;
      case model::kSectionPipe: d = {0.6 * m, 0.52 * m, 0.0, 0.0}; break;
      default: d = {0.6 * m, 0.0, 0.0, 0.0}; break;
    }
    for (int k = 1; k <= 4; ++k) pile.CURRENTDIMS[k] = d[static_cast<std::size_t>(k - 1)];
    if (type == model::kSectionUserDefined) {
      // The perimeter and toe area of a circle of the default diameter.
      double area = 0.0;
      double perimeter = 0.0;
      double net = 0.0;
      double second = 0.0;
      // For the metric default of 0.6 this gives a perimeter of about 1.885 and an area of about
      // 0.283. They go to locals first, as user_defined_dimensions sets the record.
      model::PILESECTIONPROPERTIES(model::kSectionCircular, d[0], 0.0, 0.0, 0.0, perimeter, area, net, second);
      user_defined_dimensions(pile, perimeter, area);
    } else {
      compute_properties(pile);
    }
    put_section_fields(project);
  }
  // Runs even when the type did not change, and puts the longest analysed length in the field;
  // PILELENGTH itself stays until a save or close reads the field.
  dialogs::WDialogPutDouble(res::input_sections::pile_length_l, project.ANALYSISOPTIONS.MAXPILELENGTH);
  pile.PILEWIDTH = pile.CURRENTDIMS[1];
}

}  // namespace input
