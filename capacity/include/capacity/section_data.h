#pragma once
// The records of one pile section's capacity calculation: its input (the depth grid, the
// section, the ground and the selected CPT, all SI), the node arrays prepared from it
// (CALCULATEFUNDARAINPUTDATA), and the resistance profiles computed on them. Node arrays are
// 1-based (node 1 = pile head) and sized for 501 nodes; the (N+1) x N tables are stored
// node-fastest, entry (j, i) at (i - 1) (N + 1) + (j - 1). The records are large: make them
// with the make_* functions below, never on the stack.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "capacity/calc_text.h"
#include "capacity/point_args.h"
#include "capacity/status.h"
#include "model/limits.h"
#include "model/tables.h"

namespace model {
struct CptStore;
}

namespace capacity {

struct CptWork;  // the CPT working arrays, cpt_interpretation.h

inline constexpr int kMaxNodes = model::kMaxNodes;              // 501
inline constexpr int kMaxPileLengths = model::kMaxPileLengths;  // 500
inline constexpr int kMaxLayers = model::kMaxLayers;
inline constexpr int kCurvePoints = model::kMaxUserCurvePoints;  // 10

template <typename T>
using NodeArray = model::Array<T, kMaxNodes>;
using NodeParams = model::Array<MaterialParams, kMaxNodes>;  // [node][P]
using CurveValues = model::Array<double, kCurvePoints>;

// Index of entry (j, i), node j = 1..N+1, toe index i = 1..N, of an (N+1) x N table.
constexpr std::size_t table_index(int n, int j, int i) {
  return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n + 1) + static_cast<std::size_t>(j - 1);
}
inline constexpr std::size_t kMaxTableEntries =
    static_cast<std::size_t>(kMaxNodes) * static_cast<std::size_t>(kMaxPileLengths);

// One soil layer as the section sees it: its material of the pile type's set, its limits and
// its settlement-model settings.
struct LayerInput {
  std::int32_t model_number = 0;  // MATERIALMODELNUMBER
  double thickness = 0.0;         // m
  MaterialParams params{};        // P1 .. P8
  double fs_max = 0.0;            // kPa
  double fb_max = 0.0;            // kPa
  std::int32_t colour = 0;
  double tz_model = 0.0;          // TZMODELINDEX, as a real
  double qz_model = 0.0;          // QZMODELINDEX, as a real
  double tz_modulus = 0.0;        // Ef/Em
  double residual_ratio = 0.0;
  double modulus = 0.0;           // E of the soil, kPa
  double poisson = 0.0;
  double eps50 = 0.0;
  std::int32_t tz_points = 0;     // user T-Z curve
  CurveValues tz_y{};             // t/tmax
  CurveValues tz_x{};             // z/D
  std::int32_t qz_points = 0;     // user Q-Z curve
  CurveValues qz_y{};             // Q/Qp
  CurveValues qz_x{};             // z/D
};

// Everything one section's calculation reads, in SI.
struct SectionInput {
  // Depth grid: nodes k = 1..N+1 at z0 + (k - 1) Lmax / N.
  std::int32_t N = 0;
  double Lmax = 0.0;  // m
  double z0 = 0.0;    // m, pile head below the top of layer 1

  // Pile section.
  std::int32_t section = 0;       // 1..10, the row of PILESECTIONTABLE (0 when made by hand)
  std::int32_t SECTIONTYPE = 0;   // 1..6
  double d1 = 0.0;                // SECTIONDIAMETER
  double d2 = 0.0;                // SECTIONDIM2
  double d3 = 0.0;
  double d4 = 0.0;
  std::int32_t PIPEENDCODE = 1;   // 1 closed, 2 open
  std::int32_t CLOSEDFLAG = 1;    // 0 only for a pipe with end code 2
  std::int32_t lcpc_category = 1;  // friction category for alpha, 1..18
  std::int32_t lcpc_group = 1;     // bearing group for kc
  std::int32_t n_above = 0;        // end-bearing zone, nodes above the toe (0..N)
  std::int32_t n_below = 0;        // and below

  // Run options.
  std::int32_t pile_type = 1;          // 1 driven, otherwise bored
  std::int32_t unit_system = 1;        // UNITSYSTEM of the project (the model is SI meanwhile)
  std::int32_t TEXTUNITSYSTEM = 1;     // units of the calculation texts
  std::int32_t COMPRESSIONFLAG = 1;    // 1 when the settlement load is 0 or more
  double ROUGHNESSRCLA = 0.0;          // m
  std::int32_t ENDBEARINGLOADING = 1;  // 1 undrained, 2 drained
  double shaft_reduction = 0.8;        // internal shaft of open-ended pipes

  // Ground.
  double zw = 0.0;  // m, water table below the top of layer 1
  std::int32_t layer_count = 0;
  model::Array<LayerInput, kMaxLayers> layers{};

