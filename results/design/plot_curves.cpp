#include "plot_curves.h"

#include <algorithm>

#include "graphics/colours.h"
#include "graphics/targets.h"
#include "dialogs/dialog_table.h"
#include "windows/message_boxes.h"

namespace results_design {

namespace {
constexpr int kFieldTarget = 3;
}  // namespace

void prepare_picture(int dialog, int field, bool screen) {
  if (screen) {
    dialogs::WDialogSelect(dialog);
    graphics::IGrSelect(kFieldTarget, field);
  }
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrAreaErase();
}

void warn_nothing_selected(std::string_view text) {
  windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::information, 1, text, "Warning");
}

std::string_view stripped(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string padded(std::string_view text, std::size_t length) {
  std::string out(text.substr(0, std::min(text.size(), length)));
  out.resize(length, ' ');
  return out;
}

}  // namespace results_design
