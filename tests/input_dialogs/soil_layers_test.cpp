// The Soil Layers and Downdrag Option dialogs as the user meets them: opened from the Define
// menu on a new project in the program's window, cells typed through the grid's injection,
// Apply, OK and the close box clicked; message boxes answered by responders.

#include "input/soil_layers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cpt/rows.h"
#include "cpt_plot/data_table.h"
#include "cpt_plot/plot_data.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "grid/api.h"
#include "grid/store.h"
#include "input_dialogs_fixture.h"
#include "input/material_state.h"
#include "model/binary_change_check.h"
#include "model/limits.h"
#include "model/new_project.h"
#include "model/project_file_write.h"
#include "model/project_file.h"
#include "model/records_soil.h"
#include "model/unit_constants.h"
#include "model/unit_conversion.h"
#include "platform/dialog_widgets.h"
#include "platform/grid_field.h"
#include "platform/message_boxes.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "recording_driver.h"
#include "run_project_fixture.h"
#include "services/fixed_text.h"
#include "settlement_run/analysis_run.h"
#include "windows/events.h"

namespace soil_layers_test {

namespace pt = platform::testing;

constexpr int kSoilLayersCommand = 40016;
constexpr int kDowndragCommand = 40008;
constexpr int kAdd = 1428;
constexpr int kInsert = 1429;
constexpr int kDelete = 1430;
constexpr int kApply = 1431;
constexpr int kOk = 1432;
constexpr int kGroundLevel = 1434;
constexpr int kWaterDepth = 1433;
constexpr int kDowndragOk = 1407;

struct Layer {
  double top;
  double bottom;
};

class LayerDialogs : public input_dialogs_test::InputDialogs {
 protected:
  static model::SoilLayerTable& layers() { return project().SOILLAYERTABLE; }

  // Layers of material 1 with the given levels.
  static void put_layers(const std::vector<Layer>& table) {
    auto& t = layers();
    t.NUMLAYERS = static_cast<std::int32_t>(table.size());
    for (std::size_t k = 0; k < table.size(); ++k) {
      const int i = static_cast<int>(k) + 1;
      t.LAYERMATERIAL[i] = 1;
      t.LAYERTOP[i] = table[k].top;
      t.LAYERBOTTOM[i] = table[k].bottom;
      t.LAYERTHICKNESS[i] = table[k].top - table[k].bottom;
    }
  }
  static std::vector<Layer> stored_layers() {
    std::vector<Layer> out;
    for (int i = 1; i <= layers().NUMLAYERS; ++i) out.push_back({layers().LAYERTOP[i], layers().LAYERBOTTOM[i]});
    return out;
  }

  static void open_layers() {
    views_test::open_by_command(kSoilLayersCommand);
    pump();
  }
};

// A level of whole or half metres as the grid's level format writes it: two places.
std::string in_two_places(double level) {
  const long hundredths = std::lround(level * 100.0);
  const long whole = std::labs(hundredths) / 100;
  const long part = std::labs(hundredths) % 100;
  return std::string(hundredths < 0 ? "-" : "") + std::to_string(whole) + (part < 10 ? ".0" : ".") +
         std::to_string(part);
}

// The text a cell of the layer grid shows, without the blanks around it.
std::string level_cell_text(int column, int row) {
  dialogs::WDialogSelect(186);
  services::FixedText<32> text = services::FixedText<32>::blank();
  grid::WGridGetCellString(1425, column, row, text.ref());
  std::string_view shown = text.trimmed();
  while (!shown.empty() && shown.front() == ' ') shown.remove_prefix(1);
  return std::string(shown);
}

void expect_layers(const std::vector<Layer>& got, const std::vector<Layer>& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_DOUBLE_EQ(got[k].top, want[k].top) << what << ", top of layer " << k + 1;
    EXPECT_DOUBLE_EQ(got[k].bottom, want[k].bottom) << what << ", bottom of layer " << k + 1;
  }
}

const std::vector<Layer> kThree{{0.0, -10.0}, {-10.0, -20.0}, {-20.0, -30.0}};

// A level typed into the grid and Apply: each layer's top follows the bottom above it. A typed
// level that crosses another (a bottom at or above its top, or at or below the next bottom;
// layer 1's top at or below its bottom) is refused with a box naming the layer and the levels
// it must lie below and above: its cell shows the level it held again and no layer changes.
// Every cell then shows its level in the grid's format, the one typed too ("-15.00", not "-15").
TEST_F(LayerDialogs, ApplyRunsTheLevelRulesOverTheTypedLevels) {
  struct Case {
    const char* what;
    int column;
    int row;
    const char* typed;
    std::vector<Layer> levels;
    std::string refusal;  // the box's text; none for a level taken
  };
  const std::string between_0_and_20 =
      "The bottom level of soil layer 1 must lie below 0.00 m and above -20.00 m. The level typed is not taken.";
  const std::string between_10_and_30 =
      "The bottom level of soil layer 2 must lie below -10.00 m and above -30.00 m. The level typed is not taken.";
  const std::string below_20 =
      "The bottom level of soil layer 3 must lie below its top level, -20.00 m. The level typed is not taken.";
  const std::vector<Case> cases{
      {"new top of layer 1", 3, 1, "2.5", {{2.5, -10.0}, {-10.0, -20.0}, {-20.0, -30.0}}, ""},
      {"top of layer 1 below its bottom", 3, 1, "-12", kThree,
       "The top level of soil layer 1 must lie above its bottom level, -10.00 m. The level typed is not taken."},
      {"top of layer 1 at its bottom", 3, 1, "-10", kThree,
       "The top level of soil layer 1 must lie above its bottom level, -10.00 m. The level typed is not taken."},
      {"bottom of layer 1 above its top", 4, 1, "5", kThree, between_0_and_20},
      {"bottom of layer 1 at its top", 4, 1, "0", kThree, between_0_and_20},
      {"bottom of layer 1 within layer 2", 4, 1, "-15", {{0.0, -15.0}, {-15.0, -20.0}, {-20.0, -30.0}}, ""},
      {"bottom of layer 1 at layer 2's bottom", 4, 1, "-20", kThree, between_0_and_20},
      {"bottom of layer 1 below layer 2", 4, 1, "-25", kThree, between_0_and_20},
      {"bottom of layer 2 above its top", 4, 2, "-5", kThree, between_10_and_30},
      {"bottom of layer 2 within layer 3", 4, 2, "-25", {{0.0, -10.0}, {-10.0, -25.0}, {-25.0, -30.0}}, ""},
      {"bottom of layer 2 below layer 3", 4, 2, "-35", kThree, between_10_and_30},
      {"bottom of the last layer above its top", 4, 3, "-5", kThree, below_20},
      {"bottom of the last layer at its top", 4, 3, "-20", kThree, below_20},
      {"bottom of the last layer lower", 4, 3, "-42", {{0.0, -10.0}, {-10.0, -20.0}, {-20.0, -42.0}}, ""},
  };
  for (const Case& c : cases) {
    put_layers(kThree);
    open_layers();
    const std::size_t boxes = pt::message_boxes_seen().size();
    pt::answer_message_box(platform::box_answer::ok);
    type_cell(186, 1425, c.column, c.row, c.typed);
    // A bottom that crosses is refused as its cell is left, before the press its leaving
    // brought, which the box's modal level then drops; layer 1's top is refused at the press.
    if (c.refusal.empty() || c.column == 3) {
      click(186, kApply);
    } else {
      pt::inject(186, pt::click(kApply));
      for (int i = 0; i < 50 && pt::message_boxes_seen().size() == boxes; ++i) {
        int kind = 0;
        windows::ToolkitEvent event;
        windows::EventWait(kind, event);
        (void)dispatch::dispatch_event(kind, event);
      }
    }
    expect_layers(stored_layers(), c.levels, c.what);
    EXPECT_DOUBLE_EQ(layers().GROUNDELEVATION, c.levels[0].top) << c.what;
    EXPECT_DOUBLE_EQ(field_double(186, kGroundLevel), c.levels[0].top) << c.what;
    for (int i = 1; i <= 3; ++i)
      EXPECT_DOUBLE_EQ(layers().LAYERTHICKNESS[i], c.levels[i - 1].top - c.levels[i - 1].bottom) << c.what;
    if (c.refusal.empty()) {
      EXPECT_EQ(pt::message_boxes_seen().size(), boxes) << c.what;
    } else {
      ASSERT_EQ(pt::message_boxes_seen().size(), boxes + 1) << c.what;
      EXPECT_EQ(pt::message_boxes_seen().back().text, c.refusal) << c.what;
      EXPECT_EQ(pt::message_boxes_seen().back().title, "Fundara") << c.what;
      EXPECT_EQ(pt::message_boxes_seen().back().icon, 3) << c.what;
    }
    // Every cell shows the level stored, the refused one its own again.
    dialogs::WDialogSelect(186);
    for (int i = 1; i <= 3; ++i) {
      double top = 0.0, bottom = 0.0;
      grid::WGridGetCellDouble(1425, 3, i, top);
      grid::WGridGetCellDouble(1425, 4, i, bottom);
      EXPECT_DOUBLE_EQ(top, c.levels[i - 1].top) << c.what << ", row " << i;
      EXPECT_DOUBLE_EQ(bottom, c.levels[i - 1].bottom) << c.what << ", row " << i;
      EXPECT_EQ(level_cell_text(3, i), in_two_places(c.levels[i - 1].top)) << c.what << ", row " << i;
      EXPECT_EQ(level_cell_text(4, i), in_two_places(c.levels[i - 1].bottom)) << c.what << ", row " << i;
    }
    // No layer is zero-thick: the close box closes the dialog.
    pt::reset_dialog_responders();
    close_box(186);
    EXPECT_FALSE(shown(186)) << c.what;
    hide(186);
  }
}