  // CPT for the pile analysis: the record number (0 none) and the distance of its testing top
  // below the pile head, m (the run converts the store's value with the other lengths).
  std::int32_t selected_cpt = 0;
  double cpt_top_distance = 0.0;
};

// The node arrays of one section (outputs of CALCULATEFUNDARAINPUTDATA).
struct SectionNodeData {
  std::int32_t N = 0;

  NodeArray<double> z{};                   // m
  NodeArray<std::int32_t> MODELNUMBER{};
  NodeArray<std::int32_t> layer{};         // the soil layer whose data the node takes
  NodeParams base_params{};                // P1..P8 for the base routine
  NodeParams shaft_params{};               // P1..P8 for the shaft routine
  NodeArray<double> EFFSTRESS{};           // kPa
  NodeArray<double> CRITDEPTHSTRESS{};     // kPa
  NodeArray<double> FSMAX{};               // kPa
  NodeArray<double> FBMAX{};               // kPa
  NodeArray<double> EQUIVRADIUS{};         // m, R*, the same at every node
  NodeArray<double> AREARATIO{};           // Ar, the same at every node
  double null_thickness = 0.0;             // m, layers of material 100 together
  NodeArray<double> rock_p6{};             // P6, P7 of the base set for rock models, else 0
  NodeArray<double> rock_p7{};

  // CPT values at the nodes (MPa; Ic none).
  NodeArray<double> qca{};
  NodeArray<double> qc{};
  NodeArray<double> qt_average{};
  NodeArray<double> qt{};
  NodeArray<double> ic{};

  // Settlement inputs.
  NodeArray<std::int32_t> colour{};
  NodeArray<std::int32_t> tz_model{};
  NodeArray<std::int32_t> qz_model{};
  NodeArray<double> tz_modulus{};
  NodeArray<double> residual_ratio{};
  NodeArray<double> modulus{};
  NodeArray<double> poisson{};
  NodeArray<double> eps50{};
  NodeArray<std::int32_t> tz_points{};     // 2 at a node without layer data
  model::Array<CurveValues, kMaxNodes> tz_x{};
  model::Array<CurveValues, kMaxNodes> tz_y{};
  NodeArray<std::int32_t> qz_points{};
  model::Array<CurveValues, kMaxNodes> qz_x{};
  model::Array<CurveValues, kMaxNodes> qz_y{};

  // Heights above the toe h(m, i), (N+1) x N node-fastest; room for N = 500.
  std::vector<double> heights = std::vector<double>(kMaxTableEntries, 0.0);

  double& h(int m, int i) { return heights[table_index(N, m, i)]; }
  double h(int m, int i) const { return heights[table_index(N, m, i)]; }
};

// The resistance profiles of one section: shaft table, base and zone means, totals, self weight.
struct SectionResistance {
  std::int32_t N = 0;

  // Shaft table fs(j, i), kPa, (N+1) x N node-fastest.
  std::vector<double> shaft = std::vector<double>(kMaxTableEntries, 0.0);
  model::Array<CalcText, kMaxNodes> shaft_text{};
  model::Array<CalcText, kMaxNodes> base_text{};

  // Node k taken as the toe.
  NodeArray<double> plugged_force{};       // kN
  NodeArray<double> annulus_force{};       // kN
  NodeArray<double> plugged_force_mean{};  // kN, over the end-bearing zone
  NodeArray<double> annulus_force_mean{};  // kN
  NodeArray<double> unit_base{};           // kPa, UNITBASERES
  NodeArray<double> unit_base_annulus{};   // kPa, UNITBASERESANNULUS

  // Toe at node k (pile length (k - 1) dz).
  NodeArray<double> Qs{};                  // kN
  NodeArray<double> segment_force{};       // kN, longest pile, between nodes k - 1 and k
  NodeArray<double> Qb{};                  // kN

  NodeArray<double> self_weight{};         // kN, pile down to node k

  double& fs(int j, int i) { return shaft[table_index(N, j, i)]; }
  double fs(int j, int i) const { return shaft[table_index(N, j, i)]; }
};

std::unique_ptr<SectionInput> make_section_input();
std::unique_ptr<SectionNodeData> make_section_node_data();
std::unique_ptr<SectionResistance> make_section_resistance();

// CALCULATEFUNDARAINPUTDATA: the node arrays of one section. The store holds the CPT selected
// for the pile analysis (input.selected_cpt), which is interpreted into cpt_work; the
// interpretation writes qt and Ic back into its record. A refused interpretation refuses the
// section; the node data are then not to be used.
[[nodiscard]] Status CALCULATEFUNDARAINPUTDATA(const SectionInput& input, model::CptStore& store,
                                               CptWork& cpt_work, SectionNodeData& nodes);
// The same with the CPT working arrays needed only when the section reads a CPT: null otherwise.
[[nodiscard]] Status CALCULATEFUNDARAINPUTDATA(const SectionInput& input, model::CptStore& store,
                                               CptWork* cpt_work, SectionNodeData& nodes);

}  // namespace capacity
