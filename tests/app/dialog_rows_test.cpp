// The dialogs' push buttons and close requests as the event loop dispatches them: real clicks,
// close boxes and Escape on stand-in dialogs with the numbers and buttons of the program's
// dialogs, recorders in the entry table's named routines. The design presets, the table
// export and print, and the start-up dialog's close.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analyze_command.h"
#include "app_state.h"
#include "button_rows.h"
#include "design_presets.h"
#include "field_change_rows.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/trees.h"
#include "dialogs/show.h"
#include "entries.h"
#include "event_dispatch.h"
#include "grid/api.h"
#include "services/fixed_text.h"
#include "grid_column_dialog.h"
#include "main_window.h"
#include "main_window_driver.h"
#include "open_window.h"
#include "platform/testing.h"
#include "platform/testing_desktop.h"
#include "platform/message_boxes.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "recent_files.h"
#include "result_dialog_rows.h"
#include "windows/events.h"

namespace {

using namespace main_window_test;
namespace pt = platform::testing;

constexpr int kEscapeKey = 27;

// A stand-in dialog: a caption with a close box and one push button per number.
std::string stand_in(int dialog, const std::vector<int>& buttons, const std::string& more = {}) {
  std::ostringstream text;
  text << "dialog " << dialog << " popup caption sysmenu\n  size 400 200\n";
  int x = 5;
  int y = 5;
  for (const int b : buttons) {
    text << "  BUTTON " << b << ' ' << x << ' ' << y << " 40 14 \"B" << b << "\" pushbutton tabstop\n";
    x += 45;
    if (x > 340) {
      x = 5;
      y += 18;
    }
  }
  text << more << "end\n";
  return text.str();
}

// Dialogs of later parts, with the buttons the rows press. The tables carry a grid of two
// columns and three rows.
std::string stand_ins() {
  const std::map<int, std::vector<int>> dialogs{
      {101, {1347, 1348}}, {195, {1029, 1557, 1707}}, {168, {1305}}, {169, {1304}}, {164, {1529}},
      {167, {1306}}, {170, {1303}}, {176, {1387}}, {192, {1488}}, {197, {1635, 1636}},
      {161, {1390, 1402, 1403}}, {163, {1407}}, {208, {1397, 1410, 1412, 1354}}, {207, {1422, 1423}},
      {214, {1526, 1538}}, {216, {1541, 1542}}, {218, {1545, 1546}}, {220, {1550, 1551}},
      {227, {1554, 1563}}, {229, {1566, 1567}}, {232, {1573, 1572}}, {234, {1581, 1580}},
      {186, {1428, 1429, 1430, 1431, 1432}}, {242, {1676, 1687, 1744, 1639}},
      {266, {1653, 1654, 1655, 1656, 1657}}, {268, {1669, 1670, 1671, 1672, 1673}},
      {222, {1561, 1562}}, {281, {1576, 1577, 1677}}, {270, {1731, 1732}}, {255, {1141}},
      {260, {1010, 1011}}, {256, {1644, 1645, 1675, 1641, 1642}}, {264, {1594, 1595}},
      {275, {1034, 1037}}, {103, {1584, 1199}}, {241, {1586, 1589}}, {194, {1179, 1518, 1519}},
      {244, {1616, 1617, 1609, 1615}}, {245, {1622, 1620, 1621}}, {250, {1627, 1625, 1626}},
      {288, {1738, 1735, 1736}}, {283, {1611}}, {276, {1708, 1709}}, {278, {1711}},
      {280, {1716, 1352}}, {284, {}}, {286, {}}, {148, {}}, {108, {}}, {190, {}}};
  std::string text;
  for (const auto& [dialog, buttons] : dialogs) text += stand_in(dialog, buttons);
  // Table 180 with its grid, export and print buttons.
  text += stand_in(180, {1196, 1724}, "  KVQGRID 1195 5 60 220 80 \"\" 0x200 tabstop\n");
  text += "extension 180\n[Grids]\n1195 2 3 111\nend\n";
  return text;
}

const std::set<std::string>& routine_names() {
  static const std::set<std::string> names{
      "SAVETITLEINFO", "SAVEOPTIONINFO", "SAVEDESIGNAPPROACHINPUT", "SAVEENDBEARINGOPTION",
      "SAVEDISPLAYSETTINGDIALOG", "SAVENSFOPTION", "CHECKINPUTBINARYFILECHANGE", "RESETRESULTSTOOLBAR",
      "ADDPYMAT", "DELETEPYMAT", "SAVEPYMAT", "APPLYPYMAT", "DISPLAYLAYERPYINPUT", "GETMODELNUMFROMMENUNUM",
      "LOADROWETYPICALVALUE", "LOADWILLIAMTYPICALVALUE", "LOADWILLIAMTYPICALBETA", "LOADPELLSPARATYPICALVALUE",
      "LOADKULHAWYTYPICALVALUE", "LOADGENERALTYPICALVALUE", "LOADAPITYPICALVALUE", "LOADAPIRP2GEOTYPICALVALUE",
      "SAVECHECKBOXTYPICALVALUEPELLS", "SAVECHECKBOXTYPICALVALUEKULHAWY", "SAVECHECKBOXTYPICALVALUEROWE",
      "SAVECHECKBOXTYPICALVALUEGENERAL", "SAVECHECKBOXTYPICALVALUEWILLIAM", "SAVECHECKBOXWILLIAMBETA",
      "SAVECHECKBOXTYPICALVALUEAPISAND", "SAVECHECKBOXTYPICALVALUEAPISANDRP2GEO", "ADDPYLAYERS", "INSERTPYLAYERS",
      "DELETEPYLAYERS", "APPLYPYLAYERS", "SAVEPYLAYERS", "ADDPILESECTION", "DELETEPILESECTION", "SAVEPILESECTION",
      "UPDATEPILESECTIONLIST", "SAVEPILELOAD", "LOADPILELENGTHSETTLEMENT", "SAVEPILELENGTHSETTLEMENT",
      "SAVETZQZCURVEMODEL", "LOADTZQZCURVEMODEL", "LOADUSERDEFINEDTZMODEL", "SAVEUSERDEFINEDTZMODEL",
      "ADDUSERDEFINEDTZMODEL", "DELETEUSERDEFINEDTZMODEL", "LOADUSERDEFINEDQZMODEL", "SAVEUSERDEFINEDQZMODEL",
      "ADDUSERDEFINEDQZMODEL", "DELETEUSERDEFINEDQZMODEL", "IMPORTCPTFILEFUNDARA", "OPENCPTFILEFUNDARA",
      "SAVECPTFILEMANAGER", "DELETECPTFILE", "LOADCPTDATAEDITDIALOG", "CLOSECPTDATAEDITDIALOG",
      "LOADCPTOPTIONDIALOG", "SAVECPTOPTIONDIALOG", "OPENPLOTSELECTION", "CLOSEPLOTSELECTION", "UPDATEPLOTCPTDATA",
      "RUNFUNDARA", "UPDATEOUTPUTWINDOW", "SAVEPLOTSELECTION", "UPDATEFUNDARAMULTIPLEPLOT",
      "UPDATEFUNDARADESIGNPLOT", "UPDATEPSCURVEDIALOG", "UPDATEAFCURVEDIALOG", "UPDATETZCURVEPLOT",
      "UPDATEQZCURVEPLOT", "UPDATEPSCURVEDIALOGFLEMING", "SAVEROCKSOCKETLATINPUTS", "LOADROCKSOCKETLATINPUTS",
      "SAVEROCKSOCKETLATMETHOD", "SAVESHORTPILEINPUTS", "LOADSHORTPILEINPUTS", "DRAWSHORTPILE"};
  return names;
}

class ButtonRows : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    app::UNLOCKFUNDARAINPUT(1);
    for (const auto& d : grid_support::resources_register(grid_support::kColumnDialog, "stand_ins.fres"))
      ADD_FAILURE() << services::diagnostic_text(d);
    for (const auto& d : grid_support::resources_register(stand_ins(), "stand_ins.fres"))
      ADD_FAILURE() << services::diagnostic_text(d);
    app::reset_result_dialog_state();
    app::app_state().project.DESIGNFACTORS.STANDARD = 3;
    app::app_state().project.ANALYSISOPTIONS.UNITFLAG = 1;
    app::app_state().project.ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
    for (const std::string& name : routine_names()) {
      app::entries().routines[name] = [this, name](std::span<const std::int32_t> arguments) {
        std::string call = name;
        for (const std::int32_t a : arguments) {
          call += ' ';
          call += std::to_string(a);
        }
        entry_calls().push_back(call);
        const auto answer = answers_.find(name);
        return answer == answers_.end() ? 0 : answer->second;
      };
    }
    app::entries().PILEGROUNDPROFILEWITHRESULTS = [](std::int32_t layer) {
      entry_calls().push_back("PILEGROUNDPROFILEWITHRESULTS " + std::to_string(layer));
    };
  }

  static void open(int dialog) {
    dialogs::WDialogLoad(dialog);
    dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
    for (int i = 0; i < 3; ++i) platform::pump(false);
  }
  static void hide_dialog(int dialog) {
    dialogs::WDialogSelect(dialog);
    dialogs::WDialogHide();
  }
  static bool shown(int dialog) {
    const platform::Handle h = dialogs::dialog_window_by_id(dialog);
    return h != platform::Handle::none && platform::is_shown(h);
  }
  // Runs the loop's dispatch until the push button (2: the close request) has been handled.
  static void dispatch_until_button(int button) {
    for (int i = 0; i < 200; ++i) {
      int kind = 0;
      windows::ToolkitEvent event;
      windows::EventWait(kind, event);
      (void)app::dispatch_event(kind, event);
      if (kind == windows::kind::push_button && event.value1 == button) return;
    }
    ADD_FAILURE() << "button " << button << " never arrived";
  }
  static void click(int dialog, int button) {
    pt::inject(dialog, pt::click(button));
    dispatch_until_button(button);
  }
  static void close_box(int dialog) {
    pt::request_close(dialogs::dialog_window_by_id(dialog));
    dispatch_until_button(app::kCloseButton);
  }
  static void escape(int dialog) {
    pt::inject(dialog, pt::press_key(0, kEscapeKey));
    dispatch_until_button(app::kCloseButton);
  }

  std::map<std::string, std::int32_t> answers_;
};

