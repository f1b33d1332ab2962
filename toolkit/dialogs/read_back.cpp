// The read-back of a whole dialog, which the dispatch compares to tell a dialog ended without an
// edit from one the user changed.

#include "dialogs/read_back.h"

#include <array>
#include <charconv>
#include <cstring>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/grid_field.h"
#include "dialogs/text_fields.h"
#include "platform/dialog_widgets.h"

namespace dialogs {
namespace {

using platform::ControlClass;
using platform::Handle;

// Deep enough for any page of a page; a loop of pages cannot recur for ever.
constexpr int kMaxDepth = 8;

void append_int(std::string& out, long long n) {
  std::array<char, 24> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
  out.append(digits.data(), end);
  out += ';';
}

void append_text(std::string& out, const std::string& text) {
  append_int(out, static_cast<long long>(text.size()));
  out += text;
}

void append_number(std::string& out, double value) {
  char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  out.append(bytes, sizeof value);
}

void read_dialog(Handle dialog, std::string& out, int depth);

void read_field(Handle child, std::string& out, int depth) {
  const ControlClass c = platform::control_class(child);
  if (c == ControlClass::none) {
    // A page placed in the dialog.
    if (platform::is_dialog(child)) read_dialog(child, out, depth + 1);
    return;
  }
  append_int(out, platform::control_id(child));
  if (platform::is_numeric_class(c)) {
    const FieldRecord* r = field_record(child);
    const std::string text = platform::text(child);
    if (r == nullptr || text.find_first_not_of(' ') == std::string::npos) {
      out += 'B';
    } else {
      out += 'N';
      append_number(out, field_number(child, *r));
    }
    return;
  }
  switch (c) {
    case ControlClass::edit: append_text(out, platform::text(child)); break;
    case ControlClass::button: append_int(out, platform::check(child)); break;
    case ControlClass::combo_box:
      append_int(out, platform::current_item(child));
      append_text(out, platform::text(child));
      break;
    case ControlClass::list_box: {
      append_int(out, platform::current_item(child));
      const int n = platform::item_count(child);
      for (int i = 0; i < n; ++i) out += platform::item_selected(child, i) ? '1' : '0';
      out += ';';
      break;
    }
    case ControlClass::trackbar: append_int(out, platform::position(child)); break;
    case ControlClass::grid: GridReadBack(child, out); break;
    case ControlClass::tab: {
      // Each page, shown or not: what a page holds is read back whichever page is in front.
      const int n = platform::tab_count(child);
      for (int i = 0; i < n; ++i) {
        const Handle page = dialog_window_by_id(static_cast<int>(platform::tab_param(child, i)));
        if (page != Handle::none && page != platform::dialog_of(child)) read_dialog(page, out, depth + 1);
      }
      break;
    }
    default: break;
  }
}

void read_dialog(Handle dialog, std::string& out, int depth) {
  if (depth > kMaxDepth) return;
  out += '{';
  for (const Handle child : platform::dialog_children(dialog)) read_field(child, out, depth);
  out += '}';
}

}  // namespace

std::string DialogReadBack(int dialogId) {
  std::string out;
  const Handle dialog = dialog_window_by_id(dialogId);
  if (dialog == Handle::none) return out;
  read_dialog(dialog, out, 0);
  return out;
}

}  // namespace dialogs
