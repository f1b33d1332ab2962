#pragma once
// The services' writable globals, gathered in one constant-initialised struct. Internal to
// toolkit/services; other folders reach it only through the routines.

#include <array>
#include <string>
#include <vector>

#include "services/atomic_save.h"
#include "services/fixed_text.h"
#include "services/hooks.h"

namespace services::detail {

struct ErrorState {
  int mode = 0;
  int last_error = 0;
  int first_detail = 0;
  int second_detail = 0;
  int detail_flag = 0;
  int common_dialog_detail = 0;
  int ExecutableSubsystem = 0;  // 0 not yet known, 2 windowed, 3 console
  FixedText<300> message{};
  FixedText<512> system_text{};
};

struct DebugLogState {
  char name[4097] = {};  // zero-terminated; empty: none set
  int fd = -1;
  bool opened = false;
};

constexpr std::array<int, 100> empty_file_table() {
  std::array<int, 100> t{};
  for (int& fd : t) fd = -1;
  return t;
}

struct FileState {
  std::array<int, 100> fds = empty_file_table();  // -1 = empty slot
  int fail_read_in = 0;                           // test fault: fail the n-th read from now
  int fail_read_errno = 0;
  int fail_write_in = 0;
  int fail_write_errno = 0;
};

// Test fault: the step of the next atomic save that fails, and its errno.
struct SaveFaultState {
  SaveStep step = SaveStep::none;
  int error = 0;
};

struct MailRecipient {
  int recipient_class = 0;
  std::string name;
  std::string address;
};

struct MailState {
  std::string sender_address;
  std::vector<MailRecipient> recipients;
  std::vector<std::string> attachments;
};

struct ServicesState {
  ErrorState error;
  DebugLogState debug_log;
  FileState files;
  SaveFaultState save_fault;
  bool locale_decimal = false;
  char decimal_separator = '.';
  std::array<char, 200> jpeg_message = {};  // the JPEG library's own limit for a message
  int jpeg_message_length = 0;
  ServiceHooks hooks;
};

// Constant-initialised: no constructor runs before main.
ServicesState& state();
// The composed mail grows with its lists, so it lives apart, made on first use.
MailState& mail_state();

}  // namespace services::detail
