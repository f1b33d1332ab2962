// Text project files for the change check come from anywhere: any bytes go to the check. One
// model serves every input, a zero model with blank texts so that small files can pass whole.
// Whatever the outcome, the model may change only on code 0 and only in its node selection.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "model/project_model.h"
#include "model/text_change_check.h"

namespace {

std::unique_ptr<model::ProjectModel> blank_texts_model() {
  std::unique_ptr<model::ProjectModel> project = model::make_project_model();
  model::ProjectTitle& title = project->PROJECTTITLE;
  for (auto* text : {&title.TITLE, &title.JOBNUMBER, &title.ENGINEER, &title.CLIENT}) text->fill_blank();
  title.DESCRIPTION.fill_blank();
  for (int l = 1; l <= model::kMaxLayers; ++l) project->SOILLAYERPROPS.OLDNAME[l].fill_blank();
  return project;
}

model::ProjectModel& the_model() {
  static const std::unique_ptr<model::ProjectModel> project = blank_texts_model();
  return *project;
}

const model::ProjectModel& the_reference() {
  static const std::unique_ptr<model::ProjectModel> project = blank_texts_model();
  return *project;
}

// The records the check reads and the ones it writes. It reaches the rest of the model through
// nothing (its comparisons take the model as const), and comparing all 115 MB of it on every
// input cost the target nine tenths of its speed.
bool touched_records_equal(const model::ProjectModel& a, const model::ProjectModel& b) {
  const auto same = [&](const auto model::ProjectModel::*record) {
    return std::memcmp(&(a.*record), &(b.*record), sizeof(a.*record)) == 0;
  };
  return same(&model::ProjectModel::PROJECTTITLE) &&
         same(&model::ProjectModel::ANALYSISOPTIONS) &&
         same(&model::ProjectModel::PILEINFO) &&
         same(&model::ProjectModel::OLDERVALUES) &&
         same(&model::ProjectModel::SOILLAYERPROPS) &&
         same(&model::ProjectModel::SOILLAYERTABLE) &&
         same(&model::ProjectModel::PILEHEADLOAD) &&
         same(&model::ProjectModel::TZCURVESELECTION);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  model::ProjectModel& m = the_model();
  const model::ProjectModel& reference = the_reference();
  const std::int32_t code = model::check_text_file_change(
      m, std::string_view(reinterpret_cast<const char*>(data), size));
  if (code == 0) {
    const model::TzCurveSelection& taken = m.TZCURVESELECTION;
    if (taken.count < 0 || taken.count > model::kMaxNodes) __builtin_trap();
    m.TZCURVESELECTION = reference.TZCURVESELECTION;  // back to the reference for the next input
  }
  if (!touched_records_equal(m, reference)) __builtin_trap();
  return 0;
}
