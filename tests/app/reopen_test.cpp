// A project saved and opened again as the user does it, through the program's menus and
// dialogs: the ground profile shows it as it was saved, a project opened and left unchanged
// goes without a question, and nothing the previous project's dialogs and windows hold reaches
// the project opened or made new.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "analyze_command.h"
#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "dispatch_steps.h"
#include "example_project.h"
#include "file_commands.h"
#include "graphics/driver.h"
#include "grid/api.h"
#include "key_codes.h"
#include "main_window_driver.h"
#include "model/project_file.h"
#include "model/project_file_write.h"
#include "model/project_model.h"
#include "older_file_builder.h"
#include "open_window.h"
#include "platform/dialog_widgets.h"
#include "platform/message_boxes.h"
#include "platform/testing.h"
#include "platform/window_system.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "recent_files.h"
#include "recording_driver.h"
#include "resources/names/application.h"
#include "resources/names/cpt_import.h"
#include "resources/names/cpt_manager.h"
#include "resources/names/cpt_plots.h"
#include "resources/names/input_approach.h"
#include "resources/names/input_layers.h"
#include "resources/names/input_options.h"
#include "results/grid_buttons.h"
#include "run_project_fixture.h"
#include "scratch_files.h"
#include "services/fixed_text.h"

namespace reopen_test {

namespace pt = platform::testing;
// The roads here give the main window's commands with the previous project's dialogs up, some of
// which keep the main window's menu out: their commands then go through the loop.
void click_menu(int command) { main_window_test::menu_or_loop(command); }
using main_window_test::settle;

constexpr int kSoilLayersCommand = 40016;
constexpr int kLayersDialog = 186;
constexpr int kLayersGrid = 1425;
constexpr int kApply = 1431;
constexpr int kOk = 1432;

// The texts `draw` draws, in order, without the blanks around them.
template <class Draw>
std::vector<std::string> drawn_texts(Draw draw) {
  graphics_test::RecordingDrivers rec;
  draw();
  std::vector<std::string> out;
  for (const auto& r : rec.log()) {
    if (r.op != graphics::op::draw_text) continue;
    const int n = std::clamp(r.p.ix[1], 0, static_cast<int>(r.p.text.view().size()));
    std::string text(r.p.text.view().substr(0, static_cast<std::size_t>(n)));
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    out.push_back(text);
  }
  return out;
}

// The texts the ground profile draws, in order, as the window's redraw draws them now.
std::vector<std::string> profile_texts() { return drawn_texts([] { app::steps::redraw_profile(); }); }

class Reopen : public main_window_test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    boxes_before_ = pt::message_boxes_seen().size();
  }
  std::size_t new_boxes() const { return pt::message_boxes_seen().size() - boxes_before_; }
  static void open_by_menu(const std::string& path) {
    pt::answer_file_dialog(path);
    click_menu(app::kOpenCommand);
  }
  static void save_as_by_menu(const std::string& path) {
    pt::answer_file_dialog(path);
    click_menu(app::kSaveAsCommand);
  }
  static void click(int dialog, int button) {
    pt::inject(dialog, pt::click(button));
    main_window_test::dispatch_until_event(windows::kind::push_button, button);
  }
  static void close_box(int dialog) {
    pt::request_close(dialogs::dialog_window_by_id(dialog));
    main_window_test::dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
  }
  static bool shown(int dialog) {
    const platform::Handle h = dialogs::dialog_window_by_id(dialog);
    return h != platform::Handle::none && platform::is_shown(h);
  }
  static model::SoilLayerTable& layers() { return app::app_state().project.SOILLAYERTABLE; }
  static std::vector<std::byte> project_bytes() { return model::project_file_bytes(app::app_state().project).bytes; }

  // CPT Manager > Add: the SI text fixture imported from its third line; the manager stays open.
  static void import_site_cpt() {
    namespace manager = res::cpt_manager;
    namespace import = res::cpt_import;
    click_menu(res::application::cpt_manager);
    click(manager::cpt_manager_dialog, manager::cpt_manager_add_button);
    pt::inject(import::cpt_file_type_dialog, pt::click(import::text_file_radio));
    settle();
    const std::string cpt_file = std::string(FUNDARA_FIXTURES_DIR) + "/cpt/site_si.txt";
    pt::respond_to_file_dialog([cpt_file](const pt::FileDialogSeen&) { return pt::FileDialogAnswer{false, 0, cpt_file}; });
    click(import::cpt_file_type_dialog, import::cpt_file_type_next_button);
    pt::inject(import::cpt_file_preview_dialog, pt::type_into(import::first_data_line, std::string(6, '\b') + "3"));
    settle();
    click(import::cpt_file_preview_dialog, import::cpt_file_preview_import_button);
  }

  std::size_t boxes_before_ = 0;
};

