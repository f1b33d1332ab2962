#pragma once
// The layout of a project file of versions 2.4 to 2.6.1, written once.
//
// walk_project() goes through a file in order, value by value, and hands each value with the
// model field it belongs to to a pass. The pass decides what happens: the check pass only
// moves over the bytes and tests every count against its limit and the file's length; the fill
// pass stores each value into its field; the size pass finds the largest file; the write pass
// (version 2.6.1 only) puts each field's value out. So the check, the fill and the writer can
// never disagree about where a value lies.
//
// A pass provides:
//   enter(block)             the block the next values belong to (for messages)
//   skip(n)                  n bytes not read (the header and the block's tag); the writer
//                            puts them there
//   value(field)             one int32, real64 or text; field(model) names where it goes.
//                            Returns the value for numbers.
//   count(field, rule, i)    an int32 that bounds what follows; returns it, or 0 when it
//                            breaks its rule (the pass then stops)
//   count_again(field, rule, i)
//                            the same count once more: the readers bound what follows by it
//                            and keep it nowhere; the writer writes the field again
//   results_flag(field)      RESULTSFLAG
//   fill(action)             a change to the model that is not read from the file
//   done(stage)              the values of a stage are all through (the writer reports
//                            progress there)
//   stretch(loop)            loop(pass) puts out a run of values with no count among them,
//                            all in one block, whose returns are not used; the readers test
//                            the run's extent once instead of value by value. loop is called
//                            with a pass that has value() alone, maybe more than once.
//   point_columns(c, points) (optional) a CPT record's points taken column by column, in place
//                            of the run that holds them point by point: for a pass that keeps
//                            the values in an order of its own (the input snapshot)
//   ok()                     false once the pass has stopped

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "model/project_file.h"
#include "model/project_model.h"

namespace model::detail {

inline constexpr std::size_t kHeaderLength = 256;

// The only version the program writes.
inline constexpr std::string_view kCurrentHeader = "Fundara 2.6.1";

// load and layout are blocks of the older files (versions 2.0 to 2.3).
enum class Block { title, option, pile, soil, layer, cpt, results, load, layout };

// Where a save reports progress: after the soil block, after the layer records, after the
// downdrag run, after the CPT block, and after each group of the results.
enum class Stage {
  soil,
  layers,
  downdrag,
  cpt,
  shaft,
  end_bearing,
  capacity,
  force_distribution,
  load_transfer,
  fleming,
  tz_curves,
  qz_curves,
};

// The block's tag, as the writer writes it.
inline std::string_view block_name(Block b) {
  switch (b) {
    case Block::title: return "Title";
    case Block::option: return "Option";
    case Block::pile: return "Pile";
    case Block::soil: return "Soil";
    case Block::layer: return "Layer";
    case Block::cpt: return "CPT";
    case Block::results: return "Results";
    case Block::load: return "Load";
    case Block::layout: return "Layout";
  }
  return {};
}

// A count read from the file: its limits and how the damaged-file message names it, either
// "<value> <what>" ("73 layers") or "<what> <value>" ("selected CPT 11"); a `what` ending in
// " in " gets the item number after it ("11 T-Z curve points in layer 3").
struct CountRule {
  std::string_view what;
  std::int32_t min;
  std::int32_t max;
  bool what_first = false;
  std::string_view item = {};
};

inline constexpr CountRule kPileLengths{"pile lengths", 0, kMaxPileLengths};
inline constexpr CountRule kLoadIncrements{"load increments", 0, kMaxLoadSteps};
inline constexpr CountRule kSections{"sections", 0, kMaxSections};
inline constexpr CountRule kDrivenMaterials{"driven-pile materials", 0, kMaxMaterials};
inline constexpr CountRule kBoredMaterials{"bored-pile materials", 0, kMaxMaterials};
inline constexpr CountRule kLayers{"layers", 0, kMaxLayers};
inline constexpr CountRule kTzPoints{"T-Z curve points", 0, kMaxUserCurvePoints, false, "layer"};
inline constexpr CountRule kQzPoints{"Q-Z curve points", 0, kMaxUserCurvePoints, false, "layer"};
inline constexpr CountRule kCptRecords{"CPT records", 0, kMaxCptRecords};
// No lower limit: 0 or less means no record is selected. At most the records the file holds:
// a selection beyond them would take the working copy from a position the file leaves empty.
inline constexpr CountRule selected_cpt_rule(std::int32_t records) {
  return {"selected CPT", std::numeric_limits<std::int32_t>::min(), records, true};
}
inline constexpr CountRule kCptPointCount{"points", 0, kMaxCptPoints, false, "CPT record"};
inline constexpr CountRule kCptPointRecords{"point records", 0, kMaxCptPoints, false, "CPT record"};
// Older files: the nodes selected for the t-z curve views.
inline constexpr CountRule kSelectedNodes{"selected nodes", 0, kMaxNodes};

// What a count breaking its rule reads as: ": 73 layers, at most 50." or
// ": selected CPT 11, at most 10." (after the block's name).
inline std::string count_problem(const CountRule& rule, std::int32_t v, int item) {
  auto append_number = [](std::string& s, long long n) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    s.append(buf, r.ptr);
  };
  std::string line = ": ";
  if (rule.what_first) {
    line += rule.what;
    line += ' ';
    append_number(line, v);
  } else {
    append_number(line, v);
    line += ' ';
    line += rule.what;
  }
  if (!rule.item.empty()) {
    line += " in ";
    line += rule.item;
    line += ' ';
    append_number(line, item);
  }
  if (v > rule.max) {
    line += ", at most ";
    append_number(line, rule.max);
  } else {
    line += ", at least ";
    append_number(line, rule.min);
  }
  line += '.';
  return line;
}