// A moved cell of the layer grid (a change that is no value's) applies the levels typed so far.
TEST_F(LayerDialogs, AMovedCellAppliesTheTypedLevels) {
  put_layers(kThree);
  open_layers();
  type_cell(186, 1425, 3, 1, "2.5");
  // The typing lands in the grid; its own events wait in the queue.
  for (int i = 0; i < 5; ++i) platform::pump(false);
  EXPECT_TRUE(views_test::dispatch_one(windows::kind::field_changed, 0, 1425, 0, 186));
  expect_layers(stored_layers(), {{2.5, -10.0}, {-10.0, -20.0}, {-20.0, -30.0}}, "moved cell");
  dialogs::WDialogSelect(186);
  dialogs::WDialogHide();
}

// OK and the close box run the level rules before they store: a new top of layer 1 typed
// without Apply becomes the ground level (and that of the CPT records), and a bottom typed for
// layer 1 moves the top of layer 2 with it.
TEST_F(LayerDialogs, OkAndTheCloseBoxStoreLinkedLevels) {
  for (const bool by_ok : {true, false}) {
    const std::string what = by_ok ? "OK" : "close box";
    put_layers(kThree);
    open_layers();
    type_cell(186, 1425, 3, 1, "2.5");
    type_cell(186, 1425, 4, 1, "-12");
    if (by_ok) click(186, kOk);
    else close_box(186);
    EXPECT_FALSE(shown(186)) << what;
    EXPECT_EQ(input::ZEROTHICKNESSFLAG(), 0) << what;
    expect_layers(stored_layers(), {{2.5, -12.0}, {-12.0, -20.0}, {-20.0, -30.0}}, what);
    EXPECT_DOUBLE_EQ(layers().GROUNDELEVATION, 2.5) << what;
    for (int c = 1; c <= model::kMaxCptRecords; ++c) EXPECT_DOUBLE_EQ(project().CPTSTORE.CPTGROUNDLEVEL[c], 2.5) << what;
  }
}

// A layer of zero thickness the table holds is kept and refused by OK and by the close box with
// the message; the dialog stays up. A level typed elsewhere does not flatten the layers below it.
TEST_F(LayerDialogs, ZeroThicknessKeepsTheDialogOpen) {
  put_layers({{0.0, -10.0}, {-10.0, -10.0}, {-10.0, -30.0}});
  open_layers();
  type_cell(186, 1425, 4, 3, "-35");
  for (const bool by_ok : {true, false}) {
    const std::size_t boxes = pt::message_boxes_seen().size();
    pt::answer_message_box(platform::box_answer::ok);
    dialog_driving::forget_refreshes();
    if (by_ok) click(186, kOk);
    else close_box(186);
    EXPECT_EQ(views_test::tree_builds(), 0) << "the tree stays as it was";
    ASSERT_EQ(pt::message_boxes_seen().size(), boxes + 1);
    const pt::MessageBoxSeen& box = pt::message_boxes_seen().back();
    EXPECT_EQ(box.text,
              "Soil layer with zero thickness is found. Please check the top and bottom levels of soil layers.");
    EXPECT_EQ(box.title, "Fundara");
    EXPECT_EQ(box.icon, 3);
    EXPECT_EQ(input::ZEROTHICKNESSFLAG(), 1);
    EXPECT_TRUE(shown(186));
  }
  // The refused table is stored as the grid shows it.
  expect_layers(stored_layers(), {{0.0, -10.0}, {-10.0, -10.0}, {-10.0, -35.0}}, "refused");
  dialogs::WDialogSelect(186);
  dialogs::WDialogHide();
}

// Add puts a 5.0 layer below the last with the material of layer 1; Insert before row 1 puts a
// 1.0 layer on top and moves the others down; the buttons follow the count.
TEST_F(LayerDialogs, AddInsertAndDeleteFollowTheCount) {
  layers().NUMLAYERS = 1;
  layers().LAYERMATERIAL[1] = 2;
  layers().LAYERTOP[1] = 0.0;
  layers().LAYERBOTTOM[1] = -30.0;
  open_layers();
  EXPECT_FALSE(enabled(186, kDelete));
  EXPECT_TRUE(enabled(186, kAdd));
  click(186, kAdd);
  expect_layers(stored_layers(), {{0.0, -30.0}, {-30.0, -35.0}}, "Add");
  EXPECT_EQ(layers().LAYERMATERIAL[2], 2);
  EXPECT_TRUE(enabled(186, kDelete));
  close_box(186);

  put_layers({{0.0, -30.0}});
  open_layers();
  click(186, kInsert);
  expect_layers(stored_layers(), {{0.0, -1.0}, {-1.0, -31.0}}, "Insert before row 1");

  // Deleting row 1 keeps the shown levels as they stand.
  pump();
  dialogs::WDialogSelect(186);
  grid::WGridSetCell(1425, 3, 1);
  click(186, kDelete);
  expect_layers(stored_layers(), {{-1.0, -31.0}}, "Delete row 1");
  EXPECT_FALSE(enabled(186, kDelete));
  close_box(186);

  std::vector<Layer> full;
  for (int i = 0; i < model::kMaxLayers; ++i) full.push_back({-1.0 * i, -1.0 * (i + 1)});
  put_layers(full);
  open_layers();
  EXPECT_FALSE(enabled(186, kAdd));
  EXPECT_FALSE(enabled(186, kInsert));
  EXPECT_TRUE(enabled(186, kDelete));
  close_box(186);
}

