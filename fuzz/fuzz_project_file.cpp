// Project files come from anywhere: any bytes at all go to the in-memory open. One model serves
// every input: a refused file must leave it as it was, and an opened or converted one replaces
// it. What opened is written back, and the written file must open and write to the same bytes
// again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "model/limits.h"
#include "model/project_file.h"
#include "model/project_file_write.h"
#include "model/project_model.h"

namespace {

model::ProjectModel& the_model() {
  static const std::unique_ptr<model::ProjectModel> project = model::make_project_model();
  return *project;
}

model::ProjectModel& the_second_model() {
  static const std::unique_ptr<model::ProjectModel> project = model::make_project_model();
  return *project;
}

bool within(std::int32_t v, std::int32_t lo, std::int32_t hi) { return v >= lo && v <= hi; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  model::ProjectModel& m = the_model();
  const auto bytes = std::as_bytes(std::span<const std::uint8_t>(data, size));
  const model::OpenOutcome out = model::open_project_from_bytes(m, bytes, "fuzz.fdr");
  // Every outcome but an opened project carries its message; an older file's conversion tells
  // the user, and nothing asks whether to replace a converted copy here.
  const bool converted = out.status == model::OpenStatus::converted;
  if (out.status == model::OpenStatus::conversion_declined) __builtin_trap();
  if (out.opened() == out.message.has_value()) __builtin_trap();
  if (converted && (out.converted_name != "fuzz Converted.FDR" ||
                    !within(m.TZCURVESELECTION.count, 0, model::kMaxNodes)))
    __builtin_trap();
  if (out.opened() || converted) {
    // What was opened holds every count within the model's limits.
    const bool counts_ok =
        within(m.ANALYSISOPTIONS.NUMPILELENGTHS, 0, model::kMaxPileLengths) &&
        within(m.PILEHEADLOAD.LOADINCREMENTS, 0, model::kMaxLoadSteps) &&
        within(m.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections) &&
        within(m.MATERIALSET[model::kDrivenSet].NUMMATERIALS, 0, model::kMaxMaterials) &&
        within(m.MATERIALSET[model::kBoredSet].NUMMATERIALS, 0, model::kMaxMaterials) &&
        within(m.SOILLAYERTABLE.NUMLAYERS, 0, model::kMaxLayers) &&
        within(m.CPTSTORE.NUMCPT, 0, model::kMaxCptRecords) && m.CPTSTORE.SELECTEDCPT <= m.CPTSTORE.NUMCPT;
    if (!counts_ok) __builtin_trap();

    // Whatever opened can be written, and its file reads back to the same project.
    const model::ProjectFileBytes first = model::project_file_bytes(m);
    if (!first.ok()) __builtin_trap();
    model::ProjectModel& again = the_second_model();
    if (!model::open_project_from_bytes(again, first.bytes, "written.fdr").opened()) __builtin_trap();
    const model::ProjectFileBytes second = model::project_file_bytes(again);
    if (!second.ok() || second.bytes != first.bytes) __builtin_trap();
  }
  return 0;
}
