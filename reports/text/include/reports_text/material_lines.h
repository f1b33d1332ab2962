#pragma once
// A soil layer's material lines as texts: the capacity model that the material's model number
// picks, with its parameters, and the layer's T-Z and Q-Z curve models with their parameters,
// user curve tables and resistance limits. The text results file and the printed material page
// take their lines from here; the few places where the two differ are chosen by the target.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/project_model.h"

namespace reports_text {

enum class MaterialLinesFor : std::uint8_t { text_file, printed_page };

enum class MaterialLineKind : std::uint8_t {
  model,         // "- Axial Capacity Analysis Model: ...", "- TZ Curve Model - ...", a user curve title
  parameter,     // a label with its value, or a fixed remark ("- Imported CPT File is used")
  blank,         // the text file's empty lines around a user curve table
  curve_header,  // the column titles of a user curve
  curve_row,     // one point of a user curve
};

// UNITTEXTS: the units the material lines name between a label and its value, by quantity.
struct UnitTexts {
  std::string_view unit_weight;       // "(kN/m^3)", "(pcf)"
  std::string_view stress;            // "(kPa)", "(psf)"
  std::string_view stress_per_depth;  // "(kPa/m)", "(pcf)"
  std::string_view length;            // "(m)", "(ft)"
};

// The unit texts of a unit system: unit_flag 1 is SI, any other value English.
UnitTexts UNITTEXTS(std::int32_t unit_flag);

struct MaterialLine {
  MaterialLineKind kind = MaterialLineKind::parameter;
  std::string text;  // trailing blanks cut
};

// The capacity model title of a model number ("API Soft Clay - Driven Pile"); empty for a
// number without a model.
std::string_view capacity_model_title(std::int32_t model_number);

// "- Axial Capacity Analysis Model: " with the title, then the model's parameter lines; nothing
// for a number without a model. With a CPT record selected, the CPT-based models name the
// imported record in place of their cone lines. unit_flag 1 is SI, any other value English.
std::vector<MaterialLine> capacity_model_lines(std::int32_t model_number,
                                               const model::Array<double, model::kMaterialParams>& params,
                                               bool cpt_selected, std::int32_t unit_flag,
                                               MaterialLinesFor target);

// The curve models that index 0 names for a model number: the curves the analysis applies,
// model::kNoCurve where it applies none.
std::int32_t automatic_tz_model(std::int32_t model_number);
std::int32_t automatic_qz_model(std::int32_t model_number);

// The T-Z lines, the Q-Z lines and the fs-max and fb-max lines of layer `layer` (1..50).
// model_number is that of the layer's material, or 0 when the layer names no material (an
// automatic choice then writes no model line). An index outside its list writes no model line.
std::vector<MaterialLine> load_transfer_lines(const model::ProjectModel& project, int layer,
                                              std::int32_t model_number, MaterialLinesFor target);

// Everything of one layer: its material's name (trailing blanks cut), whether the layer names a
// material of the pile type's set, and the two groups of lines. A layer without a material has
// an empty name and no capacity lines.
struct LayerMaterialLines {
  bool has_material = false;
  std::string name;
  std::vector<MaterialLine> capacity;
  std::vector<MaterialLine> load_transfer;
};

LayerMaterialLines layer_material_lines(const model::ProjectModel& project, int layer,
                                        MaterialLinesFor target);

}  // namespace reports_text