// After Delete of the first, a middle or the last row, the layer column beside the grid is drawn
// from the levels the grid shows: the level drawn at each layer's top and the last bottom are
// the grid's, and the ground level field shows the first top. The layer below a deleted middle
// one takes its top from the bottom above, as OK would store it.
TEST_F(LayerDialogs, DeleteDrawsTheLevelsTheGridShows) {
  struct Case {
    int row;
    std::vector<Layer> shown;
  };
  const std::vector<Case> cases{
      {1, {{-4.0, -12.0}, {-12.0, -13.0}, {-13.0, -31.0}}},
      {2, {{0.0, -4.0}, {-4.0, -13.0}, {-13.0, -31.0}}},
      {4, {{0.0, -4.0}, {-4.0, -12.0}, {-12.0, -13.0}}},
  };
  // The levels the figure writes: every real text it draws (the water table is left out).
  const auto drawn_levels = [](const graphics_test::RecordingDrivers& rec) {
    std::vector<double> out;
    for (const auto& r : rec.log()) {
      if (r.op != graphics::op::draw_text) continue;
      const int n = std::clamp(r.p.ix[1], 0, static_cast<int>(r.p.text.view().size()));
      const std::string text(r.p.text.view().substr(0, static_cast<std::size_t>(n)));
      char* end = nullptr;
      const double value = std::strtod(text.c_str(), &end);
      if (text.find('.') != std::string::npos && end != text.c_str() && *end == '\0') out.push_back(value);
    }
    return out;
  };
  for (const Case& c : cases) {
    const std::string what = "Delete row " + std::to_string(c.row);
    put_layers({{0.0, -4.0}, {-4.0, -12.0}, {-12.0, -13.0}, {-13.0, -31.0}});
    layers().WATERTABLEDEPTH = 0.0;
    open_layers();
    pt::inject(186, pt::at_cell(pt::click(1425), 3, c.row));
    settle();
    std::vector<double> drawn;
    {
      graphics_test::RecordingDrivers rec;
      click(186, kDelete);
      drawn = drawn_levels(rec);
    }
    std::vector<Layer> grid_levels;
    std::vector<double> want_drawn;
    dialogs::WDialogSelect(186);
    for (int i = 1; i <= 3; ++i) {
      double top = 0.0, bottom = 0.0;
      grid::WGridGetCellDouble(1425, 3, i, top);
      grid::WGridGetCellDouble(1425, 4, i, bottom);
      grid_levels.push_back({top, bottom});
      want_drawn.push_back(top);
    }
    want_drawn.push_back(grid_levels.back().bottom);
    expect_layers(grid_levels, c.shown, what + ", grid");
    EXPECT_EQ(drawn, want_drawn) << what;
    EXPECT_DOUBLE_EQ(field_double(186, kGroundLevel), grid_levels.front().top) << what;
    dialogs::WDialogSelect(186);
    dialogs::WDialogHide();
  }
}

// A layer added takes the resistance limits of the project's units: a new project switched to
// English units holds SI limits in the slots beyond its layers, which the switch does not
// convert; a slot may also hold the limits of a layer deleted before.
TEST_F(LayerDialogs, AnAddedLayerGetsTheLimitsOfTheProjectsUnits) {
  struct Case {
    std::int32_t units;
    double shaft, base;
  };
  for (const Case& c : {Case{model::kUnitsEnglish, 62656.30263269123, 18796890.789807368},
                        Case{model::kUnitsSI, 3000.0, 900000.0}}) {
    if (c.units == model::kUnitsEnglish) {
      // The unit switch of the Units menu.
      model::FUNDARAINPUTUNITCONVERSION(project(), model::kToEnglish);
      project().ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
    } else {
      project().ANALYSISOPTIONS.UNITFLAG = model::kUnitsSI;
      project().TZQZMODELTABLE.FSMAX[2] = 17.0;
      project().TZQZMODELTABLE.FBMAX[2] = 18.0;
    }
    put_layers({{0.0, -30.0}});
    open_layers();
    click(186, kAdd);
    EXPECT_EQ(project().TZQZMODELTABLE.FSMAX[2], c.shaft) << c.units;
    EXPECT_EQ(project().TZQZMODELTABLE.FBMAX[2], c.base) << c.units;
    close_box(186);
  }
}

// Every record a layer keeps besides its material and levels, written with values of its own
// (layer `id`), and compared.
void stamp_layer(model::ProjectModel& p, int row, int id) {
  model::TzQzModelTable& t = p.TZQZMODELTABLE;
  t.TZMODEL[row] = id;
  t.QZMODEL[row] = id + 1;
  t.TZMODULUS[row] = 1000.0 * id;
  t.TZRESIDUALRATIO[row] = 0.1 * id;
  t.QZMODULUS[row] = 2000.0 * id;
  t.QZPOISSON[row] = 0.01 * id;
  t.QZEPS50[row] = 0.001 * id;
  t.FSMAX[row] = 10.0 * id;
  t.FBMAX[row] = 100.0 * id;
  p.SOILLAYERTABLE.DOWNDRAGFLAG[row] = id % 2;
  p.SOILLAYERTABLE.DOWNDRAGLOAD[row] = 50.0 * id;
  model::UserCurveTable& c = p.USERCURVETABLE;
  c.TZPOINTS[row] = 2 + id;
  c.QZPOINTS[row] = 3 + id;
  for (int k = 1; k <= model::kMaxUserCurvePoints; ++k) {
    c.TZRATIO[row][k] = id + k / 100.0;
    c.TZDISP[row][k] = id + k / 1000.0;
    c.QZRATIO[row][k] = id + k / 10000.0;
    c.QZDISP[row][k] = id + k / 100000.0;
  }
  p.LATERALLOADINPUT.PMULTIPLIER[row] = 0.5 * id;
}

// The records of a row as one list of numbers, to compare with what a layer was given.
std::vector<double> layer_records(const model::ProjectModel& p, int row) {
  const model::TzQzModelTable& t = p.TZQZMODELTABLE;
  const model::UserCurveTable& c = p.USERCURVETABLE;
  std::vector<double> out{static_cast<double>(t.TZMODEL[row]), static_cast<double>(t.QZMODEL[row]), t.TZMODULUS[row],
                          t.TZRESIDUALRATIO[row], t.QZMODULUS[row], t.QZPOISSON[row], t.QZEPS50[row], t.FSMAX[row],
                          t.FBMAX[row], static_cast<double>(p.SOILLAYERTABLE.DOWNDRAGFLAG[row]),
                          p.SOILLAYERTABLE.DOWNDRAGLOAD[row], static_cast<double>(c.TZPOINTS[row]),
                          static_cast<double>(c.QZPOINTS[row]), p.LATERALLOADINPUT.PMULTIPLIER[row]};
  for (int k = 1; k <= model::kMaxUserCurvePoints; ++k)
    out.insert(out.end(), {c.TZRATIO[row][k], c.TZDISP[row][k], c.QZRATIO[row][k], c.QZDISP[row][k]});
  return out;
}

