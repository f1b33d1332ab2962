#pragma once
// The short-pile schematic of the input figure's left half (the ground, the pile, its loads and
// its length), in its current form and in the earlier form with marked positive directions.

#include <string_view>

namespace tools::detail {

struct Schematic {
  // The earlier form: a frame round the half, palette colours after the pile, "(+)" labels and
  // the moment higher up.
  bool early = false;
  // The lateral force: its shaft, the base and tip of its head, its label's x.
  float shaft_from = -3.0f, shaft_to = 3.0f;
  float head_base = 3.0f, head_tip = 4.0f;
  float label_x = 4.5f;
  std::string_view lateral_label = "Lateral Force, H";
};

// Into the left half of the current target, which it erases first; units x -20 to 20,
// y -20 to 25. The labels are drawn under the proportion rule in force.
void short_pile_schematic(const Schematic& s);

}  // namespace tools::detail
