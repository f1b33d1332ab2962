// Text project files come from anywhere: any bytes go to the reader. What it takes writes a
// file that reads back to the same model: read, write, read, write gives the same bytes twice,
// and a refused file leaves the model as it was. The same bytes, typed into the title, the
// description and a layer's name (line breaks and all), either write a file that reads back to
// them or are refused by the writer, naming the field; only a line feed is refused.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "model/project_model.h"
#include "model/text_project_file.h"

namespace {

model::ProjectModel& the_model() {
  static const std::unique_ptr<model::ProjectModel> project = model::make_project_model();
  return *project;
}

void writer_side(std::string_view typed) {
  static const std::unique_ptr<model::ProjectModel> typed_into = model::make_project_model();
  static const std::unique_ptr<model::ProjectModel> read_back = model::make_project_model();
  model::ProjectModel& m = *typed_into;
  m.SOILLAYERTABLE.NUMLAYERS = 1;
  const std::size_t third = typed.size() / 3;
  m.PROJECTTITLE.TITLE.assign(typed.substr(0, third));
  m.PROJECTTITLE.DESCRIPTION.assign(typed.substr(third, third));
  m.SOILLAYERPROPS.OLDNAME[1].assign(typed.substr(2 * third));
  const bool feeds = m.PROJECTTITLE.TITLE.view().find('\n') != std::string_view::npos ||
                     m.PROJECTTITLE.DESCRIPTION.view().find('\n') != std::string_view::npos ||
                     m.SOILLAYERPROPS.OLDNAME[1].view().find('\n') != std::string_view::npos;
  std::string bytes;
  const model::TextFileOutcome written = model::text_project_bytes(m, bytes);
  if (written.ok == feeds) __builtin_trap();
  if (!written.ok) {
    if (written.field.empty() || written.reason.empty()) __builtin_trap();
    return;
  }
  if (!model::read_text_project(*read_back, bytes).ok) __builtin_trap();
  if (read_back->PROJECTTITLE.TITLE.view() != m.PROJECTTITLE.TITLE.view() ||
      read_back->PROJECTTITLE.DESCRIPTION.view() != m.PROJECTTITLE.DESCRIPTION.view() ||
      read_back->SOILLAYERPROPS.OLDNAME[1].view() != m.SOILLAYERPROPS.OLDNAME[1].view())
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  model::ProjectModel& m = the_model();
  std::string before;
  if (!model::text_project_bytes(m, before).ok) __builtin_trap();
  const model::TextFileOutcome read = model::read_text_project(m, std::string_view(reinterpret_cast<const char*>(data), size));
  std::string first;
  if (!model::text_project_bytes(m, first).ok) __builtin_trap();  // whatever was read fits its fields
  writer_side(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read.ok) {
    if (first != before || read.line < 1 || read.reason.empty()) __builtin_trap();
    return 0;
  }
  if (!model::read_text_project(m, first).ok) __builtin_trap();
  std::string second;
  if (!model::text_project_bytes(m, second).ok || second != first) __builtin_trap();
  return 0;
}
