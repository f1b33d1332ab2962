// The design factor dialogs: opened from Define > Design Approach for the stored standard,
// their fields and labels, OK and the close box, the SLS boxes of the Singapore and Malaysia
// annexes, the least factor, and the older presets that nothing calls.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "input/design_approach.h"
#include "input/design_presets.h"
#include "input_dialogs_fixture.h"
#include "dialogs/buttons.h"
#include "key_codes.h"
#include "labels_fit.h"
#include "model/records_project.h"

namespace input_dialogs_test {
namespace {

using key_codes::kSpaceKey;
using key_codes::kTabKey;

using model::DesignFactors;
using Member = double DesignFactors::*;

struct StandardDialog {
  int standard;
  int dialog;
  int ok;
  // Each field and the value it shows.
  std::vector<std::pair<int, Member>> fields;
};

const std::vector<std::pair<int, Member>> kEurocodeFields{
    {1414, &DesignFactors::SHAFTFACTOR1},     {1415, &DesignFactors::BASEFACTOR1},
    {1416, &DesignFactors::TOTALFACTOR1},     {1417, &DesignFactors::TENSIONFACTOR1},
    {1423, &DesignFactors::COMPRESSIONLOAD1}, {1424, &DesignFactors::TENSIONLOAD1},
    {1422, &DesignFactors::MODELFACTOR}};

const std::vector<StandardDialog>& standards() {
  static const std::vector<StandardDialog> table{
      {1, 168, 1305,
       {{1414, &DesignFactors::SHAFTFACTOR1}, {1415, &DesignFactors::BASEFACTOR1},
        {1416, &DesignFactors::TOTALFACTOR1}, {1417, &DesignFactors::TENSIONFACTOR1},
        {1423, &DesignFactors::COMPRESSIONLOAD1}, {1424, &DesignFactors::TENSIONLOAD1}}},
      {2, 169, 1304,
       {{1414, &DesignFactors::SHAFTFACTOR1}, {1415, &DesignFactors::BASEFACTOR1},
        {1417, &DesignFactors::TENSIONFACTOR1}, {1423, &DesignFactors::COMPRESSIONLOAD1},
        {1424, &DesignFactors::TENSIONLOAD1}}},
      {3, 164, 1529,
       {{1414, &DesignFactors::SHAFTFACTOR1}, {1415, &DesignFactors::BASEFACTOR1},
        {1416, &DesignFactors::TOTALFACTOR1}, {1417, &DesignFactors::TENSIONFACTOR1},
        {1423, &DesignFactors::COMPRESSIONLOAD1}, {1424, &DesignFactors::TENSIONLOAD1},
        {1418, &DesignFactors::SHAFTFACTOR2}, {1419, &DesignFactors::BASEFACTOR2},
        {1420, &DesignFactors::TOTALFACTOR2}, {1421, &DesignFactors::TENSIONFACTOR2},
        {1425, &DesignFactors::COMPRESSIONLOAD2}, {1426, &DesignFactors::TENSIONLOAD2},
        {1422, &DesignFactors::MODELFACTOR}}},
      {4, 167, 1306, kEurocodeFields},
      {5, 170, 1303,
       {{1414, &DesignFactors::SHAFTFACTOR1}, {1415, &DesignFactors::TENSIONFACTOR1},
        {1423, &DesignFactors::COMPRESSIONLOAD1}, {1424, &DesignFactors::TENSIONLOAD1}}},
      {6, 176, 1387, kEurocodeFields},
      {7, 192, 1488, kEurocodeFields},
  };
  return table;
}

// Every factor and load of the record a value of its own, as a two-decimal field shows it.
void distinct_values(DesignFactors& f) {
  const std::array<Member, 13> members{
      &DesignFactors::SHAFTFACTOR1,     &DesignFactors::BASEFACTOR1,  &DesignFactors::TOTALFACTOR1,
      &DesignFactors::TENSIONFACTOR1,   &DesignFactors::SHAFTFACTOR2, &DesignFactors::BASEFACTOR2,
      &DesignFactors::TOTALFACTOR2,     &DesignFactors::TENSIONFACTOR2, &DesignFactors::MODELFACTOR,
      &DesignFactors::COMPRESSIONLOAD1, &DesignFactors::TENSIONLOAD1, &DesignFactors::COMPRESSIONLOAD2,
      &DesignFactors::TENSIONLOAD2};
  for (std::size_t i = 0; i < members.size(); ++i) f.*(members[i]) = 1.01 + 0.11 * static_cast<double>(i);
}

class DesignApproach : public InputDialogs {
 protected:
  static void open() {
    views_test::open_by_command(kDesignApproachCommand);
    pump();
  }
};

// Each standard opens its own dialog on the stored values, every field showing its own
// member; OK and the close box both store what the fields hold and hide the dialog.
TEST_F(DesignApproach, EachStandardShowsAndStoresItsFields) {
  for (const StandardDialog& s : standards()) {
    for (const bool by_ok : {true, false}) {
      SCOPED_TRACE("standard " + std::to_string(s.standard) + (by_ok ? " OK" : " close box"));
      DesignFactors& f = project().DESIGNFACTORS;
      f.STANDARD = s.standard;
      distinct_values(f);
      open();
      ASSERT_TRUE(shown(s.dialog));
      for (const auto& [field, member] : s.fields) EXPECT_DOUBLE_EQ(field_double(s.dialog, field), f.*member) << field;
      // The user types a new value into each field; what is read back lands in its member.
      for (std::size_t i = 0; i < s.fields.size(); ++i) {
        type(s.dialog, s.fields[i].first, std::to_string(2 + static_cast<int>(i)) + ".25");
      }
      if (by_ok) click(s.dialog, s.ok);
      else close_box(s.dialog);
      EXPECT_FALSE(shown(s.dialog));
      for (std::size_t i = 0; i < s.fields.size(); ++i) {
        EXPECT_DOUBLE_EQ(f.*(s.fields[i].second), 2.25 + static_cast<double>(i)) << s.fields[i].first;
      }
    }
  }
}

// The AS 2159 dialog's phi labels (a Symbol face, wider than the dialog font's "f") and their
// subscripts show whole: the ink of each reaches neither side of its control, each subscript
// stands right of its phi, and all lie inside the dialog.
TEST_F(DesignApproach, As2159SymbolLabelsShowWhole) {
  project().DESIGNFACTORS.STANDARD = 5;
  open();
  ASSERT_TRUE(shown(170));
  const platform::Handle dialog = dialogs::dialog_window_by_id(170);
  const int dialog_width = platform::control_client_rect(dialog).width;
  // The rightmost column of ink of a label, in the dialog's pixels; -1 when it shows nothing.
  const auto ink_right = [&](int label) {
    const platform::Handle h = dialogs::dialog_field(dialog, label);
    int width = 0, height = 0;
    std::vector<int> pixels;
    EXPECT_TRUE(pt::grab_to_png(h, at("label.png")));
    EXPECT_TRUE(pt::read_png(at("label.png"), width, height, pixels));
    int right = -1;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const int c = pixels[static_cast<std::size_t>(y * width + x)];
        if ((c & 0xff) <= 128 && ((c >> 8) & 0xff) <= 128 && ((c >> 16) & 0xff) <= 128) right = std::max(right, x);
      }
    }
    const platform::Rect r = platform::control_client_rect(h);
    EXPECT_GE(right, 0) << label << " shows nothing";
    EXPECT_LT(right, width - 1) << label << ": its text is cut at its right edge";
    EXPECT_LE(r.x + r.width, dialog_width) << label;
    return r.x + right;
  };
  for (const auto& [phi, subscript] : {std::pair{1801, 1802}, std::pair{1803, 1804}}) {
    const int phi_right = ink_right(phi);
    (void)ink_right(subscript);
    EXPECT_GT(platform::control_client_rect(dialogs::dialog_field(dialog, subscript)).x, phi_right) << subscript;
  }
  click(170, 1303);
}

