#include "open_project.h"

#include "services/fixed_text.h"
#include "windows/message_boxes.h"

namespace app {
namespace {

ReopenRoutine g_reopen = nullptr;

void show(const model::MessageBoxContent& box) {
  windows::WMessageBox(box.buttons, box.icon, box.default_button, box.text, box.title);
}

// OK and Yes both answer 1.
bool answered_yes(const model::MessageBoxContent& box) {
  show(box);
  return windows::WDialogInfo(4) == 1;
}

}  // namespace

void set_reopen_routine(ReopenRoutine routine) { g_reopen = routine; }

OpenReport open_project_file(model::ProjectModel& project, std::string_view file_name,
                             std::string& project_file_name) {
  OpenReport report;
  report.open = model::OPENINPUTBINARYFILE(project, file_name, answered_yes);
  const model::OpenOutcome& open = report.open;
  switch (open.status) {
    case model::OpenStatus::opened:
      project_file_name = std::string(services::trimmed(file_name));
      return report;
    case model::OpenStatus::converted:
      break;
    default:  // nothing was read: the previous project and its name stay
      if (open.message) show(*open.message);
      return report;
  }

  // The model now holds the converted project; the older file's name no longer belongs to it.
  project_file_name.clear();
  if (!open.message || !answered_yes(*open.message)) return report;
  report.save = model::SAVEINPUTBINARYFILE(project, open.converted_name);
  if (!report.save->saved()) {
    if (report.save->message) show(*report.save->message);
    return report;
  }
  project_file_name = open.converted_name;
  if (g_reopen != nullptr) {
    g_reopen(0, open.converted_name);
    report.reopened = true;
  }
  return report;
}

}  // namespace app
