// The per-section sequence: the section input taken from the project, the refusals of input
// that cannot be computed, and the steps in the run's order.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "capacity/section_run.h"
#include "model/new_project.h"
#include "model/project_model.h"
#include "model/section_properties.h"
#include "non_finite.h"

namespace capacity {
namespace {

using testing_values::kNaN;
using testing_values::kInf;

// A new project: one circular section of 0.6 m, 100 lengths to 25 m, one layer of 30 m.
std::unique_ptr<model::ProjectModel> project() {
  auto p = model::make_project_model();
  model::DEFAULTNEWINPUTFILE(*p);
  return p;
}

void set_section(model::ProjectModel& p, std::int32_t type, double d1, double d2, double d3, double d4) {
  p.PILESECTIONTABLE.SECTIONTYPE[1] = type;
  p.PILESECTIONTABLE.SECTIONPROPS[1][2] = d1;
  p.PILESECTIONTABLE.SECTIONPROPS[1][3] = d2;
  p.PILESECTIONTABLE.SECTIONPROPS[1][4] = d3;
  p.PILESECTIONTABLE.SECTIONPROPS[1][5] = d4;
}

// A CPT record of n points, 5 mm apart, selected for the analysis.
void select_cpt(model::ProjectModel& p, int n) {
  model::CptStore& store = p.CPTSTORE;
  store.NUMCPT = 1;
  store.SELECTEDCPT = 1;
  store.CPTPOINTCOUNT[1] = n;
  for (int i = 1; i <= n; ++i) {
    store.CPTDEPTH[1][i] = 0.005 * i;
    store.CPTQC[1][i] = 5.0 + 0.001 * i;
    store.CPTFS[1][i] = 50.0;
    store.CPTU2[1][i] = 10.0;
  }
}

TEST(SectionInput, RefusesInputThatCannotBeComputedNamingTheValue) {
  struct Case {
    std::string what;
    std::function<void(model::ProjectModel&)> change;
    StatusCode code;
    std::string name;
  };
  const Case cases[] = {
      {"N 0", [](auto& p) { p.ANALYSISOPTIONS.NUMPILELENGTHS = 0; }, StatusCode::pile_lengths, "NUMPILELENGTHS"},
      {"N 501", [](auto& p) { p.ANALYSISOPTIONS.NUMPILELENGTHS = 501; }, StatusCode::pile_lengths, "NUMPILELENGTHS"},
      {"Lmax 0", [](auto& p) { p.ANALYSISOPTIONS.MAXPILELENGTH = 0.0; }, StatusCode::max_length, "MAXPILELENGTH"},
      {"Lmax NaN", [](auto& p) { p.ANALYSISOPTIONS.MAXPILELENGTH = kNaN; }, StatusCode::max_length, "MAXPILELENGTH"},
      {"Lmax inf", [](auto& p) { p.ANALYSISOPTIONS.MAXPILELENGTH = kInf; }, StatusCode::max_length, "MAXPILELENGTH"},
      {"type 0", [](auto& p) { set_section(p, 0, 0.6, 0, 0, 0); }, StatusCode::section_type, "SECTIONTYPE"},
      {"type 7", [](auto& p) { set_section(p, 7, 0.6, 0, 0, 0); }, StatusCode::section_type, "SECTIONTYPE"},
      {"d1 0", [](auto& p) { set_section(p, 1, 0.0, 0, 0, 0); }, StatusCode::section_dimension, "SECTIONDIAMETER"},
      {"d1 NaN", [](auto& p) { set_section(p, 3, kNaN, 0, 0, 0); }, StatusCode::section_dimension, "SECTIONDIAMETER"},
      {"pipe bore < 0", [](auto& p) { set_section(p, 5, 0.6, -0.1, 0, 0); }, StatusCode::section_dimension, "SECTIONDIM2"},
      {"pipe bore = d1", [](auto& p) { set_section(p, 5, 0.6, 0.6, 0, 0); }, StatusCode::section_dimension, "SECTIONDIM2"},
      {"rectangle side 0", [](auto& p) { set_section(p, 2, 0.6, 0, 0, 0); }, StatusCode::section_dimension, "SECTIONDIM2"},
      {"H web 0", [](auto& p) { set_section(p, 4, 0.3, 0.3, 0, 0.01); }, StatusCode::section_dimension, "SECTIONDIM3"},
      {"H flange 0", [](auto& p) { set_section(p, 4, 0.3, 0.3, 0.01, 0); }, StatusCode::section_dimension, "SECTIONDIM4"},
      {"H no web", [](auto& p) { set_section(p, 4, 0.3, 0.02, 0.01, 0.01); }, StatusCode::section_dimension, "SECTIONDIM2"},
      {"user perimeter 0", [](auto& p) { set_section(p, 6, 0.3, 0, 0.1, 0); }, StatusCode::section_dimension, "SECTIONDIM2"},
      {"user area 0", [](auto& p) { set_section(p, 6, 0.3, 1.0, 0, 0); }, StatusCode::section_dimension, "SECTIONDIM3"},
      {"no layers", [](auto& p) { p.SOILLAYERTABLE.NUMLAYERS = 0; }, StatusCode::layer_count, "NUMLAYERS"},
      {"51 layers", [](auto& p) { p.SOILLAYERTABLE.NUMLAYERS = 51; }, StatusCode::layer_count, "NUMLAYERS"},
      {"material 2 of 1", [](auto& p) { p.SOILLAYERTABLE.LAYERMATERIAL[1] = 2; }, StatusCode::layer_material, "LAYERMATERIAL"},
      {"material 0", [](auto& p) { p.SOILLAYERTABLE.LAYERMATERIAL[1] = 0; }, StatusCode::layer_material, "LAYERMATERIAL"},
      {"stale CPT choice", [](auto& p) { p.CPTSTORE.SELECTEDCPT = 1; }, StatusCode::selected_cpt, "SELECTEDCPT"},
      {"CPT choice -1", [](auto& p) { p.CPTSTORE.SELECTEDCPT = -1; }, StatusCode::selected_cpt, "SELECTEDCPT"},
      {"CPT of 10,001 points", [](auto& p) { select_cpt(p, 3); p.CPTSTORE.CPTPOINTCOUNT[1] = 10001; },
       StatusCode::cpt_point_count, "CPTPOINTCOUNT"},
      {"CPT of -1 points", [](auto& p) { select_cpt(p, 3); p.CPTSTORE.CPTPOINTCOUNT[1] = -1; },
       StatusCode::cpt_point_count, "CPTPOINTCOUNT"},
  };
  for (const Case& c : cases) {
    auto p = project();
    c.change(*p);
    auto input = make_section_input();
    const Status st = make_section_input(*p, 1, *input);
    EXPECT_EQ(st.code, c.code) << c.what;
    EXPECT_EQ(st.name, c.name) << c.what;
    // The check alone refuses it the same way.
    const Status checked = check_project_section(*p, 1, *make_section_input());
    EXPECT_EQ(checked.code, st.code) << c.what;
    EXPECT_EQ(checked.name, st.name) << c.what;
    EXPECT_EQ(checked.index, st.index) << c.what;
    EXPECT_EQ(std::isnan(checked.value) ? 0.0 : checked.value, std::isnan(st.value) ? 0.0 : st.value) << c.what;
  }
  // A section that is not in the table.
  auto p = project();
  auto input = make_section_input();
  EXPECT_EQ(make_section_input(*p, 2, *input).code, StatusCode::section_number);
  EXPECT_EQ(make_section_input(*p, 0, *input).code, StatusCode::section_number);
  EXPECT_EQ(check_project_section(*p, 2, *input).code, StatusCode::section_number);
  EXPECT_TRUE(check_project_section(*p, 1, *input).ok());
}

// A value a dialog enters is held by the check to what the dialog takes (the project in the
// units it is entered in), naming the field, its layer or length and what it must be; the
// section's input, built on the project in SI, refuses only what is not a number or infinite.
TEST(SectionInput, TheCheckRefusesWhatADialogRefusesAndTheInputWhatIsNotANumber) {
  struct Case {
    std::string what;
    std::function<void(model::ProjectModel&)> change;
    std::string name;  // empty: both take it
    std::string place;
    std::int32_t index;
    bool input_refuses;  // make_section_input refuses it too
  };
  auto material = [](auto& p) -> model::MaterialSet& { return model::material_set(p, p.ANALYSISOPTIONS.SELECTEDPILETYPE); };
  const Case cases[] = {
      {"head depth -5", [](auto& p) { p.ANALYSISOPTIONS.PILEHEADDEPTH = -5.0; }, "PILEHEADDEPTH", "Analysis Option", 0, false},
      {"head depth inf", [](auto& p) { p.ANALYSISOPTIONS.PILEHEADDEPTH = kInf; }, "PILEHEADDEPTH", "Analysis Option", 0, true},
      {"maximum length 1e301", [](auto& p) { p.ANALYSISOPTIONS.MAXPILELENGTH = 1e301; }, "MAXPILELENGTH",
       "Analysis Option", 0, false},
      {"zone below -2", [](auto& p) { p.PILESECTIONTABLE.ZONEBELOW[1] = -2.0; }, "ZONEBELOW", "", 0, false},
      {"fs-max NaN", [](auto& p) { p.TZQZMODELTABLE.FSMAX[1] = kNaN; }, "FSMAX", "soil layer", 1, true},
      {"fb-max -1", [](auto& p) { p.TZQZMODELTABLE.FBMAX[1] = -1.0; }, "FBMAX", "soil layer", 1, false},
      {"bottom above top", [](auto& p) { p.SOILLAYERTABLE.LAYERBOTTOM[1] = 1.0; }, "LAYERBOTTOM", "soil layer", 1, false},
      {"Su 0", [=](auto& p) { material(p).MATERIALPARAMS[1][2] = 0.0; }, "MATERIALPARAMS", "soil layer", 1, false},
      {"Su rate inf", [=](auto& p) { material(p).MATERIALPARAMS[1][8] = kInf; }, "MATERIALPARAMS", "soil layer", 1, true},
      {"Su rate -3 (its field's range)", [=](auto& p) { material(p).MATERIALPARAMS[1][8] = -3.0; }, "MATERIALPARAMS",
       "soil layer", 1, false},
      {"slot 7 -3 (no field shows it)", [=](auto& p) { material(p).MATERIALPARAMS[1][7] = -3.0; }, "", "", 0, false},
      {"sand at 91 degrees", [=](auto& p) { material(p).MODELNUMBER[1] = 121;
         material(p).MATERIALPARAMS[1] = {17.0, 91.0, 0.8, 20.0, 80.0, 5000.0, 0.0, 0.0}; },
       "MATERIALPARAMS", "soil layer", 1, false},
      {"LCPC coefficients 0", [=](auto& p) { material(p).MODELNUMBER[1] = 130; }, "MATERIALPARAMS", "soil layer", 1, false},
      {"LCPC coefficients 0 with a CPT", [=](auto& p) { material(p).MODELNUMBER[1] = 130; select_cpt(p, 3); }, "", "", 0, false},
      {"Poisson 2 on the elastic-plastic base", [](auto& p) { p.TZQZMODELTABLE.QZMODEL[1] = 7;
         p.TZQZMODELTABLE.QZPOISSON[1] = 2.0; }, "QZPOISSON", "soil layer", 1, false},
      {"Poisson 2 on another base", [](auto& p) { p.TZQZMODELTABLE.QZPOISSON[1] = 2.0; }, "", "", 0, false},
      {"residual ratio 0 of API clay", [](auto& p) { p.TZQZMODELTABLE.TZRESIDUALRATIO[1] = 0.0; },
       "TZRESIDUALRATIO", "soil layer", 1, false},
      {"user T-Z curve point -1", [](auto& p) { p.TZQZMODELTABLE.TZMODEL[1] = 9; p.USERCURVETABLE.TZPOINTS[1] = 3;
         p.USERCURVETABLE.TZRATIO[1][3] = -1.0; }, "TZRATIO", "soil layer", 1, false},
      {"Ke -5 of a selected length", [](auto& p) { p.SETTLEMENTPILELENGTHS.FLEMINGKE[100] = -5.0; }, "FLEMINGKE", "pile length", 100, false},
      {"Eb NaN of a selected length", [](auto& p) { p.SETTLEMENTPILELENGTHS.FLEMINGEB[100] = kNaN; }, "FLEMINGEB", "pile length", 100, true},
      {"Ke -5 of a length not selected", [](auto& p) { p.SETTLEMENTPILELENGTHS.FLEMINGKE[50] = -5.0; }, "", "", 0, false},
  };
  for (const Case& c : cases) {
    auto p = project();
    c.change(*p);
    const Status checked = check_project_section(*p, 1, *make_section_input());
    const Status input = make_section_input(*p, 1, *make_section_input());
    if (c.name.empty()) {
      EXPECT_TRUE(checked.ok()) << c.what << ": " << checked.name << " " << checked.rule;
      EXPECT_TRUE(input.ok()) << c.what;
      continue;
    }
    EXPECT_EQ(checked.code, StatusCode::input_value) << c.what;
    EXPECT_EQ(checked.name, c.name) << c.what;
    EXPECT_EQ(checked.place, c.place) << c.what;
    EXPECT_EQ(checked.index, c.index) << c.what;
    EXPECT_FALSE(checked.rule.empty()) << c.what;
    EXPECT_EQ(input.ok(), !c.input_refuses) << c.what;
    if (c.input_refuses) {
      EXPECT_EQ(input.name, c.name) << c.what;
    }
  }
}

TEST(SectionInput, TakesTheSectionGroundAndOptionsFromTheProject) {
  auto p = project();
  set_section(*p, 5, 0.9, 0.8, 0, 0);
  p->PILESECTIONTABLE.PIPEEND[1] = model::kPipeOpen;
  p->PILESECTIONTABLE.ZONEABOVE[1] = 1.0;   // 100 x 1 / 25 = 4 nodes
  p->PILESECTIONTABLE.ZONEBELOW[1] = -2.0;  // none
  p->PILEHEADLOAD.SETTLEMENTLOAD = -10.0;
  p->SOILLAYERTABLE.LAYERTHICKNESS[1] = 0.0;  // not saved: the levels count
  p->UNITCONSTANTS.TEXTUNITSYSTEM = 2;
  // The results copy of the maximum length keeps the project's units: not the run's length.
  p->ANALYSISOPTIONS.ANALYSISMAXLENGTH = 82.0;
  auto in = make_section_input();
  ASSERT_TRUE(make_section_input(*p, 1, *in).ok());
  EXPECT_EQ(in->N, 100);
  EXPECT_EQ(in->Lmax, 25.0);
  EXPECT_EQ(in->CLOSEDFLAG, 0);
  EXPECT_EQ(in->PIPEENDCODE, 2);
  EXPECT_EQ(in->n_above, 4);
  EXPECT_EQ(in->n_below, 0);
  EXPECT_EQ(in->COMPRESSIONFLAG, 0);
  EXPECT_EQ(in->TEXTUNITSYSTEM, 2);
  EXPECT_EQ(in->layer_count, 1);
  EXPECT_EQ(in->layers[1].thickness, 30.0);
  EXPECT_EQ(in->layers[1].model_number, 101);
  EXPECT_EQ(in->layers[1].params[2], 50.0);
  EXPECT_EQ(in->layers[1].fb_max, 900000.0);

  // Any pipe end code other than open leaves a pipe closed; only a pipe can be open.
  set_section(*p, 1, 0.9, 0, 0, 0);
  ASSERT_TRUE(make_section_input(*p, 1, *in).ok());
  EXPECT_EQ(in->CLOSEDFLAG, 1);
}

// The run converts the distance of the CPT testing top to SI with the other lengths: the
// section takes it as the model holds it, whatever unit system the project names.
TEST(SectionInput, TheCptTestingTopDistanceIsTakenAsTheModelHoldsIt) {
  struct Case {
    std::int32_t units;
    double stored, metres;
  };
  for (const Case& c : {Case{2, 3.048, 3.048}, Case{1, 10.0, 10.0}, Case{1, 0.0, 0.0}}) {
    auto p = project();
    p->ANALYSISOPTIONS.UNITFLAG = c.units;
    p->CPTSTORE.TOPDISTANCE = c.stored;
    auto in = make_section_input();
    ASSERT_TRUE(make_section_input(*p, 1, *in).ok());
    EXPECT_DOUBLE_EQ(in->cpt_top_distance, c.metres) << c.units << " " << c.stored;
  }
}

TEST(SectionRun, NodesReadTheCptBelowItsTestingTop) {
  // An English project during its run: the model in SI, the distance 10 ft converted to
  // 3.048 m. The record's qc = 5 + 0.2 depth (5 mm steps from 5 mm) is read at node depth -
  // 3.048 m.
  auto p = project();
  p->ANALYSISOPTIONS.UNITFLAG = 2;
  p->CPTSTORE.TOPDISTANCE = 3.048;
  p->MATERIALSET[model::kDrivenSet].MODELNUMBER[1] = 104;  // ICP clay: P2 from the CPT
  select_cpt(*p, 4000);
  auto work = make_section_workspace();
  ASSERT_TRUE(run_section(*p, 1, *work).ok());
  const SectionNodeData& n = *work->nodes;
  // Nodes every 0.25 m: node 13 at 3 m lies above the testing top, node 41 at 10 m reads
  // 6.952 m of the record.
  EXPECT_EQ(n.qc[13], 0.0);
  EXPECT_NEAR(n.qc[41], 5.0 + 0.2 * 6.952, 1e-12);
  EXPECT_NEAR(n.shaft_params[41][2], 1000.0 * (5.0 + 0.2 * 6.952), 1e-9);
}

// A project of null material only: fs = fb = 0 everywhere, the pile still weighs.
TEST(SectionRun, NullMaterialGivesZeroResistanceAndTheStepsFillEveryOutput) {
  auto p = project();
  p->MATERIALSET[model::kDrivenSet].MODELNUMBER[1] = 100;
  p->ANALYSISOPTIONS.NUMPILELENGTHS = 50;
  p->SOILLAYERTABLE.WATERTABLEDEPTH = 5.0;
  auto work = make_section_workspace();
  ASSERT_TRUE(run_section(*p, 1, *work).ok());
  const SectionResistance& r = *work->resistance;
  EXPECT_EQ(work->nodes->N, 50);
  EXPECT_DOUBLE_EQ(work->nodes->z[51], 25.0);
  for (int k = 1; k <= 51; ++k) {
    EXPECT_EQ(r.Qs[k], 0.0);
    EXPECT_EQ(r.Qb[k], 0.0);
    EXPECT_EQ(r.plugged_force_mean[k], 0.0);
    EXPECT_NE(r.shaft_text[k].view().find("Null material - Ultimate Shaft"), std::string_view::npos) << k;
    EXPECT_NE(r.base_text[k].view().find("Null material - Ultimate End Bearing"), std::string_view::npos) << k;
  }
  for (int i = 1; i <= 50; ++i)
    for (int j = 1; j <= 51; ++j) ASSERT_EQ(r.fs(j, i), 0.0);
  const double d1 = p->PILESECTIONTABLE.SECTIONPROPS[1][2];
  EXPECT_DOUBLE_EQ(work->properties.gross_area, 0.7853981633974483 * d1 * d1);
  const double a = work->properties.net_area;
  EXPECT_NEAR(r.self_weight[51], 24.0 * a * 25.0 - 10.0 * a * 20.0, 1e-9);
}

// The hook sees each step just before and just after it, in the run's order; a step that
// refuses ends the steps there.
TEST(SectionRun, TheHookSeesEveryStepInOrder) {
  class Recorder final : public SectionStepHook {
   public:
    explicit Recorder(const SectionWorkspace& work) : work_(work) {}
    std::vector<std::pair<SectionStep, bool>> seen;  // the step, and whether after it
    double perimeter_before_properties = -1.0;
    double perimeter_after_properties = -1.0;
    void before(SectionStep step) override {
      seen.emplace_back(step, false);
      if (step == SectionStep::section_properties) perimeter_before_properties = work_.properties.perimeter;
    }
    void after(SectionStep step) override {
      seen.emplace_back(step, true);
      if (step == SectionStep::section_properties) perimeter_after_properties = work_.properties.perimeter;
    }

   private:
    const SectionWorkspace& work_;
  };

  auto p = project();
  auto work = make_section_workspace();
  ASSERT_TRUE(make_section_input(*p, 1, *work->input).ok());
  work->properties.perimeter = 7.0;
  Recorder hook(*work);
  ASSERT_TRUE(run_section_steps(p->CPTSTORE, *work, &hook).ok());
  std::vector<std::pair<SectionStep, bool>> expected;
  for (SectionStep step : {SectionStep::input_data, SectionStep::self_weight, SectionStep::shaft,
                           SectionStep::section_properties, SectionStep::base, SectionStep::totals}) {
    expected.emplace_back(step, false);
    expected.emplace_back(step, true);
  }
  EXPECT_EQ(hook.seen, expected);
  EXPECT_EQ(hook.perimeter_before_properties, 7.0);
  EXPECT_NEAR(hook.perimeter_after_properties, std::numbers::pi * 0.6, 1e-6);

  // The CPT interpretation refuses an atmospheric pressure of 0: nothing after the first step.
  select_cpt(*p, 3);
  p->CPTSTORE.CPTATMPRESSURE[1] = 0.0;
  ASSERT_TRUE(make_section_input(*p, 1, *work->input).ok());
  Recorder refused(*work);
  EXPECT_FALSE(run_section_steps(p->CPTSTORE, *work, &refused).ok());
  EXPECT_EQ(refused.seen, (std::vector<std::pair<SectionStep, bool>>{{SectionStep::input_data, false}}));
}

TEST(SectionRun, ARefusedSectionRunsNoStep) {
  auto p = project();
  p->ANALYSISOPTIONS.NUMPILELENGTHS = 600;
  auto work = make_section_workspace();
  work->resistance->Qs[2] = 42.0;
  const Status st = run_section(*p, 1, *work);
  EXPECT_EQ(st.code, StatusCode::pile_lengths);
  EXPECT_EQ(st.value, 600.0);
  EXPECT_EQ(work->resistance->Qs[2], 42.0);
}

TEST(SectionRun, AFineCptUnderAWidePileAtTheLargestSizes) {
  auto p = project();
  p->ANALYSISOPTIONS.NUMPILELENGTHS = 500;
  p->MATERIALSET[model::kDrivenSet].MODELNUMBER[1] = 130;  // LCPC: reads the CPT at the nodes
  set_section(*p, 1, 2.0, 0, 0, 0);
  select_cpt(*p, 10000);
  auto work = make_section_workspace();
  ASSERT_TRUE(run_section(*p, 1, *work).ok());
  // The CPT reaches 50 m; every node of the 25 m pile lies within it.
  for (int k = 2; k <= 501; ++k) {
    EXPECT_GT(work->nodes->qca[k], 0.0) << k;
    EXPECT_TRUE(std::isfinite(work->nodes->qca[k])) << k;
  }
}

}  // namespace
}  // namespace capacity
