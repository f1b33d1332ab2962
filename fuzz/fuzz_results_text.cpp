// Whatever project a file opens into is written as a text results file: any bytes at all go to
// the in-memory open, and an opened or converted project's text must be composed without a
// read outside a table or an undefined conversion, in whole CR LF records, the same each time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "model/project_file.h"
#include "model/project_model.h"
#include "reports_text/results_text.h"

namespace {

model::ProjectModel& the_model() {
  static const std::unique_ptr<model::ProjectModel> project = model::make_project_model();
  return *project;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  model::ProjectModel& m = the_model();
  const auto bytes = std::as_bytes(std::span<const std::uint8_t>(data, size));
  const model::OpenOutcome out = model::open_project_from_bytes(m, bytes, "fuzz.fdr");
  if (!out.opened() && out.status != model::OpenStatus::converted) return 0;

  const std::string text = reports_text::results_text(m, "/fuzz/fuzz.fdr");
  const std::string head = "     " + std::string(94, '=') + std::string(128 - 94, ' ') + "\r\n";
  if (text.size() < head.size() || text.compare(0, head.size(), head) != 0) __builtin_trap();
  if (!std::string_view(text).ends_with("\r\n")) __builtin_trap();
  if (reports_text::results_text(m, "/fuzz/fuzz.fdr") != text) __builtin_trap();
  return 0;
}
