#pragma once
// Projects built in code for the text results file's whole-file goldens, each with distinct
// made-up results so that a value written from the wrong table or node shows:
//  - driven_set: SI, driven piles, every driven material model, T-Z 0-9 and Q-Z 0-8, user
//    curves of 0 and 10 points, two CPT records (one empty), all six section types with a
//    closed and an open pipe, design standard 3, a section whose lengths have no load step
//    solved and a length solved only at its earlier steps;
//  - its English twin: the same input switched to English units, the same stored results;
//  - bored_set: bored piles, a CPT selected, design standard 5;
//  - capacity_block: one design standard with a circular section and an open pipe, N = 2.

#include <cstdint>
#include <memory>

#include "model/project_model.h"

namespace report_fixtures {

std::unique_ptr<model::ProjectModel> driven_set(std::int32_t units = model::kUnitsSI);
std::unique_ptr<model::ProjectModel> bored_set();
std::unique_ptr<model::ProjectModel> capacity_block(std::int32_t standard);

}  // namespace report_fixtures
