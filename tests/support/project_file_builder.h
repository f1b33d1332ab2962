#pragma once
// Test-only builder of project files, byte by byte, from a plain description of its own.
//
// It knows nothing of the model records, the program's reader or its writer: the layout is
// written out here a second time, so that tests can hold either of them against it. Every
// count it writes is marked with its byte offset, so a test can truncate the file or put any
// value in place of a count.
//
// Result tables are not spelled out value by value (a full-size file holds 76 MB of them):
// each value is a function of its position (result_real, result_int, result_text), so a test
// computes the value it expects at any place.

#include <algorithm>
#include <bit>
#include <cassert>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace fixture {

enum class FileVersion { v24, v25, v26, v261 };

inline std::string_view version_text(FileVersion v) {
  switch (v) {
    case FileVersion::v24: return "Fundara 2.4";
    case FileVersion::v25: return "Fundara 2.5";
    case FileVersion::v26: return "Fundara 2.6";
    case FileVersion::v261: return "Fundara 2.6.1";
  }
  return {};
}

struct SectionDesc {
  std::string name;  // up to 35 bytes
  std::int32_t type = 1;
  double props[5] = {35000000.0, 0.6, 0.5, 0.05, 0.05};
  std::int32_t line_thick = 3;
  std::int32_t draw_colour = 16711680;
  std::int32_t pipe_end = 1;
  double zone_above = 0.0;
  double zone_below = 0.0;
  std::int32_t lcpc_category = 1;  // written per section from 2.5 on
  std::int32_t lcpc_group = 1;
};

struct MaterialDesc {
  std::int32_t colour = 0;
  std::string name;  // up to 256 bytes
  double params[8] = {};
  std::int32_t model_number = 100;
  std::int32_t soil_type = 1;
};

struct LayerDesc {
  std::int32_t material = 1;
  double top = 0.0;
  double bottom = -10.0;
  std::int32_t tz_model = 0;
  std::int32_t qz_model = 0;
  double tz_modulus = 300000.0;
  double tz_residual_ratio = 0.9;
  double qz_modulus = 300000.0;
  double qz_poisson = 0.3;
  double qz_eps50 = 0.01;
  double fs_max = 3000.0;
  double fb_max = 900000.0;
  std::int32_t tz_points = 8;
  std::int32_t qz_points = 7;
  double tz_ratio[10] = {};
  double tz_disp[10] = {};
  double qz_ratio[10] = {};
  double qz_disp[10] = {};
  std::int32_t downdrag_flag = 0;
  double downdrag_load = 0.0;
};

struct CptPointDesc {
  double depth = 0.0, qc = 0.0, fs = 0.0, u2 = 0.0, derived1 = 0.0, derived2 = 0.0;
};

struct CptRecordDesc {
  std::string name;  // up to 256 bytes
  std::string file;  // up to 256 bytes
  std::vector<CptPointDesc> points;
  // The first count as written; -1 writes points.size() (as the program's writer does).
  std::int32_t point_count = -1;
  std::int32_t averaging = 1;
  double ground_level = 0.0, area_ratio = 0.8, soil_weight = 19.0, water_weight = 9.81,
         water_depth = 4.0, atm_pressure = 100.0, nkt = 14.0;
  std::int32_t use_levels = 0;
};

struct PlotSettingsDesc {
  std::int32_t chart_item_others[4] = {1, 3, 4, 5};
  std::int32_t chart_item_open_pipe[4] = {1, 2, 3, 4};
  std::int32_t section_colour[10] = {};
  std::int32_t section_line_type[10] = {};
  std::int32_t section_line_thickness[10] = {};
  std::int32_t section_shown[10] = {};
  std::int32_t curve_colour[20] = {};
  std::int32_t curve_line_thickness[20] = {};
  std::int32_t curve_line_type[20] = {};
  std::int32_t curve_shown[20] = {};
};

