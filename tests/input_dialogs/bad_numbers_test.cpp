// A text that is not a number, or a number outside the field's range, typed into a number field
// or a grid cell of an input dialog: OK and Apply refuse it as the dialogs refuse it for their
// button 1 (a beep, the focus back in the field or cell with the text selected, no push, nothing
// stored), whatever the dialog, and so does the close box of a dialog whose close stores it. Typed, clicked and keyed through the
// dialogs' own widgets, the pushes handed to the program's dispatch as its event loop does.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cpt/editor.h"
#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "grid/api.h"
#include "hardcopy/grid_print.h"
#include "hardcopy/grid_print_options.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/settings.h"
#include "input/end_bearing.h"
#include "input/material_dialog.h"
#include "input/rows.h"
#include "input/settlement_lengths.h"
#include "input/soil_layers.h"
#include "input/user_curves.h"
#include "input_dialogs_fixture.h"
#include "key_codes.h"
#include "model/material_codes.h"
#include "model/project_file_write.h"
#include "model/project_model.h"
#include "platform/dialog_numeric.h"
#include "platform/dialog_widgets.h"
#include "platform/grid_field.h"
#include "platform/message_boxes.h"
#include "platform/testing.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "printer_choices.h"
#include "resources/names/cpt_manager.h"
#include "resources/names/results_buttons.h"
#include "results/grid_buttons.h"
#include "services/fixed_text.h"
#include "stepped_input.h"
#include "test_printers.h"
#include "windows/events.h"
#include "windows/message_boxes.h"
#include "windows/window_table.h"

namespace input_dialogs_test {
namespace {

constexpr int kAnalysisOptionCommand = 40005;
constexpr int kSoilLayersCommand = 40016;
using key_codes::kEnterKey;
using key_codes::kKeyA;
using key_codes::kEscapeKey;
using key_codes::kTabKey;
constexpr int kAfterPress = 4141;  // a frame timer's number

constexpr int kAnalysisOption = 195;
constexpr int kMaximumLength = 1042;
constexpr int kMinimumLength = 1086;
constexpr int kAnalysisOk = 1029;
constexpr int kAnalysisApply = 1557;
constexpr int kWorkingLoad = 168;
constexpr int kShaftFactor = 1414;
constexpr int kWorkingLoadOk = 1305;
constexpr int kSoilLayers = 186;
constexpr int kLayerGrid = 1425;
constexpr int kLayersApply = 1431;
constexpr int kLayersOk = 1432;

enum class Press { click, enter };

class BadNumbers : public InputDialogs {
 protected:
  void TearDown() override {
    hide(kAnalysisOption);
    InputDialogs::TearDown();
  }

  static platform::Handle field_handle(int dialog, int field) {
    return dialogs::dialog_field(dialogs::dialog_window_by_id(dialog), field);
  }
  // A refused number field: the focus back in it, its text as typed and selected whole.
  static void expect_refused(platform::Handle field, const std::string& typed) {
    EXPECT_EQ(platform::focused_window(), field);
    EXPECT_EQ(platform::text(field), typed);
    int from = -1;
    int to = -1;
    platform::text_selection(field, from, to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, static_cast<int>(typed.size()));
  }

  // The field's text selected whole, then typed over, each in a pump of its own.
  static void retype(int dialog, int field, const std::string& text) {
    pt::inject(dialog, pt::press_key(field, pt::KeyStroke{kKeyA, platform::Modifiers{true, false, false}}));
    settle();
    pt::inject(dialog, pt::type_into(field, text));
    settle();
  }
  // A cell's editor rubbed out and typed into, without a key that leaves it.
  static void retype_cell(int dialog, int grid, int column, int row, const std::string& text) {
    pt::inject(dialog, pt::at_cell(pt::type_into(grid, std::string(16, '\b') + text), column, row));
    settle();
  }
  // The press, then every event the program's loop gets up to a timer set after it, each handed
  // to the dispatch: the push, when one comes, runs its row; a refused press sends none.
  static void press(int dialog, int field, int button, Press how) {
    if (how == Press::click) {
      pt::inject(dialog, pt::click(button));
    } else {
      pt::inject(dialog, pt::press_key(field, kEnterKey));
    }
    windows::EventTimerSet(300, kAfterPress, 2);
    dispatch_until(windows::kind::timer, kAfterPress);
  }

