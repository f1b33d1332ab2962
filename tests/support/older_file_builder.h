#pragma once
// Test-only builder of the older project files (versions 2.0, 2.2 and 2.3), byte by byte, from a
// plain description of its own, with the primitives of project_file_builder.h.
//
// These files hold one pile, a per-layer list of soil properties and the layer layout; nothing
// of the count-bounded arrays of the current layout but the layers and the node list. As in the
// current builder, every count is marked with its byte offset ("NUMPILELENGTHS",
// "LOADINCREMENTS" (2.3), "NUMLAYERS", "NODECOUNT") and so is the start of every block ("block
// Title", "block Option", "block Pile", "block Soil", "block Load", "block Layout", "end"), so a
// test can truncate the file or put any value in place of a count.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "project_file_builder.h"

namespace fixture {

enum class OlderVersion { v20, v22, v23 };

inline std::string_view version_text(OlderVersion v) {
  switch (v) {
    case OlderVersion::v20: return "Fundara 2.0";
    case OlderVersion::v22: return "Fundara 2.2";
    case OlderVersion::v23: return "Fundara 2.3";
  }
  return {};
}

struct OlderLayerDesc {
  std::string name;  // up to 256 bytes
  std::int32_t below_water = 0;
  double thickness = 2.0;
  std::int32_t soil_type = 3;      // OLDSOILTYPE
  std::int32_t method_code = 130;  // OLDMETHODCODE
  std::int32_t strength_input = 1;
  double params[8] = {};
  std::int32_t tz_option = 1;
  std::int32_t qw_option = 1;
  double fs_max = 0.0;
  double fb_max = 0.0;
  std::int32_t downdrag_flag = 0;  // not in 2.0 files
  double downdrag_load = 0.0;
  std::int32_t colour = 0;
  // The four flags of the layout block, in file order.
  std::int32_t stiffness_default = 1;
  std::int32_t strength_default = 1;
  std::int32_t resistance_default = 1;
  std::int32_t max_resistance_default = 1;
};

struct OlderProjectDesc {
  OlderVersion version = OlderVersion::v23;
  // When not empty, written in place of the version text (blank-padded to 256 bytes, or cut).
  std::string header;
  // Block tags as written; the reader skips them without looking.
  std::string tag_title = "Title", tag_option = "Option", tag_pile = "Pile", tag_soil = "Soil",
              tag_load = "Load", tag_layout = "Lay";

  std::string title, job_number, engineer, client, project_date;  // 64 bytes each
  std::string description;                                        // 1280 bytes

  // Option. N bounds nothing in these files: it is a plain value.
  std::int32_t num_pile_lengths = 10;
  std::int32_t load_increments = 10;  // 2.3
  std::int32_t standard = 5;
  // As in the current layout's order; 2.0 and 2.2 write the first three only.
  double factors[13] = {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 1.4, 0.0, 0.0, 0.0, 0.0};
  double shaft_reduction_factor = 0.8;
  std::int32_t plugged = 0;
  double zone_above = 0.0;
  double zone_below = 0.0;
  std::int32_t unit_flag = 1;
  std::int32_t sls_check = 1;       // 2.3
  std::int32_t advanced_input = 1;  // 2.3
  double fleming_ms = 0.01, fleming_ke = 0.65, fleming_eb = 50000.0;  // 2.3

  // Pile. The dimensions written follow the section type: 1 and 3 one, 2 and 5 two, 4 four,
  // 6 the first dimension then perimeter, area and second moment, any other none.
  std::int32_t pile_type = 1;
  std::int32_t section_type = 1;
  double dims[4] = {0.6, 0.0, 0.0, 0.0};
  double perimeter = 0.0, area = 0.0, user_second_moment = 0.0;
  double modulus = 30000000.0;
  double second_moment = 0.0064;
  double max_pile_length = 20.0;
  double pile_length = 20.0;  // 2.3
  double ground_elevation = 0.0;
  double pile_head_depth = 0.0;  // 2.3

  std::vector<OlderLayerDesc> layers;

  // Load.
  double settlement_load = 1000.0;
  std::int32_t load_direction = 1;

  // Layout: the layers' colours and flags, then the node list.
  std::vector<std::int32_t> nodes;
  std::int32_t legacy_code = 0;  // 2.3