struct ButtonCase {
  int dialog;
  int button;
  std::vector<std::string> calls;
  bool hides;
};

const std::vector<ButtonCase>& button_cases() {
  const std::string tree = "LOADFUNDARAINPUTTREEVIEW";
  const std::string profile = "PILEGROUNDPROFILE 0";
  static const std::vector<ButtonCase> cases{
      {101, 1347, {"SAVETITLEINFO"}, true},
      {101, 1348, {"SAVETITLEINFO", "LOADTITLEINFO"}, false},
      {195, 1029, {"SAVEOPTIONINFO", tree, profile}, true},
      {195, 1557, {"SAVEOPTIONINFO", "LOADOPTIONINFO"}, false},
      {195, 1707, {"LOADDESIGNAPPROACHINFO 3"}, false},
      {168, 1305, {"SAVEDESIGNAPPROACHINPUT"}, true},
      {169, 1304, {"SAVEDESIGNAPPROACHINPUT"}, true},
      {164, 1529, {"SAVEDESIGNAPPROACHINPUT"}, true},
      {167, 1306, {"SAVEDESIGNAPPROACHINPUT"}, true},
      {170, 1303, {"SAVEDESIGNAPPROACHINPUT"}, true},
      {176, 1387, {"SAVEDESIGNAPPROACHINPUT"}, true},
      {192, 1488, {"SAVEDESIGNAPPROACHINPUT"}, true},
      {197, 1635, {"SAVEENDBEARINGOPTION"}, true},
      {197, 1636, {"SAVEENDBEARINGOPTION", "LOADENDBEARINGOPTION"}, false},
      {161, 1390, {"SAVEDISPLAYSETTINGDIALOG", profile}, true},
      {163, 1407, {"SAVENSFOPTION", "CHECKINPUTBINARYFILECHANGE", "RESETRESULTSTOOLBAR 0", profile}, true},
      {208, 1397, {"ADDPYMAT"}, false},
      {208, 1410, {"DELETEPYMAT"}, false},
      {208, 1412, {"DISPLAYLAYERPYINPUT 0"}, false},
      {208, 1354, {profile}, true},
      {207, 1422, {"APPLYPYMAT", "DISPLAYLAYERPYINPUT 0"}, false},
      {207, 1423, {"SAVEPYMAT", tree}, true},
      {214, 1526, {"SAVECHECKBOXTYPICALVALUEPELLS"}, true},
      {216, 1541, {"SAVECHECKBOXTYPICALVALUEKULHAWY"}, true},
      {218, 1545, {"SAVECHECKBOXTYPICALVALUEROWE"}, true},
      {220, 1550, {"SAVECHECKBOXTYPICALVALUEGENERAL"}, true},
      {227, 1554, {"SAVECHECKBOXTYPICALVALUEWILLIAM"}, true},
      {229, 1566, {"SAVECHECKBOXWILLIAMBETA"}, true},
      {232, 1573, {"SAVECHECKBOXTYPICALVALUEAPISAND"}, true},
      {234, 1581, {"SAVECHECKBOXTYPICALVALUEAPISANDRP2GEO"}, true},
      {214, 1538, {}, true},
      {216, 1542, {}, true},
      {218, 1546, {}, true},
      {220, 1551, {}, true},
      {227, 1563, {}, true},
      {229, 1567, {}, true},
      {232, 1572, {}, true},
      {234, 1580, {}, true},
      {186, 1428, {"ADDPYLAYERS"}, false},
      {186, 1429, {"INSERTPYLAYERS"}, false},
      {186, 1430, {"DELETEPYLAYERS"}, false},
      {186, 1431, {"APPLYPYLAYERS"}, false},
      {186, 1432, {"SAVEPYLAYERS", tree}, true},
      {242, 1676, {"SAVETZQZCURVEMODEL"}, true},
      {242, 1687, {"SAVETZQZCURVEMODEL", "LOADTZQZCURVEMODEL"}, false},
      {242, 1744, {"LOADUSERDEFINEDTZMODEL"}, false},
      {242, 1639, {"LOADUSERDEFINEDQZMODEL"}, false},
      {266, 1653, {"ADDUSERDEFINEDTZMODEL"}, false},
      {266, 1654, {"DELETEUSERDEFINEDTZMODEL"}, false},
      {266, 1655, {"SAVEUSERDEFINEDTZMODEL"}, false},
      {266, 1656, {"SAVEUSERDEFINEDTZMODEL", "LOADUSERDEFINEDTZMODEL"}, false},
      {266, 1657, {"SAVEUSERDEFINEDTZMODEL"}, true},
      {268, 1669, {"ADDUSERDEFINEDQZMODEL"}, false},
      {268, 1670, {"DELETEUSERDEFINEDQZMODEL"}, false},
      {268, 1671, {"SAVEUSERDEFINEDQZMODEL"}, false},
      {268, 1672, {"SAVEUSERDEFINEDQZMODEL", "LOADUSERDEFINEDQZMODEL"}, false},
      {268, 1673, {"SAVEUSERDEFINEDQZMODEL"}, true},
      {app::kInputPanel, 1362, {"ADDPILESECTION"}, false},
      {app::kInputPanel, 1364, {"DELETEPILESECTION"}, false},
      {app::kInputPanel, 1438, {"LOADPILESECTION"}, false},
      {222, 1561, {"SAVEPILESECTION", profile, "UPDATEPILESECTIONLIST", tree}, true},
      {222, 1562, {"SAVEPILESECTION", "LOADPILESECTION"}, false},
      {281, 1576, {"SAVEPILELOAD", "LOADPILELOAD"}, false},
      {281, 1577, {"SAVEPILELOAD", profile}, true},
      {281, 1677, {"LOADPILELENGTHSETTLEMENT"}, false},
      {270, 1731, {"SAVEPILELENGTHSETTLEMENT"}, true},
      {270, 1732, {"SAVEPILELENGTHSETTLEMENT", "LOADPILELENGTHSETTLEMENT"}, false},
      {255, 1141, {}, true},
      {260, 1010, {"IMPORTCPTFILEFUNDARA 1"}, true},
      {260, 1011, {}, true},
      {256, 1644, {"DELETECPTFILE 0"}, false},
      {256, 1645, {"LOADCPTDATAEDITDIALOG 0"}, false},
      {256, 1675, {"LOADCPTOPTIONDIALOG 0"}, false},
      {256, 1641, {"SAVECPTFILEMANAGER"}, true},
      {256, 1642, {"SAVECPTFILEMANAGER", "LOADCPTFILEMANAGER"}, false},
      {264, 1594, {"SAVECPTOPTIONDIALOG 0", "LOADCPTOPTIONDIALOG 0"}, false},
      {264, 1595, {"SAVECPTOPTIONDIALOG 0"}, true},
      {275, 1034, {"CLOSEPLOTSELECTION", "UPDATEPLOTCPTDATA 1"}, true},
      {275, 1037, {"CLOSEPLOTSELECTION", "OPENPLOTSELECTION 1"}, false},
      // Result, chart and tool dialogs (the curve grids' rows are counted 0 here: the redraw
      // still follows where it always does).
      {103, 1584, {"UPDATETZCURVEPLOT"}, false},
      {103, 1199, {}, true},
      {241, 1586, {"UPDATEQZCURVEPLOT"}, false},
      {241, 1589, {}, true},
      {194, 1179, {"UPDATEOUTPUTWINDOW"}, true},
      {194, 1518, {"UPDATEFUNDARAMULTIPLEPLOT"}, false},
      {194, 1519, {}, false},
      {244, 1616, {"UPDATEFUNDARADESIGNPLOT"}, false},
      {244, 1609, {"UPDATEFUNDARADESIGNPLOT"}, false},
      {244, 1615, {}, false},
      {244, 1617, {}, true},
      {245, 1620, {"UPDATEPSCURVEDIALOG"}, false},
      {245, 1621, {"UPDATEPSCURVEDIALOG"}, false},
      {245, 1622, {}, true},
      {250, 1625, {"UPDATEAFCURVEDIALOG"}, false},
      {250, 1626, {"UPDATEAFCURVEDIALOG"}, false},
      {250, 1627, {}, true},
      {288, 1735, {"UPDATEPSCURVEDIALOGFLEMING"}, false},
      {288, 1736, {"UPDATEPSCURVEDIALOGFLEMING"}, false},
      {288, 1738, {}, true},
      {283, 1611, {"SAVEPLOTSELECTION", "UPDATEOUTPUTWINDOW"}, true},
      {276, 1708, {"SAVEROCKSOCKETLATINPUTS"}, true},
      {276, 1709, {"SAVEROCKSOCKETLATINPUTS", "LOADROCKSOCKETLATINPUTS"}, false},
      {278, 1711, {"SAVEROCKSOCKETLATMETHOD"}, true},
      {280, 1716, {"SAVESHORTPILEINPUTS", "DRAWSHORTPILE"}, true},
      {280, 1352, {"SAVESHORTPILEINPUTS", "LOADSHORTPILEINPUTS"}, false},
  };
  return cases;
}

