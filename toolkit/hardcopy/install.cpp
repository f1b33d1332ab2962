#include "hardcopy/install.h"

namespace hardcopy {

void HardcopyInstall() {}

}  // namespace hardcopy
