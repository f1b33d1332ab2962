/*
 * Sends one point of the pile to the shaft or base routine registered for its model number. The
 * two CALCULATEPOINT functions clear their result, look the case up in a table indexed by that
 * number and call it. A number outside 0 to kMaxModelNumber, or one without a case, yields a null
 * pointer, so the cleared result stands. The null material routines share the case signatures but
 * calculate no resistance and only compose text.
 */
#include "capacity/point_routines.h"

#include <array>

namespace capacity {
namespace {

struct CaseIndex {
  std::array<ShaftCase, kMaxModelNumber + 1> shaft{};
  std::array<BaseCase, kMaxModelNumber + 1> base{};
  std::array<bool, kMaxModelNumber + 1> shaft_reads_height{};
};

// The case table by model number, built once from method_cases().
const CaseIndex& case_index() {
  // A function-local static is built once even if several threads arrive together; afterwards it
  // is only read.
  static const CaseIndex index = [] {
    CaseIndex built;
    for (const MethodCase& c : method_cases()) {
      if (c.model_number < 0 || c.model_number > kMaxModelNumber) continue;
      const auto k = static_cast<std::size_t>(c.model_number);
      // Shaft and base are tested separately, so two rows may fill one number between them, and a
      // null pointer never erases an earlier row's routine.
      if (c.shaft) {
        built.shaft[k] = c.shaft;
        built.shaft_reads_height[k] = c.shaft_toe_height == ToeHeight::read;
      }
      if (c.base) built.base[k] = c.base;
    }
    return built;
  }();
  return index;
}

}  // namespace

ShaftCase shaft_case(std::int32_t model_number) {
  if (model_number < 0 || model_number > kMaxModelNumber) return nullptr;
  return case_index().shaft[static_cast<std::size_t>(model_number)];
}

bool shaft_reads_toe_height(std::int32_t model_number) {
  if (model_number < 0 || model_number > kMaxModelNumber) return false;
  return case_index().shaft_reads_height[static_cast<std::size_t>(model_number)];
}

BaseCase base_case(std::int32_t model_number) {
  if (model_number < 0 || model_number > kMaxModelNumber) return nullptr;
  return case_index().base[static_cast<std::size_t>(model_number)];
}

void CALCULATEPOINTSKINFRICTIONULS(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* CALCTEXT) {
  UNITSHAFTRES = 0.0;
  // The text is not reset here: a number without a case leaves it as it was.
  if (const ShaftCase c = shaft_case(in.MODELNUMBER)) c(in, UNITSHAFTRES, CALCTEXT);
}

void CALCULATEPOINTENDBEARINGULS(const BasePointArgs& in, BasePointResult& out, CalcText* CALCTEXT) {
  out = BasePointResult{};
  // Set before the dispatch, so a number without a base case still ends with this text.
  if (CALCTEXT) set_tbc(*CALCTEXT);
  if (const BaseCase c = base_case(in.MODELNUMBER)) c(in, out, CALCTEXT);
}

// Prints UNITSHAFTRES as it arrives, which is 0 through the dispatcher above.
void null_material_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text) {
  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, "Null material - Ultimate Shaft Resistance Calculation");
  t.depth(in.CALCDEPTH);
  t.number({"Ultimate Shaft Resistance, fs (kPa) = ", "Ultimate Shaft Resistance, fs (lbf/ft^2) = "},
           UNITSHAFTRES, TextUnit::stress);
  t.finish();
}

void null_material_base(const BasePointArgs& in, BasePointResult& out, CalcText* text) {
  out.UNITBASERESANNULUS = 0.0;
  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, "Null material - Ultimate End Bearing Resistance Calculation");
  t.depth(in.CALCDEPTH);
  t.number({"Ultimate End Bearing Resistance, fb (kPa) = ",
            "Ultimate End Bearing Resistance, fb (lbf/ft^2) = "},
           out.UNITBASERES, TextUnit::stress);
  t.finish();
}

}  // namespace capacity
