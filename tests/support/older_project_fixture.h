#pragma once
// The older single-pile project of the earlier roads' tests: two older layers, a circular and a
// pipe section, in SI, and its twin entered in English units.

#include <memory>

#include "model/new_project.h"
#include "model/project_model.h"
#include "model/unit_constants.h"
#include "model/unit_conversion.h"

namespace older_fixture {

using Units = model::UnitConstants;

// An older clay layer (API clay, older code 121) 6 m over sand (API sand, older code 131) 14 m;
// a 12 m pile in 6 segments from 1 m down; a circular and a pipe section.
inline std::unique_ptr<model::ProjectModel> si_project() {
  auto project = model::make_project_model();
  model::ProjectModel& p = *project;
  model::DEFAULTNEWINPUTFILE(p);
  p.ANALYSISOPTIONS.UNITFLAG = model::kUnitsSI;
  p.ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
  p.ANALYSISOPTIONS.NUMPILELENGTHS = 6;
  p.ANALYSISOPTIONS.MAXPILELENGTH = 12.0;
  p.ANALYSISOPTIONS.PILEHEADDEPTH = 1.0;
  p.ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR = 0.5;
  p.SOILLAYERTABLE.NUMLAYERS = 2;
  p.SOILLAYERTABLE.WATERTABLEDEPTH = 3.0;
  p.SOILLAYERTABLE.LAYERTHICKNESS[1] = 6.0;
  p.SOILLAYERTABLE.LAYERTHICKNESS[2] = 14.0;
  auto& old = p.SOILLAYERPROPS;
  old.OLDSOILTYPE[1] = 2;
  old.OLDMETHODCODE[1] = 121;
  old.OLDSTRENGTHINPUT[1] = 3;
  old.BELOWWATERTABLE[1] = 0;
  old.OLDSOILTYPE[2] = 3;
  old.OLDMETHODCODE[2] = 131;
  old.OLDSTRENGTHINPUT[2] = 1;
  old.BELOWWATERTABLE[2] = 1;
  for (int k = 1; k <= 8; ++k) old.OLDPARAMS[1][k] = old.OLDPARAMS[2][k] = 0.0;
  old.OLDPARAMS[1][1] = 18.0;
  old.OLDPARAMS[1][2] = 40.0;
  old.OLDPARAMS[1][8] = 3.0;
  old.OLDPARAMS[2][1] = 20.0;
  old.OLDPARAMS[2][2] = 32.0;
  old.OLDPARAMS[2][3] = 0.8;
  old.OLDPARAMS[2][4] = 25.0;
  for (int l = 1; l <= 2; ++l) {
    p.TZQZMODELTABLE.FSMAX[l] = 1e5;
    p.TZQZMODELTABLE.FBMAX[l] = 1e5;
  }
  auto& sections = p.PILESECTIONTABLE;
  sections.NUMSECTIONS = 2;
  sections.SECTIONTYPE[1] = model::kSectionCircular;
  sections.SECTIONPROPS[1][2] = 0.6;
  sections.SECTIONTYPE[2] = model::kSectionPipe;
  sections.SECTIONPROPS[2][2] = 0.8;
  sections.SECTIONPROPS[2][3] = 0.76;
  p.PILEINFO.PLUGGED = 1;
  p.PILEINFO.LOADDIRECTION = 1;
  p.PILEINFO.CURRENTZONEABOVE = 1.5;
  p.PILEINFO.CURRENTZONEBELOW = 1.5;
  p.PILEINFO.CURRENTDIMS[1] = 0.6;
  p.RESULTSFLAG = 1;  // a project that was run before: the file keeps the results block
  return project;
}

// The same project entered in English units.
inline std::unique_ptr<model::ProjectModel> english_twin(const model::ProjectModel& si) {
  auto project = model::make_project_model();
  model::ProjectModel& p = *project;
  p = si;
  p.ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
  double dims[4] = {}, area = 0, perimeter = 0, inertia = 0, modulus = 0, eb = 0, ground = 0, load = 0;
  double max_length = 0, length = 0, head = 0;
  model::Array<double, model::kMaxLayers> downdrag{};
  model::IS2USINPUTPROPS(dims[0], dims[1], dims[2], dims[3], area, perimeter, inertia, modulus, eb, max_length,
                         length, ground, head, p.SOILLAYERTABLE.LAYERTHICKNESS, p.SOILLAYERPROPS.OLDPARAMS,
                         p.TZQZMODELTABLE.FSMAX, p.TZQZMODELTABLE.FBMAX, downdrag, load, 2, 2,
                         p.SOILLAYERPROPS.OLDMETHODCODE, p.SOILLAYERPROPS.OLDSTRENGTHINPUT, 1);
  for (int s = 1; s <= 2; ++s)
    for (int k = 2; k <= 5; ++k) p.PILESECTIONTABLE.SECTIONPROPS[s][k] /= Units::m_per_ft;
  for (double* x : {&p.ANALYSISOPTIONS.MAXPILELENGTH, &p.ANALYSISOPTIONS.PILEHEADDEPTH,
                    &p.SOILLAYERTABLE.WATERTABLEDEPTH, &p.PILEINFO.CURRENTZONEABOVE, &p.PILEINFO.CURRENTZONEBELOW,
                    &p.PILEINFO.CURRENTDIMS[1]})
    *x /= Units::m_per_ft;
  return project;
}

// The older project as a single circular pile 12 m long, with a head load of 300 kN and downdrag
// in slot 2 and in slot 40, beyond the two layers.
inline std::unique_ptr<model::ProjectModel> single_pile() {
  auto project = si_project();
  model::ProjectModel& p = *project;
  p.PILEINFO.CURRENTSECTIONTYPE = model::kSectionCircular;
  p.PILEINFO.CURRENTMODULUS = 3.0e7;
  p.PILEINFO.PILELENGTH = 12.0;
  p.PILEINFO.ADVANCEDINPUT = 1;
  p.SETTLEMENTPILELENGTHS.OLDFLEMINGMS = 0.001;
  p.SETTLEMENTPILELENGTHS.OLDFLEMINGKE = 0.65;
  p.SETTLEMENTPILELENGTHS.OLDFLEMINGEB = 50000.0;
  p.PILEHEADLOAD.SETTLEMENTLOAD = 300.0;
  p.PILEHEADLOAD.LOADINCREMENTS = 10;
  p.SOILLAYERTABLE.DOWNDRAGLOAD[2] = 40.0;
  p.SOILLAYERTABLE.DOWNDRAGLOAD[40] = 10.0;
  return project;
}

inline std::unique_ptr<model::ProjectModel> single_pile_in_english(const model::ProjectModel& si) {
  auto project = english_twin(si);
  model::ProjectModel& p = *project;
  p.PILEINFO.CURRENTMODULUS /= Units::kpa_per_ksf;
  p.PILEINFO.PILELENGTH /= Units::m_per_ft;
  p.SETTLEMENTPILELENGTHS.OLDFLEMINGEB /= Units::kpa_per_psf;
  p.PILEHEADLOAD.SETTLEMENTLOAD /= Units::kn_per_kip;
  for (int l = 1; l <= model::kMaxLayers; ++l) p.SOILLAYERTABLE.DOWNDRAGLOAD[l] /= Units::kn_per_kip;
  return project;
}

}  // namespace older_fixture
