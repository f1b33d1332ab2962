#pragma once
// The two point routines: one dispatch on the node's material model number. Each method adds
// its shaft case and its base case in ONE place, the case table of method_cases.cpp, keyed by
// model number; numbers that share a case list the same function.

#include <cstdint>
#include <span>

#include "capacity/calc_text.h"
#include "capacity/point_args.h"
#include "model/material_codes.h"

namespace capacity {

// A method's case. The prologue has run: fs is 0, the base outputs are 0 and the base text is
// "TBC". `text` is the builder's target; it is null when the caller keeps no text of this call,
// and the case then composes none (CalcTextBuilder does that by itself).
using ShaftCase = void (*)(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);
using BaseCase = void (*)(const BasePointArgs& in, BasePointResult& out, CalcText* text);

// Whether a shaft case reads the node's height above the toe. One that does not gives every toe
// position of a node the same fs, so the shaft table computes it once per node; a case is
// taken to read it unless its table line says otherwise.
enum class ToeHeight : std::uint8_t { read, unread };

struct MethodCase {
  std::int32_t model_number;
  ShaftCase shaft;  // null: the number has no shaft case
  BaseCase base;    // null: no base case
  ToeHeight shaft_toe_height = ToeHeight::read;
};

// Model numbers with a case lie in 1..kMaxModelNumber.
inline constexpr std::int32_t kMaxModelNumber = 299;
using model::kNullMaterial;

// The case table (method_cases.cpp).
std::span<const MethodCase> method_cases();

// The cases of one number, or null when it has none.
ShaftCase shaft_case(std::int32_t model_number);
BaseCase base_case(std::int32_t model_number);
// Whether the number's shaft fs may change with the toe position: its case reads the height
// above the toe. A number without a case gives 0 at every position.
bool shaft_reads_toe_height(std::int32_t model_number);

// The unit shaft resistance fs at one node for one toe position. A number without a case
// gives fs = 0 and leaves the text as it was. A null text composes nothing.
void CALCULATEPOINTSKINFRICTIONULS(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* CALCTEXT);

// The unit base resistance at one node taken as the toe. The text starts as "TBC"; a number
// without a case leaves it so, with all outputs 0.
void CALCULATEPOINTENDBEARINGULS(const BasePointArgs& in, BasePointResult& out, CalcText* CALCTEXT);

// Signatures of the two routines, so that callers can be given another (tests).
using ShaftPointFn = void (*)(const ShaftPointArgs&, double&, CalcText*);
using BasePointFn = void (*)(const BasePointArgs&, BasePointResult&, CalcText*);

// Null material (100), both routines.
void null_material_shaft(const ShaftPointArgs& in, double& UNITSHAFTRES, CalcText* text);
void null_material_base(const BasePointArgs& in, BasePointResult& out, CalcText* text);

}  // namespace capacity
