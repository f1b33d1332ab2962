// The fixed texts of the toolkit's statuses (their table is services/statuses.h) and of the
// detail codes that come with some of them (operating-system, compression library, mail and
// database codes).

#include <algorithm>
#include <string_view>

#include "services/errors.h"
#include "services/os_services.h"
#include "services/statuses.h"
#include "state.h"

namespace services {
namespace {

struct CodeText {
  int code;
  std::string_view text;
};

constexpr CodeText kZlibTexts[] = {
    {-6, "incompatible version"},
    {-5, "buffer error"},
    {-4, "insufficient memory"},
    {-3, "data error"},
    {-2, "stream error"},
    {-1, "file error"},
    {1, "stream end"},
    {2, "need dictionary"},
};

constexpr CodeText kMailTexts[] = {
    {1, "The user canceled one of the dialog boxes. No message was sent."},
    {2, "One or more unspecified errors occurred. No message was sent."},
    {3,
     "There was no default logon, and the user failed to log on successfully when the logon dialog "
     "box was displayed. No message was sent."},
    {5, "There was insufficient memory to proceed. No message was sent."},
    {9, "There were too many file attachments. No message was sent."},
    {10, "There were too many recipients. No message was sent."},
    {11, "The specified attachment was not found. No message was sent."},
    {12, "The specified attachment could not be opened. No message was sent."},
    {14, "A recipient did not appear in the address list. No message was sent."},
    {15, "The type of a recipient was not MAPI_TO, MAPI_CC, or MAPI_BCC. No message was sent."},
    {18, "The text in the message was too large. No message was sent."},
    {21,
     "A recipient matched more than one of the recipient descriptor structures and MAPI_DIALOG was "
     "not set. No message was sent."},
    {25, "One or more recipients were invalid or did not resolve to any address."},
};

constexpr int code_of(const CodeText& e) { return e.code; }
constexpr int code_of(const Status& e) { return e.number; }

// The tables are sorted by code; a code that is absent has no text.
template <typename Entry, std::size_t N>
constexpr bool sorted_by_code(const Entry (&table)[N]) {
  for (std::size_t i = 1; i < N; ++i)
    if (code_of(table[i - 1]) >= code_of(table[i])) return false;
  return true;
}
static_assert(sorted_by_code(status::kAll) && sorted_by_code(kZlibTexts) &&
              sorted_by_code(kMailTexts));

template <typename Entry, std::size_t N>
std::string_view text_of(const Entry (&table)[N], int code) {
  const auto* it = std::lower_bound(std::begin(table), std::end(table), code,
                                    [](const Entry& e, int c) { return code_of(e) < c; });
  if (it != std::end(table) && code_of(*it) == code) return it->text;
  return " ";  // no text: a single blank
}

// The system never stores a database state or message, so both are empty.
constexpr std::string_view kDatabaseState{};
constexpr std::string_view kDatabaseMessage{};

// Blanks the first zero character and everything after it.
void blank_from_zero(TextRef text) {
  auto* zero = std::find(text.begin(), text.end(), '\0');
  std::fill(zero, text.end(), ' ');
}

}  // namespace

void ErrorText(int number, TextRef text, int kind) {
  auto& system_text = detail::state().error.system_text;
  switch (kind) {
    case kTextToolkit:
      text.assign(text_of(status::kAll, number));
      break;
    case kTextOsCode:
    case kTextOsCodeAlt:
      system_text.fill_blank();
      if (number != 0)
        OsErrorText(number, system_text.data(), static_cast<int>(system_text.size()));
      blank_from_zero(system_text);
      text.assign(system_text.view());
      break;
    case kTextZlib:
      text.assign(text_of(kZlibTexts, number));
      break;
    case kTextDatabase: {
      system_text.fill_blank();
      DatabaseStateText(1, TextRef(system_text.data(), 5));
      DatabaseStateText(2, TextRef(system_text.data() + 6, system_text.size() - 6));
      blank_from_zero(system_text);
      text.assign(system_text.view());
      break;
    }
    case kTextMail:
      text.assign(text_of(kMailTexts, number));
      break;
    default:
      break;  // no text: the caller's text stays as it was
  }
}

void DatabaseStateText(int item, TextRef text) {
  if (item == 1)
    text.assign(kDatabaseState);
  else if (item == 2)
    text.assign(kDatabaseMessage);
}

}  // namespace services