// ---- values in the file ---------------------------------------------------------------------

template <typename F>
using FieldType = std::remove_reference_t<std::invoke_result_t<F, ProjectModel&>>;

template <typename T>
inline constexpr bool kIsNumber = std::is_same_v<T, std::int32_t> || std::is_same_v<T, double>;

// Bytes a field takes in the file: 4 or 8 for numbers, the full length for a text.
template <typename T>
constexpr std::size_t file_size_of() {
  if constexpr (kIsNumber<T>)
    return sizeof(T);
  else
    return T::size();
}

// Little-endian whatever the host; compilers make one load of it on little-endian machines.
template <typename T>
T load(const std::byte* at) {
  static_assert(kIsNumber<T>);
  using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  U u = 0;
  for (std::size_t k = 0; k < sizeof(T); ++k) u |= static_cast<U>(std::to_integer<unsigned>(at[k])) << (8 * k);
  T value;
  std::memcpy(&value, &u, sizeof value);  // reals keep every bit: NaN payloads, -0.0
  return value;
}

// Every value of a result table to zero (+0.0 for reals).
template <typename Table>
void zero(Table& table) {
  static_assert(std::is_trivially_copyable_v<Table>);
  std::memset(static_cast<void*>(&table), 0, sizeof table);
}

// The columns of CPT record c's points (points 1 on), in the order the file gives each point's
// values: the same six as the run of a record's points in walk_project, which a pass with
// point_columns() takes as these columns.
template <typename Store, typename Visit>
void for_each_cpt_point_column(Store& cpt, int c, Visit&& visit) {
  visit(cpt.CPTDEPTH[c].data());
  visit(cpt.CPTQC[c].data());
  visit(cpt.CPTFS[c].data());
  visit(cpt.CPTU2[c].data());
  visit(cpt.CPTDERIVED1[c].data());
  visit(cpt.CPTDERIVED2[c].data());
}

// Where a value goes, as a function of the model. The loop indices are captured by reference,
// which is safe because a pass calls it at once or never.
#define FIELD(expr) [&](ProjectModel & m) -> auto& { return expr; }

// The header (skipped) and the Title block, the same in every version.
template <typename Pass>
void walk_title(Pass& p) {
  p.enter(Block::title);
  p.skip(kHeaderLength + 5);
  p.value(FIELD(m.PROJECTTITLE.TITLE));
  p.value(FIELD(m.PROJECTTITLE.JOBNUMBER));
  p.value(FIELD(m.PROJECTTITLE.ENGINEER));
  p.value(FIELD(m.PROJECTTITLE.CLIENT));
  p.value(FIELD(m.PROJECTTITLE.PROJECTDATE));
  p.value(FIELD(m.PROJECTTITLE.DESCRIPTION));
}