  static void open_analysis_option() {
    views_test::open_by_command(kAnalysisOptionCommand);
    pump();
  }
  static void open_working_load() {
    project().DESIGNFACTORS.STANDARD = 1;
    views_test::open_by_command(kDesignApproachCommand);
    pump();
  }
  // Three layers between the four levels.
  static void open_soil_layers(const std::array<double, 4>& levels = {0.0, -10.0, -20.0, -30.0}) {
    model::SoilLayerTable& t = project().SOILLAYERTABLE;
    t.NUMLAYERS = 3;
    for (int i = 1; i <= 3; ++i) {
      t.LAYERMATERIAL[i] = 1;
      t.LAYERTOP[i] = levels[i - 1];
      t.LAYERBOTTOM[i] = levels[i];
      t.LAYERTHICKNESS[i] = levels[i - 1] - levels[i];
    }
    views_test::open_by_command(kSoilLayersCommand);
    pump();
  }
  static std::vector<double> layer_levels() {
    const model::SoilLayerTable& t = project().SOILLAYERTABLE;
    std::vector<double> out;
    for (int i = 1; i <= t.NUMLAYERS; ++i) {
      out.push_back(t.LAYERTOP[i]);
      out.push_back(t.LAYERBOTTOM[i]);
    }
    return out;
  }
};

// Each step run after the loop has gone round a few times since the one before.
void after_a_while(std::vector<std::function<void()>> steps, std::size_t next = 0, int rounds = 0) {
  if (next == steps.size()) return;
  if (rounds == 0) {
    steps[next]();
    ++next;
  }
  platform::call_later([steps = std::move(steps), next, rounds]() mutable {
    after_a_while(std::move(steps), next, (rounds + 1) % 8);
  });
}

// Runs `then` once the time has come with the dialog still shown; nothing once it is gone.
void when_still_shown(platform::Handle dialog, std::chrono::steady_clock::time_point at, std::function<void()> then) {
  if (!platform::is_live(dialog) || !platform::is_shown(dialog)) return;
  if (std::chrono::steady_clock::now() >= at) {
    then();
    return;
  }
  platform::call_later([=] { when_still_shown(dialog, at, then); });
}

struct FieldCase {
  const char* what;
  std::function<void()> open;
  int dialog;
  int field;
  const char* typed;
  int button;
  Press how;
  // What the project holds of the field.
  std::function<double()> stored;
};

// Analysis Option stored a maximum length of -5 as the length shown before, and the working load
// dialog "15-00" as 0: the field now keeps its text, selected, with the focus, the dialog stays
// and the project keeps its number, whether OK or Apply is clicked or Enter pressed.
TEST_F(BadNumbers, OkAndApplyRefuseAFieldHoldingNoNumberOrOneOutsideItsRange) {
  const auto max_length = [] { return project().ANALYSISOPTIONS.MAXPILELENGTH; };
  const auto min_length = [] { return project().ANALYSISOPTIONS.MINPILELENGTH; };
  const auto shaft_factor = [] { return project().DESIGNFACTORS.SHAFTFACTOR1; };
  const std::vector<FieldCase> cases{
      {"maximum length -5 by OK", open_analysis_option, kAnalysisOption, kMaximumLength, "-5", kAnalysisOk,
       Press::click, max_length},
      {"maximum length -5 by Apply", open_analysis_option, kAnalysisOption, kMaximumLength, "-5", kAnalysisApply,
       Press::click, max_length},
      {"maximum length -5 by Enter", open_analysis_option, kAnalysisOption, kMaximumLength, "-5", kAnalysisOk,
       Press::enter, max_length},
      {"minimum length 1.5-2 by OK", open_analysis_option, kAnalysisOption, kMinimumLength, "1.5-2", kAnalysisOk,
       Press::click, min_length},
      {"minimum length 1.5-2 by Apply", open_analysis_option, kAnalysisOption, kMinimumLength, "1.5-2",
       kAnalysisApply, Press::click, min_length},
      {"shaft factor 15-00 by OK", open_working_load, kWorkingLoad, kShaftFactor, "15-00", kWorkingLoadOk,
       Press::click, shaft_factor},
      {"shaft factor 15-00 by Enter", open_working_load, kWorkingLoad, kShaftFactor, "15-00", kWorkingLoadOk,
       Press::enter, shaft_factor},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.what);
    project().ANALYSISOPTIONS.MINPILELENGTH = 2.0;
    project().ANALYSISOPTIONS.MAXPILELENGTH = 24.0;
    project().DESIGNFACTORS.SHAFTFACTOR1 = 2.5;
    project().SETTLEMENTPILELENGTHS.SELECTED.fill(0);
    project().SETTLEMENTPILELENGTHS.SELECTED[100] = 1;  // 24 m
    c.open();
    ASSERT_TRUE(shown(c.dialog));
    const double before = c.stored();
    retype(c.dialog, c.field, c.typed);
    const int beeps = pt::beep_count();
    press(c.dialog, c.field, c.button, c.how);

    EXPECT_TRUE(shown(c.dialog));
    EXPECT_DOUBLE_EQ(c.stored(), before);
    EXPECT_GT(pt::beep_count(), beeps);
    const platform::Handle field = field_handle(c.dialog, c.field);
    expect_refused(field, c.typed);

    // Mended, the same press stores the number. The close box, whose row stores the dialog
    // too, refuses the bad text as OK does and takes the mended one. A new maximum length
    // leaves the 24 m length selected for the settlement analysis no more: a box says so.
    const auto answer_lengths_box = [&c] {
      if (c.field == kMaximumLength) pt::answer_message_box(platform::box_answer::ok);
    };
    retype(c.dialog, c.field, "7.25");
    answer_lengths_box();
    press(c.dialog, c.field, c.button, c.how);
    EXPECT_DOUBLE_EQ(c.stored(), 7.25);
    if (shown(c.dialog)) {
      retype(c.dialog, c.field, c.typed);
      const int before_close = pt::beep_count();
      dialog_driving::refused_close(c.dialog);
      EXPECT_TRUE(shown(c.dialog));
      EXPECT_GT(pt::beep_count(), before_close);
      EXPECT_DOUBLE_EQ(c.stored(), 7.25);
      retype(c.dialog, c.field, "7.5");
      close_box(c.dialog);
      EXPECT_FALSE(shown(c.dialog));
      EXPECT_DOUBLE_EQ(c.stored(), 7.5);
    }
  }
}

// A cell was checked only when the current cell moved: "-18.60-20" read as 0 on Apply and made
// the layers below it zero-thick. OK and Apply refuse it with the cell's editor focused and its
// text selected; the layers stay as they were.
TEST_F(BadNumbers, OkAndApplyRefuseAGridCellHoldingNoNumber) {
  const std::vector<double> levels{0.0, -10.0, -10.0, -20.0, -20.0, -30.0};
  for (const int button : {kLayersApply, kLayersOk}) {
    SCOPED_TRACE(button == kLayersApply ? "Apply" : "OK");
    open_soil_layers();
    ASSERT_TRUE(shown(kSoilLayers));
    const std::string typed = "-18.60-20";
    retype_cell(kSoilLayers, kLayerGrid, 4, 1, typed);
    const int beeps = pt::beep_count();
    press(kSoilLayers, kLayerGrid, button, Press::click);

    EXPECT_TRUE(shown(kSoilLayers));
    EXPECT_EQ(layer_levels(), levels);
    EXPECT_GT(pt::beep_count(), beeps);
    const platform::Handle grid = field_handle(kSoilLayers, kLayerGrid);
    EXPECT_TRUE(platform::grid_editor_has_focus(grid));
    const platform::GridEditorText state = platform::grid_editor_text_state(grid);
    EXPECT_EQ(state.length, static_cast<int>(typed.size()));
    EXPECT_EQ(state.selectionLength, state.length);

    // The correction typed into the editor, over the selected text: the press stores it.
    for (const char ch : std::string("-15")) platform::grid_editor_type(grid, ch);
    settle();
    press(kSoilLayers, kLayerGrid, button, Press::click);
    EXPECT_DOUBLE_EQ(project().SOILLAYERTABLE.LAYERBOTTOM[1], -15.0);
    EXPECT_DOUBLE_EQ(project().SOILLAYERTABLE.LAYERTOP[2], -15.0);
    hide(kSoilLayers);
  }
}

// The dialogs without OK or Apply whose close stores what they show: Edit CPT Data (its grid)
// and the two Edit Plot Setting dialogs (the line thickness). Their close went through with
// "1.2.3" in a qc cell (read back as 0, or lost with the cell's editor) and with a thickness of
// 0 (the thickness from before kept, the 0 dropped without a word). The close box and Escape now
// refuse such a text as OK does: a beep, the field or cell focused with its text selected, the
// dialog still up, the project unchanged; mended, the same close stores the number.
TEST_F(BadNumbers, ACloseThatStoresRefusesABadNumberWithoutAnOk) {
  namespace manager = res::cpt_manager;
  namespace style = res::results_buttons;
  model::ProjectModel& p = project();
  const auto open_cpt_data = [&p] {
    model::CptStore& s = p.CPTSTORE;
    s.NUMCPT = 1;
    s.CPTNAME[1] = "CPT-1";
    s.CPTPOINTCOUNT[1] = 3;
    for (int i = 1; i <= 3; ++i) {
      s.CPTDEPTH[1][i] = 0.5 * i;
      s.CPTQC[1][i] = 6.35 * i;
    }
    s.DISPLAYEDCPT = 1;
    cpt::LOADCPTDATAEDITDIALOG(s, p.ANALYSISOPTIONS.UNITFLAG, 1);
    pump();
  };
  const auto open_section_style = [&p] {
    p.PILESECTIONTABLE.NUMSECTIONS = std::max(p.PILESECTIONTABLE.NUMSECTIONS, 1);
    p.PLOTSETTINGS.SECTIONLINETHICKNESS[1] = 3;
    ASSERT_TRUE(results::open_section_curve_style(p, 1));
    pump();
  };
  const auto open_design_style = [&p] {
    p.PLOTSETTINGS.CURVELINETHICKNESS[2] = 3;
    ASSERT_TRUE(results::open_design_curve_style(p, 2));
    pump();
  };
  struct CloseCase {
    const char* what;
    std::function<void()> open;
    int dialog;
    int field;
    int column;  // a grid's cell (0: a number field)
    int row;
    const char* bad;
    const char* good;
    double good_number;
    std::function<double()> stored;
  };
  const std::vector<CloseCase> cases{
      {"Edit CPT Data, qc of point 2", open_cpt_data, manager::cpt_data_dialog, manager::cpt_data_grid, 3, 2,
       "1.2.3", "7.5", 7.5, [&p] { return p.CPTSTORE.CPTQC[1][2]; }},
      {"Edit Plot Setting", open_section_style, style::plot_setting_dialog, style::plot_setting_line_thickness, 0, 0,
       "0", "4", 4.0, [&p] { return static_cast<double>(p.PLOTSETTINGS.SECTIONLINETHICKNESS[1]); }},
      {"Edit Plot Setting for Design Results", open_design_style, style::curve_plot_setting_dialog,
       style::curve_plot_setting_line_thickness, 0, 0, "0", "4", 4.0,
       [&p] { return static_cast<double>(p.PLOTSETTINGS.CURVELINETHICKNESS[2]); }},
  };
  for (const bool by_escape : {false, true}) {
    for (const CloseCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (by_escape ? ", Escape" : ", close box"));
      c.open();
      ASSERT_TRUE(shown(c.dialog));
      const auto enter = [&c](const char* text) {
        if (c.column == 0) retype(c.dialog, c.field, text);
        else retype_cell(c.dialog, c.field, c.column, c.row, text);
      };
      const double before = c.stored();
      enter(c.bad);
      const int beeps = pt::beep_count();
      if (by_escape) {
        pt::inject(c.dialog, pt::press_key(0, kEscapeKey));
        settle();
      } else {
        dialog_driving::refused_close(c.dialog);
      }

      EXPECT_TRUE(shown(c.dialog));
      EXPECT_DOUBLE_EQ(c.stored(), before);
      EXPECT_GT(pt::beep_count(), beeps);
      const platform::Handle field = field_handle(c.dialog, c.field);
      if (c.column == 0) {
        expect_refused(field, c.bad);
      } else {
        const int length = static_cast<int>(std::string(c.bad).size());
        EXPECT_TRUE(platform::grid_editor_has_focus(field));
        const platform::GridEditorText state = platform::grid_editor_text_state(field);
        EXPECT_EQ(state.length, length);
        EXPECT_EQ(state.selectionLength, length);
      }

      enter(c.good);
      if (by_escape) {
        pt::inject(c.dialog, pt::press_key(0, kEscapeKey));
        dispatch_until(windows::kind::push_button, dispatch::kCloseButton);
      } else {
        close_box(c.dialog);
      }
      EXPECT_FALSE(shown(c.dialog));
      EXPECT_DOUBLE_EQ(c.stored(), c.good_number);
      hide(c.dialog);
    }
  }
}

