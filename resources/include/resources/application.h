#pragma once
// The program's own resources (the analysis progress dialog, the program's icon), embedded at
// build time from resources/application.fres. The program calls this before the toolkit
// starts, which loads every registered file; registering twice registers once.

namespace resources {

void register_application();

}  // namespace resources
