/*
 * Selects analysis nodes, collects their t-z or q-z curves and names the curve model of each node.
 * Selections are filtered against node_count, and the curve functions check section and node again
 * before they index the stored tables. The curve kind only switches between two tables of the same
 * shape, so both kinds share one path. Naming runs through one template, given a name table and a
 * material table for each kind.
 */
#include "results_values/node_curve_values.h"

#include <algorithm>
#include <array>

#include "model/material_models.h"
#include "settlement/curve_models.h"

namespace results_values {
namespace {

constexpr std::string_view kNullMaterial = "Null Material";

// Material model numbers first..last (ends included) named by one model index.
struct MaterialSpan {
  // `index` is a position in the matching name table, so reordering the names means renumbering
  // the spans.
  std::int32_t first, last, index;
};

constexpr std::array<std::string_view, 10> kTzNames = {
    "",  // index 0 is the automatic choice
    "API Clay",
    "API Sand (2000)",
    "API RP2GEO Sand (2014)",
    "Coyle and Reese Clay (1966)",
    "Mosher Sand (1984)",
    "Reese and O'Neill Clay (1989)",
    "Reese and O'Neill Sand (1989)",
    "O'Neill and Hassan Rock (1994)",
    "TZ Curves - User-defined"};

// Index 0 stands for the null material here.
constexpr MaterialSpan kTzMaterials[] = {
    {100, 100, 0}, {150, 150, 0}, {101, 102, 1}, {107, 107, 1}, {121, 121, 2}, {123, 127, 2},
    {130, 130, 2}, {122, 122, 3}, {103, 106, 4}, {108, 108, 4}, {129, 129, 4}, {128, 128, 5},
    {141, 141, 5}, {201, 203, 6}, {228, 229, 6}, {221, 227, 7}, {241, 247, 8}};

constexpr std::array<std::string_view, 9> kQzNames = {
    "",
    "API Clay",
    "API Sand",
    "Skempton (1951)",
    "Vijayvergiya (1977)",
    "Reese and O'Neill Clay (1989)",
    "Reese and O'Neill Sand (1989)",
    "Elastic-Plastic Model",
    "User-defined Q-Z curve"};

// These spans differ from the t-z ones in more than their names. Material 129 has index 1 here but
// 4 there, 227 is listed only there, and 240 only here.
constexpr MaterialSpan kQzMaterials[] = {
    {100, 100, 0}, {150, 150, 0}, {101, 102, 1}, {107, 107, 1}, {129, 129, 1}, {121, 122, 2},
    {130, 130, 2}, {200, 200, 3}, {103, 106, 4}, {108, 108, 4}, {123, 128, 4}, {141, 141, 4},
    {201, 203, 5}, {228, 229, 5}, {221, 226, 6}, {240, 247, 7}, {400, 400, 7}};

// An explicit index wins over the material. With index 0, t-z material 125 falls in the span 123
// to 127, whose index 2 gives "API Sand (2000)". The returned view refers to constant text, so it
// stays valid after the call.
template <std::size_t N, std::size_t S>
std::string_view model_name(const std::array<std::string_view, N>& names, const MaterialSpan (&materials)[S],
                            std::int32_t index, std::int32_t material, std::int32_t automatic) {
  if (index >= 1 && index < static_cast<std::int32_t>(N)) return names[static_cast<std::size_t>(index)];
  // Negative indices and those past the table end here, without trying the material.
  if (index != 0) return {};
  // No two spans of a table overlap, so the order of the rows does not affect the result. A new
  // span must keep this, because the first match returns.
  for (const MaterialSpan& m : materials) {
    if (material < m.first || material > m.last) continue;
    return m.index == 0 ? kNullMaterial : names[static_cast<std::size_t>(m.index)];
  }
  // Not listed: the model the analysis used for it.
  if (automatic == model::kNoCurve) return kNullMaterial;
  if (automatic >= 1 && automatic < static_cast<std::int32_t>(N)) return names[static_cast<std::size_t>(automatic)];
  return {};
}

}  // namespace

int node_count(const model::ProjectModel& project) {
  const int m = project.ANALYSISOPTIONS.NUMPILELENGTHS;
  // A pile of M length increments has a node at each end, so M = 0 gives 1 node and M = 500 gives
  // 501.
  return m >= 0 && m <= model::kMaxPileLengths ? m + 1 : 0;
}

std::vector<int> selected_nodes(const model::TzCurveSelection& selection, int nodeCount) {
  std::vector<int> nodes;
  // The stored count is clamped before the loop, since it bounds the reads of the node array.
  const int count = std::clamp(selection.count, 0, model::kMaxNodes);
  for (int k = 1; k <= count; ++k) {
    const int node = selection.nodes[k];
    if (node >= 1 && node <= nodeCount) nodes.push_back(node);
  }
  return nodes;
}

std::vector<int> nodes_from_ticks(std::span<const bool> ticks) {
  std::vector<int> nodes;
  for (std::size_t i = 0; i < ticks.size(); ++i)
    if (ticks[i]) nodes.push_back(static_cast<int>(i) + 1);
  // An empty tick list also ends here and gives node 1.
  if (nodes.empty()) nodes.push_back(1);
  return nodes;
}

void store_selection(model::TzCurveSelection& selection, std::span<const int> nodes) {
  const int count = std::min(static_cast<int>(nodes.size()), model::kMaxNodes);
  selection.count = count;
  // The whole store is rewritten, so a shorter list leaves no old nodes behind: storing 4 and 9
  // over five nodes leaves 4, 9 and then zeros. The store counts from 1, the span from 0.
  for (int k = 1; k <= model::kMaxNodes; ++k) selection.nodes[k] = k <= count ? nodes[static_cast<std::size_t>(k - 1)] : 0;
}

NodeCurveSet node_curve_set(const model::ProjectModel& project, NodeCurveKind kind, int section,
                            std::span<const int> nodes) {
  NodeCurveSet set;
  const int sections = std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
  if (section < 1 || section > sections) return set;
  // An M outside its range makes this 0, so every listed node is skipped and the set stays empty.
  const int count = node_count(project);
  const model::CurveData& data = kind == NodeCurveKind::tz ? project.TZCURVEDATA : project.QZCURVEDATA;
  // A repeated node gets a column each time, and `nodes` grows together with the columns, so
  // position k names column k in both arrays.
  for (const int node : nodes) {
    if (node < 1 || node > count) continue;
    set.nodes.push_back(node);
    for (int p = 1; p <= kNodeCurvePoints; ++p) {
      set.displacement.push_back(data.displacement[section][node][p]);
      set.resistance.push_back(data.resistance[section][node][p]);
    }
  }
  return set;
}

// The test against zero is exact, so a single tiny or negative resistance is enough. Displacements
// are not looked at.
bool node_has_curve(const model::ProjectModel& project, NodeCurveKind kind, int section, int node) {
  const int sections = std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
  if (section < 1 || section > sections || node < 1 || node > node_count(project)) return false;
  const model::CurveData& data = kind == NodeCurveKind::tz ? project.TZCURVEDATA : project.QZCURVEDATA;
  for (int p = 1; p <= kNodeCurvePoints; ++p)
    if (data.resistance[section][node][p] != 0.0) return true;
  return false;
}

// One listed node with a curve keeps the whole list, including its empty nodes. If 3 and 4 are
// listed and neither holds a curve, but 7 is the first that does, the result is 7 alone. An empty
// list stays empty.
std::vector<int> opening_nodes(const model::ProjectModel& project, NodeCurveKind kind, int section,
                               std::vector<int> listed) {
  if (listed.empty()) return listed;
  for (const int node : listed)
    if (node_has_curve(project, kind, section, node)) return listed;
  const int count = node_count(project);
  for (int node = 1; node <= count; ++node)
    if (node_has_curve(project, kind, section, node)) return {node};
  return listed;
}

// The automatic model is worked out on each call, though it is used only when the index is 0 and
// no span lists the material.
std::string_view tz_model_name(std::int32_t modelIndex, std::int32_t materialModelNumber) {
  return model_name(kTzNames, kTzMaterials, modelIndex, materialModelNumber,
                    settlement::tz_model_for_material(materialModelNumber));
}

std::string_view qz_model_name(std::int32_t modelIndex, std::int32_t materialModelNumber) {
  return model_name(kQzNames, kQzMaterials, modelIndex, materialModelNumber,
                    settlement::qz_model_for_material(materialModelNumber));
}

std::string_view node_model_name(const model::ProjectModel& project, NodeCurveKind kind, int node) {
  // The limit is the size of the table, not the project's node count, so a node beyond the present
  // analysis is still looked up.
  if (node < 1 || node > model::kMaxNodes) return {};
  const model::ResultNodeTable& table = project.RESULTNODETABLE;
  return kind == NodeCurveKind::tz ? tz_model_name(table.node_tz_model[node], table.node_model[node])
                                   : qz_model_name(table.node_qz_model[node], table.node_model[node]);
}

}  // namespace results_values
