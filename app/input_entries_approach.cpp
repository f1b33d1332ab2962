// The design factor dialogs, the Advanced Input dialog of a soil layer and its user-defined
// curves in the entry table. The layer they edit is ADVANCEDINPUTLAYER; a routine given a
// layer (the layer grid's button, through the grid buttons' routine) makes it the edited one
// first.

#include "input_entries_approach.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app_state.h"
#include "design_presets.h"
#include "entries.h"
#include "field_change_rows.h"
#include "input/design_approach.h"
#include "input/tzqz_model.h"
#include "input/user_curves.h"

namespace app {
namespace {

void project_routine(std::string_view name, void (*routine)(model::ProjectModel&, input::StandardPreset)) {
  entries().routines[std::string(name)] = [routine](std::span<const std::int32_t>) {
    routine(app_state().project, preset_design_factors);
    return 0;
  };
}

// The edited layer, taken from the arguments when there are any; 0 when it is no layer of
// the table, and nothing is done then. ADVANCEDINPUTLAYER only ever takes a layer of the table.
int edited_layer(std::span<const std::int32_t> arguments) {
  const int count = app_state().project.SOILLAYERTABLE.NUMLAYERS;
  const auto in_table = [count](int layer) { return layer >= 1 && layer <= count; };
  if (!arguments.empty()) {
    if (!in_table(arguments[0])) return 0;
    advanced_input_layer() = arguments[0];
  }
  return in_table(advanced_input_layer()) ? advanced_input_layer() : 0;
}

// Project is the model, or the model read only.
template <class Project>
void layer_routine(std::string_view name, void (*routine)(Project&, int)) {
  entries().routines[std::string(name)] = [routine](std::span<const std::int32_t> arguments) {
    if (const int layer = edited_layer(arguments); layer != 0) routine(app_state().project, layer);
    return 0;
  };
}

}  // namespace

void register_approach_entries() {
  Entries& e = entries();
  e.LOADDESIGNAPPROACHINFO = [](std::int32_t standard) {
    input::LOADDESIGNAPPROACHINFO(app_state().project, standard);
  };
  e.routines["SAVEDESIGNAPPROACHINPUT"] = [](std::span<const std::int32_t>) {
    input::SAVEDESIGNAPPROACHINPUT(app_state().project);
    return 0;
  };
  project_routine("CLICKSLSCHECK", input::CLICKSLSCHECK);
  project_routine("CLICKSLSMALAYCHECK", input::CLICKSLSMALAYCHECK);
  project_routine("CHANGEDESIGNAPPROACH", input::CHANGEDESIGNAPPROACH);

  layer_routine("LOADTZQZCURVEMODEL", input::LOADTZQZCURVEMODEL);
  layer_routine("SAVETZQZCURVEMODEL", input::SAVETZQZCURVEMODEL);

  layer_routine("LOADUSERDEFINEDTZMODEL", input::LOADUSERDEFINEDTZMODEL);
  layer_routine("LOADUSERDEFINEDQZMODEL", input::LOADUSERDEFINEDQZMODEL);
  layer_routine("ADDUSERDEFINEDTZMODEL", input::ADDUSERDEFINEDTZMODEL);
  layer_routine("ADDUSERDEFINEDQZMODEL", input::ADDUSERDEFINEDQZMODEL);
  layer_routine("DELETEUSERDEFINEDTZMODEL", input::DELETEUSERDEFINEDTZMODEL);
  layer_routine("DELETEUSERDEFINEDQZMODEL", input::DELETEUSERDEFINEDQZMODEL);
  layer_routine("SAVEUSERDEFINEDTZMODEL", input::SAVEUSERDEFINEDTZMODEL);
  layer_routine("SAVEUSERDEFINEDQZMODEL", input::SAVEUSERDEFINEDQZMODEL);
  layer_routine("DRAWUSERDEFINEDTZCURVE", input::DRAWUSERDEFINEDTZCURVE);
  layer_routine("DRAWUSERDEFINEDQZCURVE", input::DRAWUSERDEFINEDQZCURVE);
}

}  // namespace app
