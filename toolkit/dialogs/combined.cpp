// Dialogs combined with windows and the window layer's hooks (stand-in bodies).
#include "dialogs/combined.h"

namespace dialogs {

void DialogsInstall() {  }
void WindowDialog(int /*dialog*/, int /*identifier*/, int /*focusField*/) {  }
void DialogCombineWithWindow(int /*dialog*/, int /*identifier*/, int /*window*/, int /*flags*/, int /*opening*/, int /*mode*/, int /*focusField*/, int& /*status*/) {  }

}  // namespace dialogs