// The results window's plot settings, which a file carries after its results.
template <typename Pass>
void walk_plot_settings(Pass& p) {
  for (int k = 1; k <= kChartItems; ++k) {
    p.value(FIELD(m.PLOTSETTINGS.CHARTITEMOTHERS[k]));
    p.value(FIELD(m.PLOTSETTINGS.CHARTITEMOPENPIPE[k]));
  }
  for (int s = 1; s <= kMaxSections; ++s) {
    p.value(FIELD(m.PLOTSETTINGS.SECTIONCOLOUR[s]));
    p.value(FIELD(m.PLOTSETTINGS.SECTIONLINETYPE[s]));
    p.value(FIELD(m.PLOTSETTINGS.SECTIONLINETHICKNESS[s]));
    p.value(FIELD(m.PLOTSETTINGS.SECTIONSHOWN[s]));
  }
  for (int c = 1; c <= kDesignCurves; ++c) {
    p.value(FIELD(m.PLOTSETTINGS.CURVECOLOUR[c]));
    p.value(FIELD(m.PLOTSETTINGS.CURVELINETHICKNESS[c]));
    p.value(FIELD(m.PLOTSETTINGS.CURVELINETYPE[c]));
    p.value(FIELD(m.PLOTSETTINGS.CURVESHOWN[c]));
  }
}

