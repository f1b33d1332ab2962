// Saved project files for the change check come from anywhere: any bytes go to the check. One
// model serves every input: the program-start model with two layers, every compared value zero
// or blank, so that the seed of zeros passes whole. Whatever the outcome, the model may change
// only on code 0 and only in its node selection and legacy code.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

#include "model/binary_change_check.h"
#include "model/project_model.h"

namespace {

std::unique_ptr<model::ProjectModel> two_layer_model() {
  std::unique_ptr<model::ProjectModel> project = model::make_project_model();
  project->SOILLAYERTABLE.NUMLAYERS = 2;
  return project;
}

model::ProjectModel& the_model() {
  static const std::unique_ptr<model::ProjectModel> project = two_layer_model();
  return *project;
}

const model::ProjectModel& the_reference() {
  static const std::unique_ptr<model::ProjectModel> project = two_layer_model();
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
         same(&model::ProjectModel::DESIGNFACTORS) &&
         same(&model::ProjectModel::PILEHEADLOAD) &&
         same(&model::ProjectModel::SETTLEMENTPILELENGTHS) &&
         same(&model::ProjectModel::PILEINFO) &&
         same(&model::ProjectModel::SOILLAYERTABLE) &&
         same(&model::ProjectModel::SOILLAYERPROPS) &&
         same(&model::ProjectModel::TZQZMODELTABLE) &&
         same(&model::ProjectModel::TZCURVESELECTION);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  model::ProjectModel& m = the_model();
  const model::ProjectModel& reference = the_reference();
  const std::int32_t code =
      model::check_binary_file_change(m, std::span(reinterpret_cast<const std::byte*>(data), size));
  if (code == 0) {
    const model::TzCurveSelection& taken = m.TZCURVESELECTION;
    if (taken.count < 0 || taken.count > model::kMaxNodes) __builtin_trap();
    // Back to the reference for the next input.
    m.TZCURVESELECTION = reference.TZCURVESELECTION;
    m.PILEINFO.LEGACYCODE = reference.PILEINFO.LEGACYCODE;
  }
  if (!touched_records_equal(m, reference)) __builtin_trap();
  return 0;
}
