#pragma once
// The older Soil Layer dialog 120 in the event loop: its opening routine in the entry table,
// its push buttons, its close box and the change of its layer list.

namespace app {

void register_soil_layer_rows();
// The layer list's selection changed: the layer shown before saved, the chosen one shown.
void soil_layer_list_row();

}  // namespace app
