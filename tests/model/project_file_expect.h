/*
 * Compares an opened model with the description its file was built from, without changing either.
 * One function checks the project's input fields against the values in the description; the other
 * recomputes each expected result from the seed and its position, so no table of expected results
 * is kept. Both count from 1 in the model's arrays and from 0 in the description's lists, hence
 * the recurring minus one. The file version decides which values are compared, because older
 * versions carry fewer. The two checks do not depend on each other, but the results check needs a
 * description whose results flag is 1.
 */
#pragma once
// Checks that a model holds what a builder description put into its file, field by field, and
// the generated results at every place the file carries them.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/project_model.h"
#include "project_file_builder.h"

namespace fundara_test {

// Reals compare bit for bit, so NaN payloads and -0.0 count.
inline ::testing::AssertionResult same_bits(double got, double want) {
  // With plain == a NaN would never match itself, and 0.0 would match -0.0.
  if (std::bit_cast<std::uint64_t>(got) == std::bit_cast<std::uint64_t>(want))
    return ::testing::AssertionSuccess();
  // Two NaNs with different payloads can print alike, so a failure may show the same text on both
  // sides.
  return ::testing::AssertionFailure() << "got " << got << ", want " << want;
}

// Gives the text as a fixed field of N bytes holds it. For example, padded<4> turns "AB" into "AB"
// plus two spaces.
template <std::size_t N>
std::string padded(std::string_view text) {
  std::string s(text);
  // Longer text is cut here as well: "ABCDE" in a field of 4 becomes "ABCD".
  s.resize(N, ' ');
  return s;
}

// Works for any text type with a view() that std::string can be built from. Trailing blanks are
// kept, so the comparison with padded() covers the full width of the field.
template <typename Text>
std::string bytes_of(const Text& t) {
  return std::string(t.view());
}

// Every project field the description sets (results excepted).
inline void expect_project_fields(const model::ProjectModel& m, const fixture::ProjectDesc& d) {
  using fixture::FileVersion;
  const bool v24 = d.version == FileVersion::v24;
  EXPECT_EQ(bytes_of(m.PROJECTTITLE.TITLE), padded<64>(d.title));
  EXPECT_EQ(bytes_of(m.PROJECTTITLE.JOBNUMBER), padded<64>(d.job_number));
  EXPECT_EQ(bytes_of(m.PROJECTTITLE.ENGINEER), padded<64>(d.engineer));
  EXPECT_EQ(bytes_of(m.PROJECTTITLE.CLIENT), padded<64>(d.client));
  EXPECT_EQ(bytes_of(m.PROJECTTITLE.PROJECTDATE), padded<64>(d.project_date));
  EXPECT_EQ(bytes_of(m.PROJECTTITLE.DESCRIPTION), padded<1280>(d.description));

  const auto& o = m.ANALYSISOPTIONS;
  // The selected list sets the number of pile lengths. The fleming list is read with the same
  // index, so it must be at least as long unless the version is v24.
  const int n = static_cast<int>(d.selected.size());
  EXPECT_EQ(o.SELECTEDPILETYPE, d.pile_type);
  EXPECT_EQ(o.NUMPILELENGTHS, n);
  EXPECT_EQ(m.PILEHEADLOAD.LOADINCREMENTS, d.load_increments);
  EXPECT_EQ(m.DESIGNFACTORS.STANDARD, d.standard);
  EXPECT_TRUE(same_bits(o.MINPILELENGTH, d.min_pile_length));
  EXPECT_TRUE(same_bits(o.MAXPILELENGTH, d.max_pile_length));
  // The file's single maximum length must reach two model fields, this one and MAXPILELENGTH.
  EXPECT_TRUE(same_bits(o.ANALYSISMAXLENGTH, d.max_pile_length));
  EXPECT_TRUE(same_bits(o.SHAFTREDUCTIONFACTOR, d.shaft_reduction_factor));
  EXPECT_TRUE(same_bits(m.PILEHEADLOAD.SETTLEMENTLOAD, d.settlement_load));
  EXPECT_TRUE(same_bits(o.PILEHEADDEPTH, d.pile_head_depth));
  EXPECT_TRUE(same_bits(o.ICPROUGHNESS, d.icp_roughness));
  EXPECT_EQ(o.ENDBEARINGLOADING, d.end_bearing_loading);
  for (int i = 1; i <= n; ++i) {
    EXPECT_EQ(m.SETTLEMENTPILELENGTHS.SELECTED[i], d.selected[i - 1]) << "length " << i;
    // For v24 the three Fleming values are left unchecked, since the description's values are not
    // expected in the model.
    if (!v24) {
      EXPECT_TRUE(same_bits(m.SETTLEMENTPILELENGTHS.FLEMINGMS[i], d.fleming[i - 1].ms));
      EXPECT_TRUE(same_bits(m.SETTLEMENTPILELENGTHS.FLEMINGKE[i], d.fleming[i - 1].ke));
      EXPECT_TRUE(same_bits(m.SETTLEMENTPILELENGTHS.FLEMINGEB[i], d.fleming[i - 1].eb));
    }
  }
  EXPECT_EQ(o.UNITFLAG, d.unit_flag);
  const auto& f = m.DESIGNFACTORS;
  // The array puts the model's fields in the order of d.factors, and the order matters. The first
  // set has tension before total, while the second has total before tension. Swapping two entries
  // here would compare the wrong fields.
  const double factors[13] = {f.SHAFTFACTOR1, f.BASEFACTOR1,  f.TENSIONFACTOR1, f.TOTALFACTOR1,
                              f.SHAFTFACTOR2, f.BASEFACTOR2,  f.TOTALFACTOR2,   f.TENSIONFACTOR2,
                              f.MODELFACTOR,  f.TENSIONLOAD1, f.COMPRESSIONLOAD1, f.TENSIONLOAD2,
                              f.COMPRESSIONLOAD2};
  for (int k = 0; k < 13; ++k) EXPECT_TRUE(same_bits(factors[k], d.factors[k])) << "factor " << k;
  EXPECT_EQ(f.SLSCHECK, d.sls_check);

  const auto& t = m.PILESECTIONTABLE;
  EXPECT_EQ(t.NUMSECTIONS, static_cast<int>(d.sections.size()));
  for (int s = 1; s <= static_cast<int>(d.sections.size()); ++s) {
    const auto& w = d.sections[s - 1];
    EXPECT_EQ(bytes_of(t.SECTIONNAME[s]), padded<35>(w.name));
    EXPECT_EQ(t.SECTIONTYPE[s], w.type);
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(same_bits(t.SECTIONPROPS[s][k], w.props[k - 1]));
    EXPECT_EQ(t.SECTIONLINETHICK[s], w.line_thick);
    EXPECT_EQ(t.SECTIONDRAWCOLOUR[s], w.draw_colour);
    EXPECT_EQ(t.PIPEEND[s], w.pipe_end);
    EXPECT_TRUE(same_bits(t.ZONEABOVE[s], w.zone_above));
    EXPECT_TRUE(same_bits(t.ZONEBELOW[s], w.zone_below));
    // A v24 description has one LCPC category and one group for the whole project, and each
    // section must receive them. Later versions give each section its own pair.
    if (v24) {
      EXPECT_EQ(t.LCPCCATEGORY[s], d.lcpc_category_v24);
      EXPECT_EQ(t.LCPCGROUP[s], d.lcpc_group_v24);
    } else {
      EXPECT_EQ(t.LCPCCATEGORY[s], w.lcpc_category);
      EXPECT_EQ(t.LCPCGROUP[s], w.lcpc_group);
    }
  }

  // Set 1 is the driven list and set 2 the bored list. Both go through the same checks.
  for (int set = 1; set <= 2; ++set) {
    const auto& list = set == 1 ? d.driven_materials : d.bored_materials;
    const auto& ms = m.MATERIALSET[set];
    EXPECT_EQ(ms.NUMMATERIALS, static_cast<int>(list.size()));
    for (int k = 1; k <= static_cast<int>(list.size()); ++k) {
      const auto& w = list[k - 1];
      EXPECT_EQ(ms.MATERIALCOLOUR[k], w.colour);
      EXPECT_EQ(bytes_of(ms.MATERIALNAME[k]), padded<256>(w.name));
      for (int q = 1; q <= 8; ++q) EXPECT_TRUE(same_bits(ms.MATERIALPARAMS[k][q], w.params[q - 1]));
      EXPECT_EQ(ms.MODELNUMBER[k], w.model_number);
      EXPECT_EQ(ms.MATERIALSOILTYPE[k], w.soil_type);
    }
  }

  const auto& sl = m.SOILLAYERTABLE;
  const auto& tz = m.TZQZMODELTABLE;
  const auto& uc = m.USERCURVETABLE;
  EXPECT_EQ(sl.NUMLAYERS, static_cast<int>(d.layers.size()));
  EXPECT_TRUE(same_bits(sl.WATERTABLEDEPTH, d.water_table_depth));
  for (int l = 1; l <= static_cast<int>(d.layers.size()); ++l) {
    const auto& y = d.layers[l - 1];
    EXPECT_EQ(sl.LAYERMATERIAL[l], y.material);
    EXPECT_TRUE(same_bits(sl.LAYERTOP[l], y.top));
    EXPECT_TRUE(same_bits(sl.LAYERBOTTOM[l], y.bottom));
    EXPECT_EQ(tz.TZMODEL[l], y.tz_model);
    EXPECT_EQ(tz.QZMODEL[l], y.qz_model);
    EXPECT_TRUE(same_bits(tz.TZMODULUS[l], y.tz_modulus));
    EXPECT_TRUE(same_bits(tz.TZRESIDUALRATIO[l], y.tz_residual_ratio));
    EXPECT_TRUE(same_bits(tz.QZMODULUS[l], y.qz_modulus));
    EXPECT_TRUE(same_bits(tz.QZPOISSON[l], y.qz_poisson));
    EXPECT_TRUE(same_bits(tz.QZEPS50[l], y.qz_eps50));
    EXPECT_TRUE(same_bits(tz.FSMAX[l], y.fs_max));
    EXPECT_TRUE(same_bits(tz.FBMAX[l], y.fb_max));
    EXPECT_EQ(uc.TZPOINTS[l], y.tz_points);
    EXPECT_EQ(uc.QZPOINTS[l], y.qz_points);
    // All ten points of each curve are compared, whatever TZPOINTS and QZPOINTS say. A layer with
    // a count of 0 must still hold its ten values.
    for (int k = 1; k <= 10; ++k) {
      EXPECT_TRUE(same_bits(uc.TZRATIO[l][k], y.tz_ratio[k - 1]));
      EXPECT_TRUE(same_bits(uc.TZDISP[l][k], y.tz_disp[k - 1]));
      EXPECT_TRUE(same_bits(uc.QZRATIO[l][k], y.qz_ratio[k - 1]));
      EXPECT_TRUE(same_bits(uc.QZDISP[l][k], y.qz_disp[k - 1]));
    }
    EXPECT_EQ(sl.DOWNDRAGFLAG[l], y.downdrag_flag);
    EXPECT_TRUE(same_bits(sl.DOWNDRAGLOAD[l], y.downdrag_load));
  }

  const auto& c = m.CPTSTORE;
  EXPECT_EQ(c.NUMCPT, static_cast<int>(d.cpts.size()));
  EXPECT_EQ(c.SELECTEDCPT, d.selected_cpt);
  for (int r = 1; r <= static_cast<int>(d.cpts.size()); ++r) {
    const auto& w = d.cpts[r - 1];
    EXPECT_EQ(bytes_of(c.CPTNAME[r]), padded<256>(w.name));
    EXPECT_EQ(bytes_of(c.CPTFILE[r]), padded<256>(w.file));
    // A negative point_count in the description means that the count follows the list. With four
    // points, -1 expects 4 while 0 expects 0, and the loop below still compares all four points,
    // because the stored count and the point records are separate.
    EXPECT_EQ(c.CPTPOINTCOUNT[r], w.point_count < 0 ? static_cast<int>(w.points.size()) : w.point_count);
    for (int p = 1; p <= static_cast<int>(w.points.size()); ++p) {
      const auto& q = w.points[p - 1];
      // ASSERT leaves the function at the first difference, since a record can hold thousands of
      // points and each would otherwise report its own failure.
      ASSERT_TRUE(same_bits(c.CPTDEPTH[r][p], q.depth)) << "record " << r << " point " << p;
      ASSERT_TRUE(same_bits(c.CPTQC[r][p], q.qc));
      ASSERT_TRUE(same_bits(c.CPTFS[r][p], q.fs));
      ASSERT_TRUE(same_bits(c.CPTU2[r][p], q.u2));
      ASSERT_TRUE(same_bits(c.CPTDERIVED1[r][p], q.derived1));
      ASSERT_TRUE(same_bits(c.CPTDERIVED2[r][p], q.derived2));
    }
    EXPECT_EQ(c.CPTAVERAGING[r], w.averaging);
    EXPECT_TRUE(same_bits(c.CPTGROUNDLEVEL[r], w.ground_level));
    EXPECT_TRUE(same_bits(c.CPTAREARATIO[r], w.area_ratio));
    EXPECT_TRUE(same_bits(c.CPTSOILWEIGHT[r], w.soil_weight));
    EXPECT_TRUE(same_bits(c.CPTWATERWEIGHT[r], w.water_weight));
    EXPECT_TRUE(same_bits(c.CPTWATERDEPTH[r], w.water_depth));
    EXPECT_TRUE(same_bits(c.CPTATMPRESSURE[r], w.atm_pressure));
    EXPECT_TRUE(same_bits(c.CPTNKT[r], w.nkt));
    EXPECT_EQ(c.CPTUSELEVELS[r], w.use_levels);
  }
}

// Every result value the file carries, at every place it carries one. Stops at the first
// difference of a large table.
inline void expect_results(const model::ProjectModel& m, const fixture::ProjectDesc& d) {
  using fixture::FileVersion;
  using fixture::result_int;
  using fixture::result_real;
  using fixture::result_text;
  namespace g = fixture::group;
  // v26 has no flag of its own: it is the version for which all three are false.
  const bool v24 = d.version == FileVersion::v24;
  const bool v25 = d.version == FileVersion::v25;
  const bool v261 = d.version == FileVersion::v261;
  const std::int64_t seed = d.results.seed;
  const int n = static_cast<int>(d.selected.size());
  const int sections = static_cast<int>(d.sections.size());
  EXPECT_EQ(m.RESULTSFLAG, d.results.flag);
  // Everything below expects generated values, so the check stops here if the description has no
  // results.
  ASSERT_EQ(d.results.flag, 1);

  for (int s = 1; s <= sections; ++s) {
    // There is one node more than there are pile lengths: 5 lengths give nodes 1 to 6.
    for (int j = 1; j <= n + 1; ++j) {
      ASSERT_TRUE(same_bits(m.SHAFTRESISTANCERESULTS.unit_shaft[s][j], result_real(seed, g::shaft, s, j, 0, 1)));
      // The texts are fetched through node_text by section and node, and compared with text
      // generated for the same pair.
      ASSERT_EQ(model::node_text(m.SHAFTRESISTANCERESULTS.calc_text, s, j).view(),
                result_text(seed, g::shaft_text, s, j));
      ASSERT_TRUE(same_bits(m.ENDBEARINGRESULTS.unit_base_plugged[s][j], result_real(seed, g::end_bearing, s, j, 0, 1)));
      ASSERT_TRUE(same_bits(m.ENDBEARINGRESULTS.unit_base_unplugged[s][j], result_real(seed, g::end_bearing, s, j, 0, 2)));
      ASSERT_EQ(model::node_text(m.ENDBEARINGRESULTS.calc_text, s, j).view(),
                result_text(seed, g::end_bearing_text, s, j));
      const auto& a = m.AXIALCAPACITYRESULTS;
      // The position in this array is the item number passed to result_real, so entry 0 is item 1
      // and self_weight is item 7. The order must match the builder's.
      const double capacity[7] = {a.effective_stress[s][j],      a.unit_shaft[s][j],
                                  a.shaft_capacity[s][j],        a.base_capacity_plugged[s][j],
                                  a.base_capacity_copy[s][j],    a.base_capacity_unplugged[s][j],
                                  a.self_weight[s][j]};
      for (int item = 1; item <= 7; ++item)
        ASSERT_TRUE(same_bits(capacity[item - 1], result_real(seed, g::capacity, s, j, 0, item)));
    }
  }
  // The node table of the last section.
  if (sections > 0) {
    // This table has no section index, so it can hold the nodes of just one section. The expected
    // values are therefore generated with the last section's number, and values left over from an
    // earlier section would fail.
    for (int j = 1; j <= n + 1; ++j) {
      ASSERT_TRUE(same_bits(m.RESULTNODETABLE.node_depth[j], result_real(seed, g::shaft, sections, j, 0, 2)));
      ASSERT_EQ(m.RESULTNODETABLE.node_model[j], result_int(g::shaft, sections, j, 0, 1));
      // The separate Q-Z and T-Z model numbers of a node are checked for v261 alone.
      if (v261) {
        ASSERT_EQ(m.RESULTNODETABLE.node_qz_model[j], result_int(g::shaft, sections, j, 0, 2));
        ASSERT_EQ(m.RESULTNODETABLE.node_tz_model[j], result_int(g::shaft, sections, j, 0, 3));
      }
    }
  }
  const auto& fd = m.AXIALFORCEDISTRIBUTIONRESULTS;
  for (int s = 1; s <= sections; ++s) {
    for (int i = 1; i <= n; ++i) {
      for (int k = 1; k <= 100; ++k) {
        ASSERT_TRUE(same_bits(fd.step_load[s][i][k], result_real(seed, g::force_step, s, i, k, 1)));
        ASSERT_TRUE(same_bits(fd.step_settlement[s][i][k], result_real(seed, g::force_step, s, i, k, 2)));
        ASSERT_EQ(fd.step_status[s][i][k], result_int(g::force_step, s, i, k, 3));
      }
      // The profile grows with the pile length: length 1 has nodes 1 and 2, and length 5 has nodes
      // 1 to 6. Entries past i + 1 are not checked.
      for (int node = 1; node <= i + 1; ++node) {
        ASSERT_TRUE(same_bits(fd.force[s][i][node], result_real(seed, g::force_profile, s, i, node, 1)));
        // True for v26 and v261. For v24 and v25 only the force is compared.
        if (!v24 && !v25) {
          ASSERT_TRUE(same_bits(fd.displacement[s][i][node], result_real(seed, g::force_profile, s, i, node, 2)));
          ASSERT_TRUE(same_bits(fd.mobilised_shaft[s][i][node], result_real(seed, g::force_profile, s, i, node, 3)));
        }
      }
      if (!v24 && !v25) {
        // Load transfer curves have 51 points, while the step and Fleming tables have 100.
        for (int k = 1; k <= 51; ++k) {
          ASSERT_TRUE(same_bits(m.LOADTRANSFERSETTLEMENTRESULTS.head_force[s][i][k],
                                result_real(seed, g::load_transfer, s, i, k, 1)));
          ASSERT_TRUE(same_bits(m.LOADTRANSFERSETTLEMENTRESULTS.head_settlement[s][i][k],
                                result_real(seed, g::load_transfer, s, i, k, 2)));
        }
      }
      // This leaves out v24 alone, so v25 is checked for Fleming results although it has no load
      // transfer check.
      if (!v24) {
        for (int k = 1; k <= 100; ++k) {
          ASSERT_TRUE(same_bits(m.FLEMINGSETTLEMENTRESULTS.load[s][i][k], result_real(seed, g::fleming, s, i, k, 1)));
          ASSERT_TRUE(same_bits(m.FLEMINGSETTLEMENTRESULTS.settlement[s][i][k], result_real(seed, g::fleming, s, i, k, 2)));
        }
      }
    }
  }
  // Curves: the sections the file carries, then zero up to 100 points and over every section.
  const int curve_sections = v24 ? 1 : sections;
  // The loops cover the whole table and not just the project's part, so values left from a project
  // opened before are caught. That makes 10 x 501 x 100 positions with four values each.
  for (int s = 1; s <= 10; ++s) {
    for (int j = 1; j <= 501; ++j) {
      for (int k = 1; k <= 100; ++k) {
        // With 2 sections and 5 lengths in v26, sections 1 and 2, nodes 1 to 6 and points 1 to 51
        // are carried. Point 52, node 7 and section 3 must be zero. In v24 section 2 must be zero
        // too.
        const bool carried = s <= curve_sections && j <= n + 1 && k <= 51;
        // The zero is compared by its bits, so a -0.0 in an unused position fails.
        const double tz_d = carried ? result_real(seed, g::tz_curve, s, j, k, 1) : 0.0;
        const double tz_r = carried ? result_real(seed, g::tz_curve, s, j, k, 2) : 0.0;
        const double qz_d = carried ? result_real(seed, g::qz_curve, s, j, k, 1) : 0.0;
        const double qz_r = carried ? result_real(seed, g::qz_curve, s, j, k, 2) : 0.0;
        ASSERT_TRUE(same_bits(m.TZCURVEDATA.displacement[s][j][k], tz_d)) << s << " " << j << " " << k;
        ASSERT_TRUE(same_bits(m.TZCURVEDATA.resistance[s][j][k], tz_r)) << s << " " << j << " " << k;
        ASSERT_TRUE(same_bits(m.QZCURVEDATA.displacement[s][j][k], qz_d)) << s << " " << j << " " << k;
        ASSERT_TRUE(same_bits(m.QZCURVEDATA.resistance[s][j][k], qz_r)) << s << " " << j << " " << k;
      }
    }
  }
  // The per-node colour the file does not carry.
  for (int j = 1; j <= 501; ++j)
    ASSERT_EQ(m.RESULTNODETABLE.node_colour[j], m.MATERIALSET[model::kBoredSet].MATERIALCOLOUR[1]);

  const auto& p = d.results.plot;
  const auto& ps = m.PLOTSETTINGS;
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(ps.CHARTITEMOTHERS[k], p.chart_item_others[k - 1]);
    EXPECT_EQ(ps.CHARTITEMOPENPIPE[k], p.chart_item_open_pipe[k - 1]);
  }
  // All ten section slots are compared, even when the project has fewer sections, because the plot
  // settings have a fixed size.
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(ps.SECTIONCOLOUR[k], p.section_colour[k - 1]);
    EXPECT_EQ(ps.SECTIONLINETYPE[k], p.section_line_type[k - 1]);
    EXPECT_EQ(ps.SECTIONLINETHICKNESS[k], p.section_line_thickness[k - 1]);
    EXPECT_EQ(ps.SECTIONSHOWN[k], p.section_shown[k - 1]);
  }
  for (int k = 1; k <= 20; ++k) {
    EXPECT_EQ(ps.CURVECOLOUR[k], p.curve_colour[k - 1]);
    EXPECT_EQ(ps.CURVELINETHICKNESS[k], p.curve_line_thickness[k - 1]);
    EXPECT_EQ(ps.CURVELINETYPE[k], p.curve_line_type[k - 1]);
    EXPECT_EQ(ps.CURVESHOWN[k], p.curve_shown[k - 1]);
  }
}

}  // namespace fundara_test
