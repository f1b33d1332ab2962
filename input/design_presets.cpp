/*
 * Fills the design factors with the preset values of a numbered standard, for some standards
 * depending on the pile type, and then clears the first pair of loads. The two annex standards
 * share one routine and differ only in their table. SLSCHECK is read here but not written, so a
 * caller must set it before asking for a preset.
 */
#include "input/design_presets.h"

#include <array>
#include <cstddef>

namespace input {
namespace {

// The annexes' tables, eight values each; the second is the first times 1.1, written out so
// that no product rounds.
constexpr std::array<double, 8> kSingapore{1.6, 1.4, 2.0, 1.7, 1.5, 1.3, 1.7, 1.5};
constexpr std::array<double, 8> kMalaysia{1.76, 1.54, 2.2, 1.87, 1.65, 1.43, 1.87, 1.65};

void set_first(model::DesignFactors& f, double shaft, double base, double total, double tension) {
  f.SHAFTFACTOR1 = shaft;
  f.BASEFACTOR1 = base;
  f.TOTALFACTOR1 = total;
  f.TENSIONFACTOR1 = tension;
}

// A tick moves every lookup one place on: with kSingapore and pile type 1, shaft, base and tension
// are 1.5, 1.7 and 2.0 unticked, 1.3, 1.5 and 1.7 ticked. Only odd positions up to 7 may be asked
// for, or the shift would leave the table.
void annex(model::DesignFactors& f, const std::array<double, 8>& t, std::int32_t pile_type) {
  const std::size_t c = f.SLSCHECK == 1 ? 1 : 0;
  // 1-based positions of the table.
  const auto at = [&](std::size_t i) { return t[i - 1 + c]; };
  if (pile_type == 1) {
    set_first(f, at(5), at(7), at(7), at(3));
  } else if (pile_type == 2 || pile_type == 3) {
    set_first(f, at(1), at(3), at(3), at(3));
  }
  f.MODELFACTOR = 1.4;
}

void uk(model::DesignFactors& f, std::int32_t pile_type) {
  constexpr std::array<double, 3> kBase1{1.0, 1.25, 1.1};
  constexpr std::array<double, 3> kTotal1{1.0, 1.15, 1.1};
  constexpr std::array<double, 3> kBase2{1.3, 1.6, 1.45};
  constexpr std::array<double, 3> kTotal2{1.3, 1.5, 1.4};
  // The test also guards the table index. Type 2 takes base 1.25 and total 1.15, then 1.6 and 1.5
  // in the second set; another type keeps its factors but still gets the model factor and cleared
  // loads below.
  if (pile_type >= 1 && pile_type <= 3) {
    const auto p = static_cast<std::size_t>(pile_type - 1);
    set_first(f, 1.0, kBase1[p], kTotal1[p], 1.25);
    f.SHAFTFACTOR2 = 1.3;
    f.BASEFACTOR2 = kBase2[p];
    f.TOTALFACTOR2 = kTotal2[p];
    f.TENSIONFACTOR2 = 1.6;
  }
  f.MODELFACTOR = 1.4;
  f.COMPRESSIONLOAD2 = 0.0;
  f.TENSIONLOAD2 = 0.0;
}

}  // namespace

void preset_design_factors(model::DesignFactors& f, std::int32_t standard, std::int32_t pile_type) {
  switch (standard) {
    case 1: set_first(f, 1.5, 3.0, 2.5, 2.5); break;
    case 2:
    case 5: set_first(f, 0.5, 0.5, 0.5, 0.5); break;
    case 3: uk(f, pile_type); break;
    case 4:
      set_first(f, 1.3, 1.3, 1.3, 1.6);
      f.MODELFACTOR = 1.4;
      break;
    case 6: annex(f, kSingapore, pile_type); break;
    case 7: annex(f, kMalaysia, pile_type); break;
    // Returning here leaves the loads of an unknown standard untouched as well.
    default: return;
  }
  f.COMPRESSIONLOAD1 = 0.0;
  f.TENSIONLOAD1 = 0.0;
}

}  // namespace input
