// The check of what a run stored for a section: every value a finite number, or the first that is
// not, named with its quantity, its section and its place.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "model/input_ranges.h"
#include "model/limits.h"
#include "model/project_model.h"
#include "model/unit_constants.h"
#include "run_internal.h"
#include "services/fixed_text.h"
#include "services/number_text.h"
#include "services/text_helpers.h"

namespace settlement_run::detail {
namespace {

// What a value that is not finite is, in words.
const char* unfinite_words(double value) {
  if (std::isnan(value)) return "not a number";
  return value > 0.0 ? "infinite" : "infinite and negative";
}

// Points 1..count of a row: the first that is not finite, or 0.
template <typename Row>
int first_unfinite(const Row& row, int count) {
  for (int p = 1; p <= count; ++p)
    if (!std::isfinite(row[p])) return p;
  return 0;
}

// The per-length tables of a selected pile length: what each holds and over how many points.
struct LengthRows {
  const char* what;
  const char* place;  // "node", "point" or "load step"
  int count;
};

}  // namespace

std::string number_text(double value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return "?";
  return std::string(buffer, end);
}

std::string section_label(int section) {
  services::FixedText<2> number;
  services::IntegerToString(section, number.ref(), "(I2)");
  services::IStringAlign(number.ref(), "L");
  return "Pile Section " + std::string(number.trimmed());
}

settlement::SummaryMessage unfinite_result_message(int section, const std::string& what, double value) {
  const std::string where = section >= 1 ? section_label(section) : std::string("The pile");
  return settlement::warning_message(
      where + ": the " + what + " is " + unfinite_words(value) + ".",
      "Review the input values at the top of their ranges (unit weights, dimensions, lengths, loads).");
}

namespace {

// A depth given in m, in the project's length unit with six digits at most ("4.5 m", "13.1234 ft").
std::string depth_text(double metres, std::int32_t units) {
  const bool english = units == model::kUnitsEnglish;
  const double value = english ? metres / model::UnitConstants::m_per_ft : metres;
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  if (error != std::errc()) return "?";
  return std::string(buffer, end) + (english ? " ft" : " m");
}

// "Pile Section s, soil layer l (material)": the layer with the name of its material (of the
// older layer list on the earlier roads).
std::string layer_place(const model::ProjectModel& project, int section, int layer, bool older_layers) {
  std::string_view material;
  if (layer >= 1 && layer <= model::kMaxLayers) {
    if (older_layers) {
      material = project.SOILLAYERPROPS.OLDNAME[layer].trimmed();
    } else if (const int m = model::layer_material(project, layer); m >= 1) {
      material = model::material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE).MATERIALNAME[m].trimmed();
    }
  }
  std::string where = section >= 1 ? section_label(section) : std::string("The pile");
  where += ", soil layer " + number_text(layer);
  if (!material.empty()) where += " (" + std::string(material) + ")";
  return where;
}

// Whether the selected CPT record's stresses, from its depths and unit weights, overflow in the
// interpretation (its values in SI, as a run holds them): Ic then is not a number whatever the
// readings.
bool cpt_stresses_overflow(const model::CptStore& store) {
  const std::int32_t c = store.SELECTEDCPT;
  if (c < 1 || c > model::kMaxCptRecords) return false;
  const int n = std::clamp<int>(store.CPTPOINTCOUNT[c], 0, model::kMaxCptPoints);
  const auto& z = store.CPTDEPTH[c];
  double sigma = 0.0;
  for (int i = 1; i <= n; ++i) {
    sigma = i == 1 ? z[i] * store.CPTSOILWEIGHT[c] : sigma + (z[i] - z[i - 1]) * store.CPTSOILWEIGHT[c];
    const double u0 = (z[i] - store.CPTWATERDEPTH[c]) * store.CPTWATERWEIGHT[c];
    if (!std::isfinite(sigma) || !std::isfinite(u0)) return true;
  }
  return false;
}

// What to change for a value that finite input made infinite or not a number: a cone value
// overflows by the CPT's readings, or by its depths and unit weights, or by an atmospheric
// pressure so small that its reciprocal does.
std::string_view unfinite_value_advice(const model::ProjectModel& project, const capacity::Status& st) {
  const std::string_view name = st.name;
  const bool cone_value = name.find("cone resistance") != std::string_view::npos || name.find(" Ic") != std::string_view::npos;
  if (cone_value && project.CPTSTORE.SELECTEDCPT >= 1 && project.CPTSTORE.SELECTEDCPT <= model::kMaxCptRecords) {
    if (cpt_stresses_overflow(project.CPTSTORE))
      return "Correct the CPT record's depths or reduce its unit weights: the stresses they give are not finite.";
    if (!std::isfinite(1.0 / project.CPTSTORE.CPTATMPRESSURE[project.CPTSTORE.SELECTEDCPT]))
      return "Raise the CPT record's Atmosphere Pressure, Pa.";
  }
  return "Reduce the strength, its rate of change or the CPT's readings there.";
}

}  // namespace

