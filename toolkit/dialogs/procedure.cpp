// The dialog procedure (stand-in bodies).
#include "dialogs/procedure.h"

namespace dialogs {

void DialogProcedure(const platform::DialogMessage& /*message*/) {  }
void DefaultButtonPush(platform::Handle /*field*/) {  }
void FieldTextSelectAll(platform::Handle /*field*/) {  }
void FirstTabStopFocus(platform::Handle /*tab*/, platform::Handle /*page*/, int /*setFocus*/) {  }

}  // namespace dialogs
