#pragma once
// Projects built in code for the layer model and pile section listings of the text results
// file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "golden_file.h"
#include "model/new_project.h"
#include "model/project_model.h"
#include "model/unit_conversion.h"

namespace reports_test {

inline std::unique_ptr<model::ProjectModel> new_project() {
  auto project = model::make_project_model();
  model::DEFAULTNEWINPUTFILE(*project);
  return project;
}

// Material k of the set: model `number`, with parameters that differ from material to material
// and from parameter to parameter.
inline void put_material(model::ProjectModel& p, int set, int k, std::int32_t number, const char* name) {
  model::MaterialSet& m = p.MATERIALSET[set];
  m.NUMMATERIALS = std::max(m.NUMMATERIALS, k);
  m.MATERIALNAME[k] = name;
  m.MODELNUMBER[k] = number;
  for (int j = 1; j <= model::kMaterialParams; ++j) m.MATERIALPARAMS[k][j] = 10.0 * j + 0.25 * k;
  m.MATERIALPARAMS[k][1] = 16.0 + 0.125 * k;  // unit weight
  if (number % 100 >= 41) m.MATERIALPARAMS[k][2] = 25000.0 + 1000.0 * k;  // rock strength
}

// Layer i with material k and curve choices tz and qz; its curve parameters are distinct too.
inline void put_layer(model::ProjectModel& p, int i, std::int32_t material, std::int32_t tz, std::int32_t qz) {
  model::SoilLayerTable& s = p.SOILLAYERTABLE;
  s.NUMLAYERS = std::max(s.NUMLAYERS, i);
  s.LAYERMATERIAL[i] = material;
  s.LAYERTOP[i] = -(i - 1) * 1.5;
  s.LAYERBOTTOM[i] = -i * 1.5;
  model::TzQzModelTable& t = p.TZQZMODELTABLE;
  t.TZMODEL[i] = tz;
  t.QZMODEL[i] = qz;
  t.TZRESIDUALRATIO[i] = 0.5 + 0.01 * i;
  t.TZMODULUS[i] = 500000.0 + 1000.0 * i;
  t.QZMODULUS[i] = 300000.0 + 2000.0 * i;
  t.QZPOISSON[i] = 0.25 + 0.001 * i;
  t.QZEPS50[i] = 0.01 + 0.0001 * i;
  t.FSMAX[i] = 3000.0 + i;
  t.FBMAX[i] = 900000.0 + 10.0 * i;
}

inline void put_user_curves(model::ProjectModel& p, int i, int tz_points, int qz_points) {
  model::UserCurveTable& c = p.USERCURVETABLE;
  c.TZPOINTS[i] = tz_points;
  c.QZPOINTS[i] = qz_points;
  for (int k = 1; k <= model::kMaxUserCurvePoints; ++k) {
    c.TZDISP[i][k] = 0.0016 * (k - 1);
    c.TZRATIO[i][k] = k == 1 ? 0.0 : 1.0 - 0.5 / k;
    c.QZDISP[i][k] = 0.013 * (k - 1);
    c.QZRATIO[i][k] = k == 1 ? 0.0 : 1.0 - 0.75 / k;
  }
}

inline void put_cpt(model::ProjectModel& p, int r, const char* name, const char* path, int points) {
  model::CptStore& c = p.CPTSTORE;
  c.NUMCPT = std::max(c.NUMCPT, r);
  c.CPTNAME[r] = name;
  c.CPTFILE[r] = path;
  c.CPTPOINTCOUNT[r] = points;
  for (int j = 1; j <= points; ++j) {
    c.CPTDEPTH[r][j] = 0.02 * j;
    c.CPTQC[r][j] = 1.5 + 0.37 * j;
    c.CPTFS[r][j] = 12.0 + 3.1 * j;
    c.CPTU2[r][j] = -4.0 + 7.7 * j;
    c.CPTDERIVED1[r][j] = 1.6 + 0.41 * j;
  }
}

inline void put_section(model::ProjectModel& p, int s, std::int32_t type, const char* name, std::int32_t pipe_end,
                        std::int32_t lcpc_category, std::int32_t lcpc_group) {
  model::PileSectionTable& t = p.PILESECTIONTABLE;
  t.NUMSECTIONS = std::max(t.NUMSECTIONS, s);
  t.SECTIONTYPE[s] = type;
  t.SECTIONNAME[s] = name;
  t.SECTIONPROPS[s][1] = 2.1e8 - 1.0e7 * s;
  t.SECTIONPROPS[s][2] = 0.6 + 0.05 * s;
  t.SECTIONPROPS[s][3] = 0.3 + 0.01 * s;
  t.SECTIONPROPS[s][4] = 0.02 + 0.001 * s;
  t.SECTIONPROPS[s][5] = 0.03 + 0.002 * s;
  t.PIPEEND[s] = pipe_end;
  t.ZONEABOVE[s] = 1.0 + 0.5 * s;
  t.ZONEBELOW[s] = 2.0 + 0.25 * s;
  t.LCPCCATEGORY[s] = lcpc_category;
  t.LCPCGROUP[s] = lcpc_group;
}

// Driven piles in SI: every driven-pile model with both curve choices automatic, then every
// explicit T-Z and Q-Z choice and two outside their lists, user curves of 0 and 10 points and a
// layer naming no material; two CPT records (the second empty), none selected; every section
// type, pipes closed and open, and one type outside the list, with LCPC pairs that differ.
inline std::unique_ptr<model::ProjectModel> driven_project() {
  auto project = new_project();
  model::ProjectModel& p = *project;
  p.ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
  p.ANALYSISOPTIONS.UNITFLAG = 1;
  p.MATERIALSET[model::kDrivenSet].NUMMATERIALS = 0;
  p.SOILLAYERTABLE.NUMLAYERS = 0;
  const std::int32_t models[] = {100, 101, 102, 103, 104, 105, 106, 107, 108, 121,
                                 122, 123, 124, 125, 126, 127, 128, 129, 130, 141};
  int k = 0;
  for (std::int32_t m : models) {
    ++k;
    put_material(p, model::kDrivenSet, k, m, ("Material " + std::to_string(m)).c_str());
    put_layer(p, k, k, 0, 0);
  }
  model::MaterialSet& set = p.MATERIALSET[model::kDrivenSet];
  set.MATERIALNAME[1] = "   Null with leading blanks";
  set.MATERIALPARAMS[18][2] = 12.9;  // SPT-N
  set.MATERIALPARAMS[17][5] = 1.0e16;  // too wide for (F15.2)
  // Explicit choices: T-Z 1..9 and 10, Q-Z 1..8, 9 and 10.
  for (int j = 1; j <= 10; ++j) put_layer(p, 20 + j, j, j, j);
  put_user_curves(p, 29, 10, 0);  // T-Z 9 with 10 points, Q-Z 9 (outside)
  put_user_curves(p, 28, 0, 0);   // Q-Z 8 with no points
  put_layer(p, 31, 2, 9, 8);
  put_user_curves(p, 31, 0, 10);
  put_layer(p, 32, 99, 0, 0);  // no material 99 in the set

  put_cpt(p, 1, "CPT-01 north", "/site/cpt/CPT-01 north.cpt", 5);
  put_cpt(p, 2, "CPT-02 empty", "/site/cpt/CPT-02 empty.cpt", 0);
  p.CPTSTORE.SELECTEDCPT = 0;

  p.PILESECTIONTABLE.NUMSECTIONS = 0;
  put_section(p, 1, model::kSectionCircular, "Circular 650", 1, 10, 10);
  put_section(p, 2, model::kSectionRectangular, "Rectangle 700 x 320", 1, 10, 10);
  put_section(p, 3, model::kSectionOctagonal, "Octagon 750", 1, 12, 12);
  put_section(p, 4, model::kSectionH, "H 800", 1, 13, 13);
  put_section(p, 5, model::kSectionPipe, "Closed pipe 850", model::kPipeClosed, 13, 13);
  put_section(p, 6, model::kSectionPipe, "Open pipe 900", model::kPipeOpen, 14, 14);
  put_section(p, 7, model::kSectionUserDefined, "User section", 1, 16, 16);
  put_section(p, 8, 7, "Type seven", 1, 19, 0);  // type and LCPC codes outside their lists
  p.PILESECTIONTABLE.SECTIONPROPS[7][5] = 2.5e-5;  // a second moment four decimals lose
  return project;
}

// The driven project switched to English units: input converted, the unit flag set.
inline std::unique_ptr<model::ProjectModel> driven_project_english() {
  auto project = driven_project();
  model::FUNDARAINPUTUNITCONVERSION(*project, model::kToEnglish);
  project->ANALYSISOPTIONS.UNITFLAG = 2;
  return project;
}

// Bored piles in SI with a CPT record selected: every bored-pile model with both curve choices
// automatic; three sections sharing one LCPC pair.
inline std::unique_ptr<model::ProjectModel> bored_project() {
  auto project = new_project();
  model::ProjectModel& p = *project;
  p.ANALYSISOPTIONS.SELECTEDPILETYPE = 2;
  p.ANALYSISOPTIONS.UNITFLAG = 1;
  p.DESIGNFACTORS.STANDARD = 5;
  p.MATERIALSET[model::kBoredSet].NUMMATERIALS = 0;
  p.SOILLAYERTABLE.NUMLAYERS = 0;
  const std::int32_t models[] = {100, 201, 202, 203, 221, 222, 223, 224, 225, 226,
                                 227, 228, 229, 241, 242, 243, 244, 245, 246, 247};
  int k = 0;
  for (std::int32_t m : models) {
    ++k;
    put_material(p, model::kBoredSet, k, m, ("Bored material " + std::to_string(m)).c_str());
    put_layer(p, k, k, 0, 0);
  }
  p.MATERIALSET[model::kBoredSet].MATERIALPARAMS[11][2] = -3.7;  // SPT-N of model 227
  put_cpt(p, 1, "CPT-B1", "/site/cpt/CPT-B1.cpt", 3);
  p.CPTSTORE.SELECTEDCPT = 1;
  p.PILESECTIONTABLE.NUMSECTIONS = 0;
  put_section(p, 1, model::kSectionCircular, "Bored 600", 1, 1, 1);
  put_section(p, 2, model::kSectionRectangular, "Barrette 1200 x 800", 1, 1, 1);
  put_section(p, 3, model::kSectionUserDefined, "Bored user", 1, 1, 1);
  return project;
}

}  // namespace reports_test
