#pragma once
// The ground profile's display options: eleven flags and the CPT profile colour, kept by the
// main program for its life and never saved with a project. A flag shows its item only when it
// equals 1.

#include <array>
#include <cstdint>

namespace profile {

// The flags in the order the Display Options dialog lists them.
enum DisplayFlag : int {
  kShowSoilLayerName,
  kShowWaterTable,
  kShowPileLength,
  kShowLevelAndDepth,
  kShowPileSection,
  kShowLayerThickness,
  kShowPileLoading,
  kShowPileToeLevel,
  kShowSoilStrength,
  kShowMaterialModel,
  kShowCptProfile,
  kDisplayFlagCount
};

struct DisplaySettings {
  std::array<std::int32_t, kDisplayFlagCount> shown{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::int32_t cpt_profile_colour = 16711808;  // red 128, green 0, blue 255
};

[[nodiscard]] inline bool flag_on(const DisplaySettings& d, DisplayFlag f) {
  return d.shown[static_cast<std::size_t>(f)] == 1;
}

}  // namespace profile
