// The input check of the earlier capacity runs.

#include "model/input_check.h"

#include <algorithm>
#include <cstdint>

#include "model/levels.h"

namespace model {
namespace {
constexpr std::int32_t kNullType = 1;
constexpr std::int32_t kDry = 0;
constexpr std::int32_t kWet = 1;
}  // namespace

std::int32_t VERIFYINPUTFILEFDR(ProjectModel& project) {
  const SoilLayerProps& props = project.SOILLAYERPROPS;
  const SoilLayerTable& table = project.SOILLAYERTABLE;
  const int n = std::clamp(table.NUMLAYERS, 0, kMaxLayers);
  const double max_length = project.ANALYSISOPTIONS.MAXPILELENGTH;

  // Soil types may be any int32 in a damaged file: summed wide so they cannot overflow.
  std::int64_t type_sum = 0;
  double null_thickness = 0.0, total_thickness = 0.0;
  for (int i = 1; i <= n; ++i) {
    type_sum += props.OLDSOILTYPE[i];
    total_thickness += table.LAYERTHICKNESS[i];
    if (props.OLDSOILTYPE[i] == kNullType) null_thickness += table.LAYERTHICKNESS[i];
  }
  if (type_sum == n) return kOnlyNullLayers;
  // The pile length against summed thicknesses: a pile ending on the null layers' bottom lies
  // within them, one ending on the last bottom does not lie below the layers (depth_order: the
  // sums round apart from the length typed).
  if (depth_order(null_thickness, max_length) >= 0) return kPileWithinNullLayers;
  for (int i = 2; i <= n; ++i)
    if (props.OLDSOILTYPE[i] == kNullType && props.OLDSOILTYPE[i - 1] != kNullType)
      return kNullBelowStrength;
  if (depth_order(max_length, total_thickness) > 0) return kPileBelowLayers;
  for (int i = 2; i <= n; ++i)
    if (props.BELOWWATERTABLE[i] == kDry && props.BELOWWATERTABLE[i - 1] == kWet)
      return kDryBelowWet;
  PileInfo& pile = project.PILEINFO;
  pile.PILEWIDTH = pile.CURRENTDIMS[1];
  if (5.0 * pile.PILEWIDTH >= max_length) return kPileShorterThanFiveDiameters;
  return kInputCheckPassed;
}

}  // namespace model