// What a new layer gets: a new project's automatic models, no downdrag, the curves from the
// origin, no p-multiplier, and the moduli and limits in the project's units.
std::vector<double> fresh_records(bool english) {
  const double qz_modulus = english ? 300000.0 / model::UnitConstants::kpa_per_ksf : 300000.0;
  const double fs = english ? 62656.30263269123 : 3000.0;
  const double fb = english ? 18796890.789807368 : 900000.0;
  // The material of every layer here is API clay, whose curves do not read the T-Z modulus: a
  // unit switch converts it, kept, as a stress.
  const double tz_modulus = english ? 300000.0 / model::UnitConstants::kpa_per_psf : 300000.0;
  std::vector<double> out{0.0, 0.0, tz_modulus, 0.9, qz_modulus, 0.3, 0.01, fs, fb, 0.0, 0.0, 8.0, 7.0, 0.0};
  const double tz_ratio[] = {0.0, 0.3, 0.5, 0.75, 0.9, 1.0, 0.9, 0.9, 0.0, 0.0};
  const double tz_disp[] = {0.0, 0.0016, 0.0031, 0.005699999999999999, 0.008, 0.01, 0.02, 0.05, 0.0, 0.0};
  const double qz_ratio[] = {0.0, 0.25, 0.5, 0.75, 0.9, 1.0, 1.0, 0.0, 0.0, 0.0};
  const double qz_disp[] = {0.0, 0.002, 0.013, 0.042, 0.073, 0.1, 0.5, 0.0, 0.0, 0.0};
  for (std::size_t k = 0; k < 10; ++k) out.insert(out.end(), {tz_ratio[k], tz_disp[k], qz_ratio[k], qz_disp[k]});
  return out;
}

// Insert, Delete and Add of the Soil Layers dialog: each layer keeps its models, limits,
// downdrag, curves and p-multiplier through the rows moving under it; a new layer, and the slot
// a deleted one leaves, get a new project's in the project's units, whatever the slot held.
TEST_F(LayerDialogs, EachLayerKeepsItsOwnRecordsThroughInsertDeleteAndAdd) {
  struct Press {
    int button;
    int row;  // the grid's current row
  };
  struct Case {
    const char* what;
    std::vector<Press> presses;
    std::vector<int> rows;  // the layer each row then holds, 0 a new one; then the slot after them
  };
  const std::vector<Case> cases{
      {"Insert before row 2", {{kInsert, 2}}, {1, 0, 2, 3, 5}},
      {"Insert before row 1", {{kInsert, 1}}, {0, 1, 2, 3, 5}},
      {"Insert before row 3", {{kInsert, 3}}, {1, 2, 0, 3, 5}},
      {"Delete row 1", {{kDelete, 1}}, {2, 3, 0}},
      {"Delete row 2", {{kDelete, 2}}, {1, 3, 0}},
      {"Delete row 3", {{kDelete, 3}}, {1, 2, 0}},
      {"Add over a slot that holds data", {{kAdd, 1}}, {1, 2, 3, 0, 5}},
      {"Delete row 1, then Add", {{kDelete, 1}, {kAdd, 1}}, {2, 3, 0, 4}},
      {"Delete row 2, then Insert before row 1", {{kDelete, 2}, {kInsert, 1}}, {0, 1, 3, 4}},
  };
  for (const bool english : {false, true}) {
    for (const Case& c : cases) {
      const std::string what = std::string(c.what) + (english ? ", English" : ", SI");
      project().ANALYSISOPTIONS.UNITFLAG = english ? model::kUnitsEnglish : model::kUnitsSI;
      put_layers(kThree);
      // Slots 4 and 5 hold what layers deleted before left there.
      for (int id = 1; id <= 5; ++id) stamp_layer(project(), id, id);
      open_layers();
      for (const Press& press : c.presses) {
        pump();
        dialogs::WDialogSelect(186);
        grid::WGridSetCell(1425, 3, press.row);
        click(186, press.button);
      }
      click(186, kOk);
      ASSERT_FALSE(shown(186)) << what;
      ASSERT_EQ(layers().NUMLAYERS + 1, static_cast<int>(c.rows.size())) << what;
      for (std::size_t k = 0; k < c.rows.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        std::vector<double> want = fresh_records(english);
        if (c.rows[k] != 0) {
          // The last slot, beyond every row here, serves to write out what layer rows[k] was given.
          stamp_layer(project(), model::kMaxLayers, c.rows[k]);
          want = layer_records(project(), model::kMaxLayers);
        }
        EXPECT_EQ(layer_records(project(), row), want) << what << ", row " << row << " should hold layer " << c.rows[k];
      }
    }
  }
}

// A run after Delete computes each remaining layer with its own data: with the clay deleted,
// the sand (downdrag 150 kN, no limits) and the rock (T-Z 5, Q-Z 3, fs-max 333) give the same
// results as a project built with the sand and the rock alone.
TEST_F(LayerDialogs, ARunAfterDeleteUsesTheRemainingLayersOwnData) {
  run_support::RunProjectSpec spec;
  spec.sections = {run_support::SectionSpec{}};
  spec.N = 10;
  spec.Lmax = 12.0;
  const auto levels = run_support::layer_boundaries(spec);
  // The records of each layer of the probe, by its material.
  const auto give = [](model::ProjectModel& p, int row, int material) {
    model::TzQzModelTable& t = p.TZQZMODELTABLE;
    p.SOILLAYERTABLE.LAYERMATERIAL[row] = material;
    p.SOILLAYERTABLE.DOWNDRAGFLAG[row] = material == run_support::kSand ? 1 : 0;
    p.SOILLAYERTABLE.DOWNDRAGLOAD[row] = material == run_support::kSand ? 150.0 : 0.0;
    t.TZMODEL[row] = material == run_support::kClay ? 9 : material == run_support::kRock ? 5 : 0;
    t.QZMODEL[row] = material == run_support::kRock ? 3 : 0;
    t.TZMODULUS[row] = material == run_support::kRock ? 100000.0 : 300000.0;
    t.TZRESIDUALRATIO[row] = 0.9;
    t.QZMODULUS[row] = material == run_support::kRock ? 2.0e6 : 300000.0;
    t.QZPOISSON[row] = material == run_support::kRock ? 0.25 : 0.3;
    t.QZEPS50[row] = material == run_support::kRock ? 0.02 : 0.01;
    t.FSMAX[row] = material == run_support::kClay ? 111.0 : material == run_support::kRock ? 333.0 : 0.0;
    t.FBMAX[row] = material == run_support::kClay ? 5000.0 : material == run_support::kRock ? 20000.0 : 0.0;
    if (material == run_support::kClay) {
      model::UserCurveTable& c = p.USERCURVETABLE;
      c.TZPOINTS[row] = 3;
      c.TZDISP[row][2] = 0.004;
      c.TZRATIO[row][2] = 0.7;
      c.TZDISP[row][3] = 0.02;
      c.TZRATIO[row][3] = 1.0;
    }
  };
  // Rows 1 to 3 clay, sand and rock (first_row 1), or sand and rock alone (first_row 2) at the
  // levels they have under the clay; the rock reaches well below the pile.
  const auto write = [&](const std::string& name, int first_row) {
    auto built = run_support::make_run_project(spec);
    model::SoilLayerTable& soil = built->SOILLAYERTABLE;
    const double tops[] = {0.0, -levels.first, -levels.second};
    const double bottoms[] = {-levels.first, -levels.second, -60.0};
    soil.NUMLAYERS = 4 - first_row;
    for (int material = first_row; material <= 3; ++material) {
      const int row = material - first_row + 1;
      soil.LAYERTOP[row] = tops[material - 1];
      soil.LAYERBOTTOM[row] = bottoms[material - 1];
      soil.LAYERTHICKNESS[row] = tops[material - 1] - bottoms[material - 1];
      give(*built, row, material);
    }
    soil.GROUNDELEVATION = soil.LAYERTOP[1];
    const std::string path = at(name);
    EXPECT_TRUE(run_support::write_project(*built, path));
    return path;
  };
  struct Results {
    std::vector<double> base, shaft;
  };
  const auto run = [&](const std::string& path) {
    settlement_run::RunSettings settings;
    settings.threads = 2;
    const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(project(), path, settings);
    EXPECT_TRUE(report.outcome == settlement_run::RunOutcome::completed ||
                report.outcome == settlement_run::RunOutcome::steps_not_carried)
        << static_cast<int>(report.outcome);
    Results out;
    const model::AxialCapacityResults& r = project().AXIALCAPACITYRESULTS;
    for (int n = 1; n <= spec.N + 1; ++n) {
      out.base.push_back(r.base_capacity_plugged[1][n]);
      out.shaft.push_back(r.shaft_capacity[1][n]);
    }
    return out;
  };

  const std::string alone = write("sand-and-rock.fdr", 2);
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(project(), alone).opened());
  const Results want = run(alone);
  // The toe in the rock bears on it.
  ASSERT_GT(want.base.back(), 0.0);

  const std::string three = write("clay-sand-rock.fdr", 1);
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(project(), three).opened());
  open_layers();
  pump();
  dialogs::WDialogSelect(186);
  grid::WGridSetCell(1425, 3, 1);
  click(186, kDelete);
  click(186, kOk);
  ASSERT_FALSE(shown(186));
  ASSERT_EQ(layers().NUMLAYERS, 2);
  const Results got = run(three);
  EXPECT_EQ(got.base, want.base);
  EXPECT_EQ(got.shaft, want.shaft);
}