template <typename Pass>
void walk_project(Pass& p, ProjectFileVersion version) {
  using V = ProjectFileVersion;
  const bool v24 = version == V::v24;
  const bool v25 = version == V::v25;
  const bool v261 = version == V::v261;

  walk_title(p);
  if (!p.ok()) return;

  // Option.
  p.enter(Block::option);
  p.skip(6);
  p.value(FIELD(m.ANALYSISOPTIONS.SELECTEDPILETYPE));
  const int n = p.count(FIELD(m.ANALYSISOPTIONS.NUMPILELENGTHS), kPileLengths, 0);
  p.count(FIELD(m.PILEHEADLOAD.LOADINCREMENTS), kLoadIncrements, 0);
  p.value(FIELD(m.DESIGNFACTORS.STANDARD));
  p.value(FIELD(m.ANALYSISOPTIONS.MINPILELENGTH));
  p.value(FIELD(m.ANALYSISOPTIONS.MAXPILELENGTH));
  p.fill([](ProjectModel& m) { m.ANALYSISOPTIONS.ANALYSISMAXLENGTH = m.ANALYSISOPTIONS.MAXPILELENGTH; });
  p.value(FIELD(m.ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR));
  p.value(FIELD(m.PILEHEADLOAD.SETTLEMENTLOAD));
  p.value(FIELD(m.ANALYSISOPTIONS.PILEHEADDEPTH));
  p.value(FIELD(m.ANALYSISOPTIONS.ICPROUGHNESS));
  p.value(FIELD(m.ANALYSISOPTIONS.ENDBEARINGLOADING));
  for (int i = 1; i <= n; ++i) p.value(FIELD(m.SETTLEMENTPILELENGTHS.SELECTED[i]));
  // 2.4 has no Fleming parameters per length: they stay at their program-start values.
  if (!v24) {
    for (int i = 1; i <= n; ++i) {
      p.value(FIELD(m.SETTLEMENTPILELENGTHS.FLEMINGMS[i]));
      p.value(FIELD(m.SETTLEMENTPILELENGTHS.FLEMINGKE[i]));
      p.value(FIELD(m.SETTLEMENTPILELENGTHS.FLEMINGEB[i]));
    }
  }
  p.value(FIELD(m.ANALYSISOPTIONS.UNITFLAG));
  p.value(FIELD(m.DESIGNFACTORS.SHAFTFACTOR1));
  p.value(FIELD(m.DESIGNFACTORS.BASEFACTOR1));
  p.value(FIELD(m.DESIGNFACTORS.TENSIONFACTOR1));
  p.value(FIELD(m.DESIGNFACTORS.TOTALFACTOR1));
  p.value(FIELD(m.DESIGNFACTORS.SHAFTFACTOR2));
  p.value(FIELD(m.DESIGNFACTORS.BASEFACTOR2));
  p.value(FIELD(m.DESIGNFACTORS.TOTALFACTOR2));
  p.value(FIELD(m.DESIGNFACTORS.TENSIONFACTOR2));
  p.value(FIELD(m.DESIGNFACTORS.MODELFACTOR));
  p.value(FIELD(m.DESIGNFACTORS.TENSIONLOAD1));
  p.value(FIELD(m.DESIGNFACTORS.COMPRESSIONLOAD1));
  p.value(FIELD(m.DESIGNFACTORS.TENSIONLOAD2));
  p.value(FIELD(m.DESIGNFACTORS.COMPRESSIONLOAD2));
  p.value(FIELD(m.DESIGNFACTORS.SLSCHECK));
  if (!p.ok()) return;

  // Pile.
  p.enter(Block::pile);
  p.skip(4);
  const int sections = p.count(FIELD(m.PILESECTIONTABLE.NUMSECTIONS), kSections, 0);
  p.stretch([&](auto& q) {
    for (int s = 1; s <= sections; ++s) {
      q.value(FIELD(m.PILESECTIONTABLE.SECTIONNAME[s]));
      q.value(FIELD(m.PILESECTIONTABLE.SECTIONTYPE[s]));
      for (int k = 1; k <= kSavedSectionValues; ++k) q.value(FIELD(m.PILESECTIONTABLE.SECTIONPROPS[s][k]));
      q.value(FIELD(m.PILESECTIONTABLE.SECTIONLINETHICK[s]));
      q.value(FIELD(m.PILESECTIONTABLE.SECTIONDRAWCOLOUR[s]));
      q.value(FIELD(m.PILESECTIONTABLE.PIPEEND[s]));
      q.value(FIELD(m.PILESECTIONTABLE.ZONEABOVE[s]));
      q.value(FIELD(m.PILESECTIONTABLE.ZONEBELOW[s]));
    }
  });
  if (!p.ok()) return;

  // Soil: both counts first, then the driven-pile set, then the bored-pile set.
  p.enter(Block::soil);
  p.skip(4);
  int materials[kMaterialSets + 1] = {};
  materials[kDrivenSet] = p.count(FIELD(m.MATERIALSET[kDrivenSet].NUMMATERIALS), kDrivenMaterials, 0);
  materials[kBoredSet] = p.count(FIELD(m.MATERIALSET[kBoredSet].NUMMATERIALS), kBoredMaterials, 0);
  p.stretch([&](auto& q) {
    for (int set = 1; set <= kMaterialSets; ++set) {
      for (int k = 1; k <= materials[set]; ++k) {
        q.value(FIELD(m.MATERIALSET[set].MATERIALCOLOUR[k]));
        q.value(FIELD(m.MATERIALSET[set].MATERIALNAME[k]));
        for (int r = 1; r <= kMaterialParams; ++r) q.value(FIELD(m.MATERIALSET[set].MATERIALPARAMS[k][r]));
        q.value(FIELD(m.MATERIALSET[set].MODELNUMBER[k]));
        q.value(FIELD(m.MATERIALSET[set].MATERIALSOILTYPE[k]));
      }
    }
  });
  p.done(Stage::soil);
  if (!p.ok()) return;

  // Layer.
  p.enter(Block::layer);
  p.skip(5);
  const int layers = p.count(FIELD(m.SOILLAYERTABLE.NUMLAYERS), kLayers, 0);
  p.value(FIELD(m.SOILLAYERTABLE.WATERTABLEDEPTH));
  for (int l = 1; l <= layers; ++l) {
    p.value(FIELD(m.SOILLAYERTABLE.LAYERMATERIAL[l]));  // kept as read
    p.value(FIELD(m.SOILLAYERTABLE.LAYERTOP[l]));
    p.value(FIELD(m.SOILLAYERTABLE.LAYERBOTTOM[l]));
    p.value(FIELD(m.TZQZMODELTABLE.TZMODEL[l]));
    p.value(FIELD(m.TZQZMODELTABLE.QZMODEL[l]));
    p.value(FIELD(m.TZQZMODELTABLE.TZMODULUS[l]));
    p.value(FIELD(m.TZQZMODELTABLE.TZRESIDUALRATIO[l]));
    p.value(FIELD(m.TZQZMODELTABLE.QZMODULUS[l]));
    p.value(FIELD(m.TZQZMODELTABLE.QZPOISSON[l]));
    p.value(FIELD(m.TZQZMODELTABLE.QZEPS50[l]));
    p.value(FIELD(m.TZQZMODELTABLE.FSMAX[l]));
    p.value(FIELD(m.TZQZMODELTABLE.FBMAX[l]));
    p.count(FIELD(m.USERCURVETABLE.TZPOINTS[l]), kTzPoints, l);
    p.count(FIELD(m.USERCURVETABLE.QZPOINTS[l]), kQzPoints, l);
    // All ten points, whatever the counts say.
    p.stretch([&](auto& q) {
      for (int k = 1; k <= kMaxUserCurvePoints; ++k) {
        q.value(FIELD(m.USERCURVETABLE.TZRATIO[l][k]));
        q.value(FIELD(m.USERCURVETABLE.TZDISP[l][k]));
        q.value(FIELD(m.USERCURVETABLE.QZRATIO[l][k]));
        q.value(FIELD(m.USERCURVETABLE.QZDISP[l][k]));
      }
    });
  }
  p.done(Stage::layers);
  p.stretch([&](auto& q) {
    for (int l = 1; l <= layers; ++l) {
      q.value(FIELD(m.SOILLAYERTABLE.DOWNDRAGFLAG[l]));
      q.value(FIELD(m.SOILLAYERTABLE.DOWNDRAGLOAD[l]));
    }
  });
  p.done(Stage::downdrag);
  if (!p.ok()) return;

  // CPT.
  p.enter(Block::cpt);
  p.skip(3);
  const int records = p.count(FIELD(m.CPTSTORE.NUMCPT), kCptRecords, 0);
  p.count(FIELD(m.CPTSTORE.SELECTEDCPT), selected_cpt_rule(records), 0);
  if (v24) {
    // One LCPC pair for every section: it goes to the run's working pair and to all ten
    // sections, whatever the section count.
    p.value(FIELD(m.CURRENTLCPCCATEGORIES.category));
    p.value(FIELD(m.CURRENTLCPCCATEGORIES.group));
    p.fill([](ProjectModel& m) {
      m.PILESECTIONTABLE.LCPCCATEGORY.fill(m.CURRENTLCPCCATEGORIES.category);
      m.PILESECTIONTABLE.LCPCGROUP.fill(m.CURRENTLCPCCATEGORIES.group);
    });
  } else {
    for (int s = 1; s <= sections; ++s) {
      p.value(FIELD(m.PILESECTIONTABLE.LCPCCATEGORY[s]));
      p.value(FIELD(m.PILESECTIONTABLE.LCPCGROUP[s]));
    }
  }
  for (int c = 1; c <= records; ++c) {
    p.value(FIELD(m.CPTSTORE.CPTNAME[c]));
    p.value(FIELD(m.CPTSTORE.CPTFILE[c]));
    p.count(FIELD(m.CPTSTORE.CPTPOINTCOUNT[c]), kCptPointCount, c);
    // The second count bounds the points; the first is kept as the record's count. The writer
    // writes the record's count twice.
    const int points = p.count_again(FIELD(m.CPTSTORE.CPTPOINTCOUNT[c]), kCptPointRecords, c);
    if constexpr (requires { p.point_columns(c, points); }) {
      p.point_columns(c, points);
    } else {
      p.stretch([&](auto& w) {
        for (int q = 1; q <= points; ++q) {
          w.value(FIELD(m.CPTSTORE.CPTDEPTH[c][q]));
          w.value(FIELD(m.CPTSTORE.CPTQC[c][q]));
          w.value(FIELD(m.CPTSTORE.CPTFS[c][q]));
          w.value(FIELD(m.CPTSTORE.CPTU2[c][q]));
          w.value(FIELD(m.CPTSTORE.CPTDERIVED1[c][q]));
          w.value(FIELD(m.CPTSTORE.CPTDERIVED2[c][q]));
        }
      });
    }
    p.value(FIELD(m.CPTSTORE.CPTAVERAGING[c]));
    p.value(FIELD(m.CPTSTORE.CPTGROUNDLEVEL[c]));
    p.value(FIELD(m.CPTSTORE.CPTAREARATIO[c]));
    p.value(FIELD(m.CPTSTORE.CPTSOILWEIGHT[c]));
    p.value(FIELD(m.CPTSTORE.CPTWATERWEIGHT[c]));
    p.value(FIELD(m.CPTSTORE.CPTWATERDEPTH[c]));
    p.value(FIELD(m.CPTSTORE.CPTATMPRESSURE[c]));
    p.value(FIELD(m.CPTSTORE.CPTNKT[c]));
    p.value(FIELD(m.CPTSTORE.CPTUSELEVELS[c]));
  }
  p.done(Stage::cpt);
  p.fill([](ProjectModel& m) { prepare_selected_cpt(m); });
  if (!p.ok()) return;

  // Results.
  p.enter(Block::results);
  p.skip(7);
  // The result store is not cleared before the read (see start_from_program_start): what the
  // file carries is read over the project before's values, the rest cleared here.
  if (p.results_flag(FIELD(m.RESULTSFLAG)) != 1) {
    p.fill([](ProjectModel& m) { clear_results_outside(m, ResultExtent{}); });
    return;
  }
  // 2.4 carries the curves of section 1 alone.
  p.fill([=](ProjectModel& m) { clear_results_outside(m, ResultExtent{sections, n, v24 ? 1 : sections}); });

  const int nodes = n + 1;
  p.stretch([&](auto& q) {
    for (int s = 1; s <= sections; ++s) {
      for (int j = 1; j <= nodes; ++j) {
        q.value(FIELD(m.SHAFTRESISTANCERESULTS.unit_shaft[s][j]));
        // Every section carries the node table; the last one read stays.
        q.value(FIELD(m.RESULTNODETABLE.node_depth[j]));
        q.value(FIELD(m.RESULTNODETABLE.node_model[j]));
        if (v261) {
          q.value(FIELD(m.RESULTNODETABLE.node_qz_model[j]));
          q.value(FIELD(m.RESULTNODETABLE.node_tz_model[j]));
        }
      }
    }
    for (int s = 1; s <= sections; ++s)
      for (int j = 1; j <= nodes; ++j) q.value(FIELD(node_text(m.SHAFTRESISTANCERESULTS.calc_text, s, j)));
  });
  p.done(Stage::shaft);
  p.stretch([&](auto& q) {
    for (int s = 1; s <= sections; ++s) {
      for (int j = 1; j <= nodes; ++j) {
        q.value(FIELD(m.ENDBEARINGRESULTS.unit_base_plugged[s][j]));
        q.value(FIELD(m.ENDBEARINGRESULTS.unit_base_unplugged[s][j]));
      }
    }
    for (int s = 1; s <= sections; ++s)
      for (int j = 1; j <= nodes; ++j) q.value(FIELD(node_text(m.ENDBEARINGRESULTS.calc_text, s, j)));
  });
  p.done(Stage::end_bearing);
  p.stretch([&](auto& q) {
    for (int s = 1; s <= sections; ++s) {
      for (int j = 1; j <= nodes; ++j) {
        q.value(FIELD(m.AXIALCAPACITYRESULTS.effective_stress[s][j]));
        q.value(FIELD(m.AXIALCAPACITYRESULTS.unit_shaft[s][j]));
        q.value(FIELD(m.AXIALCAPACITYRESULTS.shaft_capacity[s][j]));
        q.value(FIELD(m.AXIALCAPACITYRESULTS.base_capacity_plugged[s][j]));
        q.value(FIELD(m.AXIALCAPACITYRESULTS.base_capacity_copy[s][j]));
        q.value(FIELD(m.AXIALCAPACITYRESULTS.base_capacity_unplugged[s][j]));
        q.value(FIELD(m.AXIALCAPACITYRESULTS.self_weight[s][j]));
      }
    }
  });
  p.done(Stage::capacity);
  if (!p.ok()) return;

  p.stretch([&](auto& q) {
    for (int s = 1; s <= sections; ++s) {
      for (int i = 1; i <= n; ++i) {
        for (int k = 1; k <= kMaxLoadSteps; ++k) {
          q.value(FIELD(m.AXIALFORCEDISTRIBUTIONRESULTS.step_load[s][i][k]));
          q.value(FIELD(m.AXIALFORCEDISTRIBUTIONRESULTS.step_settlement[s][i][k]));
          q.value(FIELD(m.AXIALFORCEDISTRIBUTIONRESULTS.step_status[s][i][k]));
        }
        // 2.4 and 2.5 carry the force profile alone.
        for (int node = 1; node <= i + 1; ++node) {
          q.value(FIELD(m.AXIALFORCEDISTRIBUTIONRESULTS.force[s][i][node]));
          if (!v24 && !v25) {
            q.value(FIELD(m.AXIALFORCEDISTRIBUTIONRESULTS.displacement[s][i][node]));
            q.value(FIELD(m.AXIALFORCEDISTRIBUTIONRESULTS.mobilised_shaft[s][i][node]));
          }
        }
      }
    }
  });
  p.done(Stage::force_distribution);
  if (!v24 && !v25) {
    p.stretch([&](auto& q) {
      for (int s = 1; s <= sections; ++s)
        for (int i = 1; i <= n; ++i)
          for (int k = 1; k <= kLoadTransferPoints; ++k) {
            q.value(FIELD(m.LOADTRANSFERSETTLEMENTRESULTS.head_force[s][i][k]));
            q.value(FIELD(m.LOADTRANSFERSETTLEMENTRESULTS.head_settlement[s][i][k]));
          }
    });
    p.done(Stage::load_transfer);
  }
  if (!v24) {
    p.stretch([&](auto& q) {
      for (int s = 1; s <= sections; ++s)
        for (int i = 1; i <= n; ++i)
          for (int k = 1; k <= kCurveTablePoints; ++k) {
            q.value(FIELD(m.FLEMINGSETTLEMENTRESULTS.load[s][i][k]));
            q.value(FIELD(m.FLEMINGSETTLEMENTRESULTS.settlement[s][i][k]));
          }
    });
    p.done(Stage::fleming);
  }
  if (!p.ok()) return;

  const int curve_sections = v24 ? 1 : sections;
  auto curves = [&](CurveData& (*table)(ProjectModel&)) {
    p.stretch([&](auto& q) {
      for (int s = 1; s <= curve_sections; ++s)
        for (int j = 1; j <= nodes; ++j)
          for (int k = 1; k <= kCurvePointsUsed; ++k) {
            q.value(FIELD(table(m).displacement[s][j][k]));
            q.value(FIELD(table(m).resistance[s][j][k]));
          }
    });
  };
  curves([](ProjectModel& m) -> CurveData& { return m.TZCURVEDATA; });
  p.done(Stage::tz_curves);
  curves([](ProjectModel& m) -> CurveData& { return m.QZCURVEDATA; });
  p.done(Stage::qz_curves);

  p.fill([](ProjectModel& m) { m.RESULTNODETABLE.node_colour.fill(m.MATERIALSET[kBoredSet].MATERIALCOLOUR[1]); });
  // What an older file does not carry is cleared, so that no view shows the results of the
  // project before as this file's.
  p.fill([v24, v25, v261](ProjectModel& m) {
    if (!v261) {
      m.RESULTNODETABLE.node_qz_model.fill(0);
      m.RESULTNODETABLE.node_tz_model.fill(0);
    }
    if (v24 || v25) {
      zero(m.AXIALFORCEDISTRIBUTIONRESULTS.displacement);
      zero(m.AXIALFORCEDISTRIBUTIONRESULTS.mobilised_shaft);
      zero(m.LOADTRANSFERSETTLEMENTRESULTS);
    }
    if (v24) zero(m.FLEMINGSETTLEMENTRESULTS);
  });

  walk_plot_settings(p);
}

#undef FIELD

}  // namespace model::detail