TEST_F(ButtonRows, EveryButtonCallsItsRoutinesInOrderAndHidesItsDialog) {
  for (const ButtonCase& c : button_cases()) {
    SCOPED_TRACE(testing::Message() << "dialog " << c.dialog << " button " << c.button);
    open(c.dialog);
    ASSERT_TRUE(shown(c.dialog));
    entry_calls().clear();
    click(c.dialog, c.button);
    EXPECT_EQ(entry_calls(), c.calls);
    EXPECT_EQ(shown(c.dialog), !c.hides);
    // A dialog left up would hold the main window's input panel disabled.
    if (shown(c.dialog) && c.dialog != app::kInputPanel) hide_dialog(c.dialog);
  }
}

// A zero-thickness layer and a refused material keep their dialogs up; the close of the
// material dialog rebuilds the tree all the same.
TEST_F(ButtonRows, RefusedSavesKeepTheirDialogsUp) {
  answers_["SAVEPYLAYERS"] = app::kZeroThicknessFlag;
  answers_["SAVEPYMAT"] = 1;
  open(186);
  pt::answer_message_box(platform::box_answer::ok);
  click(186, 1432);
  EXPECT_EQ(entry_calls(), std::vector<std::string>{"SAVEPYLAYERS"});
  EXPECT_TRUE(shown(186));
  ASSERT_FALSE(pt::message_boxes_seen().empty());
  EXPECT_EQ(pt::message_boxes_seen().back().text,
            "Soil layer with zero thickness is found. Please check the top and bottom levels of soil layers.");
  EXPECT_EQ(pt::message_boxes_seen().back().title, "Fundara");
  pt::answer_message_box(platform::box_answer::ok);
  entry_calls().clear();
  close_box(186);
  EXPECT_EQ(entry_calls(), std::vector<std::string>{"SAVEPYLAYERS"});
  EXPECT_TRUE(shown(186));

  open(207);
  entry_calls().clear();
  click(207, 1423);
  EXPECT_EQ(entry_calls(), std::vector<std::string>{"SAVEPYMAT"});
  EXPECT_TRUE(shown(207));
  entry_calls().clear();
  close_box(207);
  EXPECT_EQ(entry_calls(), (std::vector<std::string>{"SAVEPYMAT", "LOADFUNDARAINPUTTREEVIEW"}));
  EXPECT_TRUE(shown(207));
}

