// The grid editor's Find, Find Next, Find Previous and Replace: their dialogs run
// semi-modeless with their own event loop over the toolkit's queue.

#include <string>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "grid/editor_commands.h"
#include "grid/editor_window.h"
#include "grid/find.h"
#include "grid/store.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "windows/event_queue.h"
#include "windows/events.h"
#include "windows/message_boxes.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace grid {
namespace {

namespace ff = find_flag;
using windows::box_icon::exclamation;
using windows::box_icon::information;

constexpr int kCancel = 2;
constexpr int kFindDialog = 32106;
constexpr int kReplaceDialog = 32134;
constexpr int kFindText = 1002;
constexpr int kByRow = 1003;
constexpr int kNumeric = 1004;
constexpr int kReplaceText = 1006;
constexpr int kMatchCase = 1007;
constexpr int kUp = 1009;
constexpr int kDown = 1010;
constexpr int kReplaceButton = 1506;
constexpr int kReplaceAllButton = 1507;
// The length of the buffer that field_text hands over, and so the most text one field can give.
constexpr std::size_t kTextLimit = 1024;

void message(std::string_view text, std::string_view title, int icon) { windows::WMessageBox(0, icon, 1, text, title); }

// The window and dialog current before a command, made current again afterwards.
class CurrentKept {
 public:
  // Notes the current window and dialog before switching, because the searches address the grid of
  // the current window. Selecting the window already current is skipped.
  explicit CurrentKept(int window)
      : window_(windows::current_window().number), dialog_(dialogs::dialog_state().CurrentDialogId) {
    if (window_ != window) windows::WindowSetCurrent(window);
  }
  // The dialog is selected again only if it still has a window, and the earlier window only if it
  // still exists, since either may have gone while the command ran.
  ~CurrentKept() {
    if (dialog_ != 0 && dialogs::dialog_window_by_id(dialog_) != platform::Handle::none) dialogs::WDialogSelect(dialog_);
    if (windows::current_window().number != window_ && windows::WindowExists(window_) != 0)
      windows::WindowSetCurrent(window_);
  }
  // A copy would restore the same window and dialog a second time.
  CurrentKept(const CurrentKept&) = delete;
  CurrentKept& operator=(const CurrentKept&) = delete;