  // Appended after the last item.
  std::string trailing;
};

// How many reals the pile's dimensions take for a section type.
inline int older_dimension_count(std::int32_t section_type) {
  switch (section_type) {
    case 1: case 3: return 1;
    case 2: case 5: return 2;
    case 4: case 6: return 4;
    default: return 0;
  }
}

inline BuiltFile build(const OlderProjectDesc& d) {
  BuiltFile out;
  Appender a(out);
  const bool v23 = d.version == OlderVersion::v23;
  const bool v20 = d.version == OlderVersion::v20;

  put_header_and_title(a, d.header.empty() ? version_text(d.version) : std::string_view(d.header), d);

  a.mark("block Option");
  a.raw(d.tag_option);
  a.count("NUMPILELENGTHS", d.num_pile_lengths);
  if (v23) a.count("LOADINCREMENTS", d.load_increments);
  a.i32(d.standard);
  for (int k = 0; k < (v23 ? 13 : 3); ++k) a.f64(d.factors[k]);
  a.f64(d.shaft_reduction_factor);
  a.i32(d.plugged);
  a.f64(d.zone_above);
  a.f64(d.zone_below);
  a.i32(d.unit_flag);
  if (v23) {
    a.i32(d.sls_check);
    a.i32(d.advanced_input);
    a.f64(d.fleming_ms);
    a.f64(d.fleming_ke);
    a.f64(d.fleming_eb);
  }

  a.mark("block Pile");
  a.raw(d.tag_pile);
  a.i32(d.pile_type);
  a.i32(d.section_type);
  if (d.section_type == 6) {
    a.f64(d.dims[0]);
    a.f64(d.perimeter);
    a.f64(d.area);
    a.f64(d.user_second_moment);
  } else {
    for (int k = 0; k < older_dimension_count(d.section_type); ++k) a.f64(d.dims[k]);
  }
  a.f64(d.modulus);
  a.f64(d.second_moment);
  a.f64(d.max_pile_length);
  if (v23) a.f64(d.pile_length);
  a.f64(d.ground_elevation);
  if (v23) a.f64(d.pile_head_depth);

  a.mark("block Soil");
  a.raw(d.tag_soil);
  a.count("NUMLAYERS", static_cast<std::int32_t>(d.layers.size()));
  for (const auto& y : d.layers) {
    a.text(y.name, 256);
    a.i32(y.below_water);
    a.f64(y.thickness);
    a.i32(y.soil_type);
    a.i32(y.method_code);
    a.i32(y.strength_input);
    for (double p : y.params) a.f64(p);
    a.i32(y.tz_option);
    a.i32(y.qw_option);
    a.f64(y.fs_max);
    a.f64(y.fb_max);
  }
  if (!v20) {
    a.mark("downdrag");
    for (const auto& y : d.layers) {
      a.i32(y.downdrag_flag);
      a.f64(y.downdrag_load);
    }
  }

  a.mark("block Load");
  a.raw(d.tag_load);
  a.f64(d.settlement_load);
  a.i32(d.load_direction);

  a.mark("block Layout");
  a.raw(d.tag_layout);
  for (const auto& y : d.layers) {
    a.i32(y.colour);
    a.i32(y.stiffness_default);
    a.i32(y.strength_default);
    a.i32(y.resistance_default);
    a.i32(y.max_resistance_default);
  }
  a.count("NODECOUNT", static_cast<std::int32_t>(d.nodes.size()));
  for (std::int32_t node : d.nodes) a.i32(node);
  if (v23) a.i32(d.legacy_code);
  a.mark("end");
  a.raw(d.trailing);
  return out;
}

// An older project with a distinct value in every field: `layers` layers, `nodes` selected
// nodes, N and LOADINCREMENTS as given. Layer i has soil type 2, 3 or 4 in turn, with a method
// of that soil's list, and a strength input of 1.
inline OlderProjectDesc make_older_project(OlderVersion v, int layers, int nodes, int n = 12,
                                           int load_increments = 9) {
  OlderProjectDesc d;
  d.version = v;
  d.title = "Wharf extension";
  d.job_number = "J-0815";
  d.engineer = "B. Engineer";
  d.client = "Port works";
  d.project_date = "03/05/1999";
  d.description = "Bored piles through soft clay";
  d.num_pile_lengths = n;
  d.load_increments = load_increments;
  d.standard = 2;
  for (int k = 0; k < 13; ++k) d.factors[k] = 0.25 + 0.0625 * k;
  d.shaft_reduction_factor = 0.75;
  d.plugged = 1;
  d.zone_above = 1.5;
  d.zone_below = 2.5;
  d.unit_flag = 1;
  d.sls_check = 0;
  d.advanced_input = 2;
  d.fleming_ms = 0.002;
  d.fleming_ke = 0.55;
  d.fleming_eb = 40000.0;
  d.pile_type = 2;
  d.section_type = 2;
  d.dims[0] = 0.45;
  d.dims[1] = 0.35;
  d.dims[2] = 0.03;
  d.dims[3] = 0.02;
  d.perimeter = 1.6;
  d.area = 0.1575;
  d.user_second_moment = 0.0016;
  d.modulus = 32000000.0;
  d.second_moment = 0.0024;
  d.max_pile_length = 18.5;
  d.pile_length = 16.0;
  d.ground_elevation = 4.25;
  d.pile_head_depth = 0.5;
  static constexpr std::int32_t kSoil[3] = {2, 3, 4};
  static constexpr std::int32_t kMethod[3] = {221, 231, 241};
  for (int l = 1; l <= layers; ++l) {
    OlderLayerDesc y;
    y.name = tagged("Layer", l, 256);
    y.below_water = l % 2;
    y.thickness = 1.0 + 0.5 * l;
    y.soil_type = kSoil[(l - 1) % 3];
    y.method_code = kMethod[(l - 1) % 3];
    y.strength_input = 1;
    for (int k = 0; k < 8; ++k) y.params[k] = l * 10.0 + k + 0.25;
    y.tz_option = 1 + l % 2;
    y.qw_option = 2 - l % 2;
    y.fs_max = 50.0 * l;
    y.fb_max = 5000.0 * l;
    y.downdrag_flag = 1 - l % 2;
    y.downdrag_load = 7.5 * l;
    y.colour = 0x10000 * l + 0x100 * l + 3;
    y.stiffness_default = 1 + l % 2;
    y.strength_default = 2 - l % 2;
    y.resistance_default = 1 + (l + 1) % 2;
    y.max_resistance_default = 1 + l % 3;
    d.layers.push_back(y);
  }
  for (int k = 1; k <= nodes; ++k) d.nodes.push_back(3 * k);
  d.legacy_code = 1;
  return d;
}

// A small older project: three layers, two selected nodes.
inline OlderProjectDesc small_older_project(OlderVersion v) { return make_older_project(v, 3, 2); }

}  // namespace fixture
