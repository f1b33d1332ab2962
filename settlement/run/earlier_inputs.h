#pragma once
// The earlier path's section inputs, shared by the capacity-only run and the Run button's road:
// the capacity routines' input record and the self-weight routine's, from one pile's SI values.

#include <cstdint>
#include <string_view>

#include "capacity/earlier_path.h"
#include "capacity/resistance.h"
#include "model/project_model.h"

namespace settlement_run::detail {

// Both earlier runs refuse a project that was never saved: their results go beside its file.
inline bool no_file_name(std::string_view name) { return name.find_first_not_of(" \t") == std::string_view::npos; }

// One pile's dimensions and lengths, already in SI.
struct EarlierPileLengths {
  double d[5] = {};  // d[1]..d[4]
  double max_length = 0.0, head_depth = 0.0, zone_above = 0.0, zone_below = 0.0, water_table = 0.0;
};

// The capacity routines' input for n segments of a pile of the given section type, over the
// translated layers; the options come from the project as stored.
inline capacity::EarlierSectionInput earlier_section_input(const model::ProjectModel& project,
                                                           const EarlierPileLengths& v, std::int32_t section_type,
                                                           std::int32_t n, const capacity::EarlierLayerData& layers) {
  capacity::EarlierSectionInput in;
  in.n = n;
  in.d1 = v.d[1];
  in.d2 = v.d[2];
  in.d3 = v.d[3];
  in.d4 = v.d[4];
  in.max_length = v.max_length;
  in.head_depth = v.head_depth;
  in.pile_type = project.ANALYSISOPTIONS.SELECTEDPILETYPE;
  in.section_type = section_type;
  in.layers = layers.view();
  in.plugged = project.PILEINFO.PLUGGED;
  in.shaft_reduction = project.ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR;
  in.zone_above = v.zone_above;
  in.zone_below = v.zone_below;
  in.load_direction = project.PILEINFO.LOADDIRECTION;
  return in;
}

// The self-weight routine's input for the same pile.
inline capacity::SectionInput self_weight_input(const capacity::EarlierSectionInput& in,
                                                const capacity::EarlierLayerData& layers, double water_table) {
  capacity::SectionInput pile;
  pile.N = in.n;
  pile.Lmax = in.max_length;
  pile.z0 = in.head_depth;
  pile.SECTIONTYPE = in.section_type;
  pile.d1 = in.d1;
  pile.d2 = in.d2;
  pile.d3 = in.d3;
  pile.d4 = in.d4;
  pile.layer_count = layers.count;
  pile.zw = water_table;
  return pile;
}

}  // namespace settlement_run::detail
