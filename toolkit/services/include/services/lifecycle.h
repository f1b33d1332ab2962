#pragma once
// Start-up state of the services: the error state, the debug log state, the file handle table,
// the composed mail, the decimal separator of numeric fields and the kept JPEG message. Toolkit start-up calls it once; tests call it before each case.

namespace services {

// Sets every field of the error state to 0 and empties the file handle table without closing
// anything. With close_files, descriptors still held by the table are closed first (tests).
void reset_services_state(bool close_files = false);

}  // namespace services
