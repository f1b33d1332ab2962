#pragma once
// The soil material dialogs, embedded at build time from resources/input_materials.fres. The
// program calls this before the toolkit starts, with the other resources; registering twice
// registers once.

namespace resources {

void register_input_materials();

}  // namespace resources
