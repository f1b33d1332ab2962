#pragma once
// Projects for the analysis-run tests and benchmark, built in code: driven (or bored) piles of
// up to ten sections in three layers (clay, sand, rock) deep enough for the longest pile, its
// head depth and its end-bearing zone. A project in English units is built in SI and then
// converted, so that both unit systems describe the same pile in the same ground.
//
// Also a temporary folder and the program's own writer, so that a test writes its project and
// opens it again as a user would.

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "model/new_project.h"
#include "model/project_file_write.h"
#include "model/project_model.h"
#include "model/unit_constants.h"
#include "model/unit_conversion.h"

namespace run_support {

// One pile section. Dimensions in m by type: 1 circular (d1 diameter), 2 rectangular (d1, d2
// sides), 3 octagonal (d1 across flats), 4 H (d1 flange width, d2 depth, d3 web thickness,
// d4 flange thickness), 5 pipe (d1 outside, d2 inside diameter), 6 user-defined (d1
// perimeter / pi, d2 perimeter, d3 toe area, d4 diameter of the circle of the toe area).
struct SectionSpec {
  int type = model::kSectionCircular;
  double d1 = 0.6, d2 = 0.0, d3 = 0.0, d4 = 0.0;
  double E = 3.0e7;                  // kPa
  int pipe_end = model::kPipeClosed;  // 2: open-ended (pipes only)
  double zone_above = 0.0;            // m, end-bearing zone above the toe
  double zone_below = 0.0;            // m, and below
};

// Values in SI (m, kN, kPa) whatever `units` says.
struct RunProjectSpec {
  std::vector<SectionSpec> sections;  // at most 10
  int N = 20;                         // pile lengths Lmax/N, 2 Lmax/N, ..., Lmax
  double Lmax = 20.0;                 // m
  double head_depth = 0.0;            // m below the ground
  int K = 10;                         // load increments
  double P = 1500.0;                  // kN, the settlement load; below 0 tension
  std::vector<int> selected;          // pile lengths (1..N) that get a settlement analysis
  int units = model::kUnitsSI;        // 2: English units
  double zw = 2.0;                    // m, water table depth
  bool bored = false;                 // the bored-pile material set instead of the driven one
  // Changes to the SI project before it is converted to the fixture's unit system (a CPT, another
  // material model), so that both unit systems describe the same ground.
  std::function<void(model::ProjectModel&)> in_si;
};

// The ground below the deepest point the project reaches, in m.
inline constexpr double kGroundMargin = 5.0;

// Layer and material numbers: the same in both material sets.
inline constexpr int kClay = 1;
inline constexpr int kSand = 2;
inline constexpr int kRock = 3;

// The depth of the bottom of the rock, for a spec.
inline double ground_depth(const RunProjectSpec& spec) {
  double zone = 0.0;
  for (const SectionSpec& s : spec.sections) zone = std::max(zone, s.zone_below);
  return spec.head_depth + spec.Lmax + zone + kGroundMargin;
}

// A depth moved to halfway between the two nodes around it (nodes at head depth + k Lmax/N),
// so that no node lies on a layer boundary, where rounding could put it into either layer.
inline double between_nodes(const RunProjectSpec& spec, double depth) {
  const double h = spec.Lmax / spec.N;
  if (spec.N <= 0 || !(h > 0.0) || !std::isfinite(h)) return depth;
  const double k = std::floor((depth - spec.head_depth) / h);
  return k < 0.0 ? depth : spec.head_depth + (k + 0.5) * h;
}

// The clay-sand and sand-rock boundaries: the clay takes about the top 30 per cent of the
// ground, the sand the next 35, each boundary between two nodes where that leaves all three
// layers some thickness.
inline std::pair<double, double> layer_boundaries(const RunProjectSpec& spec) {
  const double depth = ground_depth(spec);
  const double clay = between_nodes(spec, 0.30 * depth);
  const double sand = between_nodes(spec, 0.65 * depth);
  if (clay > 0.0 && clay < sand && sand < depth) return {clay, sand};
  return {0.30 * depth, 0.65 * depth};
}
inline double clay_bottom(const RunProjectSpec& spec) { return layer_boundaries(spec).first; }
inline double sand_bottom(const RunProjectSpec& spec) { return layer_boundaries(spec).second; }

// The value in feet that the conversion to SI (a multiplication by 0.3048) turns back into
// exactly `metres`, when one lies within a few units in the last place of metres / 0.3048.
// Zone node counts are truncated quotients: a length that came back an ulp short could lose a
// node, and the two unit systems would no longer describe the same pile.
inline double exact_feet(double metres) {
  constexpr double f = model::UnitConstants::m_per_ft;
  const double x = metres / f;
  if (x * f == metres) return x;
  double up = x, down = x;
  for (int i = 0; i < 8; ++i) {
    up = std::nextafter(up, std::numeric_limits<double>::infinity());
    if (up * f == metres) return up;
    down = std::nextafter(down, -std::numeric_limits<double>::infinity());
    if (down * f == metres) return down;
  }
  return x;
}

namespace detail {

inline void set_material(model::MaterialSet& set, int m, const char* name, std::int32_t colour,
                         std::int32_t model_number, std::int32_t soil_type,
                         std::initializer_list<double> params) {
  set.MATERIALNAME[m] = name;
  set.MATERIALCOLOUR[m] = colour;
  set.MODELNUMBER[m] = model_number;
  set.MATERIALSOILTYPE[m] = soil_type;
  set.MATERIALPARAMS[m].fill(0.0);
  int k = 1;
  for (double v : params) set.MATERIALPARAMS[m][k++] = v;
}

// Driven set: API soft clay (101: unit weight, su, ..., su gradient), API sand (121: unit
// weight, friction angle, K, Nq, fs limit, fb limit) and general rock (141: unit weight, UCS,
// fs, spacing and aperture of the discontinuities).
inline void driven_materials(model::MaterialSet& set) {
  set.NUMMATERIALS = 3;
  set_material(set, kClay, "API Clay", 0x4A6E96, 101, model::kSoilCohesive,
               {17.0, 40.0, 0.0, 0.0, 0.0, 0.0, 0.0, 2.0});
  set_material(set, kSand, "API Sand", 0x78CCE8, 121, model::kSoilGranular,
               {19.0, 30.0, 0.8, 20.0, 81.3, 4800.0, 0.0, 0.0});
  set_material(set, kRock, "General Rock", 0x888080, 141, model::kSoilRock,
               {22.0, 5000.0, 150.0, 0.5, 0.001, 0.0, 0.0, 0.0});
}

// Bored set: FHWA clay (201: unit weight, su, ..., su gradient), FHWA sand (221: unit weight,
// friction angle) and the rock of Rowe and Armitage (241: unit weight, UCS, alpha, beta, Ncr).
inline void bored_materials(model::MaterialSet& set) {
  set.NUMMATERIALS = 3;
  set_material(set, kClay, "FHWA Clay", 0x4A6E96, 201, model::kSoilCohesive,
               {17.0, 40.0, 0.0, 0.0, 0.0, 0.0, 0.0, 2.0});
  set_material(set, kSand, "FHWA Sand", 0x78CCE8, 221, model::kSoilGranular,
               {19.0, 32.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
  set_material(set, kRock, "Rowe and Armitage Rock", 0x888080, 241, model::kSoilRock,
               {22.0, 5000.0, 0.45, 0.5, 2.5, 0.0, 0.0, 0.0});
}

inline void set_layer(model::ProjectModel& p, int l, double top, double bottom, double fs_max,
                      double fb_max, double tz_modulus) {
  model::SoilLayerTable& soil = p.SOILLAYERTABLE;
  soil.LAYERMATERIAL[l] = l;
  soil.LAYERTOP[l] = -top;  // levels, the ground at 0
  soil.LAYERBOTTOM[l] = -bottom;
  soil.LAYERTHICKNESS[l] = bottom - top;
  soil.DOWNDRAGFLAG[l] = 0;
  soil.DOWNDRAGLOAD[l] = 0.0;
  model::TzQzModelTable& tzqz = p.TZQZMODELTABLE;
  tzqz.TZMODEL[l] = 0;  // the material's own curves
  tzqz.QZMODEL[l] = 0;
  tzqz.FSMAX[l] = fs_max;
  tzqz.FBMAX[l] = fb_max;
  tzqz.TZMODULUS[l] = tz_modulus;  // the rock's curves read it (kPa/m driven, kPa bored)
  tzqz.TZRESIDUALRATIO[l] = 0.9;
  tzqz.QZMODULUS[l] = 300000.0;
  tzqz.QZPOISSON[l] = 0.3;
  tzqz.QZEPS50[l] = 0.01;
}

}  // namespace detail

// A new project as described. Throws std::invalid_argument for more than 10 sections or a
// selected length outside 1..N (N within 1..500); other values go in as they stand, so a
// test may build a project the run must refuse.
inline std::unique_ptr<model::ProjectModel> make_run_project(const RunProjectSpec& spec) {
  if (spec.sections.size() > static_cast<std::size_t>(model::kMaxSections))
    throw std::invalid_argument("make_run_project: more than 10 sections");
  auto project = model::make_project_model();
  model::ProjectModel& p = *project;
  model::DEFAULTNEWINPUTFILE(p);

  model::AnalysisOptions& options = p.ANALYSISOPTIONS;
  options.SELECTEDPILETYPE = spec.bored ? model::kBoredPile : model::kDrivenPile;
  options.NUMPILELENGTHS = spec.N;
  options.MINPILELENGTH = 0.0;
  options.MAXPILELENGTH = spec.Lmax;
  options.ANALYSISMAXLENGTH = spec.Lmax;
  options.PILEHEADDEPTH = spec.head_depth;
  options.UNITFLAG = model::kUnitsSI;

  model::PileSectionTable& sections = p.PILESECTIONTABLE;
  sections.NUMSECTIONS = static_cast<std::int32_t>(spec.sections.size());
  for (int s = 1; s <= sections.NUMSECTIONS; ++s) {
    const SectionSpec& in = spec.sections[static_cast<std::size_t>(s - 1)];
    sections.SECTIONTYPE[s] = in.type;
    sections.SECTIONPROPS[s].fill(0.0);
    sections.SECTIONPROPS[s][1] = in.E;
    sections.SECTIONPROPS[s][2] = in.d1;
    sections.SECTIONPROPS[s][3] = in.d2;
    sections.SECTIONPROPS[s][4] = in.d3;
    sections.SECTIONPROPS[s][5] = in.d4;
    sections.PIPEEND[s] = in.pipe_end;
    sections.ZONEABOVE[s] = in.zone_above;
    sections.ZONEBELOW[s] = in.zone_below;
    sections.LCPCCATEGORY[s] = 1;
    sections.LCPCGROUP[s] = 1;
  }

  detail::driven_materials(p.MATERIALSET[model::kDrivenSet]);
  detail::bored_materials(p.MATERIALSET[model::kBoredSet]);
  model::SoilLayerTable& soil = p.SOILLAYERTABLE;
  soil.NUMLAYERS = 3;
  soil.WATERTABLEDEPTH = spec.zw;
  soil.GROUNDELEVATION = 0.0;
  const auto [clay, sand] = layer_boundaries(spec);
  const double rock = ground_depth(spec);
  detail::set_layer(p, kClay, 0.0, clay, 150.0, 5000.0, 300000.0);
  detail::set_layer(p, kSand, clay, sand, 100.0, 10000.0, 300000.0);
  detail::set_layer(p, kRock, sand, rock, 300.0, 20000.0, spec.bored ? 500000.0 : 100000.0);
  p.TZQZMODELTABLE.QZMODULUS[kRock] = 2.0e6;
  p.TZQZMODELTABLE.QZPOISSON[kRock] = 0.25;

  // No CPT: the pile methods above read none.
  p.CPTSTORE.NUMCPT = 0;
  p.CPTSTORE.SELECTEDCPT = 0;
  p.CPTSTORE.TOPDISTANCE = 0.0;

  p.PILEHEADLOAD.LOADINCREMENTS = spec.K;
  p.PILEHEADLOAD.SETTLEMENTLOAD = spec.P;

  // Fleming's parameters and the selection per pile length (the file carries lengths 1..N).
  model::SettlementPileLengths& lengths = p.SETTLEMENTPILELENGTHS;
  lengths.SELECTED.fill(0);
  const int n = std::clamp(spec.N, 0, model::kMaxPileLengths);
  for (int i = 1; i <= n; ++i) {
    lengths.FLEMINGMS[i] = 0.0005;
    lengths.FLEMINGKE[i] = 0.45;
    lengths.FLEMINGEB[i] = 100000.0;  // kPa
  }
  for (const int i : spec.selected) {
    if (i < 1 || i > n) throw std::invalid_argument("make_run_project: selected length outside 1..N");
    lengths.SELECTED[i] = 1;
  }

  // The conversion leaves alone what has no unit or is not saved (the current-pile record,
  // the single Fleming values of old files); everything the run reads from the file is
  // converted.
  if (spec.in_si) spec.in_si(p);
  if (spec.units == model::kUnitsEnglish) {
    model::FUNDARAINPUTUNITCONVERSION(p, model::kToEnglish);
    // The lengths that decide node counts and layer membership come back exactly.
    options.MAXPILELENGTH = exact_feet(spec.Lmax);
    options.PILEHEADDEPTH = exact_feet(spec.head_depth);
    soil.WATERTABLEDEPTH = exact_feet(spec.zw);
    for (int s = 1; s <= sections.NUMSECTIONS; ++s) {
      const SectionSpec& in = spec.sections[static_cast<std::size_t>(s - 1)];
      sections.ZONEABOVE[s] = exact_feet(in.zone_above);
      sections.ZONEBELOW[s] = exact_feet(in.zone_below);
    }
    const double levels[] = {0.0, clay, sand, rock};
    for (int l = 1; l <= 3; ++l) {
      soil.LAYERTOP[l] = exact_feet(-levels[l - 1]);
      soil.LAYERBOTTOM[l] = exact_feet(-levels[l]);
      soil.LAYERTHICKNESS[l] = exact_feet(levels[l] - levels[l - 1]);
    }
    options.ANALYSISMAXLENGTH = options.MAXPILELENGTH;
    options.UNITFLAG = model::kUnitsEnglish;
  }
  return project;
}

// A new empty folder under $TMPDIR (or /tmp); throws std::system_error when none can be made.
inline std::string make_temp_folder() {
  const char* base = ::getenv("TMPDIR");
  std::string path = (base != nullptr && *base != '\0') ? base : "/tmp";
  path += "/fundara-run-XXXXXX";
  std::vector<char> buffer(path.begin(), path.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr)
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + path);
  return std::string(buffer.data());
}

// Removes a folder made by make_temp_folder and everything in it; quiet when it is gone.
inline void remove_temp_folder(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// Writes the project with the program's writer; true when saved.
inline bool write_project(const model::ProjectModel& project, const std::string& path) {
  return model::SAVEINPUTBINARYFILE(project, path).saved();
}

}  // namespace run_support