// A grid cell left holding a text that is not a number, the focus then taken out of the grid
// (Tab) and brought back by a click on the same cell or another, or OK clicked: the Soil Layers
// grid ran Apply on the value-0 event the focus coming back sends and read "-30.00-15" as 0,
// which flattened every layer. Each road now refuses the text: one beep, the focus back in the
// cell, nothing stored, the file's bytes as before. A cell emptied keeps its stored value (the
// cell shows it again); a number is stored as typed. The other input grids read their cells
// only on OK or Apply and are held by the press's check.
class CellLeftWithBadText : public BadNumbers {
 protected:
  void TearDown() override {
    for (const int dialog : {input::kDowndragDialog, input::kEndBearingDialog, input::kUserTzDialog,
                             input::kUserQzDialog, 242, 270, 281})
      hide(dialog);
    BadNumbers::TearDown();
  }
};

struct GridCellCase {
  const char* what;
  std::function<void()> open;
  int dialog;
  int grid;
  int column;
  int row;
  int other_row;  // another cell of the same column clicked back into
  int ok;
  const char* good;  // a number the cell takes
  std::function<double()> stored;
};

std::string cell_text(int grid, int column, int row) {
  services::FixedText<64> text = services::FixedText<64>::blank();
  grid::WGridGetCellString(grid, column, row, text.ref());
  return std::string(text.trimmed());
}

