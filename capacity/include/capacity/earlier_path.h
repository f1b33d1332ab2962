#pragma once
// The earlier capacity path: its own shaft and end-bearing methods over the older layer list,
// one node grid from the pile head to the maximum pile length, base forces combined with the
// transitions towards the neighbouring layers. All values SI: m, kPa, kN, kN/m3.
//
// The layer list it reads is the older one translated to current model numbers and parameter
// units (model::translate_older_layer): every parameter is in the unit the current method of
// that number takes, and a formula written for another unit converts from it where it is used.

#include <array>
#include <cstdint>
#include <span>

#include "capacity/calc_text.h"
#include "capacity/point_args.h"
#include "capacity/status.h"
#include "model/limits.h"
#include "model/unit_conversion.h"

namespace capacity {

inline constexpr int kEarlierMaxSegments = model::kMaxNodes - 1;  // N at most 500

// The shaft routine's inputs at one node.
struct EarlierNode {
  std::int32_t model = 0;        // material model number of the node's layer
  MaterialParams params{};       // P1..P8 of the node's layer
  double depth_in_layer = 0.0;   // m below the top of the node's layer
  double eff_stress = 0.0;       // kPa
  double crit_stress = 0.0;      // kPa, at the critical depth (123)
  double fs_max = 0.0;           // kPa, the layer's limit
};

// The section and grid the shaft routine works on.
struct EarlierShaftSection {
  std::int32_t n = 0;            // segments; nodes 0..n
  double d1 = 0.0;               // m, D
  double d2 = 0.0;               // m
  double max_length = 0.0;       // m, Lmax
  double head_depth = 0.0;       // m, z0
  std::int32_t section_type = 0;
  std::int32_t plugged = 1;      // 1 plugged base (read by 105)
  std::int32_t loading = 1;      // 1 compression, else tension (124..127)
};

// CALCULATEPILEULTIMATESHAFTFRICTION: fs of nodes 0..n (fs[k], nodes[k]); a node whose model
// number has no earlier shaft case gets 0 and a blank text. texts may be empty (no text is
// composed); otherwise it holds n + 1 texts. Nothing is done for n outside 1..500 or spans too
// short for n + 1 nodes. The API, USACE and user-defined driven sands leave their friction
// angle P2 in the node's seventh parameter, the ICP and UWA sands the interface angle from qc.
void CALCULATEPILEULTIMATESHAFTFRICTION(const EarlierShaftSection& section, std::span<EarlierNode> nodes,
                                        std::span<double> fs, std::span<CalcText> texts);

// True when the earlier shaft routine has a case for the number.
bool has_earlier_shaft_case(std::int32_t model_number);

// The first strength grown with depth (P2 + P8 times the depth below the layer's top) that a
// routine read and that finite values made infinite or not a number: its layer (0-based), the
// depth (m) it was read at and its value.
struct StrengthWatch {
  bool found = false;
  int layer = 0;
  double depth = 0.0;
  double value = 0.0;
};

// The translated older layer list in SI, layers 0..count-1 from the top (spans of at least
// count entries; count at most 50).
struct EarlierLayers {
  std::int32_t count = 0;
  std::span<const double> thickness;           // m
  std::span<const std::int32_t> soil_type;     // 1 null, 2 clay, 3 sand, 4 rock
  std::span<const std::int32_t> model;         // translated material model number
  std::span<const std::int32_t> strength_code; // 1 friction angle, 2 SPT-N, else cone
  std::span<const MaterialParams> params;      // P1 total unit weight, P2 strength, P8 its rate
  std::span<const double> fs_max;              // kPa
  std::span<const double> fb_max;              // kPa
  double water_table = 0.0;                    // m below the top of the first layer
  StrengthWatch* watch = nullptr;              // where the end-bearing routines note one; none
  // Per layer, 1 when P2 and P8 were finite as entered, before the translation scaled them (a
  // cone value in MPa to kPa); empty: as held in params.
  std::span<const std::uint8_t> entered_finite;
};

// The older layer copies (in SI) translated to current model numbers and parameter units, held
// 0-based for the routines: a layer whose older method has no current one has model number 0
// and so no method on this path.
struct EarlierLayerData {
  std::int32_t count = 0;
  std::array<double, model::kMaxLayers> thickness{}, fs_max{}, fb_max{};
  std::array<std::int32_t, model::kMaxLayers> soil_type{}, model{}, strength_code{};
  std::array<MaterialParams, model::kMaxLayers> params{};
  std::array<std::uint8_t, model::kMaxLayers> entered_finite{};
  double water_table = 0.0;