// Every design factor dialog, in either unit system, shows its labels whole: each factor's
// symbol in its own face and its subscript, and the load labels the units put.
TEST_F(DesignApproach, EveryLabelFitsItsRectangle) {
  int checked = 0;
  for (const StandardDialog& s : standards()) {
    const services::DialogTemplate form = labels_fit::dialog_form("input_approach.fres", s.dialog);
    ASSERT_EQ(form.number, s.dialog);
    for (const int units : {1, 2}) {
      project().DESIGNFACTORS.STANDARD = s.standard;
      project().ANALYSISOPTIONS.UNITFLAG = units;
      open();
      ASSERT_TRUE(shown(s.dialog));
      checked += labels_fit::expect_texts_fit(form, units == 1 ? "SI" : "English");
      close_box(s.dialog);
    }
  }
  EXPECT_GT(checked, 100) << "the labels were not found";
}

// A standard outside 1 to 7 (a file may hold one) opens no dialog, and nothing is read back.
TEST_F(DesignApproach, UnknownStandardsOpenNothing) {
  for (const int standard : {0, 8, -1}) {
    DesignFactors& f = project().DESIGNFACTORS;
    f.STANDARD = standard;
    distinct_values(f);
    const DesignFactors before = f;
    open();
    for (const StandardDialog& s : standards()) EXPECT_FALSE(shown(s.dialog)) << standard;
    input::SAVEDESIGNAPPROACHINPUT(views_test::state().project);
    EXPECT_EQ(std::memcmp(&before, &f, sizeof f), 0) << standard;
  }
}