TEST_F(CellLeftWithBadText, TabThenAClickBackOrOkRefusesItAndABlankKeepsTheStoredValue) {
  model::ProjectModel& p = project();
  const auto soil_layers = [] { open_soil_layers({0.0, -30.0, -35.0, -40.0}); };
  const auto three_layers = [&p] {
    p.SOILLAYERTABLE.NUMLAYERS = 3;
    for (int i = 1; i <= 3; ++i) p.SOILLAYERTABLE.LAYERMATERIAL[i] = 1;
  };
  const auto settlement_lengths = [] {
    views_test::open_by_command(40169);
    pump();
    pt::inject(281, pt::click(1677));
    dispatch_until(windows::kind::push_button, 1677);
    pump();
  };
  const auto user_curves = [&p, three_layers](int dialog, int button) {
    return [&p, three_layers, dialog, button] {
      three_layers();
      p.TZQZMODELTABLE.TZMODEL[2] = 9;
      p.TZQZMODELTABLE.QZMODEL[2] = 8;
      auto& c = p.USERCURVETABLE;
      for (int i = 1; i <= 3; ++i) {
        c.TZDISP[2][i] = c.QZDISP[2][i] = 0.01 * i;
        c.TZRATIO[2][i] = c.QZRATIO[2][i] = 0.3 * i;
      }
      c.TZPOINTS[2] = c.QZPOINTS[2] = 3;
      input::load_advanced_input(views_test::state().project, 2);
      pump();
      pt::inject(242, pt::click(button));
      dispatch_until(windows::kind::push_button, button);
      pump();
      ASSERT_TRUE(dialog_driving::shown(dialog));
    };
  };
  const auto end_bearing = [&p] {
    p.PILESECTIONTABLE.NUMSECTIONS = 2;
    for (int s = 1; s <= 2; ++s) {
      p.PILESECTIONTABLE.ZONEABOVE[s] = 0.25 * s;
      p.PILESECTIONTABLE.ZONEBELOW[s] = 0.5 * s;
    }
    views_test::open_by_command(40064);
    pump();
  };
  const auto downdrag = [&p, three_layers] {
    three_layers();
    for (int i = 1; i <= 3; ++i) {
      p.SOILLAYERTABLE.DOWNDRAGFLAG[i] = 1;
      p.SOILLAYERTABLE.DOWNDRAGLOAD[i] = 50.0 * i;
    }
    views_test::open_by_command(40008);
    pump();
  };
  const auto& curves = p.USERCURVETABLE;
  const std::vector<GridCellCase> cases{
      {"Soil Layers, layer 1's bottom", soil_layers, kSoilLayers, kLayerGrid, 4, 1, 2, kLayersOk, "-32",
       [&p] { return p.SOILLAYERTABLE.LAYERBOTTOM[1]; }},
      {"Soil Layers, layer 2's bottom", soil_layers, kSoilLayers, kLayerGrid, 4, 2, 3, kLayersOk, "-32",
       [&p] { return p.SOILLAYERTABLE.LAYERBOTTOM[2]; }},
      {"settlement lengths, Ms", settlement_lengths, 270, 1678, 2, 100, 99, 1731, "0.004",
       [&p] { return p.SETTLEMENTPILELENGTHS.FLEMINGMS[100]; }},
      {"T-Z curve, z/D", user_curves(input::kUserTzDialog, 1744), input::kUserTzDialog, 1652, 2, 2, 3, 1657, "0.015",
       [&curves] { return curves.TZDISP[2][2]; }},
      {"Q-Z curve, z/D", user_curves(input::kUserQzDialog, 1639), input::kUserQzDialog, 1388, 2, 2, 3, 1673, "0.015",
       [&curves] { return curves.QZDISP[2][2]; }},
      {"end bearing, zone above", end_bearing, input::kEndBearingDialog, 1637, 2, 1, 2, 1635, "0.75",
       [&p] { return p.PILESECTIONTABLE.ZONEABOVE[1]; }},
      {"downdrag, load", downdrag, input::kDowndragDialog, 1698, 6, 2, 3, 1407, "75",
       [&p] { return p.SOILLAYERTABLE.DOWNDRAGLOAD[2]; }},
  };
  enum class Back { same_cell, other_cell, ok };
  // Each input goes through the program's loop, one event at a time as its loop takes them,
  // until a timer set after it: the value-0 event of a focus coming back is handled after it.
  const auto through_loop = [](int dialog, const pt::FieldInput& input) {
    pt::inject(dialog, input);
    windows::EventTimerSet(10, kAfterPress, 2);
    dispatch_until(windows::kind::timer, kAfterPress);
  };
  const auto enter = [through_loop](const GridCellCase& c, const std::string& text) {
    // The cell made current first (a click from outside reports it), then typed into and left
    // by Tab.
    through_loop(c.dialog, pt::at_cell(pt::click(c.grid), c.column, c.row));
    through_loop(c.dialog, pt::at_cell(pt::type_into(c.grid, std::string(16, '\b') + text), c.column, c.row));
    through_loop(c.dialog, pt::at_cell(pt::press_key(c.grid, kTabKey), c.column, c.row));
  };
  const auto back = [through_loop](const GridCellCase& c, Back how) {
    if (how == Back::ok) through_loop(c.dialog, pt::click(c.ok));
    else through_loop(c.dialog, pt::at_cell(pt::click(c.grid), c.column, how == Back::same_cell ? c.row : c.other_row));
  };
  for (const GridCellCase& c : cases) {
    for (const char* typed : {"-30.00-15", "1..2", "1-5"}) {
      for (const Back how : {Back::same_cell, Back::other_cell, Back::ok}) {
        SCOPED_TRACE(testing::Message() << c.what << ", \"" << typed << "\", "
                                        << (how == Back::same_cell    ? "Tab, the same cell clicked"
                                            : how == Back::other_cell ? "Tab, another cell clicked"
                                                                      : "Tab, OK"));
        c.open();
        ASSERT_TRUE(shown(c.dialog));
        const double before = c.stored();
        const std::vector<std::byte> bytes = model::project_file_bytes(p).bytes;
        enter(c, typed);
        const platform::Handle grid = field_handle(c.dialog, c.grid);
        ASSERT_FALSE(platform::grid_has_focus(grid)) << "Tab left the grid";
        const int beeps = pt::beep_count();
        back(c, how);

        // Soil Layers reads its cells on the value-0 event of the focus coming back, and refuses
        // the text there; the other grids read nothing then: the click on the same cell goes
        // on with the edit, the one on another cell is held by the grid's move check.
        const bool read_on_the_way_back = how == Back::ok || c.dialog == kSoilLayers;
        EXPECT_TRUE(shown(c.dialog));
        EXPECT_EQ(pt::beep_count(), beeps + (read_on_the_way_back ? 1 : 0));
        EXPECT_TRUE(platform::grid_editor_has_focus(grid));
        dialogs::WDialogSelect(c.dialog);
        EXPECT_EQ(grid::WInfoGrid(c.grid, 5), c.row);
        EXPECT_EQ(cell_text(c.grid, c.column, c.row), typed);
        EXPECT_EQ(c.stored(), before);
        EXPECT_TRUE(model::project_file_bytes(p).bytes == bytes);
        hide(c.dialog);
      }
    }
    // Emptied: the stored value stays and is shown again once the grid reads the cell.
    for (const Back how : {Back::same_cell, Back::ok}) {
      SCOPED_TRACE(testing::Message() << c.what << ", emptied, " << (how == Back::ok ? "OK" : "clicked back"));
      c.open();
      const double before = c.stored();
      const std::vector<std::byte> bytes = model::project_file_bytes(p).bytes;
      const std::string shown_before = (dialogs::WDialogSelect(c.dialog), cell_text(c.grid, c.column, c.row));
      enter(c, "");
      const int beeps = pt::beep_count();
      back(c, how);
      if (c.dialog == kSoilLayers) {
        EXPECT_EQ(pt::beep_count(), beeps);
      }
      EXPECT_EQ(c.stored(), before);
      EXPECT_TRUE(model::project_file_bytes(p).bytes == bytes);
      if (how == Back::same_cell && c.dialog == kSoilLayers) {
        dialogs::WDialogSelect(c.dialog);
        EXPECT_EQ(cell_text(c.grid, c.column, c.row), shown_before);
      }
      hide(c.dialog);
    }
    // A number is taken.
    for (const Back how : {Back::same_cell, Back::ok}) {
      SCOPED_TRACE(testing::Message() << c.what << ", " << c.good);
      c.open();
      enter(c, c.good);
      const int beeps = pt::beep_count();
      back(c, how);
      if (how == Back::same_cell) back(c, Back::ok);
      EXPECT_EQ(pt::beep_count(), beeps);
      EXPECT_DOUBLE_EQ(c.stored(), std::stod(c.good));
      hide(c.dialog);
    }
  }
}