 private:
  int window_;
  int dialog_;
};

// Steps common to both commands: which columns can be searched. False (after the message) when
// none; hide tells whether the Numeric columns box is hidden.
bool searchable(int window, windows::GridEditorRecord& e, std::string_view title, bool& hide) {
  const GridRecord* g = grid_editor_grid(window);
  // A missing grid counts as having no searchable columns. The value 2 means numeric columns only
  // and 3 means both kinds; the box is a real choice only with 3, so it is hidden otherwise.
  const int kinds = g != nullptr ? grid_searchable_kinds(*g) : 0;
  if (kinds == 0) {
    message("Grid contains no searchable columns", title, exclamation);
    return false;
  }
  // With numeric columns only, the user cannot see the box to tick it. Setting the flag here makes
  // boxes_fill tick the hidden box, and boxes_flags then reads it back as set.
  if (kinds == 2) e.findFlags |= ff::numeric_columns;
  hide = kinds != 3;
  return true;
}

std::string field_text(int field) {
  // The dialog fills a fixed, blank-padded area; trimming takes the padding off again.
  std::string area(kTextLimit, ' ');
  dialogs::WDialogGetString(field, services::TextRef(area.data(), area.size()));
  return std::string(services::trimmed(area));
}

int check(int field) {
  int state = 0;
  dialogs::WDialogGetCheckBox(field, state);
  return state;
}

void boxes_fill(const windows::GridEditorRecord& e, bool hide) {
  // The box says Match Case while the flag says ignore case, so the two are opposites here and in
  // boxes_flags.
  dialogs::WDialogPutCheckBox(kMatchCase, (e.findFlags & ff::ignore_case) == 0 ? 1 : 0);
  dialogs::WDialogPutCheckBox(kNumeric, (e.findFlags & ff::numeric_columns) != 0 ? 1 : 0);
  if (hide) dialogs::WDialogFieldState(kNumeric, dialogs::field_state::hidden);
  dialogs::WDialogPutCheckBox(kByRow, (e.findFlags & ff::by_rows) != 0 ? 1 : 0);
}

// The case, numeric and by-row bits the boxes give.
int boxes_flags() {
  // The bits are distinct, so adding them combines them. By-row ticked with the other two boxes
  // clear gives by_rows plus ignore_case. The direction is not among them; each caller supplies
  // the backwards bit itself.
  return (check(kByRow) != 0 ? ff::by_rows : 0) + (check(kNumeric) != 0 ? ff::numeric_columns : 0) +
         (check(kMatchCase) == 0 ? ff::ignore_case : 0);
}

void buttons_enable(std::initializer_list<int> buttons) {
  int length = 0;
  // The Find text alone decides: while it is empty, the listed buttons stay disabled. An empty
  // replacement is allowed and deletes the match.
  dialogs::WDialogGetStringLength(kFindText, length);
  for (const int b : buttons)
    dialogs::WDialogFieldState(b, length > 0 ? dialogs::field_state::enabled : dialogs::field_state::disabled);
}

// The semi-modeless show with field-changed events on: restores the events' setting and the
// freeze when the dialog goes.
class DialogRun {
 public:
  explicit DialogRun(int window) : window_(window) {
    // The old setting is saved before events are switched on, and both happen before the dialog
    // shows, so next_button can wait for changes from the start.
    windows::EventIsEnabled(windows::kind::field_changed, events_);
    windows::EventEnable(windows::kind::field_changed, 1);
    dialogs::WDialogFieldOptions(kFindText, 3, 1);
    windows::ModalFreeze(1, window_, freeze_);
    dialogs::DialogShowAtOffset(kFindText, dialogs::show_mode::semi_modeless, window_);
  }
  // The order matters: the dialog goes first, then the freeze is lifted and the event setting
  // restored. The close request is posted last, so that it is handled with the dialog already
  // gone.
  ~DialogRun() {
    dialogs::WDialogUnload();
    windows::ModalFreeze(0, window_, freeze_);
    windows::EventEnable(windows::kind::field_changed, events_);
    if (closing_) windows::EventRepost(windows::kind::close, close_);
  }
  DialogRun(const DialogRun&) = delete;
  DialogRun& operator=(const DialogRun&) = delete;
  // The next push button of the dialog; field changes call changed first. A window's close
  // request (the editor stays live under the freeze) ends the dialog as Cancel and is posted
  // again once the dialog has gone, for the loop around this one.
  template <class Changed>
  int next_button(Changed changed) {
    // Events of other kinds are taken from the queue and dropped, and the wait goes on.
    for (;;) {
      int kind = 0;
      windows::ToolkitEvent event;
      windows::EventWait(kind, event);
      if (kind == windows::kind::field_changed) changed();
      if (kind == windows::kind::push_button) return event.value1;
      if (kind == windows::kind::close) {
        closing_ = true;
        // The event is a local of this loop, so a copy is kept for the destructor to post.
        close_ = event;
        return kCancel;
      }
    }
  }

 private:
  int window_;
  int events_ = 0;
  int freeze_ = 0;
  bool closing_ = false;
  windows::ToolkitEvent close_;
};

bool load(int dialog, std::string_view failure) {
  const int before = services::ErrorQuery(1);
  dialogs::WDialogLoad(dialog);
  const int error = services::ErrorQuery(1);
  if (error != 0 || dialogs::dialog_state().CurrentDialogId != dialog) {
    message(failure, "Error", exclamation);
    // The earlier error number is put back on failure as well, so the message box is the only sign
    // of a failed load.
    services::ErrorNumberSet(before);
    return false;
  }
  services::ErrorNumberSet(before);
  return true;
}

// Searches the grid of the current window, which CurrentKept has arranged, starting from the
// current cell. False means that no further match lies in that direction.
bool search(const windows::GridEditorRecord& e, int flags) {
  bool found = false;
  WGridFind(0, e.findText, flags | ff::from_current, found);
  return found;
}

}  // namespace

void GridEditorFind(int window, int command, int& findFlags) {
  windows::GridEditorRecord* e = grid_editor_record(window);
  if (e == nullptr) return;
  const CurrentKept kept(window);
  bool hide = false;
  if (!searchable(window, *e, "Find", hide)) return;
  int flags = e->findFlags;
  // Only Find shows the dialog. Find Next and Find Previous go straight to the search with the
  // text and flags stored in the record.
  if (command == kCommandFind) {
    if (!load(kFindDialog, "Unable to load grid Find dialog")) return;
    dialogs::WDialogPutString(kFindText, e->findText);
    boxes_fill(*e, hide);
    dialogs::WDialogPutRadioButton((e->findFlags & ff::backwards) != 0 ? kUp : kDown);
    buttons_enable({1});
    int button = 0;
    {
      // The inner block limits the dialog's life: the fields are read before its end, where the
      // destructor unloads the dialog, and the search and its message come after.
      DialogRun run(window);
      button = run.next_button([] { buttons_enable({1}); });
      if (button == 1) {
        int up = 0;
        // Up and Down are radio buttons, and the state of Up alone is enough to give the
        // direction.
        dialogs::WDialogGetCheckBox(kUp, up);
        e->findFlags = boxes_flags() + (up != 0 ? ff::backwards : 0);
        e->findText = field_text(kFindText);
      }
    }
    if (button != 1) {
      findFlags = e->findFlags;
      return;
    }
    flags = e->findFlags;
  } else if (command == kCommandFindPrevious) {
    // Previous means against the stored direction, not always upwards: after a Find with Up chosen
    // it searches downwards and may report the end of the grid. Only the local copy is flipped, so
    // repeated Previous commands keep the same direction.
    flags ^= ff::backwards;
  }
  findFlags = e->findFlags;
  if (!search(*e, flags))
    message((flags & ff::backwards) != 0 ? "Start of grid reached" : "End of grid reached", "Find", information);
}

