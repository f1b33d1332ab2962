#pragma once
// The services' writable globals, gathered in one constant-initialised struct. Internal to
// toolkit/services; other folders reach it only through the routines.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "services/atomic_save.h"
#include "services/fixed_text.h"
#include "services/hooks.h"
#include "services/text_units.h"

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

// The toolkit's one file search: the folder searched and the matches, in byte order.
struct FileSearchState {
  std::string folder;
  std::vector<std::string> names;
  std::size_t next = 0;
};

// Keys the registry routines hold open for enumerating (handle = kRegistryKeyBase + index),
// and the executable's path and installation folder a test put in place of the real ones.
struct RegistryKey {
  int root = 0;
  std::string path;
  bool open = false;
};
struct RegistryState {
  std::vector<RegistryKey> keys;
  std::string install_folder;
  std::string executable;
};

// A text unit: a file being read, or the lines of a file being written.
struct TextUnit {
  bool open = false;
  bool reading = false;
  bool failed = false;  // a line was not written: the close keeps the old file
  int fd = -1;
  std::unique_ptr<TextLineReader> reader;
  std::string path;
  std::string pending;
};

struct ServicesState {
  ErrorState error;
  DebugLogState debug_log;
  FileState files;
  SaveFaultState save_fault;
  bool locale_decimal = false;
  char decimal_separator = '.';
  char pinned_decimal = 0;  // a test's locale decimal character (0: the locale's own)
  std::array<char, 200> jpeg_message = {};  // the JPEG library's own limit for a message
  int jpeg_message_length = 0;
  ServiceHooks hooks;
};

// Constant-initialised: no constructor runs before main.
ServicesState& state();
// The composed mail grows with its lists, so it lives apart, made on first use.
MailState& mail_state();
FileSearchState& file_search_state();
RegistryState& registry_state();
std::array<TextUnit, kTextUnits>& text_units();

}  // namespace services::detail
