// TEMPORARY: minimal error-state routines so the library links while the reporter is written.
// Replaced by error_report.cpp and friends.
#include "services/errors.h"
#include "state.h"

namespace services {
void ErrorNumberSet(int s) { detail::state().error.last_error = s; }
// Keeps the status alone and ignores the routine's name; a later report replaces an earlier one.
void ErrorReport(int s, std::string_view) { ErrorNumberSet(s); }
void ErrorModeSet(int mode) {
  // A mode outside 0 to 5 is ignored and the previous one stays.
  if (mode >= 0 && mode <= 5) detail::state().error.mode = mode;
}
// Reading items 1, 2, 3 and 6 also clears them, so a second query gives 0 until something new is
// stored. Items 4 and 5 survive reading, and an unknown item gives 0.
int ErrorQuery(int item) {
  auto& e = detail::state().error;
  int v = 0;
  switch (item) {
    case 1: v = e.last_error; e.last_error = 0; break;
    case 2: v = e.first_detail; e.first_detail = 0; break;
    case 3: v = e.second_detail; e.second_detail = 0; break;
    case 4: v = e.mode; break;
    case 5: v = e.detail_flag; break;
    case 6: v = e.common_dialog_detail; e.common_dialog_detail = 0; break;
    default: break;
  }
  return v;
}
void error_detail_set(int first, int flag) {
  detail::state().error.first_detail = first;
  detail::state().error.detail_flag = flag;
}
void error_second_detail_set(int second) { detail::state().error.second_detail = second; }
void error_common_dialog_detail_set(int code) { detail::state().error.common_dialog_detail = code; }
}  // namespace services
