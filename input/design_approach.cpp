// The design factor dialogs of the seven design standards.

#include "input/design_approach.h"

#include <optional>
#include <span>
#include <string_view>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/shown_choices.h"
#include "dialogs/text_fields.h"
#include "input/choice_memory.h"
#include "resources/names/input_approach.h"

namespace input {
namespace {

using Member = double model::DesignFactors::*;
using model::DesignFactors;

constexpr int kIcon = 2042;
constexpr int kSingaporeStandard = 6;
constexpr int kMalaysiaStandard = 7;

// A field of a factor dialog and the value it holds; loads are in the project's force unit.
struct Field {
  int field;
  Member member;
  bool factor;
};

// The factor dialogs share these field numbers; the names are the working-load dialog's (the
// model factor the UK dialog's).
constexpr Field kShaft{res::input_approach::partial_safety_factor_shaft, &DesignFactors::SHAFTFACTOR1, true};
constexpr Field kBase{res::input_approach::partial_safety_factor_base, &DesignFactors::BASEFACTOR1, true};
constexpr Field kTotal{res::input_approach::partial_safety_factor_total, &DesignFactors::TOTALFACTOR1, true};
constexpr Field kTension{res::input_approach::partial_safety_factor_tensile, &DesignFactors::TENSIONFACTOR1, true};
constexpr Field kModel{res::input_approach::model_factor, &DesignFactors::MODELFACTOR, true};
constexpr Field kCompression{res::input_approach::working_load_compression, &DesignFactors::COMPRESSIONLOAD1, false};
constexpr Field kTensionLoad{res::input_approach::working_load_tension, &DesignFactors::TENSIONLOAD1, false};

constexpr Field kWorkingLoad[] = {kShaft, kBase, kTotal, kTension, kCompression, kTensionLoad};
constexpr Field kAashto[] = {kShaft, kBase, kTension, kCompression, kTensionLoad};
constexpr Field kUk[] = {kShaft,
                         kBase,
                         kTotal,
                         kTension,
                         kCompression,
                         kTensionLoad,
                         {res::input_approach::partial_factor_shaft_resistance, &DesignFactors::SHAFTFACTOR2, true},
                         {res::input_approach::partial_factor_base_resistance, &DesignFactors::BASEFACTOR2, true},
                         {res::input_approach::partial_factor_total_resistance, &DesignFactors::TOTALFACTOR2, true},
                         {res::input_approach::partial_factor_tensile_resistance, &DesignFactors::TENSIONFACTOR2, true},
                         {res::input_approach::factored_load_compression, &DesignFactors::COMPRESSIONLOAD2, false},
                         {res::input_approach::factored_load_tension, &DesignFactors::TENSIONLOAD2, false},
                         kModel};
constexpr Field kEurocode[] = {kShaft, kBase, kTotal, kTension, kCompression, kTensionLoad, kModel};
// AS 2159 calls the shaft factor the reduction factor for compression; its second field holds
// the tension factor.
constexpr Field kAustralian[] = {kShaft, {res::input_approach::as2159_tension_reduction_factor, &DesignFactors::TENSIONFACTOR1, true}, kCompression, kTensionLoad};

struct Standard {
  int dialog;
  std::span<const Field> fields;
};

std::optional<Standard> standard_of(std::int32_t standard) {
  switch (standard) {
    case 1: return Standard{res::input_approach::working_load_dialog, kWorkingLoad};
    case 2: return Standard{res::input_approach::aashto_dialog, kAashto};
    case 3: return Standard{res::input_approach::eurocode_uk_dialog, kUk};
    case 4: return Standard{res::input_approach::eurocode_others_dialog, kEurocode};
    case 5: return Standard{res::input_approach::as2159_dialog, kAustralian};
    case kSingaporeStandard: return Standard{res::input_approach::eurocode_singapore_dialog, kEurocode};
    case kMalaysiaStandard: return Standard{res::input_approach::eurocode_malaysia_dialog, kEurocode};
    default: return std::nullopt;
  }
}

void put_fields(const DesignFactors& factors, std::span<const Field> fields) {
  for (const Field& f : fields) dialogs::WDialogPutDouble(f.field, factors.*(f.member));
}

// The load labels of the current dialog, and its unit statics.
void put_load_labels(std::int32_t standard, int dialog, bool si) {
  const bool working = standard == 1;
  const std::string_view compression =
      working ? (si ? "Working Load - Compression (kN)" : "Working Load- Compression (kip)")
              : (si ? "Factored Load - Compression (kN)" : "Factored Load- Compression (kip)");
  const std::string_view tension = working ? (si ? "Working Load - Tension (kN)" : "Working Load - Tension (kip)")
                                           : (si ? "Factored Load - Tension (kN)" : "Factored Load - Tension (kip)");
  const std::string_view unit = si ? "(kN)" : "(kip)";
  dialogs::WDialogPutString(res::input_approach::working_load_compression_label, compression);
  dialogs::WDialogPutString(res::input_approach::working_load_tension_label, tension);
  if (dialog == res::input_approach::eurocode_uk_dialog) {
    dialogs::WDialogPutString(res::input_approach::factored_load_compression_label, compression);
    dialogs::WDialogPutString(res::input_approach::factored_load_tension_label, tension);
    for (const int field : {res::input_approach::factored_load_compression_unit, res::input_approach::factored_load_tension_unit,
                            res::input_approach::eurocode_uk_factored_compression_unit, res::input_approach::eurocode_uk_factored_tension_unit}) dialogs::WDialogPutString(field, unit);
  } else if (standard == 4 || standard == kSingaporeStandard || standard == kMalaysiaStandard) {
    for (const int field : {res::input_approach::factored_load_compression_unit, res::input_approach::factored_load_tension_unit}) dialogs::WDialogPutString(field, unit);
  }
}

// The SLS box of the Singapore or the Malaysia dialog.
struct SlsBox {
  int dialog, box;
};

SlsBox sls_box(std::int32_t standard) {
  if (standard == kSingaporeStandard)
    return {res::input_approach::eurocode_singapore_dialog, res::input_approach::explicit_verification_sls_check};
  return {res::input_approach::eurocode_malaysia_dialog, res::input_approach::malaysia_explicit_verification_sls_check};
}

int tick_of(int box) {
  int ticked = 0;
  dialogs::WDialogGetCheckBox(box, ticked);
  return ticked;
}

// Departure: the documented click presets the factors at every change of the tick; here the box
// brought back to the tick the dialog's fill showed gives back the factors the fields and the
// project held when it left it (a factor typed before included), so that a box ticked and
// unticked is no change. A tick left changed presets as documented.
void click_sls(model::ProjectModel& project, StandardPreset preset, std::int32_t standard) {
  const SlsBox b = sls_box(standard);
  dialogs::WDialogLoad(b.dialog);
  dialogs::WDialogSelect(b.dialog);
  const int ticked = tick_of(b.box);
  ChoiceParts parts{b.dialog, {}, 0, {}, {record_part(project.DESIGNFACTORS)}};
  for (const Field& field : kEurocode) parts.fields.push_back(field.field);
  ChoiceMemory& memory = choice_memory(b.dialog, b.box);
  const ChoiceMove move = memory.moved(ticked, parts);
  if (move == ChoiceMove::back) memory.give_back(parts);
  if (move == ChoiceMove::none || move == ChoiceMove::back) return;
  dialogs::WDialogSelect(b.dialog);
  DesignFactors& f = project.DESIGNFACTORS;
  f.SLSCHECK = ticked == 1 ? 1 : 0;
  // The preset of a newly chosen standard clears its loads; the box keeps them.
  const double compression = f.COMPRESSIONLOAD1;
  const double tension = f.TENSIONLOAD1;
  if (preset != nullptr) preset(f, standard, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
  f.COMPRESSIONLOAD1 = compression;
  f.TENSIONLOAD1 = tension;
  put_fields(f, kEurocode);
}

}  // namespace

int design_dialog(std::int32_t standard) {
  const std::optional<Standard> s = standard_of(standard);
  return s ? s->dialog : 0;
}

void LOADDESIGNAPPROACHINFO(const model::ProjectModel& project, std::int32_t standard) {
  const std::optional<Standard> s = standard_of(standard);
  if (!s) return;
  dialogs::WDialogLoad(s->dialog);
  dialogs::WDialogSelect(s->dialog);
  const DesignFactors& f = project.DESIGNFACTORS;
  put_fields(f, s->fields);
  put_load_labels(standard, s->dialog, project.ANALYSISOPTIONS.UNITFLAG == 1);
  // The box shows the flag the factors were preset with.
  if (standard == kSingaporeStandard || standard == kMalaysiaStandard) {
    const SlsBox b = sls_box(standard);
    // Any flag but 1 shows unticked.
    dialogs::PutChoiceTick(b.box, f.SLSCHECK == 1 ? 1 : 0);
    choice_memory(b.dialog, b.box).filled(tick_of(b.box));
  }
  dialogs::WDialogTitle(std::nullopt, kIcon);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

void SAVEDESIGNAPPROACHINPUT(model::ProjectModel& project) {
  DesignFactors& f = project.DESIGNFACTORS;
  const std::optional<Standard> s = standard_of(f.STANDARD);
  if (!s) return;
  dialogs::WDialogSelect(s->dialog);
  for (const Field& field : s->fields) {
    double value = 0.0;
    dialogs::WDialogGetDouble(field.field, value);
    if (field.factor && !(value >= kLeastFactor)) continue;
    f.*(field.member) = value;
  }
  // Departure: the SLS box is stored here as well as at its click. Over a project with results
  // the click is put back until the unlock question is answered, while the factors it preset
  // stay in the fields and are read above; reading the box with them keeps the flag and the
  // factors of one row. A flag the box cannot show (neither 0 nor 1) is kept
  // (dialogs/shown_choices.h).
  if (f.STANDARD == kSingaporeStandard || f.STANDARD == kMalaysiaStandard)
    dialogs::StoreMovedChoice(sls_box(f.STANDARD).box, f.SLSCHECK);
}

void CLICKSLSCHECK(model::ProjectModel& project, StandardPreset preset) { click_sls(project, preset, kSingaporeStandard); }

void CLICKSLSMALAYCHECK(model::ProjectModel& project, StandardPreset preset) { click_sls(project, preset, kMalaysiaStandard); }

void CHANGEDESIGNAPPROACH(model::ProjectModel& project, StandardPreset preset) {
  DesignFactors& f = project.DESIGNFACTORS;
  const std::int32_t pile_type = project.ANALYSISOPTIONS.SELECTEDPILETYPE;
  switch (f.STANDARD) {
    case 1:
    case 2:
    case 5:
      if (preset != nullptr) preset(f, f.STANDARD, pile_type);
      break;
    case 3:
      if (preset != nullptr) preset(f, 3, pile_type);
      if (pile_type >= 1 && pile_type <= 3) f.TENSIONFACTOR1 = 1.3;
      break;
    case 4:
      f.SHAFTFACTOR1 = f.BASEFACTOR1 = f.TOTALFACTOR1 = f.TENSIONFACTOR1 = 1.0;
      f.MODELFACTOR = 1.4;
      f.COMPRESSIONLOAD1 = 0.0;
      f.TENSIONLOAD1 = 0.0;
      break;
    default: break;
  }
}

}  // namespace input
