#include "input/change_check.h"

#include "model/binary_change_check.h"
#include "model/project_file.h"
#include "model/project_file_write.h"
#include "windows/message_boxes.h"

namespace input {
namespace {

void show(const model::MessageBoxContent& box) {
  windows::WMessageBox(box.buttons, box.icon, box.default_button, box.text, box.title);
}

}  // namespace

void CHECKINPUTBINARYFILECHANGE(model::ProjectModel& project, std::string_view file_name, std::int32_t& code,
                                model::Progress& progress) {
  const model::BinaryCheckOutcome out = model::CHECKINPUTBINARYFILECHANGE(project, file_name);
  code = out.code;
  if (!out.save_again()) return;
  show(*out.message);
  // The box has OK alone, so the answer is always 1; a box that could not be shown saves nothing.
  if (windows::WDialogInfo(4) != 1) return;
  const model::SaveOutcome saved = model::SAVEINPUTBINARYFILE(project, file_name, progress);
  if (saved.saved()) {
    code = model::kBinaryCheckSavedAgain;
    return;
  }
  if (saved.message) show(*saved.message);
  code = model::kBinaryCheckNoFile;
}

}  // namespace input
