// The error reporter: the last status, its detail codes, the composed message and what each
// error mode does with it; and the routine that ends the program.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "services/errors.h"
#include "services/hooks.h"
#include "services/number_text.h"
#include "services/os_services.h"
#include "services/text_helpers.h"
#include "state.h"
#include "write_all.h"

namespace services {
namespace {

// Turns a status number and a routine name into a message and delivers it as the error mode asks:
// to standard output, the debug log, the status bar, a message box or ErrorHook. The last status,
// the detail codes, the mode and the message live in the shared error state. A caller with a
// detail code stores it first, then calls ErrorReport, which reads it while composing; ErrorQuery
// hands the codes out afterwards. The routines that end the program, one of them able to show a
// message first, finish in OsExitProcess.
constexpr std::string_view kBoxTitle = "Library Error";
constexpr int kButtonsOkCancel = 1;
constexpr int kIconExclamation = 3;
constexpr int kDefaultFirstButton = 1;
constexpr int kWindowedProgram = 2;
constexpr int kConsoleProgram = 3;

bool is_internal_routine(std::string_view name) {
  const std::string_view head = name.substr(0, 2);
  return head == "YY" || head == "yy" || head == "XX" || head == "xx";
}

// The status, and the kind and code of the detail text that follows its own text, if any.
struct Detail {
  bool present = false;
  int kind = 0;
  int code = 0;
};

// Open and read/write failures carry a system code only if error_detail_set stored flag 2 with it;
// the other statuses listed take the second detail.
Detail detail_for(int status, const detail::ErrorState& e) {
  switch (status) {
    case status::kOpenFailed:
    case status::kReadWriteFailed:
      if (e.detail_flag == 2) return {true, kTextOsCode, e.first_detail};
      return {};
    case status::kOsError:
    case status::kImageSaveApiError:
    case status::kMailAttachmentEncoding:
      return {true, kTextOsCode, e.second_detail};
    case status::kOpenGlFailed:
      return {true, kTextOsCodeAlt, e.second_detail};
    case status::kZlibError:
      return {true, kTextZlib, e.second_detail};
    case status::kMailFailed:
      return {true, kTextMail, e.second_detail};
    case status::kSqlFailed:
    case status::kRowsetFetchFailed:
      return {true, kTextDatabase, e.second_detail};
    case status::kSoundApiError:
      return {true, 7, e.second_detail};
    case status::kJpegError:
      return {true, 8, e.second_detail};
    case status::kMultimediaApiError:
      return {true, 9, e.second_detail};
    default:
      return {};
  }
}


int executable_subsystem() {
  auto& e = detail::state().error;
  // 0 means not asked yet. The answer is kept for later calls, and without a hook the program
  // counts as a console one.
  if (e.ExecutableSubsystem == 0) {
    const auto hook = service_hooks().executable_subsystem;
    e.ExecutableSubsystem = hook ? hook() : kConsoleProgram;
  }
  return e.ExecutableSubsystem;
}

// Cancel and Ignore are the answers the toolkit counts as "no".
bool answer_is_cancel(int answer) { return answer == kAnswerCancel || answer == kAnswerIgnore; }

// Composes the message of the report into the buffer; returns L1 and L2 (lengths up to the
// routine name and up to the colon after the number).
std::pair<std::size_t, std::size_t> compose_message(int status, std::string_view routine) {
  auto& e = detail::state().error;
  auto& buf = e.message;
  constexpr std::size_t size = std::remove_reference_t<decltype(buf)>::size();

  buf.fill_blank();
  std::string head = is_internal_routine(routine) ? "Internal routine:" : "Routine:";
  head.append(routine);
  buf.assign(head);
  // For routine IFileOpen the head is Routine:IFileOpen, so l1 is 17. The 12 characters of the
  // number part fill 17 to 28, and the status text starts at l2 = 29.
  const std::size_t l1 = buf.trimmed().size();

  auto number = FixedText<4>::blank();
  IntegerToString(status, number, "(I4)");
  std::array<char, 12> error_part{' ', 'E', 'r', 'r', 'o', 'r', '='};
  std::copy(number.begin(), number.end(), error_part.begin() + 7);
  error_part[11] = ':';
  // Cut to the space left, so a long routine name cannot push the number part past the buffer.
  std::copy_n(error_part.begin(), std::min(error_part.size(), size - l1), buf.begin() + l1);
  const std::size_t l2 = buf.trimmed().size();

  if (l2 < size) ErrorText(status, TextRef(buf.data() + l2, size - l2), kTextToolkit);

  const Detail d = detail_for(status, e);
  const std::size_t p = buf.trimmed().size();
  // There must be room for the colon, a blank and at least one character of detail; p = size - 3
  // is the last position that fits.
  if (d.present && p < size - 2) {
    buf[p] = ':';
    ErrorText(d.code, TextRef(buf.data() + p + 2, size - p - 2), d.kind);
  }
  return {l1, l2};
}

}  // namespace

void ErrorNumberSet(int status) { detail::state().error.last_error = status; }

// A mode outside the range is ignored and the current one stays.
void ErrorModeSet(int mode) {
  if (mode >= kErrorSilent && mode <= kErrorHookMode) detail::state().error.mode = mode;
}

// Reading the last status or a detail code (items 1, 2, 3 and 6) also resets it to 0, so a second
// query gives 0. The mode and the detail flag are left alone.
int ErrorQuery(int item) {
  auto& e = detail::state().error;
  const auto take = [](int& field) {
    const int value = field;
    field = 0;
    return value;
  };
  switch (item) {
    case 1:
      return take(e.last_error);
    case 2:
      return take(e.first_detail);
    case 3:
      return take(e.second_detail);
    case 4:
      return e.mode;
    case 5:
      return e.detail_flag;
    case 6:
      return take(e.common_dialog_detail);
    default:
      return 0;
  }
}

// Must come before ErrorReport, which does not clear the codes: they stay until overwritten or
// queried.
void error_detail_set(int first_detail, int detail_flag) {
  auto& e = detail::state().error;
  e.first_detail = first_detail;
  e.detail_flag = detail_flag;
}

void error_second_detail_set(int second_detail) {
  detail::state().error.second_detail = second_detail;
}

void error_common_dialog_detail_set(int code) { detail::state().error.common_dialog_detail = code; }

// This is a view of the shared buffer with its trailing blanks, so the next composed report
// changes it. A report in silent mode leaves the old message there.
std::string_view error_message_buffer() { return detail::state().error.message.view(); }

void ErrorHook(int, std::string_view, std::string_view) {}

void ErrorReport(int status, std::string_view routine) {
  auto& e = detail::state().error;
  // The status is recorded even in silent mode, where nothing is composed or shown.
  ErrorNumberSet(status);
  if (e.mode <= kErrorSilent) return;

  // Anything that fails while the report is shown stays silent.
  const int mode = e.mode;
  e.mode = kErrorSilent;
  // A nested failure still records its own status, so this one is saved here and put back at the
  // end.
  const int last_error = e.last_error;

  const auto [l1, l2] = compose_message(status, routine);
  const std::string_view message = e.message.view();
  // Both views point into the shared buffer. Nested reports return before composing, so the text
  // holds still while it is shown.
  const std::string_view shown = e.message.trimmed();

  switch (mode) {
    case kErrorStdout:
      if (executable_subsystem() != kWindowedProgram) {
        std::string line(shown);
        line.push_back('\n');
        detail::write_all(STDOUT_FILENO, line);
      }
      break;
    case kErrorDebugLog:
      DebugLogWriteLine(std::string(shown).c_str());
      break;
    case kErrorStatusBar:
      if (const auto hook = service_hooks().status_bar_text) hook(shown);
      break;
    case kErrorMessageBox: {
      // Clamps both ends to the shown text, so a message cut short by the buffer gives shorter or
      // empty parts, not an out-of-range substr.
      const auto part = [&](std::size_t from, std::size_t to) {
        from = std::min(from, shown.size());
        return shown.substr(from, std::max(from, std::min(to, shown.size())) - from);
      };
      std::string text(part(0, l1));
      text.push_back('\r');
      // Leaves out the blank before Error and the colon after the number, where the line breaks
      // go: with l1 = 17 and l2 = 29 it takes characters 18 to 27.
      text.append(part(l1 + 1, l2 - 1));
      text.push_back('\r');
      text.append(part(l2, shown.size()));
      const auto hook = service_hooks().message_box;
      const int answer =
          hook ? hook(text, kBoxTitle, kButtonsOkCancel, kIconExclamation, kDefaultFirstButton)
               : kAnswerOk;
      // The exit code is 0 here. Without a hook the answer is OK and the program goes on.
      if (answer_is_cancel(answer)) OsExitProcess(0);
      break;
    }
    case kErrorHookMode:
      ErrorHook(status, routine, message.substr(std::min(l2, message.size())));
      break;
    default:
      break;
  }

  // This also overrides a mode set while the report was being shown.
  e.mode = mode;
  e.last_error = last_error;
}

void IOsEndProgram(int exit_code) { OsExitProcess(exit_code); }

void IOsEndProgram(std::string_view message, int exit_code, std::optional<std::string_view> title) {
  // A blank message skips the box and goes straight to the exit.
  if (!is_blank(message)) {
    auto head = FixedText<27>::from("Abnormal exit (code     ) :");
    IntegerToString(exit_code, TextRef(head.data() + 20, 4), "(I4)");
    // The number sits right-aligned in positions 20 to 23. Shifting it left together with the
    // three characters after it closes the gap, so code 3 reads "Abnormal exit (code 3) :".
    IStringAlign(TextRef(head.data() + 20, 7), "L");
    std::string text(head.trimmed());
    text.push_back(' ');
    text.append(message);
    const std::string_view caption = title ? trimmed(*title) : std::string_view("Halvenstrom");
    OsErrorMessageBox(caption, text);
  }
  OsExitProcess(exit_code);
}

}  // namespace services
