#pragma once
// Projects for the end-to-end section tests: one circular section, layers by depth and a
// selected CPT of uniform readings.

#include <memory>
#include <numbers>

#include "model/new_project.h"
#include "model/project_model.h"

namespace capacity::section_test {

inline constexpr double kPi = std::numbers::pi;

// A new project with one circular section of diameter d, the head at the ground, no end-bearing
// zone, N lengths to Lmax and the water table at depth zw.
inline std::unique_ptr<model::ProjectModel> circular_pile_project(double d, int n, double lmax, double zw = 0.0) {
  auto p = model::make_project_model();
  model::DEFAULTNEWINPUTFILE(*p);
  model::PileSectionTable& s = p->PILESECTIONTABLE;
  s.SECTIONTYPE[1] = model::kSectionCircular;
  s.SECTIONPROPS[1][2] = d;
  s.SECTIONPROPS[1][3] = 0.0;
  s.ZONEABOVE[1] = 0.0;
  s.ZONEBELOW[1] = 0.0;
  p->ANALYSISOPTIONS.NUMPILELENGTHS = n;
  p->ANALYSISOPTIONS.MAXPILELENGTH = lmax;
  p->ANALYSISOPTIONS.PILEHEADDEPTH = 0.0;
  p->SOILLAYERTABLE.WATERTABLEDEPTH = zw;
  return p;
}

// Layer `layer` from depth top to depth bottom (m below the ground) of a material, with its limits.
inline void set_layer(model::ProjectModel& p, int layer, double top, double bottom, int material, double fs_max,
                      double fb_max) {
  model::SoilLayerTable& soil = p.SOILLAYERTABLE;
  soil.LAYERMATERIAL[layer] = material;
  soil.LAYERTOP[layer] = -top;
  soil.LAYERBOTTOM[layer] = -bottom;
  p.TZQZMODELTABLE.FSMAX[layer] = fs_max;
  p.TZQZMODELTABLE.FBMAX[layer] = fb_max;
}

// The same for the next layer of the table; returns its number.
inline int add_layer(model::ProjectModel& p, double top, double bottom, int material, double fs_max, double fb_max) {
  const int l = ++p.SOILLAYERTABLE.NUMLAYERS;
  set_layer(p, l, top, bottom, material, fs_max, fb_max);
  return l;
}

// One CPT, selected, of `points` readings every `step` m from `step` down: qc (MPa) and fs (kPa)
// the same throughout, no pore pressure.
inline model::CptStore& select_uniform_cpt(model::ProjectModel& p, int points, double step, double qc, double fs) {
  model::CptStore& store = p.CPTSTORE;
  store.NUMCPT = 1;
  store.SELECTEDCPT = 1;
  store.CPTPOINTCOUNT[1] = points;
  for (int i = 1; i <= points; ++i) {
    store.CPTDEPTH[1][i] = step * i;
    store.CPTQC[1][i] = qc;
    store.CPTFS[1][i] = fs;
    store.CPTU2[1][i] = 0.0;
  }
  return store;
}

}  // namespace capacity::section_test