struct ResultsDesc {
  // The flag as written; the groups follow only when it is 1.
  std::int32_t flag = 0;
  // Picks the family of generated values, so two files can carry different results.
  std::int64_t seed = 1;
  // Every section carries the node table of the last section (node depth and the three node
  // ints), as the program's writer writes it; otherwise each section carries its own.
  bool shared_node_table = false;
  PlotSettingsDesc plot;
};

struct FlemingDesc {
  double ms = 0.0005, ke = 0.45, eb = 10000.0;
};

struct ProjectDesc {
  FileVersion version = FileVersion::v261;
  // When not empty, written in place of the version text (blank-padded to 256 bytes, or cut).
  std::string header;
  // Block tags as written; the reader skips them without looking.
  std::string tag_title = "Title", tag_option = "Option", tag_pile = "Pile", tag_soil = "Soil",
              tag_layer = "Layer", tag_cpt = "CPT", tag_results = "Results";

  std::string title, job_number, engineer, client, project_date;  // 64 bytes each
  std::string description;                                        // 1280 bytes

  std::int32_t pile_type = 1;
  std::int32_t load_increments = 10;
  std::int32_t standard = 5;
  double min_pile_length = 0.0, max_pile_length = 25.0, shaft_reduction_factor = 0.8,
         settlement_load = 1500.0, pile_head_depth = 0.0, icp_roughness = 2e-05;
  std::int32_t end_bearing_loading = 1;
  // N is selected.size(); fleming must have the same size (not written in 2.4).
  std::vector<std::int32_t> selected;
  std::vector<FlemingDesc> fleming;
  std::int32_t unit_flag = 1;
  // SHAFTFACTOR1, BASEFACTOR1, TENSIONFACTOR1, TOTALFACTOR1, SHAFTFACTOR2, BASEFACTOR2,
  // TOTALFACTOR2, TENSIONFACTOR2, MODELFACTOR, TENSIONLOAD1, COMPRESSIONLOAD1, TENSIONLOAD2,
  // COMPRESSIONLOAD2, in file order.
  double factors[13] = {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 1.4, 0.0, 0.0, 0.0, 0.0};
  std::int32_t sls_check = 1;

  std::vector<SectionDesc> sections;
  std::vector<MaterialDesc> driven_materials;
  std::vector<MaterialDesc> bored_materials;

  double water_table_depth = 4.0;
  std::vector<LayerDesc> layers;

  std::int32_t selected_cpt = 0;
  // Version 2.4 only: the single LCPC pair that stands for every section.
  std::int32_t lcpc_category_v24 = 1;
  std::int32_t lcpc_group_v24 = 1;
  std::vector<CptRecordDesc> cpts;

  // When false the file ends before the Results tag.
  bool results_block = true;
  ResultsDesc results;

  // Appended after the last item.
  std::string trailing;
};

// ---- generated result values ------------------------------------------------------------

// Groups of the Results block, as keys of the generated values.
namespace group {
inline constexpr int shaft = 1;        // unit shaft resistance, node depth, node ints
inline constexpr int shaft_text = 2;
inline constexpr int end_bearing = 3;
inline constexpr int end_bearing_text = 4;
inline constexpr int capacity = 5;
inline constexpr int force_step = 6;     // per load step
inline constexpr int force_profile = 16; // per node of a pile length
inline constexpr int load_transfer = 7;
inline constexpr int fleming = 8;
inline constexpr int tz_curve = 9;
inline constexpr int qz_curve = 10;
}  // namespace group

// A distinct, exactly representable real for every place of every group: section s, first
// index a (node or length), second index b (step, node or point; 0 where none), item (which
// value of the step, from 1).
inline double result_real(std::int64_t seed, int grp, int s, int a, int b, int item) {
  return static_cast<double>(seed) * 1e11 + grp * 1e9 + s * 1e7 + a * 1e4 + b * 10.0 + item + 0.5;
}

inline std::int32_t result_int(int grp, int s, int a, int b, int item) {
  return s * 100000000 + a * 100000 + b * 100 + (grp % 10) * 10 + item;
}