// In Soil Layers, layer 1's top typed as 5, Apply, OK; Save As; another project opened; the
// saved file opened again: the ground level, the thicknesses and every text of the profile (its
// elevation scale from the ground down, the layers' levels) are as they were before the save,
// in SI and in English units. Neither open asks about saving, and the reopened project, unchanged, goes to the next
// open without a question.
TEST_F(Reopen, TheProfileShowsTheGroundLevelSaved) {
  for (const int units : {1, 2}) {
    SCOPED_TRACE(units == 1 ? "SI" : "English");
    open_by_menu(write_project("start.fdr", units));
    click_menu(kSoilLayersCommand);
    for (int i = 0; i < 3; ++i) platform::pump(false);
    pt::inject(kLayersDialog, pt::at_cell(pt::type_into(kLayersGrid, std::string(16, '\b') + "5\r"), 3, 1));
    settle();
    click(kLayersDialog, kApply);
    click(kLayersDialog, kOk);
    ASSERT_EQ(layers().GROUNDELEVATION, 5.0);
    const std::vector<std::string> before = profile_texts();
    std::vector<double> thickness;
    for (int i = 1; i <= layers().NUMLAYERS; ++i) thickness.push_back(layers().LAYERTHICKNESS[i]);
    const std::string saved = at(units == 1 ? "saved-si.fdr" : "saved-english.fdr");
    save_as_by_menu(saved);
    const std::string bytes = fundara_test::file_contents(saved);

    open_by_menu(write_project("other.fdr", 1));
    ASSERT_EQ(app::app_state().current_project_file, at("other.fdr"));
    open_by_menu(saved);
    ASSERT_EQ(app::app_state().current_project_file, saved);
    EXPECT_EQ(layers().GROUNDELEVATION, 5.0);
    for (int i = 1; i <= layers().NUMLAYERS; ++i)
      EXPECT_EQ(layers().LAYERTHICKNESS[i], thickness[static_cast<std::size_t>(i - 1)]) << i;
    EXPECT_EQ(profile_texts(), before);

    open_by_menu(at("other.fdr"));
    EXPECT_EQ(app::app_state().current_project_file, at("other.fdr"));
    EXPECT_EQ(new_boxes(), 0u);
    EXPECT_EQ(fundara_test::file_contents(saved), bytes);
  }
}

// An older file with the ground at 10 is converted, its copy saved and opened from there: the
// project in the window has the ground at 10 on layer 1's top, and its layers keep their
// thicknesses.
TEST_F(Reopen, AConvertedOlderFileKeepsItsGroundLevel) {
  auto older = fixture::small_older_project(fixture::OlderVersion::v22);
  older.ground_elevation = 10.0;
  const std::string path = at("wharf.fdr");
  const auto file = fixture::build(older);
  fundara_test::put_file(path, std::string(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
  pt::answer_message_box(platform::box_answer::ok);
  open_by_menu(path);
  ASSERT_EQ(app::app_state().current_project_file, at("wharf Converted.FDR"));
  EXPECT_EQ(layers().GROUNDELEVATION, 10.0);
  EXPECT_EQ(layers().LAYERTOP[1], 10.0);
  ASSERT_EQ(layers().NUMLAYERS, static_cast<int>(older.layers.size()));
  for (int i = 1; i <= layers().NUMLAYERS; ++i)
    EXPECT_NEAR(layers().LAYERTHICKNESS[i], older.layers[static_cast<std::size_t>(i - 1)].thickness, 1e-12) << i;
  const std::vector<std::string> texts = profile_texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "10.0"), texts.end());
}

// The roads by which another project takes the window's place, changed work in the window
// given up (No to saving): File > Open, a recent file, File > New.
enum class Road { open, recent, fresh };

