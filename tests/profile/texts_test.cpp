// The ground profile's texts by material model, section type and design standard, and the CPT
// axis interval of the screen and clipboard forms.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

#include "profile/profile_texts.h"

namespace {

using profile::Form;

// The nonzero entries all differ, so an expected text shows which element was read: 12.50 comes
// from index 1, 30.00 from index 2, 4000.00 from index 3 and the increment 1.25 from index 7. Two
// equal values would let a mixed-up index pass.
constexpr std::array<double, 8> kParams{1.0, 12.5, 30.0, 4000.0, 0.0, 0.0, 0.0, 1.25};

// One call of layer_texts and the three texts it must give. In the expected texts, units 1 gives
// kPa and m, and units 2 gives lbf/ft^2 and ft.
struct LayerCase {
  std::int32_t model;
  std::int32_t units;
  // Changes the texts of CPT methods alone: model 228 swaps its qt line for the imported-file line
  // and loses line2, while model 101 keeps both its Su lines.
  bool cpt;
  Form form;
  const char* name;
  const char* line1;
  const char* line2;
};

TEST(ProfileTexts, LayerTextsByMaterialModel) {
  // A code with no model, 999, must give three empty strings rather than an error. The SPT-N row
  // takes the same 12.5 as the others but shows it as the whole number 12.
  const LayerCase cases[] = {
      {100, 1, false, Form::screen, "Null", "No Strength", ""},
      {101, 1, false, Form::screen, "API Clay", "Su = 12.50 (kPa)", "Su Increment = 1.25 (kPa/m)"},
      {202, 2, false, Form::screen, "Alpha Clay", "Su = 12.50 (lbf/ft^2)",
       "Su Increment = 1.25 (lbf/ft^2/ft)"},
      // The clipboard picture writes one decimal more.
      {101, 1, false, Form::bitmap, "API Clay", "Su = 12.500 (kPa)", "Su Increment = 1.250 (kPa/m)"},
      {101, 1, false, Form::printer, "API Clay", "Su = 12.50 (kPa)", "Su Increment = 1.25 (kPa/m)"},
      {104, 1, false, Form::screen, "ICP Clay", "CPT qc = 1.25E+01 (kPa)",
       "CPT qc - Rate of Change = 1.25 (kPa/m)"},
      {125, 1, false, Form::bitmap, "Furgo Sand", "CPT qc = 1.250E+01 (kPa)",
       "CPT qc - Rate of Change = 1.250 (kPa/m)"},
      {228, 1, false, Form::screen, "UWA CPT Method", "CPT qt = 1.25E+01 (kPa)",
       "CPT qt - Rate of Change = 1.25 (kPa/m)"},
      // A CPT method names the imported CPT once any CPT is selected.
      {130, 1, true, Form::screen, "LCPC CPT Method", "Imported CPT File is used", ""},
      {228, 1, true, Form::bitmap, "UWA CPT Method", "Imported CPT File is used", ""},
      {101, 1, true, Form::screen, "API Clay", "Su = 12.50 (kPa)", "Su Increment = 1.25 (kPa/m)"},
      {122, 1, false, Form::screen, "API RP2GEO Sand", "API Friction Angle, Delta (Deg) = 12.50", ""},
      {224, 2, false, Form::screen, "FHWA Sand Rational Beta",
       "Effective Friction Angle (deg) = 12.50", ""},
      {227, 1, false, Form::bitmap, "SPT-N Method", "SPT-N value = 12", ""},
      {245, 1, false, Form::screen, "Kulhawy and Phoon Rock", "UCS = 1.25E+01 (kPa)",
       "UCS Increment = 1.25 (kPa/m)"},
      {247, 1, false, Form::screen, "User-defined Rock",
       "Ultimate Shaft Resistance, fs = 30.00 (kPa)",
       "Ultimate End Bearing Resistance, fb = 4000.00 (kPa)"},
      {999, 1, false, Form::screen, "", "", ""},
  };
  // Several rows share a model code, 101 for one, so the code printed on a failure has to be read
  // together with the text that differs.
  for (const LayerCase& c : cases) {
    const profile::LayerTexts t = profile::layer_texts(c.model, kParams, c.units, c.cpt, c.form);
    EXPECT_EQ(t.model_name, c.name) << c.model;
    EXPECT_EQ(t.line1, c.line1) << c.model;
    EXPECT_EQ(t.line2, c.line2) << c.model;
  }
}

TEST(ProfileTexts, NumbersOutOfTheirFieldShowAsterisksAndNeverFail) {
  // The braces zero every element, so the two calls below differ from an all-zero layer just in
  // the entries set here.
  std::array<double, 8> params{};
  params[1] = 1e300;  // p2: beyond single precision
  // Index 7 feeds the increment in line2. No expectation reads that line; the call simply has to
  // return with a NaN there, and the NaN stays in place for the second call too.
  params[7] = std::numeric_limits<double>::quiet_NaN();
  const profile::LayerTexts clay = profile::layer_texts(101, params, 1, false, Form::screen);
  EXPECT_NE(clay.line1.find('*'), std::string::npos) << clay.line1;
  // Converting a double this far outside the int range is undefined in C++, so the value has to be
  // caught before any conversion. The result is one asterisk for each of the three places.
  params[1] = -1e12;  // SPT-N far below the int range's three places
  const profile::LayerTexts spt = profile::layer_texts(129, params, 1, false, Form::screen);
  EXPECT_EQ(spt.line1, "SPT-N value = ***");
}

// The number is right-justified, so one and two digits both give a text of 14 characters and the #
// stays in the same column.
TEST(ProfileTexts, LayerNumberKeepsItsLeadingBlanks) {
  EXPECT_EQ(profile::layer_number_text(1), "Layer No   1 #");
  EXPECT_EQ(profile::layer_number_text(50), "Layer No  50 #");
}

// Labels and values are parallel lists joined by \r, with no \r at the end; the nth value belongs
// to the nth label, so both must gain or lose an entry together.
struct SectionCase {
  std::int32_t type;
  // Tells apart the two type 5 names: 1 is closed-ended plugged, 2 is open-ended unplugged.
  std::int32_t pipe_end;
  std::int32_t units;
  Form form;
  const char* labels;
  const char* values;
  const char* name;
};

TEST(ProfileTexts, SectionTextsByType) {
  // What an element means depends on the type: 2.0 is the height of a rectangle, the inside
  // diameter of a pipe and the perimeter of a user-defined section.
  const std::array<double, 5> dims{1.5, 2.0, 0.75, 0.02, 0.0};
  const SectionCase cases[] = {
      {1, 1, 1, Form::screen, "Pile Diameter:", "1.500 (m)", "Circular Section"},
      {2, 1, 2, Form::screen, "Section Width:\rSection Height:", "1.500 (ft)\r2.000 (ft)",
       "Rectangular Section"},
      {3, 1, 1, Form::printer, "Pile Diameter:", "1.500 (m)", "Octagonal Section"},
      {4, 1, 1, Form::screen, "Section Width:\rSection Height:\rWeb Thickness:\rFlange Thickness:",
       "1.500 (m)\r2.000 (m)\r0.750 (m)\r0.020 (m)", "H Section"},
      {5, 1, 1, Form::screen, "Outside Diameter:\rInside Diameter:", "1.500 (m)\r2.000 (m)",
       "Pipe Section (Closed-ended plugged)"},
      {5, 2, 1, Form::screen, "Outside Diameter:\rInside Diameter:", "1.500 (m)\r2.000 (m)",
       "Pipe Section (Open-ended unplugged)"},
      {6, 1, 2, Form::screen, "Perimeter:\rToe Area:", "2.000 (ft)\r0.750 (ft^2)",
       "User-defined Section"},
      // The clipboard adds the equivalent diameter of a user-defined section.
      {6, 1, 1, Form::bitmap, "Diameter:\rPerimeter:\rToe Area:", "1.500 (m)\r2.000 (m)\r0.750 (m^2)",
       "User-defined Section"},
      {2, 1, 1, Form::bitmap, "Section Width:\rSection Height:", "1.500 (m)\r2.000 (m)",
       "Rectangular Section"},
      {0, 1, 1, Form::screen, "", "", ""},
      {7, 1, 1, Form::bitmap, "", "", ""},
  };
  for (const SectionCase& c : cases) {
    // The pipe end and the units are both integers, so swapping them would still compile. The rows
    // where the two differ catch it: type 2 with 1 and 2 would print (m) instead of (ft).
    const profile::SectionTexts t = profile::section_texts(c.type, dims, c.pipe_end, c.units, c.form);
    EXPECT_EQ(t.labels, c.labels) << c.type;
    EXPECT_EQ(t.values, c.values) << c.type;
    EXPECT_EQ(t.name, c.name) << c.type;
  }
}

TEST(ProfileTexts, DesignCodeAndPileType) {
  // Codes outside 1 to 7 give an empty text. The last entry is the lowest int, spelled as a
  // subtraction because 2147483648 does not fit an int; an index formed by subtracting 1 from it
  // would overflow.
  const std::pair<int, const char*> codes[] = {
      {0, ""}, {1, "Working Load Design Method"}, {2, "AASHTO"}, {3, "Eurocode 7 (DA1)"},
      {4, "Eurocode 7 (Others)"}, {5, "AS 2159 - 2009"}, {6, "Eurocode 7 Singapore Annex"},
      {7, "Eurocode 7 Malaysia Annex"}, {8, ""}, {-2147483647 - 1, ""}};
  for (const auto& [standard, text] : codes) EXPECT_EQ(profile::design_code_text(standard), text) << standard;
  EXPECT_EQ(profile::pile_type_text(1), "Driven Pile");
  EXPECT_EQ(profile::pile_type_text(2), "Bored Pile");
  // Unlike an unknown design standard, a pile type of 0 still gets a text, the bored one.
  EXPECT_EQ(profile::pile_type_text(0), "Bored Pile");
}

TEST(ProfileTexts, QcIntervalTables) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float qm;
    float screen, bitmap;
  };
  // Upper bounds are inclusive: 1.0 still takes 0.2 and 1.01 moves on to 1. Both forms agree up to
  // 100; beyond it the clipboard stays at 50 while the screen climbs from 30 to 200. NaN compares
  // false with every bound and so ends at the last step, and a negative value takes the first.
  const Case cases[] = {
      {0.8f, 0.2f, 0.2f}, {1.0f, 0.2f, 0.2f},   {1.01f, 1, 1},  {5, 1, 1},     {12, 3, 3},
      {22, 5, 5},         {25, 5, 5},           {45.5f, 10, 10}, {50, 10, 10}, {100, 20, 20},
      {100.5f, 30, 50},   {150, 30, 50},        {150.5f, 40, 50}, {260, 60, 50}, {500, 100, 50},
      {500.5f, 200, 50},  {1e30f, 200, 50},     {nan, 200, 50}, {-3, 0.2f, 0.2f},
  };
  for (const Case& c : cases) {
    // The comparison is exact, which works because the intervals are table entries and not
    // computed values.
    EXPECT_EQ(profile::qc_interval(c.qm, 1, Form::screen), c.screen) << c.qm;
    EXPECT_EQ(profile::qc_interval(c.qm, 1, Form::printer), c.screen) << c.qm;
    EXPECT_EQ(profile::qc_interval(c.qm, 1, Form::bitmap), c.bitmap) << c.qm;
    // English units: the screen keeps its table, the clipboard takes 50 for every value.
    EXPECT_EQ(profile::qc_interval(c.qm, 2, Form::screen), c.screen) << c.qm;
    // A qm of 0.8 takes 0.2 in SI units but 50 here, so the units have to be looked at before the
    // steps.
    EXPECT_EQ(profile::qc_interval(c.qm, 2, Form::bitmap), 50.0f) << c.qm;
  }
}

}  // namespace
