// The file and colour dialogs, their placement and the filter and name rules they start from.

#include "windows/common_dialogs.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "platform/message_boxes.h"
#include "services/errors.h"
#include "services/statuses.h"
#include "state.h"
#include "windows/message_boxes.h"
#include "windows/startup.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace windows {

namespace status = services::status;

namespace {

// The detail code of a dialog that could not be made at all.
constexpr int kDialogFailure = 0xffff;


std::array<int, platform::kCustomColourCount>& custom_table() { return detail::layer_state().custom_colours; }

std::string current_directory() {
  std::string buffer(256, '\0');
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() > 65536) return "/";
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(buffer.find('\0'));
  return buffer;
}

// The screen point of a client point; none when there is no such window.
std::optional<platform::Point> client_point_on_screen(int window, int is_dialog, int x, int y) {
  const platform::Point p{x, y};
  const ModalHooks& hooks = modal_hooks();
  platform::Point origin;
  if (is_dialog != 0) {
    if (hooks.dialog_origin != nullptr && hooks.dialog_origin(window, origin))
      return platform::Point{origin.x + x, origin.y + y};
    return std::nullopt;
  }
  if (window >= 0) {
    if (WindowExists(window) == 0) return std::nullopt;
    return platform::client_to_screen(window_slot(window).client, p);
  }
  if (hooks.dialog_origin != nullptr && hooks.dialog_origin(-1, origin))
    return platform::Point{origin.x + x, origin.y + y};
  platform::Handle top = platform::top_level_frame(window_table().lastFocused);
  if (!platform::is_live(top) && WindowExists(0) != 0) top = window_slot(0).frame;
  if (WindowNumberOfHandle(top) < 0) return std::nullopt;
  return platform::client_to_screen(top, p);
}

// The chosen files as the caller gets them: one path, or the folder and the names, each
// ended by a zero byte, with one more zero byte at the end.
std::string chosen_text(const platform::FileDialogResult& result, bool multiple) {
  if (!multiple) return result.paths.empty() ? std::string() : result.paths.front();
  std::string text = result.folder;
  text.push_back('\0');
  const std::string prefix = result.folder == "/" ? result.folder : result.folder + "/";
  for (const std::string& path : result.paths) {
    text += path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size()) : path;
    text.push_back('\0');
  }
  text.push_back('\0');
  return text;
}

}  // namespace

std::vector<platform::FileFilter> file_filters_of(std::string_view filter) {
  std::vector<platform::FileFilter> out;
  const std::string_view whole = services::trimmed(services::up_to_zero(filter));
  if (whole.empty()) return out;
  // The last character separates the parts. A text cut at its limit keeps its separator and
  // loses the part the cut went through.
  const char separator = whole.back();
  const bool cut = whole.size() > static_cast<std::size_t>(kFilterTextLength);
  std::string_view text = whole.substr(0, kFilterTextLength);
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) {
      if (!cut) parts.push_back(text);  // text after the last separator: empty, ends the list
      break;
    }
    parts.push_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  // The list ends at its first empty part.
  const auto end = std::find_if(parts.begin(), parts.end(), [](std::string_view p) { return p.empty(); });
  auto count = static_cast<std::size_t>(end - parts.begin());
  // A description whose pattern the cut took goes too.
  if (cut && count == static_cast<std::size_t>(parts.end() - parts.begin())) count -= count % 2;
  if (count == 0 || count % 2 != 0) return out;
  for (std::size_t i = 0; i < count; i += 2) out.push_back({std::string(parts[i]), std::string(parts[i + 1])});
  return out;
}

FileNameParts file_name_parts(std::string_view file_name) {
  std::string_view s = services::up_to_zero(file_name);
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  s = services::trimmed(s.substr(first).substr(0, kPathLength));
  FileNameParts parts;
  if (s == ".." || (s.size() >= 3 && s.substr(s.size() - 3) == "/..")) {
    parts.folder = s;
    return parts;
  }
  const std::size_t slash = s.rfind('/');
  if (slash == std::string_view::npos) {
    parts.name = s;
    return parts;
  }
  parts.name = s.substr(slash + 1);
  // A slash at the front is the root, not "no folder".
  parts.folder = slash == 0 ? std::string("/") : std::string(s.substr(0, slash));
  return parts;
}