void take_the_windows_place(Road road, const std::string& path, bool changed) {
  if (changed) pt::answer_message_box(platform::box_answer::no);
  switch (road) {
    case Road::open:
      pt::answer_file_dialog(path);
      click_menu(app::kOpenCommand);
      break;
    case Road::recent: click_menu(app::kRecentItems[0]); break;
    case Road::fresh: click_menu(app::kNewCommand); break;
  }
}

// The Soil Layers grid's material of layer 1 and the texts its figure draws.
struct LayerOneShown {
  std::string grid_material;
  std::vector<std::string> figure_texts;
};
LayerOneShown layer_one_shown() {
  LayerOneShown shown;
  shown.figure_texts = drawn_texts([] { click_menu(kSoilLayersCommand); });
  services::FixedText<model::kNameLength> name = services::FixedText<model::kNameLength>::blank();
  dialogs::WDialogSelect(kLayersDialog);
  grid::WGridGetCellMenu(kLayersGrid, 2, 1, nullptr, name.ref());
  shown.grid_material = std::string(name.trimmed());
  dialogs::WDialogHide();
  return shown;
}

// A dialog of the project's input, left with OK, leaves its input step behind; the project that
// takes the window's place next does not inherit it: the Analysis Option's close box then stores
// nothing of the other dialog, hidden and still filled with the previous project's input. The
// project in the window is its file (or the new project) byte for byte. Nor does it inherit the
// material of a layer: after layer 1 was put on material 2, the Soil Layers grid and its figure
// name one material of the project in the window, and the project runs.
TEST_F(Reopen, NoCloseAfterOpenOrNewReadsTheDialogOfThePreviousProject) {
  namespace options = res::input_options;
  namespace layer_names = res::input_layers;
  constexpr int kKeyA = 65;
  struct Change {
    const char* what;
    void (*make)();
    bool (*made)();
    // What else the project in the window must show after the road: nothing, or this.
    std::function<void(const std::string& saved_as)> then = nullptr;
  };
  const std::string path = write_project("kept.fdr");
  const std::string file = fundara_test::file_contents(path);
  const std::vector<std::byte> file_bytes(reinterpret_cast<const std::byte*>(file.data()),
                                          reinterpret_cast<const std::byte*>(file.data() + file.size()));
  // The values New keeps that carry a unit, as the SI file holds them: water table, Fleming's
  // Eb, the rock layer's T-Z modulus (its Em) and Q-Z modulus.
  const auto kept_values = [](const model::ProjectModel& p) {
    return std::vector<double>{p.SOILLAYERTABLE.WATERTABLEDEPTH, p.SETTLEMENTPILELENGTHS.FLEMINGEB[1],
                               p.TZQZMODELTABLE.TZMODULUS[3], p.TZQZMODELTABLE.QZMODULUS[3]};
  };
  const auto si_file = model::make_project_model();
  ASSERT_TRUE(model::open_project_from_bytes(*si_file, file_bytes, path).opened());
  const std::vector<double> si_values = kept_values(*si_file);
  ASSERT_EQ(si_values[0], 2.0);
  const Change changes[] = {
      {"the title typed in Project Properties",
       [] {
         click_menu(res::application::project_properties);
         pt::inject(options::project_properties_dialog,
                    pt::press_key(options::project_title, pt::KeyStroke{kKeyA, platform::Modifiers{true, false, false}}));
         pt::inject(options::project_properties_dialog, pt::type_into(options::project_title, "OLDPROJECT"));
         settle();
         click(options::project_properties_dialog, options::project_properties_ok_button);
       },
       [] { return app::app_state().project.PROJECTTITLE.TITLE.trimmed() == "OLDPROJECT"; }},
      {"layer 1's downdrag ticked",
       [] {
         click_menu(res::application::downdrag_option);
         for (int i = 0; i < 3; ++i) platform::pump(false);
         pt::inject(layer_names::downdrag_option_dialog, pt::at_cell(pt::click(layer_names::downdrag_option_grid), 1, 1));
         settle();
         click(layer_names::downdrag_option_dialog, layer_names::downdrag_option_ok_button);
       },
       [] { return layers().DOWNDRAGFLAG[1] == 1; }},
      {"layer 1 put on material 2",
       [] {
         click_menu(kSoilLayersCommand);
         for (int i = 0; i < 3; ++i) platform::pump(false);
         // The menu cell's list searched as the user types: the run fixture's material 2.
         pt::inject(kLayersDialog, pt::at_cell(pt::type_into(kLayersGrid, "API S\r"), 2, 1));
         settle();
         click(kLayersDialog, kOk);
       },
       [] { return layers().LAYERMATERIAL[1] == 2; },
       [](const std::string& saved_as) {
         const LayerOneShown shown = layer_one_shown();
         const model::MaterialSet& set =
             model::material_set(app::app_state().project, app::app_state().project.ANALYSISOPTIONS.SELECTEDPILETYPE);
         EXPECT_EQ(shown.grid_material, set.MATERIALNAME[layers().LAYERMATERIAL[1]].trimmed());
         std::string drawn;
         for (const std::string& text : shown.figure_texts) drawn += "[" + text + "]";
         EXPECT_NE(drawn.find("[" + shown.grid_material + "]"), std::string::npos) << drawn;
         // Saved under another name, so that the file the roads open keeps no results.
         pt::answer_file_dialog(saved_as);
         click_menu(app::kSaveAsCommand);
         // Any box the run shows is answered, and named.
         std::string refused;
         pt::respond_to_message_box([&refused](const pt::MessageBoxSeen& box) {
           refused = box.text;
           return platform::box_answer::ok;
         });
         click_menu(res::application::run_analysis);
         pt::reset_dialog_responders();
         EXPECT_EQ(refused, "");
         EXPECT_EQ(app::app_state().project.RESULTSFLAG, 1);
         const platform::Handle analyze = dialogs::dialog_window_by_id(app::kAnalyzeDialog);
         if (platform::is_live(analyze) && platform::is_shown(analyze)) {
           dialogs::WDialogSelect(app::kAnalyzeDialog);
           dialogs::WDialogHide();
         }
       }},
      // New keeps some values of the project before: after an English project, in SI, and a
      // CPT imported then takes the water table in metres.
      {"the project switched to English units", [] { click_menu(res::application::english_units); },
       [] { return app::app_state().project.ANALYSISOPTIONS.UNITFLAG == model::kUnitsEnglish; },
       [&](const std::string& saved_as) {
         EXPECT_EQ(kept_values(app::app_state().project), si_values);
         import_site_cpt();
         close_box(res::cpt_manager::cpt_manager_dialog);
         ASSERT_EQ(app::app_state().project.CPTSTORE.NUMCPT, 1);
         EXPECT_EQ(app::app_state().project.CPTSTORE.CPTWATERDEPTH[1], 2.0);
         std::filesystem::remove(saved_as);  // another row's run saved there
         save_as_by_menu(saved_as);
       }},
  };
  struct RoadCase {
    const char* what;
    Road road;
  };
  const RoadCase roads[] = {{"File > Open", Road::open}, {"a recent file", Road::recent}, {"File > New", Road::fresh}};
  bool left_changed = false;  // by a case that failed
  for (const Change& change : changes) {
    for (const RoadCase& r : roads) {
      SCOPED_TRACE(std::string(change.what) + ", then " + r.what);
      take_the_windows_place(Road::open, path, left_changed);
      ASSERT_EQ(project_bytes(), file_bytes);
      ASSERT_FALSE(change.made());
      change.make();
      ASSERT_TRUE(change.made());
      take_the_windows_place(r.road, path, true);
      const std::vector<std::byte> expected = r.road == Road::fresh ? app::new_project_bytes() : file_bytes;
      ASSERT_EQ(project_bytes(), expected);
      click_menu(res::application::analysis_option);
      ASSERT_TRUE(shown(options::analysis_option_dialog));
      close_box(options::analysis_option_dialog);
      EXPECT_FALSE(shown(options::analysis_option_dialog));
      EXPECT_FALSE(change.made());
      EXPECT_EQ(project_bytes(), expected);
      left_changed = project_bytes() != expected;
      if (change.then != nullptr) change.then(at("ran-" + std::to_string(static_cast<int>(r.road)) + ".fdr"));
    }
  }
}

