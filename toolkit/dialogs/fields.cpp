// Fields (stand-in bodies).
#include "dialogs/fields.h"

namespace dialogs {

FieldRecord* field_record(platform::Handle /*field*/) { return nullptr; }
platform::Handle field_window(int /*field*/) { return platform::Handle::none; }
platform::Handle dialog_field(platform::Handle /*dialog*/, int /*field*/) { return platform::Handle::none; }
void WDialogFieldState(int /*field*/, int /*state*/) {  }
int DialogFieldQuery(int /*field*/, int /*code*/) { return 0; }
void WDialogClearField(int /*field*/) {  }
void WDialogSetField(int /*field*/, std::optional<int> /*position*/) {  }
void WDialogColour(int /*field*/, std::optional<int> /*textColour*/, std::optional<int> /*backgroundColour*/) {  }
void WDialogFieldOptions(int /*field*/, int /*code*/, int /*value*/) {  }
void FieldStateApply(platform::Handle /*field*/, int /*state*/, int /*redraw*/) {  }
void FieldStateQuery(platform::Handle /*field*/, int& /*state*/, int& /*status*/) {  }
void FieldKindQuery(platform::Handle /*field*/, int& /*kind*/) {  }
void FieldStyleQuery(platform::Handle /*field*/, int& /*style*/) {  }
void TrackbarRangeQuery(platform::Handle /*field*/, int& /*minimum*/, int& /*maximum*/, int& /*status*/) {  }
void DialogFieldRect(platform::Handle /*field*/, int& /*left*/, int& /*top*/, int& /*width*/, int& /*height*/, int /*mode*/, int& /*status*/) {  }
int FieldRectInside(platform::Handle /*field*/, const platform::Rect& /*rectangle*/) { return 0; }
void DialogFieldClear(int /*field*/, int& /*status*/) {  }
void FieldFocusSet(int /*field*/, int /*caret*/, int& /*status*/) {  }
void DialogFieldOptionsSet(int /*field*/, int /*code*/, int /*value*/, int& /*status*/) {  }
void DialogFieldDrawableSelect(int& /*field*/, platform::Canvas& /*canvas*/, int& /*width*/, int& /*height*/) {  }
void DialogBeep(int /*type*/) {  }
void FieldMove(int /*field*/, int /*width*/, int /*height*/, int /*x*/, int /*y*/, int /*pixels*/, int& /*status*/) {  }
bool FieldProcedure(const platform::DialogMessage& /*message*/) { return false; }
platform::Rect field_extent(platform::Handle /*field*/) { return {}; }
int field_kind_of(platform::ControlClass /*control_class*/, std::uint32_t /*style*/) { return 0; }

}  // namespace dialogs
