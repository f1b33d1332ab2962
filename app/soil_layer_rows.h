#pragma once
// The older Soil Layer dialog 120 in the event loop: its opening routine in the entry table,
// its push buttons, its close box and the changes of its fields.

#include <array>

namespace app {

void register_soil_layer_rows();

// The fields of the dialog and its pages whose changes the dialog handles.
inline constexpr std::array<int, 10> kSoilLayerFields{1005, 1006, 1008, 1074, 1256, 1290, 1009, 1102, 1286, 1287};
// A change of one of them.
void soil_layer_field_row(int field);

}  // namespace app