struct CloseCase {
  int dialog;
  std::vector<std::string> calls;
  bool hides;
};

// Closes with INPUTSTEP 10: the dialog's own row, then the start-up dialog hidden (not shown).
TEST_F(ButtonRows, TheCloseBoxAndEscapeRunTheDialogsRow) {
  const std::string profile = "PILEGROUNDPROFILE 0";
  const std::vector<CloseCase> cases{
      {164, {"SAVEDESIGNAPPROACHINPUT"}, true},
      {192, {"SAVEDESIGNAPPROACHINPUT"}, true},
      {186, {"SAVEPYLAYERS", "LOADFUNDARAINPUTTREEVIEW"}, true},
      {195, {"SAVEOPTIONINFO", "LOADFUNDARAINPUTTREEVIEW", profile}, true},
      {197, {"SAVEENDBEARINGOPTION"}, true},
      {207, {"SAVEPYMAT", "LOADFUNDARAINPUTTREEVIEW"}, true},
      {208, {profile}, true},
      {214, {"SAVECHECKBOXTYPICALVALUEPELLS"}, true},
      {234, {"SAVECHECKBOXTYPICALVALUEAPISANDRP2GEO"}, true},
      {222, {"SAVEPILESECTION", profile, "UPDATEPILESECTIONLIST", "LOADFUNDARAINPUTTREEVIEW"}, true},
      {242, {"SAVETZQZCURVEMODEL"}, true},
      {256, {"SAVECPTFILEMANAGER"}, true},
      {264, {"SAVECPTOPTIONDIALOG 0"}, true},
      {266, {"SAVEUSERDEFINEDTZMODEL"}, true},
      {268, {"SAVEUSERDEFINEDQZMODEL"}, true},
      {270, {"SAVEPILELENGTHSETTLEMENT"}, true},
      {275, {"CLOSEPLOTSELECTION", "UPDATEPLOTCPTDATA 1"}, true},
      {281, {"SAVEPILELOAD", profile}, true},
      {103, {}, true},
      {180, {}, true},
      {194, {"UPDATEOUTPUTWINDOW"}, true},
      {283, {"SAVEPLOTSELECTION", "UPDATEOUTPUTWINDOW"}, true},
      {284, {"UPDATEFUNDARAMULTIPLEPLOT"}, true},
      {286, {"UPDATEFUNDARADESIGNPLOT"}, true},
      {276, {"SAVEROCKSOCKETLATINPUTS"}, true},
      {278, {"SAVEROCKSOCKETLATMETHOD"}, true},
      {280, {"SAVESHORTPILEINPUTS", "DRAWSHORTPILE"}, true},
      // Dialogs without a row stay up; they have buttons of their own.
      {255, {}, false},
      {260, {}, false},
  };
  for (const bool by_escape : {false, true}) {
    for (const CloseCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "dialog " << c.dialog << (by_escape ? " Escape" : " close box"));
      open(c.dialog);
      entry_calls().clear();
      if (by_escape) {
        escape(c.dialog);
      } else {
        close_box(c.dialog);
      }
      EXPECT_EQ(entry_calls(), c.calls);
      EXPECT_EQ(shown(c.dialog), !c.hides);
      if (shown(c.dialog)) hide_dialog(c.dialog);
    }
  }
}