bool select_file_body(std::string_view filter, int flags, services::TextRef fileName,
                      std::string_view title, int* filterIndex, bool freeze, platform::Handle owner) {
  int status = 0;
  if (freeze) {
    ModalFreeze(1, -1, status);
    if (status != 0) services::ErrorReport(status, "WSelectFile");
  }
  const bool save = (flags & file_flag::save) != 0;
  if (save) flags &= ~file_flag::multiple;
  const bool multiple = (flags & file_flag::multiple) != 0;

  platform::FileDialogOptions o;
  o.filters = file_filters_of(filter);
  o.filter_index = filterIndex != nullptr ? *filterIndex : 1;
  const FileNameParts parts = file_name_parts(fileName.view());
  // A folder that is not there opens the current one.
  o.folder = !parts.folder.empty() && services::OsIsDirectory(parts.folder) ? parts.folder : current_directory();
  o.name = parts.name;
  o.save = save;
  o.multiple = multiple;
  o.overwrite_prompt = save && (flags & file_flag::prompt) != 0;
  o.create_prompt = !save && (flags & file_flag::prompt) != 0;
  o.path_must_exist = (flags & file_flag::path_may_not_exist) == 0;
  o.file_must_exist = !save && (flags & file_flag::file_must_exist) != 0;
  o.default_extension = (flags & file_flag::default_extension) != 0;
  o.frame.title = std::string(title);
  const bool owned = platform::is_live(owner);
  o.frame.owner = owned ? owner : DialogOwnerWindow();
  CommonDialogPlace(o.frame, owned ? WindowNumberOfHandle(owner) : -1);

  const platform::Handle focus = platform::focused_client();
  const platform::FileDialogResult result = platform::select_file(o);
  modal_focus_back(o.frame.owner, focus);
  // A named owner's window is active again: one whose focus lies in a control of its own (an
  // editor's text) has no focused client for the line above, and a window system without a
  // window manager would leave the focus nowhere.
  if (owned && platform::is_live(owner)) platform::activate_frame(platform::top_level_frame(owner));

  status = 0;
  bool chosen = false;
  switch (result.outcome) {
    case platform::DialogOutcome::chosen: {
      const std::string text = chosen_text(result, multiple);
      // A single path needs room for its zero byte; a list carries its own.
      const std::size_t needed = multiple ? text.size() : text.size() + 1;
      if (needed > fileName.size()) {
        status = status::kVariableTooSmall;
        break;
      }
      fileName.assign(text);
      if (filterIndex != nullptr) *filterIndex = result.filter_index;
      chosen = true;
      if ((flags & file_flag::change_directory) != 0 && ::chdir(result.folder.c_str()) != 0) {
        // The folder went away meanwhile: the current directory stays as it was.
      }
      break;
    }
    case platform::DialogOutcome::cancelled:
      break;
    case platform::DialogOutcome::failed:
      services::error_common_dialog_detail_set(kDialogFailure);
      status = status::kCommonDialogFailed;
      break;
  }
  if (status > 0) services::ErrorReport(status, "WSelectFile");
  if (freeze) ModalFreeze(0, -1, status);
  return chosen;
}

void WSelectFile(std::string_view filter, std::optional<int> flags, services::TextRef fileName,
                 std::optional<std::string_view> title, int* filterIndex) {
  WSelectFileFor(platform::Handle::none, filter, flags, fileName, title, filterIndex);
}

void WSelectFileFor(platform::Handle owner, std::string_view filter, std::optional<int> flags,
                    services::TextRef fileName, std::optional<std::string_view> title, int* filterIndex) {
  const std::string_view asked = title ? services::trimmed(services::up_to_zero(*title)).substr(0, kTitleLength) : std::string_view();
  const bool chosen = select_file_body(filter, flags.value_or(0), fileName, asked.empty() ? "Select File" : asked,
                                       filterIndex, true, owner);
  ModalAnswer() = chosen ? 1 : 2;
}

void WSelectColour(int& colour, std::optional<std::string_view> title,
                   std::optional<std::span<const int, platform::kCustomColourCount>> customColours) {
  if (customColours) {
    for (std::size_t i = 0; i < custom_table().size(); ++i) custom_table()[i] = (*customColours)[i] & 0xffffff;
  }
  select_colour_with(colour, title ? *title : std::string_view("Colour"), custom_table());
}

void select_colour_with(int& colour, std::string_view title, std::array<int, platform::kCustomColourCount>& custom) {
  int status = 0;
  ModalFreeze(1, -1, status);
  if (status != 0) services::ErrorReport(status, "WSelectColour");
  common_dialog_title_set(title);

  platform::ColourDialogOptions o;
  o.frame.owner = DialogOwnerWindow();
  CommonDialogHook(o.frame);
  o.colour = colour & 0xffffff;
  o.custom = custom;

  const platform::Handle focus = platform::focused_client();
  const platform::ColourDialogResult result = platform::select_colour(o);
  modal_focus_back(o.frame.owner, focus);

  ModalAnswer() = 2;
  switch (result.outcome) {
    case platform::DialogOutcome::chosen:
      colour = result.colour & 0xffffff;
      for (std::size_t i = 0; i < custom.size(); ++i) custom[i] = result.custom[i] & 0xffffff;
      ModalAnswer() = 1;
      break;
    case platform::DialogOutcome::cancelled:
      break;
    case platform::DialogOutcome::failed:
      services::error_common_dialog_detail_set(kDialogFailure);
      services::ErrorReport(status::kCommonDialogFailed, "WSelectColour");
      break;
  }
  ModalFreeze(0, -1, status);
}

std::span<const int, platform::kCustomColourCount> custom_colours() { return custom_table(); }

void CommonDialogOffsetSet(int x, int y) { detail::layer_state().dialog_offset = platform::Point{x, y}; }

platform::Point ClientPointToScreen(int window, int isDialog, int x, int y) {
  return client_point_on_screen(window, isDialog, x, y).value_or(platform::Point{x, y});
}

void CommonDialogPlace(platform::DialogFrame& dialog, int window) {
  const platform::Point offset = detail::layer_state().dialog_offset;
  const std::optional<platform::Point> at = client_point_on_screen(window, 0, offset.x, offset.y);
  dialog.placed = at.has_value();
  if (at) dialog.position = *at;
}

void CommonDialogHook(platform::DialogFrame& dialog) {
  dialog.title = std::string(detail::layer_state().dialog_title.trimmed());
  CommonDialogPlace(dialog, -1);
}

void CommonDialogInitHook(platform::DialogFrame& dialog) { CommonDialogPlace(dialog, -1); }

void common_dialog_title_set(std::string_view title) { detail::layer_state().dialog_title.assign(services::trimmed(services::up_to_zero(title))); }

}  // namespace windows