// The windows that stay up beside the main window and show or write a project's data go with
// the project: the CPT plots of a CPT just imported and the curves' style dialogs are hidden
// when File > Open or New puts another project in the window.
TEST_F(Reopen, ThePreviousProjectsWindowsGoWithIt) {
  namespace manager = res::cpt_manager;
  namespace import = res::cpt_import;
  const std::string other = write_project("other.fdr");
  for (const Road road : {Road::open, Road::fresh}) {
    SCOPED_TRACE(road == Road::open ? "File > Open" : "File > New");
    take_the_windows_place(Road::open, write_project("site.fdr"), false);
    import_site_cpt();
    ASSERT_EQ(app::app_state().project.CPTSTORE.NUMCPT, 1);
    // The manager goes by a close request: the plots window, shown from inside the manager, is
    // held semi-modeless by the dialog manager, so the manager's OK takes no click under it.
    close_box(manager::cpt_manager_dialog);
    ASSERT_FALSE(shown(manager::cpt_manager_dialog));
    ASSERT_TRUE(shown(res::cpt_plots::cpt_plots_dialog));
    ASSERT_TRUE(results::open_section_curve_style(app::app_state().project, 1));
    ASSERT_TRUE(results::open_design_curve_style(app::app_state().project, 1));
    settle();
    for (const int dialog : {results::kSectionStyleDialog, results::kDesignStyleDialog}) ASSERT_TRUE(shown(dialog)) << dialog;

    take_the_windows_place(road, other, true);
    EXPECT_EQ(app::app_state().current_project_file, road == Road::open ? other : std::string());
    for (const int dialog : {res::cpt_plots::cpt_plots_dialog, results::kSectionStyleDialog, results::kDesignStyleDialog})
      EXPECT_FALSE(shown(dialog)) << dialog;
  }
}

