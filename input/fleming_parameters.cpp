// The older Fleming parameter dialog.

#include "input/fleming_parameters.h"

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/pictures.h"
#include "dialogs/text_fields.h"

namespace input {
namespace {

constexpr int kMs = 1255;
constexpr int kKe = 1484;
constexpr int kEb = 1485;
constexpr int kEbLabel = 1017;
constexpr int kApply = 1487;
constexpr int kApplyIcon = 2034;

void load_and_select() {
  dialogs::WDialogLoad(kFlemingDialog);
  dialogs::WDialogSelect(kFlemingDialog);
}

}  // namespace

void LOADFLEMING(const model::ProjectModel& project) {
  load_and_select();
  const model::SettlementPileLengths& values = project.SETTLEMENTPILELENGTHS;
  dialogs::WDialogPutDouble(kMs, values.OLDFLEMINGMS);
  dialogs::WDialogPutDouble(kKe, values.OLDFLEMINGKE);
  dialogs::WDialogPutDouble(kEb, values.OLDFLEMINGEB);
  dialogs::WDialogPutString(kEbLabel, project.ANALYSISOPTIONS.UNITFLAG == 1
                                          ? "Soil stiffness at pile base, Eb (kPa)"
                                          : "Soil stiffness at pile base, Eb (lbs/ft^2)");
  dialogs::WDialogPutImage(kApply, kApplyIcon, dialogs::image_kind::icon_resource);
  dialogs::WDialogTooltip(kApply, "Apply the changes");
}

void SAVEFLEMING(model::ProjectModel& project) {
  load_and_select();
  model::SettlementPileLengths& values = project.SETTLEMENTPILELENGTHS;
  dialogs::WDialogGetDouble(kMs, values.OLDFLEMINGMS);
  dialogs::WDialogGetDouble(kKe, values.OLDFLEMINGKE);
  dialogs::WDialogGetDouble(kEb, values.OLDFLEMINGEB);
}

}  // namespace input