// The layer column goes into the dialog's own picture beside the grid, in the layer's material
// colour.
TEST_F(LayerDialogs, TheLayerColumnIsDrawnIntoTheDialogsPicture) {
  static constexpr int kLayerColour = 0x00b400;  // the same green whichever way round the bytes are read
  auto& set = model::material_set(project(), project().ANALYSISOPTIONS.SELECTEDPILETYPE);
  set.NUMMATERIALS = 1;
  set.MATERIALCOLOUR[1] = kLayerColour;
  put_layers({{0.0, -8.0}});
  const auto pixels_of = [this](platform::Handle h, const std::string& name) {
    int width = 0, height = 0;
    std::vector<int> pixels;
    EXPECT_TRUE(pt::grab_to_png(h, at(name)));
    EXPECT_TRUE(pt::read_png(at(name), width, height, pixels));
    return pixels;
  };
  const auto has_layer_colour = [](const std::vector<int>& pixels) {
    return std::find(pixels.begin(), pixels.end(), kLayerColour) != pixels.end();
  };
  open_layers();
  ASSERT_TRUE(shown(186));
  EXPECT_TRUE(has_layer_colour(pixels_of(dialogs::dialog_field(dialogs::dialog_window_by_id(186), 1427), "column.png")));
  click(186, kOk);
}

// A table without layers: Add and Insert each make layer 1 from the ground level down with
// material 1.
TEST_F(LayerDialogs, AnEmptyTableGetsItsFirstLayerFromTheGroundLevel) {
  struct Case {
    int button;
    double bottom;
  };
  for (const Case& c : {Case{kAdd, -2.0}, Case{kInsert, 2.0}}) {
    layers().NUMLAYERS = 0;
    layers().GROUNDELEVATION = 3.0;
    layers().LAYERMATERIAL[1] = 7;
    open_layers();
    click(186, c.button);
    expect_layers(stored_layers(), {{3.0, c.bottom}}, c.button == kAdd ? "Add" : "Insert");
    EXPECT_EQ(layers().LAYERMATERIAL[1], 1);
    close_box(186);
  }
}

// The material menu and the row colours show each layer's material (the last one for a number
// beyond the set, the first for one below it), and OK keeps a number the menu cannot show while
// its row shows the line the dialog showed it at.
TEST_F(LayerDialogs, TheMaterialMenuShowsAndStoresTheLayersMaterials) {
  model::MaterialSet& set = model::material_set(project(), project().ANALYSISOPTIONS.SELECTEDPILETYPE);
  set.NUMMATERIALS = 2;
  set.MATERIALNAME[1].assign("Clay");
  set.MATERIALNAME[2].assign("Sand");
  set.MATERIALCOLOUR[1] = 0x111111;
  set.MATERIALCOLOUR[2] = 0x222222;
  put_layers(kThree);
  layers().LAYERMATERIAL[1] = 9;
  layers().LAYERMATERIAL[3] = -4;
  open_layers();
  EXPECT_EQ(input::MATERIALLISTCOUNT(), 2);
  const auto shown_material = [](int row) {
    int option = 0;
    dialogs::WDialogSelect(186);
    grid::WGridGetCellMenu(1425, 2, row, &option);
    return option;
  };
  EXPECT_EQ(shown_material(1), 2);
  EXPECT_EQ(shown_material(2), 1);
  EXPECT_EQ(shown_material(3), 1);

  const grid::GridRecord* g = grid::grid_of(1425);
  ASSERT_NE(g, nullptr);
  ASSERT_GE(g->columns[0].cellColours.size(), 3u);
  EXPECT_EQ(g->columns[0].cellColours[0].background, 0x222222);
  EXPECT_EQ(g->columns[0].cellColours[2].background, 0x111111);
  click(186, kOk);
  EXPECT_EQ(layers().LAYERMATERIAL[1], 9);
  EXPECT_EQ(layers().LAYERMATERIAL[2], 1);
  EXPECT_EQ(layers().LAYERMATERIAL[3], -4);
}

// A material chosen in a layer's row becomes the layer's and colours the row's first cell with
// the material's colour of the current set.
TEST_F(LayerDialogs, AMaterialChosenInTheGridColoursItsRow) {
  project().ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
  for (const int pile_type : {1, 2}) model::material_set(project(), pile_type).NUMMATERIALS = 3;
  model::material_set(project(), 1).MATERIALCOLOUR[3] = 0x123456;
  model::material_set(project(), 2).MATERIALCOLOUR[3] = 0x654321;
  put_layers(kThree);
  open_layers();
  dialogs::WDialogSelect(186);
  grid::WGridPutCellOption(1425, 2, 2, 3);
  windows::ToolkitEvent event;
  event.value2 = 1425;
  event.value3 = 1;
  event.x = event.y = 2 * (1 << 18) + 2;
  (void)dispatch::dispatch_event(windows::kind::field_changed, event);
  EXPECT_EQ(layers().LAYERMATERIAL[2], 3);
  const grid::GridRecord* g = grid::grid_of(1425);
  ASSERT_NE(g, nullptr);
  ASSERT_GE(g->columns[0].cellColours.size(), 2u);
  EXPECT_EQ(g->columns[0].cellColours[1].background, 0x123456);
  EXPECT_NE(g->columns[0].cellColours[1].flags & 2, 0);
}