// The UK annex's second combination: what the user typed comes back in the same fields.
TEST_F(DesignApproach, UkSecondCombinationRoundTrips) {
  DesignFactors& f = project().DESIGNFACTORS;
  f.STANDARD = 3;
  open();
  type(164, 1420, "2.00");
  type(164, 1421, "2.50");
  click(164, 1529);
  EXPECT_DOUBLE_EQ(f.TOTALFACTOR2, 2.0);
  EXPECT_DOUBLE_EQ(f.TENSIONFACTOR2, 2.5);
  // Reopened from the main toolbar's button.
  views_test::open_by_command(40018);
  pump();
  EXPECT_TRUE(shown(164));
  EXPECT_EQ(field_text(164, 1420), "2.00");
  EXPECT_EQ(field_text(164, 1421), "2.50");
}

// The load labels and unit statics follow the unit system; English units have no blank
// before the hyphen of the compression label.
TEST_F(DesignApproach, LoadLabelsFollowTheUnits) {
  struct Case {
    int standard;
    int units;
    int dialog;
    int field;
    const char* text;
  };
  const std::vector<Case> cases{
      {1, 1, 168, 1005, "Working Load - Compression (kN)"},
      {1, 2, 168, 1005, "Working Load- Compression (kip)"},
      {1, 2, 168, 1019, "Working Load - Tension (kip)"},
      {2, 1, 169, 1005, "Factored Load - Compression (kN)"},
      {2, 2, 169, 1005, "Factored Load- Compression (kip)"},
      {5, 2, 170, 1019, "Factored Load - Tension (kip)"},
      {3, 2, 164, 1009, "Factored Load- Compression (kip)"},
      {3, 2, 164, 1044, "Factored Load - Tension (kip)"},
      {3, 2, 164, 1322, "(kip)"},
      {3, 1, 164, 1321, "(kN)"},
      {4, 2, 167, 1320, "(kip)"},
      {6, 2, 176, 1319, "(kip)"},
      {7, 1, 192, 1320, "(kN)"},
  };
  for (const Case& c : cases) {
    project().DESIGNFACTORS.STANDARD = c.standard;
    project().ANALYSISOPTIONS.UNITFLAG = c.units;
    open();
    EXPECT_EQ(field_text(c.dialog, c.field), c.text) << c.standard << " " << c.units << " " << c.field;
    close_box(c.dialog);
  }
}