// A file may hold a value its field's range refuses (a water table above the ground, a negative
// fs-max, which the run refuses). Opened after another project's dialog showed and stored a
// value of its own there, the dialog shows the file's value, not the other project's; another
// value typed in the dialog, its end stores that one and keeps the file's.
TEST_F(Reopen, AStoredValueOutsideItsFieldsRangeShowsAndStaysThroughAnEdit) {
  namespace layer_names = res::input_layers;
  namespace approach = res::input_approach;
  constexpr int kKeyA = 65;
  const auto text_of = [](int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    services::FixedText<64> text = services::FixedText<64>::blank();
    dialogs::WDialogGetString(field, text.ref());
    return std::string(text.trimmed());
  };
  const auto retype = [](int dialog, int field, const std::string& text) {
    pt::inject(dialog, pt::press_key(field, pt::KeyStroke{kKeyA, platform::Modifiers{true, false, false}}));
    pt::inject(dialog, pt::type_into(field, text));
    settle();
  };
  const auto soil_layers = [] {
    click_menu(kSoilLayersCommand);
    for (int i = 0; i < 3; ++i) platform::pump(false);
  };
  const auto advanced_input = [soil_layers] {
    soil_layers();
    pt::inject(kLayersDialog, pt::at_cell(pt::click(kLayersGrid), 5, run_support::kClay));
    main_window_test::dispatch_until_event(windows::kind::grid_button, kLayersGrid);
  };
  struct Case {
    const char* what;
    void (*odd)(model::ProjectModel&);
    std::function<void()> open;
    int dialog, field, ok;
    const char* other_typed;  // the other project's value, typed and stored
    const char* shown;        // the file's value as the field shows it
    double (*stored)();
    double value;
    int edited;  // another field typed in the dialog
    const char* edit;
    double (*edited_value)();
  };
  const Case cases[] = {
      {"Soil Layers' water table", [](model::ProjectModel& p) { p.SOILLAYERTABLE.WATERTABLEDEPTH = -2.5; }, soil_layers,
       kLayersDialog, layer_names::water_table_depth, kOk, "3.25", "-2.5000",
       [] { return layers().WATERTABLEDEPTH; }, -2.5, 0, "", nullptr},
      {"Advanced Input's fs-max",
       [](model::ProjectModel& p) { p.TZQZMODELTABLE.FSMAX[run_support::kClay] = -5.0; }, advanced_input,
       approach::advanced_input_dialog, approach::maximum_ultimate_shaft_resistance, approach::advanced_input_ok_button,
       "123.5", "-5.000", [] { return app::app_state().project.TZQZMODELTABLE.FSMAX[run_support::kClay]; }, -5.0,
       approach::maximum_ultimate_end_bearing, "4321",
       [] { return app::app_state().project.TZQZMODELTABLE.FBMAX[run_support::kClay]; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open_by_menu(write_project("other.fdr"));
    c.open();
    ASSERT_TRUE(shown(c.dialog));
    retype(c.dialog, c.field, c.other_typed);
    click(c.dialog, c.ok);
    if (shown(kLayersDialog)) click(kLayersDialog, kOk);
    ASSERT_EQ(c.stored(), std::stod(c.other_typed));
    std::filesystem::remove(at("other-saved.fdr"));
    save_as_by_menu(at("other-saved.fdr"));

    run_support::RunProjectSpec spec;
    spec.sections = {run_support::SectionSpec{}};
    spec.N = 4;
    auto odd = run_support::make_run_project(spec);
    c.odd(*odd);
    const std::string path = at("odd.fdr");
    ASSERT_TRUE(run_support::write_project(*odd, path));
    open_by_menu(path);
    ASSERT_EQ(app::app_state().current_project_file, path);
    ASSERT_EQ(c.stored(), c.value);
    c.open();
    ASSERT_TRUE(shown(c.dialog));
    EXPECT_EQ(text_of(c.dialog, c.field), c.shown);

    // Another value typed: a layer's bottom in Soil Layers, the other field in Advanced Input.
    const int last = layers().NUMLAYERS;
    const double bottom = layers().LAYERBOTTOM[last] - 1.0;
    if (c.edited_value == nullptr) {
      pt::inject(kLayersDialog, pt::at_cell(pt::type_into(kLayersGrid, std::string(16, '\b') + std::to_string(bottom) + "\r"), 4, last));
      settle();
    } else {
      retype(c.dialog, c.edited, c.edit);
    }
    click(c.dialog, c.ok);
    if (shown(kLayersDialog)) click(kLayersDialog, kOk);
    EXPECT_FALSE(shown(c.dialog));
    if (c.edited_value == nullptr) {
      EXPECT_EQ(layers().LAYERBOTTOM[last], bottom);
    } else {
      EXPECT_EQ(c.edited_value(), std::stod(c.edit));
    }
    EXPECT_EQ(c.stored(), c.value);
    std::filesystem::remove(at("odd-saved.fdr"));
    save_as_by_menu(at("odd-saved.fdr"));
  }
}

// The example holds -0 levels, which a CPT imported takes as its ground level. Soil Layers ended
// by OK, the close box or Escape without an edit stores every field as it holds it: the project
// saved before and after is the same file, in SI and in English units.
TEST_F(Reopen, AnUntouchedSoilLayersKeepsAnImportedCptsGroundLevel) {
  const std::string example = at("example.fdr");
  std::filesystem::copy_file(std::string(FUNDARA_FIXTURES_DIR) + "/../../examples/" +
                                 std::string(fundara_example::kFileName), example);
  enum class End { ok, close_box, escape };
  for (const bool english : {false, true}) {
    for (const End end : {End::ok, End::close_box, End::escape}) {
      SCOPED_TRACE(testing::Message() << (english ? "English units, " : "SI, ")
                                      << (end == End::ok ? "OK" : end == End::close_box ? "the close box" : "Escape"));
      take_the_windows_place(Road::open, example, false);
      ASSERT_EQ(app::app_state().current_project_file, example);
      ASSERT_TRUE(std::signbit(layers().LAYERTOP[1]));
      if (english) click_menu(res::application::english_units);
      const int cpts = app::app_state().project.CPTSTORE.NUMCPT;
      import_site_cpt();
      close_box(res::cpt_manager::cpt_manager_dialog);
      ASSERT_EQ(app::app_state().project.CPTSTORE.NUMCPT, cpts + 1);
      ASSERT_TRUE(std::signbit(app::app_state().project.CPTSTORE.CPTGROUNDLEVEL[cpts + 1]));
      for (const char* name : {"a.fdr", "b.fdr"}) std::filesystem::remove(at(name));
      save_as_by_menu(at("a.fdr"));
      click_menu(kSoilLayersCommand);
      ASSERT_TRUE(shown(kLayersDialog));
      switch (end) {
        case End::ok: click(kLayersDialog, kOk); break;
        case End::close_box: close_box(kLayersDialog); break;
        case End::escape:
          pt::inject(kLayersDialog, pt::press_key(0, key_codes::kEscapeKey));
          main_window_test::dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
          break;
      }
      EXPECT_FALSE(shown(kLayersDialog));
      save_as_by_menu(at("b.fdr"));
      EXPECT_TRUE(fundara_test::file_contents(at("a.fdr")) == fundara_test::file_contents(at("b.fdr")));
    }
  }
}

}  // namespace reopen_test