// One click on the tick of the bottom row, shown only in part, ticks it: the grid scrolls the
// row into view under the pointer, and the click follows the row.
TEST_F(LayerDialogs, OneClickTicksADowndragRowShownInPart) {
  std::vector<Layer> many;
  for (int k = 0; k < 30; ++k) many.push_back({-1.0 * k, -1.0 * (k + 1)});
  put_layers(many);
  for (int i = 1; i <= 30; ++i) layers().DOWNDRAGFLAG[i] = 0;
  views_test::open_by_command(kDowndragCommand);
  pump();
  dialogs::WDialogSelect(163);
  const grid::GridRecord* g = grid::grid_of(1698);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->firstVisibleRow, 0);
  ASSERT_GT(g->rowsInView, g->visibleRows) << "no row is shown in part";
  const int row = g->visibleRows + 1;
  pt::inject(163, pt::at_cell(pt::click(1698), 1, row));
  dispatch_until(windows::kind::field_changed, 1698);
  pump();
  EXPECT_GT(g->firstVisibleRow, 0) << "the grid did not scroll";
  click(163, kDowndragOk);
  EXPECT_EQ(layers().DOWNDRAGFLAG[row], 1);
  for (int i = 1; i <= 30; ++i) {
    if (i != row) {
      EXPECT_EQ(layers().DOWNDRAGFLAG[i], 0) << i;
    }
  }
}

// Ticking a layer's downdrag shows "  Yes" and opens its value; unticking shows "  No", sets
// the value to 0 and makes it read-only, but for a row the fill showed unticked, which gets back
// what it held. The model follows every row.
TEST_F(LayerDialogs, TheDowndragGridFollowsItsTicks) {
  put_layers(kThree);
  for (int i = 1; i <= 3; ++i) layers().DOWNDRAGFLAG[i] = 0;
  views_test::open_by_command(kDowndragCommand);
  pump();
  dialogs::WDialogSelect(163);
  grid::WGridPutCellDouble(1698, 6, 2, 4.5);
  pt::inject(163, pt::at_cell(pt::click(1698), 1, 2));
  dispatch_until(windows::kind::field_changed, 1698);
  const auto cell = [](int column, int row) {
    services::FixedText<32> text = services::FixedText<32>::blank();
    dialogs::WDialogSelect(163);
    grid::WGridGetCellString(1698, column, row, text);
    return std::string(text.trimmed());
  };
  // The grid may report the cell moved before the value changed; both end in the same rows.
  for (int i = 0; i < 5 && layers().DOWNDRAGFLAG[2] != 1; ++i) dispatch_until(windows::kind::field_changed, 1698);
  EXPECT_EQ(layers().DOWNDRAGFLAG[2], 1);
  EXPECT_EQ(cell(5, 2), "  Yes");
  EXPECT_EQ(cell(5, 1), "  No");
  EXPECT_EQ(layers().DOWNDRAGFLAG[1], 0);

  pt::inject(163, pt::at_cell(pt::click(1698), 1, 2));
  for (int i = 0; i < 5 && layers().DOWNDRAGFLAG[2] != 0; ++i) dispatch_until(windows::kind::field_changed, 1698);
  EXPECT_EQ(layers().DOWNDRAGFLAG[2], 0);
  EXPECT_EQ(cell(5, 2), "  No");
  // Back at the tick the fill showed, the force is what the row held when the tick left it.
  double value = -1.0;
  dialogs::WDialogSelect(163);
  grid::WGridGetCellDouble(1698, 6, 2, value);
  EXPECT_EQ(value, 4.5);
  // Layer 2 ticked and applied as the fill shows it, then cleared: its force is 0.
  layers().DOWNDRAGFLAG[2] = 1;
  layers().DOWNDRAGLOAD[2] = 4.5;
  dialogs::WDialogSelect(163);
  dialogs::WDialogHide();
  views_test::open_by_command(kDowndragCommand);
  pump();
  pt::inject(163, pt::at_cell(pt::click(1698), 1, 2));
  for (int i = 0; i < 5 && layers().DOWNDRAGFLAG[2] != 0; ++i) dispatch_until(windows::kind::field_changed, 1698);
  EXPECT_EQ(layers().DOWNDRAGFLAG[2], 0);
  dialogs::WDialogSelect(163);
  grid::WGridGetCellDouble(1698, 6, 2, value);
  EXPECT_EQ(value, 0.0);
}

// A ticked layer takes the typed force and loses its resistance limits; a layer unticked, which
// held no limits, gets the defaults of the unit system; limits the user set are kept.
TEST_F(LayerDialogs, DowndragLimitsByUnitSystem) {
  struct Case {
    std::int32_t units;
    double shaft;
    double base;
  };
  for (const Case& c : {Case{1, 3000.0, 900000.0}, Case{2, 62656.30263269123, 18796890.789807368}}) {
    project().ANALYSISOPTIONS.UNITFLAG = c.units;
    put_layers(kThree);
    auto& limits = project().TZQZMODELTABLE;
    auto& options = project().SOILLAYERPROPS.OLDLAYEROPTIONS;
    for (int i = 1; i <= 3; ++i) {
      layers().DOWNDRAGFLAG[i] = 0;
      layers().DOWNDRAGLOAD[i] = 0.0;
      options[i][4] = 9;
    }
    layers().DOWNDRAGFLAG[1] = 1;
    layers().DOWNDRAGLOAD[1] = 5.0;
    limits.FSMAX[1] = limits.FBMAX[1] = 0.0;
    limits.FSMAX[2] = 100.0;
    limits.FBMAX[2] = 200.0;
    limits.FSMAX[3] = limits.FBMAX[3] = 50.0;
    // Layer 2 lies on the null material: its row is white.
    model::MaterialSet& set = model::material_set(project(), project().ANALYSISOPTIONS.SELECTEDPILETYPE);
    set.NUMMATERIALS = 2;
    set.MATERIALCOLOUR[1] = 0x123456;
    set.MODELNUMBER[1] = 1;
    set.MODELNUMBER[2] = 100;
    set.MATERIALCOLOUR[2] = 0x654321;
    layers().LAYERMATERIAL[2] = 2;
    views_test::open_by_command(kDowndragCommand);
    pump();
    dialogs::WDialogSelect(163);
    const grid::GridRecord* g = grid::grid_of(1698);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(grid::GridColumnLabelGet(*g, 4), c.units == 1 ? "Thickness (m)" : "Thickness (ft)");
    EXPECT_EQ(grid::GridColumnLabelGet(*g, 6), c.units == 1 ? "Downdrag (kN)" : "Downdrag (kip)");
    for (const int column : {2, 3, 4}) {
      ASSERT_GE(g->columns[column - 1].cellColours.size(), 2u);
      EXPECT_EQ(g->columns[column - 1].cellColours[0].background, 0x123456) << column;
      EXPECT_EQ(g->columns[column - 1].cellColours[1].background, 0xFFFFFF) << column;
    }
    pt::inject(163, pt::at_cell(pt::click(1698), 1, 3));
    for (int i = 0; i < 5 && layers().DOWNDRAGFLAG[3] != 1; ++i) dispatch_until(windows::kind::field_changed, 1698);
    ASSERT_EQ(layers().DOWNDRAGFLAG[3], 1) << c.units;
    pt::inject(163, pt::at_cell(pt::click(1698), 1, 1));
    for (int i = 0; i < 5 && layers().DOWNDRAGFLAG[1] != 0; ++i) dispatch_until(windows::kind::field_changed, 1698);
    ASSERT_EQ(layers().DOWNDRAGFLAG[1], 0) << c.units;
    type_cell(163, 1698, 6, 3, "7.5");
    click(163, kDowndragOk);
    EXPECT_FALSE(shown(163));
    EXPECT_EQ(layers().DOWNDRAGLOAD[1], 0.0) << c.units;
    EXPECT_EQ(limits.FSMAX[1], c.shaft) << c.units;
    EXPECT_EQ(limits.FBMAX[1], c.base) << c.units;
    EXPECT_EQ(options[1][4], 1) << c.units;
    EXPECT_EQ(limits.FSMAX[2], 100.0) << c.units;
    EXPECT_EQ(limits.FBMAX[2], 200.0) << c.units;
    EXPECT_EQ(options[2][4], 9) << c.units;
    EXPECT_EQ(layers().DOWNDRAGLOAD[3], 7.5) << c.units;
    EXPECT_EQ(limits.FSMAX[3], 0.0) << c.units;
    EXPECT_EQ(limits.FBMAX[3], 0.0) << c.units;
    EXPECT_EQ(options[3][4], 0) << c.units;
  }
}