// The annex tables the SLS boxes preset from, and the rows each pile type takes.
constexpr std::array<double, 8> kSingapore{1.6, 1.4, 2.0, 1.7, 1.5, 1.3, 1.7, 1.5};
constexpr std::array<double, 8> kMalaysia{1.76, 1.54, 2.2, 1.87, 1.65, 1.43, 1.87, 1.65};

struct Annex {
  int standard;
  int dialog;
  int box;
  int ok;
  const std::array<double, 8>* table;
};
const std::array<Annex, 2> kAnnexes{{{6, 176, 1382, 1387, &kSingapore}, {7, 192, 1489, 1488, &kMalaysia}}};

// Shaft, base, total and tension of an annex for a pile type, with SLS verified (c = 1) or not.
std::array<double, 4> annex_factors(const std::array<double, 8>& t, int pile_type, int c) {
  const auto at = [&](int i) { return t[static_cast<std::size_t>(i - 1 + c)]; };
  if (pile_type == 1) return {at(5), at(7), at(7), at(3)};
  return {at(1), at(3), at(3), at(3)};
}

// Clearing or ticking the SLS box stores the flag and presets the annex's factors for the pile
// type at once, in the model and in the fields; the loads stay. A pile type the tables do not
// cover keeps its factors. The box brought back to the tick the fill showed gives the factors
// back as they were.
TEST_F(DesignApproach, SlsBoxesPresetTheAnnexFactors) {
  constexpr double kKept = 9.99;
  for (const Annex& a : kAnnexes) {
    for (const int filled : {1, 0}) {
    for (const int pile_type : {1, 2, 3, 4}) {
      SCOPED_TRACE("standard " + std::to_string(a.standard) + ", pile type " + std::to_string(pile_type) +
                   ", the box filled " + std::to_string(filled));
      DesignFactors& f = project().DESIGNFACTORS;
      f.STANDARD = a.standard;
      f.SLSCHECK = filled;
      f.SHAFTFACTOR1 = f.BASEFACTOR1 = f.TOTALFACTOR1 = f.TENSIONFACTOR1 = kKept;
      f.MODELFACTOR = kKept;
      f.COMPRESSIONLOAD1 = 1234.5;
      f.TENSIONLOAD1 = 67.8;
      project().ANALYSISOPTIONS.SELECTEDPILETYPE = pile_type;
      open();
      dialogs::WDialogSelect(a.dialog);
      int ticked = -1;
      dialogs::WDialogGetCheckBox(a.box, ticked);
      EXPECT_EQ(ticked, filled);
      for (const int c : {1 - filled, filled}) {
        change(a.dialog, a.box, pt::press_key(a.box, kSpaceKey));
        EXPECT_EQ(f.SLSCHECK, c);
        const bool back = c == filled;
        const std::array<double, 4> want = pile_type <= 3 && !back ? annex_factors(*a.table, pile_type, c)
                                                                   : std::array<double, 4>{kKept, kKept, kKept, kKept};
        const std::array<double, 4> got{f.SHAFTFACTOR1, f.BASEFACTOR1, f.TOTALFACTOR1, f.TENSIONFACTOR1};
        for (std::size_t k = 0; k < 4; ++k) {
          EXPECT_DOUBLE_EQ(got[k], want[k]) << "SLS " << c << ", factor " << k;
          EXPECT_DOUBLE_EQ(field_double(a.dialog, 1414 + static_cast<int>(k)), want[k]) << "SLS " << c;
        }
        if (pile_type <= 3) {
          EXPECT_DOUBLE_EQ(f.MODELFACTOR, back ? kKept : 1.4);
        }
        EXPECT_DOUBLE_EQ(f.COMPRESSIONLOAD1, 1234.5);
        EXPECT_DOUBLE_EQ(f.TENSIONLOAD1, 67.8);
        EXPECT_DOUBLE_EQ(field_double(a.dialog, 1423), 1234.5);
      }
      click(a.dialog, a.ok);
    }
    }
  }
}

