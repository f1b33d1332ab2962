// The older Fleming parameter dialog.

#include "input/fleming_parameters.h"

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/pictures.h"
#include "dialogs/text_fields.h"
#include "resources/names/input_sections.h"

namespace input {
namespace {

constexpr int kApplyIcon = 2034;

void load_and_select() {
  dialogs::WDialogLoad(kFlemingDialog);
  dialogs::WDialogSelect(kFlemingDialog);
}

}  // namespace

void LOADFLEMING(const model::ProjectModel& project) {
  load_and_select();
  const model::SettlementPileLengths& values = project.SETTLEMENTPILELENGTHS;
  dialogs::WDialogPutDouble(res::input_sections::fleming_ms_field, values.OLDFLEMINGMS);
  dialogs::WDialogPutDouble(res::input_sections::fleming_ke_field, values.OLDFLEMINGKE);
  dialogs::WDialogPutDouble(res::input_sections::fleming_eb_field, values.OLDFLEMINGEB);
  dialogs::WDialogPutString(res::input_sections::fleming_eb_label, project.ANALYSISOPTIONS.UNITFLAG == 1
                                          ? "Soil stiffness at pile base, Eb (kPa)"
                                          : "Soil stiffness at pile base, Eb (lbs/ft^2)");
  dialogs::WDialogPutImage(res::input_sections::fleming_apply_button, kApplyIcon, dialogs::image_kind::icon_resource);
  dialogs::WDialogTooltip(res::input_sections::fleming_apply_button, "Apply the changes");
}

void SAVEFLEMING(model::ProjectModel& project) {
  load_and_select();
  model::SettlementPileLengths& values = project.SETTLEMENTPILELENGTHS;
  dialogs::WDialogGetDouble(res::input_sections::fleming_ms_field, values.OLDFLEMINGMS);
  dialogs::WDialogGetDouble(res::input_sections::fleming_ke_field, values.OLDFLEMINGKE);
  dialogs::WDialogGetDouble(res::input_sections::fleming_eb_field, values.OLDFLEMINGEB);
}

}  // namespace input