// The edited curve's style and line type come back from the Edit Plot Setting dialogs' close.
TEST_F(ButtonRows, ThePlotSettingCloseKeepsTheEditedCurvesStyle) {
  auto& plot = app::app_state().project.PLOTSETTINGS;
  plot.SECTIONLINETYPE[2] = 0;
  plot.CURVELINETYPE[3] = 0;
  app::edited_load_case_curve() = 2;
  app::edited_design_curve() = 3;
  // Neither stand-in has the spin or the combo: the style reads 0, the line type "dashed".
  open(284);
  close_box(284);
  open(286);
  close_box(286);
  EXPECT_EQ(plot.SECTIONLINETYPE[2], 2);
  EXPECT_EQ(plot.CURVELINETYPE[3], 2);
  EXPECT_EQ(plot.SECTIONLINETYPE[1], 0);
}

struct StepCase {
  std::int32_t step;
  int panel_run;
  std::vector<std::string> calls;
  std::int32_t step_after;
  int hidden;  // the dialog the step hides (0 none)
};

// Every code of the step table after a close of a dialog without a row of its own.
TEST_F(ButtonRows, TheCloseFallsBackOnTheInputStep) {
  const std::string profile = "PILEGROUNDPROFILE 0";
  const std::vector<StepCase> cases{
      {10, 0, {}, 10, app::kStartupDialog},
      {11, 0, {"SAVETITLEINFO", profile}, 11, 101},
      {12, 0, {profile}, 12, 0},
      {47, 0, {}, 47, 148},
      {57, 0, {}, 57, 108},
      {58, 0, {}, 58, 190},
      {61, 0, {}, 61, 0},
      {71, 0, {"SAVEDISPLAYSETTINGDIALOG", profile}, 71, 161},
      {71, 1, {"SAVEDISPLAYSETTINGDIALOG", "PILEGROUNDPROFILEWITHRESULTS 0"}, 71, 161},
      {121, 0, {"SAVENSFOPTION", profile}, 121, 163},
      {25, 0, {profile}, 21, 0},
      {26, 0, {profile}, 23, 0},
      {45, 0, {profile}, 43, 0},
      {46, 0, {profile}, 44, 0},
      {52, 0, {}, 51, 0},
      {123, 0, {"SAVEDESIGNAPPROACHINPUT", profile}, 123, 168},
      {128, 0, {"SAVEDESIGNAPPROACHINPUT", profile}, 128, 176},
      {1281, 0, {"SAVEDESIGNAPPROACHINPUT", profile}, 1281, 192},
      {62, 0, {}, 62, 0},
      {999, 0, {}, 999, 0},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "INPUTSTEP " << c.step << " panel run " << c.panel_run);
    app::app_state().input_step = c.step;
    app::app_state().panel_run = c.panel_run;
    if (c.hidden != 0 && c.hidden != app::kStartupDialog) open(c.hidden);
    open(260);
    entry_calls().clear();
    close_box(260);
    EXPECT_EQ(entry_calls(), c.calls);
    EXPECT_EQ(app::app_state().input_step, c.step_after);
    if (c.hidden != 0) {
      EXPECT_FALSE(shown(c.hidden));
    }
    hide_dialog(260);
  }
}

// The start-up dialog, back over a project after a refused file, closes whatever step the
// project's dialogs left behind.
TEST_F(ButtonRows, TheStartupDialogsCloseHidesItWhateverTheStep) {
  for (const std::int32_t step : {10, 11, 71}) {
    SCOPED_TRACE(step);
    app::app_state().input_step = step;
    app::show_startup_dialog();
    for (int i = 0; i < 3; ++i) platform::pump(false);
    ASSERT_TRUE(shown(app::kStartupDialog));
    close_box(app::kStartupDialog);
    EXPECT_FALSE(shown(app::kStartupDialog));
  }
}

TEST_F(ButtonRows, SelectAndClearAllSetTheTenDisplayFlagsButNotTheCptProfile) {
  const std::string more =
      "  BUTTON 1399 5 40 60 12 \"a\" autocheckbox\n  BUTTON 1406 70 40 60 12 \"b\" autocheckbox\n"
      "  BUTTON 1665 135 40 60 12 \"c\" autocheckbox\n";
  for (const auto& d : grid_support::resources_register(stand_in(161, {1402, 1403}, more), "display.fres"))
    ADD_FAILURE() << services::diagnostic_text(d);
  open(161);
  const auto state = [](int field) {
    int s = -1;
    dialogs::WDialogSelect(161);
    dialogs::WDialogGetCheckBox(field, s);
    return s;
  };
  click(161, 1402);
  EXPECT_EQ(state(1399), 1);
  EXPECT_EQ(state(1406), 1);
  EXPECT_EQ(state(1665), 0);
  dialogs::WDialogPutCheckBox(1665, 1);
  click(161, 1403);
  EXPECT_EQ(state(1399), 0);
  EXPECT_EQ(state(1406), 0);
  EXPECT_EQ(state(1665), 1);
}

struct TypicalCase {
  std::int32_t model;
  std::vector<std::string> first;
  std::vector<std::string> second;
};

TEST_F(ButtonRows, TheTypicalValueButtonsOpenTheTablesOfTheMaterialsModel) {
  for (const auto& d : grid_support::resources_register(stand_in(207, {1516, 1517, 1523}), "material.fres"))
    ADD_FAILURE() << services::diagnostic_text(d);
  const std::vector<TypicalCase> cases{
      {121, {}, {"LOADAPITYPICALVALUE"}},
      {122, {"LOADAPIRP2GEOTYPICALVALUE"}, {"LOADAPIRP2GEOTYPICALVALUE"}},
      {241, {"LOADROWETYPICALVALUE"}, {}},
      {242, {"LOADWILLIAMTYPICALVALUE"}, {"LOADWILLIAMTYPICALBETA"}},
      {243, {"LOADGENERALTYPICALVALUE"}, {"LOADGENERALTYPICALVALUE"}},
      {246, {"LOADGENERALTYPICALVALUE"}, {"LOADGENERALTYPICALVALUE"}},
      {244, {"LOADPELLSPARATYPICALVALUE"}, {"LOADPELLSPARATYPICALVALUE"}},
      {245, {"LOADKULHAWYTYPICALVALUE"}, {}},
      {111, {}, {}},
  };
  open(207);
  for (const TypicalCase& c : cases) {
    SCOPED_TRACE(c.model);
    answers_["GETMODELNUMFROMMENUNUM"] = c.model;
    for (const auto& [button, expected] : {std::pair{1516, c.first}, std::pair{1517, c.second}}) {
      entry_calls().clear();
      click(207, button);
      std::vector<std::string> calls{"GETMODELNUMFROMMENUNUM 0 0 1"};
      calls.insert(calls.end(), expected.begin(), expected.end());
      EXPECT_EQ(entry_calls(), calls) << button;
    }
    entry_calls().clear();
    click(207, 1523);
    EXPECT_EQ(entry_calls().size(), c.model == 244 ? 2u : 1u);
  }
}