// The focus passing the SLS box by Tab or Shift+Tab presets nothing: the factors typed stay, and
// OK stores them with the flag as it was.
TEST_F(DesignApproach, AFocusMoveOntoTheSlsBoxKeepsTheTypedFactors) {
  windows::EventEnable(windows::kind::field_changed, 1);
  const pt::KeyStroke tab{kTabKey, {}};
  const pt::KeyStroke back_tab{kTabKey, platform::Modifiers{false, true, false}};
  for (const Annex& a : kAnnexes) {
    for (const int stored : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "standard " << a.standard << ", SLS " << stored);
      DesignFactors& f = project().DESIGNFACTORS;
      f.STANDARD = a.standard;
      f.SLSCHECK = stored;
      project().ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
      open();
      type(a.dialog, 1414, "2.22");
      type(a.dialog, 1417, "2.44");
      pt::inject(a.dialog, pt::press_key(1422, tab));
      pt::inject(a.dialog, pt::press_key(1423, back_tab));
      windows::EventTimerSet(200, 4143, 2);  // a frame timer's number, after the input
      dispatch_until(windows::kind::timer, 4143);
      EXPECT_DOUBLE_EQ(field_double(a.dialog, 1414), 2.22);
      EXPECT_DOUBLE_EQ(field_double(a.dialog, 1417), 2.44);
      click(a.dialog, a.ok);
      EXPECT_EQ(f.SLSCHECK, stored);
      EXPECT_DOUBLE_EQ(f.SHAFTFACTOR1, 2.22);
      EXPECT_DOUBLE_EQ(f.TENSIONFACTOR1, 2.44);
    }
  }
}

// The box shows the stored flag each time the dialog opens, whatever the user left in it.
TEST_F(DesignApproach, SlsBoxShowsTheStoredFlag) {
  for (const Annex& a : kAnnexes) {
    for (const int stored : {0, 1, 0}) {
      project().DESIGNFACTORS.STANDARD = a.standard;
      project().DESIGNFACTORS.SLSCHECK = stored;
      open();
      dialogs::WDialogSelect(a.dialog);
      int ticked = -1;
      dialogs::WDialogGetCheckBox(a.box, ticked);
      EXPECT_EQ(ticked, stored) << a.standard;
      close_box(a.dialog);
    }
  }
}