// OK of the Downdrag Option compares the project with its saved file. A file deleted behind the
// program's back is told in the check's box and the project saved again under its name; a file
// in place, or a project never saved, shows nothing.
TEST_F(LayerDialogs, DowndragOkChecksTheSavedProjectFile) {
  const std::string folder = run_support::make_temp_folder();
  const std::string name = folder + "/pier.fdr";
  put_layers(kThree);
  ASSERT_TRUE(model::SAVEINPUTBINARYFILE(project(), name).saved());
  views_test::state().current_project_file = name;
  std::string box_text;
  for (const char c : model::inaccessible_file_box().text)
    if (c != '\r') box_text += c;
  struct Case {
    bool deleted;
    bool untitled;
    bool told;
  };
  for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
    SCOPED_TRACE(testing::Message() << "deleted " << c.deleted << " untitled " << c.untitled);
    if (c.deleted) std::filesystem::remove(name);
    if (c.untitled) views_test::state().current_project_file.clear();
    const std::size_t boxes = pt::message_boxes_seen().size();
    if (c.told) pt::answer_message_box(platform::box_answer::ok);
    views_test::open_by_command(kDowndragCommand);
    pump();
    click(163, kDowndragOk);
    EXPECT_FALSE(shown(163));
    ASSERT_EQ(pt::message_boxes_seen().size(), boxes + (c.told ? 1u : 0u));
    if (c.told) {
      EXPECT_EQ(pt::message_boxes_seen().back().text, box_text);
      EXPECT_EQ(pt::message_boxes_seen().back().title, "Fundara");
      EXPECT_EQ(pt::message_boxes_seen().back().icon, 3);
    }
    EXPECT_EQ(std::filesystem::exists(name), !c.deleted || c.told);
  }
  run_support::remove_temp_folder(folder);
}

// OK hides the dialog first and stores the forces; the change check's box then finds both done
// and the profile not yet redrawn, which follows the box.
TEST_F(LayerDialogs, DowndragOkHidesAndStoresBeforeTheCheckAndRedrawsAfterIt) {
  const std::string folder = run_support::make_temp_folder();
  const std::string name = folder + "/pier.fdr";
  put_layers(kThree);
  for (int i = 1; i <= 3; ++i) layers().DOWNDRAGFLAG[i] = 0;
  ASSERT_TRUE(model::SAVEINPUTBINARYFILE(project(), name).saved());
  views_test::state().current_project_file = name;
  std::filesystem::remove(name);
  views_test::open_by_command(kDowndragCommand);
  pump();
  pt::inject(163, pt::at_cell(pt::click(1698), 1, 2));
  for (int i = 0; i < 5 && layers().DOWNDRAGFLAG[2] != 1; ++i) dispatch_until(windows::kind::field_changed, 1698);
  dialogs::WDialogSelect(163);
  grid::WGridPutCellDouble(1698, 6, 2, 4.5);
  views_test::forget_profile_and_tree();
  bool box_seen = false;
  pt::respond_to_message_box([&](const pt::MessageBoxSeen&) {
    box_seen = true;
    EXPECT_FALSE(shown(163)) << "the dialog is hidden before the check";
    EXPECT_EQ(layers().DOWNDRAGLOAD[2], 4.5) << "the forces are stored before the check";
    EXPECT_FALSE(profile_redrawn()) << "the profile is redrawn after the check";
    return platform::box_answer::ok;
  });
  click(163, kDowndragOk);
  EXPECT_TRUE(box_seen);
  EXPECT_FALSE(shown(163));
  EXPECT_TRUE(profile_redrawn());
  EXPECT_TRUE(std::filesystem::exists(name));
  run_support::remove_temp_folder(folder);
}

// The material colours show on the screen, although the cells that carry them are read-only:
// the colour column of the layer grid, and the layer, name and thickness columns of the
// downdrag grid.
TEST_F(LayerDialogs, ReadOnlyCellsShowTheMaterialColours) {
  constexpr int kColour = 0x2A5C9E;
  model::MaterialSet& set = model::material_set(project(), project().ANALYSISOPTIONS.SELECTEDPILETYPE);
  set.NUMMATERIALS = 1;
  set.MATERIALCOLOUR[1] = kColour;
  set.MODELNUMBER[1] = 101;
  put_layers(kThree);
  struct Case {
    int command, dialog, grid, close;
    std::vector<int> columns;
  };
  for (const Case& c : {Case{kSoilLayersCommand, 186, 1425, kOk, {1}}, Case{kDowndragCommand, 163, 1698, kDowndragOk, {2, 3, 4}}}) {
    views_test::open_by_command(c.command);
    pump();
    const platform::Handle grid = dialogs::dialog_field(dialogs::dialog_window_by_id(c.dialog), c.grid);
    for (const int column : c.columns) {
      for (const int row : {1, 3}) {
        platform::Rect cell;
        ASSERT_TRUE(platform::grid_widget_hooks().cell_rect(grid, column - 1, row - 1, cell)) << c.dialog;
        // Above the text, inside the cell's frame.
        EXPECT_EQ(pt::grab_colour(grid, cell.x + cell.width / 2, cell.y + 2), kColour)
            << "dialog " << c.dialog << ", column " << column << ", row " << row;
      }
    }
    click(c.dialog, c.close);
  }
}

// The CPT is interpreted with the project's water table: a new one typed in Soil Layers reaches
// the CPT and its pore pressure at once on OK and on Apply, without CPT Options.
TEST_F(LayerDialogs, AWaterTableChangeInterpretsTheCptAgain) {
  // u0 at a depth of the shown CPT's working data.
  const auto u0_at = [](double depth) {
    const auto& w = cpt::CPTWORKINGDATA();
    for (int i = 1; i <= w.settings.n; ++i)
      if (w.depth[i] == depth) return w.u0[i];
    ADD_FAILURE() << "no point at " << depth;
    return -1.0;
  };
  for (const bool by_ok : {false, true}) {
    const std::string what = by_ok ? "OK" : "Apply";
    put_layers(kThree);
    layers().WATERTABLEDEPTH = 2.0;
    model::CptStore& s = project().CPTSTORE;
    s.NUMCPT = 1;
    s.DISPLAYEDCPT = 1;
    s.CPTPOINTCOUNT[1] = 7;
    for (int p = 1; p <= 7; ++p) {
      s.CPTDEPTH[1][p] = p - 1.0;
      s.CPTQC[1][p] = 5.0 + p;
      s.CPTFS[1][p] = 50.0 + 5 * p;
      s.CPTU2[1][p] = 10.0 * p;
    }
    s.CPTGROUNDLEVEL[1] = 0.0;
    s.CPTWATERDEPTH[1] = 2.0;
    cpt::CALCULATEDISPLAYCPTDATASIDMORA(project(), 1, project().ANALYSISOPTIONS.UNITFLAG);
    const double u0_deep = u0_at(6.0);
    ASSERT_GT(u0_at(3.0), 0.0) << what;
    ASSERT_GT(u0_deep, 0.0) << what;

    open_layers();
    type(186, kWaterDepth, "4");
    if (by_ok) click(186, kOk);
    else click(186, kApply);
    EXPECT_DOUBLE_EQ(layers().WATERTABLEDEPTH, 4.0) << what;
    EXPECT_DOUBLE_EQ(s.CPTWATERDEPTH[1], 4.0) << what;
    EXPECT_EQ(u0_at(3.0), 0.0) << what << ": above the new water table";
    EXPECT_NEAR(u0_at(6.0), u0_deep / 2.0, 1e-9 * u0_deep) << what << ": 2 m under water instead of 4";
    hide(186);
  }
}