// ---- the results tree ----

constexpr std::string_view kResultsDialogs = R"(
dialog 202 popup caption sysmenu
  size 300 160
  SysTreeView32 1504 5 5 200 120 "" hasbuttons haslines linesatroot showselalways border tabstop group
  BUTTON 1152 210 5 80 14 "Open" pushbutton tabstop
end
dialog 273 popup caption sysmenu
  size 200 100
  LISTBOX 1507 5 5 150 60 "" notify vscroll border tabstop group
end
)";

// Each item opens its view; the root (or nothing) opens the multiple-load-case plot and moves
// the selection there; the design plot takes the pipe variant for an open-ended pipe only.
TEST_F(ButtonRows, TheResultsTreeOpensTheSelectedView) {
  for (const auto& d : grid_support::resources_register(kResultsDialogs, "results.fres"))
    ADD_FAILURE() << services::diagnostic_text(d);
  for (const char* name : {"LOADFUNDARAMULTIPLEPLOT", "LOADFUNDARADESIGNPLOT", "LOADFUNDARADESIGNPLOTPIPESECTION",
                           "LOADPSCURVEDIALOG", "LOADAFCURVEDIALOG", "LOADTZCURVEDIALOG", "LOADQZCURVEDIALOG"}) {
    app::entries().routines[name] = [name](std::span<const std::int32_t>) {
      entry_calls().emplace_back(name);
      return 0;
    };
  }
  auto& sections = app::app_state().project.PILESECTIONTABLE;
  sections.NUMSECTIONS = 2;
  sections.SECTIONTYPE[1] = model::kSectionPipe;
  sections.PIPEEND[1] = model::kPipeOpen;
  sections.SECTIONTYPE[2] = model::kSectionPipe;
  sections.PIPEEND[2] = model::kPipeClosed;
  dialogs::WDialogLoad(273);  // the results window's section list, not shown
  const std::array<std::string_view, 2> names{"Pipe open", "Pipe closed"};
  open(202);
  dialogs::WDialogSelect(202);
  dialogs::WDialogInsertTreeviewItem(1504, 0, 3, 10001, "Analysis Results");
  for (int item = 10002; item <= 10007; ++item)
    dialogs::WDialogInsertTreeviewItem(1504, 10001, 3, item, "View " + std::to_string(item));
  struct Case {
    int item;
    int section;
    std::vector<std::string> calls;
    int selected_after;
  };
  const std::vector<Case> cases{
      {10001, 1, {"LOADFUNDARAMULTIPLEPLOT"}, 10002},
      {10002, 1, {"LOADFUNDARAMULTIPLEPLOT"}, 10002},
      {10003, 1, {"LOADFUNDARADESIGNPLOTPIPESECTION"}, 10003},
      {10003, 2, {"LOADFUNDARADESIGNPLOT"}, 10003},
      {10004, 1, {"LOADPSCURVEDIALOG"}, 10004},
      {10005, 1, {"LOADAFCURVEDIALOG"}, 10005},
      {10006, 1, {"LOADTZCURVEDIALOG"}, 10006},
      {10007, 1, {"LOADQZCURVEDIALOG"}, 10007},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item << " section " << c.section);
    dialogs::WDialogSelect(273);
    dialogs::WDialogPutMenu(1507, names, 2, c.section);
    dialogs::WDialogSelect(202);
    dialogs::WDialogPutTreeview(1504, c.item);
    entry_calls().clear();
    click(202, 1152);
    EXPECT_EQ(entry_calls(), c.calls);
    if (c.item == 10003) {
      EXPECT_EQ(app::design_pipe_end(), sections.PIPEEND[c.section]);
    }
    int selected = 0;
    dialogs::WDialogSelect(202);
    dialogs::WDialogGetTreeview(1504, selected);
    EXPECT_EQ(selected, c.selected_after);
    // The T-Z and Q-Z views come up over the tree.
    EXPECT_EQ(shown(103), c.item == 10006);
    EXPECT_EQ(shown(241), c.item == 10007);
    for (const int view : {103, 241}) {
      if (shown(view)) hide_dialog(view);
    }
  }
}

// ---- the tables' export and print ----

class TableExport : public ButtonRows {
 protected:
  void SetUp() override {
    ButtonRows::SetUp();
    open(180);
    dialogs::WDialogSelect(180);
    grid::WGridPutCellString(1195, 1, 1, "Clay");
    grid::WGridPutCellInteger(1195, 2, 1, 7);
    pt::record_desktop_opens();
  }
  void TearDown() override {
    pt::stop_recording_desktop_opens();
    ButtonRows::TearDown();
  }
};

TEST_F(TableExport, TheTableIsWrittenAndOpened) {
  const std::string name = at("table.csv");
  pt::answer_file_dialog(name);
  click(180, 1196);
  ASSERT_EQ(pt::file_dialogs_seen().size(), 1u);
  EXPECT_EQ(pt::file_dialogs_seen()[0].title, "Save file");
  std::ifstream in(name);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"Clay\",7"), std::string::npos) << text;
  ASSERT_EQ(pt::desktop_opens().size(), 1u);
  EXPECT_NE(pt::desktop_opens()[0].find("table.csv"), std::string::npos);
  EXPECT_EQ(app::export_file_name(), name);
}

// A grid that could not be written is reported; the named file, here an older export of that
// name, is not opened as if it were the new one.
TEST_F(TableExport, AFailedExportShowsTheSaveBoxAndOpensNothing) {
  const std::string name = at("older.csv");
  std::ofstream(name) << "older\n";
  // The q-z table's stand-in lacks its grid.
  for (const auto& d : grid_support::resources_register(stand_in(236, {1197}), "qz.fres"))
    ADD_FAILURE() << services::diagnostic_text(d);
  open(236);
  pt::answer_file_dialog(name);
  pt::answer_message_box(platform::box_answer::yes);  // replace the older file
  pt::answer_message_box(platform::box_answer::ok);
  click(236, 1197);
  ASSERT_EQ(pt::message_boxes_seen().size(), 2u);
  EXPECT_EQ(pt::message_boxes_seen()[1].text.rfind("Could not save file:", 0), 0u);
  EXPECT_NE(pt::message_boxes_seen()[1].text.find(name), std::string::npos);
  EXPECT_TRUE(pt::desktop_opens().empty());
  std::ifstream in(name);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "older");
}