settlement::SummaryMessage capacity_refusal(const model::ProjectModel& project, const capacity::Status& st,
                                            int section, bool older_layers) {
  if (st.code != capacity::StatusCode::unfinite_value) return section_refusal(st, section);
  // Short words: the message holds 256 characters, the material's name among them.
  return settlement::warning_message(
      layer_place(project, section, st.index, older_layers) + ": the " + std::string(st.name) + " at a depth of " +
          depth_text(st.depth.value_or(0.0), project.ANALYSISOPTIONS.UNITFLAG) + " is not a finite number.",
      unfinite_value_advice(project, st));
}

namespace {

// What of a layer's input a stored node value grows from, when it is the layer's own.
enum class Behind : std::uint8_t {
  pile,         // the pile, the loads and the lengths: no layer
  unit_weight,  // the unit weights of the layer and of those above it
  shaft,        // the layer's shaft resistance
  shaft_sum,    // the shaft resistance of the layers down to the node, times the perimeter
  base,         // the layer's end bearing resistance
};

struct NodeQuantity {
  const model::NodeValues* table;
  std::string_view name;
  Behind behind;
};

// The label of the field of the layer's material that enters or limits fs (or fb), read by the
// run; empty when the method computes it from the strength alone.
std::string_view resistance_label(const model::ProjectModel& project, int layer, std::string_view symbol) {
  const int m = model::layer_material(project, layer);
  if (m < 1) return {};
  const std::int32_t number = model::material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE).MODELNUMBER[m];
  const bool cpt = project.CPTSTORE.SELECTEDCPT > 0;
  for (const model::ParamField& f : model::material_param_fields(number)) {
    if (f.hidden || (cpt && f.with_cpt != model::WithCpt::same)) continue;
    const std::string_view label = services::trimmed(f.label);
    if (label.ends_with(symbol)) return label;
  }
  return {};
}

// The node of 1..n whose unit shaft resistance is the largest (or not a number), where the
// shaft resistances down to node n, summed over the lengths between the nodes, outgrow the
// section's perimeter they are multiplied by; 0 where the perimeter is the larger factor.
int largest_shaft_node(const model::ProjectModel& project, int s, int n) {
  const auto& fs = project.AXIALCAPACITYRESULTS.unit_shaft[s];
  const auto& z = project.RESULTNODETABLE.node_depth;
  double sum = 0.0;
  int largest = 1;
  for (int k = 1; k <= n; ++k) {
    if (!(std::fabs(fs[k]) <= std::fabs(fs[largest]))) largest = k;
    if (k < n) sum += std::fabs(fs[k]) * std::fabs(z[k + 1] - z[k]);
  }
  const double perimeter = project.PILEINFO.PERIMETER;
  return std::isfinite(perimeter) && !(sum < perimeter) ? largest : 0;
}

settlement::SummaryMessage unfinite_node_message(const model::ProjectModel& project,
                                                 const capacity::SectionNodeData& nodes, int s,
                                                 const NodeQuantity& q, int n, double value) {
  const std::string what = std::string(q.name) + " at node " + number_text(n);
  int node = n;
  if (q.behind == Behind::shaft_sum) node = largest_shaft_node(project, s, n);
  if (q.behind == Behind::pile || node == 0) return unfinite_result_message(s, what, value);
  const int layer = nodes.layer[node];
  std::string advice;
  if (q.behind == Behind::unit_weight) {
    advice = "Reduce the Total Unit Weight of this material or of the layers above it.";
  } else {
    const bool shaft = q.behind != Behind::base;
    const std::string_view label = resistance_label(project, layer, shaft ? ", fs" : ", fb");
    advice = "Reduce the " + (label.empty() ? std::string("strength") : std::string(label)) +
             " of this material, or the layer's " + (shaft ? "fs-max." : "fb-max.");
  }
  return settlement::warning_message(
      layer_place(project, s, layer, false) + ": the " + what + " is " + unfinite_words(value) + ".", advice);
}

}  // namespace

std::optional<settlement::SummaryMessage> unfinite_node_value(std::span<const NamedNodeTable> tables, int section,
                                                              int node_count) {
  for (const NamedNodeTable& t : tables) {
    const auto& row = (*t.table)[section];
    if (const int n = first_unfinite(row, node_count))
      return unfinite_result_message(section, std::string(t.name) + " at node " + number_text(n), row[n]);
  }
  return std::nullopt;
}

