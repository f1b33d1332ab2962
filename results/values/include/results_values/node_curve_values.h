#pragma once
// The t-z and q-z curves of the analysis nodes as their windows, redraws, copies and tables read
// them: which nodes a selection names, the curve set of the listed nodes of a pile section and
// the name of the curve model each node's grid row shows.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "model/project_model.h"

namespace results_values {

// The t-z curves along the shaft, or the q-z curves of each node taken as the toe.
enum class NodeCurveKind { tz, qz };

// Every t-z and q-z curve has this many points.
inline constexpr int kNodeCurvePoints = 51;

// The analysis nodes M + 1 (M = NUMPILELENGTHS); 0 when M lies outside 0 .. 500.
int node_count(const model::ProjectModel& project);

// The nodes of a stored selection that the analysis has (1 .. nodeCount), in stored order:
// numbers left from another analysis or an older project file have no grid row and are dropped.
// The count is held to 0 .. 501.
std::vector<int> selected_nodes(const model::TzCurveSelection& selection, int nodeCount);

// The redraws' rule: the ticked rows (ticks[i - 1] for node i) in ascending order; with none
// ticked, node 1 alone.
std::vector<int> nodes_from_ticks(std::span<const bool> ticks);

// Writes a node list into a selection store: its count, its nodes, zeros after them. Nodes
// beyond the store's 501 entries are not kept.
void store_selection(model::TzCurveSelection& selection, std::span<const int> nodes);

// The curves of the listed nodes of section s, in list order: column k (from (k - 1) 51) holds
// the 51 points of the k-th listed node, as stored (no unit change). Nodes outside
// 1 .. node_count, or a section that is not the project's, give no curve.
struct NodeCurveSet {
  std::vector<int> nodes;
  std::vector<double> displacement, resistance;

  [[nodiscard]] int count() const { return static_cast<int>(nodes.size()); }
};
NodeCurveSet node_curve_set(const model::ProjectModel& project, NodeCurveKind kind, int section,
                            std::span<const int> nodes);

// Whether node n of section s holds a curve: a point of non-zero resistance (a node in a Null
// layer stores zeros, which draw an empty chart).
bool node_has_curve(const model::ProjectModel& project, NodeCurveKind kind, int section, int node);

// The nodes a window opens on for section s: the listed ones, or, where nodes are listed and
// none of them holds a curve, the first node of the analysis that holds one (the listed ones
// when no node holds one).
std::vector<int> opening_nodes(const model::ProjectModel& project, NodeCurveKind kind, int section,
                               std::vector<int> listed);

// The name of a node's curve model: the model index names it; index 0 (automatic) is named by
// the material model number's row of the table, and a material the table does not list by the
// model the analysis chose for it. An index outside the table names nothing ("").
std::string_view tz_model_name(std::int32_t modelIndex, std::int32_t materialModelNumber);
std::string_view qz_model_name(std::int32_t modelIndex, std::int32_t materialModelNumber);
// The same for node n of the result node table (1 .. 501; "" outside).
std::string_view node_model_name(const model::ProjectModel& project, NodeCurveKind kind, int node);

}  // namespace results_values