TEST_F(TableExport, ACancelledFileDialogWritesNothing) {
  pt::cancel_file_dialog();
  click(180, 1196);
  EXPECT_TRUE(pt::desktop_opens().empty());
  EXPECT_TRUE(pt::message_boxes_seen().empty());
}

// ---- field changes ----

// The Analysis Option dialog's standard group and the Downdrag Option dialog's layer grid:
// column 1 the downdrag tick, 5 its "Yes"/"No", 6 the value.
constexpr std::string_view kFieldDialogs = R"(
dialog 195 popup caption sysmenu
  size 300 120
  BUTTON 1317 5  5 90 10 "Working"   autoradiobutton group tabstop
  BUTTON 1503 5 17 90 10 "AASHTO"    autoradiobutton
  BUTTON 1508 5 29 90 10 "UK"        autoradiobutton
  BUTTON 1511 5 41 90 10 "Others"    autoradiobutton
  BUTTON 1512 5 53 90 10 "AS"        autoradiobutton
  BUTTON 1509 5 65 90 10 "Singapore" autoradiobutton
  BUTTON 1631 5 77 90 10 "Malaysia"  autoradiobutton
  COMBOBOX 1124 120 5 90 60 "" dropdownlist tabstop group
  EDIT 1314 120 25 60 12 "0.8" border tabstop
  BUTTON 1690 120 45 90 10 "Drained" autoradiobutton group tabstop
  EDIT 1400 120 60 60 12 "kept" border tabstop
end
dialog 163 popup caption sysmenu
  size 400 160
  KVQGRID 1698 5 5 380 120 "" 0x200 tabstop
end
extension 163
[Grids]
1698 6 3 165
end
dialog 165 popup
  size 300 40
  BUTTON      1   0 0 40 12 "Tick" autocheckbox
  EDIT        2  40 0 40 12 "a"
  EDIT        3  80 0 40 12 "b"
  EDIT        4 120 0 40 12 "c"
  EDIT        5 160 0 40 12 "No"
  DOUBLEEDIT  6 200 0 40 12 "0"
end
)";

class FieldChanges : public ButtonRows {
 protected:
  void SetUp() override {
    ButtonRows::SetUp();
    for (const auto& d : grid_support::resources_register(kFieldDialogs, "fields.fres"))
      ADD_FAILURE() << services::diagnostic_text(d);
  }
  // Runs the loop's dispatch until a change of the field has been handled.
  static void dispatch_until_field(int field) {
    for (int i = 0; i < 200; ++i) {
      int kind = 0;
      windows::ToolkitEvent event;
      windows::EventWait(kind, event);
      (void)app::dispatch_event(kind, event);
      if (kind == windows::kind::field_changed && event.value2 == field) return;
    }
    ADD_FAILURE() << "field " << field << " never changed";
  }
};

// A new standard presets the factors of the project's pile type; choosing the standard in use
// again keeps what the user set.
TEST_F(FieldChanges, ChoosingAnotherStandardPresetsItsFactors) {
  windows::EventEnable(windows::kind::field_changed, 1);
  model::DesignFactors& f = app::app_state().project.DESIGNFACTORS;
  f.STANDARD = 1;
  f.COMPRESSIONLOAD1 = 50.0;
  app::app_state().project.ANALYSISOPTIONS.SELECTEDPILETYPE = 2;
  open(195);
  pt::inject(195, pt::click(1509));
  dispatch_until_field(1509);
  EXPECT_EQ(f.STANDARD, 6);
  EXPECT_EQ(f.SHAFTFACTOR1, 1.6);
  EXPECT_EQ(f.BASEFACTOR1, 2.0);
  EXPECT_EQ(f.MODELFACTOR, 1.4);
  EXPECT_EQ(f.COMPRESSIONLOAD1, 0.0);

  f.SHAFTFACTOR1 = 1.23;
  pt::inject(195, pt::click(1509));
  pt::inject(195, pt::click(1509));
  dispatch_until_field(1509);
  EXPECT_EQ(f.STANDARD, 6);
  EXPECT_EQ(f.SHAFTFACTOR1, 1.23);
}

// A bored pile hides the driven-pile fields; a driven pile shows them again; other fields stay.
TEST_F(FieldChanges, ThePileTypeShowsTheDrivenPileFieldsOnlyForDrivenPiles) {
  windows::EventEnable(windows::kind::field_changed, 1);
  open(195);
  dialogs::WDialogSelect(195);
  const std::array<std::string_view, 2> types{"Driven Pile", "Bored Pile"};
  dialogs::WDialogPutMenu(1124, types, 2, 1);
  const auto visible = [](int field) {
    return platform::is_shown(dialogs::dialog_field(dialogs::dialog_window_by_id(195), field));
  };
  constexpr int kDown = 0x28;
  constexpr int kUp = 0x26;
  pt::inject(195, pt::press_key(1124, kDown));
  dispatch_until_field(1124);
  EXPECT_FALSE(visible(1314));
  EXPECT_FALSE(visible(1690));
  EXPECT_TRUE(visible(1400));
  pt::inject(195, pt::press_key(1124, kUp));
  // A key may report the combo's change more than once.
  for (int i = 0; i < 3 && !visible(1314); ++i) dispatch_until_field(1124);
  EXPECT_TRUE(visible(1314));
  EXPECT_TRUE(visible(1690));
}