std::optional<settlement::SummaryMessage> unfinite_section_result(const model::ProjectModel& project,
                                                                  const capacity::SectionNodeData& node_data, int s,
                                                                  int N, int K) {
  const int nodes = N + 1;
  const model::AxialCapacityResults& axial = project.AXIALCAPACITYRESULTS;
  // Departure: a node value that is not finite names the soil layer it comes from with its
  // material, and the input of the layer to reduce, where one of the layer's own grows it; the
  // node alone left the user to find which of the layers' values was at the top of its range.
  const NodeQuantity capacity_tables[] = {
      {&axial.effective_stress, "effective stress", Behind::unit_weight},
      {&project.SHAFTRESISTANCERESULTS.unit_shaft, "unit shaft resistance", Behind::shaft},
      {&project.ENDBEARINGRESULTS.unit_base_plugged, "plugged unit end bearing resistance", Behind::base},
      {&project.ENDBEARINGRESULTS.unit_base_unplugged, "unplugged unit end bearing resistance", Behind::base},
      {&axial.unit_shaft, "unit shaft resistance", Behind::shaft},
      {&axial.shaft_capacity, "shaft capacity", Behind::shaft_sum},
      {&axial.base_capacity_plugged, "plugged base capacity", Behind::pile},
      {&axial.base_capacity_copy, "plugged base capacity", Behind::pile},
      {&axial.base_capacity_unplugged, "unplugged base capacity", Behind::pile},
      {&axial.self_weight, "pile self weight", Behind::pile},
  };
  for (const NodeQuantity& q : capacity_tables) {
    const auto& row = (*q.table)[s];
    if (const int n = first_unfinite(row, nodes)) return unfinite_node_message(project, node_data, s, q, n, row[n]);
  }
  if (const int n = first_unfinite(project.RESULTNODETABLE.node_depth, nodes))
    return unfinite_result_message(s, "depth of node " + number_text(n), project.RESULTNODETABLE.node_depth[n]);

  const model::FlemingSettlementResults& fleming = project.FLEMINGSETTLEMENTRESULTS;
  const model::AxialForceDistributionResults& steps = project.AXIALFORCEDISTRIBUTIONRESULTS;
  const model::LoadTransferSettlementResults& transfer = project.LOADTRANSFERSETTLEMENTRESULTS;
  for (int v = 1; v <= N; ++v) {
    if (project.SETTLEMENTPILELENGTHS.SELECTED[v] != 1) continue;
    const auto check = [&](const auto& row, const LengthRows& rows) -> std::optional<settlement::SummaryMessage> {
      const int p = first_unfinite(row, rows.count);
      if (p == 0) return std::nullopt;
      return unfinite_result_message(s,
                                     std::string(rows.what) + " of pile length " + number_text(v) + " at " +
                                         rows.place + " " + number_text(p),
                                     row[p]);
    };
    for (const auto& [row, rows] :
         {std::pair{&fleming.load[s][v], LengthRows{"Fleming load", "point", model::kFlemingPointsUsed}},
          std::pair{&fleming.settlement[s][v], LengthRows{"Fleming settlement", "point", model::kFlemingPointsUsed}}})
      if (auto message = check(*row, rows)) return message;
    for (const auto& [row, rows] :
         {std::pair{&steps.step_load[s][v], LengthRows{"head load", "load step", K}},
          std::pair{&steps.step_settlement[s][v], LengthRows{"head settlement", "load step", K}}})
      if (auto message = check(*row, rows)) return message;
    for (const auto& [row, rows] :
         {std::pair{&transfer.head_force[s][v],
                    LengthRows{"load-transfer curve's head force", "point", model::kLoadTransferPoints}},
          std::pair{&transfer.head_settlement[s][v],
                    LengthRows{"load-transfer curve's head settlement", "point", model::kLoadTransferPoints}}})
      if (auto message = check(*row, rows)) return message;
    for (const auto& [row, rows] :
         {std::pair{&steps.force[s][v], LengthRows{"axial force", "node", v + 1}},
          std::pair{&steps.displacement[s][v], LengthRows{"displacement", "node", v + 1}},
          std::pair{&steps.mobilised_shaft[s][v], LengthRows{"mobilised shaft resistance", "node", v + 1}}})
      if (auto message = check(*row, rows)) return message;
  }

  struct Curve {
    const model::CurveData* data;
    const char* name;
  };
  for (const Curve& c : {Curve{&project.TZCURVEDATA, "t-z"}, Curve{&project.QZCURVEDATA, "q-z"}}) {
    for (int n = 1; n <= nodes; ++n) {
      for (const auto& [row, what] : {std::pair{&c.data->displacement[s][n], "displacement"},
                                      std::pair{&c.data->resistance[s][n], "resistance"}}) {
        if (const int p = first_unfinite(*row, model::kCurvePointsUsed))
          return unfinite_result_message(s,
                                         std::string(c.name) + " curve's " + what + " at node " + number_text(n) +
                                             ", point " + number_text(p),
                                         (*row)[p]);
      }
    }
  }
  return std::nullopt;
}

}  // namespace settlement_run::detail
