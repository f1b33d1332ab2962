#pragma once
// The outcome of a capacity step. A section whose input cannot be computed is refused as a
// whole: the status names the offending value, and the caller keeps no partial results.

#include <cstdint>
#include <optional>
#include <string_view>

namespace capacity {

enum class StatusCode : std::int32_t {
  ok = 0,
  pile_lengths,     // N outside 1..500
  max_length,       // Lmax <= 0 or not finite
  section_number,   // not a row of the section table
  section_type,     // outside 1..6
  section_dimension,
  layer_count,      // 0 or above 50
  layer_material,   // a layer's material index outside its set
  selected_cpt,     // SELECTEDCPT outside 0..count
  cpt_point_count,  // outside 0..10,000
  cpt_settings,     // a CPT interpretation setting that cannot be used (pa <= 0 or not finite)
  head_depth,       // the pile head depth not finite
  input_value,      // a value the dialog entering it refuses, or one that is not a number or infinite
  unfinite_value,   // a strength or cone value that finite input made infinite or not a number
};

struct Status {
  StatusCode code = StatusCode::ok;
  // The refused value: its field name ("NUMPILELENGTHS", "SECTIONDIM2", ...), the record, layer
  // or section it belongs to (0 when none) and the value as it was found.
  std::string_view name{};
  std::int32_t index = 0;
  double value = 0.0;
  // input_value: where the value sits ("soil layer", "pile length", "CPT record"; the dialog of
  // a project-wide option, or empty for another single value, the index then 0) and what it must
  // be, as the dialog entering it says: a whole sentence, or what follows the field's label.
  std::string_view place{};
  std::string_view rule{};
  // input_value, section_dimension and cpt_settings: the field's label in its dialog, without
  // the unit (empty: the rule is a whole sentence); the name of the material or CPT record the
  // value belongs to; the CPT point as the Edit CPT Data grid numbers it (0: none) and its depth
  // when the value is not the depth itself. unfinite_value: the name holds what the value is
  // ("strength", "cone resistance qc"), the index its soil layer, the depth the depth (m) it was
  // computed for.
  std::string_view label{};
  std::string_view item{};
  std::int32_t point = 0;
  std::optional<double> depth{};

  constexpr bool ok() const { return code == StatusCode::ok; }
  static constexpr Status success() { return {}; }
};

constexpr Status refuse(StatusCode code, std::string_view name, std::int32_t index, double value) {
  return Status{code, name, index, value, {}, {}, {}, {}, 0, {}};
}

// What finite input made infinite or not a number, in soil layer `layer` at `depth` (m).
constexpr Status unfinite_value(std::string_view what, std::int32_t layer, double depth, double value) {
  Status st = refuse(StatusCode::unfinite_value, what, layer, value);
  st.depth = depth;
  return st;
}

}  // namespace capacity
