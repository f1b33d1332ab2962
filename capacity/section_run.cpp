/*
 * Takes one pile section from the project tables to its resistances. The section's values are
 * copied into a flat SectionInput and checked, the layers are added, and the steps then read that
 * input and pass their results on through the SectionWorkspace. check_project_section makes the
 * same checks without a run, holding values to their entry ranges. Failures travel as a Status,
 * and the first one ends the work. The order of the steps matters, because the later ones read
 * tables and areas that the earlier ones leave in the workspace.
 */
#include "capacity/section_run.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/input_ranges.h"
#include "model/project_model.h"
#include "model/section_properties.h"

namespace capacity {
namespace {

// NaN fails the comparison and infinity fails isfinite, so both are refused like zero.
bool positive(double v) { return v > 0.0 && std::isfinite(v); }

// A dimension the section cannot be made with, named by its label in the section dialog with
// the rule it breaks.
Status dimension_refusal(const SectionInput& in, int k, double value, std::string_view rule) {
  // k counts dimensions from 1 to 4, hence the k - 1; the label depends on the section type as
  // well.
  static constexpr std::string_view kNames[] = {"SECTIONDIAMETER", "SECTIONDIM2", "SECTIONDIM3", "SECTIONDIM4"};
  Status st = refuse(StatusCode::section_dimension, kNames[k - 1], in.section, value);
  st.label = model::section_dimension_label(in.SECTIONTYPE, k);
  st.rule = rule;
  return st;
}

constexpr std::string_view kAboveZero = "must be greater than zero";

// d1 is needed by every type and is tested first, so the pipe rule can compare d2 with a finite
// d1. Types that fall to the default are held to d1 alone.
Status check_dimensions(const SectionInput& in) {
  if (!positive(in.d1)) return dimension_refusal(in, 1, in.d1, kAboveZero);
  switch (in.SECTIONTYPE) {
    case model::kSectionPipe:
      // The negated comparisons also refuse NaN, which would slip through a plain d2 < 0.0. An
      // inside diameter of 0 is accepted.
      if (!(in.d2 >= 0.0)) return dimension_refusal(in, 2, in.d2, "must be 0 or more");
      if (!(in.d2 < in.d1)) return dimension_refusal(in, 2, in.d2, "must be less than the Outside Diameter, D1");
      break;
    case model::kSectionRectangular:
      if (!positive(in.d2)) return dimension_refusal(in, 2, in.d2, kAboveZero);
      break;
    case model::kSectionH:
      if (!positive(in.d3)) return dimension_refusal(in, 3, in.d3, kAboveZero);
      if (!positive(in.d4)) return dimension_refusal(in, 4, in.d4, kAboveZero);
      if (!std::isfinite(in.d2)) return dimension_refusal(in, 2, in.d2, "must be a finite number");
      // The web height is d2 - 2 x d4, so equality is refused too: d2 = 0.04 with d4 = 0.02 leaves
      // no web.
      if (!(in.d2 > 2.0 * in.d4))
        return dimension_refusal(in, 2, in.d2, "must be more than twice the Flange Thcikness, T");
      break;
    case model::kSectionUserDefined:
      if (!positive(in.d2)) return dimension_refusal(in, 2, in.d2, kAboveZero);
      if (!positive(in.d3)) return dimension_refusal(in, 3, in.d3, kAboveZero);
      break;
    default:
      break;
  }
  return Status::success();
}

}  // namespace

std::unique_ptr<SectionWorkspace> make_section_workspace() { return std::make_unique<SectionWorkspace>(); }
// Only the input is allocated. run_section_steps creates the nodes, the resistance and, when a CPT
// is selected, its work area if such a workspace is run after all.
std::unique_ptr<SectionWorkspace> make_input_only_workspace() {
  return std::make_unique<SectionWorkspace>(
      SectionWorkspace{.input = make_section_input(),
                       .nodes = nullptr,
                       .resistance = nullptr,
                       .cpt = nullptr,
                       .properties = {},
                       .max_threads = 0,
                       .runner = {}});
}

// The order is part of the rule: the type is known to be 1 to 6 before the dimensions are judged
// by it, and the CPT number is bounded before it indexes the point counts. Callers see only the
// first refusal.
Status check_section_input(const SectionInput& in, const model::CptStore& store) {
  if (in.N < 1 || in.N > kMaxPileLengths) return refuse(StatusCode::pile_lengths, "NUMPILELENGTHS", 0, in.N);
  if (!positive(in.Lmax)) return refuse(StatusCode::max_length, "MAXPILELENGTH", 0, in.Lmax);
  if (in.SECTIONTYPE < 1 || in.SECTIONTYPE > 6)
    return refuse(StatusCode::section_type, "SECTIONTYPE", in.section, in.SECTIONTYPE);
  if (Status st = check_dimensions(in); !st.ok()) return st;
  if (in.layer_count < 1 || in.layer_count > kMaxLayers)
    return refuse(StatusCode::layer_count, "NUMLAYERS", 0, in.layer_count);
  // The stored count is clamped before use: a NUMCPT of -1 becomes 0, and then only selected_cpt 0
  // passes.
  const std::int32_t records = std::clamp<std::int32_t>(store.NUMCPT, 0, model::kMaxCptRecords);
  if (in.selected_cpt < 0 || in.selected_cpt > records)
    return refuse(StatusCode::selected_cpt, "SELECTEDCPT", 0, in.selected_cpt);
  // 0 means no CPT is selected, so there is no point count to check.
  if (in.selected_cpt > 0) {
    const std::int32_t n = store.CPTPOINTCOUNT[in.selected_cpt];
    if (n < 0 || n > model::kMaxCptPoints)
      return refuse(StatusCode::cpt_point_count, "CPTPOINTCOUNT", in.selected_cpt, n);
  }
  return Status::success();
}

namespace {

// The values of the project the section's run reads, each held to what the dialog entering it
// takes (`ranges`, the project in the units it is entered in) or only to being a number that is
// not infinite (the project in SI during a run, whose conversion may overflow).
Status check_input_values(const model::ProjectModel& project, std::int32_t section, bool ranges) {
  // An empty optional means that no value was refused; otherwise its details are copied to the
  // Status so that the caller can point to the entry.
  const std::optional<model::RefusedValue> refused = model::refused_input_value(project, section, ranges);
  if (!refused) return Status::success();
  Status st = refuse(StatusCode::input_value, refused->name, refused->index, refused->value);
  st.place = refused->place;
  st.rule = refused->rule;
  st.label = refused->label;
  st.item = refused->item;
  st.point = refused->point;
  st.depth = refused->depth;
  return st;
}

// The section's own values and the run options, checked: everything of the input but its layers.
Status fill_section_values(const model::ProjectModel& project, std::int32_t section, SectionInput& in,
                           bool ranges) {
  const model::PileSectionTable& sections = project.PILESECTIONTABLE;
  const std::int32_t count = std::clamp<std::int32_t>(sections.NUMSECTIONS, 0, model::kMaxSections);
  // Tested before anything is copied, as section indexes the tables below from 1. After this point
  // a refusal leaves the values already written in the input.
  if (section < 1 || section > count) return refuse(StatusCode::section_number, "NUMSECTIONS", section, count);

  const model::AnalysisOptions& options = project.ANALYSISOPTIONS;
  in.N = options.NUMPILELENGTHS;
  in.Lmax = options.MAXPILELENGTH;
  in.z0 = options.PILEHEADDEPTH;
  in.pile_type = options.SELECTEDPILETYPE;
  in.unit_system = options.UNITFLAG;
  in.TEXTUNITSYSTEM = project.UNITCONSTANTS.TEXTUNITSYSTEM;
  in.ROUGHNESSRCLA = options.ICPROUGHNESS;
  in.ENDBEARINGLOADING = options.ENDBEARINGLOADING;
  in.shaft_reduction = options.SHAFTREDUCTIONFACTOR;
  // A zero load counts as compression; only a negative load, or NaN, gives 0.
  in.COMPRESSIONFLAG = project.PILEHEADLOAD.SETTLEMENTLOAD >= 0.0 ? 1 : 0;

  in.section = section;
  in.SECTIONTYPE = sections.SECTIONTYPE[section];
  // The dimensions d1 to d4 sit in columns 2 to 5 of the section's row.
  in.d1 = sections.SECTIONPROPS[section][2];
  in.d2 = sections.SECTIONPROPS[section][3];
  in.d3 = sections.SECTIONPROPS[section][4];
  in.d4 = sections.SECTIONPROPS[section][5];
  in.PIPEENDCODE = sections.PIPEEND[section];
  // Only an open-ended pipe gets 0, which makes GETTOTALULSFSFB take the annulus force for Qb and
  // add the inner shaft to the segment forces. Other sections count as closed.
  in.CLOSEDFLAG = (in.SECTIONTYPE == model::kSectionPipe && in.PIPEENDCODE == model::kPipeOpen) ? 0 : 1;
  in.lcpc_category = sections.LCPCCATEGORY[section];
  in.lcpc_group = sections.LCPCGROUP[section];

  const model::SoilLayerTable& soil = project.SOILLAYERTABLE;
  in.zw = soil.WATERTABLEDEPTH;
  in.layer_count = soil.NUMLAYERS;
  in.selected_cpt = project.CPTSTORE.SELECTEDCPT;
  // In metres: the run converts it to SI with the other lengths.
  in.cpt_top_distance = project.CPTSTORE.TOPDISTANCE;

  // Both checks must pass before the zones are turned into nodes, because zone_nodes divides by
  // Lmax and scales by N. With N = 50 and Lmax = 25 the nodes are 0.5 apart, so a zone of 1.5
  // gives 3 nodes.
  if (Status st = check_section_input(in, project.CPTSTORE); !st.ok()) return st;
  if (Status st = check_input_values(project, section, ranges); !st.ok()) return st;
  in.n_above = zone_nodes(sections.ZONEABOVE[section], in.N, in.Lmax);
  in.n_below = zone_nodes(sections.ZONEBELOW[section], in.N, in.Lmax);
  return Status::success();
}

// The material of layer l in the pile type's set (m, 1..); refused when the set has none.
Status find_layer_material(const model::ProjectModel& project, int l, int& m) {
  // m is 0 when the layer's material is not found; it must not be used as an index then, so the
  // refusal carries the layer number and its table entry.
  m = model::layer_material(project, l);
  if (m == 0) return refuse(StatusCode::layer_material, "LAYERMATERIAL", l, project.SOILLAYERTABLE.LAYERMATERIAL[l]);
  return Status::success();
}

}  // namespace

// Passes true for ranges, so the project must be in the units it was entered in. The layers are
// only tested for a material; values.layers is not filled.
Status check_project_section(const model::ProjectModel& project, std::int32_t section, SectionInput& values) {
  if (Status st = fill_section_values(project, section, values, true); !st.ok()) return st;
  for (int l = 1; l <= values.layer_count; ++l) {
    int m = 0;
    if (Status st = find_layer_material(project, l, m); !st.ok()) return st;
  }
  return Status::success();
}

// Passes false for ranges, as the project is in SI during a run and the entry limits no longer
// apply. Layers above layer_count are not cleared, so a reused input keeps old entries there;
// readers must stop at the count.
Status make_section_input(const model::ProjectModel& project, std::int32_t section, SectionInput& in) {
  if (Status st = fill_section_values(project, section, in, false); !st.ok()) return st;

  const model::SoilLayerTable& soil = project.SOILLAYERTABLE;
  const model::MaterialSet& set = model::material_set(project, in.pile_type);
  const model::TzQzModelTable& tzqz = project.TZQZMODELTABLE;
  const model::UserCurveTable& curves = project.USERCURVETABLE;
  for (int l = 1; l <= in.layer_count; ++l) {
    int m = 0;
    if (Status st = find_layer_material(project, l, m); !st.ok()) return st;
    LayerInput& layer = in.layers[l];
    layer.model_number = set.MODELNUMBER[m];
    // The thickness field is not saved; the levels are.
    layer.thickness = soil.LAYERTOP[l] - soil.LAYERBOTTOM[l];
    // Two indexes are in play: the set's arrays go by material m, the limits and curves by layer
    // l. Two layers of one material share its parameters but can have different limits and curves.
    layer.params = set.MATERIALPARAMS[m];
    layer.colour = set.MATERIALCOLOUR[m];
    layer.fs_max = tzqz.FSMAX[l];
    layer.fb_max = tzqz.FBMAX[l];
    layer.tz_model = tzqz.TZMODEL[l];
    layer.qz_model = tzqz.QZMODEL[l];
    layer.tz_modulus = tzqz.TZMODULUS[l];
    layer.residual_ratio = tzqz.TZRESIDUALRATIO[l];
    layer.modulus = tzqz.QZMODULUS[l];
    layer.poisson = tzqz.QZPOISSON[l];
    layer.eps50 = tzqz.QZEPS50[l];
    layer.tz_points = model::tz_point_count(curves, l);
    // The ratio column becomes the curve's y and the displacement its x, for t-z and q-z alike.
    layer.tz_y = curves.TZRATIO[l];
    layer.tz_x = curves.TZDISP[l];
    layer.qz_points = model::qz_point_count(curves, l);
    layer.qz_y = curves.QZRATIO[l];
    layer.qz_x = curves.QZDISP[l];
  }
  return Status::success();
}

// Runs on an input that is already filled, and checks it again because it can be called without
// make_section_input. If a step is refused, its before has been called but its after is not.
Status run_section_steps(model::CptStore& store, SectionWorkspace& work, SectionStepHook* hook) {
  SectionStepHook none;
  // A null hook is replaced by a local default one, so the calls below need no test.
  SectionStepHook& h = hook != nullptr ? *hook : none;
  const SectionInput& in = *work.input;
  if (Status st = check_section_input(in, store); !st.ok()) return st;
  // Created on the first run and reused by later ones with the same workspace.
  if (!work.nodes) work.nodes = make_section_node_data();
  if (!work.resistance) work.resistance = make_section_resistance();
  if (in.selected_cpt > 0 && !work.cpt) work.cpt = make_cpt_work();
  h.before(SectionStep::input_data);
  if (Status st = CALCULATEFUNDARAINPUTDATA(in, store, work.cpt.get(), *work.nodes); !st.ok()) return st;
  h.after(SectionStep::input_data);
  h.before(SectionStep::self_weight);
  if (Status st = CALCULATEPILESELFWEIGHT(in, *work.resistance); !st.ok()) return st;
  h.after(SectionStep::self_weight);
  h.before(SectionStep::shaft);
  // The 0 lets worker_count choose: under 20000 point calls stay on the calling thread. If every
  // node reads the toe height, N = 100 makes 101 x 100 = 10100 calls and stays there, while N =
  // 500 makes 250500 and may use threads, capped by a max_threads above 0.
  GETUNITFSULS(in, *work.nodes, *work.resistance, CALCULATEPOINTSKINFRICTIONULS, 0, work.max_threads, &work.runner);
  h.after(SectionStep::shaft);
  h.before(SectionStep::section_properties);
  SectionProperties& p = work.properties;
  // Reset first, so that nothing from an earlier section is carried into the areas and perimeter
  // used below.
  p = SectionProperties{};
  model::PILESECTIONPROPERTIES(in.SECTIONTYPE, in.d1, in.d2, in.d3, in.d4, p.perimeter, p.gross_area,
                               p.net_area, p.second_moment);
  h.after(SectionStep::section_properties);
  h.before(SectionStep::base);
  // Needs the areas of the step above to turn unit resistances into forces.
  GETUNITFBULS(in, *work.nodes, p.gross_area, p.net_area, *work.resistance);
  h.after(SectionStep::base);
  h.before(SectionStep::totals);
  // Comes last because it sums the shaft table of GETUNITFSULS and picks Qb from the forces of
  // GETUNITFBULS.
  GETTOTALULSFSFB(in, p.perimeter, *work.resistance);
  h.after(SectionStep::totals);
  return Status::success();
}

// work.input must already be allocated, as it is filled in place. The project is not const because
// the steps take its CPT store by mutable reference.
Status run_section(model::ProjectModel& project, std::int32_t section, SectionWorkspace& work) {
  if (Status st = make_section_input(project, section, *work.input); !st.ok()) return st;
  return run_section_steps(project.CPTSTORE, work);
}

}  // namespace capacity