// A 1024-byte calculation text naming its place.
inline std::string result_text(std::int64_t seed, int grp, int s, int node) {
  std::string t = "calc g";
  char buf[24];
  auto put = [&](long long v) {
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    t.append(buf, r.ptr);
  };
  put(grp);
  t += " s";
  put(s);
  t += " n";
  put(node);
  t += " seed";
  put(seed);
  t.resize(1024, ' ');
  return t;
}

// ---- the bytes ----------------------------------------------------------------------------

struct Mark {
  std::string name;
  std::size_t offset;
};

struct BuiltFile {
  std::vector<std::byte> bytes;
  // Every count (named as its field, with "[i]" for per-item counts) and the start of every
  // block ("block Option", ..., "group R1", ..., "end").
  std::vector<Mark> marks;

  std::size_t offset_of(std::string_view name) const {
    for (const auto& m : marks)
      if (m.name == name) return m.offset;
    assert(false && "no such mark");
    return 0;
  }
  bool has_mark(std::string_view name) const {
    for (const auto& m : marks)
      if (m.name == name) return true;
    return false;
  }
  void put_int32(std::size_t offset, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int k = 0; k < 4; ++k) bytes[offset + k] = static_cast<std::byte>((u >> (8 * k)) & 0xffu);
  }
  std::int32_t int32_at(std::size_t offset) const {
    std::uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u |= std::to_integer<std::uint32_t>(bytes[offset + k]) << (8 * k);
    return static_cast<std::int32_t>(u);
  }
};

class Appender {
 public:
  explicit Appender(BuiltFile& out) : out_(out) {}

  void i32(std::int32_t v) { little_endian(static_cast<std::uint32_t>(v)); }
  void f64(double v) { little_endian(std::bit_cast<std::uint64_t>(v)); }
  // A text field of exactly `length` bytes: the text, then blanks.
  void text(std::string_view t, std::size_t length) {
    assert(t.size() <= length && "text longer than its field");
    raw(t.substr(0, length));
    out_.bytes.insert(out_.bytes.end(), length - std::min(t.size(), length), std::byte{' '});
  }
  void raw(std::string_view t) {
    const auto* first = reinterpret_cast<const std::byte*>(t.data());
    out_.bytes.insert(out_.bytes.end(), first, first + t.size());
  }
  void mark(std::string name) { out_.marks.push_back({std::move(name), out_.bytes.size()}); }
  void count(std::string name, std::int32_t v) {
    mark(std::move(name));
    i32(v);
  }

 private:
  // A value's bytes, least significant first, appended in one step: the full-size files run to
  // many megabytes, and a byte at a time is slow in the unoptimised sanitizer builds.
  template <typename Unsigned>
  void little_endian(Unsigned u) {
    std::byte bytes[sizeof u];
    for (std::size_t k = 0; k < sizeof u; ++k) bytes[k] = static_cast<std::byte>((u >> (8 * k)) & 0xffu);
    out_.bytes.insert(out_.bytes.end(), bytes, bytes + sizeof u);
  }

  BuiltFile& out_;
};

inline std::string indexed(std::string_view name, int i) {
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, i);
  std::string s(name);
  s += '[';
  s.append(buf, r.ptr);
  s += ']';
  return s;
}

// The 256-byte header (the text blank-padded, or cut) and the Title block, which every version
// shares. `d` is any description with the Title fields.
template <class Desc>
void put_header_and_title(Appender& a, std::string_view header, const Desc& d) {
  a.text(header.substr(0, std::min<std::size_t>(header.size(), 256)), 256);
  a.mark("block Title");
  a.raw(d.tag_title);
  a.text(d.title, 64);
  a.text(d.job_number, 64);
  a.text(d.engineer, 64);
  a.text(d.client, 64);
  a.text(d.project_date, 64);
  a.text(d.description, 1280);
}

