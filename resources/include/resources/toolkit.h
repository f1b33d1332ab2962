#pragma once
// The toolkit's own resources (its option dialogs), embedded at build time from
// resources/toolkit.fres. Registering them twice registers them once.

namespace resources {

void register_toolkit();

}  // namespace resources
