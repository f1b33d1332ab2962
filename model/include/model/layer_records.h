#pragma once
// What the program keeps for each soil layer besides the layer table's material and levels: its
// T-Z and Q-Z models with their parameters and resistance limits, its downdrag, its user-defined
// curves and its p-multiplier. Both layer lists (the Soil Layers grid and the older list) move
// them with their layer, and give a new layer and a freed slot the values of a new project.

#include <cstdint>

#include "model/project_model.h"

namespace model {

// The start values of every layer's models, in SI units.
inline constexpr double kStartTzModulus = 300000.0;  // kPa/m or kPa, by the T-Z model
inline constexpr double kStartTzResidualRatio = 0.9;
inline constexpr double kStartQzModulus = 300000.0;  // kPa
inline constexpr double kStartQzPoisson = 0.3;
inline constexpr double kStartQzEps50 = 0.01;
inline constexpr double kStartShaftLimit = 3000.0;   // kPa
inline constexpr double kStartBaseLimit = 900000.0;  // kPa
inline constexpr std::int32_t kStartTzPoints = 8;
inline constexpr std::int32_t kStartQzPoints = 7;

// The start resistance limits in a unit system (kUnitsSI, any other value English).
[[nodiscard]] double start_shaft_limit(std::int32_t unit_system);
[[nodiscard]] double start_base_limit(std::int32_t unit_system);

// Points 2 onwards of the user-defined curves a new project gives layer `layer` (1..100), 8 T-Z
// and 7 Q-Z points in all; point 1, the origin, and the points beyond are left as they are.
void put_start_curve_points(UserCurveTable& curves, int layer);

// Every per-layer record of layer `from` into layer `to` (both 1..50).
void move_layer_records(ProjectModel& project, int from, int to);
// Layer `layer` (1..50) gets the per-layer records of a new project in the project's units:
// automatic models, no downdrag, the start curves, p-multiplier 0.
void put_fresh_layer_records(ProjectModel& project, int layer);

// A layer put in at `layer` of a table that held `count_before` layers: the records of layers
// `layer` to `count_before` move one place down and `layer` gets fresh records.
void open_layer_slot(ProjectModel& project, int layer, int count_before);
// Layer `layer` of `count_before` taken out: the records of the layers below move one place up
// and the slot the last one leaves gets fresh records.
void close_layer_slot(ProjectModel& project, int layer, int count_before);

}  // namespace model