inline BuiltFile build(const ProjectDesc& d) {
  BuiltFile out;
  Appender a(out);
  const bool v24 = d.version == FileVersion::v24;
  const bool v25 = d.version == FileVersion::v25;
  const bool v261 = d.version == FileVersion::v261;
  const auto n = static_cast<int>(d.selected.size());
  const auto s_count = static_cast<int>(d.sections.size());
  assert(v24 || d.fleming.size() == d.selected.size());

  put_header_and_title(a, d.header.empty() ? version_text(d.version) : std::string_view(d.header), d);

  // Option.
  a.mark("block Option");
  a.raw(d.tag_option);
  a.i32(d.pile_type);
  a.count("NUMPILELENGTHS", n);
  a.count("LOADINCREMENTS", d.load_increments);
  a.i32(d.standard);
  a.f64(d.min_pile_length);
  a.f64(d.max_pile_length);
  a.f64(d.shaft_reduction_factor);
  a.f64(d.settlement_load);
  a.f64(d.pile_head_depth);
  a.f64(d.icp_roughness);
  a.i32(d.end_bearing_loading);
  for (int i = 0; i < n; ++i) a.i32(d.selected[i]);
  if (!v24) {
    for (int i = 0; i < n; ++i) {
      a.f64(d.fleming[i].ms);
      a.f64(d.fleming[i].ke);
      a.f64(d.fleming[i].eb);
    }
  }
  a.i32(d.unit_flag);
  for (double f : d.factors) a.f64(f);
  a.i32(d.sls_check);

  // Pile.
  a.mark("block Pile");
  a.raw(d.tag_pile);
  a.count("NUMSECTIONS", s_count);
  for (const auto& s : d.sections) {
    a.text(s.name, 35);
    a.i32(s.type);
    for (double p : s.props) a.f64(p);
    a.i32(s.line_thick);
    a.i32(s.draw_colour);
    a.i32(s.pipe_end);
    a.f64(s.zone_above);
    a.f64(s.zone_below);
  }

  // Soil.
  a.mark("block Soil");
  a.raw(d.tag_soil);
  a.count("NUMMATERIALS driven", static_cast<std::int32_t>(d.driven_materials.size()));
  a.count("NUMMATERIALS bored", static_cast<std::int32_t>(d.bored_materials.size()));
  for (const auto* set : {&d.driven_materials, &d.bored_materials}) {
    for (const auto& m : *set) {
      a.i32(m.colour);
      a.text(m.name, 256);
      for (double p : m.params) a.f64(p);
      a.i32(m.model_number);
      a.i32(m.soil_type);
    }
  }

  // Layer.
  a.mark("block Layer");
  a.raw(d.tag_layer);
  a.count("NUMLAYERS", static_cast<std::int32_t>(d.layers.size()));
  a.f64(d.water_table_depth);
  int l = 0;
  for (const auto& y : d.layers) {
    ++l;
    a.i32(y.material);
    a.f64(y.top);
    a.f64(y.bottom);
    a.i32(y.tz_model);
    a.i32(y.qz_model);
    a.f64(y.tz_modulus);
    a.f64(y.tz_residual_ratio);
    a.f64(y.qz_modulus);
    a.f64(y.qz_poisson);
    a.f64(y.qz_eps50);
    a.f64(y.fs_max);
    a.f64(y.fb_max);
    a.count(indexed("TZPOINTS", l), y.tz_points);
    a.count(indexed("QZPOINTS", l), y.qz_points);
    for (int k = 0; k < 10; ++k) {
      a.f64(y.tz_ratio[k]);
      a.f64(y.tz_disp[k]);
      a.f64(y.qz_ratio[k]);
      a.f64(y.qz_disp[k]);
    }
  }
  for (const auto& y : d.layers) {
    a.i32(y.downdrag_flag);
    a.f64(y.downdrag_load);
  }

  // CPT.
  a.mark("block CPT");
  a.raw(d.tag_cpt);
  a.count("NUMCPT", static_cast<std::int32_t>(d.cpts.size()));
  a.count("SELECTEDCPT", d.selected_cpt);
  if (v24) {
    a.i32(d.lcpc_category_v24);
    a.i32(d.lcpc_group_v24);
  } else {
    for (const auto& s : d.sections) {
      a.i32(s.lcpc_category);
      a.i32(s.lcpc_group);
    }
  }
  int c = 0;
  for (const auto& r : d.cpts) {
    ++c;
    a.text(r.name, 256);
    a.text(r.file, 256);
    const auto m = static_cast<std::int32_t>(r.points.size());
    a.count(indexed("CPTPOINTCOUNT", c), r.point_count < 0 ? m : r.point_count);
    a.count(indexed("CPT M", c), m);
    for (const auto& p : r.points) {
      a.f64(p.depth);
      a.f64(p.qc);
      a.f64(p.fs);
      a.f64(p.u2);
      a.f64(p.derived1);
      a.f64(p.derived2);
    }
    a.i32(r.averaging);
    a.f64(r.ground_level);
    a.f64(r.area_ratio);
    a.f64(r.soil_weight);
    a.f64(r.water_weight);
    a.f64(r.water_depth);
    a.f64(r.atm_pressure);
    a.f64(r.nkt);
    a.i32(r.use_levels);
  }

  if (!d.results_block) {
    a.mark("end");
    a.raw(d.trailing);
    return out;
  }

  // Results.
  const auto& res = d.results;
  const std::int64_t seed = res.seed;
  a.mark("block Results");
  a.raw(d.tag_results);
  a.count("RESULTSFLAG", res.flag);
  if (res.flag == 1) {
    using namespace group;
    a.mark("group R1");
    for (int s = 1; s <= s_count; ++s)
      for (int j = 1; j <= n + 1; ++j) {
        const int node_s = res.shared_node_table ? s_count : s;
        a.f64(result_real(seed, shaft, s, j, 0, 1));
        a.f64(result_real(seed, shaft, node_s, j, 0, 2));
        a.i32(result_int(shaft, node_s, j, 0, 1));
        if (v261) {
          a.i32(result_int(shaft, node_s, j, 0, 2));
          a.i32(result_int(shaft, node_s, j, 0, 3));
        }
      }
    a.mark("group R2");
    for (int s = 1; s <= s_count; ++s)
      for (int j = 1; j <= n + 1; ++j) a.raw(result_text(seed, shaft_text, s, j));
    a.mark("group R3");
    for (int s = 1; s <= s_count; ++s)
      for (int j = 1; j <= n + 1; ++j)
        for (int item = 1; item <= 2; ++item) a.f64(result_real(seed, end_bearing, s, j, 0, item));
    a.mark("group R4");
    for (int s = 1; s <= s_count; ++s)
      for (int j = 1; j <= n + 1; ++j) a.raw(result_text(seed, end_bearing_text, s, j));
    a.mark("group R5");
    for (int s = 1; s <= s_count; ++s)
      for (int j = 1; j <= n + 1; ++j)
        for (int item = 1; item <= 7; ++item) a.f64(result_real(seed, capacity, s, j, 0, item));
    a.mark("group R6");
    const int profile_values = (v24 || v25) ? 1 : 3;
    for (int s = 1; s <= s_count; ++s)
      for (int i = 1; i <= n; ++i) {
        for (int k = 1; k <= 100; ++k) {
          a.f64(result_real(seed, force_step, s, i, k, 1));
          a.f64(result_real(seed, force_step, s, i, k, 2));
          a.i32(result_int(force_step, s, i, k, 3));
        }
        for (int m = 1; m <= i + 1; ++m)
          for (int item = 1; item <= profile_values; ++item)
            a.f64(result_real(seed, force_profile, s, i, m, item));
      }
    if (!v24 && !v25) {
      a.mark("group R7");
      for (int s = 1; s <= s_count; ++s)
        for (int i = 1; i <= n; ++i)
          for (int k = 1; k <= 51; ++k)
            for (int item = 1; item <= 2; ++item) a.f64(result_real(seed, load_transfer, s, i, k, item));
    }
    if (!v24) {
      a.mark("group R8");
      for (int s = 1; s <= s_count; ++s)
        for (int i = 1; i <= n; ++i)
          for (int k = 1; k <= 100; ++k)
            for (int item = 1; item <= 2; ++item) a.f64(result_real(seed, fleming, s, i, k, item));
    }
    // 2.4 carries the curves of section 1 alone.
    const int curve_sections = v24 ? 1 : s_count;
    a.mark("group R9");
    for (int s = 1; s <= curve_sections; ++s)
      for (int j = 1; j <= n + 1; ++j)
        for (int k = 1; k <= 51; ++k)
          for (int item = 1; item <= 2; ++item) a.f64(result_real(seed, tz_curve, s, j, k, item));
    a.mark("group R10");
    for (int s = 1; s <= curve_sections; ++s)
      for (int j = 1; j <= n + 1; ++j)
        for (int k = 1; k <= 51; ++k)
          for (int item = 1; item <= 2; ++item) a.f64(result_real(seed, qz_curve, s, j, k, item));
    a.mark("group R11");
    const auto& p = res.plot;
    for (int k = 0; k < 4; ++k) {
      a.i32(p.chart_item_others[k]);
      a.i32(p.chart_item_open_pipe[k]);
    }
    for (int k = 0; k < 10; ++k) {
      a.i32(p.section_colour[k]);
      a.i32(p.section_line_type[k]);
      a.i32(p.section_line_thickness[k]);
      a.i32(p.section_shown[k]);
    }
    for (int k = 0; k < 20; ++k) {
      a.i32(p.curve_colour[k]);
      a.i32(p.curve_line_thickness[k]);
      a.i32(p.curve_line_type[k]);
      a.i32(p.curve_shown[k]);
    }
  }
  a.mark("end");
  a.raw(d.trailing);
  return out;
}

