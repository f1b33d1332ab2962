// Extension blocks (stand-in bodies).
#include "dialogs/extension.h"

namespace dialogs {

void DialogExtensionParse(platform::Handle /*dialog*/, int /*resourceId*/, int /*slot*/) {  }
void extension_apply(platform::Handle /*dialog*/, const ParsedExtension& /*parsed*/, int /*slot*/) {  }
FieldRecord* FieldColoursSet(platform::Handle /*field*/, int /*text*/, int /*background*/) { return nullptr; }
void TreeviewFillFromMenu(platform::Handle /*tree*/, int /*menuId*/, int /*selectedId*/) {  }
platform::TreeItem TreeviewItemFind(platform::Handle /*tree*/, std::int64_t /*identifier*/) { return {}; }
void SizeGripCreate(platform::Handle /*dialog*/) {  }
void DialogAnchorsCompute(platform::Handle /*dialog*/) {  }
bool page_would_cycle(platform::Handle /*dialog*/, int /*page*/) { return false; }

}  // namespace dialogs
