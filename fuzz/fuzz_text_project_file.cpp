// Text project files come from anywhere: any bytes go to the reader. What it takes writes a
// file that reads back to the same model: read, write, read, write gives the same bytes twice,
// and a refused file leaves the model as it was.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  model::ProjectModel& m = the_model();
  std::string before;
  if (!model::text_project_bytes(m, before).ok) __builtin_trap();
  const model::TextFileOutcome read = model::read_text_project(m, std::string_view(reinterpret_cast<const char*>(data), size));
  std::string first;
  if (!model::text_project_bytes(m, first).ok) __builtin_trap();  // whatever was read fits its fields
  if (!read.ok) {
    if (first != before || read.line < 1 || read.reason.empty()) __builtin_trap();
    return 0;
  }
  if (!model::read_text_project(m, first).ok) __builtin_trap();
  std::string second;
  if (!model::text_project_bytes(m, second).ok || second != first) __builtin_trap();
  return 0;
}