// A refused text in a toolkit dialog's number field, Grid Printing Options' scaling (what every
// table's Print shows) and Page Setup's copies (what File > Print and Print Report show first):
// OK refuses it, and then Cancel, Escape and the close box each end the dialog with nothing
// stored. (They were refused as OK is, until a valid number was typed.)
TEST_F(BadNumbers, CancelEscapeAndTheCloseBoxEndAToolkitDialogAfterARefusedText) {
  namespace gp = hardcopy::grid_print;
  pt::set_printers({test_printers::a4_recorder()});
  test_printers::forget_printer_choices();
  hardcopy::grid_print_options_reset();
  hardcopy::image_print().printer_available = 1;
  const auto scaling = [] {
    int percent = 0;
    hardcopy::GridPrintOptionGet(gp::scaling, percent, 0);
    return percent;
  };
  struct Dialog {
    const char* what;
    int dialog;
    int field;
    std::function<void()> open;
    std::function<bool()> untouched;
  };
  const std::vector<Dialog> dialogs{
      {"Grid Printing Options", hardcopy::kGridPrintOptionsDialog, 1012, [] { hardcopy::WPrintGridOptions(); },
       [&scaling] { return scaling() == 100; }},
      {"Page Setup", 32010, 1038, [] { hardcopy::WHardcopyOptions(); },
       [] { return hardcopy::printer_setup().initialised == 0; }},
  };
  enum class End { cancel, escape, close_box };
  for (const Dialog& d : dialogs) {
    for (const End end : {End::cancel, End::escape, End::close_box}) {
      SCOPED_TRACE(testing::Message() << d.what
                                      << (end == End::cancel ? ", Cancel" : end == End::escape ? ", Escape" : ", close box"));
      hardcopy::GridPrintOptionStore(gp::scaling, 100, 0);
      const int beeps = pt::beep_count();
      // The user's steps, each after the dialog's loop has run a while on the one before (the
      // refusal gives the focus back from a call of its own).
      pt::respond_to_toolkit_dialog(d.dialog, [&d, end](const pt::ToolkitDialogSeen& seen) {
        const int dialog = d.dialog, field = d.field;
        const auto input = [dialog](const pt::FieldInput& i) { pt::inject(dialog, i); };
        std::vector<std::function<void()>> steps{
            // A sign alone: no number.
            [=] {
              for (const pt::FieldInput& i : test_support::retype(field, "-")) input(i);
            },
            [=] { input(pt::click(1)); },
            [=] {
              if (end == End::cancel) input(pt::click(2));
              if (end == End::escape) input(pt::press_key(field, kEscapeKey));
              if (end == End::close_box) pt::request_close(seen.dialog);
            },
        };
        after_a_while(std::move(steps));
        // Should the dialog stay up for a second, a valid number and OK end it, and the test
        // sees it stored.
        when_still_shown(seen.dialog, std::chrono::steady_clock::now() + std::chrono::seconds(1), [=] {
          for (const pt::FieldInput& i : test_support::retype(field, "50")) input(i);
          input(pt::click(1));
        });
        return std::vector<pt::FieldInput>{};
      });
      // The program's window active again, as the user left it after the dialog before.
      platform::activate_frame(windows::window_slot(0).frame);
      settle();
      windows::ModalAnswer() = 0;
      d.open();
      EXPECT_GT(pt::beep_count(), beeps) << "OK refused the text";
      EXPECT_EQ(windows::ModalAnswer(), 2);
      EXPECT_TRUE(d.untouched());
    }
  }
  hardcopy::image_print().printer_available = 0;
  test_printers::forget_printer_choices();
  hardcopy::grid_print_options_reset();
  pt::restore_printers();
}