void GridEditorReplace(int window, int& findFlags) {
  windows::GridEditorRecord* e = grid_editor_record(window);
  GridRecord* g = grid_editor_grid(window);
  if (e == nullptr || g == nullptr) return;
  const CurrentKept kept(window);
  bool hide = false;
  if (!searchable(window, *e, "Replace", hide)) return;
  if (!load(kReplaceDialog, "Unable to load grid Replace dialog")) return;
  dialogs::WDialogPutString(kFindText, e->findText);
  dialogs::WDialogPutString(kReplaceText, e->replaceText);
  boxes_fill(*e, hide);
  const auto enable = [] { buttons_enable({1, kReplaceButton, kReplaceAllButton}); };
  enable();
  const int columns = g->columnCount;
  const int rows = g->rowCount;
  // Declared after kept, so it is destroyed first: the dialog is unloaded and the freeze lifted
  // before the earlier window and dialog are made current again.
  DialogRun run(window);
  for (;;) {
    // The dialog stays up between buttons, so each pass reads the fields afresh. Only Cancel, or a
    // close request turned into Cancel, leaves the loop.
    const int button = run.next_button(enable);
    if (button == kCancel) break;
    if (button != 1 && button != kReplaceButton && button != kReplaceAllButton) continue;
    // This dialog offers no direction, so the stored backwards bit is carried over for later Find
    // Next commands. It is masked out of the local flags below, so searches from here go forwards.
    e->findFlags = (e->findFlags & ff::backwards) + boxes_flags();
    findFlags = e->findFlags;
    const int flags = e->findFlags & ~ff::backwards;
    e->findText = field_text(kFindText);
    const bool ignore_case = (flags & ff::ignore_case) != 0;
    const int highest = highest_searched_type(flags);
    if (button == 1) {
      if (!search(*e, flags)) message("End of grid reached", "Find Next", information);
      continue;
    }
    e->replaceText = field_text(kReplaceText);
    if (button == kReplaceButton) {
      int type = 0;
      int options = 0;
      const int length = GridSearchColumnInfo(*g, g->currentColumn, highest, type, options);
      // A length of 0 means the column takes no part with the chosen flags, and a lock state of 2
      // bars the cell. Either way nothing is changed and the dialog waits on.
      if (length == 0 || GridCellLockGet(*g, g->currentColumn, g->currentRow) == 2) continue;
      // After a replacement the search moves on to the next match, so repeated presses step
      // through the grid. When there is none the cell simply stays current, without a message.
      if (GridCellReplace(*g, type, g->currentColumn, g->currentRow, length, e->findText, e->replaceText, ignore_case))
        (void)search(*e, flags);
      else
        message("Cannot find a match in current cell", "Replace", information);
      continue;
    }
    // Brackets the whole run as one grid update. The loops inside contain no exit from the
    // function, so the matching end call is reached.
    GridUpdateBegin(*g);
    for (int c = 0; c < columns; ++c) {
      int type = 0;
      int options = 0;
      const int length = GridSearchColumnInfo(*g, c, highest, type, options);
      // Replace All also passes over columns without the find option, whereas the single Replace
      // takes the current cell whatever that option says.
      if (length == 0 || (options & column_flag::find) == 0) continue;
      // Cells are visited column by column even when By Row is ticked, since the order makes no
      // difference when each is handled on its own.
      for (int r = 0; r < rows; ++r)
        if (GridCellLockGet(*g, c, r) != 2) (void)GridCellReplace(*g, type, c, r, length, e->findText, e->replaceText, ignore_case);
    }
    GridUpdateEnd(*g);
  }
}

}  // namespace grid
