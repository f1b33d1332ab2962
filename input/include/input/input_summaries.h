#pragma once
// The soil layer and pile input summaries: read-only grids of one text column per layer or
// section, filled from the project as it stands. The values are shown in the project's unit
// system as stored; only the labels follow the unit flag. The older pile summary fills the grid
// of dialog 206, which must already be loaded.

#include <array>
#include <cstdint>
#include <string>

#include "model/project_model.h"
#include "resources/names/input_summaries.h"

namespace input {

inline constexpr int kSoilSummaryDialog = res::input_summaries::soil_summary_dialog;
inline constexpr int kPileSummaryDialog = res::input_summaries::pile_summary_dialog;
inline constexpr int kOlderPileSummaryDialog = res::input_summaries::older_pile_summary_dialog;
inline constexpr int kSummaryGrid = res::input_summaries::soil_summary_grid;
inline constexpr int kOlderPileSummaryGrid = res::input_summaries::older_pile_summary_grid;
inline constexpr int kSoilSummaryRows = 44;
inline constexpr int kPileSummaryRows = 14;
inline constexpr int kOlderPileSummaryRows = 13;

using SoilSummaryTexts = std::array<std::string, kSoilSummaryRows>;
using PileSummaryTexts = std::array<std::string, kPileSummaryRows>;
using OlderPileSummaryTexts = std::array<std::string, kOlderPileSummaryRows>;

// The row labels: SI for unit flag 1, English units for any other value.
[[nodiscard]] SoilSummaryTexts GETPROPERTYITEMTXT(std::int32_t unit_flag);
// The value texts of layer 1..SOILLAYERTABLE.COUNT, trimmed; "-" where nothing applies. A
// layer whose material is outside the set shows only its own rows (thickness, curve choices,
// fs-max and fb-max).
[[nodiscard]] SoilSummaryTexts GETPROPERTYVALTXT(const model::ProjectModel& project, int layer);
// Loads (or selects) dialog 108 and fills its grid; each layer's colour is stored in its
// per-layer record. Does not show the dialog.
void SHOWSOILLAYERINPUTSUMMARY(model::ProjectModel& project);

[[nodiscard]] PileSummaryTexts GETPILEPROPERTYITEMTXT(std::int32_t unit_flag);
// Section 1..PILESECTIONTABLE.COUNT. A pipe section leaves its toe option in the working toe
// option (PILEINFO.PLUGGED).
[[nodiscard]] PileSummaryTexts GETPILEPROPERTYVALTXT(model::ProjectModel& project, int section);
void SHOWPILEINPUTSUMMARY(model::ProjectModel& project);

// The older variant: labels in inches for English units, values from the current-pile record.
[[nodiscard]] OlderPileSummaryTexts older_pile_summary_labels(std::int32_t unit_flag);
[[nodiscard]] OlderPileSummaryTexts older_pile_summary_values(const model::ProjectModel& project);
// Copies each section into the current-pile record and fills grid 1506 of the loaded dialog 206.
void LOADPILEINPUTSUMMARY(model::ProjectModel& project);

}  // namespace input