// Ticking a layer's downdrag shows "  Yes" and opens its value; unticking shows "  No", sets
// the value to 0 and makes it read-only. The model follows every row.
TEST_F(FieldChanges, TheDowndragGridFollowsItsTicks) {
  windows::EventEnable(windows::kind::field_changed, 1);
  auto& layers = app::app_state().project.SOILLAYERTABLE;
  layers.NUMLAYERS = 3;
  layers.DOWNDRAGFLAG[1] = layers.DOWNDRAGFLAG[2] = layers.DOWNDRAGFLAG[3] = 0;
  open(163);
  dialogs::WDialogSelect(163);
  grid::WGridPutCellDouble(1698, 6, 2, 4.5);
  pt::inject(163, pt::at_cell(pt::click(1698), 1, 2));
  dispatch_until_field(1698);
  const auto cell = [](int column, int row) {
    services::FixedText<32> text = services::FixedText<32>::blank();
    dialogs::WDialogSelect(163);
    grid::WGridGetCellString(1698, column, row, text);
    return std::string(text.trimmed());
  };
  // The grid may report the cell moved before the value changed; both end in the same rows.
  for (int i = 0; i < 5 && layers.DOWNDRAGFLAG[2] != 1; ++i) dispatch_until_field(1698);
  EXPECT_EQ(layers.DOWNDRAGFLAG[2], 1);
  EXPECT_EQ(cell(5, 2), "  Yes");
  EXPECT_EQ(cell(5, 1), "  No");
  EXPECT_EQ(layers.DOWNDRAGFLAG[1], 0);

  pt::inject(163, pt::at_cell(pt::click(1698), 1, 2));
  for (int i = 0; i < 5 && layers.DOWNDRAGFLAG[2] != 0; ++i) dispatch_until_field(1698);
  EXPECT_EQ(layers.DOWNDRAGFLAG[2], 0);
  EXPECT_EQ(cell(5, 2), "  No");
  double value = -1.0;
  dialogs::WDialogSelect(163);
  grid::WGridGetCellDouble(1698, 6, 2, value);
  EXPECT_EQ(value, 0.0);
}

// Grid rows act on a value change only where they say so; a moved cell of the soil layer grid
// applies the layers without reading a cell; fields without a row do nothing.
TEST_F(FieldChanges, GridRowsTellAMovedCellFromAChangedValue) {
  struct Case {
    int field;
    int change;  // 0 the cell moved, 1 a value changed
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases{
      {1425, 0, {"APPLYPYLAYERS"}},
      {1065, 0, {}},
      {1065, 1, {"UPDATETZCURVEPLOT"}},
      {1619, 1, {"UPDATEPSCURVEDIALOG"}},
      {1734, 0, {}},
      {1748, 0, {"UPDATEPSCURVEDIALOG"}},
      {1556, 1, {}},
      {1004, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "field " << c.field << " change " << c.change);
    entry_calls().clear();
    windows::ToolkitEvent event;
    event.value2 = c.field;
    event.value3 = c.change;
    app::UPDATEINPUTINFO(event);
    EXPECT_EQ(entry_calls(), c.calls);
  }
}

// ---- design presets ----

struct PresetCase {
  std::int32_t standard;
  std::int32_t pile_type;
  std::int32_t sls;
  std::array<double, 5> first;   // shaft, base, total, tension, model
  std::array<double, 4> second;  // the UK annex's combination 2 (others keep theirs)
};

TEST(DesignPresets, EachStandardPresetsItsFactorsAndClearsTheLoads) {
  constexpr double k = 9.0;  // a value no preset writes
  const std::vector<PresetCase> cases{
      {1, 1, 0, {1.5, 3.0, 2.5, 2.5, k}, {k, k, k, k}},
      {2, 2, 0, {0.5, 0.5, 0.5, 0.5, k}, {k, k, k, k}},
      {5, 1, 1, {0.5, 0.5, 0.5, 0.5, k}, {k, k, k, k}},
      {3, 1, 0, {1.0, 1.0, 1.0, 1.25, 1.4}, {1.3, 1.3, 1.3, 1.6}},
      {3, 2, 0, {1.0, 1.25, 1.15, 1.25, 1.4}, {1.3, 1.6, 1.5, 1.6}},
      {3, 3, 0, {1.0, 1.1, 1.1, 1.25, 1.4}, {1.3, 1.45, 1.4, 1.6}},
      {4, 2, 0, {1.3, 1.3, 1.3, 1.6, 1.4}, {k, k, k, k}},
      {6, 1, 0, {1.5, 1.7, 1.7, 2.0, 1.4}, {k, k, k, k}},
      {6, 1, 1, {1.3, 1.5, 1.5, 1.7, 1.4}, {k, k, k, k}},
      {6, 2, 0, {1.6, 2.0, 2.0, 2.0, 1.4}, {k, k, k, k}},
      {6, 2, 1, {1.4, 1.7, 1.7, 1.7, 1.4}, {k, k, k, k}},
      {7, 1, 0, {1.65, 1.87, 1.87, 2.2, 1.4}, {k, k, k, k}},
      {7, 1, 1, {1.43, 1.65, 1.65, 1.87, 1.4}, {k, k, k, k}},
      {7, 2, 0, {1.76, 2.2, 2.2, 2.2, 1.4}, {k, k, k, k}},
      {7, 2, 1, {1.54, 1.87, 1.87, 1.87, 1.4}, {k, k, k, k}},
      // A pile type no preset knows keeps the factors; the loads are still cleared.
      {7, 4, 0, {k, k, k, k, 1.4}, {k, k, k, k}},
      {3, 0, 0, {k, k, k, k, 1.4}, {k, k, k, k}},
  };
  for (const PresetCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "standard " << c.standard << " pile " << c.pile_type << " sls " << c.sls);
    model::DesignFactors f{};
    f.SLSCHECK = c.sls;
    f.SHAFTFACTOR1 = f.BASEFACTOR1 = f.TOTALFACTOR1 = f.TENSIONFACTOR1 = f.MODELFACTOR = k;
    f.SHAFTFACTOR2 = f.BASEFACTOR2 = f.TOTALFACTOR2 = f.TENSIONFACTOR2 = k;
    f.COMPRESSIONLOAD1 = f.TENSIONLOAD1 = f.COMPRESSIONLOAD2 = f.TENSIONLOAD2 = 100.0;
    app::preset_design_factors(f, c.standard, c.pile_type);
    // Exact: the table's literals, not products.
    EXPECT_EQ((std::array<double, 5>{f.SHAFTFACTOR1, f.BASEFACTOR1, f.TOTALFACTOR1, f.TENSIONFACTOR1, f.MODELFACTOR}),
              c.first);
    EXPECT_EQ((std::array<double, 4>{f.SHAFTFACTOR2, f.BASEFACTOR2, f.TOTALFACTOR2, f.TENSIONFACTOR2}), c.second);
    EXPECT_EQ(f.COMPRESSIONLOAD1, 0.0);
    EXPECT_EQ(f.TENSIONLOAD1, 0.0);
    EXPECT_EQ(f.COMPRESSIONLOAD2, c.standard == 3 ? 0.0 : 100.0);
  }
}

}  // namespace
