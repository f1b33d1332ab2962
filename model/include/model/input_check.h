#pragma once
// The check of the ground profile and the pile that the earlier capacity runs make first.

#include <cstdint>

#include "model/project_model.h"

namespace model {

// Codes of the first check that fails; the run's closing message holds their texts.
inline constexpr std::int32_t kInputCheckPassed = 0;
inline constexpr std::int32_t kOnlyNullLayers = 21;
inline constexpr std::int32_t kPileWithinNullLayers = 22;
inline constexpr std::int32_t kNullBelowStrength = 23;
inline constexpr std::int32_t kPileBelowLayers = 24;
inline constexpr std::int32_t kDryBelowWet = 25;
inline constexpr std::int32_t kPileShorterThanFiveDiameters = 28;

// Checks the older layer list (SOILLAYERPROPS soil types and dry/wet flags, with the layer
// thicknesses of SOILLAYERTABLE), the maximum pile length and the current pile's diameter, in
// that order, and returns 0 or the code of the first check that fails. Layers beyond 0..50 are
// never read. Reaching the last check copies the current pile's first dimension into
// PILEINFO.PILEWIDTH, whatever its outcome. The diameter and the pile length are both in the
// project's length unit (m or ft), so one comparison serves both unit systems.
// Departure: a project in English units compares them with no factor of 12. The pile's
// dimensions are held in feet there, as its length is, not in inches; a factor of 12 would
// make the check pass every pile shorter than 60 diameters.
std::int32_t VERIFYINPUTFILEFDR(ProjectModel& project);

}  // namespace model
