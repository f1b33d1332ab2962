#include "input/typical_values.h"

namespace input {

void LOADCLAYALPHATYPICALVALUEDRIVENPILE() {}

}  // namespace input
