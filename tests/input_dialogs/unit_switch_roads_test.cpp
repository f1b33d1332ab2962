// Values typed in one unit system through edits, saves, opens and runs in the other: layers,
// sections and CPTs deleted, inserted and added there through their dialogs and routines, the
// file saved and opened between the switches, runs between switches there and back and the run
// of the saved file reopened. On the example project and one with a layer boundary on a node,
// typed in SI and in English units with six digits, every value typed comes back bit for bit,
// and the results are those of the same input never switched. Values the switch keeps for later
// through the dialogs that show them: a T-Z modulus kept under a model that does not read it, and
// the Display Options' maximum qc of a chosen CPT deleted in the other system or of a CPT without
// points chosen and unchosen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cpt/manager.h"
#include "cpt_reader/column_file.h"
#include "cpt_reader/store.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "example_project.h"
#include "grid/api.h"
#include "input_dialogs_fixture.h"
#include "key_codes.h"
#include "model/layer_records.h"
#include "model/new_project.h"
#include "model/project_file.h"
#include "model/project_file_write.h"
#include "model/unit_constants.h"
#include "model/unit_conversion.h"
#include "platform/testing.h"
#include "run_test_support.h"
#include "settlement_run/analysis_run.h"
#include "views_window.h"

namespace switch_roads_test {
namespace {

namespace pt = platform::testing;

constexpr int kSoilLayersCommand = 40016;
constexpr int kLayersDialog = 186;
constexpr int kLayerGrid = 1425;
constexpr int kLayerAdd = 1428;
constexpr int kLayerInsert = 1429;
constexpr int kLayerDelete = 1430;
constexpr int kLayersOk = 1432;
constexpr int kSectionPanel = 223;
constexpr int kSectionList = 1361;
constexpr int kSectionAdd = 1362;
constexpr int kSectionDelete = 1364;
using key_codes::kHomeKey;
using key_codes::kUpArrow;
using key_codes::kDownArrow;
constexpr int kLayerAdvancedColumn = 5;
constexpr int kAdvancedDialog = 242;
constexpr int kTzMenu = 1596;
constexpr int kTzLabel = 1659;
constexpr int kTzValue = 1660;
constexpr int kAdvancedOk = 1676;
constexpr int kTzApiClay = 1;
constexpr int kTzMosher = 5;
constexpr int kTzRock = 8;
constexpr int kCptManagerCommand = 40049;
constexpr int kCptManager = 256;
constexpr int kCptManagerOk = 1641;
constexpr int kDisplayOptionsButton = 40116;
constexpr int kDisplayOptions = 161;
constexpr int kMaximumQc = 1177;

std::int32_t other(std::int32_t units) { return units == model::kUnitsSI ? model::kUnitsEnglish : model::kUnitsSI; }

std::unique_ptr<model::ProjectModel> copy_of(const model::ProjectModel& project) {
  auto copy = model::make_project_model();
  std::memcpy(static_cast<void*>(copy.get()), &project, sizeof project);
  return copy;
}

// Two CPTs of a few points typed with few digits, carried by the project (its methods read none).
void add_cpts(model::ProjectModel& p) {
  model::CptStore& store = p.CPTSTORE;
  store.NUMCPT = 2;
  for (int c = 1; c <= 2; ++c) {
    store.CPTNAME[c] = "CPT-" + std::to_string(c);
    store.CPTPOINTCOUNT[c] = 5;
    for (int i = 1; i <= 5; ++i) {
      store.CPTDEPTH[c][i] = 0.7 * i + 0.05 * c;
      store.CPTQC[c][i] = 1.3 + 0.9 * i;
      store.CPTFS[c][i] = 11.0 + 3.1 * i;
      store.CPTU2[c][i] = 2.7 * i;
    }
    store.CPTGROUNDLEVEL[c] = 0.0;
    store.CPTWATERDEPTH[c] = 1.9 + c;
  }
}

// The project typed in English units with six significant digits: every value the conversion
// changes, rounded.
std::unique_ptr<model::ProjectModel> typed_in_english(const model::ProjectModel& si) {
  auto english = copy_of(si);
  model::FUNDARAINPUTUNITCONVERSION(*english, model::kToEnglish);
  english->ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
  auto* words = reinterpret_cast<char*>(english.get());
  const auto* before = reinterpret_cast<const char*>(&si);
  for (std::size_t at = 0; at + 8 <= sizeof si; at += 8) {
    if (std::memcmp(words + at, before + at, 8) == 0) continue;
    double v = 0.0;
    std::memcpy(&v, words + at, 8);
    if (!std::isnormal(v)) continue;  // the unit flag's word among others
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    v = std::strtod(text, nullptr);
    std::memcpy(words + at, &v, 8);
  }
  return english;
}

// The input of a project as its file carries it, without what a run or a view works out from it
// (the results and their flag, the date, the current pile, the CPT interpretation's values) and
// without the slots beyond the counts, which an Add fills afresh.
std::vector<std::byte> input_bytes(model::ProjectModel& p) {
  p.RESULTSFLAG = 0;
  p.PROJECTTITLE.PROJECTDATE = model::Text<model::kTitleFieldLength>::from("");
  p.PILEINFO = model::PileInfo{};
  for (auto& cpt : p.CPTSTORE.CPTDERIVED1) cpt.fill(0.0);
  for (auto& cpt : p.CPTSTORE.CPTDERIVED2) cpt.fill(0.0);
  model::SoilLayerTable& soil = p.SOILLAYERTABLE;
  for (int l = std::max(soil.NUMLAYERS, 0) + 1; l <= model::kMaxLayers; ++l) {
    soil.LAYERTOP[l] = soil.LAYERBOTTOM[l] = soil.LAYERTHICKNESS[l] = 0.0;
    model::put_fresh_layer_records(p, l);
  }
  for (int s = std::max(p.PILESECTIONTABLE.NUMSECTIONS, 0) + 1; s <= model::kMaxSections; ++s)
    model::new_pile_section_slot(p, s);
  const model::ProjectFileBytes file = model::project_file_bytes(p);
  EXPECT_TRUE(file.ok()) << file.problem;
  return file.bytes;
}

// Two inputs alike byte for byte; else the first byte that differs.
testing::AssertionResult same_input(const std::vector<std::byte>& x, const std::vector<std::byte>& y) {
  if (x == y) return testing::AssertionSuccess();
  if (x.size() != y.size()) return testing::AssertionFailure() << "sizes " << x.size() << " and " << y.size();
  std::size_t at = 0;
  while (x[at] == y[at]) ++at;
  return testing::AssertionFailure() << "the input differs from byte " << at << " of the file on";
}

// What an edit made new in the other system: the layer levels and the CPT points it wrote.
struct Made {
  model::SoilLayerTable soil;
  std::vector<double> cpt_depth, cpt_qc, cpt_fs, cpt_u2;
  explicit Made(const model::ProjectModel& p) : soil(p.SOILLAYERTABLE) {
    const model::CptStore& c = p.CPTSTORE;
    cpt_depth.assign(c.CPTDEPTH[3].begin(), c.CPTDEPTH[3].end());
    cpt_qc.assign(c.CPTQC[3].begin(), c.CPTQC[3].end());
    cpt_fs.assign(c.CPTFS[3].begin(), c.CPTFS[3].end());
    cpt_u2.assign(c.CPTU2[3].begin(), c.CPTU2[3].end());
  }
};

class UnitSwitchRoads : public input_dialogs_test::InputDialogs {
 protected:
  void TearDown() override {
    for (const int dialog : {kAdvancedDialog, kLayersDialog, kCptManager, kDisplayOptions}) hide(dialog);
    InputDialogs::TearDown();
  }