// After a refused number, a clicked Cancel ends the dialog whatever its number, with nothing
// stored; Escape and the close box do what the dialog's close row does, and a close row that
// stores what the dialog shows keeps refusing the number: the typical-value table (its Cancel
// is button 1542, its close copies the values once the table was touched) and Analysis Option
// (OK and Apply, no Cancel; its close stores the options).
TEST_F(BadNumbers, AfterARefusedNumberCancelEndsTheDialogAndAStoringCloseStaysRefused) {
  constexpr int kMaterial = 207, kKulhawyButton = 1516, kTargetField = 1398;
  constexpr int kKulhawy = 216, kChiFactor = 1540, kKulhawyOk = 1541, kKulhawyCancel = 1542;
  constexpr double kUntouched = 1234.5678;
  // A rock material whose model has the table, shown in the material dialog, and the table
  // opened by its "..." button.
  const auto open_kulhawy = [] {
    model::ProjectModel& p = project();
    constexpr std::int32_t kModel = 245;
    p.ANALYSISOPTIONS.SELECTEDPILETYPE = 2;
    model::MaterialSet& set = model::material_set(p, 2);
    set.NUMMATERIALS = 1;
    set.MATERIALNAME[1].assign("Rock 1");
    set.MODELNUMBER[1] = kModel;
    std::int32_t soil_type = 1;
    model::GETSOILTYPEFROMMODELNUM(kModel, 2, soil_type);
    set.MATERIALSOILTYPE[1] = soil_type;
    input::DISPLAYLAYERPYINPUT(p, 1);
    dialogs::WDialogSelect(kMaterial);
    dialogs::WDialogPutDouble(kTargetField, kUntouched, "(F15.3)");
    dialogs::WDialogFieldState(kKulhawyButton, 1);
    dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
    settle();
    dialog_driving::click(kMaterial, kKulhawyButton);
    settle();
  };
  const auto target = [] {
    dialogs::WDialogSelect(kMaterial);
    double v = 0.0;
    dialogs::WDialogGetDouble(kTargetField, v);
    return v;
  };
  enum class End { cancel, escape, close_box };
  struct Case {
    const char* what;
    std::function<void()> open;
    int dialog, field, ok, cancel;
    End end;
    bool ends;
    std::function<bool()> untouched;
  };
  const auto max_length = [] { return project().ANALYSISOPTIONS.MAXPILELENGTH == 24.0; };
  const auto kulhawy_untouched = [&target] { return target() == kUntouched; };
  const std::vector<Case> cases{
      {"typical values, Cancel", open_kulhawy, kKulhawy, kChiFactor, kKulhawyOk, kKulhawyCancel, End::cancel, true,
       kulhawy_untouched},
      {"typical values, Escape", open_kulhawy, kKulhawy, kChiFactor, kKulhawyOk, 0, End::escape, false, kulhawy_untouched},
      {"typical values, close box", open_kulhawy, kKulhawy, kChiFactor, kKulhawyOk, 0, End::close_box, false,
       kulhawy_untouched},
      {"Analysis Option, Escape", open_analysis_option, kAnalysisOption, kMaximumLength, kAnalysisOk, 0, End::escape,
       false, max_length},
      {"Analysis Option, close box", open_analysis_option, kAnalysisOption, kMaximumLength, kAnalysisOk, 0,
       End::close_box, false, max_length},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    project().ANALYSISOPTIONS.MINPILELENGTH = 2.0;
    project().ANALYSISOPTIONS.MAXPILELENGTH = 24.0;
    c.open();
    ASSERT_TRUE(shown(c.dialog));
    retype(c.dialog, c.field, "1.2.3");
    int beeps = pt::beep_count();
    press(c.dialog, c.field, c.ok, Press::click);
    ASSERT_TRUE(shown(c.dialog));
    EXPECT_GT(pt::beep_count(), beeps) << "OK refused the number";
    beeps = pt::beep_count();
    if (c.end == End::cancel) {
      press(c.dialog, c.field, c.cancel, Press::click);
    } else if (c.end == End::escape) {
      pt::inject(c.dialog, pt::press_key(0, kEscapeKey));
      settle();
    } else {
      dialog_driving::refused_close(c.dialog);
    }
    EXPECT_EQ(shown(c.dialog), !c.ends);
    if (!c.ends) {
      EXPECT_GT(pt::beep_count(), beeps);
      expect_refused(field_handle(c.dialog, c.field), "1.2.3");
    }
    EXPECT_TRUE(c.untouched());
    hide(c.dialog);
    hide(kMaterial);
  }
}

}  // namespace
}  // namespace input_dialogs_test
