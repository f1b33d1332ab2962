// Field set-up (stand-in bodies).
#include "dialogs/setup.h"

namespace dialogs {

int DialogFieldsInit(platform::Handle /*dialog*/, DialogRecord* /*record*/) { return 0; }
FieldColours FieldColourHandler(platform::Handle /*dialog*/, platform::Handle /*control*/) { return {}; }
void field_colours_apply(platform::Handle /*field*/) {  }
void DialogSizeChanged(platform::Handle /*dialog*/, int /*sizeType*/, int /*width*/, int /*height*/) {  }
void size_grip_place(platform::Handle /*dialog*/, int /*width*/, int /*height*/, bool /*maximised*/) {  }
void dialog_minimum_size_apply(platform::Handle /*dialog*/) {  }
void DialogFieldsRelease(platform::Handle /*dialog*/) {  }

}  // namespace dialogs