  // The unit switch of the units menu.
  static void switch_to(std::int32_t units) { ASSERT_FALSE(model::switch_project_units(project(), units)); }
  // Soil Layers opened from the Define menu, a row chosen (0: none), a button and OK.
  static void layer_button(int button, int row) {
    views_test::open_by_command(kSoilLayersCommand);
    pump();
    if (row > 0) {
      dialogs::WDialogSelect(kLayersDialog);
      grid::WGridSetCell(kLayerGrid, 3, row);
    }
    click(kLayersDialog, button);
    click(kLayersDialog, kLayersOk);
  }
  // The first section chosen in the input panel's list, and a button of the panel.
  static void section_button(int button) {
    pt::inject(kSectionPanel, pt::press_key(kSectionList, kHomeKey));
    settle();
    click(kSectionPanel, button);
  }
  // The user moves a menu's choice with the arrow keys.
  static void choose(int dialog, int menu, int item) {
    for (int at = menu_item(dialog, menu); at != item; at = menu_item(dialog, menu)) {
      change(dialog, menu, pt::press_key(menu, item > at ? kDownArrow : kUpArrow));
      ASSERT_NE(menu_item(dialog, menu), at) << "the menu did not move";
    }
  }
  static int menu_item(int dialog, int menu) {
    dialogs::WDialogSelect(dialog);
    int item = 0;
    dialogs::WDialogGetMenu(menu, item);
    return item;
  }
  // Soil Layers opened from the Define menu and row `layer`'s Advanced Input button.
  static void open_advanced_input(int layer) {
    views_test::open_by_command(kSoilLayersCommand);
    pump();
    pt::inject(kLayersDialog, pt::at_cell(pt::click(kLayerGrid), kLayerAdvancedColumn, layer));
    dispatch_until(windows::kind::grid_button, kLayerGrid);
    pump();
    ASSERT_TRUE(shown(kAdvancedDialog));
  }
  // The Advanced Input and Soil Layers both ended by OK.
  static void ok_advanced_input() {
    click(kAdvancedDialog, kAdvancedOk);
    click(kLayersDialog, kLayersOk);
  }
  // Layer 2's T-Z modulus typed as 500000 under the T-Z model `typed`, OK, and the Advanced
  // Input opened again with the model `then` chosen.
  static void type_modulus_then_choose(int typed, int then) {
    open_advanced_input(2);
    choose(kAdvancedDialog, kTzMenu, typed);
    type(kAdvancedDialog, kTzValue, "500000");
    ok_advanced_input();
    open_advanced_input(2);
    choose(kAdvancedDialog, kTzMenu, then);
  }
  static void save_and_open(const std::string& file) {
    ASSERT_TRUE(model::SAVEINPUTBINARYFILE(project(), file).saved());
    ASSERT_TRUE(views_test::open_project(file));
  }
  static void run(model::ProjectModel& p, const std::string& file) {
    ASSERT_TRUE(run_support::write_project(p, file)) << file;
    ASSERT_EQ(settlement_run::TESTFUNDARAREV3(p, file, run_test::settings_for(nullptr)).outcome,
              settlement_run::RunOutcome::completed);
  }
};

// An edit made in whichever system the project is in; `take_new` puts into the project edited
// without a switch what the edit made new in the other system (the values of a layer or CPT it
// added, the levels an insertion moved), which the other system gave.
struct Edit {
  const char* name;
  std::function<void()> edit;
  bool save_and_open = false;
  std::function<void(model::ProjectModel& to, const Made& from)> take_new = {};
};

TEST_F(UnitSwitchRoads, EditsSavesOpensAndRunsInTheOtherSystemKeepWhatWasTyped) {
  run_test::TempFolder folder;
  const std::string saved = folder.file("saved.fdr");
  const auto new_levels = [](int first, int last) {
    return [first, last](model::ProjectModel& to, const Made& from) {
      for (int l = first; l <= (last > 0 ? last : from.soil.NUMLAYERS); ++l) {
        to.SOILLAYERTABLE.LAYERTOP[l] = from.soil.LAYERTOP[l];
        to.SOILLAYERTABLE.LAYERBOTTOM[l] = from.soil.LAYERBOTTOM[l];
        to.SOILLAYERTABLE.LAYERTHICKNESS[l] = from.soil.LAYERTHICKNESS[l];
      }
    };
  };
  const Edit edits[] = {
      {"layer Delete", [] { layer_button(kLayerDelete, 1); }},
      {"layer Insert", [] { layer_button(kLayerInsert, 1); }, false, new_levels(1, 0)},
      {"layer Add", [] { layer_button(kLayerAdd, 0); }, false,
       [](model::ProjectModel& to, const Made& from) {
         const int n = from.soil.NUMLAYERS;
         to.SOILLAYERTABLE.LAYERBOTTOM[n] = from.soil.LAYERBOTTOM[n];
         to.SOILLAYERTABLE.LAYERTHICKNESS[n] = from.soil.LAYERTHICKNESS[n];
       }},
      {"section Delete", [] { section_button(kSectionDelete); }},
      {"section Add", [] { section_button(kSectionAdd); }},
      {"CPT Delete", [] { ASSERT_TRUE(cpt::remove_cpt(project(), 1)); }},
      {"CPT Add",
       [] {
         cpt::CptReadOutcome read;
         read.short_name = "CPT-3";
         for (int i = 1; i <= 4; ++i) read.points.push_back({1.5 * i, 2.25 * i, 40.0 + i, 3.5 * i});
         ASSERT_EQ(cpt::store_imported_cpt(project().CPTSTORE, read, "/site/CPT-3.txt"), 3);
       },
       false,
       [](model::ProjectModel& to, const Made& from) {
         model::CptStore& c = to.CPTSTORE;
         std::copy(from.cpt_depth.begin(), from.cpt_depth.end(), c.CPTDEPTH[3].begin());
         std::copy(from.cpt_qc.begin(), from.cpt_qc.end(), c.CPTQC[3].begin());
         std::copy(from.cpt_fs.begin(), from.cpt_fs.end(), c.CPTFS[3].begin());
         std::copy(from.cpt_u2.begin(), from.cpt_u2.end(), c.CPTU2[3].begin());
       }},
      {"Save and Open", [] {}, true},
      {"layer Delete after Save and Open", [] { layer_button(kLayerDelete, 1); }, true},
  };

  struct Fixture {
    const char* name;
    std::unique_ptr<model::ProjectModel> si;
  };
  Fixture fixtures[] = {{"example", fundara_example::example_project()}, {"boundary", run_test::boundary_on_a_node()}};
  for (Fixture& f : fixtures) {
    add_cpts(*f.si);
    for (const std::int32_t units : {model::kUnitsSI, model::kUnitsEnglish}) {
      SCOPED_TRACE(testing::Message() << f.name << (units == model::kUnitsSI ? " in SI" : " in English units"));
      const std::string typed_file = folder.file("typed.fdr");
      ASSERT_TRUE(run_support::write_project(units == model::kUnitsSI ? *f.si : *typed_in_english(*f.si), typed_file));
      ASSERT_TRUE(views_test::open_project(typed_file));
      const std::vector<std::byte> typed = input_bytes(project());

      for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(views_test::open_project(typed_file));
        switch_to(other(units));
        if (e.save_and_open) {
          ASSERT_TRUE(model::SAVEINPUTBINARYFILE(project(), saved).saved());
          ASSERT_TRUE(views_test::open_project(saved));
        }
        e.edit();
        switch_to(units);
        const Made made(project());
        const std::vector<std::byte> switched = input_bytes(project());

        ASSERT_TRUE(views_test::open_project(typed_file));
        e.edit();
        if (e.take_new) e.take_new(project(), made);
        EXPECT_TRUE(same_input(switched, input_bytes(project())));
      }

      // Runs between three switches there and back, a switch, Save, and the saved file reopened:
      // the run in memory and the run of the file give the same results, and back in the units
      // typed the input and the results are those of the project never switched.
      ASSERT_TRUE(views_test::open_project(typed_file));
      run(project(), folder.file("never.fdr"));
      const auto never_switched = copy_of(project());
      ASSERT_TRUE(views_test::open_project(typed_file));
      for (int round = 1; round <= 3; ++round) {
        for (const std::int32_t to : {other(units), units}) {
          switch_to(to);
          run(project(), folder.file("switched.fdr"));
          project().RESULTSFLAG = 0;  // Unlock
        }
      }
      EXPECT_EQ(run_test::differing_results(project(), *never_switched, true), 0);
      switch_to(other(units));
      ASSERT_TRUE(model::SAVEINPUTBINARYFILE(project(), saved).saved());
      run(project(), saved);
      auto reopened = model::make_project_model();
      ASSERT_TRUE(model::OPENINPUTBINARYFILE(*reopened, saved).opened());
      run(*reopened, saved);
      EXPECT_EQ(run_test::differing_results(*reopened, project(), true), 0);
      // What the run writes on purpose besides its results: the older Fleming values are not saved.
      reopened->SETTLEMENTPILELENGTHS.OLDFLEMINGMS = project().SETTLEMENTPILELENGTHS.OLDFLEMINGMS;
      reopened->SETTLEMENTPILELENGTHS.OLDFLEMINGKE = project().SETTLEMENTPILELENGTHS.OLDFLEMINGKE;
      EXPECT_TRUE(same_input(input_bytes(*reopened), input_bytes(project())));
      project().RESULTSFLAG = 0;  // Unlock
      switch_to(units);
      EXPECT_TRUE(same_input(input_bytes(project()), typed));
    }
  }
}

// ---- a node on a level --------------------------------------------------------------------

// The fixture's clay, sand and rock with their bottoms at `clay`, `sand` and `rock` below the
// ground at 0, in the project's units, each thickness as the dialog works it out.
void put_levels(model::ProjectModel& p, double clay, double sand, double rock) {
  model::SoilLayerTable& soil = p.SOILLAYERTABLE;
  const double levels[] = {0.0, -clay, -sand, -rock};
  for (int l = 1; l <= 3; ++l) {
    soil.LAYERTOP[l] = levels[l - 1];
    soil.LAYERBOTTOM[l] = levels[l];
    soil.LAYERTHICKNESS[l] = levels[l - 1] - levels[l];
  }
}

// One circular pile, N pile lengths to Lmax (m) from the ground down, in the fixture's ground.
std::unique_ptr<model::ProjectModel> one_pile(int N, double Lmax) {
  run_support::RunProjectSpec spec = run_test::one_section_spec();
  spec.N = N;
  spec.Lmax = Lmax;
  spec.head_depth = 0.0;
  spec.selected = {N};
  return run_support::make_run_project(spec);
}

// The roads from a saved file to a run's results: A opened and run; B opened, switched to the
// other unit system and run; D switched there and back, then run; E switched, saved, opened,
// switched back and run.
enum class Road { A, B, D, E };

bool close_relative(double a, double b, double tolerance) {
  return a == b || std::fabs(a - b) <= tolerance * std::max(std::fabs(a), std::fabs(b));
}

// A result in SI from a project in `units`.
double in_si(double v, run_test::Quantity q, std::int32_t units) {
  return units == model::kUnitsEnglish ? v * run_test::unit_of(q) : v;
}

// The places where the results of two runs, each in its project's units, differ in SI by more
// than the conversions' rounding (the first few reported).
int results_apart(const model::ProjectModel& x, const model::ProjectModel& a, bool report = true) {
  const std::int32_t x_units = x.ANALYSISOPTIONS.UNITFLAG, a_units = a.ANALYSISOPTIONS.UNITFLAG;
  run_test::MismatchLog log;
  int apart = 0;
  run_test::visit_results(x, a, x.PILESECTIONTABLE.NUMSECTIONS, x.ANALYSISOPTIONS.NUMPILELENGTHS,
                          [&](const char* table, run_test::Quantity q, const std::string& where, double xv, double av) {
                            const double x_si = in_si(xv, q, x_units), a_si = in_si(av, q, a_units);
                            const double tolerance = q == run_test::Quantity::code ? 0.0 : 1e-9;
                            if (close_relative(x_si, a_si, tolerance)) return;
                            ++apart;
                            if (report) log.fail(table, where, x_si, a_si);
                          });
  return apart;
}

// A node on a layer boundary belongs to the upper layer on every road: a boundary an Insert
// worked out from the thicknesses (-7.2000000000000011 m for the -7.2 the grid shows), one summed
// from typed thicknesses (0.8 + 2.1 m) and one typed in feet, each with a node on it. Every node
// takes the layer the typed levels give it, and every road gives the results of road A.
TEST_F(UnitSwitchRoads, ANodeOnALayerBoundaryTakesTheUpperLayerOnEveryRoad) {
  run_test::TempFolder folder;
  struct Profile {
    const char* name;
    std::function<std::unique_ptr<model::ProjectModel>()> typed;
    bool insert_on_row_1;     // Soil Layers: the cursor on row 1, Insert, OK, then saved
    const char* node_layers;  // the layer of node 1, 2, ...: clay (C), sand (S) or rock (R)
    int node;                 // a node whose capacities (kN) are known, 0 for none
    double shaft, plugged_base;
  };
  const Profile profiles[] = {
      {"SI, a layer inserted above the boundary at 7.2 m",
       [] {
         auto p = one_pile(10, 12.0);
         put_levels(*p, 0.6, 6.2, 50.0);
         return p;
       },
       true, "CCSSSSSRRRR", 7, 316.88, 2415.7},
      {"SI, layers 0.8 and 2.1 m thick, a node at 2.9 m",
       [] {
         auto p = one_pile(10, 29.0);
         put_levels(*p, 0.8, 2.9, 50.0);
         return p;
       },
       false, "CSRRRRRRRRR", 0, 0.0, 0.0},
      {"English units, a node at 18 ft on the sand's bottom",
       [] {
         auto p = typed_in_english(*one_pile(10, 9.144));
         p->ANALYSISOPTIONS.MAXPILELENGTH = 30.0;
         put_levels(*p, 3.6, 18.0, 150.0);
         return p;
       },
       false, "CCSSSSSRRRR", 0, 0.0, 0.0},
  };
  const std::string file = folder.file("typed.fdr");
  const std::string saved = folder.file("saved.fdr");
  for (const Profile& profile : profiles) {
    SCOPED_TRACE(profile.name);
    const auto typed = profile.typed();
    const std::int32_t units = typed->ANALYSISOPTIONS.UNITFLAG;
    ASSERT_TRUE(run_support::write_project(*typed, file));
    if (profile.insert_on_row_1) {
      ASSERT_TRUE(views_test::open_project(file));
      layer_button(kLayerInsert, 1);
      ASSERT_EQ(project().SOILLAYERTABLE.NUMLAYERS, 4);
      ASSERT_TRUE(model::SAVEINPUTBINARYFILE(project(), file).saved());
    }

    std::unique_ptr<model::ProjectModel> road_a;
    for (const Road road : {Road::A, Road::B, Road::D, Road::E}) {
      SCOPED_TRACE(testing::Message() << "road " << "ABDE"[static_cast<int>(road)]);
      ASSERT_TRUE(views_test::open_project(file));
      if (road != Road::A) switch_to(other(units));
      if (road == Road::E) {
        ASSERT_TRUE(model::SAVEINPUTBINARYFILE(project(), saved).saved());
        ASSERT_TRUE(views_test::open_project(saved));
      }
      if (road == Road::D || road == Road::E) switch_to(units);
      run(project(), folder.file("run.fdr"));
      const model::ProjectModel& p = project();
      const std::int32_t run_units = p.ANALYSISOPTIONS.UNITFLAG;

      const model::MaterialSet& set = p.MATERIALSET[model::kDrivenSet];
      const std::string layers = profile.node_layers;
      for (std::size_t n = 1; n <= layers.size(); ++n) {
        const int material = layers[n - 1] == 'C' ? run_support::kClay
                             : layers[n - 1] == 'S' ? run_support::kSand
                                                    : run_support::kRock;
        EXPECT_EQ(p.RESULTNODETABLE.node_model[static_cast<int>(n)], set.MODELNUMBER[material]) << "node " << n;
      }
      if (profile.node > 0) {
        const model::AxialCapacityResults& c = p.AXIALCAPACITYRESULTS;
        EXPECT_NEAR(in_si(c.shaft_capacity[1][profile.node], run_test::Quantity::force, run_units), profile.shaft,
                    0.005);
        EXPECT_NEAR(in_si(c.base_capacity_plugged[1][profile.node], run_test::Quantity::force, run_units),
                    profile.plugged_base, 0.05);
      }

      if (road == Road::A) {
        road_a = copy_of(p);
        continue;
      }
      EXPECT_EQ(results_apart(p, *road_a), 0);
    }
  }
}

// A modulus typed under the model that reads it (the rock model's Em, a stress; Mosher's Ef, a
// stress per length), kept under API Clay, comes back in the unit its label names when that model
// is chosen again after a switch: on its own, with the project saved and reopened between the
// switch and the choice, and with a layer inserted above it between the typing and the switch.
// OK and the switch back give the number typed.
TEST_F(UnitSwitchRoads, AKeptModulusComesBackInTheUnitItsLabelNames) {
  run_test::TempFolder folder;
  const std::string typed_file = folder.file("typed.fdr");
  const std::string saved = folder.file("saved.fdr");
  constexpr double kTyped = 500000.0;
  struct Modulus {
    const char* name;
    int menu;
    double factor;
    const char* si_label;
    const char* english_label;
  };
  const Modulus moduli[] = {
      {"Em", kTzRock, model::UnitConstants::kpa_per_psf, "Rock mass modulus, Em (kPa)",
       "Rock mass modulus, Em (lbf/ft^2)"},
      {"Ef", kTzMosher, model::UnitConstants::knm3_per_pcf, "Initial modulus of shaft resistance, Ef (kPa/m)",
       "Initial modulus of shaft resistance, Ef (lbf/ft^2/ft)"},
  };
  enum class Road { alone, reopened_after_the_switch, layer_inserted_above };
  for (const std::int32_t units : {model::kUnitsSI, model::kUnitsEnglish}) {
    const auto si = fundara_example::example_project();
    ASSERT_TRUE(run_support::write_project(units == model::kUnitsSI ? *si : *typed_in_english(*si), typed_file));
    const std::int32_t to = other(units);
    for (const Modulus& modulus : moduli) {
      const auto label = [&modulus](std::int32_t in) {
        return in == model::kUnitsSI ? modulus.si_label : modulus.english_label;
      };
      const double in_other = model::convert_unit_value(kTyped, modulus.factor,
                                                        to == model::kUnitsSI ? model::kToSI : model::kToEnglish);
      for (const Road road : {Road::alone, Road::reopened_after_the_switch, Road::layer_inserted_above}) {
        SCOPED_TRACE(testing::Message() << modulus.name << (units == model::kUnitsSI ? " typed in SI" : " typed in English units")
                                        << (road == Road::reopened_after_the_switch ? ", saved and reopened after the switch" : "")
                                        << (road == Road::layer_inserted_above ? ", a layer inserted above before the switch" : ""));
        ASSERT_TRUE(views_test::open_project(typed_file));
        type_modulus_then_choose(modulus.menu, kTzApiClay);
        ok_advanced_input();
        int layer = 2;
        if (road == Road::layer_inserted_above) {
          layer_button(kLayerInsert, 2);
          layer = 3;
        }
        ASSERT_EQ(project().TZQZMODELTABLE.TZMODEL[layer], kTzApiClay);
        ASSERT_EQ(project().TZQZMODELTABLE.TZMODULUS[layer], kTyped);

        switch_to(to);
        if (road == Road::reopened_after_the_switch) save_and_open(saved);
        open_advanced_input(layer);
        choose(kAdvancedDialog, kTzMenu, modulus.menu);
        EXPECT_EQ(field_text(kAdvancedDialog, kTzLabel), label(to));
        EXPECT_NEAR(field_double(kAdvancedDialog, kTzValue), in_other, 5e-4);  // shown to three decimals
        ok_advanced_input();

        switch_to(units);
        // Reopened under API Clay, which reads no modulus, the value was entered as a stress; the
        // OK that chose the model again under its label took it as that model's kind, so an Ef
        // comes back as typed too.
        const double back = kTyped;
        EXPECT_EQ(project().TZQZMODELTABLE.TZMODEL[layer], modulus.menu);
        EXPECT_NEAR(project().TZQZMODELTABLE.TZMODULUS[layer], back, 1e-7 * kTyped);
        open_advanced_input(layer);
        EXPECT_EQ(field_text(kAdvancedDialog, kTzLabel), label(units));
        EXPECT_NEAR(field_double(kAdvancedDialog, kTzValue), back, 1e-7 * kTyped);
        close_box(kAdvancedDialog);
        close_box(kLayersDialog);
      }
    }
  }
}

// A modulus typed under one explicit T-Z model and accepted by OK under the other, which shows it
// under its own label (Mosher's Ef then the rock model's Em, and the reverse): the switch
// converts it as the kind of the model it was accepted under, so the other system shows the value
// accepted in the unit its label names, the run after the switch is the run before it, and the
// switch back gives the number typed.
TEST_F(UnitSwitchRoads, AModulusAcceptedUnderAnotherExplicitModelConvertsAsThatModelsKind) {
  run_test::TempFolder folder;
  const std::string typed_file = folder.file("typed.fdr");
  constexpr double kTyped = 500000.0;
  struct Model {
    int menu;
    double factor;
    const char* si_label;
    const char* english_label;
  };
  const Model rock{kTzRock, model::UnitConstants::kpa_per_psf, "Rock mass modulus, Em (kPa)",
                   "Rock mass modulus, Em (lbf/ft^2)"};
  const Model mosher{kTzMosher, model::UnitConstants::knm3_per_pcf, "Initial modulus of shaft resistance, Ef (kPa/m)",
                     "Initial modulus of shaft resistance, Ef (lbf/ft^2/ft)"};
  const std::pair<Model, Model> roads[] = {{mosher, rock}, {rock, mosher}};
  const auto ran = [&folder] {
    run(project(), folder.file("run.fdr"));
    return copy_of(project());
  };
  for (const std::int32_t units : {model::kUnitsSI, model::kUnitsEnglish}) {
    const auto si = fundara_example::example_project();
    ASSERT_TRUE(run_support::write_project(units == model::kUnitsSI ? *si : *typed_in_english(*si), typed_file));
    const std::int32_t to = other(units);
    for (const auto& [typed_under, accepted_under] : roads) {
      SCOPED_TRACE(testing::Message() << "typed under model " << typed_under.menu << ", accepted under model "
                                      << accepted_under.menu << (units == model::kUnitsSI ? " in SI" : " in English units"));
      ASSERT_TRUE(views_test::open_project(typed_file));
      type_modulus_then_choose(typed_under.menu, accepted_under.menu);
      EXPECT_EQ(field_text(kAdvancedDialog, kTzLabel),
                units == model::kUnitsSI ? accepted_under.si_label : accepted_under.english_label);
      EXPECT_EQ(field_double(kAdvancedDialog, kTzValue), kTyped);
      ok_advanced_input();
      ASSERT_EQ(project().TZQZMODELTABLE.TZMODEL[2], accepted_under.menu);
      const auto before = ran();

      switch_to(to);
      EXPECT_NEAR(project().TZQZMODELTABLE.TZMODULUS[2],
                  model::convert_unit_value(kTyped, accepted_under.factor,
                                            to == model::kUnitsSI ? model::kToSI : model::kToEnglish),
                  1e-9 * kTyped);
      const auto after = ran();
      EXPECT_EQ(results_apart(*after, *before), 0);
      switch_to(units);
      EXPECT_NEAR(project().TZQZMODELTABLE.TZMODULUS[2], kTyped, 1e-7 * kTyped);
    }
  }
}

// A layer's T-Z modulus typed under the model its pile type's material reads (the bored rock's Em,
// a stress; the driven rock's Ef, Mosher's stress per length), kept while the other pile type's
// model reads it as the other kind: pile type changed, units switched, pile type changed back.
// The switch converts it as it was typed, so the field shows the typed value in the other units,
// and the switch back gives the number typed. A driven pile run after the switch reads the
// number the switch left as its own kind: for a typed Ef the run before the switch, for a typed
// Em the number converted as a stress read as a stress per length.
TEST_F(UnitSwitchRoads, AModulusTypedKeepsItsKindThroughAPileTypeChange) {
  run_test::TempFolder folder;
  const std::string typed_file = folder.file("typed.fdr");
  constexpr double kTyped = 500000.0;
  constexpr int kRockLayer = 3;
  struct Modulus {
    const char* name;
    bool bored;     // the pile type it is typed under
    double factor;  // of its kind
  };
  const Modulus moduli[] = {{"Em", true, model::UnitConstants::kpa_per_psf},
                            {"Ef", false, model::UnitConstants::knm3_per_pcf}};
  const auto pile_type = [](bool bored) {
    project().ANALYSISOPTIONS.SELECTEDPILETYPE = bored ? model::kBoredPile : model::kDrivenPile;
  };
  // The project in the window run as a driven pile (with what the program remembers beside it),
  // its pile type then put back.
  const auto driven_run = [&folder] {
    const std::int32_t pile = project().ANALYSISOPTIONS.SELECTEDPILETYPE;
    project().ANALYSISOPTIONS.SELECTEDPILETYPE = model::kDrivenPile;
    run(project(), folder.file("run.fdr"));
    auto ran = copy_of(project());
    project().ANALYSISOPTIONS.SELECTEDPILETYPE = pile;
    return ran;
  };
  const auto direction = [](std::int32_t to) { return to == model::kUnitsSI ? model::kToSI : model::kToEnglish; };
  for (const std::int32_t units : {model::kUnitsSI, model::kUnitsEnglish}) {
    const std::int32_t to = other(units);
    for (const Modulus& modulus : moduli) {
      SCOPED_TRACE(testing::Message() << modulus.name << (units == model::kUnitsSI ? " typed in SI" : " typed in English units"));
      run_support::RunProjectSpec spec;
      spec.sections = {run_support::SectionSpec{}};
      spec.N = 8;
      spec.selected = {8};  // the settlement of the pile that reaches into the rock
      spec.bored = modulus.bored;
      const auto si = run_support::make_run_project(spec);
      ASSERT_TRUE(run_support::write_project(units == model::kUnitsSI ? *si : *typed_in_english(*si), typed_file));
      ASSERT_TRUE(views_test::open_project(typed_file));
      open_advanced_input(kRockLayer);
      ASSERT_EQ(menu_item(kAdvancedDialog, kTzMenu), modulus.bored ? kTzRock : kTzMosher);
      type(kAdvancedDialog, kTzValue, "500000");
      ok_advanced_input();
      ASSERT_EQ(project().TZQZMODELTABLE.TZMODEL[kRockLayer], model::kTzAutomatic);
      ASSERT_EQ(project().TZQZMODELTABLE.TZMODULUS[kRockLayer], kTyped);
      const auto before = driven_run();

      pile_type(!modulus.bored);
      switch_to(to);
      pile_type(modulus.bored);
      const double switched = model::convert_unit_value(kTyped, modulus.factor, direction(to));
      EXPECT_EQ(project().TZQZMODELTABLE.TZMODULUS[kRockLayer], switched);
      open_advanced_input(kRockLayer);
      EXPECT_NEAR(field_double(kAdvancedDialog, kTzValue), switched, 5e-4);  // shown to three decimals
      close_box(kAdvancedDialog);
      close_box(kLayersDialog);

      // The driven run after the switch, and the run in the typed units of what it reads.
      const auto after = driven_run();
      auto expected = copy_of(*before);
      expected->TZQZMODELTABLE.TZMODULUS[kRockLayer] =
          model::convert_unit_value(switched, model::UnitConstants::knm3_per_pcf, direction(units));
      run(*expected, folder.file("expected.fdr"));
      EXPECT_EQ(results_apart(*after, *expected), 0);
      EXPECT_EQ(results_apart(*after, *before, false) == 0, !modulus.bored);

      switch_to(units);
      EXPECT_EQ(project().TZQZMODELTABLE.TZMODULUS[kRockLayer], kTyped);
    }
  }
}

// The Display Options' maximum qc that the CPT Manager leaves without a chosen CPT: the chosen CPT
// deleted, which keeps its maximum, and a CPT without points chosen and then None, which leaves
// the marker of no points. Left in the other system, back in the system typed it is what the
// same steps leave never switched; left in the system typed, a switch there and back goes through
// and keeps it. The marker is no number in a unit: the other system shows it as it is.
TEST_F(UnitSwitchRoads, TheMaximumQcLeftWithoutAChosenCptComesBackInItsUnits) {
  run_test::TempFolder folder;
  const std::string typed_file = folder.file("typed.fdr");
  const auto open_manager = [] {
    views_test::open_by_command(kCptManagerCommand);
    settle();
    ASSERT_TRUE(shown(kCptManager));
  };
  // The manager opened, its analysis menu set to `item` (1: None) and OK.
  const auto choose_for_analysis = [&open_manager](int item) {
    open_manager();
    choose(kCptManager, cpt::kAnalysisMenu, item);
    click(kCptManager, kCptManagerOk);
  };
  // The field's text and the value behind it.
  const auto maximum_qc = [] {
    views_test::open_by_command(kDisplayOptionsButton);
    const std::pair<std::string, double> shown_value{field_text(kDisplayOptions, kMaximumQc),
                                                     project().SELECTEDCPTDATA.SELQCMAX};
    close_box(kDisplayOptions);
    return shown_value;
  };
  struct Leave {
    const char* name;
    bool marker;
    std::function<void(model::ProjectModel&)> typed;  // on the SI project
    std::function<void()> steps;
  };
  const Leave leaves[] = {
      {"the chosen CPT deleted", false, [](model::ProjectModel& p) { p.CPTSTORE.SELECTEDCPT = 1; },
       [&open_manager] {
         open_manager();
         choose(kCptManager, cpt::kManagerList, 1);
         click(kCptManager, cpt::kDeleteButton);
         click(kCptManager, kCptManagerOk);
         ASSERT_EQ(project().CPTSTORE.SELECTEDCPT, 0);
       }},
      {"a CPT without points chosen, then None", true,
       [](model::ProjectModel& p) {
         p.CPTSTORE.NUMCPT = 3;
         p.CPTSTORE.CPTNAME[3] = "CPT-3";
         p.CPTSTORE.CPTPOINTCOUNT[3] = 0;
       },
       [&choose_for_analysis] {
         choose_for_analysis(4);
         ASSERT_EQ(project().CPTSTORE.SELECTEDCPT, 3);
         choose_for_analysis(1);
         ASSERT_EQ(project().CPTSTORE.SELECTEDCPT, 0);
         ASSERT_EQ(project().SELECTEDCPTDATA.SELQCMAX, model::kNoCptPointsQcMax);
       }},
  };
  for (const Leave& leave : leaves) {
    for (const std::int32_t units : {model::kUnitsSI, model::kUnitsEnglish}) {
      SCOPED_TRACE(testing::Message() << leave.name << (units == model::kUnitsSI ? ", typed in SI" : ", typed in English units"));
      const auto si = fundara_example::example_project();
      add_cpts(*si);
      leave.typed(*si);
      ASSERT_TRUE(run_support::write_project(units == model::kUnitsSI ? *si : *typed_in_english(*si), typed_file));

      ASSERT_TRUE(views_test::open_project(typed_file));
      leave.steps();
      const auto never_switched = maximum_qc();
      ASSERT_NE(never_switched.second, 0.0) << "the maximum the steps leave";
      switch_to(other(units));
      if (leave.marker) {
        EXPECT_EQ(maximum_qc(), never_switched) << "the marker in the other system";
      }
      switch_to(units);
      EXPECT_EQ(maximum_qc(), never_switched) << "left in the system typed";

      ASSERT_TRUE(views_test::open_project(typed_file));
      switch_to(other(units));
      leave.steps();
      if (leave.marker) {
        EXPECT_EQ(maximum_qc(), never_switched) << "the marker in the other system";
      }
      switch_to(units);
      EXPECT_EQ(maximum_qc(), never_switched) << "left in the other system";
    }
  }
}

}  // namespace
}  // namespace switch_roads_test
