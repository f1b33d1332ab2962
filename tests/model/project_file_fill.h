/*
 * Copies a project description into the model in memory, field by field, and turns the
 * description's result seed into the same generated numbers and texts that the fixture functions
 * give for each position. Inputs come first, from titles to CPT records, and set the counts that
 * the later loops run on. Results and plot settings follow only when the result flag is 1. The
 * description counts from 0 and the model from 1, so nearly every loop shifts the index by one. A
 * description with results and several sections has to pass through writer_form first.
 */
#pragma once
// Puts what a builder description says straight into a model's fields, without a file: the
// model a 2.6.1 file of that description stands for. A test holds the writer's bytes for this
// model against the builder's bytes for the description, two encodings written apart.

#include <cassert>
#include <cstdint>
#include <string>

#include "model/project_model.h"
#include "project_file_builder.h"

namespace fundara_test {

// Out of line: inlined into the long function below, GCC 12 sees a string copy it cannot bound
// and warns.
[[gnu::noinline]] inline std::string generated_text(std::int64_t seed, int grp, int s, int node) {
  return fixture::result_text(seed, grp, s, node);
}

// A builder description in the writer's form: the model holds one node table, so the file
// repeats the last section's for every section.
inline fixture::ProjectDesc writer_form(fixture::ProjectDesc d) {
  // The parameter is a copy, so the caller's description keeps its own setting. With this set, the
  // description passes the node table assertion in fill_from_desc for any number of sections.
  d.results.shared_node_table = true;
  return d;
}

// Writes only what the description covers: array entries beyond its counts keep what the model
// held before, so two models compare equal only if they started equal. The counts are not checked
// against the model's array sizes here, and fleming must have at least as many entries as
// selected.
inline void fill_from_desc(model::ProjectModel& m, const fixture::ProjectDesc& d) {
  // The model holds one node table, so the file repeats it for every section.
  assert(d.version == fixture::FileVersion::v261);
  // Without results there is no node table to disagree about, and with one section the last
  // section's table is the only one. Two sections with flag 1 and separate tables stop here,
  // because the model could not hold both.
  assert(d.results.flag != 1 || d.results.shared_node_table || d.sections.size() <= 1);

  m.PROJECTTITLE.TITLE = d.title;
  m.PROJECTTITLE.JOBNUMBER = d.job_number;
  m.PROJECTTITLE.ENGINEER = d.engineer;
  m.PROJECTTITLE.CLIENT = d.client;
  m.PROJECTTITLE.PROJECTDATE = d.project_date;
  m.PROJECTTITLE.DESCRIPTION = d.description;

  auto& o = m.ANALYSISOPTIONS;
  // Number of pile lengths, which also sizes the results below: n = 3 gives lengths 1 to 3 and
  // nodes 1 to 4.
  const int n = static_cast<int>(d.selected.size());
  o.SELECTEDPILETYPE = d.pile_type;
  o.NUMPILELENGTHS = n;
  m.PILEHEADLOAD.LOADINCREMENTS = d.load_increments;
  m.DESIGNFACTORS.STANDARD = d.standard;
  o.MINPILELENGTH = d.min_pile_length;
  o.MAXPILELENGTH = d.max_pile_length;
  o.SHAFTREDUCTIONFACTOR = d.shaft_reduction_factor;
  m.PILEHEADLOAD.SETTLEMENTLOAD = d.settlement_load;
  o.PILEHEADDEPTH = d.pile_head_depth;
  o.ICPROUGHNESS = d.icp_roughness;
  o.ENDBEARINGLOADING = d.end_bearing_loading;
  for (int i = 1; i <= n; ++i) {
    m.SETTLEMENTPILELENGTHS.SELECTED[i] = d.selected[i - 1];
    m.SETTLEMENTPILELENGTHS.FLEMINGMS[i] = d.fleming[i - 1].ms;
    m.SETTLEMENTPILELENGTHS.FLEMINGKE[i] = d.fleming[i - 1].ke;
    m.SETTLEMENTPILELENGTHS.FLEMINGEB[i] = d.fleming[i - 1].eb;
  }
  o.UNITFLAG = d.unit_flag;
  auto& f = m.DESIGNFACTORS;
  // The order is that of the description's factors array and is not the same in both groups: index
  // 2 is TENSIONFACTOR1 and 3 is TOTALFACTOR1, but 6 is TOTALFACTOR2 and 7 is TENSIONFACTOR2.
  // Sorting the list to look regular would swap two values.
  double* const factors[13] = {&f.SHAFTFACTOR1, &f.BASEFACTOR1,      &f.TENSIONFACTOR1, &f.TOTALFACTOR1,
                               &f.SHAFTFACTOR2, &f.BASEFACTOR2,      &f.TOTALFACTOR2,   &f.TENSIONFACTOR2,
                               &f.MODELFACTOR,  &f.TENSIONLOAD1,     &f.COMPRESSIONLOAD1, &f.TENSIONLOAD2,
                               &f.COMPRESSIONLOAD2};
  for (int k = 0; k < 13; ++k) *factors[k] = d.factors[k];
  f.SLSCHECK = d.sls_check;

  auto& t = m.PILESECTIONTABLE;
  t.NUMSECTIONS = static_cast<int>(d.sections.size());
  for (int s = 1; s <= t.NUMSECTIONS; ++s) {
    const auto& w = d.sections[s - 1];
    t.SECTIONNAME[s] = w.name;
    t.SECTIONTYPE[s] = w.type;
    for (int k = 1; k <= 5; ++k) t.SECTIONPROPS[s][k] = w.props[k - 1];
    t.SECTIONLINETHICK[s] = w.line_thick;
    t.SECTIONDRAWCOLOUR[s] = w.draw_colour;
    t.PIPEEND[s] = w.pipe_end;
    t.ZONEABOVE[s] = w.zone_above;
    t.ZONEBELOW[s] = w.zone_below;
    t.LCPCCATEGORY[s] = w.lcpc_category;
    t.LCPCGROUP[s] = w.lcpc_group;
  }

  // Set 1 takes the driven materials and set 2 the bored ones, each with its own count, so the two
  // lists may differ in length.
  for (int set = 1; set <= 2; ++set) {
    const auto& list = set == 1 ? d.driven_materials : d.bored_materials;
    auto& ms = m.MATERIALSET[set];
    ms.NUMMATERIALS = static_cast<int>(list.size());
    for (int k = 1; k <= ms.NUMMATERIALS; ++k) {
      const auto& w = list[k - 1];
      ms.MATERIALCOLOUR[k] = w.colour;
      ms.MATERIALNAME[k] = w.name;
      for (int q = 1; q <= 8; ++q) ms.MATERIALPARAMS[k][q] = w.params[q - 1];
      ms.MODELNUMBER[k] = w.model_number;
      ms.MATERIALSOILTYPE[k] = w.soil_type;
    }
  }

  auto& sl = m.SOILLAYERTABLE;
  auto& tz = m.TZQZMODELTABLE;
  auto& uc = m.USERCURVETABLE;
  sl.NUMLAYERS = static_cast<int>(d.layers.size());
  sl.WATERTABLEDEPTH = d.water_table_depth;
  // One layer of the description is spread over three tables that share the index l. NUMLAYERS is
  // the only count set for them.
  for (int l = 1; l <= sl.NUMLAYERS; ++l) {
    const auto& y = d.layers[l - 1];
    sl.LAYERMATERIAL[l] = y.material;
    sl.LAYERTOP[l] = y.top;
    sl.LAYERBOTTOM[l] = y.bottom;
    tz.TZMODEL[l] = y.tz_model;
    tz.QZMODEL[l] = y.qz_model;
    tz.TZMODULUS[l] = y.tz_modulus;
    tz.TZRESIDUALRATIO[l] = y.tz_residual_ratio;
    tz.QZMODULUS[l] = y.qz_modulus;
    tz.QZPOISSON[l] = y.qz_poisson;
    tz.QZEPS50[l] = y.qz_eps50;
    tz.FSMAX[l] = y.fs_max;
    tz.FBMAX[l] = y.fb_max;
    uc.TZPOINTS[l] = y.tz_points;
    uc.QZPOINTS[l] = y.qz_points;
    // Copies ten entries whatever the point counts say, so values beyond TZPOINTS and QZPOINTS
    // reach the model too.
    for (int k = 1; k <= 10; ++k) {
      uc.TZRATIO[l][k] = y.tz_ratio[k - 1];
      uc.TZDISP[l][k] = y.tz_disp[k - 1];
      uc.QZRATIO[l][k] = y.qz_ratio[k - 1];
      uc.QZDISP[l][k] = y.qz_disp[k - 1];
    }
    sl.DOWNDRAGFLAG[l] = y.downdrag_flag;
    sl.DOWNDRAGLOAD[l] = y.downdrag_load;
  }

  auto& c = m.CPTSTORE;
  c.NUMCPT = static_cast<int>(d.cpts.size());
  c.SELECTEDCPT = d.selected_cpt;
  for (int r = 1; r <= c.NUMCPT; ++r) {
    const auto& w = d.cpts[r - 1];
    // The model has one count per record; the file repeats it.
    assert(w.point_count < 0 || w.point_count == static_cast<int>(w.points.size()));
    c.CPTNAME[r] = w.name;
    c.CPTFILE[r] = w.file;
    // Counted from the points themselves, so a negative point_count, which the assertion lets
    // through, does not reach the model.
    c.CPTPOINTCOUNT[r] = static_cast<int>(w.points.size());
    for (int p = 1; p <= c.CPTPOINTCOUNT[r]; ++p) {
      const auto& q = w.points[p - 1];
      c.CPTDEPTH[r][p] = q.depth;
      c.CPTQC[r][p] = q.qc;
      c.CPTFS[r][p] = q.fs;
      c.CPTU2[r][p] = q.u2;
      c.CPTDERIVED1[r][p] = q.derived1;
      c.CPTDERIVED2[r][p] = q.derived2;
    }
    c.CPTAVERAGING[r] = w.averaging;
    c.CPTGROUNDLEVEL[r] = w.ground_level;
    c.CPTAREARATIO[r] = w.area_ratio;
    c.CPTSOILWEIGHT[r] = w.soil_weight;
    c.CPTWATERWEIGHT[r] = w.water_weight;
    c.CPTWATERDEPTH[r] = w.water_depth;
    c.CPTATMPRESSURE[r] = w.atm_pressure;
    c.CPTNKT[r] = w.nkt;
    c.CPTUSELEVELS[r] = w.use_levels;
  }

  m.RESULTSFLAG = d.results.flag;
  // The flag is stored before this return, so values other than 1 are kept as well. Results and
  // plot settings then stay as the model had them.
  if (d.results.flag != 1) return;

  using fixture::result_int;
  using fixture::result_real;
  namespace g = fixture::group;
  const std::int64_t seed = d.results.seed;
  const int sections = t.NUMSECTIONS;
  // The section argument is the last section, not a loop variable: with 3 sections and n = 2,
  // nodes 1 to 3 take section 3's values. With no sections there is no last one, and the table is
  // left alone. Whole numbers are generated without the seed, from the position alone.
  for (int j = 1; j <= n + 1 && sections > 0; ++j) {
    m.RESULTNODETABLE.node_depth[j] = result_real(seed, g::shaft, sections, j, 0, 2);
    m.RESULTNODETABLE.node_model[j] = result_int(g::shaft, sections, j, 0, 1);
    m.RESULTNODETABLE.node_qz_model[j] = result_int(g::shaft, sections, j, 0, 2);
    m.RESULTNODETABLE.node_tz_model[j] = result_int(g::shaft, sections, j, 0, 3);
  }
  auto& a = m.AXIALCAPACITYRESULTS;
  for (int s = 1; s <= sections; ++s) {
    // There is one node more than there are pile lengths, hence n + 1.
    for (int j = 1; j <= n + 1; ++j) {
      m.SHAFTRESISTANCERESULTS.unit_shaft[s][j] = result_real(seed, g::shaft, s, j, 0, 1);
      // The texts lie in one flat list, so node_text finds the entry. As the full size test shows,
      // section 2 node 1 is entry 501 and section 10 node 500 is entry 5000, while node 501 of
      // section 1 comes after them as 5001.
      model::node_text(m.SHAFTRESISTANCERESULTS.calc_text, s, j) = generated_text(seed, g::shaft_text, s, j);
      m.ENDBEARINGRESULTS.unit_base_plugged[s][j] = result_real(seed, g::end_bearing, s, j, 0, 1);
      m.ENDBEARINGRESULTS.unit_base_unplugged[s][j] = result_real(seed, g::end_bearing, s, j, 0, 2);
      model::node_text(m.ENDBEARINGRESULTS.calc_text, s, j) = generated_text(seed, g::end_bearing_text, s, j);
      // Position in this list gives the item number for the generator, so the order matters.
      // base_capacity_copy is generated from item 5 and is not copied from item 4.
      double* const capacity[7] = {&a.effective_stress[s][j],   &a.unit_shaft[s][j],
                                   &a.shaft_capacity[s][j],     &a.base_capacity_plugged[s][j],
                                   &a.base_capacity_copy[s][j], &a.base_capacity_unplugged[s][j],
                                   &a.self_weight[s][j]};
      for (int item = 1; item <= 7; ++item) *capacity[item - 1] = result_real(seed, g::capacity, s, j, 0, item);
      for (int k = 1; k <= 51; ++k) {
        m.TZCURVEDATA.displacement[s][j][k] = result_real(seed, g::tz_curve, s, j, k, 1);
        m.TZCURVEDATA.resistance[s][j][k] = result_real(seed, g::tz_curve, s, j, k, 2);
        m.QZCURVEDATA.displacement[s][j][k] = result_real(seed, g::qz_curve, s, j, k, 1);
        m.QZCURVEDATA.resistance[s][j][k] = result_real(seed, g::qz_curve, s, j, k, 2);
      }
    }
    auto& fd = m.AXIALFORCEDISTRIBUTIONRESULTS;
    // From here the second index is a pile length, 1 to n, and no longer a node.
    for (int i = 1; i <= n; ++i) {
      for (int k = 1; k <= 100; ++k) {
        fd.step_load[s][i][k] = result_real(seed, g::force_step, s, i, k, 1);
        fd.step_settlement[s][i][k] = result_real(seed, g::force_step, s, i, k, 2);
        fd.step_status[s][i][k] = result_int(g::force_step, s, i, k, 3);
      }
      // The pile of length i reaches down to node i + 1, so i = 2 fills nodes 1 to 3. Later nodes
      // are not written.
      for (int node = 1; node <= i + 1; ++node) {
        fd.force[s][i][node] = result_real(seed, g::force_profile, s, i, node, 1);
        fd.displacement[s][i][node] = result_real(seed, g::force_profile, s, i, node, 2);
        fd.mobilised_shaft[s][i][node] = result_real(seed, g::force_profile, s, i, node, 3);
      }
      // Load transfer curves have 51 points, while the Fleming curves below have 100.
      for (int k = 1; k <= 51; ++k) {
        m.LOADTRANSFERSETTLEMENTRESULTS.head_force[s][i][k] = result_real(seed, g::load_transfer, s, i, k, 1);
        m.LOADTRANSFERSETTLEMENTRESULTS.head_settlement[s][i][k] = result_real(seed, g::load_transfer, s, i, k, 2);
      }
      for (int k = 1; k <= 100; ++k) {
        m.FLEMINGSETTLEMENTRESULTS.load[s][i][k] = result_real(seed, g::fleming, s, i, k, 1);
        m.FLEMINGSETTLEMENTRESULTS.settlement[s][i][k] = result_real(seed, g::fleming, s, i, k, 2);
      }
    }
  }

  const auto& p = d.results.plot;
  auto& ps = m.PLOTSETTINGS;
  for (int k = 1; k <= 4; ++k) {
    ps.CHARTITEMOTHERS[k] = p.chart_item_others[k - 1];
    ps.CHARTITEMOPENPIPE[k] = p.chart_item_open_pipe[k - 1];
  }
  // Ten section styles are copied however many sections the project has.
  for (int k = 1; k <= 10; ++k) {
    ps.SECTIONCOLOUR[k] = p.section_colour[k - 1];
    ps.SECTIONLINETYPE[k] = p.section_line_type[k - 1];
    ps.SECTIONLINETHICKNESS[k] = p.section_line_thickness[k - 1];
    ps.SECTIONSHOWN[k] = p.section_shown[k - 1];
  }
  for (int k = 1; k <= 20; ++k) {
    ps.CURVECOLOUR[k] = p.curve_colour[k - 1];
    ps.CURVELINETHICKNESS[k] = p.curve_line_thickness[k - 1];
    ps.CURVELINETYPE[k] = p.curve_line_type[k - 1];
    ps.CURVESHOWN[k] = p.curve_shown[k - 1];
  }
}

}  // namespace fundara_test