// Soil Layers' OK gives the CPTs the new ground level, and the plots by level follow at once:
// the shown CPT's interpreted copy and the table's level column take the new level.
TEST_F(LayerDialogs, AGroundLevelChangeReachesTheCptPlots) {
  put_layers(kThree);
  model::CptStore& s = project().CPTSTORE;
  s.NUMCPT = 1;
  s.DISPLAYEDCPT = 1;
  s.CPTPOINTCOUNT[1] = 4;
  for (int p = 1; p <= 4; ++p) {
    s.CPTDEPTH[1][p] = p - 1.0;
    s.CPTQC[1][p] = 5.0 + p;
    s.CPTFS[1][p] = 50.0 + 5 * p;
    s.CPTU2[1][p] = 10.0 * p;
  }
  s.CPTGROUNDLEVEL[1] = 0.0;
  s.CPTWATERDEPTH[1] = layers().WATERTABLEDEPTH;
  s.CPTUSELEVELS[1] = 1;
  cpt::CALCULATEDISPLAYCPTDATASIDMORA(project(), 1, project().ANALYSISOPTIONS.UNITFLAG);
  ASSERT_EQ(cpt::CPTWORKINGDATA().settings.ground_level, 0.0);

  open_layers();
  type_cell(186, 1425, 3, 1, "2.5");
  click(186, kOk);
  EXPECT_DOUBLE_EQ(s.CPTGROUNDLEVEL[1], 2.5);
  const capacity::CptWork& work = cpt::CPTWORKINGDATA();
  EXPECT_DOUBLE_EQ(work.settings.ground_level, 2.5);
  for (int p = 1; p <= 4; ++p)
    EXPECT_DOUBLE_EQ(cpt::cpt_table_value(s, 1, work, 2, p, project().ANALYSISOPTIONS.UNITFLAG), 2.5 - (p - 1.0)) << "point " << p;
  hide(186);
}

// A water table typed in Soil Layers reaches every stored CPT and every free position whichever
// button follows it: Delete, which stores the levels and the water table at once, as well as
// Insert and Add. The road "water table, Delete, OK" and the road "Delete, OK, water table, OK"
// leave the same input and give the same run of a bored pile whose sand (UWA CPT) follows CPT 1.
TEST_F(LayerDialogs, AWaterTableTypedBeforeALayerButtonReachesTheCpts) {
  constexpr double kOwn = 1.85;
  run_support::RunProjectSpec spec;
  spec.sections = {run_support::SectionSpec{}};
  spec.N = 8;
  spec.bored = true;
  auto built = run_support::make_run_project(spec);
  model::ProjectModel& p = *built;
  p.MATERIALSET[model::kBoredSet].MODELNUMBER[run_support::kSand] = 228;
  p.MATERIALSET[model::kBoredSet].MATERIALPARAMS[run_support::kSand] = {19.0, 8000.0, 2.0, 0.0, 0.0, 0.0, 0.0, 400.0};
  // A fourth layer, more rock under the pile, for Delete to take.
  model::SoilLayerTable& soil = p.SOILLAYERTABLE;
  soil.NUMLAYERS = 4;
  soil.LAYERMATERIAL[4] = run_support::kRock;
  soil.LAYERTOP[4] = soil.LAYERBOTTOM[3];
  soil.LAYERBOTTOM[4] = soil.LAYERTOP[4] - 10.0;
  soil.LAYERTHICKNESS[4] = 10.0;
  soil.WATERTABLEDEPTH = kOwn;
  model::CptStore& s = p.CPTSTORE;
  s.NUMCPT = 2;
  s.SELECTEDCPT = 1;
  for (const int c : {1, 2}) {
    model::new_cpt_position_options(p, c);
    s.CPTNAME[c] = "CPT-" + std::to_string(c);
    s.CPTPOINTCOUNT[c] = 40;
    for (int i = 1; i <= 40; ++i) {
      s.CPTDEPTH[c][i] = 0.5 * i;
      s.CPTQC[c][i] = 8.0 + 0.37 * ((i * 7) % 23) + 0.01 * c;
      s.CPTFS[c][i] = 60.0 + 13.0 * ((i * 5) % 11);
      s.CPTU2[c][i] = 20.0 + 17.0 * ((i * 3) % 13);
    }
  }
  for (int c = 1; c <= model::kMaxCptRecords; ++c) s.CPTWATERDEPTH[c] = kOwn;
  const std::string file = at("uwa.fdr");
  ASSERT_TRUE(run_support::write_project(p, file));

  // Soil Layers with the water table typed (or not), the cursor on the last row, a button, OK.
  const auto layers_then = [](int button, bool water) {
    open_layers();
    if (water) type(186, kWaterDepth, "3.25");
    pump();
    dialogs::WDialogSelect(186);
    grid::WGridSetCell(1425, 3, layers().NUMLAYERS);
    click(186, button);
    click(186, kOk);
    ASSERT_FALSE(shown(186));
  };
  const auto shaft = [this] {
    const std::string run_file = at("run.fdr");
    const std::vector<std::byte> input = model::project_file_bytes(project()).bytes;
    settlement_run::RunSettings settings;
    settings.threads = 2;
    EXPECT_TRUE(run_support::write_project(project(), run_file));
    const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(project(), run_file, settings);
    EXPECT_EQ(report.outcome, settlement_run::RunOutcome::completed) << report.message.text.trimmed();
    const auto& q = project().AXIALCAPACITYRESULTS.shaft_capacity[1];
    return std::pair{input, std::vector<double>(q.begin(), q.end())};
  };
  for (const int button : {kDelete, kInsert, kAdd}) {
    const std::string what = button == kDelete ? "Delete" : button == kInsert ? "Insert" : "Add";
    ASSERT_TRUE(views_test::open_project(file)) << what;
    layers_then(button, true);
    EXPECT_EQ(layers().WATERTABLEDEPTH, 3.25) << what;
    for (int c = 1; c <= model::kMaxCptRecords; ++c)
      EXPECT_EQ(project().CPTSTORE.CPTWATERDEPTH[c], 3.25) << what << ", CPT position " << c;
    const auto typed_first = shaft();

    ASSERT_TRUE(views_test::open_project(file)) << what;
    layers_then(button, false);
    open_layers();
    type(186, kWaterDepth, "3.25");
    click(186, kOk);
    const auto typed_after = shaft();
    EXPECT_TRUE(typed_first.first == typed_after.first) << what << ": the two roads leave other input";
    EXPECT_EQ(typed_first.second, typed_after.second) << what;
  }
}

}  // namespace soil_layers_test