// ---- ready-made descriptions --------------------------------------------------------------

// A text of `length` bytes that names its field and place, so a misplaced text shows.
inline std::string tagged(std::string_view what, int i, std::size_t length) {
  std::string t(what);
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, i);
  t += ' ';
  t.append(buf, r.ptr);
  if (t.size() > length) t.resize(length);
  return t;
}

// A project of the given size with a distinct value in every field. Counts: N pile lengths,
// `sections` sections, `materials` materials in each set, `layers` layers, `cpts` CPT
// records of `points` points each; results present when `results` is set.
inline ProjectDesc make_project(FileVersion v, int n, int sections, int materials, int layers,
                                int cpts, int points, bool results) {
  ProjectDesc d;
  d.version = v;
  d.title = "Bridge pier P3";
  d.job_number = "J-2041";
  d.engineer = "A. Engineer";
  d.client = "Harbour Authority";
  d.project_date = "14/02/2025";
  d.description = "Driven steel piles in layered ground";
  d.pile_type = 2;
  d.load_increments = 12;
  d.standard = 3;
  d.min_pile_length = 2.5;
  d.max_pile_length = 31.0;
  d.shaft_reduction_factor = 0.7;
  d.settlement_load = 1750.0;
  d.pile_head_depth = 1.25;
  d.icp_roughness = 3e-05;
  d.end_bearing_loading = 2;
  for (int i = 1; i <= n; ++i) {
    d.selected.push_back(i % 3 == 0 ? 1 : 0);
    d.fleming.push_back({0.001 * i, 0.5 + 0.001 * i, 20000.0 + i});
  }
  d.unit_flag = 1;
  for (int k = 0; k < 13; ++k) d.factors[k] = 1.0 + 0.125 * k;
  d.sls_check = 0;
  for (int s = 1; s <= sections; ++s) {
    SectionDesc sec;
    sec.name = tagged("Section", s, 35);
    sec.type = 1 + s % 6;
    for (int k = 0; k < 5; ++k) sec.props[k] = s * 10.0 + k + 0.5;
    sec.line_thick = 1 + s;
    sec.draw_colour = 1000 * s;
    sec.pipe_end = 1 + s % 2;
    sec.zone_above = 0.1 * s;
    sec.zone_below = 0.2 * s;
    sec.lcpc_category = 1 + s % 3;
    sec.lcpc_group = 1 + s % 4;
    d.sections.push_back(sec);
  }
  for (int set = 0; set < 2; ++set) {
    auto& list = set == 0 ? d.driven_materials : d.bored_materials;
    for (int m = 1; m <= materials; ++m) {
      MaterialDesc mat;
      mat.colour = 65536 * set + 100 * m + 7;
      mat.name = tagged(set == 0 ? "Driven material" : "Bored material", m, 256);
      for (int k = 0; k < 8; ++k) mat.params[k] = set * 100.0 + m + 0.125 * k;
      mat.model_number = set == 0 ? 121 : 221;
      mat.soil_type = 2;
      list.push_back(mat);
    }
  }
  d.water_table_depth = 3.5;
  for (int l = 1; l <= layers; ++l) {
    LayerDesc y;
    y.material = 1 + (l - 1) % (materials > 0 ? materials : 1);
    y.top = -2.0 * (l - 1);
    y.bottom = -2.0 * l;
    y.tz_model = l % 10;
    y.qz_model = l % 9;
    y.tz_modulus = 1000.0 * l;
    y.tz_residual_ratio = 0.01 * l;
    y.qz_modulus = 2000.0 * l;
    y.qz_poisson = 0.25;
    y.qz_eps50 = 0.02;
    y.fs_max = 100.0 * l;
    y.fb_max = 10000.0 * l;
    y.tz_points = 1 + l % 10;
    y.qz_points = 10 - l % 10;
    for (int k = 0; k < 10; ++k) {
      y.tz_ratio[k] = l + 0.01 * k;
      y.tz_disp[k] = l + 0.02 * k;
      y.qz_ratio[k] = l + 0.03 * k;
      y.qz_disp[k] = l + 0.04 * k;
    }
    y.downdrag_flag = l % 2;
    y.downdrag_load = 5.0 * l;
    d.layers.push_back(y);
  }
  d.selected_cpt = cpts > 0 ? cpts : 0;
  d.lcpc_category_v24 = 2;
  d.lcpc_group_v24 = 4;
  for (int c = 1; c <= cpts; ++c) {
    CptRecordDesc r;
    r.name = tagged("CPT", c, 256);
    r.file = tagged("/data/site/cpt", c, 256);
    for (int p = 1; p <= points; ++p)
      r.points.push_back({0.02 * p, c + 0.001 * p, 10.0 + p, 20.0 + p, 0.5 * p, 0.25 * p});
    r.averaging = 1 + c % 4;
    r.ground_level = 0.5 * c;
    r.area_ratio = 0.75;
    r.soil_weight = 18.0 + c;
    r.water_weight = 9.81;
    r.water_depth = 2.0 + c;
    r.atm_pressure = 101.0;
    r.nkt = 15.0;
    r.use_levels = c % 2;
    d.cpts.push_back(r);
  }
  d.results_block = true;
  d.results.flag = results ? 1 : 0;
  d.results.seed = 7;
  auto& p = d.results.plot;
  for (int k = 0; k < 4; ++k) {
    p.chart_item_others[k] = 4 - k;
    p.chart_item_open_pipe[k] = 1 + k;
  }
  for (int k = 0; k < 10; ++k) {
    p.section_colour[k] = 10 + k;
    p.section_line_type[k] = k % 3;
    p.section_line_thickness[k] = 1 + k % 4;
    p.section_shown[k] = k % 2;
  }
  for (int k = 0; k < 20; ++k) {
    p.curve_colour[k] = 500 + k;
    p.curve_line_thickness[k] = 1 + k % 3;
    p.curve_line_type[k] = k % 4;
    p.curve_shown[k] = (k + 1) % 2;
  }
  return d;
}

// A small project with results, a few KB with every block in use.
inline ProjectDesc small_project(FileVersion v, bool results = true) {
  return make_project(v, 2, 2, 2, 3, 2, 4, results);
}

// The largest project the program keeps: 10 sections, N = 500, 50 + 50 materials, 50 layers,
// 10 CPT records of 10000 points, with results.
inline ProjectDesc full_size_project(FileVersion v = FileVersion::v261) {
  return make_project(v, 500, 10, 50, 50, 10, 10000, true);
}

}  // namespace fixture
