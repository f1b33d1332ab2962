// The folder browser, with its checks of the folder typed, and the font dialog.

#include "windows/folder_font_dialogs.h"

#include <string>

#include "platform/common_dialogs.h"
#include "services/errors.h"
#include "services/os_directory.h"
#include "services/resource_parse.h"
#include "services/statuses.h"
#include "windows/common_dialogs.h"
#include "windows/message_boxes.h"

namespace windows {

namespace status = services::status;

namespace {

// The detail code of a dialog that could not be made at all.
constexpr int kDialogFailure = 0xffff;
// FontSelect adds the low two bits of the style, so the templates it looks for run from 32126 to
// 32129; style 6 gives 6 & 3 = 2 and so 32128.
constexpr int kFontTemplateBase = 32126;

// Returns the button pressed, which matters only for the yes/no question; the plain notices ignore
// it. Without yes_no the box keeps the buttons its options start with.
int tell(const platform::AskOverDialog& ask, std::string_view text, std::string_view title, platform::BoxIcon icon,
         bool yes_no = false) {
  platform::MessageBoxOptions box;
  box.text = text;
  box.title = title;
  box.icon = icon;
  if (yes_no) box.buttons = {platform::box_answer::yes, platform::box_answer::no};
  return ask(box);
}

// What OK makes of the folder in the browser's field: true takes it.
bool folder_taken(const std::string& folder, int flags, const platform::AskOverDialog& ask) {
  // Kind 2 is a directory and is taken at once. Kind 1 is something that exists but cannot serve
  // as a folder, so it is refused whatever the flags say. Every other kind counts as missing, and
  // the flags decide.
  switch (services::OsPathKind(folder.c_str())) {
    case 2: return true;
    case 1:
      tell(ask, "The specified path is not a valid directory name. Specify a valid directory.", "Invalid Directory",
           platform::BoxIcon::exclamation);
      return false;
    default: break;
  }
  // Tested before accept_missing, so with both flags set the user is still asked, and answering No
  // refuses the folder instead of letting the missing name through.
  if ((flags & folder_flag::offer_create) != 0) {
    if (tell(ask, "The specified directory does not exist.\nDo you wish to create it?", "Create Directory?",
             platform::BoxIcon::question, true) != platform::box_answer::yes)
      return false;
    // Success is judged by looking for the directory afterwards, not by a status from the call.
    services::IOsDirMake(folder);
    if (services::OsIsDirectory(folder)) return true;
    tell(ask, "Directory creation failed", "Error", platform::BoxIcon::stop);
    return false;
  }
  if ((flags & folder_flag::accept_missing) != 0) return true;
  tell(ask, "The specified directory does not exist. Specify a valid directory.", "Invalid Directory",
       platform::BoxIcon::exclamation);
  return false;
}

// The detail code is stored before the report is raised, so that it is already in place for
// whatever handles the error.
void report_failed(std::string_view routine) {
  services::error_common_dialog_detail_set(kDialogFailure);
  services::ErrorReport(status::kCommonDialogFailed, routine);
}

}  // namespace

// Blanks around the incoming folder are dropped before it is shown. The caller's folder is changed
// only when a choice is made and fits; ModalAnswer tells the caller which it was, 1 for taken and
// 2 for anything else.
void FolderBrowse(services::TextRef folder, std::optional<std::string_view> title, std::optional<int> flags) {
  const int f = flags.value_or(0);
  int status = 0;
  // Paired with the ModalFreeze(0, ...) at the end. A bad status is reported but does not stop the
  // dialog.
  ModalFreeze(1, -1, status);
  if (status != 0) services::ErrorReport(status, "FolderBrowse");
  // The title ends at the first zero character, is trimmed and is then cut to kTitleLength. A
  // title that comes out empty gives way to the default below.
  const std::string_view asked = title ? services::trimmed(services::up_to_zero(*title)).substr(0, kTitleLength) : std::string_view();

  platform::FolderDialogOptions o;
  o.frame.title = std::string(asked.empty() ? std::string_view("Select Directory") : asked);
  o.frame.owner = DialogOwnerWindow();
  CommonDialogPlace(o.frame, -1);
  const std::string_view given = services::trimmed(services::up_to_zero(folder.view()));
  // For a text with nothing but blanks, or none at all, find_first_not_of gives npos; the min
  // turns that into the size, so substr returns an empty string instead of throwing. Two leading
  // blanks before /tmp give position 2 and leave /tmp.
  o.folder = std::string(given.substr(std::min(given.size(), given.find_first_not_of(' '))));
  // The dialog calls this with the typed folder, and a false answer refuses it. The flags are
  // captured by value, so the check does not depend on the optional argument.
  o.check = [f](const std::string& typed, const platform::AskOverDialog& ask) { return folder_taken(typed, f, ask); };

  // Taken before the dialog opens, because the dialog moves the focus; modal_focus_back needs the
  // earlier holder.
  const platform::Handle focus = platform::focused_client();
  const platform::FolderDialogResult result = platform::select_folder(o);
  modal_focus_back(o.frame.owner, focus);

  // Set to 2 first, so that cancelling, failure and a folder too long for the variable need no
  // code of their own; only a stored folder turns it into 1.
  ModalAnswer() = 2;
  switch (result.outcome) {
    case platform::DialogOutcome::chosen:
      // A folder longer than the caller's variable is reported and not stored, since a path cut
      // short would name another place.
      if (result.folder.size() > folder.size()) {
        services::ErrorReport(status::kVariableTooSmall, "FolderBrowse");
        break;
      }
      folder.assign(result.folder);
      ModalAnswer() = 1;
      break;
    case platform::DialogOutcome::cancelled: break;
    case platform::DialogOutcome::failed: report_failed("FolderBrowse"); break;
  }
  // Each outcome leaves the switch by break, not return, so the freeze is undone on all of them.
  ModalFreeze(0, -1, status);
}

// Face, points, bold and italic serve as both the starting font and the result, and are written
// only when a font is chosen. After a cancel or a failure they hold what the caller passed.
void FontSelect(services::TextRef face, int& points, int& bold, int& italic, int& charset, int style,
                std::optional<std::string_view> title) {
  (void)charset;  // the window system's fonts carry no character set: it goes back as given
  // Checked before ModalFreeze, so this early return has no freeze to undo. The template is only
  // tested for presence here.
  if (services::find_dialog_template(kFontTemplateBase + (style & 3)) == nullptr) {
    ModalAnswer() = 2;
    services::ErrorReport(status::kDialogMissing, "FontSelect");
    return;
  }
  int status = 0;
  ModalFreeze(1, -1, status);
  if (status != 0) services::ErrorReport(status, "FontSelect");
  // The title goes through the shared setting, not o.frame.title, and is set before
  // CommonDialogHook receives the frame.
  common_dialog_title_set(title ? *title : std::string_view("Font"));

  platform::FontDialogOptions o;
  o.frame.owner = DialogOwnerWindow();
  CommonDialogHook(o.frame);
  o.font.face = std::string(services::trimmed(services::up_to_zero(face.view())));
  o.font.points = points;
  // Any nonzero value counts as bold, but a chosen font comes back as exactly 0 or 1; the same
  // holds for italic.
  o.font.bold = bold != 0;
  o.font.italic = italic != 0;

  const platform::Handle focus = platform::focused_client();
  const platform::FontDialogResult result = platform::select_font(o);
  modal_focus_back(o.frame.owner, focus);

  ModalAnswer() = 2;
  switch (result.outcome) {
    case platform::DialogOutcome::chosen:
      face.assign(result.font.face);
      points = result.font.points;
      bold = result.font.bold ? 1 : 0;
      italic = result.font.italic ? 1 : 0;
      ModalAnswer() = 1;
      break;
    case platform::DialogOutcome::cancelled: break;
    case platform::DialogOutcome::failed: report_failed("FontSelect"); break;
  }
  ModalFreeze(0, -1, status);
}

}  // namespace windows
