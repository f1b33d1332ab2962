// Showing, hiding, placing and unloading dialogs (stand-in bodies).
#include "dialogs/show.h"

namespace dialogs {

void WDialogShow(std::optional<int> /*x*/, std::optional<int> /*y*/, std::optional<int> /*focusField*/, std::optional<int> /*mode*/) {  }
void WDialogHide() {  }
void WDialogUnload(std::optional<int> /*keepPages*/) {  }
void WDialogSizePos(std::optional<int> /*width*/, std::optional<int> /*height*/, std::optional<int> /*x*/, std::optional<int> /*y*/, std::optional<int> /*pixels*/) {  }
void DialogResize(int /*width*/, int /*height*/, int /*pixels*/) {  }
void DialogShowSlot(int /*x*/, int /*y*/, int /*mode*/, int /*focusField*/, int /*internal*/, int& /*status*/) {  }
void DialogHideSlot(int /*slot*/, int& /*status*/) {  }
void DialogUnloadSlot(int /*keepPages*/, int /*slot*/) {  }
void DialogDetachSubDialogs(platform::Handle /*dialog*/) {  }
void DialogDestroy(platform::Handle /*dialog*/, int /*keepPages*/, int /*slot*/) {  }
void TabPagesEmbed(platform::Handle /*dialog*/) {  }
void DialogPlaceDefault(platform::Handle /*dialog*/) {  }
void DialogWindowNumber(int& /*number*/) {  }
void DisableOtherWindows(platform::Handle /*except*/, int /*windowsToo*/) {  }
void EnableOtherWindows(platform::Handle /*owner*/, int /*windowsToo*/) {  }
void DialogSizePosApply(int /*width*/, int /*height*/, int /*x*/, int /*y*/, int /*pixels*/, int& /*status*/) {  }

}  // namespace dialogs
