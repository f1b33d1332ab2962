// The check of what a run stored for a section: every value a finite number, or the first that is
// not, named with its quantity, its section and its place.

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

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

}  // namespace

settlement::SummaryMessage capacity_refusal(const model::ProjectModel& project, const capacity::Status& st,
                                            int section, bool older_layers) {
  if (st.code != capacity::StatusCode::unfinite_value) return section_refusal(st, section);
  const int layer = st.index;
  std::string_view material;
  if (layer >= 1 && layer <= model::kMaxLayers) {
    if (older_layers) {
      material = project.SOILLAYERPROPS.OLDNAME[layer].trimmed();
    } else if (const int m = model::layer_material(project, layer); m >= 1) {
      material = model::material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE).MATERIALNAME[m].trimmed();
    }
  }
  // Short words: the message holds 256 characters, the material's name among them.
  std::string where = section >= 1 ? section_label(section) : std::string("The pile");
  where += ", soil layer " + number_text(layer);
  if (!material.empty()) where += " (" + std::string(material) + ")";
  return settlement::warning_message(
      where + ": the " + std::string(st.name) + " at a depth of " +
          depth_text(st.depth.value_or(0.0), project.ANALYSISOPTIONS.UNITFLAG) + " is not a finite number.",
      "Reduce the strength, its rate of change or the CPT's readings there.");
}

std::optional<settlement::SummaryMessage> unfinite_node_value(std::span<const NamedNodeTable> tables, int section,
                                                              int node_count) {
  for (const NamedNodeTable& t : tables) {
    const auto& row = (*t.table)[section];
    if (const int n = first_unfinite(row, node_count))
      return unfinite_result_message(section, std::string(t.name) + " at node " + number_text(n), row[n]);
  }
  return std::nullopt;
}

std::optional<settlement::SummaryMessage> unfinite_section_result(const model::ProjectModel& project, int s, int N,
                                                                  int K) {
  const int nodes = N + 1;
  const model::AxialCapacityResults& axial = project.AXIALCAPACITYRESULTS;
  const NamedNodeTable capacity_tables[] = {
      {&axial.effective_stress, "effective stress"},
      {&project.SHAFTRESISTANCERESULTS.unit_shaft, "unit shaft resistance"},
      {&project.ENDBEARINGRESULTS.unit_base_plugged, "plugged unit end bearing resistance"},
      {&project.ENDBEARINGRESULTS.unit_base_unplugged, "unplugged unit end bearing resistance"},
      {&axial.unit_shaft, "unit shaft resistance"},
      {&axial.shaft_capacity, "shaft capacity"},
      {&axial.base_capacity_plugged, "plugged base capacity"},
      {&axial.base_capacity_copy, "plugged base capacity"},
      {&axial.base_capacity_unplugged, "unplugged base capacity"},
      {&axial.self_weight, "pile self weight"},
  };
  if (auto message = unfinite_node_value(capacity_tables, s, nodes)) return message;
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
