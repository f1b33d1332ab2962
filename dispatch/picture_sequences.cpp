#include "dispatch/picture_sequences.h"

#include <cerrno>
#include <optional>
#include <string>

#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "graphics/bitmaps.h"
#include "graphics/clipboard.h"
#include "graphics/targets.h"
#include "hardcopy/documents.h"
#include "hardcopy/image_files.h"
#include "hardcopy/image_print.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/settings.h"
#include "services/errors.h"
#include "windows/events.h"
#include "windows/input_hold.h"
#include "windows/message_boxes.h"

namespace dispatch {
namespace {

constexpr int kNoticeDelay = 30;  // hundredths of a second, for the notice to be painted
constexpr int kPrinterDevice = 10;
constexpr int kBitmapTarget = 2;
constexpr int kWindowTarget = 1;

void tell_copy_failed() {
  windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::exclamation, 1,
                       "The picture could not be copied to the clipboard.", "Copying");
}

// The system's reason follows the text when the failing routine left one.
void tell_print_failed(int system_code) {
  std::string text = "The picture could not be printed.";
  auto reason = services::FixedText<300>::blank();
  if (system_code != 0) services::ErrorText(system_code, reason, services::kTextOsCode);
  if (!reason.is_blank()) {
    text += "\r\n";
    text += reason.trimmed();
  }
  windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::exclamation, 1, text, "Print");
}

}  // namespace

void show_copying_notice(std::optional<int> icon) {
  // The notice asks nothing and goes by itself: what the user gave behind the command that
  // copies is kept through it (not dropped as a new level drops it) and runs after the copy.
  const windows::HeldInputKept kept;
  dialogs::WDialogLoad(kCopyingDialog);
  dialogs::WDialogSelect(kCopyingDialog);
  if (icon) dialogs::WDialogTitle(std::nullopt, *icon);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
  windows::EventDelay(kNoticeDelay);
  dialogs::WDialogSelect(kCopyingDialog);
  dialogs::WDialogHide();
}

CopyResult run_copy_sequence(const CopyRow& row) {
  show_copying_notice();
  if (row.before_bitmap) row.before_bitmap();

  int bitmap = 0;
  graphics::WBitmapCreate(bitmap, kCopyBitmapWidth, row.height);
  if (bitmap == 0) {
    tell_copy_failed();
    return CopyResult::no_bitmap;
  }
  graphics::IGrSelect(kBitmapTarget, bitmap);
  const bool selected =
      graphics::IGrDrawableInfo(1) == kBitmapTarget && graphics::IGrDrawableInfo(2) == bitmap;
  CopyResult result = CopyResult::no_bitmap;
  if (selected) {
    if (row.draw) row.draw();
    graphics::IGrSelect(kWindowTarget);
    (void)services::ErrorQuery(1);  // only the put's own failure counts below
    graphics::WClipboardPutBitmap(bitmap);
    result = services::ErrorQuery(1) == 0 ? CopyResult::copied : CopyResult::not_on_clipboard;
  } else {
    graphics::IGrSelect(kWindowTarget);
  }
  graphics::WBitmapDestroy(bitmap);
  if (result != CopyResult::copied) tell_copy_failed();
  return result;
}

bool run_print_sequence(const PrintRow& row) {
  if (row.before) row.before();
  hardcopy::WHardcopyOptions();
  const bool printing = windows::WDialogInfo(15) == 1;
  bool sent = false;
  if (printing) {
    hardcopy::IGrHardcopyDevice(1, kPrinterDevice);
    graphics::IGrStateReset("HP");
    for (const int margin : {34, 36, 35, 37}) hardcopy::IGrHardcopySet(margin, kPrintMargin);
    // Only the job's own start and end count below, and only their reasons.
    const auto clear_errors = [] {
      (void)services::ErrorQuery(1);
      (void)services::ErrorQuery(2);
    };
    clear_errors();
    hardcopy::IGrHardcopy(std::nullopt, row.job_title);
    int failure = services::ErrorQuery(1);
    if (failure == 0) {
      // A job that did not start has no page: the picture would land on the screen instead.
      if (row.draw) row.draw();
      hardcopy::IGrEndPage();
      clear_errors();
      hardcopy::IGrHardcopy("S");
      failure = services::ErrorQuery(1);
    }
    graphics::IGrStateReset("P");
    sent = failure == 0;
    if (!sent) {
      const int reason = services::ErrorQuery(2);
      // A save dialog the user cancelled is no failure to report.
      if (reason != ECANCELED) tell_print_failed(reason);
    }
  }
  if (row.redraw) row.redraw();
  return sent;
}

namespace {

constexpr int kFieldTarget = 3;
constexpr int kJpegQuality = 31;

// The picture field of the dialog as the target, its border left out.
void select_picture_field(int dialog, int field) {
  dialogs::WDialogSelect(dialog);
  graphics::IGrSelect(kFieldTarget, field);
  graphics::IGrArea(0.01f, 0.01f, 0.99f, 0.99f);
}

}  // namespace

void copy_picture_on_screen(int dialog, int field, std::optional<int> notice_icon) {
  show_copying_notice(notice_icon);
  select_picture_field(dialog, field);
  hardcopy::IGrSaveImageSet(kJpegQuality, 100);
  hardcopy::IGrSaveImage();  // no name: the clipboard
}

bool print_picture_on_screen(int dialog, int field, std::string_view title) {
  hardcopy::WPrintImageOptions();
  if (windows::WDialogInfo(4) != 1) return false;
  select_picture_field(dialog, field);
  hardcopy::IGrPrintImage(std::nullopt, title);
  return true;
}

}  // namespace dispatch
