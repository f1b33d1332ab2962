#pragma once
// The x-axis title of a capacity chart and the design-load line its item asks for.

#include <string_view>

namespace results {

enum class DesignLine { none, compression, tension };

struct AxisTitle {
  std::string_view text;  // empty: no title (and no line)
  DesignLine line = DesignLine::none;
};

// The page chart's item list (all sections) and the open-pipe list, by design standard
// (1 to 7), item and unit system (1 SI, anything else English).
[[nodiscard]] AxisTitle capacity_axis_title(int standard, int item, int unit_system);
[[nodiscard]] AxisTitle pipe_axis_title(int standard, int item, int unit_system);

}  // namespace results