  EarlierLayers view() const;
};
void translate_older_layers(const model::OlderLayerCopies& copies, std::int32_t pile_type, double water_table,
                            EarlierLayerData& out);

// The section the end-bearing routines work on, with its properties and the end-bearing zone.
struct EarlierBaseSection {
  double d1 = 0.0, d2 = 0.0;   // m
  std::int32_t section_type = 0;
  double gross_area = 0.0;     // m2, Ag
  double net_area = 0.0;       // m2, An
  double zone_above = 0.0;     // m above the toe; 1e-6 m or less, negative or not finite: none
  double zone_below = 0.0;     // m below the toe
};

struct EarlierBaseForces {
  double gross = 0.0;  // kN, Rg over Ag
  double net = 0.0;    // kN, Rn over An
};

// POINTENDBEARINGULS: the base forces by the method of the layer at depth z (top <= z < bottom;
// at or below the last layer, the last layer). A number without an end-bearing case, a section
// type its case does not know, or no layers give 0.
EarlierBaseForces POINTENDBEARINGULS(double z, const EarlierBaseSection& section, const EarlierLayers& layers);
// The transitions towards the layer above and the layer below over the section's zones.
EarlierBaseForces CALCULATEPILEULTIMATEENDBEARINGUPPERLAYER(double toe_depth, const EarlierBaseSection& section,
                                                            const EarlierLayers& layers);
EarlierBaseForces CALCULATEPILEULTIMATEENDBEARINGLOWERLAYER(double toe_depth, const EarlierBaseSection& section,
                                                            const EarlierLayers& layers);
// The base forces of a toe at z0 + z: in clay or sand the smallest of the toe value and the
// transitions (rock next to the toe keeps the toe value on its side), in rock the toe value, in
// a null layer, another soil type or without layers 0.
EarlierBaseForces CALCULATEPILEULTIMATEENDBEARING(double head_depth, double z, const EarlierBaseSection& section,
                                                  const EarlierLayers& layers);

// What the totals of one section take (CALCULATETOTALULSFSFB's arguments, grouped).
struct EarlierSectionInput {
  std::int32_t n = 0;                     // segments, 1..500
  double d1 = 0.0, d2 = 0.0, d3 = 0.0, d4 = 0.0;  // m, the section's dimensions
  double max_length = 0.0;                // m, Lmax
  double head_depth = 0.0;                // m, h0
  std::int32_t pile_type = 1;
  std::int32_t section_type = 0;
  EarlierLayers layers;
  std::int32_t plugged = 1;               // 1 plugged base with the gross area
  double shaft_reduction = 0.0;           // internal shaft of open pipes
  double zone_above = 0.0;                // m, the end-bearing zone
  double zone_below = 0.0;                // m
  std::int32_t load_direction = 1;        // 1 compression
};

// Its outputs, nodes 0..n at [0..n].
struct EarlierSectionResults {
  using Nodes = std::array<double, model::kMaxNodes>;
  std::int32_t n = 0;
  Nodes eff_stress{};   // kPa, the shaft routine's input
  Nodes fs{};           // kPa
  Nodes fb{};           // kPa, Qb over the base area in use
  Nodes segment{};      // kN, F_k (F_0 = 0)
  Nodes base{};         // kN, Qb with the toe at node k
  Nodes shaft{};        // kN, Qs = F_0 + .. + F_k
  double base_area = 0.0;  // m2, the area Qb is taken over
};

// CALCULATEUNITULSFSFB: the node inputs from the layers, fs by the shaft routine, Qb at every
// toe and the segment forces. The plugged base takes Rg over Ag and the outer perimeter; an
// unplugged pipe or H section Rn over An with the inner wall (pipe) or every face (H); any other
// unplugged section is solid and takes Rg, Ag and the outer perimeter. N outside 1..500, a first
// dimension that is not positive and finite, or a maximum length or a head depth that is not
// finite is refused and nothing is written. Stresses and strengths below 0 or not numbers count
// as 0, as on the current path; a strength that finite values make infinite or not a number
// where a routine reads it is refused (StatusCode::unfinite_value), its results left unfinished.
[[nodiscard]] Status CALCULATEUNITULSFSFB(const EarlierSectionInput& in, EarlierSectionResults& out);
// CALCULATETOTALULSFSFB: the above, then the shaft capacity summed from the head.
[[nodiscard]] Status CALCULATETOTALULSFSFB(const EarlierSectionInput& in, EarlierSectionResults& out);

// The API limit on fs of the earlier 121 and 122, kPa, from the friction angle (degrees).
double earlier_api_shaft_limit(double phi);
// The API limit on fb of the earlier 121 and 122, kPa.
double earlier_api_base_limit(double phi);

}  // namespace capacity