// No factor below 0.01: OK and the close box refuse a typed 0 (the dialog stays up, the stored
// factor stays); a load takes any value.
TEST_F(DesignApproach, FactorsKeepTheLeastValue) {
  struct Case {
    const char* what;
    int field;
    const char* typed;
    bool by_ok;
    bool stays_open;
    double stored;
  };
  const std::vector<Case> cases{
      {"zero by OK", 1414, "0", true, true, 1.5},
      {"negative by OK", 1417, "-2", true, true, 2.5},
      {"zero by the close box", 1415, "0", false, true, 3.0},
      {"least by OK", 1416, "0.01", true, false, 0.01},
      {"negative load by OK", 1424, "-20", true, false, -20.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignFactors& f = project().DESIGNFACTORS;
    f.STANDARD = 1;
    f.SHAFTFACTOR1 = 1.5;
    f.BASEFACTOR1 = 3.0;
    f.TOTALFACTOR1 = 2.5;
    f.TENSIONFACTOR1 = 2.5;
    f.TENSIONLOAD1 = 10.0;
    open();
    type(168, c.field, c.typed);
    if (!c.by_ok) dialog_driving::refused_close(168);
    else if (c.stays_open) click_and_settle(168, 1305);
    else click(168, 1305);
    EXPECT_EQ(shown(168), c.stays_open);
    const std::array<double, 5> values{f.SHAFTFACTOR1, f.BASEFACTOR1, f.TOTALFACTOR1, f.TENSIONFACTOR1, f.TENSIONLOAD1};
    const std::array<int, 5> fields{1414, 1415, 1416, 1417, 1424};
    for (std::size_t k = 0; k < fields.size(); ++k) {
      if (fields[k] == c.field) {
        EXPECT_DOUBLE_EQ(values[k], c.stored);
      }
    }
    hide(168);
  }
}

// The older presets, which nothing calls, for standards 1 to 5; any other standard keeps all.
TEST_F(DesignApproach, OlderPresetsOfStandardsOneToFive) {
  struct Case {
    int standard;
    int pile_type;
    std::array<double, 4> first;   // shaft, base, total, tension
    std::array<double, 4> second;  // the UK annex's second combination; 7 where it stays
    double model_factor;           // 7 where it stays
  };
  const std::vector<Case> cases{
      {1, 1, {1.5, 3.0, 2.5, 2.5}, {7, 7, 7, 7}, 7},
      {2, 2, {0.5, 0.5, 0.5, 0.5}, {7, 7, 7, 7}, 7},
      {3, 1, {1.0, 1.0, 1.0, 1.3}, {1.3, 1.3, 1.3, 1.6}, 1.4},
      {3, 2, {1.0, 1.25, 1.15, 1.3}, {1.3, 1.6, 1.5, 1.6}, 1.4},
      {3, 3, {1.0, 1.1, 1.1, 1.3}, {1.3, 1.45, 1.4, 1.6}, 1.4},
      {4, 1, {1.0, 1.0, 1.0, 1.0}, {7, 7, 7, 7}, 1.4},
      {5, 2, {0.5, 0.5, 0.5, 0.5}, {7, 7, 7, 7}, 7},
      {6, 2, {7, 7, 7, 7}, {7, 7, 7, 7}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("standard " + std::to_string(c.standard) + ", pile type " + std::to_string(c.pile_type));
    DesignFactors& f = project().DESIGNFACTORS;
    f = DesignFactors{};
    f.STANDARD = c.standard;
    for (Member m : {&DesignFactors::SHAFTFACTOR1, &DesignFactors::BASEFACTOR1, &DesignFactors::TOTALFACTOR1,
                     &DesignFactors::TENSIONFACTOR1, &DesignFactors::SHAFTFACTOR2, &DesignFactors::BASEFACTOR2,
                     &DesignFactors::TOTALFACTOR2, &DesignFactors::TENSIONFACTOR2, &DesignFactors::MODELFACTOR,
                     &DesignFactors::COMPRESSIONLOAD1, &DesignFactors::TENSIONLOAD1,
                     &DesignFactors::COMPRESSIONLOAD2, &DesignFactors::TENSIONLOAD2})
      f.*m = 7.0;
    project().ANALYSISOPTIONS.SELECTEDPILETYPE = c.pile_type;
    input::CHANGEDESIGNAPPROACH(views_test::state().project, input::preset_design_factors);
    EXPECT_EQ(f.STANDARD, c.standard);
    EXPECT_DOUBLE_EQ(f.SHAFTFACTOR1, c.first[0]);
    EXPECT_DOUBLE_EQ(f.BASEFACTOR1, c.first[1]);
    EXPECT_DOUBLE_EQ(f.TOTALFACTOR1, c.first[2]);
    EXPECT_DOUBLE_EQ(f.TENSIONFACTOR1, c.first[3]);
    EXPECT_DOUBLE_EQ(f.SHAFTFACTOR2, c.second[0]);
    EXPECT_DOUBLE_EQ(f.BASEFACTOR2, c.second[1]);
    EXPECT_DOUBLE_EQ(f.TOTALFACTOR2, c.second[2]);
    EXPECT_DOUBLE_EQ(f.TENSIONFACTOR2, c.second[3]);
    EXPECT_DOUBLE_EQ(f.MODELFACTOR, c.model_factor);
    const bool presets = c.standard <= 5;
    EXPECT_DOUBLE_EQ(f.COMPRESSIONLOAD1, presets ? 0.0 : 7.0);
    EXPECT_DOUBLE_EQ(f.TENSIONLOAD1, presets ? 0.0 : 7.0);
    EXPECT_DOUBLE_EQ(f.COMPRESSIONLOAD2, c.standard == 3 ? 0.0 : 7.0);
    EXPECT_DOUBLE_EQ(f.TENSIONLOAD2, c.standard == 3 ? 0.0 : 7.0);
  }
}

}  // namespace
}  // namespace input_dialogs_test
